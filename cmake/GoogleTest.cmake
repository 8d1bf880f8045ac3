# Native builds take GoogleTest from the system; the Windows cross build compiles the
# sources Debian ships in /usr/src/googletest with the cross compiler.
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# zv_add_gtest(target source...): one test executable registered with CTest. Under a cross
# build the executable runs through CMAKE_CROSSCOMPILING_EMULATOR (Wine).
function(zv_add_gtest target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  # Helpers every test may use live in tests/support.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # A hung test fails on its own instead of holding up the whole run.
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
