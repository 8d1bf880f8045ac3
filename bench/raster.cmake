zv_add_bench(raster_bench raster_bench.cpp)
target_link_libraries(raster_bench PRIVATE zv_raster)
