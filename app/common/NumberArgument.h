#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {

// A number given on a command line, read the same way by every program and option: the whole text
// must be the number. Spaces around it, a '+', a minus sign for an unsigned type, a value beyond
// the type's range and (for floating-point types) infinity or NaN are all refused, so nothing a
// user typed is silently wrapped, clipped or ignored. std::from_chars gives that, where strtoul and
// strtof skip leading spaces and wrap a minus sign round.
template <class Number>
std::optional<Number> ParseNumberArgument(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(number)) return std::nullopt;
  }
  return number;
}

}  // namespace app
