list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/core/game_manager.cpp
  ${PROJECT_SOURCE_DIR}/core/level.cpp
  ${PROJECT_SOURCE_DIR}/core/number_text.cpp
  ${PROJECT_SOURCE_DIR}/core/reference_linker.cpp
  ${PROJECT_SOURCE_DIR}/core/reference_manager.cpp
  ${PROJECT_SOURCE_DIR}/core/register_core_types.cpp
  ${PROJECT_SOURCE_DIR}/core/ui_manager.cpp
)
