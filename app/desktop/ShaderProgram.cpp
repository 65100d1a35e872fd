/*
 * Builds a GL program from two source strings and owns it until destruction. Each stage is
 * compiled on its own, and linking is tried only when both succeed; a failure at either point
 * leaves the program at 0, which is what IsValid tests.
 */
#include "app/desktop/ShaderProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace desktop {
namespace {

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char message[1024] = {};
  glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
  engine::Log::Error("Shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                     ") does not compile: ", message);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  // Both stages are compiled before either result is tested, so errors in both reach the log in
  // one run.
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex && fragment) {
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char message[1024] = {};
      glGetProgramInfoLog(_program, sizeof(message), nullptr, message);
      engine::Log::Error("Shader '", name, "' does not link: ", message);
      glDeleteProgram(_program);
      _program = 0;
    }
  }
  // A linked program keeps working without its shader objects; GL frees an attached shader once
  // the program is deleted too.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

}  // namespace desktop
