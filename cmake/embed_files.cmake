# Turns the files named in LIST ("name=path" per line, in table order) into OUT, a C++ source with one
# byte array per file and the table `bw::embeddedFileTable` in that order.
file(STRINGS "${LIST}" entries)
set(arrays "")
set(rows "")
set(index 0)
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} name)
  math(EXPR after "${eq} + 1")
  string(SUBSTRING "${entry}" ${after} -1 path)
  file(SIZE "${path}" size)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  if(size EQUAL 0)
    set(bytes "0")
  endif()
  string(APPEND arrays "static const unsigned char file${index}[] = {\n${bytes}\n};\n")
  string(REPLACE "\"" "\\\"" cname "${name}")
  string(APPEND rows "    {\"${cname}\", file${index}, ${size}u},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated at build time from the assets folder; do not edit.\n"
  "#include \"assets/embedded_files.hpp\"\n\nnamespace {\n${arrays}}  // namespace\n\n"
  "namespace bw {\n\nconst EmbeddedFile embeddedFileTable[] = {\n${rows}};\n"
  "const std::size_t embeddedFileCount = ${index};\n\n}  // namespace bw\n")
file(RENAME "${OUT}.tmp" "${OUT}")
