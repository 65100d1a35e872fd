/*
 * Registers the level's goals, spawners, triggers and helpers under the names content uses for
 * them. Each name repeats the class name exactly, odd spellings included, so changing one here
 * breaks the content that uses it.
 */
#include "game/level/LevelTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/level/DelayedEvent.h"
#include "game/level/DestroyMomTask.h"
#include "game/level/DialogContainer.h"
#include "game/level/DisableDeleyed.h"
#include "game/level/EnableDelayed.h"
#include "game/level/EnableObjectsTrigger.h"
#include "game/level/FinishTrigger.h"
#include "game/level/GetToChopperTask.h"
#include "game/level/GroupMobSpawnerTrigger.h"
#include "game/level/LevelTaskManager.h"
#include "game/level/MobSpawnerTrigger.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/ResetParent.h"
#include "game/level/SceneObjectEvents.h"
#include "game/level/TargetableTrigger.h"
#include "game/level/TutorialAnimationController.h"
#include "game/level/TutorialTask.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
  // Abstract, so no goal is of this kind itself; it is the base the concrete goals describe and
  // the type of the controller's `_levelTask`.
  registry.Add<LevelTask>("LevelTask");
  registry.Add<DestroyMomTask>("DestroyMomTask");
  registry.Add<GetToChopperTask>("GetToChopperTask");
  registry.Add<TutorialTask>("TutorialTask");
  registry.Add<LevelTaskManager>("LevelTaskManager");
  // Registered ahead of the two spawners below, whose Describe names it as their base;
  // SphereTrigger likewise comes before FinishTrigger.
  registry.Add<SpawnerTrigger>("SpawnerTrigger");
  registry.Add<MobSpawnerTrigger>("MobSpawnerTrigger");
  registry.Add<GroupMobSpawnerTrigger>("GroupMobSpawnerTrigger");
  registry.Add<PlayerTrigger>("PlayerTrigger");
  registry.Add<SphereTrigger>("SphereTrigger");
  registry.Add<FinishTrigger>("FinishTrigger");
  registry.Add<EnableObjectsTrigger>("EnableObjectsTrigger");
  registry.Add<TriggerObject>("TriggerObject");
  registry.Add<TargetableTrigger>("TargetableTrigger");
  registry.Add<DelayedEvent>("DelayedEvent");
  registry.Add<DisableDeleyed>("DisableDeleyed");
  registry.Add<EnableDelayed>("EnableDelayed");
  registry.Add<ResetParent>("ResetParent");
  registry.Add<SceneObjectEvents>("SceneObjectEvents");
  registry.Add<TutorialAnimationController>("TutorialAnimationController");
  // Describes no fields of its own; the entry is what lets content name the type.
  registry.Add<DialogContainer>("DialogContainer");
}
