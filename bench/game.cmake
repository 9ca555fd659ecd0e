# A headless frame of the first level with many humans walking, leaping and attacking.
giantlegs_bench(game_bench ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp LIBS giantlegs_app)
target_compile_definitions(game_bench PRIVATE GIANTLEGS_BENCH_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")

# The whole frame (update and draw) of each shipped level, played by the bot.
giantlegs_bench(level_bench ${CMAKE_CURRENT_LIST_DIR}/level_bench.cpp LIBS giantlegs_app)
target_compile_definitions(level_bench PRIVATE GIANTLEGS_BENCH_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
