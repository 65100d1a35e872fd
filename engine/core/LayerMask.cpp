/*
 * Forwards the static layer lookups to one process-wide LayerSettings, created on first use; until
 * SetLayerSettings copies a table in, every name gives -1 and GetMask gives 0.
 */
#include "engine/core/LayerMask.h"

namespace engine {
namespace {

LayerSettings& CurrentSettings() {
  static LayerSettings settings;
  return settings;
}

}  // namespace

void LayerMask::SetLayerSettings(const LayerSettings& settings) { CurrentSettings() = settings; }
const LayerSettings& LayerMask::Settings() { return CurrentSettings(); }
int LayerMask::NameToLayer(std::string_view name) { return CurrentSettings().NameToLayer(name); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  return CurrentSettings().GetMask(layerNames);
}

}  // namespace engine
