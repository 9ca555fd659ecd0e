/*
 * Calls the game's six registration functions when GIANTLEGS_HAS_GAME is defined; otherwise the
 * includes and the calls drop out together, so callers can link and call it without any condition.
 */
#include "app/register_game_types.h"

#ifdef GIANTLEGS_HAS_GAME
#include "legs/register_legs_types.h"
#include "services/register_services_types.h"
#include "state/register_state_types.h"
#include "tools/register_tools_types.h"
#include "ui/register_ui_types.h"
#include "world/register_world_types.h"
#endif

namespace gl::app {

void registerGameTypes() {
#ifdef GIANTLEGS_HAS_GAME
    game::registerStateTypes();
    game::registerServicesTypes();
    game::registerLegsTypes();
    game::registerWorldTypes();
    game::registerUiTypes();
    game::registerToolsTypes();
#endif
}

}  // namespace gl::app
