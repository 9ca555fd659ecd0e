list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/services/adjust_initializer.cpp
  ${PROJECT_SOURCE_DIR}/services/audio_manager.cpp
  ${PROJECT_SOURCE_DIR}/services/fb_manager.cpp
  ${PROJECT_SOURCE_DIR}/services/local_sound_player.cpp
  ${PROJECT_SOURCE_DIR}/services/preference_manager.cpp
  ${PROJECT_SOURCE_DIR}/services/register_services_types.cpp
  ${PROJECT_SOURCE_DIR}/services/time_manager.cpp
)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/services/build_scene_record.cpp
  ${PROJECT_SOURCE_DIR}/services/build_scenes.cpp
  ${PROJECT_SOURCE_DIR}/services/intro_animation_script.cpp
  ${PROJECT_SOURCE_DIR}/services/list_scene_names_in_ui_text.cpp
  ${PROJECT_SOURCE_DIR}/services/splash_screen.cpp
)
