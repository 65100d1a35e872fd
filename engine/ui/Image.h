#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Filled };

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// A sprite (by name, drawn tinted by the colour) or a plain coloured rect. A filled image shows
// FillAmount of itself: a strip from the fill origin (horizontal: 0 left, 1 right; vertical: 0
// bottom, 1 top), or a wedge swept from the origin (radial: 0 bottom, 1 right, 2 top, 3 left),
// clockwise or not. Health and progress bars are filled images.
class Image final : public Graphic {
 public:
  static void Describe(TypeBuilder<Image>& type);

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod Method() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // Kept within [0, 1].
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  // The part of `rect` a horizontal or vertical fill shows (all of it for other images).
  Rect FilledPart(const Rect& rect) const;

 protected:
  void Awake() override;

 private:
  std::string _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
};

}  // namespace engine
