#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

template <class T>
class TypeBuilder;

// The built-in meshes, at the usual unit sizes: a 1 m box, a sphere of diameter 1 m, a capsule and
// a cylinder 2 m tall and 1 m across (along y), a 10 x 10 m plane facing +Y, a 1 x 1 m quad facing -Z.
enum class PrimitiveMesh : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Something the front end draws: a primitive mesh scaled and placed by the transform, a material
// by name, a base colour and a property block. IsVisible is worked out after every frame's
// LateUpdate from the main camera's frustum (false without a main camera, or while not live).
class Renderer final : public Component {
 public:
  static void Describe(TypeBuilder<Renderer>& type);

  PrimitiveMesh Mesh() const { return _mesh; }
  void SetMesh(PrimitiveMesh mesh) { _mesh = mesh; }
  // Names the front end's shader and texture set; empty means the plain lit material.
  const std::string& Material() const { return _material; }
  void SetMaterial(std::string material) { _material = std::move(material); }
  const Color& BaseColor() const { return _color; }
  void SetBaseColor(const Color& color) { _color = color; }

  // The block's values override the material's; copying into `out` reuses its storage.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _propertyBlock; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
  const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
  // One value of the block set in place: no copy of the block, and no allocation once the
  // property is there, for effects that change a value every frame.
  void SetPropertyColor(std::string_view name, const Color& value) { _propertyBlock.SetColor(name, value); }
  void SetPropertyFloat(std::string_view name, float value) { _propertyBlock.SetFloat(name, value); }

  // The world-space box around the mesh, from the transform's position, rotation and scale;
  // worked out again only when the transform or the mesh has changed since the last call.
  Bounds WorldBounds() const;
  bool IsVisible() const { return _visible; }

  // Half sizes of the mesh before the transform's scale.
  static Vector3 LocalExtents(PrimitiveMesh mesh);

 protected:
  void OnLiveChanged(bool live) override;

 private:
  friend class RenderSystem;

  PrimitiveMesh _mesh = PrimitiveMesh::Box;
  std::string _material;
  Color _color = Colors::White;
  MaterialPropertyBlock _propertyBlock;
  bool _visible = false;
  // The last bounds worked out, for the transform version and the mesh they were worked out from.
  mutable Bounds _bounds{};
  mutable std::uint64_t _boundsVersion = 0;
  mutable PrimitiveMesh _boundsMesh = PrimitiveMesh::Box;
  mutable bool _boundsKnown = false;
};

}  // namespace engine
