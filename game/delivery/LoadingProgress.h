#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The boot screen: refreshes the content catalog with a progress bar and a status line, then opens
// the main menu, whether or not the refresh succeeded. When the menu cannot be opened the line
// says why and the screen stays.
class LoadingProgress : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LoadingProgress>& type);
  static constexpr float StartDelay = 0.25f;  // s of game time before the refresh starts

  void Start() override;

 private:
  engine::Routine Loading();
  void Show(const std::string& description, float fill);

  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Text> _descriptionText;
};
