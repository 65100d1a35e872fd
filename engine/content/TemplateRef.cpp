/*
 * Builds copies of a prepared ObjectTree in a world. The public Instantiate forms differ only in
 * placement and activation; they share BuildTemplate, which answers an empty handle or an unusable
 * tree with a log line and null.
 */
#include "engine/content/TemplateRef.h"

#include "engine/content/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

GameObject* BuildTemplate(const ObjectTree* tree, World& world, Transform* parent,
                          const std::optional<ObjectTree::Placement>& placement) {
  if (!tree) {
    Log::Error("Instantiate: the template reference is empty");
    return nullptr;
  }
  if (!tree->ready || tree->nodes.empty()) {
    Log::Error("Instantiate: template '", tree->path, "' did not load; see its errors");
    return nullptr;
  }
  std::vector<GameObject*> created;
  tree->Build(world, parent, placement, created);
  // The first object built is taken as the root, which is why a tree without nodes is turned away
  // above.
  return created.front();
}

}  // namespace

GameObject* TemplateRef::Instantiate(World& world, Transform* parent) const {
  return BuildTemplate(_tree, world, parent, std::nullopt);
}

GameObject* TemplateRef::Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                                     Transform* parent) const {
  return BuildTemplate(_tree, world, parent, ObjectTree::Placement{position, rotation});
}

GameObject* TemplateRef::InstantiateInactive(World& world, Transform* parent) const {
  // The outer batch holds every wake back until the root is off, so nothing wakes at all.
  World::ActivationBatch batch(world);
  GameObject* root = BuildTemplate(_tree, world, parent, std::nullopt);
  if (root) root->SetActive(false);
  // The batch ends as this function returns, by which time the root is already off.
  return root;
}

const std::string& TemplateRef::Path() const {
  // Static, because the caller receives a reference that must stay valid after the call.
  static const std::string none;
  return _tree ? _tree->path : none;
}

const std::string& TemplateRef::Name() const {
  static const std::string none;
  return _tree && !_tree->nodes.empty() ? _tree->nodes.front().description->name : none;
}

}  // namespace engine
