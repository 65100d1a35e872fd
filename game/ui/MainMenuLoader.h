#pragma once

namespace engine {
class World;
}

// The screens' way back to the main menu: the menu scene's key through the world's scene manager,
// as the level run leaves. Nothing is saved here; the screens that change the stock save first.
class MainMenuLoader {
 public:
  static void LoadMainMenu(engine::World& world);
};
