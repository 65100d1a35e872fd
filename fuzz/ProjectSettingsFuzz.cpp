// Any text as content/project.json. Beyond not crashing, the loader keeps what its reader
// promises: settings it accepts have build indexes from 0 to MaxBuildIndex and no key or index
// twice, and settings it refuses leave the caller's untouched with the reasons reported.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/content/ContentErrors.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "fuzz/ScratchFolder.h"

namespace {

const fuzz::ScratchFolder& Folder() {
  static const fuzz::ScratchFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Folder().Write("project.json", data, size);
  engine::ProjectSettings settings;
  settings.scenes.push_back({7, "untouched", "Untouched", "scenes/untouched.json"});
  engine::ContentErrors errors;
  const bool loaded = engine::ProjectSettingsLoader::Load(Folder().Path() / "project.json", settings, errors);
  fuzz::Expect(loaded == errors.Empty(), "the load fails exactly when it reports a problem");
  if (!loaded) {
    fuzz::Expect(settings.scenes.size() == 1 && settings.scenes.front().key == "untouched",
                 "refused settings leave the caller's as they were");
    return 0;
  }
  std::set<std::string> keys;
  std::set<int> indexes;
  for (const engine::SceneBuildEntry& scene : settings.scenes) {
    fuzz::Expect(scene.buildIndex >= 0 && scene.buildIndex <= engine::ProjectSettingsLoader::MaxBuildIndex,
                 "build indexes lie from 0 to MaxBuildIndex");
    fuzz::Expect(keys.insert(scene.key).second, "no scene key twice");
    fuzz::Expect(indexes.insert(scene.buildIndex).second, "no build index twice");
  }
  return 0;
}
