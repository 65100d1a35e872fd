/*
 * A routine started with the menu asks the download manager about the required references one at a
 * time, awaiting each answer before the next question, and stops at the first one that is not
 * confirmed. The elements keep the state they had while it waits. The routine only switches them
 * off; switching them on again is left to callers of EnableElements.
 */
#include "game/ui/UIMenuButtons.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/delivery/DownloadManager.h"

void UIMenuButtons::Describe(engine::TypeBuilder<UIMenuButtons>& type) {
  type.Field("_objectsToCheck", &UIMenuButtons::_objectsToCheck)
      .Field("_requiredReferences", &UIMenuButtons::_requiredReferences)
      .Operation("DisableElements", &UIMenuButtons::DisableElements)
      .Operation("EnableElements", &UIMenuButtons::EnableElements);
}

// Routines run only once the menu is live.
void UIMenuButtons::Start() { StartRoutine(CheckReferences()); }

engine::Routine UIMenuButtons::CheckReferences() {
  DownloadManager* downloads = DownloadManager::Instance();
  if (!downloads) co_return;  // without content delivery everything ships with the game
  for (const SceneReference& reference : _requiredReferences) {
    const engine::ContentOperationPtr check = downloads->CheckIfAssetDownloaded(reference);
    co_await *check;
    if (check->answer) continue;
    // A check that failed counts as missing too: the error is logged, and control then falls
    // through to hiding the elements.
    if (check->Status() == engine::OperationStatus::Failed) {
      engine::Log::Error("UIMenuButtons: cannot tell whether ", reference.ToString(), " is on the device: ",
                         check->Error());
    }
    DisableElements();
    co_return;
  }
}

void UIMenuButtons::DisableElements() { SetElementsActive(false); }

void UIMenuButtons::EnableElements() { SetElementsActive(true); }

void UIMenuButtons::SetElementsActive(bool active) {
  for (const engine::Ref<engine::GameObject>& object : _objectsToCheck) {
    // An empty entry is skipped, so the others still switch.
    if (object) object->SetActive(active);
  }
}
