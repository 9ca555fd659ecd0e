list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/ui/bonus_level_game_over_screen.cpp
  ${PROJECT_SOURCE_DIR}/ui/death_score_text.cpp
  ${PROJECT_SOURCE_DIR}/ui/game_over_screen.cpp
  ${PROJECT_SOURCE_DIR}/ui/game_play_screen.cpp
  ${PROJECT_SOURCE_DIR}/ui/progress_bar.cpp
  ${PROJECT_SOURCE_DIR}/ui/register_ui_types.cpp
  ${PROJECT_SOURCE_DIR}/ui/screen_links.cpp
)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/ui/stomp_button_blocker.cpp
  ${PROJECT_SOURCE_DIR}/ui/tutorial.cpp
  ${PROJECT_SOURCE_DIR}/ui/tutorial_manager.cpp
)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/ui/next_level_panel.cpp
)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/ui/animate_line.cpp
  ${PROJECT_SOURCE_DIR}/ui/destroy.cpp
  ${PROJECT_SOURCE_DIR}/ui/destroy_after_seconds.cpp
  ${PROJECT_SOURCE_DIR}/ui/destroy_in.cpp
  ${PROJECT_SOURCE_DIR}/ui/image_fade.cpp
  ${PROJECT_SOURCE_DIR}/ui/panel_slide_in_anim.cpp
  ${PROJECT_SOURCE_DIR}/ui/panel_slide_up_anim.cpp
  ${PROJECT_SOURCE_DIR}/ui/register_motion_types.cpp
  ${PROJECT_SOURCE_DIR}/ui/rotate_me.cpp
  ${PROJECT_SOURCE_DIR}/ui/rotate_tween.cpp
  ${PROJECT_SOURCE_DIR}/ui/scale_repeate.cpp
  ${PROJECT_SOURCE_DIR}/ui/scale_size_alpha.cpp
  ${PROJECT_SOURCE_DIR}/ui/setting_button_tween.cpp
  ${PROJECT_SOURCE_DIR}/ui/size_tween.cpp
  ${PROJECT_SOURCE_DIR}/ui/text_scale_animation.cpp
  ${PROJECT_SOURCE_DIR}/ui/toggle_game_object.cpp
  ${PROJECT_SOURCE_DIR}/ui/ui_shake.cpp
)
