/*
 * Answers layer and scene queries by scanning the tables in order, so the first match wins among
 * duplicates. Unknown names, keys and indices give -1, null or no mask bits. FindScene returns a
 * pointer into the scenes vector, valid only until that vector changes.
 */
#include "engine/core/ProjectSettings.h"

namespace engine {

int LayerSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::uint32_t LayerSettings::GetMask(std::initializer_list<std::string_view> layerNames) const {
  std::uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    // Names on layers 0 and 3 give 1 | 8 = 9.
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

bool LayerSettings::Collides(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Count || layerB < 0 || layerB >= Count) return false;
  return (collisionMasks[static_cast<std::size_t>(layerA)] >> static_cast<unsigned>(layerB)) & 1u;
}

void LayerSettings::SetCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= Count || layerB < 0 || layerB >= Count) return;
  // Both rows are written to keep the matrix symmetric: SetCollision(2, 5, false) clears bit 5 of
  // mask 2 and bit 2 of mask 5.
  auto set = [collide](std::uint32_t& mask, int bit) {
    const std::uint32_t flag = 1u << static_cast<unsigned>(bit);
    mask = collide ? (mask | flag) : (mask & ~flag);
  };
  set(collisionMasks[static_cast<std::size_t>(layerA)], layerB);
  set(collisionMasks[static_cast<std::size_t>(layerB)], layerA);
}

const SceneBuildEntry* ProjectSettings::FindScene(std::string_view key) const {
  for (const SceneBuildEntry& scene : scenes) {
    if (scene.key == key) return &scene;
  }
  return nullptr;
}

const SceneBuildEntry* ProjectSettings::FindScene(int buildIndex) const {
  for (const SceneBuildEntry& scene : scenes) {
    if (scene.buildIndex == buildIndex) return &scene;
  }
  return nullptr;
}

}  // namespace engine
