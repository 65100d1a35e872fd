/*
 * Asks the player to accept a download, starts it and shows its progress. The loading menu's event
 * starts RequestAndDownload, which queries the size, waits for the button and hands the scene to
 * the download manager. The manager's own events open and close the progress panel, and Update
 * polls it for the figures in between, so a download begun elsewhere is shown too. `_requesting`
 * allows one request at a time, and `_accepted` carries the button press to the waiting routine.
 */
#include "game/ui/UIDownloadingPanel.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/delivery/DownloadManager.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/LoadingMenu.h"

void UIDownloadingPanel::Describe(engine::TypeBuilder<UIDownloadingPanel>& type) {
  type.Field("_requestPanel", &UIDownloadingPanel::_requestPanel)
      .Field("_errorPanel", &UIDownloadingPanel::_errorPanel)
      .Field("_downloadButton", &UIDownloadingPanel::_downloadButton)
      .Field("_requestText", &UIDownloadingPanel::_requestText)
      .Field("_downloadingPanel", &UIDownloadingPanel::_downloadingPanel)
      .Field("_descriptionLabel", &UIDownloadingPanel::_descriptionLabel)
      .Field("_percentLabel", &UIDownloadingPanel::_percentLabel)
      .Field("_progressBar", &UIDownloadingPanel::_progressBar);
}

std::string UIDownloadingPanel::RequestLabel(std::int64_t bytes) {
  // Integer division: 5767168 bytes, which is 5.5 megabytes, reads "(5MB)", and anything under one
  // megabyte reads "(0MB)".
  return std::string(RequestText) + " (" + std::to_string(bytes / BytesPerMegabyte) + "MB)";
}

// Hundredths of the progress, rounded: the bar's own figure.
int UIDownloadingPanel::Percent(float progress) { return static_cast<int>(std::lround(progress * 100.0f)); }

std::string UIDownloadingPanel::PercentLabel(float progress) { return std::to_string(Percent(progress)) + "%"; }

DownloadManager* UIDownloadingPanel::Downloading() { return DownloadManager::Instance(); }

void UIDownloadingPanel::Awake() {
  _complete = AuthoredReferences::AllSet(
      *this, "UIDownloadingPanel",
      {{"_requestPanel", bool(_requestPanel)}, {"_errorPanel", bool(_errorPanel)},
       {"_downloadButton", bool(_downloadButton)}, {"_requestText", bool(_requestText)},
       {"_downloadingPanel", bool(_downloadingPanel)}, {"_descriptionLabel", bool(_descriptionLabel)},
       {"_percentLabel", bool(_percentLabel)}, {"_progressBar", bool(_progressBar)}});
  if (!_complete) return;
  // Kept so that OnDestroy unsubscribes from the same manager that was subscribed to here.
  _downloads = Downloading();
  if (DownloadManager* downloads = _downloads.Get()) {
    downloads->OnDownloadStarted.Add(this, &UIDownloadingPanel::ShowProgressPanel);
    downloads->OnDownloadFinished.Add(this, &UIDownloadingPanel::HideProgressPanel);
    // A download may already be running when the panel appears, and its start event has then been
    // missed.
    if (downloads->IsDownloading()) ShowProgressPanel();
  }
}

// The loading menu may come later in the scene than the panel.
void UIDownloadingPanel::Start() {
  if (!_complete) return;
  _menu = world().FindObjectOfType<LoadingMenu>();
  if (LoadingMenu* menu = _menu.Get()) {
    menu->OnDownloadAssetsRequired.Add(this, &UIDownloadingPanel::HandleAssetRequest);
  } else {
    engine::Log::Error("UIDownloadingPanel on '", gameObject().Name(), "': the scene has no loading menu");
  }
}

void UIDownloadingPanel::OnDestroy() {
  if (DownloadManager* downloads = _downloads.Get()) {
    downloads->OnDownloadStarted.Remove(this, &UIDownloadingPanel::ShowProgressPanel);
    downloads->OnDownloadFinished.Remove(this, &UIDownloadingPanel::HideProgressPanel);
  }
  if (LoadingMenu* menu = _menu.Get()) menu->OnDownloadAssetsRequired.Remove(this, &UIDownloadingPanel::HandleAssetRequest);
  // Accept is still subscribed if the panel is destroyed while a request waits for its answer.
  if (_downloadButton) _downloadButton->OnClick.Remove(this, &UIDownloadingPanel::Accept);
}

