/*
 * Stores Detour tiles on disk under a hash of the input that produced them. Key computes the hash,
 * which names the file and is repeated in its header. Save writes header and tile to a temporary
 * file and renames it into place. Load reads the file back, checks it step by step and passes the
 * tile bytes to NavMesh::FromTileData. After a null from Load, the caller can build the mesh and
 * Save it under the same key.
 */
#include "engine/navigation/NavMeshCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::array<char, 8> Magic{'D', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};

// Fields at fixed offsets with no padding, written and read field by field.
struct FileHeader {
  std::array<char, 8> magic;
  std::uint32_t formatVersion;
  // Fills the 4 bytes that alignment would otherwise leave before key: 8 + 4 + 4 puts key at
  // offset 16.
  std::uint32_t reserved;
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadChecksum;
};
static_assert(sizeof(FileHeader) == 40, "the header layout is part of the file format");

// FNV-1a, 64-bit: enough to key files and to catch damaged ones; nothing here guards against a
// deliberate forgery.
class Fnv1a {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
  }
  // Hashes raw bytes, so a struct with padding would bring in unset ones; Key therefore passes
  // members one at a time.
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(&value, sizeof value);
  }
  void Add(const Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  std::uint64_t Value() const { return _hash; }

 private:
  std::uint64_t _hash = 0xcbf29ce484222325ull;
};

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  Fnv1a hash;
  hash.Add(bytes.data(), bytes.size());
  return hash.Value();
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

// Order counts: the same boxes listed differently give another key. The source's name is left out,
// so equal geometry under two names shares one file.
std::uint64_t NavMeshCache::Key(const NavMeshSource& source, const NavigationSettings& settings) {
  Fnv1a hash;
  hash.Add(FormatVersion);
  hash.Add(settings.agentRadius);
  hash.Add(settings.agentHeight);
  hash.Add(settings.stepHeight);
  hash.Add(settings.maxSlope);
  hash.Add(settings.cellSize);
  hash.Add(settings.cellHeight);
  hash.Add(source.boxes.size());
  for (const NavMeshBox& box : source.boxes) {
    hash.Add(box.center);
    hash.Add(box.halfExtents);
    hash.Add(box.rotation.x);
    hash.Add(box.rotation.y);
    hash.Add(box.rotation.z);
    hash.Add(box.rotation.w);
    hash.Add(box.area);
  }
  hash.Add(source.triangles.size());
  for (const NavMeshTriangle& triangle : source.triangles) {
    hash.Add(triangle.a);
    hash.Add(triangle.b);
    hash.Add(triangle.c);
    hash.Add(triangle.area);
  }
  return hash.Value();
}

std::filesystem::path NavMeshCache::FilePath(std::uint64_t key) const {
  char name[32];
  // 8 + 16 + 4 characters and the terminator take 29 of the 32 bytes; key 255 gives
  // navmesh-00000000000000ff.bin.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return _folder / name;
}

std::unique_ptr<NavMesh> NavMeshCache::Load(std::uint64_t key, const NavigationSettings& settings) const {
  const std::filesystem::path path = FilePath(key);
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the removal below, since Windows may refuse to delete an open file.
  in.close();

  const char* fault = nullptr;
  FileHeader header{};
  std::span<const std::uint8_t> payload;
  if (bytes.size() < sizeof header) {
    fault = "shorter than its header";
  } else {
    std::memcpy(&header, bytes.data(), sizeof header);
    payload = std::span<const std::uint8_t>(bytes).subspan(sizeof header);
    // The checksum comes last, as it reads the whole payload and means little until the size
    // matches.
    if (header.magic != Magic) fault = "not a navigation mesh file";
    else if (header.formatVersion != FormatVersion) fault = "from another format version";
    else if (header.key != key) fault = "made for other geometry";
    else if (header.payloadSize != payload.size()) fault = "truncated or padded";
    else if (header.payloadChecksum != Checksum(payload)) fault = "corrupt (checksum mismatch)";
  }
  std::unique_ptr<NavMesh> mesh;
  if (!fault) {
    mesh = NavMesh::FromTileData(payload, settings);
    if (!mesh) fault = "refused by Detour";
  }
  if (fault) {
    Log::Warning("Navigation mesh cache file '", path.string(), "' is ", fault, "; discarding it and rebuilding");
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return mesh;
}

bool NavMeshCache::Save(std::uint64_t key, const NavMesh& mesh) const {
  const std::span<const std::uint8_t> payload = mesh.TileData();
  FileHeader header{Magic, FormatVersion, 0, key, payload.size(), Checksum(payload)};

  const std::filesystem::path path = FilePath(key);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code error;
  // The result is not tested: without a folder the open below fails, and the check on out reports
  // it.
  std::filesystem::create_directories(_folder, error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    // Closing flushes the buffer, so a full disk shows up in the check that follows.
    out.close();
    if (!out) {
      Log::Warning("Navigation mesh cache: could not write '", temporary.string(), "'; the mesh stays uncached");
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // Replaces any earlier file for this key. The temporary is in the same folder, so the rename
  // never crosses file systems.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    Log::Warning("Navigation mesh cache: could not rename '", temporary.string(), "' to '", path.string(),
                 "': ", error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace engine
