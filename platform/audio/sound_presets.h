#pragma once
// The game's stock effects, synthesised (no recorded sound ships with the game). Content may
// replace any of them with files.
#include "platform/audio/synth.h"

namespace gl::sounds {

SynthRecipe footstep();            // a heavy, dull thud with a gritty tail
SynthRecipe stomp();               // a deep boom with a rumble, longer and lower than a step
SynthRecipe stab();                // a short bright scrape
SynthRecipe death();               // a squeak falling in pitch
SynthRecipe coin();                // two rising chimes
SynthRecipe crowd(float seconds);  // a murmur of small voices, for looping under a spawner
SynthRecipe catapultThrow();       // a wooden creak as the arm winds, then a whoosh as it swings
SynthRecipe sandImpact();          // a soft, dull thud crumbling away into trickling grains
SynthRecipe trapSpring();          // a sharp metallic snap with a short ringing tail
SynthRecipe alienChatter();        // a chirpy babble of quick rising and falling syllables
SynthRecipe alienDeath();          // a squeal that jumps up and then falls away, warbling

}  // namespace gl::sounds
