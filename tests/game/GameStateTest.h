#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempFolder.h"

// A test with its own empty data folder and the game state as at process start.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() {
    engine::Random::InitState(20261222);
    engine::DataFolder::SetPath(_folder.Path());
    GameManager::Reset();
  }
  ~GameStateTest() override {
    GameManager::Reset();
    engine::DataFolder::ResetPath();
  }

  std::string SaveFile() const { return _folder.Read("SaveData.dat"); }
  void WriteSaveFile(const std::string& text) const { _folder.Write("SaveData.dat", text); }

  engine::testing::TempFolder _folder;
};
