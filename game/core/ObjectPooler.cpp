/*
 * Keeps two maps in step by tag: one holds a pool's index in Pools, the other the queue of its
 * copies. Start fills both from the authored list, and AddPool and AddPoolForced extend them
 * later. A spawn takes the front copy and puts it at the back, so copies A, B, C come out as A, B,
 * C and then A again.
 */
#include "game/core/ObjectPooler.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/IPooledObject.h"

using namespace engine;

void Pool::Describe(TypeBuilder<Pool>& type) {
  type.Field("Tag", &Pool::Tag).Field("Template", &Pool::Template).Field("Size", &Pool::Size);
}

void ObjectPooler::Describe(TypeBuilder<ObjectPooler>& type) { type.Field("Pools", &ObjectPooler::Pools); }

// The pooler that wakes last becomes Instance().
void ObjectPooler::Awake() { _instance = this; }

void ObjectPooler::Start() {
  // Pools other components added at creation are known by now and keep their copies.
  const std::size_t authored = Pools.size();
  for (std::size_t i = 0; i < authored; ++i) {
    // The first entry of a tag wins; a later duplicate stays in Pools with neither an index nor
    // copies.
    if (ContainsTag(Pools[i].Tag)) continue;
    _poolDictionary.emplace(Pools[i].Tag, i);
    MakeCopies(_queueDictionary[Pools[i].Tag], Pools[i].Template, Pools[i].Size);
  }
}

void ObjectPooler::AddPool(const std::string& tag, const TemplateRef& objectTemplate, int size) {
  if (ContainsTag(tag)) {
    Log::Warning("Object has already exist!");
    return;
  }
  Pools.push_back(Pool{tag, objectTemplate, size});
  // An index survives the reallocation push_back may cause, where a pointer would not. Removing or
  // reordering entries of Pools would break it.
  _poolDictionary.emplace(tag, Pools.size() - 1);
  MakeCopies(_queueDictionary[tag], objectTemplate, size);
}

void ObjectPooler::AddPoolForced(const std::string& tag, const TemplateRef& objectTemplate, int size) {
  const auto found = _poolDictionary.find(tag);
  if (found == _poolDictionary.end()) {
    AddPool(tag, objectTemplate, size);
    return;
  }
  Pools[found->second].Size += size;
  // New copies join at the back, so the older ones are handed out first.
  MakeCopies(_queueDictionary[tag], objectTemplate, size);
}

GameObject* ObjectPooler::SpawnObjectFromPool(std::string_view tag, const Vector3& position,
                                              const Quaternion& rotation) {
  Queue* queue = FindQueue(tag);
  if (!queue) {
    Log::Warning("Pool object is null!");
    return nullptr;
  }
  // A copy destroyed by someone else leaves the ring.
  while (!queue->empty() && !queue->front()) queue->pop_front();
  if (queue->empty()) {
    Log::Warning("Pool '", tag, "' has no copies to spawn");
    return nullptr;
  }
  GameObject* object = queue->front().Get();
  // The copy is out of the queue while its callbacks run, so a nested spawn of the same tag cannot
  // take it. The queue pointer stays valid if a callback adds a pool, because unordered_map does
  // not move its elements.
  queue->pop_front();
  // Off and on again, so its enable and disable steps run even if it was still in use.
  object->SetActive(false);
  // Placed while switched off, so the enable steps already see the new position.
  object->transform().SetPositionAndRotation(position, rotation);
  object->SetActive(true);
  if (auto* pooled = object->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
  queue->push_back(object);
  return object;
}

std::optional<std::vector<GameObject*>> ObjectPooler::GetPooledObjects(std::string_view tag) const {
  const auto found = _queueDictionary.find(tag);
  if (found == _queueDictionary.end()) return std::nullopt;
  std::vector<GameObject*> copies;
  for (const Ref<GameObject>& copy : found->second) {
    if (copy) copies.push_back(copy.Get());
  }
  return copies;
}

int ObjectPooler::GetPooledObjectsCount(std::string_view tag) const {
  const Pool* pool = FindPool(tag);
  // This is the configured Size, which does not drop when copies are destroyed.
  return pool ? pool->Size : 0;
}

bool ObjectPooler::ContainsTag(std::string_view tag) const { return FindPool(tag) != nullptr; }

void ObjectPooler::MakeCopies(Queue& queue, const TemplateRef& objectTemplate, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* copy = objectTemplate.InstantiateInactive(world(), &transform());
    if (!copy) return;  // the template failed to load; its errors are in the log
    queue.emplace_back(copy);
  }
}

const Pool* ObjectPooler::FindPool(std::string_view tag) const {
  const auto found = _poolDictionary.find(tag);
  return found == _poolDictionary.end() ? nullptr : &Pools[found->second];
}

ObjectPooler::Queue* ObjectPooler::FindQueue(std::string_view tag) {
  const auto found = _queueDictionary.find(tag);
  return found == _queueDictionary.end() ? nullptr : &found->second;
}
