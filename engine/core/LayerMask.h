#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/ProjectSettings.h"

namespace engine {

// Name-to-layer lookups on the project's layer table. The table is one per project, loaded with
// the project settings at start-up, so it is the one piece of layer state every world shares.
class LayerMask {
 public:
  static void SetLayerSettings(const LayerSettings& settings);
  static const LayerSettings& Settings();

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // Names that are not layers add nothing: a missing name gives an empty mask.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
  static std::uint32_t MaskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u; }
};

}  // namespace engine
