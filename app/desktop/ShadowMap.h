#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/GlHeaders.h"
#include "app/desktop/ShaderProgram.h"

namespace desktop {

// The sun's shadows: the depth of the opaque meshes as the sun sees them, over a square of ground
// around where the camera looks, for the mesh shader to test its fragments against. The square is
// moved in whole texels so shadow edges stay still while the camera moves.
class ShadowMap {
 public:
  static constexpr int Size = 1024;        // texels along a side
  static constexpr float Radius = 28.0f;   // m: half the side of the square
  static constexpr float Reach = 80.0f;    // m: depth above and below the focus, along the sun

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool IsValid() const { return _framebuffer != 0 && _program->IsValid(); }

  // Centres the square on `focus`, seen along the sunlight (the opposite of `toLight`).
  void Aim(const glm::vec3& focus, const glm::vec3& toLight);
  // Whether something at `point` within `extent` metres of it can cast a shadow into the square.
  bool Covers(const glm::vec3& point, float extent) const;

  // Starts drawing casters into the map, with its own program in use (the casters' vertex
  // layout is the mesh renderer's); End goes back to the framebuffer that was bound before.
  void Begin();
  void End();

  // World positions to the map's texture coordinates and depth, all in [0, 1].
  const glm::mat4& TextureMatrix() const { return _textureMatrix; }
  void BindTexture(GLenum unit) const;

 private:
  std::unique_ptr<ShaderProgram> _program;
  GLuint _framebuffer = 0;
  GLuint _depthTexture = 0;
  GLint _previousFramebuffer = 0;
  GLint _previousViewport[4] = {0, 0, 0, 0};
  glm::mat4 _lightViewProjection{1.0f};
  glm::mat4 _textureMatrix{1.0f};
  glm::vec3 _focus{0.0f};
};

}  // namespace desktop
