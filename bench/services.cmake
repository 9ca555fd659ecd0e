giantlegs_bench(services_bench services_bench.cpp LIBS gl_services)
