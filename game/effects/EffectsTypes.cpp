/*
 * Enters the effect components in the engine's type registry, pairing each C++ type with a string
 * name. The name is passed by hand and isn't derived from the type, so renaming a class leaves its
 * registered name as it was. A new effect in this folder needs both its include and its own Add
 * line here.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/effects/BatFX.h"
#include "game/effects/BloodDecalBehaviour.h"
#include "game/effects/CameraOcclusionFader.h"
#include "game/effects/CrossbowFX.h"
#include "game/effects/DeathParticlesBehaviour.h"
#include "game/effects/EmissionScaler.h"
#include "game/effects/EntityBloodDecals.h"
#include "game/effects/HitFlash.h"
#include "game/effects/MinigunFX.h"
#include "game/effects/OverDrawController.h"
#include "game/effects/ParticleEmitStoper.h"
#include "game/effects/RailgunFX.h"
#include "game/effects/ShotTracerFX.h"
#include "game/effects/SmokeTrailFX.h"
#include "game/effects/TeslaFX.h"

void RegisterEffectsTypes(engine::TypeRegistry& registry) {
  registry.Add<EntityBloodDecals>("EntityBloodDecals");
  registry.Add<BloodDecalBehaviour>("BloodDecalBehaviour");
  registry.Add<DeathParticlesBehaviour>("DeathParticlesBehaviour");
  registry.Add<EmissionScaler>("EmissionScaler");
  registry.Add<OverDrawController>("OverDrawController");
  registry.Add<ParticleEmitStoper>("ParticleEmitStoper");
  registry.Add<HitFlash>("HitFlash");
  registry.Add<MinigunFX>("MinigunFX");
  registry.Add<RailgunFX>("RailgunFX");
  registry.Add<ShotTracerFX>("ShotTracerFX");
  registry.Add<CrossbowFX>("CrossbowFX");
  // A nested struct, not a behaviour: the element type of TeslaFX's _scaleableParticles field,
  // entered under a name without the outer class.
  registry.Add<TeslaFX::ParticlesFX>("TeslaParticlesFX");
  registry.Add<TeslaFX>("TeslaFX");
  registry.Add<BatFX>("BatFX");
  registry.Add<SmokeTrailFX>("SmokeTrailFX");
  registry.Add<CameraOcclusionFader>("CameraOcclusionFader");
}
