#include "app/bot_skill.h"

namespace gl::app {

namespace {

BotSkill expert() {
    BotSkill s;
    s.name = "expert";
    return s;
}

// What every skill below the expert shares: it taps the screen ahead of the legs as a person
// does, not through the bot's aim in the world.
BotSkill person(const char* name) {
    BotSkill s;
    s.name = name;
    s.worldAim = false;
    s.aheadPixels = 220.0f;
    s.sidePixels = 130.0f;
    return s;
}

// A player who has found the rhythm: taps about three times a second, stomps when two humans
// cling on, steps onto crates and keys, a little unsteady.
BotSkill casual() {
    BotSkill s = person("casual");
    s.tapGapMin = 0.35;
    s.tapGapMax = 0.7;
    s.reaction = 0.5;
    s.scatterPixels = 25.0f;
    s.clingersToStomp = 2;
    s.aimsAtPickups = true;
    s.tutorialReading = 1.5;
    return s;
}

// A first-time player: about a tap a second, a loose aim, never stomps and walks past crates.
BotSkill novice() {
    BotSkill s = person("novice");
    s.tapGapMin = 0.6;
    s.tapGapMax = 1.2;
    s.reaction = 1.0;
    s.scatterPixels = 45.0f;
    s.clingersToStomp = 0;
    s.aimsAtPickups = false;
    s.tutorialReading = 2.5;
    return s;
}

// The novice at half its pace: a tap every one to two seconds.
BotSkill slow() {
    BotSkill s = novice();
    s.name = "slow";
    s.tapGapMin = 1.0;
    s.tapGapMax = 2.0;
    return s;
}

// Puts the phone down: it answers the tutorial (which holds the game still) and nothing else.
BotSkill idle() {
    BotSkill s = novice();
    s.name = "idle";
    s.taps = false;
    return s;
}

}  // namespace

const std::vector<BotSkill>& botSkills() {
    static const std::vector<BotSkill> skills{expert(), casual(), novice(), slow(), idle()};
    return skills;
}

std::optional<BotSkill> botSkillNamed(std::string_view name) {
    for (const BotSkill& s : botSkills())
        if (s.name == name) return s;
    return std::nullopt;
}

std::string botSkillNames() {
    std::string names;
    for (const BotSkill& s : botSkills()) names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

}  // namespace gl::app
