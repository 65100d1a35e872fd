#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/desktop/GlHeaders.h"
#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/ShadowMap.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavMeshDebugDump.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace desktop {

// Draws a world's render state with OpenGL 3.3 into the bound framebuffer, through the main
// camera: renderers with their meshes, colours and property blocks under one sun that casts
// shadows, a ground grid, particles as camera-facing billboards, debug lines, and on request the
// navigation mesh. Without a main camera only the sky is drawn.
//
// Property blocks it reads (they override the renderer's own values):
//   _Color             the base colour
//   _EmissionColor     the glow's colour (the base colour when absent)
//   _EmissionStrength  the glow, added unlit on top of the shading (0: none)
//   _Threshold         dissolve: 0 shows the whole mesh, 1 none of it; the cut edge glows
// A material whose name contains "Unlit" is drawn without shading.
//
// Per-frame buffers are members reused from frame to frame.
class SceneRenderer {
 public:
  static constexpr engine::Color SkyColor{0.62f, 0.72f, 0.82f, 1.0f};

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool IsValid() const;

  // The viewport is width x height pixels; navigation, when given, is drawn over the scene.
  void Draw(engine::World& world, int width, int height, const engine::NavMeshDebugDump* navigation);

 private:
  struct Instance {
    float model[16];
    float color[4];
    float emission[4];  // rgb: the glow; a: 1 for unlit materials
    float extra[4];     // xyz: 1 / scale² (for normals under non-uniform scale); w: dissolve threshold
  };
  struct LineVertex {
    float position[3];
    float color[4];
  };
  struct ParticleInstance {
    float centerSize[4];
    float color[4];
  };

  // `color` is the renderer's own colour, which the caller has already read to sort it.
  static Instance InstanceOf(const engine::Renderer& renderer, const engine::Color& color);
  void CollectRenderers(engine::World& world);
  void DrawShadows();
  void DrawMeshes(const std::array<std::vector<Instance>, PrimitiveMeshes::Count>& batches);
  void DrawGrid(const float* viewProjection, const float* cameraPosition);
  void DrawParticles(engine::World& world, const float* viewProjection, const float* right, const float* up);
  void DrawLines(const float* viewProjection, GLenum mode, const std::vector<LineVertex>& vertices);
  void CollectDebugLines(engine::World& world);
  void CollectNavigation(const engine::NavMeshDebugDump& navigation);

  std::unique_ptr<PrimitiveMeshes> _meshes;
  std::unique_ptr<ShadowMap> _shadows;
  std::unique_ptr<ShaderProgram> _meshProgram;
  std::unique_ptr<ShaderProgram> _lineProgram;
  std::unique_ptr<ShaderProgram> _particleProgram;

  GLuint _gridArray = 0;
  GLuint _gridBuffer = 0;
  GLsizei _gridVertexCount = 0;
  GLuint _lineArray = 0;
  GLuint _lineBuffer = 0;
  GLuint _particleArray = 0;
  GLuint _particleCornerBuffer = 0;
  GLuint _particleBuffer = 0;

  std::array<std::vector<Instance>, PrimitiveMeshes::Count> _opaque;
  std::array<std::vector<Instance>, PrimitiveMeshes::Count> _transparent;
  std::array<std::vector<Instance>, PrimitiveMeshes::Count> _decals;  // laid on the ground, blended
  std::array<std::vector<Instance>, PrimitiveMeshes::Count> _shadowCasters;  // out of view
  std::vector<LineVertex> _lines;
  std::vector<LineVertex> _navigationFill;
  std::vector<LineVertex> _navigationEdges;
  std::vector<ParticleInstance> _particles;
};

}  // namespace desktop
