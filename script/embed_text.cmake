# Turns one script into a C++ source holding it as a NUL-terminated constant
# text, so the program never reads a script file at run time.
# Called as: cmake -DINPUT=<file.py> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# One line per 16 bytes keeps the generated file readable in a diff or debugger.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
"// Generated from ${source} by embed_text.cmake; edit the script instead.
#include \"script/embedded_texts.hpp\"

namespace pyf::texts {
extern char const ${NAME}[] = {
${bytes}0x00};
}
")
