#pragma once

#include <unordered_map>

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

class DamageNumbersInfo;

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// The level's damage numbers: a pool of 30 made before the first frame, handed out oldest first,
// each with its DamageNumbersInfo looked up once, so a hit places a number without a search.
class DamageNumbersManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DamageNumbersManager>& type);
  static DamageNumbersManager* Instance() { return _instance.Get(); }

  static constexpr int NumbersCount = 30;

  void Awake() override;
  void Start() override;

  // The player's switch in the saved user data; on while no game state is loaded.
  static bool EnableDamageNumbers();
  // Null while the switch is off (or before the pool exists).
  DamageNumbersInfo* SpawnNumber(const engine::Vector3& positon, const engine::Quaternion& rotation);

 private:
  static inline engine::Ref<DamageNumbersManager> _instance;
  engine::TemplateRef _numberTemplate;
  std::unordered_map<const engine::GameObject*, DamageNumbersInfo*> _cachedNumbers;
};
