# stb as the imported target bramwick::stb, for the build and for the installed package alike, so a
# game program finds it the same way the engine was built with it. Debian's libstb-dev ships the
# headers under stb/ and the implementations in libstb. Leaves the target undefined when either is
# missing; the caller says so.
if(NOT TARGET bramwick::stb)
  find_path(BRAMWICK_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb)
  find_library(BRAMWICK_STB_LIBRARY stb)
  if(BRAMWICK_STB_INCLUDE_DIR AND BRAMWICK_STB_LIBRARY)
    add_library(bramwick::stb UNKNOWN IMPORTED)
    set_target_properties(bramwick::stb PROPERTIES
      IMPORTED_LOCATION "${BRAMWICK_STB_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${BRAMWICK_STB_INCLUDE_DIR}")
  endif()
endif()
