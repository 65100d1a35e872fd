#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/CombatFixture.h"

// An enemy that writes down the pushes and slow-downs it is given.
class RecordingEnemy : public EnemyBehaviour {
 public:
  void TakeRecoil(const engine::Vector3& direction) override { Recoils.push_back(direction); }
  void TakeSlowDown(float time, float strength) override { SlowDowns.push_back({time, strength}); }

  struct SlowDown {
    float time;
    float strength;
  };
  std::vector<engine::Vector3> Recoils;
  std::vector<SlowDown> SlowDowns;
};

// The combat arena with a holder at the origin facing +z that carries one weapon of every special
// kind, each with 30 damage, a 20 m reach and its own muzzle 1.4 m above the floor. Shots are
// asked of the weapons directly, so only the weapon's own rules deal damage.
class WeaponTestRig : public CombatFixture {
 protected:
  static constexpr float Damage = 30.0f;
  static constexpr float MuzzleHeight = 1.4f;

  WeaponTestRig() {
    for (const char* kind : {"Railgun", "Crossbow", "Tesla", "Rocket"}) {
      WriteWeapon(kind, kind, "Rifle", R"("_damage": 30, "_fireRate": 0.5, "_attackRadius": 20)");
    }
    WriteWeapon("Bat", "Bat", "Bat", R"("_damage": 30, "_fireRate": 0.5, "_attackRadius": 3)");
    engine::GameObject& object = Spawn("templates/holder.json", R"({
      "id": "holder", "name": "Holder", "layer": "Ally", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_maxHealth": 100},
        {"type": "EntityBehaviour"},
        {"type": "ShootingBehaviour", "_shootingMask": {"Layers": ["Solid", "Enemy"]}}],
      "children": [
        {"id": "laser", "name": "Laser", "position": [0, 1.4, 0], "components": [
          {"type": "LasergunWeaponObject", "_data": "assets/weapons/Railgun.json", "_castCount": 2}]},
        {"id": "crossbow", "name": "Crossbow", "position": [0, 1.4, 0], "components": [
          {"type": "CrossbowWeaponObject", "_data": "assets/weapons/Crossbow.json",
           "_explousionMask": {"Layers": ["Enemy"]}}]},
        {"id": "tesla", "name": "Tesla", "position": [0, 1.4, 0], "components": [
          {"type": "TeslaWeaponObject", "_data": "assets/weapons/Tesla.json"}]},
        {"id": "rocket", "name": "Rocket", "position": [0, 1.4, 0], "components": [
          {"type": "RocketWeaponObject", "_data": "assets/weapons/Rocket.json", "_explodingRadius": 4,
           "_explodeDamageCurve": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                                   {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}]},
        {"id": "bat", "name": "Bat", "position": [0, 1.2, 0.5], "components": [
          {"type": "BatWeaponObject", "_data": "assets/weapons/Bat.json"}]}]})");
    holder = object.GetComponent<EntityBehaviour>();
    shooting = object.GetComponent<ShootingBehaviour>();
  }

  template <class Weapon>
  Weapon& Get(const char* child) {
    auto& weapon = *holder->transform().Find(child)->gameObject().GetComponent<Weapon>();
    weapon.Equip(*holder, *shooting);
    return weapon;
  }

  // One shot of `weapon` toward `aim`, from its muzzle (the holder's feet for the bat).
  bool Fire(WeaponObject& weapon, const engine::Vector3& aim, bool fromHolder = false) {
    const engine::Vector3 origin = fromHolder ? holder->transform().Position() : weapon.ShootPoint().Position();
    return weapon.GetEnemiesToDamage(origin, aim - origin, shooting->ShootingMask(), result, reached);
  }

  // Enemy feet `distance` m from the holder, `degrees` to the right of its facing.
  static engine::Vector3 AtAngle(float degrees, float distance) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
  }

  static float Lost(const EntityBehaviour& actor) {
    return actor.Stats()->MaxHealth() - actor.Stats()->CurrentHealth();
  }

  EntityBehaviour* holder = nullptr;
  ShootingBehaviour* shooting = nullptr;
  ::ShootResult result;
  std::vector<EntityBehaviour*> reached;
};
