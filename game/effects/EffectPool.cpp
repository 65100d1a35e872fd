/*
 * Counts the pool before adding, so one already at the cap gets no further copy.
 */
#include "game/effects/EffectPool.h"

#include "game/core/ObjectPooler.h"

void EffectPool::GrowByOne(const engine::TemplateRef& effect) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!pooler || !effect) return;
  if (pooler->GetPooledObjectsCount(effect.Name()) < MaxCount) pooler->AddPoolForced(effect.Name(), effect, 1);
}
