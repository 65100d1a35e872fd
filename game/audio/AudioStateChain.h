#pragma once

#include <string_view>
#include <vector>

#include "game/audio/AudioState.h"

namespace engine {
class AssetCheck;
template <class T>
class TypeBuilder;
}  // namespace engine

// A level's music (a data asset): its pieces, which name each other.
class AudioStateChain {
 public:
  static void Describe(engine::TypeBuilder<AudioStateChain>& type);

  const std::vector<AudioState>& States() const { return _states; }
  // Null for a name the chain does not hold.
  const AudioState* Find(std::string_view name) const;

 private:
  // Every piece has a clip and a unique name, and every name a piece gives is in the chain.
  void Check(engine::AssetCheck& check) const;

  std::vector<AudioState> _states;
};
