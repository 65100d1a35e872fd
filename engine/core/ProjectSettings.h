#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// The 32 layers, their names and which layers collide with which. content/project.json fills it;
// physics and navigation read it.
struct LayerSettings {
  static constexpr int Count = 32;

  std::array<std::string, Count> names;
  // Bit j of collisionMasks[i] is set when colliders on layer i and layer j block each other.
  // The matrix is symmetric; SetCollision keeps it so. Every pair collides by default.
  std::array<std::uint32_t, Count> collisionMasks;

  LayerSettings() { collisionMasks.fill(0xFFFFFFFFu); }

  // The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  // The mask of the named layers; names that are not layers add nothing, so a missing name gives
  // an empty mask.
  std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames) const;
  bool Collides(int layerA, int layerB) const;
  void SetCollision(int layerA, int layerB, bool collide);
};

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
  float fixedDeltaTime = 0.02f;         // s
  // Whether ray casts, sphere casts and overlaps see trigger colliders unless a query says otherwise.
  bool queriesHitTriggers = true;
};

struct NavigationSettings {
  float agentRadius = 0.4f;   // m
  float agentHeight = 1.8f;   // m
  float stepHeight = 0.4f;    // m, the highest ledge an agent steps onto
  float maxSlope = 45.0f;     // degrees
  float cellSize = 0.2f;      // m, horizontal voxel size of the mesh build
  float cellHeight = 0.1f;    // m, vertical voxel size
  // Layers whose static solid colliders make the walkable surface and the obstacles.
  std::uint32_t sourceLayerMask = 0;
};

// One scene of the build list: index in the list, the key it is loaded by, its display name and
// the content file that describes it.
struct SceneBuildEntry {
  int buildIndex = 0;
  std::string key;
  std::string name;
  std::string path;
};

struct ProjectSettings {
  LayerSettings layers;
  PhysicsSettings physics;
  NavigationSettings navigation;
  std::vector<SceneBuildEntry> scenes;

  const SceneBuildEntry* FindScene(std::string_view key) const;
  const SceneBuildEntry* FindScene(int buildIndex) const;
};

}  // namespace engine
