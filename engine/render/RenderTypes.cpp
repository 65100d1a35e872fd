/*
 * Registers the render components and the burst record under the names content uses, so changing a
 * string here breaks content that names it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<Renderer>("Renderer");
  registry.Add<ParticleBurst>("ParticleBurst");
  registry.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
