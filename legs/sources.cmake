list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/legs/register_legs_types.cpp
)
# Stepping, stomp feedback, path and turn jump.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/legs/leg_effects.cpp
  ${PROJECT_SOURCE_DIR}/legs/leg_switcher.cpp
  ${PROJECT_SOURCE_DIR}/legs/rotation_poin_manager.cpp
  ${PROJECT_SOURCE_DIR}/legs/rotation_point.cpp
  ${PROJECT_SOURCE_DIR}/legs/shader_property_interface.cpp
  ${PROJECT_SOURCE_DIR}/legs/steping_input_controller.cpp
  ${PROJECT_SOURCE_DIR}/legs/steping_input_controller_camera.cpp
  ${PROJECT_SOURCE_DIR}/legs/steping_input_controller_feedback.cpp
)
# Health, attackers, level end and the camera rig's effects.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/legs/cam_zoom_effect.cpp
  ${PROJECT_SOURCE_DIR}/legs/camera_shake.cpp
  ${PROJECT_SOURCE_DIR}/legs/partner_move_out_script.cpp
  ${PROJECT_SOURCE_DIR}/legs/player_script.cpp
)
