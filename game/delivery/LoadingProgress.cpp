/*
 * Runs the boot sequence as one routine: a short wait, a refresh polled once a frame, then the
 * menu load. During the refresh the text and fill are read afresh from the DownloadManager each
 * frame. Everything reaches the screen through Show, which skips a widget that is not set and
 * keeps the fill within 0 to 1.
 */
#include "game/delivery/LoadingProgress.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/SceneLoader.h"

using namespace engine;

// Not in Awake: a behaviour runs routines only once it is live.
void LoadingProgress::Start() { StartRoutine(Loading()); }

void LoadingProgress::Show(const std::string& description, float fill) {
  if (Text* text = _descriptionText.Get()) text->SetText(description);
  if (Image* bar = _progressBar.Get()) bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

Routine LoadingProgress::Loading() {
  co_await WaitForSeconds(StartDelay);
  DownloadManager* downloads = DownloadManager::Instance();
  SceneLoader* loader = SceneLoader::Instance();
  if (!downloads || !loader) {
    Log::Error("LoadingProgress: the boot scene needs a DownloadManager and a SceneLoader");
    Show("The game's content is incomplete.", 0.0f);
    co_return;
  }
  ContentOperationPtr refresh = downloads->DownloadServerChanges();
  while (!refresh->IsDone()) {
    Show(downloads->Description(), downloads->Progress());
    co_await NextFrame();
  }
  ContentOperationPtr menu = loader->LoadMainMenu();
  Show("Loading menu...", 0.0f);
  // The frame between the two calls gives the empty bar a chance to be seen. These two fills are
  // fixed steps and do not measure the load.
  co_await NextFrame();
  Show("Loading menu...", 1.0f);
  co_await *menu;
  // A refused request shows up here too, because LoadScene answers with an operation that has
  // already failed while another load runs.
  if (menu->Status() == OperationStatus::Failed) Show("Cannot open the menu: " + menu->Error(), 0.0f);
}

void LoadingProgress::Describe(TypeBuilder<LoadingProgress>& type) {
  type.Field("_progressBar", &LoadingProgress::_progressBar).Field("_descriptionText", &LoadingProgress::_descriptionText);
}
