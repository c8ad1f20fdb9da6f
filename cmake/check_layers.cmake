# Fails when a source file includes a header of a layer above its own, so the layering holds by
# more than the link order (which lets a header-only include through).
#   cmake -DROOT=<source folder> -P check_layers.cmake
# Each layer lists what it may include besides itself; a header in a folder no layer names (tests,
# bench, generated files) is not judged.
cmake_minimum_required(VERSION 3.25)

set(allowed_schema "")
set(allowed_render "schema")
set(allowed_platform "")
set(allowed_launcher "platform")
set(allowed_assets "")
set(allowed_app "schema;render;platform;launcher;assets")
set(allowed_engine/content "schema")
set(allowed_engine/state "schema;engine/content")
set(allowed_engine/rules "schema;engine/content;engine/state")
set(allowed_engine/sim "schema;engine/content;engine/state;engine/rules")
set(allowed_engine/scene "schema;engine/content;engine/state;engine/rules;engine/sim;render")
set(layers schema render platform launcher assets app
    engine/content engine/state engine/rules engine/sim engine/scene)
# Inside the simulation, the folder every command family uses (the alternatives, verdicts, the
# context) includes no family, and the folder that dispatches to every family (the table, the
# pipeline) is included by none of them.
set(sim_shared engine/sim/command)
set(sim_dispatch engine/sim/dispatch)
# The reading core and the engine's rules run without a display: no SDL below the drawing layers.
set(sdl_free schema engine/content engine/state engine/rules engine/sim)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

function(layer_of path out)
  set(layer "")
  # Two tests, not one with OR: CMake evaluates both, and the second would overwrite the match.
  if(path MATCHES "^(engine/[a-z_]+)/")
    set(folder "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^([a-z_]+)/")
    set(folder "${CMAKE_MATCH_1}")
  else()
    set(folder "")
  endif()
  if(folder IN_LIST layers)
    set(layer "${folder}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# engine/sim/<folder> for a path in a folder of the simulation, engine/sim for one of its own
# headers, empty outside it.
function(sim_folder_of path out)
  if(path MATCHES "^(engine/sim/[^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^engine/sim/[^/]+$")
    set(${out} "engine/sim" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.hpp"
       "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.inl" "${ROOT}/${layer}/*.ipp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      # A path climbing out of its folder hides which layer it reaches; the tree writes includes
      # from its root.
      if(header MATCHES "(^|/)\\.\\.(/|$)")
        message("${source}: includes \"${header}\"; write it from the root, without '..'")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      if(layer IN_LIST sdl_free AND header MATCHES "^SDL")
        message("${source}: includes <${header}>, but ${layer} must not depend on SDL")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      if(layer STREQUAL "engine/sim")
        sim_folder_of("${source}" from)
        sim_folder_of("${header}" to)
        if(from STREQUAL sim_shared AND NOT to STREQUAL "" AND NOT to STREQUAL sim_shared
           AND NOT to STREQUAL "engine/sim")
          message("${source}: includes \"${header}\", a command family, which ${sim_shared} must not include")
          math(EXPR faults "${faults} + 1")
          continue()
        endif()
        if(to STREQUAL sim_dispatch AND NOT from STREQUAL sim_dispatch)
          message("${source}: includes \"${header}\", which dispatches to the families; only ${sim_dispatch} may")
          math(EXPR faults "${faults} + 1")
          continue()
        endif()
      endif()
      layer_of("${header}" target)
      if(target STREQUAL "" OR target STREQUAL layer OR target IN_LIST allowed_${layer})
        continue()
      endif()
      message("${source}: includes \"${header}\", of ${target}, which ${layer} must not include")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach above their layer")
endif()
message("every include stays within its layer or below")
