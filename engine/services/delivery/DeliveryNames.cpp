/*
 * Tests each character against one allowed set, and treats a path as a run of names, so names and
 * paths obey the same rule.
 */
#include "engine/services/delivery/DeliveryNames.h"

#include <algorithm>

namespace engine {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

bool DeliveryNames::IsBundleName(std::string_view name) {
  if (name.empty() || name.size() > MaximumNameLength || name.front() == '.') return false;
  for (const char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}

bool DeliveryNames::IsContentPath(std::string_view path) {
  if (path.empty() || path.size() > 4 * MaximumNameLength) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further '/', the part runs to the end of the path. For "a/" the last pass sees an
    // empty part, so a trailing '/' is rejected.
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (!IsBundleName(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
