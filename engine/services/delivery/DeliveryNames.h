#pragma once

#include <string_view>

namespace engine {

// What downloaded content may name. Catalog and bundle names become file names in the cache, and
// the paths inside a bundle become content paths; both come from a server, so neither is trusted
// until it passes these checks.
class DeliveryNames {
 public:
  static constexpr std::size_t MaximumNameLength = 128;

  // A plain file name: letters, digits, '.', '_' and '-', not starting with '.', at most 128
  // characters. No separators, so a name can never leave the folder it is put in.
  static bool IsBundleName(std::string_view name);
  // A relative content path of plain names joined by '/' ("scenes/desert_2.json"): no "..", no
  // "." parts, no empty parts, no backslashes, no leading '/'.
  static bool IsContentPath(std::string_view path);
};

}  // namespace engine
