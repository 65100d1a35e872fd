#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An outgoing request of the content delivery system, as its hook sees it before it is sent.
struct WebRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;

  // Replaces a header of that name (names compare without regard to case), or adds it.
  void SetRequestHeader(std::string_view name, std::string value);
  // Empty when absent.
  std::string_view GetRequestHeader(std::string_view name) const;
};

}  // namespace engine
