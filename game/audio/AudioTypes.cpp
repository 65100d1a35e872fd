#include "game/audio/AudioTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/audio/AudioData.h"

void RegisterSoundTypes(engine::TypeRegistry& registry) { registry.Add<AudioData>("AudioData"); }
