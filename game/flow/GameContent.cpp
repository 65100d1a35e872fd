/*
 * Holds the process's content folder and the asset database opened over it. Both are created on
 * demand: Assets builds the database from Registry and Folder, and Folder falls back to the
 * default when none was set. Changing the folder only drops the database, and the next call to
 * Assets opens a new one.
 */
#include "game/flow/GameContent.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/EngineTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace {

struct State {
  std::optional<std::filesystem::path> folder;
  std::unique_ptr<engine::AssetDatabase> assets;
};

State& Current() {
  static State state;
  return state;
}

std::filesystem::path DefaultFolder() {
  const char* fromEnvironment = std::getenv("DUSTLINE_CONTENT_DIR");
  return fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment)
                                             : std::filesystem::current_path() / "content";
}

}  // namespace

void GameContent::SetFolder(std::filesystem::path folder) {
  State& state = Current();
  // The database was built over the old folder, so it has to go with it. A reference obtained from
  // Assets earlier dangles from here on.
  state.assets.reset();
  state.folder = std::move(folder);
}

void GameContent::ResetFolder() {
  State& state = Current();
  state.assets.reset();
  state.folder.reset();
}

const std::filesystem::path& GameContent::Folder() {
  State& state = Current();
  if (!state.folder) state.folder = DefaultFolder();
  return *state.folder;
}

engine::AssetDatabase& GameContent::Assets() {
  State& state = Current();
  if (!state.assets) state.assets = std::make_unique<engine::AssetDatabase>(Registry(), Folder());
  return *state.assets;
}

const engine::TypeRegistry& GameContent::Registry() {
  // A wrapper whose constructor does the registering, so the static is filled exactly once, before
  // anyone can see it.
  struct GameRegistry {
    GameRegistry() {
      engine::RegisterEngineTypes(types);
      RegisterGameTypes(types);
    }
    engine::TypeRegistry types;
  };
  static const GameRegistry registry;
  return registry.types;
}

std::string GameContent::ContentPath(std::string_view resourcePath) {
  // The prefix alone names no file and is refused as well. "Datas/Levels/Catalogue" passes and
  // becomes "assets/levels/catalogue.json".
  if (!resourcePath.starts_with(ResourcePrefix) || resourcePath.size() == ResourcePrefix.size()) return {};
  std::string path = "assets/";
  for (const char c : resourcePath.substr(ResourcePrefix.size())) {
    path += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return path + ".json";
}

void GameContent::LogNotAResourcePath(std::string_view resourcePath) {
  engine::Log::Error("Asset '", resourcePath, "': not a resource path (they start with \"", ResourcePrefix, "\")");
}
