#pragma once

#include <string_view>

#include "app/desktop/GlHeaders.h"

namespace desktop {

// A linked vertex and fragment shader pair. A compile or link failure is logged with the
// shader's name and the driver's message, and leaves the program empty (drawing with it does
// nothing).
class ShaderProgram {
 public:
  ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool IsValid() const { return _program != 0; }
  void Use() const { glUseProgram(_program); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

 private:
  GLuint _program = 0;
};

}  // namespace desktop
