/*
 * Compiles and links a vertex and a fragment shader into a program, returning 0 with the log in
 * `error` on failure.
 */
#include "frontend/window/GlProgram.h"

namespace gw {

namespace {
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Only the first failure is kept, so a later one does not overwrite its cause.
  if (!ok && error.empty()) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
  }
  return shader;
}
}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  error.clear();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked && error.empty()) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
  }
  // An empty `error` is the success test, covering both compiles and the link.
  if (error.empty()) return program;
  glDeleteProgram(program);
  return 0;
}

}  // namespace gw
