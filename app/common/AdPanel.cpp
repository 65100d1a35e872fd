/*
 * Shows the ad that the world's local ad network is playing and passes a press of the close
 * control back to it. The panel keeps no ad state of its own: each LateUpdate asks the network
 * which ad is showing, builds the canvas when one appears, refreshes the bar and the countdown,
 * and destroys the canvas once there is none. A press of CLOSE only tells the network, so the
 * canvas stays until a later LateUpdate finds no ad. The helpers at the top create the elements
 * that Build lays out.
 */
#include "app/common/AdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/ads/AdServices.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Vector2;

constexpr engine::Color Backdrop{0.04f, 0.05f, 0.07f, 1.0f};
constexpr engine::Color Card{0.11f, 0.13f, 0.16f, 1.0f};
constexpr engine::Color Accent{1.0f, 0.702f, 0.305f, 1.0f};
constexpr engine::Color Light{0.91f, 0.93f, 0.95f, 1.0f};
constexpr engine::Color Muted{0.55f, 0.59f, 0.64f, 1.0f};

// An element of the 1080 x 1920 panel, placed by its centre relative to the panel's centre.
engine::GameObject& Element(engine::World& world, engine::Transform& parent, const char* name, Vector2 centre,
                            Vector2 size) {
  // Both anchors sit on the parent's centre, so the anchored position is an offset from that
  // centre and the size delta is the full size. For a child of the card the offset therefore
  // counts from the card, not from the panel.
  engine::GameObject& object = world.CreateGameObject(name, &parent);
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition(centre);
  rect.SetSizeDelta(size);
  return object;
}

engine::GameObject& Stretched(engine::World& world, engine::Transform& parent, const char* name) {
  engine::GameObject& object = world.CreateGameObject(name, &parent);
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  // The anchors are the parent's opposite corners, so a size delta of zero gives exactly the
  // parent's rectangle.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

engine::Image& AddImage(engine::GameObject& object, const engine::Color& color, const char* sprite, bool catches) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetSprite(sprite);
  image.SetRaycastTarget(catches);
  return image;
}

engine::Text& AddText(engine::GameObject& object, const char* text, int size, const engine::Color& color) {
  engine::Text& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  // A label must not catch the pointer, or it would take the press meant for the button it lies
  // on.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

AdPanel& AdPanel::Of(engine::World& world) {
  // Reuses a panel the world already has, so repeated calls do not stack a second one over the
  // first.
  if (AdPanel* panel = world.FindObjectOfType<AdPanel>(true)) return *panel;
  engine::GameObject& host = world.CreateGameObject("Ad Panel");
  world.DontDestroyOnLoad(host);
  return host.AddComponent<AdPanel>();
}

// Null when the world has no ad services or they have no local network. Both callers take that as
// no ad to show or close.
engine::LocalAdNetwork* AdPanel::Network() const {
  engine::AdServices* services = world().GetSystem<engine::AdServices>();
  return services ? services->Local() : nullptr;
}

void AdPanel::LateUpdate() {
  const engine::LocalAdNetwork* network = Network();
  const engine::LocalAdNetwork::ShownAd* ad = network ? network->Showing() : nullptr;
  if (!ad) {
    if (engine::GameObject* canvas = _canvas.Get()) world().Destroy(*canvas);
    // The references go with the canvas, so CloseControl() returns null again and the next ad gets
    // a fresh Build.
    _canvas = nullptr;
    _close = nullptr;
    return;
  }
  if (!_canvas) Build();
  // The bar fills with the share of the ad played: 2 s of a 5 s ad gives 0.4. An ad of no length
  // counts as fully played, which also avoids dividing by zero.
  _progress->SetFillAmount(ad->length > 0.0f ? ad->elapsed / ad->length : 1.0f);
  // The label changes once a second, so a playing ad costs no text work in between.
  const int seconds = static_cast<int>(std::ceil(ad->TimeLeft()));
  // The time left is rounded up, so 4.2 s reads as 5 and the label reaches 0 only when no time is
  // left.
  if (seconds != _shownSeconds) {
    _shownSeconds = seconds;
    _countdown->SetText("Reward in " + std::to_string(seconds) + " s");
  }
}

void AdPanel::Build() {
  engine::World& world = this->world();
  engine::GameObject& canvasObject = world.CreateGameObject("Ad Canvas", &transform());
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  canvas.SetMatchWidthOrHeight(0.5f);
  canvas.SetSortingOrder(SortingOrder);
  engine::Transform& root = canvasObject.transform();

  // The backdrop catches every touch, so nothing under the ad can be pressed.
  AddImage(Stretched(world, root, "Ad Backdrop"), Backdrop, "", true);
  // The panel reaches 540 to each side of its centre and 960 up and down, so this tag spans x from
  // -490 to -330 and leaves a margin of 50 at the left edge.
  engine::GameObject& tag = Element(world, root, "Ad Tag", {-410.0f, 860.0f}, {160.0f, 80.0f});
  AddImage(tag, Accent, "RoundedRect", false);
  AddText(Stretched(world, tag.transform(), "Label"), "AD", 40, Backdrop);

  engine::GameObject& close = Element(world, root, "Ad Close", {400.0f, 860.0f}, {200.0f, 100.0f});
  AddImage(close, Card, "RoundedRect", true);
  engine::Button& button = close.AddComponent<engine::Button>();
  button.OnClick.Add(this, &AdPanel::OnCloseClicked);
  AddText(Stretched(world, close.transform(), "Label"), "CLOSE", 36, Light);

  engine::GameObject& card = Element(world, root, "Ad Card", {0.0f, 120.0f}, {880.0f, 900.0f});
  AddImage(card, Card, "RoundedRect", false);
  // Placed from the card's centre: 330 above the card's own 120 puts the title at 450 in the
  // panel.
  AddText(Element(world, card.transform(), "Title", {0.0f, 330.0f}, {800.0f, 90.0f}), "LOCAL TEST AD", 64, Light);
  AddText(Element(world, card.transform(), "Subtitle", {0.0f, 250.0f}, {800.0f, 60.0f}),
          "Stands in for a phone's ad network", 34, Muted);
  AddImage(Element(world, card.transform(), "Art", {0.0f, -60.0f}, {380.0f, 380.0f}), Accent, "circle", false);

  _countdown = &AddText(Element(world, root, "Ad Countdown", {0.0f, -520.0f}, {900.0f, 80.0f}), "", 56, Light);
  AddImage(Element(world, root, "Ad Progress Back", {0.0f, -620.0f}, {800.0f, 28.0f}), Muted, "RoundedRect", false);
  // It has the same rectangle as the muted bar made just before it, so the part not yet filled
  // shows that bar.
  engine::Image& progress =
      AddImage(Element(world, root, "Ad Progress", {0.0f, -620.0f}, {800.0f, 28.0f}), Accent, "RoundedRect", false);
  progress.SetType(engine::ImageType::Filled);
  progress.SetFillMethod(engine::FillMethod::Horizontal);
  _progress = &progress;
  _close = &button;
  _canvas = &canvasObject;
  // No countdown gives -1, so the first update after a build writes the label even if the previous
  // ad ended on the same number.
  _shownSeconds = -1;
}

void AdPanel::OnCloseClicked() {
  if (engine::LocalAdNetwork* network = Network()) network->CloseAd();
}

}  // namespace app
