#pragma once

#include <string>

#include "game/flow/ISaveable.h"

// The player's name and the four option switches.
class UserDataManager final : public ISaveable {
 public:
  // The saved form, in the save file's member order.
  struct UserData {
    std::string Name;
    bool UseViewAssitance = false;
    bool UseDamageNumbers = false;
    bool UseMusic = false;
    bool UseSoundFX = false;
    friend bool operator==(const UserData&, const UserData&) = default;
  };

  // Name "Player#" and four random digits (1000 to 9999); every switch on.
  UserDataManager();

  std::string Name;
  bool UseViewAssitance = true;
  bool UseDamageNumbers = true;
  bool UseMusic = true;
  bool UseSoundFX = true;

  void PopulateSaveData(SaveData& a_SaveData) override;
  void LoadFromSaveData(const SaveData& a_SaveData) override;
};
