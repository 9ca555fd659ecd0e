#pragma once
// The game's stock effects, synthesised (no recorded sound ships with the game). Content may
// replace any of them with files.
#include "platform/audio/synth.h"

namespace gl::sounds {

SynthRecipe footstep();  // a heavy, dull thud with a gritty tail
SynthRecipe stomp();     // a deep boom with a rumble, longer and lower than a step
SynthRecipe stab();      // a short bright scrape
SynthRecipe death();     // a squeak falling in pitch
SynthRecipe coin();      // two rising chimes
SynthRecipe crowd(float seconds);
SynthRecipe crateBreak();  // a dry wooden crack with splinters rattling after it
SynthRecipe chestOpen();   // a creaking lid, then a bright glint
SynthRecipe keyPickup();   // a quick jingle of three rising bell notes
SynthRecipe alienCry();  // a long wavering call, high and strange  // a murmur of small voices, for
                         // looping under a spawner
SynthRecipe catapultThrow();  // a wooden creak as the arm winds, then a whoosh as it swings
SynthRecipe sandImpact();     // a soft, dull thud crumbling away into trickling grains
SynthRecipe trapSpring();     // a sharp metallic snap with a short ringing tail
SynthRecipe alienChatter();   // a chirpy babble of quick rising and falling syllables
SynthRecipe alienDeath();     // a squeal that jumps up and then falls away, warbling

// Background music: short tunes (a melody over a bass line and a beat) that loop seamlessly,
// mixed quietly so the effects stay on top. Render with synthesizeLoop(recipe, seconds).
struct LoopRecipe {
    SynthRecipe recipe;
    float seconds = 0.0f;  // one pass of the loop
};

LoopRecipe musicMeadow();   // a light, walking tune in C major
LoopRecipe musicHarbour();  // a swaying shanty in G major
LoopRecipe musicQuarry();   // a heavy, plodding riff in D dorian
LoopRecipe musicCanyon();   // a loping western line on the A minor pentatonic
LoopRecipe musicVolcano();  // a fast, driving riff in E phrygian
LoopRecipe musicBonus();    // a quick, cheerful tune in F major for the bonus level

}  // namespace gl::sounds
