#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// A screen-space canvas at the reference resolution (one canvas unit per pixel), with helpers to
// place elements by their centre and size and to press the screen the way a finger does.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : canvas(world.Create("Canvas").AddComponent<Canvas>()) {}

  RectTransform& Place(GameObject& object, const Vector2& centre, const Vector2& size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
    return rect;
  }

  // An element with an image that catches the pointer, under `parent` (the canvas by default).
  GameObject& MakePanel(const std::string& name, const Vector2& centre, const Vector2& size, Transform* parent = nullptr) {
    GameObject& object = world.Create(name, parent ? parent : &canvas.transform());
    Place(object, centre, size);
    object.AddComponent<Image>();
    return object;
  }

  Button& MakeButton(const std::string& name, const Vector2& centre, const Vector2& size, Transform* parent = nullptr) {
    return MakePanel(name, centre, size, parent).AddComponent<Button>();
  }

  Input& input() { return Input::Of(world.world()); }

  void PressAt(const Vector2& point) {
    input().SetMousePosition(point);
    input().SetMouseButton(0, true);
    world.Step();
  }
  void DragTo(const Vector2& point) {
    input().SetMousePosition(point);
    world.Step();
  }
  void ReleaseAt(const Vector2& point) {
    input().SetMousePosition(point);
    input().SetMouseButton(0, false);
    world.Step();
  }
  void Tap(const Vector2& point) {
    PressAt(point);
    ReleaseAt(point);
  }

  TestWorld world;
  Canvas& canvas;
};

}  // namespace engine::testing
