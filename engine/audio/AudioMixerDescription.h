#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// A group of the mixer that sources play into. Its volume, in decibels, is the exposed parameter
// named by volumeParameter (none: 0 dB); a group's gain also takes its parents' gains.
struct AudioMixerGroupDescription {
  static void Describe(TypeBuilder<AudioMixerGroupDescription>& type);

  std::string name;
  std::string parent;  // empty for a group directly under the master output
  std::string volumeParameter;
};

// An exposed parameter that code sets by name ("MusicVolume"), in its own units (dB for volumes).
struct AudioMixerParameterDescription {
  static void Describe(TypeBuilder<AudioMixerParameterDescription>& type);

  std::string name;
  float defaultValue = 0.0f;
};

struct AudioMixerSnapshotValue {
  static void Describe(TypeBuilder<AudioMixerSnapshotValue>& type);

  std::string parameter;
  float value = 0.0f;
};

// Values for some of the parameters; a transition to the snapshot moves those there and leaves
// the others as they are.
struct AudioMixerSnapshot {
  static void Describe(TypeBuilder<AudioMixerSnapshot>& type);

  std::string name;
  std::vector<AudioMixerSnapshotValue> values;
};

// An authored mixer (a data asset). The first snapshot, if any, is in force from the start.
struct AudioMixerDescription {
  static void Describe(TypeBuilder<AudioMixerDescription>& type);

  std::string name;
  std::vector<AudioMixerGroupDescription> groups;
  std::vector<AudioMixerParameterDescription> parameters;
  std::vector<AudioMixerSnapshot> snapshots;
};

// Authored references into a mixer: a mixer asset and the name of one of its groups or snapshots.
struct AudioMixerGroupRef {
  static void Describe(TypeBuilder<AudioMixerGroupRef>& type);

  std::shared_ptr<const AudioMixerDescription> mixer;
  std::string group;
};

struct AudioMixerSnapshotRef {
  static void Describe(TypeBuilder<AudioMixerSnapshotRef>& type);

  std::shared_ptr<const AudioMixerDescription> mixer;
  std::string snapshot;
};

}  // namespace engine
