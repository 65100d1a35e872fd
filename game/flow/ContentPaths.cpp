/*
 * Turns asset names into file paths under one content folder and reads those files whole. The
 * folder is kept in a function-local static, settled by SetRoot or else by the first call to Root.
 * ReadAsset goes through FileForAsset, and so through Root; when it fails it returns false and
 * leaves the caller's text as it was.
 */
#include "game/flow/ContentPaths.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::filesystem::path>& ChosenRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

void ContentPaths::SetRoot(std::filesystem::path root) { ChosenRoot() = std::move(root); }

const std::filesystem::path& ContentPaths::Root() {
  // Worked out once and then kept, so a later change of the variable or of the working directory
  // has no effect. A variable set to nothing counts as unset.
  if (!ChosenRoot()) {
    const char* fromEnvironment = std::getenv("DUSTLINE_CONTENT_DIR");
    ChosenRoot() = fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment)
                                                       : std::filesystem::current_path() / "content";
  }
  return *ChosenRoot();
}

std::filesystem::path ContentPaths::FileForAsset(std::string_view assetPath) {
  if (!assetPath.starts_with(AssetPrefix) || assetPath.size() == AssetPrefix.size()) return {};
  std::string relative(assetPath.substr(AssetPrefix.size()));
  // The cast keeps a negative char out of tolower, where it would be undefined behaviour.
  for (char& c : relative) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  relative += ".json";
  return Root() / relative;
}

bool ContentPaths::ReadAsset(std::string_view assetPath, std::string& text, std::string& error) {
  const std::filesystem::path file = FileForAsset(assetPath);
  if (file.empty()) {
    error = "asset path '" + std::string(assetPath) + "' does not start with \"" + std::string(AssetPrefix) + "\"";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "asset '" + std::string(assetPath) + "': cannot open " + file.string();
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  // An empty file sets failbit on `contents`, not badbit on `in`, so it still succeeds with empty
  // text.
  if (in.bad()) {
    error = "asset '" + std::string(assetPath) + "': cannot read " + file.string();
    return false;
  }
  text = std::move(contents).str();
  return true;
}
