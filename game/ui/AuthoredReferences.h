#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {
class Component;
}

// A screen component whose authored references must all be set checks them once, at Awake: each
// missing one is logged with the object and the field, and the component then leaves its screen
// alone instead of reaching through a null reference later.
class AuthoredReferences {
 public:
  struct Entry {
    std::string_view field;
    bool set;
  };
  static bool AllSet(const engine::Component& owner, std::string_view type, std::initializer_list<Entry> entries);
};
