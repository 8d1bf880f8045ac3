# Where an installation puts things, relative to its prefix: zymvis in bin, the plug-in
# libraries in lib/zymvis (where zymvis and the elements find them), and the element library
# where GStreamer looks for plug-ins.
set(ZYMVIS_PLUGIN_INSTALL_DIR lib/zymvis)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(ZYMVIS_GSTREAMER_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/gstreamer-1.0)
else()
  set(ZYMVIS_GSTREAMER_INSTALL_DIR lib/gstreamer-1.0)
endif()
