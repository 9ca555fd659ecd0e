list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/world/enemy_spawner.cpp
  ${PROJECT_SOURCE_DIR}/world/human_script.cpp
  ${PROJECT_SOURCE_DIR}/world/human_voices.cpp
  ${PROJECT_SOURCE_DIR}/world/leap_arc.cpp
  ${PROJECT_SOURCE_DIR}/world/register_world_types.cpp)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/world/bonus_chest.cpp
  ${PROJECT_SOURCE_DIR}/world/box_breaking.cpp
  ${PROJECT_SOURCE_DIR}/world/collectable_crate.cpp
  ${PROJECT_SOURCE_DIR}/world/collectable_key.cpp
  ${PROJECT_SOURCE_DIR}/world/empty_crate.cpp)
