# Writes a C++ source that holds the bytes of a file:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=function -P embed_bytes.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
file(WRITE ${OUTPUT} "// Made by setup/wizard/embed_bytes.cmake from ${INPUT}.\n#include <string>\n\nnamespace wizard {\n\nstd::string ${NAME}()\n{\n    static const unsigned char bytes[] = {${bytes}0};\n    return std::string(reinterpret_cast<const char*>(bytes), ${size});\n}\n\n}  // namespace wizard\n")
