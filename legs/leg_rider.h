#pragma once
// What the legs ask of a small enemy that leaps onto a leg and rides it (a human): the legs keep
// the riders of each leg, throw them off, and hand them a landed stomp's effect through the
// stomp record they write into it.
#include "legs/on_stomp_data.h"
#include "platform/core/component.h"

namespace game {

class LegRider : public gl::Component {
public:
    // Written by the legs when a stomp lands near the rider; read by the rider.
    OnStompData stompData;

    // Leaps off the leg it rides.
    virtual void StartLeapOff() = 0;
    // Takes the stun or knock-back that stompData describes.
    virtual void RecieveStompEffect() = 0;
};

}  // namespace game
