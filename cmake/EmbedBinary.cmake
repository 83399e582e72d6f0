# Writes a C++ source that holds the bytes of a file as an array:
#   cmake -DINPUT=file -DOUTPUT=source.cc -DNAME=kSymbol -P EmbedBinary.cmake
# The array is declared in the header the source includes (HEADER).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
set(bytes "")
set(index 0)
while(index LESS length)
  string(SUBSTRING "${hex}" ${index} 2 byte)
  string(APPEND bytes "'\\x${byte}',")
  math(EXPR index "${index} + 2")
endwhile()
math(EXPR count "${length} / 2")
file(WRITE ${OUTPUT} "// Made by EmbedBinary.cmake from ${INPUT}.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace korvanex {\n\n"
  "const char ${NAME}Bytes[${count}] = {${bytes}};\n"
  "const std::string_view ${NAME}(${NAME}Bytes, ${count});\n\n"
  "}  // namespace korvanex\n")
