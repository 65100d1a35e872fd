#pragma once

#include <memory>

namespace engine {
struct AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

// A sound as content describes it. Its CanPlay flag lives in the shared asset on purpose: every
// player that uses the asset shares one rate limit, so ten roaches hit at once make one hit sound.
struct AudioData {
  static void Describe(engine::TypeBuilder<AudioData>& type);

  std::shared_ptr<const engine::AudioClip> Sound;  // without a clip the asset never plays
  float Volume = 1.0f;                              // 0 to 1
  bool Loop = false;
  float PlayRateLimit = 0.0f;  // s after a play before the asset may play again; 0 or less: no limit
  // Run-time state of a shared, otherwise read-only asset.
  mutable bool CanPlay = true;
};
