# One include per area, so that each area lists its own benchmarks.
include(${CMAKE_CURRENT_SOURCE_DIR}/core.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/frames.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/raster.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/gstreamer.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/shared.cmake)
