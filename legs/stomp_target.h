#pragma once
// A level object that the stomp acts on: when the stomp's impact sweep touches one of its
// colliders, the stomp calls OnStomped on every component of the object that is a StompTarget
// (a human dies, a crate breaks). A new kind of level object implements this and the legs need
// no change.
namespace game {

class StompTarget {
public:
    virtual ~StompTarget() = default;
    virtual void OnStomped() = 0;
};

}  // namespace game
