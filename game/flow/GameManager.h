#pragma once

class Inventory;
class LevelDataManager;
class UserDataManager;

// The process-wide game state: the inventory, the user data and the level progress, loaded from
// the save file once and saved on request. Everything else reaches the three parts through it.
//
// The save file is never destroyed by a first run: a damaged file is first kept aside (see
// SaveDataManager::KeepDamagedFileAside), and a file that is there but cannot be read blocks every
// save of the session, so the game runs from a new state and leaves the file for the next start.
class GameManager {
 public:
  // Creates the three parts and loads them from the save file, writing the first-run save when
  // there is no file. Does nothing once it has run to its end.
  static void Initialize();
  // Saves the three parts, then re-reads the file, so that the saved record reflects the disk.
  static void SaveAllData();

  // Null until Initialize.
  static ::Inventory* Inventory();
  static ::UserDataManager* UserDataManager();
  static ::LevelDataManager* LevelDataManager();
  static bool Initialized();
  // True when Initialize found a save file it could not read, or a damaged one it could not
  // move aside: SaveAllData then writes nothing.
  static bool SavingBlocked();

  // Back to the process-start state (tests and tools running several sessions).
  static void Reset();
};
