# One include per area, so that each area lists its own benchmarks.
include(${CMAKE_CURRENT_SOURCE_DIR}/bars.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/core.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/oscilloscope.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/raster.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/shared.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/spectrum.cmake)
