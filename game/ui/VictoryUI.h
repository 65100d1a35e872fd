#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerAimBehaviour;

// The victory stars: three, less one for every ally that died in the level, lit one after another.
class VictoryUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<VictoryUI>& type);

  static constexpr int MaxStars = 3;
  static constexpr float StarInterval = 0.333f;  // s of scaled time

  void Start() override;
  void OnDestroy() override;

  void ProcessLevelFinish(bool flag);
  int GetStarsCount() const;

 private:
  engine::Routine ShowStars();

  std::vector<engine::Ref<engine::GameObject>> _stars;
  engine::Ref<PlayerAimBehaviour> _playerAim;
};
