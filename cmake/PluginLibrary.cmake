# zv_add_plugin_library(<name> <table source> LINK <libs>): one plug-in library. It carries
# the C interface for hosts that load it at run time.
function(zv_add_plugin_library name table)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  add_library(${name} SHARED ${table})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  if(NOT WIN32)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    target_link_libraries(${name} PRIVATE zv_capi)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
  endif()
endfunction()
