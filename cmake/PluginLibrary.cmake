# zv_add_plugin_library(<name> <table source> LINK <libs>): one plug-in library. On Windows it
# is an in-process automation server exporting the four standard entry points, with its type
# library embedded; elsewhere it carries the C interface for hosts that load it at run time.
if(WIN32)
  enable_language(RC)
  # The type-library step runs under the emulator; one at a time, as a fresh Wine prefix
  # is set up by the first program that runs in it.
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS zv_emulator=1)
endif()

function(zv_add_plugin_library name table)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  if(WIN32)
    set(com ${PROJECT_SOURCE_DIR}/src/com)
    set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${name}.tlb)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_type_library.rc)

    add_executable(${name}_type_library ${table} ${com}/type_library_tool.cpp)
    target_link_libraries(${name}_type_library PRIVATE ${ARG_LINK} zv_com_type_library)
    set(run)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      # The prefix the tests use; without the .NET and HTML engines a new one asks nothing.
      set(run ${CMAKE_COMMAND} -E env WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix WINEDEBUG=-all
          "WINEDLLOVERRIDES=mscoree,mshtml=" ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    add_custom_command(OUTPUT ${tlb}
      COMMAND ${run} $<TARGET_FILE:${name}_type_library> ${name}.tlb
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DEPENDS ${name}_type_library
      JOB_POOL zv_emulator
      COMMENT "Writing the type library of ${name}"
      VERBATIM)
    file(CONFIGURE OUTPUT ${rc} CONTENT "1 TYPELIB \"${tlb}\"\n")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${tlb})

    add_library(${name} SHARED ${table} ${com}/server_exports.cpp ${com}/exports.def ${rc} ${tlb})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} zv_com)
    set_target_properties(${name} PROPERTIES
      PREFIX ""
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
  else()
    add_library(${name} SHARED ${table})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    target_link_libraries(${name} PRIVATE zv_capi)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
    install(TARGETS ${name} LIBRARY DESTINATION ${ZYMVIS_PLUGIN_INSTALL_DIR} COMPONENT runtime)
  endif()
endfunction()
