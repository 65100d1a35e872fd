/*
 * Registers the clip's name and length as fields with the type builder.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
  type.Field("name", &AudioClip::name).Field("length", &AudioClip::length);
}

}  // namespace engine
