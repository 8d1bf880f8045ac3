# Debian packages of an installation (cpack -G DEB, see scripts/package.sh): zymvis with the
# program, the plug-in libraries and the GStreamer elements, and zymvis-dev with what other
# hosts build with. dpkg-shlibdeps works out what they need at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zymvis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zymvis maintainers <maintainers@users.noreply.c-seed-d21eaaaa.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zymvis)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION sound)
# zymvis render --video runs the ffmpeg program.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS ffmpeg)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "music visualisation plug-ins with their player and GStreamer elements
Nine music visualisations (an oscilloscope, a spectrum analyser and seven bar
engines) in three plug-in libraries, the zymvis program that shows them while
music plays, shows what the computer is playing, and renders audio files to
PNG frames, animated pictures and videos, and the same nine as GStreamer
visualisation elements.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME zymvis-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "zymvis (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "C interface of the zymvis visualisation plug-ins
The header zymvis.h and the pkg-config file zymvis.pc for programs that load
the zymvis plug-in libraries at run time and draw their visualisations.")

include(CPack)
