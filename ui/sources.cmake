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
