# Writes OUT as an ordinary archive holding copies of the objects that the archive THIN names, so
# an installed library stands on its own once the build folder is gone. An archive that is already
# ordinary is copied as it is. OUT is replaced only once the new archive is whole.
#   cmake -DAR=<ar> -DTHIN=<absolute path of the build's archive> -DOUT=<file> -P real_archive.cmake
cmake_minimum_required(VERSION 3.25)

set(partial "${OUT}.partial")
file(REMOVE "${partial}")
file(READ "${THIN}" magic LIMIT 8)
if(magic STREQUAL "!<thin>\n")
  # Given an absolute path, ar lists a thin archive's members as absolute paths, one a line.
  execute_process(COMMAND "${AR}" t "${THIN}" OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" members "${members}")
  string(REPLACE "\n" ";" members "${members}")
  execute_process(COMMAND "${AR}" qcs "${partial}" ${members} COMMAND_ERROR_IS_FATAL ANY)
else()
  file(COPY_FILE "${THIN}" "${partial}")
endif()
file(RENAME "${partial}" "${OUT}")
