#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/LiveList.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;
class World;
struct AudioMixerDescription;

// The world's sound: live sources and listeners, the running state of each mixer asset, and the
// output they play through (silent by default). After every LateUpdate it moves mixer transitions
// and playback on by the unscaled frame time and tells the output.
class AudioSystem final : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  static AudioSystem& Of(World& world);

  // Replaces the output; set it before anything plays (voices on the old output are dropped).
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& Output() { return *_output; }

  // The running mixer of an authored mixer asset, made on first use.
  AudioMixer& Mixer(const std::shared_ptr<const AudioMixerDescription>& description);

  void Add(AudioSource& source) { _sources.Add(source); }
  void Remove(AudioSource& source) { _sources.Remove(source); }
  void Add(AudioListener& listener) { _listeners.Add(listener); }
  void Remove(AudioListener& listener) { _listeners.Remove(listener); }
  const LiveList<AudioSource>& Sources() const { return _sources; }
  const AudioListener* Listener() const { return _listeners.Empty() ? nullptr : _listeners.Items().front(); }

  // Voices to stop at the next update, so the output hears from the engine at one point a frame.
  void QueueStop(AudioVoiceId voice) { _stops.push_back(voice); }

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  std::unique_ptr<AudioOutput> _output;
  std::vector<std::unique_ptr<AudioMixer>> _mixers;
  LiveList<AudioSource> _sources;
  LiveList<AudioListener> _listeners;
  std::vector<AudioVoiceId> _stops;
};

}  // namespace engine
