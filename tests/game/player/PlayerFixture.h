#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInput.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/CombatFixture.h"

// The combat arena with a player built from a test template shaped like the shipped one, whose
// weapons have round figures:
//   gun    (Rifle kind)    20 damage, fires every 0.5 s, reach 10 m, sight 15 m, aim pause 0.2 s,
//                          pre-shot 0.1 s, damage 0.3 s after the animation, 10% critical
//   bat    (Bat kind)      30 damage, reach 2 m, sight 8 m, speed factor 1.25
//   eye    (Crossbow kind) reach 0: looks, never fires; sight 15 m
//   far    (Railgun kind)  reach 0, sight 30 m
// The weapon changer equips the gun (the rifle is the first-run choice) before the first frame.
class PlayerFixture : public CombatFixture {
 protected:
  PlayerFixture() {
    WriteWeapon("gun", "Rifle", "Rifle",
                R"("_damage": 20, "_fireRate": 0.5, "_attackRadius": 10, "_visionRadius": 15, "_critChance": 10,)"
                R"( "_aimDeley": 0.2, "_startShootingDeley": 0.1, "_applyDamageDeley": 0.3)");
    WriteWeapon("bat", "Bat", "Bat",
                R"("_damage": 30, "_fireRate": 0.5, "_attackRadius": 2, "_visionRadius": 8, "_critChance": 10,)"
                R"( "_aimDeley": 0.1, "_startShootingDeley": 0.1, "_applyDamageDeley": 0.2, "_speedMultiplier": 1.25)");
    WriteWeapon("eye", "Crossbow", "Rifle", R"("_visionRadius": 15)");
    WriteWeapon("far", "Railgun", "Rifle", R"("_visionRadius": 30)");
    content.Write("assets/animators/player.json", R"({"type": "AnimatorController", "name": "Player", "parameters": [
      {"name": "WeaponType", "parameterType": "Float"}, {"name": "IsMelee", "parameterType": "Bool"},
      {"name": "Shoot", "parameterType": "Trigger"}, {"name": "AttackNumber", "parameterType": "Float"},
      {"name": "Ressurect", "parameterType": "Trigger"}, {"name": "VelocityMagnitude", "parameterType": "Float"},
      {"name": "ForwardVelocity", "parameterType": "Float"}, {"name": "HorizontalVelocity", "parameterType": "Float"},
      {"name": "AimVertical", "parameterType": "Float"}, {"name": "AimHorizontal", "parameterType": "Float"},
      {"name": "OnDead", "parameterType": "Trigger"}, {"name": "IsDead", "parameterType": "Bool"}]})");
    content.Write("templates/player.json", R"({
      "id": "player", "name": "Player", "layer": "Ally", "tag": "Player", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100, "_disableTime": 30},
        {"type": "PlayerInput", "_distanceFromCamera": 5, "_sensitivity": 1, "_deadZone": 0.5, "_minSpeed": 0.5},
        {"type": "ShootingBehaviour", "_shootingMask": {"Layers": ["Solid", "Enemy", "Destroyable"]}},
        {"type": "PlayerBehaviour", "_moveSpeed": 4, "_acceleration": 40, "_rangerPoint": "ranger", "_meleePoint": "melee"},
        {"type": "PlayerAimBehaviour", "_scanTime": 0, "_entityMask": {"Layers": ["Solid", "Enemy", "Destroyable"]},
         "_rotationSpeed": 500, "_healthToCrit": 0.3, "_weaponHandler": "hand"}],
      "children": [
        {"id": "body", "name": "Body", "components": [{"type": "Animator", "_controller": "assets/animators/player.json"}]},
        {"id": "hand", "name": "Hand", "position": [0.25, 1.3, 0.3],
         "components": [{"type": "PlayerWeaponChanger", "_weapons": ["gun", "bat", "eye", "far"]}],
         "children": [
           {"id": "gun", "name": "Gun", "components": [{"type": "WeaponObject", "_data": "assets/weapons/gun.json", "_shootPoint": "gunMuzzle"}],
            "children": [{"id": "gunMuzzle", "name": "Muzzle", "position": [0, 0, 0.6]}]},
           {"id": "bat", "name": "Bat", "components": [{"type": "WeaponObject", "_data": "assets/weapons/bat.json"}]},
           {"id": "eye", "name": "Eye", "components": [{"type": "WeaponObject", "_data": "assets/weapons/eye.json"}]},
           {"id": "far", "name": "Far", "components": [{"type": "WeaponObject", "_data": "assets/weapons/far.json"}]}]},
        {"id": "ranger", "name": "Ranger Point", "position": [1.5, 0, -1.5]},
        {"id": "melee", "name": "Melee Point", "position": [-1.5, 0, -1]}]})");
  }

  // The player at `feet`, facing +z, after its first frame.
  PlayerBehaviour& SpawnPlayer(const engine::Vector3& feet = {}) {
    const engine::TemplateRef loaded = content.assets->LoadTemplate("templates/player.json");
    EXPECT_TRUE(loaded);
    player = loaded.Instantiate(world(), feet, engine::QuaternionIdentity)->GetComponent<PlayerBehaviour>();
    aim = player->Aim();
    shooting = aim->Shootig();
    animator = player->Animator();
    Step();
    return *player;
  }

  WeaponObject& Weapon(const char* name) const {
    return *player->transform().Find("Hand")->Find(name)->gameObject().GetComponent<WeaponObject>();
  }

  // Equips a weapon and waits out the delay the equip starts.
  void Hold(const char* name) {
    shooting->SetWeapon(Weapon(name), *player);
    StepSeconds(Weapon(name).Data().FireRate() + 0.05f);
  }

  PlayerBehaviour* player = nullptr;
  PlayerAimBehaviour* aim = nullptr;
  ShootingBehaviour* shooting = nullptr;
  engine::Animator* animator = nullptr;
};
