#pragma once

// The system's OpenGL prototypes, linked directly (GLVND's libOpenGL exports every core entry
// point). The ImGui OpenGL backend is compiled against these too, instead of its own loader.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
