#pragma once
// How well the autoplay bot plays: a few named figures that set its pace, its aim and its
// habits. The expert is the bot the whole-game tests were written against; the others play as
// people of less practice do: they look at the legs on the screen, tap somewhere ahead of them
// with an unsteady finger, and notice crates and clinging humans late or not at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gl::app {

struct BotSkill {
    std::string name = "expert";
    // The expert aims at the exact ground point a stride ahead (or at a pickup) through the
    // game's own view of the world; a person aims at the screen instead (the fields below).
    bool worldAim = true;
    bool taps = true;  // false: never steps; it only answers what holds the game still
    // Seconds of game time from one tap to the next, drawn uniformly from the range each time;
    // a tap never comes before the step under way has ended. The expert counts from the end
    // of the step instead.
    double tapGapMin = 0.1;
    double tapGapMax = 0.1;
    // Seconds of game time a crate, key or a pair of clinging humans must have been there
    // before the player acts on it (0 to 2).
    double reaction = 0.0;
    // Screen aim of a person, in pixels of a 1080 x 1920 portrait screen (scaled to the real
    // one): how far ahead of the other foot the tap goes, how far to the stepping leg's side,
    // and the spread of the finger around that point (standard deviation, 0 to 100).
    float aheadPixels = 0.0f;
    float sidePixels = 0.0f;
    float scatterPixels = 0.0f;
    // Humans on the legs that make the player press the stomp button; 0: never stomps.
    int clingersToStomp = 2;
    bool aimsAtPickups = true;  // steps onto crates, chests and keys beside the path
    // Real seconds a shown tutorial step is read before it is answered.
    double tutorialReading = 1.0;
};

// The skills by name: "expert" (the plain --autoplay), "casual", "novice", "slow" and "idle".
const std::vector<BotSkill>& botSkills();
std::optional<BotSkill> botSkillNamed(std::string_view name);
// "expert, casual, ..." for messages.
std::string botSkillNames();

}  // namespace gl::app
