# The engine as a game program meets it: the engine built from the source tree on its own (Release,
# as a game programmer builds it) and installed to a scratch prefix, the example game configured and
# built against that install alone (find_package), then run on the sample game and on a copy of it
# with one broken tile. Checks the findings, the exit codes, the state hash the sample game's
# commands and ticks reach, and that a PNG came out. The scratch folder goes at the end.
# The project's own build is not installed: a sanitized one would copy gigabytes of objects.
# A sanitized project build's package must hand its link options on to a game; its export file
# (which an install copies as it is) is read for them instead.
#   cmake -DSOURCE=<project source> -DWORK=<scratch folder> -DLAYERS=<engine libraries, comma-separated>
#         -DGENERATOR=<generator> -DCC=<C compiler> -DCXX=<C++ compiler>
#         [-DBUILD=<project build> -DLINK_OPTIONS=<its sanitizer link options, |-separated>]
#         -P check_example_game.cmake
cmake_minimum_required(VERSION 3.25)

# The sample game loads without findings, and its run ends on this state.
set(expected_sample "0 error(s), 0 warning(s)")
set(expected_hash "state hash c07dcc7308db3117")
# The broken copy: each finding in its text form, then the count, and nothing more (exit code 1).
set(broken_tile [[{"schemaVersion": 1, "id": "sand", "name": "Sand", "color": "land.dust", "colour": "land.sand"}]])
set(expected_broken
    "warning: tiles/sand.json: colour: unknown key, ignored (typo?)"
    "error: tiles/sand.json: color: unknown palette colour 'land.dust'"
    "1 error(s), 1 warning(s)")

foreach(var SOURCE WORK LAYERS GENERATOR CC CXX)
  if(NOT ${var})
    message(FATAL_ERROR "check_example_game.cmake needs -D${var}=...")
  endif()
endforeach()

# Runs a step; a failing one ends the test with what it printed.
function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}")
  endif()
endfunction()

# Runs the example on a content folder; its output in <out>, its exit code in <code>.
function(run_game folder out code)
  execute_process(COMMAND "${WORK}/build/first_game" "${folder}" "${WORK}/first_game.png"
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  set(${out} "${text}" PARENT_SCOPE)
  set(${code} "${result}" PARENT_SCOPE)
  if(errors)
    message("first_game on ${folder} said on stderr:\n${errors}")
  endif()
endfunction()

if(LINK_OPTIONS)
  file(GLOB exports "${BUILD}/CMakeFiles/Export/*/bramwickTargets.cmake")
  if(NOT exports)
    message(FATAL_ERROR "${BUILD} holds no bramwickTargets.cmake to install")
  endif()
  list(GET exports 0 exports)
  file(STRINGS "${exports}" handed_on REGEX "^[ \t]*INTERFACE_LINK_OPTIONS ")
  string(REPLACE "|" ";" options "${LINK_OPTIONS}")
  foreach(option IN LISTS options)
    string(FIND "${handed_on}" "${option}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${exports} does not hand '${option}' on to a game's link")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE "${WORK}")
# As many compile jobs as the tests were given, or the build tool's own choice.
set(jobs "")
if(DEFINED ENV{JOBS} AND NOT "$ENV{JOBS}" STREQUAL "")
  set(jobs -j "$ENV{JOBS}")
endif()
set(engine_build "${WORK}/engine")
string(REPLACE "," ";" layers "${LAYERS}")
step(${CMAKE_COMMAND} -S "${SOURCE}" -B "${engine_build}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
     "-DCMAKE_C_COMPILER=${CC}" "-DCMAKE_CXX_COMPILER=${CXX}" -DBW_TESTS=OFF)
step(${CMAKE_COMMAND} --build "${engine_build}" --config Release ${jobs} --target ${layers})
step(${CMAKE_COMMAND} --install "${engine_build}" --config Release --prefix "${WORK}/prefix")

# The install stands on its own. The engine build and the source tree still exist here, so the
# example's build below would not notice thin archives, a package naming either tree, or a header
# left out.
file(GLOB archives "${WORK}/prefix/lib/*.a")
if(NOT archives)
  message(FATAL_ERROR "the install holds no libraries")
endif()
foreach(archive IN LISTS archives)
  file(READ "${archive}" magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "213c617263683e0a")  # "!<arch>\n"; a thin archive begins "!<thin>\n"
    message(FATAL_ERROR "${archive} is not an ordinary archive (it begins with ${magic})")
  endif()
endforeach()
file(GLOB_RECURSE package_files "${WORK}/prefix/lib/cmake/*")
foreach(file IN LISTS package_files)
  file(READ "${file}" text)
  foreach(tree IN ITEMS "${WORK}" "${SOURCE}")
    string(FIND "${text}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} names ${tree}, which a game program's machine does not have")
    endif()
  endforeach()
endforeach()
set(include_root "${WORK}/prefix/include/bramwick")
file(GLOB_RECURSE headers "${include_root}/*")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(beside "${header}" DIRECTORY)
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(NOT EXISTS "${include_root}/${included}" AND NOT EXISTS "${beside}/${included}")
      message(FATAL_ERROR "${header} includes \"${included}\", which the install does not hold")
    endif()
  endforeach()
endforeach()

step(${CMAKE_COMMAND} -S "${SOURCE}/examples" -B "${WORK}/build" -G "${GENERATOR}"
     -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${WORK}/prefix")
file(STRINGS "${WORK}/build/CMakeCache.txt" found REGEX "^bramwick_DIR:")
string(FIND "${found}" "=${WORK}/prefix/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the example found another bramwick package: ${found}")
endif()
step(${CMAKE_COMMAND} --build "${WORK}/build" --config Release)

run_game("${SOURCE}/tests/data/sample_game" out code)
string(FIND "${out}" "${expected_sample}\n" summary_at)
string(FIND "${out}" "\n${expected_hash}\n" hash_at)
if(NOT code EQUAL 0 OR NOT summary_at EQUAL 0 OR hash_at EQUAL -1)
  message(FATAL_ERROR "on the sample game (exit code ${code}), expected it to begin with "
                      "'${expected_sample}' and to hold '${expected_hash}':\n${out}")
endif()
file(READ "${WORK}/first_game.png" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "first_game.png is not a PNG (it begins with ${signature})")
endif()

file(COPY "${SOURCE}/tests/data/sample_game/" DESTINATION "${WORK}/broken")
file(WRITE "${WORK}/broken/tiles/sand.json" "${broken_tile}\n")
run_game("${WORK}/broken" out code)
list(JOIN expected_broken "\n" expected)
if(NOT code EQUAL 1 OR NOT out STREQUAL "${expected}\n")
  message(FATAL_ERROR "on the broken copy, expected exit code 1 (got ${code}) and:\n${expected}\ngot:\n${out}")
endif()

file(REMOVE_RECURSE "${WORK}")
message("the example game built against the install and ran as pinned")
