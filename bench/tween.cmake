# One frame of the tween phase with 5,000 running position tweens.
giantlegs_bench(tween_bench ${CMAKE_CURRENT_LIST_DIR}/tween_bench.cpp LIBS gl_tween)
