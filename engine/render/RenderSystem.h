#pragma once

#include "engine/core/LiveList.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/DebugLines.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class World;

// The world's render state: the live renderers, cameras and particle systems, and the debug
// lines. After every LateUpdate it simulates the particles, ages the debug lines and works out
// which renderers the main camera sees; then the front end draws what it holds.
class RenderSystem final : public WorldSystem {
 public:
  // The world's render system, made on first use.
  static RenderSystem& Of(World& world);

  void Add(Renderer& renderer) { _renderers.Add(renderer); }
  void Remove(Renderer& renderer) { _renderers.Remove(renderer); }
  void Add(Camera& camera) { _cameras.Add(camera); }
  void Remove(Camera& camera) { _cameras.Remove(camera); }
  void Add(ParticleSystem& particles) { _particleSystems.Add(particles); }
  void Remove(ParticleSystem& particles) { _particleSystems.Remove(particles); }

  const LiveList<Renderer>& Renderers() const { return _renderers; }
  const LiveList<Camera>& Cameras() const { return _cameras; }
  const LiveList<ParticleSystem>& ParticleSystems() const { return _particleSystems; }
  // The first live camera tagged "MainCamera", or null.
  Camera* MainCamera() const;

  DebugLines& Lines() { return _lines; }
  const DebugLines& Lines() const { return _lines; }

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  void UpdateVisibility();

  LiveList<Renderer> _renderers;
  LiveList<Camera> _cameras;
  LiveList<ParticleSystem> _particleSystems;
  DebugLines _lines;
};

}  // namespace engine
