/*
 * Forwards to eight registration functions in a fixed order and keeps no state of its own. A new
 * engine library needs its call added here before scene files can use its components.
 */
#include "app/register_engine_types.h"

#include "app/content_components.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/register_nav_types.h"
#include "platform/physics/register_physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/tween/register_tween_types.h"
#include "platform/ui/register_ui_types.h"

namespace gl::app {

void registerEngineTypes() {
    registerTweenTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerRenderTypes();
    registerUiTypes();
    registerAudioComponentTypes();
    registerAnimComponentTypes();
    registerContentComponentTypes();
}

}  // namespace gl::app
