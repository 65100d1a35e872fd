/*
 * Enters the sound classes and their data types in the registry, each under a string that stands
 * for it in content. The registry thereby reaches each type's Describe, which lists its fields and
 * operations.
 */
#include "game/audio/AudioTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/audio/AudioConsumableItem.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioDialogue.h"
#include "game/audio/AudioDismemberment.h"
#include "game/audio/AudioEntityStats.h"
#include "game/audio/AudioFallingCannibal.h"
#include "game/audio/AudioFootsteps.h"
#include "game/audio/AudioLevelActions.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMusic.h"
#include "game/audio/AudioProjectile.h"
#include "game/audio/AudioState.h"
#include "game/audio/AudioStateChain.h"
#include "game/audio/AudioTesla.h"
#include "game/audio/AudioUIBasic.h"
#include "game/audio/AudioWeapon.h"
#include "game/audio/FootstepsReader.h"
#include "game/audio/GameplayMusicController.h"

// A new sound class needs its include above and an entry here before content can name it. The
// strings match the class names today, but they are separate: renaming a class in code leaves
// content working as long as its string stays, while changing a string breaks the content that
// uses it.
void RegisterSoundTypes(engine::TypeRegistry& registry) {
  registry.Add<AudioData>("AudioData");
  registry.Add<AudioState>("AudioState");
  registry.Add<AudioStateChain>("AudioStateChain");
  registry.Add<AudioLevelActions>("AudioLevelActions");
  registry.Add<AudioUIBasic>("AudioUIBasic");
  registry.Add<AudioWeapon>("AudioWeapon");
  // Registered in its own right although it derives from AudioWeapon, whose fields it takes over
  // through Base in its Describe.
  registry.Add<AudioTesla>("AudioTesla");
  registry.Add<AudioProjectile>("AudioProjectile");
  registry.Add<AudioEntityStats>("AudioEntityStats");
  registry.Add<AudioDismemberment>("AudioDismemberment");
  registry.Add<AudioFallingCannibal>("AudioFallingCannibal");
  registry.Add<FootstepsReader>("FootstepsReader");
  registry.Add<AudioFootsteps>("AudioFootsteps");
  registry.Add<AudioDialogue>("AudioDialogue");
  registry.Add<AudioConsumableItem>("AudioConsumableItem");
  registry.Add<AudioManager>("AudioManager");
  registry.Add<GameplayMusicController>("GameplayMusicController");
  registry.Add<AudioMusic>("AudioMusic");
}
