/*
 * Fills a pool of floating numbers once and then hands them out by position. Start registers the
 * template under its own name and maps each pooled object to its DamageNumbersInfo. SpawnNumber
 * draws an object under that same name and uses the map to turn it into the component, so it
 * yields null until Start has run.
 */
#include "game/ui/DamageNumbersManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ObjectPooler.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/ui/DamageNumbersInfo.h"

using namespace engine;

void DamageNumbersManager::Describe(TypeBuilder<DamageNumbersManager>& type) {
  type.Field("_numberTemplate", &DamageNumbersManager::_numberTemplate);
}

void DamageNumbersManager::Awake() { _instance = this; }

void DamageNumbersManager::Start() {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!pooler || !_numberTemplate) {
    Log::Warning("DamageNumbersManager on '", gameObject().Name(), "' needs an ObjectPooler and _numberTemplate");
    return;
  }
  const std::string& tag = _numberTemplate.Name();
  pooler->AddPool(tag, _numberTemplate, NumbersCount);
  for (GameObject* number : pooler->GetPooledObjects(tag).value_or(std::vector<GameObject*>{})) {
    if (auto* info = number->GetComponentInChildren<DamageNumbersInfo>(true)) _cachedNumbers.emplace(number, info);
  }
}

bool DamageNumbersManager::EnableDamageNumbers() {
  const UserDataManager* user = GameManager::Initialized() ? GameManager::UserDataManager() : nullptr;
  return !user || user->UseDamageNumbers;
}

DamageNumbersInfo* DamageNumbersManager::SpawnNumber(const Vector3& positon, const Quaternion& rotation) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  // An empty map means that Start found no pooler, no template or no usable number, so the pooler
  // is not asked for a tag it may not know.
  if (!EnableDamageNumbers() || !pooler || _cachedNumbers.empty()) return nullptr;
  const GameObject* number = pooler->SpawnObjectFromPool(_numberTemplate.Name(), positon, rotation);
  const auto found = _cachedNumbers.find(number);
  // A pooled object that had no DamageNumbersInfo was left out of the map and also comes back as
  // null.
  return found != _cachedNumbers.end() ? found->second : nullptr;
}
