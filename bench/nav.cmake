giantlegs_bench(nav_bench ${CMAKE_CURRENT_LIST_DIR}/nav_bench.cpp LIBS gl_nav gl_nav_detour)
