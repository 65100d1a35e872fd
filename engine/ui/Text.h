#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label (UTF-8), drawn by the front end in its rect at a font size in canvas units.
class Text final : public Graphic {
 public:
  static void Describe(TypeBuilder<Text>& type);

  const std::string& Value() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size > 0 ? size : 1; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

 protected:
  void Awake() override;

 private:
  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
