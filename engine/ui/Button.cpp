/*
 * Ties the authored click event to its content field and, on a click, invokes both events.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) { type.Base<Selectable>().Field("_onClick", &Button::_onClick); }

void Button::OnPointerClick() {
  OnClick.Invoke();
  _onClick.Invoke();
}

}  // namespace engine
