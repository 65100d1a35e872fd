/*
 * Parses untrusted-size JSON text under a nesting limit and turns the library's exceptions into a
 * false return with a reason.
 */
#include "game/flow/SaveJson.h"

bool SaveJson::Parse(std::string_view text, Json& result, std::string& error) {
  bool tooDeep = false;
  // Refusing a container makes the parser skip it, and everything inside it, without building.
  const auto refuseDeepContainers = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // The outermost container has depth 0, so 64 nested containers pass and the 65th is refused.
    if (opens && depth >= MaxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    result = Json::parse(text, refuseDeepContainers);
  } catch (const Json::exception& parseError) {
    error = std::string("not valid JSON: ") + parseError.what();
    return false;
  }
  if (tooDeep) {
    error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
    return false;
  }
  return true;
}
