#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetDatabase.h"

namespace engine {
class TypeRegistry;
}

// The process's content: the one AssetDatabase the game and its tools load data assets from, over
// the content folder, with the game's classes registered (RegisterGameTypes).
//
// The content folder is set by a front end's or tool's --content-dir; otherwise it is
// $DUSTLINE_CONTENT_DIR, else "content" under the working directory.
//
// The game logic names some assets by resource path ("Datas/Items/Cup"); ContentPath is the one
// place that maps such a name to its file in the content folder.
class GameContent {
 public:
  static constexpr std::string_view ResourcePrefix = "Datas/";

  // Opens another folder: assets loaded before are no longer served, though those still held stay
  // valid (they are shared). Also how a test or tool re-reads files it has changed.
  static void SetFolder(std::filesystem::path folder);
  // Back to $DUSTLINE_CONTENT_DIR or ./content.
  static void ResetFolder();
  static const std::filesystem::path& Folder();

  static engine::AssetDatabase& Assets();
  static const engine::TypeRegistry& Registry();

  // "Datas/Items/Cup" is "assets/items/cup.json": the rest of the path after "Datas/", in lower
  // case, with ".json", under assets/. Empty for a path that does not start with "Datas/".
  static std::string ContentPath(std::string_view resourcePath);

  // The asset a resource path names, or null with the problems logged.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view resourcePath) {
    const std::string path = ContentPath(resourcePath);
    if (path.empty()) {
      LogNotAResourcePath(resourcePath);
      return nullptr;
    }
    return Assets().Load<T>(path);
  }

 private:
  static void LogNotAResourcePath(std::string_view resourcePath);
};
