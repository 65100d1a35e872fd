/*
 * Registers the image's fields with the content system, limits the fill amount and works out which
 * strip of a rect a linear fill shows.
 */
#include "engine/ui/Image.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Enum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
      .Enum<FillMethod>(
          {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}})
      .Field("_sprite", &Image::_sprite)
      .Field("_type", &Image::_type)
      .Field("_fillMethod", &Image::_fillMethod)
      .Field("_fillAmount", &Image::_fillAmount)
      .Field("_fillOrigin", &Image::_fillOrigin)
      .Field("_fillClockwise", &Image::_fillClockwise)
      .Operation("SetFillAmount", &Image::SetFillAmount)
      .Operation("SetSprite", &Image::SetSprite);
}

// Content sets the field directly: the setter's limit applies here.
void Image::Awake() { SetFillAmount(_fillAmount); }

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

Rect Image::FilledPart(const Rect& rect) const {
  // A radial fill gets the whole rect back, because a wedge cannot be expressed as a Rect.
  if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) return rect;
  Rect part = rect;
  if (_fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * _fillAmount;
    // Origin 1 keeps the far edge fixed. For x 10, width 200 and amount 0.25, the strip is 50 wide
    // and starts at 160; any other origin leaves it starting at 10.
    if (_fillOrigin == 1) part.x = rect.x + rect.width - part.width;
  } else {
    part.height = rect.height * _fillAmount;
    if (_fillOrigin == 1) part.y = rect.y + rect.height - part.height;
  }
  return part;
}

}  // namespace engine
