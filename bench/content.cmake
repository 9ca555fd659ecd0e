giantlegs_bench(content_bench ${CMAKE_CURRENT_LIST_DIR}/content_bench.cpp LIBS gl_content)
