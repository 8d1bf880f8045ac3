# Both builds must compute the same bits: plain IEEE doubles in SSE2 registers, no fused
# multiply-add contraction, no fast-math shortcuts.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" OR CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(WIN32)
  # One self-contained DLL or EXE each: nothing for Wine or a user to find beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
endif()

set(ZYMVIS_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(ZYMVIS_SANITIZE)
  add_compile_options(-fsanitize=${ZYMVIS_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ZYMVIS_SANITIZE})
endif()
