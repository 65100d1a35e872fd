#pragma once

#include <string>

#include <imgui.h>

#include "app/desktop/FontSet.h"

namespace engine {
class ContentErrors;
}

namespace desktop {

// The content problems a reload found, over the top of the frame, so that an author sees what is
// wrong (file, place, what) while the last good scene plays on underneath.
class ProblemPanel {
 public:
  // Shows these problems from now on; none hides the panel.
  void Show(const engine::ContentErrors& problems);
  bool IsShown() const { return !_text.empty(); }

  void Draw(ImDrawList& drawList, const FontSet& fonts, int width) const;

 private:
  std::string _text;
};

}  // namespace desktop
