#include "game/ui/UiPicture.h"

#include <string_view>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/flow/GameContent.h"

namespace {

// Whether the image still holds shapes that are not on their way out.
bool HoldsShapes(const engine::Image& image) {
  for (const engine::Transform* child : image.transform().Children()) {
    if (!child->gameObject().IsDestroyRequested()) return true;
  }
  return false;
}

void RemoveShapes(engine::Image& image) {
  for (engine::Transform* child : image.transform().Children()) {
    if (!child->gameObject().IsDestroyRequested()) image.world().Destroy(child->gameObject());
  }
}

}  // namespace

bool UiPicture::IsTemplate(const std::string& picture) { return std::string_view(picture).ends_with(".json"); }

void UiPicture::Show(engine::Image& image, const std::string& picture) {
  if (image.Sprite() == picture && (HoldsShapes(image) || !IsTemplate(picture))) return;
  RemoveShapes(image);
  image.SetSprite(picture);
  if (!IsTemplate(picture)) return;
  // A template that does not load is logged by the database; the image then shows its plain sprite.
  const engine::TemplateRef shapes = GameContent::Assets().LoadTemplate(picture);
  if (shapes) shapes.Instantiate(image.world(), &image.transform());
}

void UiPicture::Clear(engine::Image& image) {
  RemoveShapes(image);
  image.SetSprite({});
}
