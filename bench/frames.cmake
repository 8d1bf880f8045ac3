# Every class's frames beside a memset of the same surface, the transforms beside FFTW, and
# the heap allocations of a frame, all measured in one run. FFTW is the benchmark's yardstick
# only; no plug-in links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
zv_add_bench(zymvis_bench
  baselines.cpp
  engine_frames_bench.cpp
  oscilloscope_frames_bench.cpp
  spectrum_frames_bench.cpp
  transforms_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/allocation_counter.cpp)
target_include_directories(zymvis_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(zymvis_bench PRIVATE zv_bars zv_oscilloscope zv_spectrum zv_raster
                      PkgConfig::FFTW3F)
