/*
 * Enters the audio classes in the registry under the names content uses for them. The asset loader
 * finds a class by the string in a file's "type" entry, so changing a string here makes files that
 * still use the old one fail to load.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerDescription.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Add<AudioClip>("AudioClip");
  registry.Add<AudioMixerGroupDescription>("AudioMixerGroupDescription");
  registry.Add<AudioMixerParameterDescription>("AudioMixerParameterDescription");
  registry.Add<AudioMixerSnapshotValue>("AudioMixerSnapshotValue");
  registry.Add<AudioMixerSnapshot>("AudioMixerSnapshot");
  registry.Add<AudioMixerDescription>("AudioMixerDescription");
  registry.Add<AudioMixerGroupRef>("AudioMixerGroupRef");
  registry.Add<AudioMixerSnapshotRef>("AudioMixerSnapshotRef");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<AudioListener>("AudioListener");
}

}  // namespace engine
