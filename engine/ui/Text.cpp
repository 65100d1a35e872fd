/*
 * Gives content the label's fields and operations, and on Awake passes the authored font size
 * through SetFontSize, which turns zero or a negative size into 1.
 */
#include "engine/ui/Text.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& type) {
  // Each anchor is paired with its name by hand, so a value added to TextAnchor needs a pair here
  // as well. Alignment is a field without an operation, unlike the text and the font size.
  type.Base<Graphic>()
      .Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                         {"UpperCenter", TextAnchor::UpperCenter},
                         {"UpperRight", TextAnchor::UpperRight},
                         {"MiddleLeft", TextAnchor::MiddleLeft},
                         {"MiddleCenter", TextAnchor::MiddleCenter},
                         {"MiddleRight", TextAnchor::MiddleRight},
                         {"LowerLeft", TextAnchor::LowerLeft},
                         {"LowerCenter", TextAnchor::LowerCenter},
                         {"LowerRight", TextAnchor::LowerRight}})
      .Field("_text", &Text::_text)
      .Field("_fontSize", &Text::_fontSize)
      .Field("_alignment", &Text::_alignment)
      .Operation("SetText", &Text::SetText)
      .Operation("SetFontSize", &Text::SetFontSize);
}

// Content sets the field directly: the setter's limit applies here.
void Text::Awake() { SetFontSize(_fontSize); }

}  // namespace engine
