/*
 * Owns an offscreen framebuffer with colour and depth storage, and a second single-sample one when
 * multisampling is on. Drawing goes to the first; ReadPixels resolves into the second if it
 * exists, reads that and turns the rows over. The constructor leaves the target bound, and
 * IsComplete tells whether OpenGL accepted it.
 */
#include "app/desktop/RenderTarget.h"

#include <cstring>

namespace desktop {
namespace {

// Leaves the new buffer bound; the caller attaches it and owns its name.
GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
  return buffer;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples)
    : _width(width), _height(height), _multisampled(samples > 1) {
  glGenFramebuffers(1, &_drawFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
  _colorBuffer = MakeRenderbuffer(GL_RGBA8, samples, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
  _depthBuffer = MakeRenderbuffer(GL_DEPTH24_STENCIL8, samples, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
  _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (_multisampled) {
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    _resolveBuffer = MakeRenderbuffer(GL_RGBA8, 0, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveBuffer);
    // Both framebuffers have to be complete, since a read goes through the second.
    _complete = _complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
}

RenderTarget::~RenderTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // OpenGL ignores the name 0, so this holds without multisampling too.
  glDeleteRenderbuffers(1, &_resolveBuffer);
  glDeleteFramebuffers(1, &_resolveFramebuffer);
  glDeleteRenderbuffers(1, &_depthBuffer);
  glDeleteRenderbuffers(1, &_colorBuffer);
  glDeleteFramebuffers(1, &_drawFramebuffer);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer); }

void RenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) {
  GLuint source = _drawFramebuffer;
  if (_multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are combined into the
    // plain one; such a blit needs equal source and target rectangles.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = _resolveFramebuffer;
  }
  const std::size_t stride = static_cast<std::size_t>(_width) * 4;
  _rows.resize(stride * static_cast<std::size_t>(_height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _rows.data());
  rgba.resize(_rows.size());
  for (int row = 0; row < _height; ++row) {
    // OpenGL's first row is the bottom one: at height 3, output row 0 comes from row 2.
    std::memcpy(rgba.data() + static_cast<std::size_t>(row) * stride,
                _rows.data() + static_cast<std::size_t>(_height - 1 - row) * stride, stride);
  }
  // Later drawing goes on into the target, whichever framebuffers the read bound.
  Bind();
}

}  // namespace desktop
