#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/common/AdPolicy.h"
#include "app/common/PlayerDriver.h"

namespace app {

// The players a run can be given by name. A new kind of player joins the table in
// PlayerDrivers.cpp and is then known to --player in both front ends.
class PlayerDrivers {
 public:
  // Null for a name that is not in the table. `ads` says how the player answers ad offers. With
  // `mouseIsThePlayer` (a window), a player that leaves the pointer alone leaves the level's start
  // to the mouse too.
  static std::unique_ptr<PlayerDriver> Make(std::string_view name, AdPolicy ads = AdPolicy(),
                                            bool mouseIsThePlayer = false);
  // The known names, comma-separated, for usage texts and errors.
  static std::string Names();
};

}  // namespace app
