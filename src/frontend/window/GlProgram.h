#pragma once

#include <epoxy/gl.h>

#include <string>

namespace gw {

// Compiles a vertex and a fragment shader and links them into a program. On failure returns
// 0 and says why in `error` (the compiler's or linker's log); the shaders are freed either way.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace gw
