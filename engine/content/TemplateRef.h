#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
struct ObjectTree;
class Transform;
class World;

// An object template loaded by path: a prepared description, parsed once, from which copies are
// built. Handles are cheap to copy and stay valid while the AssetDatabase that loaded them lives.
class TemplateRef {
 public:
  TemplateRef() = default;

  // Builds a copy inside one activation batch, so every field and internal reference is set
  // before the first Awake. Returns the copy's root, or null (with a log line) for an empty
  // handle or a template that failed to load.
  GameObject* Instantiate(World& world, Transform* parent = nullptr) const;
  // As above, with the root placed at a world position and rotation before anything wakes.
  GameObject* Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr) const;

  // A switched-off copy whose components wake at its first activation (pools make these).
  GameObject* InstantiateInactive(World& world, Transform* parent = nullptr) const;

  // The template's path in the content folder, or empty.
  const std::string& Path() const;
  // The name of the template's root object (what its copies are called), or empty.
  const std::string& Name() const;
  explicit operator bool() const { return _tree != nullptr; }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

 private:
  friend class AssetDatabase;
  explicit TemplateRef(const ObjectTree* tree) : _tree(tree) {}

  const ObjectTree* _tree = nullptr;
};

}  // namespace engine
