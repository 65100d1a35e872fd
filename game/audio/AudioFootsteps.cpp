/*
 * Plays a sound for each step event of the referenced reader. Start makes the controller before
 * binding, and OnDestroy unbinds the same handler; the choice of which steps count is left to the
 * reader.
 */
#include "game/audio/AudioFootsteps.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"
#include "game/audio/FootstepsReader.h"

void AudioFootsteps::Start() {
  CreateController({&_footStepSound});
  if (FootstepsReader* reader = _reader.Get()) reader->OnStep.Add(this, &AudioFootsteps::HandleStep);
}

void AudioFootsteps::OnDestroy() {
  if (FootstepsReader* reader = _reader.Get()) reader->OnStep.Remove(this, &AudioFootsteps::HandleStep);
}

void AudioFootsteps::Describe(engine::TypeBuilder<AudioFootsteps>& type) {
  type.Field("_reader", &AudioFootsteps::_reader).Field("_footStepSound", &AudioFootsteps::_footStepSound);
}
