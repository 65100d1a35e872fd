/*
 * Adds the UI components to the registry, each under its own class name; a new component needs a
 * line here before content can name it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  // Bases before the classes that take them over.
  registry.Add<Graphic>("Graphic");
  registry.Add<Image>("Image");
  registry.Add<Text>("Text");
  // Toggle::Describe and Slider::Describe both call Base<Selectable>, so this line has to stay
  // above theirs.
  registry.Add<Selectable>("Selectable");
  registry.Add<Button>("Button");
  registry.Add<Toggle>("Toggle");
  registry.Add<Slider>("Slider");
  registry.Add<InputField>("InputField");
  registry.Add<ScrollRect>("ScrollRect");
}

}  // namespace engine
