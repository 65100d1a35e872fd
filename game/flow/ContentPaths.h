#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where data assets live on disk. Assets are named by resource paths such as "Datas/Items/Cup";
// the file is the rest of the path after "Datas/", in lower case, under the content folder, with
// ".json" added: content/items/cup.json. This is the one place that knows the mapping.
class ContentPaths {
 public:
  static constexpr std::string_view AssetPrefix = "Datas/";

  // The content folder: set by a tool's --content-dir, else $DUSTLINE_CONTENT_DIR, else
  // "content" under the working directory.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // Empty when the path does not start with "Datas/" or names no file.
  static std::filesystem::path FileForAsset(std::string_view assetPath);

  // The file's whole text; false with a message naming the asset and the file when it cannot be
  // read.
  static bool ReadAsset(std::string_view assetPath, std::string& text, std::string& error);
};
