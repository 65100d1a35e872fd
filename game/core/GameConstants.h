#pragma once

#include <cstdint>
#include <string_view>

// The layers that tell friend from foe. The numbers and names are a contract with the project's
// layer table (content/project.json); the masks are looked up by name on every read, so they
// follow that table and are empty when it lacks the layer.
struct GameConstants {
  static constexpr int SolidLayerIndex = 7;
  static constexpr int AllyLayerIndex = 8;
  static constexpr int EnemyLayerIndex = 9;
  static constexpr int PuppetLayerIndex = 12;
  static constexpr int IgnoreEntityLayerIndex = 13;

  static constexpr std::string_view SolidLayerName = "Solid";
  static constexpr std::string_view PuppetLayerName = "Puppet";
  static constexpr std::string_view AllyLayerName = "Ally";
  static constexpr std::string_view EnemyLayerName = "Enemy";
  static constexpr std::string_view IgnoreEntityLayerName = "IgnoreEntity";
  static constexpr std::string_view DestroyableLayerName = "Destroyable";

  static std::uint32_t AllyMask();
  static std::uint32_t EnemyMask();
  static std::uint32_t DestroyableMask();
};
