#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

Rect Image::FilledPart(const Rect& rect) const {
  if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) return rect;
  Rect part = rect;
  if (_fillMethod == FillMethod::Horizontal) {
    part.width = rect.width * _fillAmount;
    if (_fillOrigin == 1) part.x = rect.x + rect.width - part.width;
  } else {
    part.height = rect.height * _fillAmount;
    if (_fillOrigin == 1) part.y = rect.y + rect.height - part.height;
  }
  return part;
}

}  // namespace engine
