#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A bundle file: content files (by content path) packed into one file that is downloaded,
// checked and cached as a whole.
//
//   "DUSTBNDL", version (u32), file count (u32), then per file: path length (u32), the path,
//   byte count (u64), the bytes. All numbers little-endian.
//
// The bundle's digest in the catalog vouches for its bytes; the reader still checks the layout
// and that every path is a plain content path, since a digest only proves what the server meant
// to send.
class ContentBundle {
 public:
  static constexpr std::string_view Magic = "DUSTBNDL";
  static constexpr unsigned Version = 1;

  using Files = std::map<std::string, std::string>;

  static std::string Pack(const Files& files);
  // False, with `problem` naming what is wrong and where, for anything but a well-formed bundle.
  static bool Unpack(std::string_view bytes, Files& files, std::string& problem);
};

}  // namespace engine
