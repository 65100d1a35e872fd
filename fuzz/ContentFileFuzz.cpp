// One authored file read as a scene, as a template and as a data asset, through the strict reader
// and the type registry the way `dustline-content check` reads them, beside a copy of the shipped
// content so that its references to templates and assets lead somewhere. Beyond not crashing,
// every refusal says why and names the file, and nothing with a problem is handed out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <typeinfo>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/TypeRegistry.h"
#include "fuzz/ScratchFolder.h"
#include "game/GameTypes.h"

namespace {

constexpr std::string_view Scene = "scenes/fuzz.json";
constexpr std::string_view Template = "templates/fuzz.json";
constexpr std::string_view Asset = "assets/fuzz.json";

struct Content {
  fuzz::ScratchFolder root;
  engine::TypeRegistry registry;
  engine::ProjectSettings settings;

  Content() {
    std::filesystem::copy(DUSTLINE_SOURCE_CONTENT_DIR, root.Path(), std::filesystem::copy_options::recursive);
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::ContentErrors errors;
    fuzz::Expect(engine::ProjectSettingsLoader::Load(root.Path() / "project.json", settings, errors),
                 "the shipped project.json loads");
  }
};

Content& Shipped() {
  static Content content;
  return content;
}

// A load that fails has said why, and every problem names its file.
void ExpectExplained(bool loaded, const engine::ContentErrors& errors) {
  fuzz::Expect(loaded == errors.Empty(), "a load fails exactly when it reports a problem");
  for (const engine::ContentError& error : errors.All()) fuzz::Expect(!error.file.empty(), "a problem names its file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Shipped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Content& content = Shipped();
  for (const std::string_view file : {Scene, Template, Asset}) content.root.Write(file, data, size);
  // A database per input, as each check opens one: nothing read for an earlier input is cached.
  engine::AssetDatabase assets(content.registry, content.root.Path(), content.settings.layers);

  engine::ContentErrors templateErrors;
  ExpectExplained(static_cast<bool>(assets.LoadTemplate(Template, templateErrors)), templateErrors);

  engine::ContentErrors assetErrors;
  std::string problem;
  const bool assetLoaded = assets.LoadAsset(Asset, typeid(void), assetErrors, problem) != nullptr;
  fuzz::Expect(assetLoaded || !assetErrors.Empty() || !problem.empty(), "a refused asset says why");

  engine::ContentErrors sceneErrors;
  ExpectExplained(assets.PrepareScene(Scene, sceneErrors) != nullptr, sceneErrors);
  return 0;
}
