#pragma once
// A clip: curves that move the animated object's children (by path) over `length` seconds,
// and events that call a public operation, by name, on the components of the animated object.
#include "platform/anim/keyframe_track.h"
#include "platform/core/component_types.h"

#include <memory>
#include <string>
#include <vector>

namespace gl {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct TransformCurve {
    // Slash-separated names from the animated object down ("Hips/LeftLeg"); "" for the object
    // itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    KeyframeTrack track;
};

struct AnimationEvent {
    float time = 0.0f;      // s from the start of the clip, 0..length
    std::string operation;  // a registered operation of a component on the animated object
    OperationArg argument;  // passed to the operation (most take none)
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // s, > 0
    bool loop = false;    // a looping clip starts over at its end; otherwise it holds its end
    std::vector<TransformCurve> curves;
    std::vector<AnimationEvent> events;

    // "" when the clip can play, otherwise the first thing wrong with it.
    std::string problem() const;
    // The clip-local time (0..length) of a play position `played` seconds from its start.
    float localTime(double played) const;

    // Every curve sampled at clip-local `time`: its value and, for Euler angles, the rotation
    // they make (identity for the other curves). Sampling is pure, so samples are kept for the
    // next animator that asks for the same time: a crowd that plays a clip on a fixed step sits
    // on a few dozen phases of it (one per frame of the clip), and each phase is sampled once.
    // A kept sample is exactly what sampling again would give. Valid until the next call; the
    // curves must not change once the clip has been sampled.
    struct Sample {
        bool valid = false;
        float time = 0.0f;
        std::vector<Vec3> values;
        std::vector<Quat> rotations;
    };
    const Sample& sampleAt(float time) const;

    // Kept samples by a hash of their time, one per slot (a clash replaces the older); made on
    // the first sample, so a clip nobody plays keeps none. 128 slots let a 1,000-human crowd's
    // phases clash on one sample in five; 1,024 (about 60 KB for each clip in play) almost never.
    static constexpr int kKeptSampleSlotBits = 10;  // 1024 slots
    mutable std::vector<Sample> keptSamples;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace gl
