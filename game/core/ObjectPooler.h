#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/core/Pool.h"

// The level's named pools of reused objects. Each pool is a ring: every request hands out the
// oldest copy, in use or not, switched off and on again in its new place, and tells it
// OnObjectSpawn. Objects are never given back; a finished one switches itself off and waits.
class ObjectPooler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ObjectPooler>& type);
  static ObjectPooler* Instance() { return _instance.Get(); }

  void Awake() override;
  void Start() override;

  // A known tag is refused with "Object has already exist!".
  void AddPool(const std::string& tag, const engine::TemplateRef& objectTemplate, int size);
  // Grows a known pool by `size` copies of the template given now; otherwise AddPool.
  void AddPoolForced(const std::string& tag, const engine::TemplateRef& objectTemplate, int size);
  // Null with "Pool object is null!" for an unknown tag, and with a warning for a pool without copies.
  engine::GameObject* SpawnObjectFromPool(std::string_view tag, const engine::Vector3& position,
                                          const engine::Quaternion& rotation);
  // The copies oldest first, or nothing for an unknown tag.
  std::optional<std::vector<engine::GameObject*>> GetPooledObjects(std::string_view tag) const;
  int GetPooledObjectsCount(std::string_view tag) const;
  bool ContainsTag(std::string_view tag) const;

  std::vector<Pool> Pools;

 private:
  using Queue = std::deque<engine::Ref<engine::GameObject>>;
  // Lets the maps be searched with a string_view, so a spawn never builds a string.
  struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
  };
  template <class V>
  using TagMap = std::unordered_map<std::string, V, TagHash, std::equal_to<>>;

  void Register(const Pool& pool);
  void MakeCopies(Queue& queue, const engine::TemplateRef& objectTemplate, int count);
  const Pool* FindPool(std::string_view tag) const;
  Queue* FindQueue(std::string_view tag);

  static inline engine::Ref<ObjectPooler> _instance;
  TagMap<std::size_t> _poolDictionary;  // tag -> index in Pools
  TagMap<Queue> _queueDictionary;
};
