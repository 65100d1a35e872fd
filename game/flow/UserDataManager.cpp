/*
 * Copies the player's name and option switches to and from the save record.
 */
#include "game/flow/UserDataManager.h"

#include "engine/core/Random.h"
#include "game/flow/SaveData.h"

UserDataManager::UserDataManager() : Name("Player#" + std::to_string(engine::Random::Range(1000, 10000))) {}

void UserDataManager::PopulateSaveData(SaveData& a_SaveData) {
  // The values are matched by position, so their order must follow the fields of UserData; two
  // swapped switches would still compile.
  a_SaveData.UserData = UserData{Name, UseViewAssitance, UseDamageNumbers, UseMusic, UseSoundFX};
}

void UserDataManager::LoadFromSaveData(const SaveData& a_SaveData) {
  const UserData& data = a_SaveData.UserData;
  Name = data.Name;
  UseViewAssitance = data.UseViewAssitance;
  UseDamageNumbers = data.UseDamageNumbers;
  UseMusic = data.UseMusic;
  UseSoundFX = data.UseSoundFX;
}
