#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class World;

// The objects being built by one ObjectTree::Build; references are indexes into them. `base` is
// where the objects of the file that authored the current field start.
struct BuildScope {
  GameObject* const* objects = nullptr;
  int base = 0;

  GameObject& At(int index) const { return *objects[base + index]; }
};

// Writes one prepared value into a field during a build.
using FieldSetter = std::function<void(void* field, const BuildScope& scope)>;

struct PreparedField {
  const FieldInfo* field = nullptr;
  FieldSetter set;
  // Moves the scope from the node's own file to the file that authored this value (a template
  // instance's override is authored by the file that holds the instance).
  int scopeShift = 0;
};

struct ComponentDescription {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<PreparedField> fields;
};

struct ObjectDescription {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  std::vector<ComponentDescription> components;
};

struct ObjectNode {
  // Shared with the template it came from unless this copy overrides something.
  std::shared_ptr<const ObjectDescription> description;
  int parent = -1;     // index in the tree, or -1 for a root
  int scopeBase = 0;   // index of the first object of the file that authored this node
};

// The prepared form of a scene or template: every object of the file, with the templates it
// instances flattened in, parents before children. Preparing does the parsing, the type and
// reference resolution and the error checking once; building only runs the prepared setters.
struct ObjectTree {
  struct Placement {
    Vector3 position;
    Quaternion rotation;
  };

  std::string path;
  std::vector<ObjectNode> nodes;
  // Objects that other objects may reference, by id ("gun", or "roach/head" inside an instance).
  std::unordered_map<std::string, int> ids;
  bool ready = false;  // false while preparing and after a failed preparation

  // Creates every node under `parent` inside one activation batch, then sets every field, so all
  // references are in place before the first Awake. `placement` puts the roots at a world pose.
  void Build(World& world, Transform* parent, const std::optional<Placement>& placement,
             std::vector<GameObject*>& created) const;
};

}  // namespace engine
