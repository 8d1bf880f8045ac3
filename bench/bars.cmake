zv_add_bench(bars_bench bars_bench.cpp)
target_link_libraries(bars_bench PRIVATE zv_bars zv_raster)
