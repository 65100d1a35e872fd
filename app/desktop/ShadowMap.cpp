/*
 * Draws the casters' depth as seen along the sunlight into a texture, and supplies the matrix and
 * binding needed to look it up. Aim must run before Begin, which uploads the matrix Aim computed,
 * and before Covers, which measures from the focus Aim stored. The casters are drawn between Begin
 * and End, with Begin saving the caller's framebuffer and viewport in members for End to restore,
 * so the pairs cannot be nested.
 */
#include "app/desktop/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/DissolveNoiseGlsl.h"

namespace desktop {
namespace {

// The casters' depth; dissolved parts cast no shadow, as they are not drawn either.
const char* const DepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 8) in vec4 aExtra;
uniform mat4 uLightViewProjection;
out vec3 vLocal;
out float vThreshold;
void main() {
  vLocal = aPosition;
  vThreshold = aExtra.w;
  gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The noise is taken at the mesh's local position, so the holes move with the mesh. With a
// threshold of 0.3, a point with noise 0.2 is cut and one with 0.5 stays; at 0 the noise is not
// evaluated.
const char* const DepthFragmentShader = R"(#version 330 core
in vec3 vLocal;
in float vThreshold;
)" DUSTLINE_DISSOLVE_NOISE_GLSL R"(void main() {
  if (vThreshold > 0.0 && DissolveNoise(vLocal) < vThreshold) discard;
}
)";

}  // namespace

ShadowMap::ShadowMap()
    : _program(std::make_unique<ShaderProgram>("shadow depth", DepthVertexShader, DepthFragmentShader)) {
  glGenTextures(1, &_depthTexture);
  glBindTexture(GL_TEXTURE_2D, _depthTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Outside the square everything is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // A border depth of 1 is the farthest there is, so the less-or-equal comparison passes for every
  // lookup outside the map.
  const float lit[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
  // There is no colour attachment, and OpenGL 3.3 counts a framebuffer as incomplete if its draw
  // or read buffer names a missing one.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &_framebuffer);
    _framebuffer = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  glDeleteTextures(1, &_depthTexture);
}

void ShadowMap::Aim(const glm::vec3& focus, const glm::vec3& toLight) {
  _focus = focus;
  // An up vector parallel to the view direction gives lookAt a zero cross product. For a unit
  // vector, 0.99 switches axes within about 8 degrees of vertical.
  const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The eye stays at the origin rather than at the focus, so the texel grid used below is fixed in
  // the world while the sun's direction is unchanged.
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), -toLight, up);
  glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
  // A texel is 2 * 28 / 1024 = 0.0546875 m wide. A centre at x = 1.0 lies 18.29 texels along, so
  // it snaps to 18 texels, or 0.984375 m.
  const float texel = 2.0f * Radius / static_cast<float>(Size);
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection = glm::orthoLH_NO(centre.x - Radius, centre.x + Radius, centre.y - Radius,
                                               centre.y + Radius, centre.z - Reach, centre.z + Reach);
  _lightViewProjection = projection * view;
  // Maps clip space to texture space, scaling first: -1 becomes -0.5 and then 0, while 1 becomes
  // 0.5 and then 1.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  _textureMatrix = toTexture * _lightViewProjection;
}

bool ShadowMap::Covers(const glm::vec3& point, float extent) const {
  // The square, widened by the caster's size and by how far the sun can throw its shadow.
  const glm::vec2 offset(point.x - _focus.x, point.z - _focus.z);
  // An extent of 2 m gives 28 * 1.5 + 2 = 44 m. The distance is horizontal only, so height plays
  // no part, and comparing squares avoids a root.
  const float reach = Radius * 1.5f + extent;
  return glm::dot(offset, offset) < reach * reach;
}

void ShadowMap::Begin() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, _previousViewport);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, Size, Size);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Pushed back a little, so surfaces do not shadow themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  _program->Use();
  glUniformMatrix4fv(_program->Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
}

void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previousFramebuffer));
  glViewport(_previousViewport[0], _previousViewport[1], _previousViewport[2], _previousViewport[3]);
}

// `unit` is the GL enum, such as GL_TEXTURE0, not an index, and it stays the active unit
// afterwards.
void ShadowMap::BindTexture(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, _depthTexture);
}

}  // namespace desktop
