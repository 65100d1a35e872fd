/*
 * Finds the level's ObjectPooler anew on every call and uses the template's name as the pool tag,
 * so Ensure and Spawn meet at the same pool without keeping any state here. A missing pooler or an
 * unset effect ends in no work or null.
 */
#include "game/weapons/EffectPools.h"

#include "engine/content/TemplateRef.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectPooler.h"

using namespace engine;

void EffectPools::Ensure(const TemplateRef& effect, int size) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (pooler && effect && !pooler->ContainsTag(effect.Name())) pooler->AddPool(effect.Name(), effect, size);
}

GameObject* EffectPools::Spawn(const TemplateRef& effect, const Vector3& position) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  return pooler && effect ? pooler->SpawnObjectFromPool(effect.Name(), position, QuaternionIdentity) : nullptr;
}

GameObject* EffectPools::SpawnBlood(const Vector3& position) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  // Nothing here makes the blood pool, so its tag is checked before a copy is asked for.
  if (!pooler || !pooler->ContainsTag(BloodTag)) return nullptr;
  return pooler->SpawnObjectFromPool(BloodTag, position, QuaternionIdentity);
}
