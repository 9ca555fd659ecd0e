# The physics layer against bare Bullet doing the same work in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET_BENCH REQUIRED IMPORTED_TARGET bullet)
giantlegs_bench(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp LIBS gl_physics
                PkgConfig::BULLET_BENCH)
get_target_property(GL_BULLET_BENCH_INCLUDES PkgConfig::BULLET_BENCH INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(physics_bench SYSTEM PRIVATE ${GL_BULLET_BENCH_INCLUDES})
