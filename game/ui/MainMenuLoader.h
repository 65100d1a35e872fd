#pragma once

namespace engine {
class World;
}

// The screens' way back to the main menu: through the scene loader, or where a world has none (a
// scene opened on its own in a test) the menu scene's key through the world's scene manager. Nothing is saved here; the screens that change the stock save first.
class MainMenuLoader {
 public:
  static void LoadMainMenu(engine::World& world);
};
