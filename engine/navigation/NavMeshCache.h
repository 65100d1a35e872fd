#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/ProjectSettings.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {

// Built navigation meshes kept on disk, one file per key, so a level whose geometry and settings
// have not changed loads its mesh instead of building it again.
//
// A file is a fixed header (magic, format version, key, payload size, checksum of the payload)
// followed by the Detour tile. A file that fails any check is deleted with a warning and reported
// as missing, so the caller rebuilds it; a damaged file never reaches Detour.
class NavMeshCache {
 public:
  // Bump when the build or the file layout changes, so old files are rebuilt rather than trusted.
  static constexpr std::uint32_t FormatVersion = 1;

  explicit NavMeshCache(std::filesystem::path folder);

  // A hash of everything the build reads: every box and triangle, and the navigation settings.
  static std::uint64_t Key(const NavMeshSource& source, const NavigationSettings& settings);

  std::filesystem::path FilePath(std::uint64_t key) const;
  // Null when there is no usable file for the key.
  std::unique_ptr<NavMesh> Load(std::uint64_t key, const NavigationSettings& settings) const;
  // Writes through a temporary file and a rename, so a crash mid-write leaves no half file.
  // False, with a warning, when the folder cannot be written.
  bool Save(std::uint64_t key, const NavMesh& mesh) const;

  const std::filesystem::path& Folder() const { return _folder; }

 private:
  std::filesystem::path _folder;
};

}  // namespace engine
