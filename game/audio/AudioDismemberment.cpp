/*
 * Plays a single sound whenever the referenced body reports a broken piece. Awake creates the
 * controller before it binds the handler to the body's event, and OnDestroy removes that same
 * binding; with no body referenced, both skip the event.
 */
#include "game/audio/AudioDismemberment.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"
#include "game/dismemberment/DismembermentBehaviour.h"

void AudioDismemberment::Awake() {
  CreateController({&_bodyPartBreakingSound});
  if (auto* body = _dismemberment.Get()) body->OnPieceBroken.Add(this, &AudioDismemberment::HandleBodyPartBreaking);
}

void AudioDismemberment::OnDestroy() {
  if (auto* body = _dismemberment.Get()) body->OnPieceBroken.Remove(this, &AudioDismemberment::HandleBodyPartBreaking);
}

void AudioDismemberment::Describe(engine::TypeBuilder<AudioDismemberment>& type) {
  type.Field("_dismemberment", &AudioDismemberment::_dismemberment)
      .Field("_bodyPartBreakingSound", &AudioDismemberment::_bodyPartBreakingSound);
}
