/*
 * Walks the whole list rather than stopping at the first gap, so one run logs each missing
 * reference; an empty list counts as all set.
 */
#include "game/ui/AuthoredReferences.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool AuthoredReferences::AllSet(const engine::Component& owner, std::string_view type,
                                std::initializer_list<Entry> entries) {
  bool all = true;
  for (const Entry& entry : entries) {
    if (entry.set) continue;
    engine::Log::Error(owner.gameObject().Name(), "/", type, ".", entry.field, ": not set; the screen is left as authored");
    all = false;
  }
  return all;
}