void UIDownloadingPanel::Update() {
  const DownloadManager* downloads = _downloads.Get();
  if (!_complete || !downloads || !downloads->IsDownloading()) return;
  ShowProgress(downloads->Description(), downloads->Progress());
}

void UIDownloadingPanel::ShowProgressPanel() {
  _downloadingPanel->SetActive(true);
  const DownloadManager* downloads = _downloads.Get();
  // Starts from zero so that the figures of an earlier download do not show; Update brings in the
  // real progress.
  ShowProgress(downloads ? downloads->Description() : std::string(), 0.0f);
}

void UIDownloadingPanel::HideProgressPanel() {
  _downloadingPanel->SetActive(false);
  // The panel is already hidden, so this text is a reset and not a message; the next
  // ShowProgressPanel replaces it.
  ShowProgress("Null", 0.0f);
}

void UIDownloadingPanel::ShowProgress(const std::string& description, float progress) {
  if (_descriptionLabel->Value() != description) _descriptionLabel->SetText(description);
  _progressBar->SetFillAmount(progress);
  const int percent = Percent(progress);
  // The bar moves on each call, but the label changes only with the whole figure: 0.496 and 0.504
  // both give 50. The initial -1 matches no progress from 0 to 1, so the first call writes the
  // label.
  if (percent == _shownPercent) return;
  _shownPercent = percent;
  _percentLabel->SetText(PercentLabel(progress));
}

void UIDownloadingPanel::HandleAssetRequest(const SceneReference& asset) {
  // A second START while the request is shown asks for the same files again.
  if (_complete && !_requesting) StartRoutine(RequestAndDownload(asset));
}

// The scene reference is taken by value because the routine outlives the event call that supplied
// it.
engine::Routine UIDownloadingPanel::RequestAndDownload(SceneReference asset) {
  // Stays true through the size query, the player's answer and the download, so HandleAssetRequest
  // starts no second routine meanwhile.
  _requesting = true;
  _errorPanel->SetActive(false);
  engine::ContentDelivery* delivery = world().GetSystem<engine::ContentDelivery>();
  // A missing service becomes an operation that has failed, so the waits here and below have no
  // null pointer to deal with.
  const engine::ContentOperationPtr size = delivery ? delivery->GetDownloadSizeAsync(asset.ScenePath())
                                                    : engine::ContentOperation::Failed("there is no content delivery");
  co_await *size;
  _requestText->SetText(RequestLabel(size->bytes));
  // Has to come before the wait: it clears `_accepted`, which is still true from an earlier
  // request and would let this one through unanswered.
  WaitForAccept();
  co_await engine::WaitUntil([this] { return _accepted; });
  _requestPanel->SetActive(false);
  DownloadManager* downloads = _downloads.Get();
  const engine::ContentOperationPtr download =
      downloads ? downloads->DownloadAssetDependencies(asset, DownloadDescription)
                : engine::ContentOperation::Failed("there is no download manager");
  co_await *download;
  // Cleared on success and failure alike, so the player can ask again after an error.
  _requesting = false;
  if (download->Status() == engine::OperationStatus::Failed) {
    // The error panel stays until the next request hides it at its start.
    _errorPanel->SetActive(true);
    engine::Log::Error("Can't load next level.");
  }
}

void UIDownloadingPanel::WaitForAccept() {
  _accepted = false;
  _requestPanel->SetActive(true);
  // Subscribed for this request alone; Accept removes itself, so a press counts once and repeated
  // requests do not pile up listeners.
  _downloadButton->OnClick.Add(this, &UIDownloadingPanel::Accept);
}

void UIDownloadingPanel::Accept() {
  _downloadButton->OnClick.Remove(this, &UIDownloadingPanel::Accept);
  _accepted = true;
}

const engine::Button* UIDownloadingPanel::PendingDownloadButton() const {
  // During the size query `_requesting` is already true and `_accepted` may still be false, so the
  // panel's visibility has to be tested as well.
  const bool pending = _complete && _requesting && !_accepted && _requestPanel->ActiveInHierarchy();
  return pending ? _downloadButton.Get() : nullptr;
}
