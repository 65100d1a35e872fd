#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/delivery/SceneReference.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class DownloadManager;
class LoadingMenu;

// The main menu's download panel: when the next level's content is missing it tells the player
// how many megabytes are needed, waits for the download button, and shows the download's
// progress. A failed download shows the error panel; the player can ask again from the menu.
class UIDownloadingPanel : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIDownloadingPanel>& type);

  static constexpr const char* RequestText = "To continue the game you need to install the missing files.";
  static constexpr const char* DownloadDescription = "Downloading assets...";
  static constexpr std::int64_t BytesPerMegabyte = 1048576;

  // The request label for a download of that many bytes (whole megabytes, the fraction dropped).
  static std::string RequestLabel(std::int64_t bytes);
  // The percent label for a progress from 0 to 1.
  static int Percent(float progress);
  static std::string PercentLabel(float progress);

  // The download manager's single instance.
  static DownloadManager* Downloading();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void HandleAssetRequest(const SceneReference& asset);
  void ShowProgressPanel();
  void HideProgressPanel();

  // For a driver that answers the panel as a player would: the download button while the request
  // is shown, else null.
  const engine::Button* PendingDownloadButton() const;

 private:
  engine::Routine RequestAndDownload(SceneReference asset);
  // Shows the request panel until the next press of the download button, which sets `_accepted`.
  void WaitForAccept();
  void Accept();
  void ShowProgress(const std::string& description, float progress);

  engine::Ref<engine::GameObject> _requestPanel;
  engine::Ref<engine::GameObject> _errorPanel;
  engine::Ref<engine::Button> _downloadButton;
  engine::Ref<engine::Text> _requestText;
  engine::Ref<engine::GameObject> _downloadingPanel;
  engine::Ref<engine::Text> _descriptionLabel;
  engine::Ref<engine::Text> _percentLabel;
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<LoadingMenu> _menu;
  engine::Ref<DownloadManager> _downloads;
  bool _accepted = false;
  bool _requesting = false;
  int _shownPercent = -1;  // so the labels are rewritten only when the figure changes
  bool _complete = false;
};
