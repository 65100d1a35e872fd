#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/desktop/GlHeaders.h"
#include "engine/render/Renderer.h"

namespace desktop {

// The engine's built-in meshes on the GPU, at the engine's unit sizes (Renderer.h), each with
// positions and normals and its own buffer of per-instance values that the scene renderer fills.
class PrimitiveMeshes {
 public:
  static constexpr int Count = 6;

  struct Vertex {
    float position[3];
    float normal[3];
  };

  struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLsizei indexCount = 0;
  };

  PrimitiveMeshes();
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  const Mesh& Get(engine::PrimitiveMesh mesh) const { return _meshes[static_cast<std::size_t>(mesh)]; }

  // A mesh's geometry as uploaded: indexed triangles with outward normals.
  static void Build(engine::PrimitiveMesh mesh, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);

 private:
  std::array<Mesh, Count> _meshes;
};

}  // namespace desktop
