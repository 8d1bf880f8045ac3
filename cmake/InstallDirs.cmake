# Where an installation puts things, relative to its prefix: zymvis in bin, the plug-in
# libraries in the private folder lib/<multiarch>/zymvis (where zymvis and the elements find
# them), the element library where GStreamer looks for plug-ins, and the header and
# pkg-config file other hosts build with.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(ZYMVIS_LIB_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(ZYMVIS_LIB_INSTALL_DIR lib)
endif()
set(ZYMVIS_PROGRAM_INSTALL_DIR bin)
set(ZYMVIS_PLUGIN_INSTALL_DIR ${ZYMVIS_LIB_INSTALL_DIR}/zymvis)
set(ZYMVIS_GSTREAMER_INSTALL_DIR ${ZYMVIS_LIB_INSTALL_DIR}/gstreamer-1.0)
set(ZYMVIS_HEADER_INSTALL_DIR include/zymvis)
set(ZYMVIS_PKGCONFIG_INSTALL_DIR ${ZYMVIS_LIB_INSTALL_DIR}/pkgconfig)

# zv_installed_plugin_folder_from(<var> <dir>): the plug-in folder of an installation as seen
# from <dir> of the same installation, so a program or library installed in <dir> finds the
# plug-ins under any prefix.
function(zv_installed_plugin_folder_from var dir)
  file(RELATIVE_PATH relative /${dir} /${ZYMVIS_PLUGIN_INSTALL_DIR})
  set(${var} ${relative} PARENT_SCOPE)
endfunction()
