if(TARGET gstzymvis)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GST_BENCH REQUIRED IMPORTED_TARGET gstreamer-1.0)
  zv_add_bench(gstreamer_bench gstreamer_bench.cpp)
  target_link_libraries(gstreamer_bench PRIVATE PkgConfig::GST_BENCH)
  target_compile_definitions(gstreamer_bench PRIVATE
    ELEMENT_FOLDER="$<TARGET_FILE_DIR:gstzymvis>"
    REGISTRY_FILE="${CMAKE_CURRENT_BINARY_DIR}/registry.bin")
  add_dependencies(gstreamer_bench gstzymvis Zym_visOscillscope Zym_visSpectrum Bars)
endif()
