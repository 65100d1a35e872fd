/*
 * Registers the fields of the authored mixer types with the type builder, each under its member's
 * own name. The types nest: a mixer holds lists of groups, parameters and snapshots, and a
 * snapshot holds a list of values. Links inside a mixer are plain names rather than pointers,
 * which AudioMixer looks up as it runs.
 */
#include "engine/audio/AudioMixerDescription.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void AudioMixerGroupDescription::Describe(TypeBuilder<AudioMixerGroupDescription>& type) {
  type.Field("name", &AudioMixerGroupDescription::name)
      .Field("parent", &AudioMixerGroupDescription::parent)
      .Field("volumeParameter", &AudioMixerGroupDescription::volumeParameter);
}

void AudioMixerParameterDescription::Describe(TypeBuilder<AudioMixerParameterDescription>& type) {
  type.Field("name", &AudioMixerParameterDescription::name)
      .Field("defaultValue", &AudioMixerParameterDescription::defaultValue);
}

void AudioMixerSnapshotValue::Describe(TypeBuilder<AudioMixerSnapshotValue>& type) {
  type.Field("parameter", &AudioMixerSnapshotValue::parameter).Field("value", &AudioMixerSnapshotValue::value);
}

void AudioMixerSnapshot::Describe(TypeBuilder<AudioMixerSnapshot>& type) {
  type.Field("name", &AudioMixerSnapshot::name).Field("values", &AudioMixerSnapshot::values);
}

void AudioMixerDescription::Describe(TypeBuilder<AudioMixerDescription>& type) {
  type.Field("name", &AudioMixerDescription::name)
      .Field("groups", &AudioMixerDescription::groups)
      .Field("parameters", &AudioMixerDescription::parameters)
      .Field("snapshots", &AudioMixerDescription::snapshots);
}

// An audio source passes the mixer to the audio system to get the running AudioMixer, and the
// group name to its GroupGain.
void AudioMixerGroupRef::Describe(TypeBuilder<AudioMixerGroupRef>& type) {
  type.Field("mixer", &AudioMixerGroupRef::mixer).Field("group", &AudioMixerGroupRef::group);
}

void AudioMixerSnapshotRef::Describe(TypeBuilder<AudioMixerSnapshotRef>& type) {
  type.Field("mixer", &AudioMixerSnapshotRef::mixer).Field("snapshot", &AudioMixerSnapshotRef::snapshot);
}

}  // namespace engine
