/*
 * Describes a drawable primitive to content, computes its world-space box and keeps it listed with
 * the render system while live. The render system asks for that box in its visibility pass, so the
 * result is cached and reused until the transform version or the mesh changes.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
  type.Enum<PrimitiveMesh>({{"Box", PrimitiveMesh::Box},
                            {"Sphere", PrimitiveMesh::Sphere},
                            {"Capsule", PrimitiveMesh::Capsule},
                            {"Cylinder", PrimitiveMesh::Cylinder},
                            {"Plane", PrimitiveMesh::Plane},
                            {"Quad", PrimitiveMesh::Quad}})
      .Field("_mesh", &Renderer::_mesh)
      .Field("_material", &Renderer::_material)
      .Field("_color", &Renderer::_color)
      .Operation("SetMaterial", &Renderer::SetMaterial);
}

Vector3 Renderer::LocalExtents(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return {0.5f, 0.5f, 0.5f};
    case PrimitiveMesh::Sphere: return {0.5f, 0.5f, 0.5f};
    case PrimitiveMesh::Capsule: return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Cylinder: return {0.5f, 1.0f, 0.5f};
    // Half of the 10 m sides, with no thickness along the plane's normal.
    case PrimitiveMesh::Plane: return {5.0f, 0.0f, 5.0f};
    case PrimitiveMesh::Quad: return {0.5f, 0.5f, 0.0f};
  }
  // Reached only by a value outside the enum, which is treated as a box.
  return {0.5f, 0.5f, 0.5f};
}

Bounds Renderer::WorldBounds() const {
  const Transform& t = transform();
  const std::uint64_t version = t.Version();
  // The mesh is compared separately because SetMesh does not touch the transform's version.
  if (_boundsKnown && version == _boundsVersion && _mesh == _boundsMesh) return _bounds;
  const glm::mat3 rotation = glm::mat3_cast(t.Rotation());
  const Vector3 local = Scale(LocalExtents(_mesh), t.LossyScale());
  // Each world axis gathers the absolute projections of the rotated local extents.
  Vector3 extents{0.0f};
  for (int column = 0; column < 3; ++column) {
    // A matrix column is a local axis in world space. A unit box turned 45 degrees about Y adds
    // 0.354 twice along X, so its half width grows from 0.5 to 0.707.
    const Vector3 axis = rotation[column] * std::abs(local[column]);
    extents += Vector3{std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)};
  }
  _bounds = Bounds{t.Position(), extents};
  _boundsVersion = version;
  _boundsMesh = _mesh;
  _boundsKnown = true;
  return _bounds;
}

void Renderer::OnLiveChanged(bool live) {
  RenderSystem& system = RenderSystem::Of(world());
  if (live) {
    system.Add(*this);
  } else {
    system.Remove(*this);
    // The visibility pass no longer reaches a removed renderer, so its flag is cleared here.
    _visible = false;
  }
}

}  // namespace engine
