# find_package(bramwick CONFIG): the engine's libraries as bramwick::<layer>, and bramwick::engine
# for all of them, from the reading core up to the scene and the dashes.
include(CMakeFindDependencyMacro)
find_dependency(nlohmann_json 3)
find_dependency(SDL2)
include("${CMAKE_CURRENT_LIST_DIR}/bramwick_stb.cmake")
if(NOT TARGET bramwick::stb)
  set(bramwick_FOUND FALSE)
  set(bramwick_NOT_FOUND_MESSAGE "stb_image.h or libstb not found (Debian: libstb-dev)")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/bramwickTargets.cmake")
