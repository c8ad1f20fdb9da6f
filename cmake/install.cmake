# What `cmake --install` puts under a prefix for game programs: the engine's headers under
# include/bramwick (so "engine/sim/tick/world_tick.hpp" reads as in the tree), its libraries as
# ordinary archives, and the CMake package bramwick with bramwick::engine. The launcher, its
# platform layer, its built-in files and the tests stay out.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

add_library(bw_engine INTERFACE)
target_link_libraries(bw_engine INTERFACE bw_scene)
add_library(bramwick::engine ALIAS bw_engine)

set(bw_engine_layers bw_schema bw_render bw_content bw_state bw_rules bw_sim bw_scene)
foreach(layer IN LISTS bw_engine_layers ITEMS bw_engine)
  string(REGEX REPLACE "^bw_" "" name "${layer}")
  set_target_properties(${layer} PROPERTIES EXPORT_NAME ${name})
endforeach()
# Every layer stands on the reading core, so what it carries reaches whoever links any of them.
target_compile_features(bw_schema INTERFACE cxx_std_20)
if(BW_SANITIZER_LINK_OPTIONS)
  target_link_options(bw_schema INTERFACE ${BW_SANITIZER_LINK_OPTIONS})
endif()

set(bw_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/bramwick)
install(TARGETS ${bw_engine_layers} bw_engine EXPORT bramwickTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/bramwick)
# install(TARGETS) copies the build's thin archives; each is then written again with its objects.
foreach(layer IN LISTS bw_engine_layers)
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DAR=${CMAKE_AR}\" \"-DTHIN=$<TARGET_FILE:${layer}>\"
    \"-DOUT=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${layer}>\"
    -P \"${CMAKE_CURRENT_LIST_DIR}/real_archive.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/schema ${PROJECT_SOURCE_DIR}/render ${PROJECT_SOURCE_DIR}/engine
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/bramwick
        FILES_MATCHING PATTERN "*.hpp")
install(EXPORT bramwickTargets NAMESPACE bramwick:: DESTINATION ${bw_package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/bramwickConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bramwickConfig.cmake ${CMAKE_CURRENT_LIST_DIR}/bramwick_stb.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/bramwickConfigVersion.cmake
        DESTINATION ${bw_package_dir})
