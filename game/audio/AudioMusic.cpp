/*
 * Plays the menu music from a position held in a static, which Update refreshes each frame. If one
 * scene's instance last recorded 42.5 s, the next one's Awake starts its clip and moves it to 42.5
 * s.
 */
#include "game/audio/AudioMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioData.h"

AudioMusic::AudioMusic() = default;
AudioMusic::~AudioMusic() = default;

void AudioMusic::Awake() {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("'", gameObject().Name(), "': AudioMusic needs an AudioSource on the same object");
    return;
  }
  _source = source;
  _audio = std::make_unique<AudioController>(*source, *this);
  _audio->AddClip(_music.get());
  _audio->PlayClip(_music.get());
  // Comes after PlayClip so that the position applies to the clip just started.
  source->SetTime(LastTime);
}

void AudioMusic::Update() {
  if (!_reseted && _source) LastTime = _source->Time();
}

void AudioMusic::ResetMusic() {
  LastTime = 0.0f;
  // Without this flag the next Update would write the playing position over the zero.
  _reseted = true;
}

void AudioMusic::Describe(engine::TypeBuilder<AudioMusic>& type) {
  type.Field("_music", &AudioMusic::_music).Operation("ResetMusic", &AudioMusic::ResetMusic);
}
