/*
 * Stores headers as an ordered list and finds them by a linear search that ignores case.
 */
#include "engine/services/delivery/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void WebRequest::SetRequestHeader(std::string_view name, std::string value) {
  for (auto& [key, existing] : headers) {
    if (SameName(key, name)) {
      // The first match keeps its place and its spelling of the name; only the value changes.
      existing = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::string(name), std::move(value));
}

std::string_view WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The view points into the stored value, so changing that header invalidates it.
    if (SameName(key, name)) return value;
  }
  return {};
}

}  // namespace engine
