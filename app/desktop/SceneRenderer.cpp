/*
 * Draws the main camera's view of the world with OpenGL into whichever framebuffer is bound. Draw
 * is the entry point: it aims the shadow map, sorts the renderers into batches by mesh and kind,
 * fills the shadow map, then paints opaque meshes followed by the blended layers, from the grid to
 * the debug lines. The batches and line lists are members, so their memory is reused between
 * frames. The helpers rely on the order in Draw, as DrawMeshes uses whatever program and blend
 * state are already set. The OpenGL context has to be current throughout, including construction
 * and destruction.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/DissolveNoiseGlsl.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Bounds.h"

namespace desktop {
namespace {

using namespace engine;

constexpr float GridHalfSize = 60.0f;  // m around the point under the camera
constexpr float GridHeight = 0.01f;    // m above y = 0, clear of a floor at 0
constexpr float NavigationLift = 0.06f;

// The model matrix fills locations 2 to 5, one per column, so colour starts at 6; BindInstances
// has to match. Multiplying a normal by the matrix applies the scale once, where it has to be
// divided out, so aExtra.xyz brings 1 / scale squared: with scale (2, 1, 1), normal (1, 1, 0)
// becomes (0.5, 1, 0) before rotation, square to the stretched surface.
const char* const MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aExtra;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out vec4 vEmission;
out float vThreshold;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * (aNormal * aExtra.xyz);
  vLocal = aPosition;
  vColor = aColor;
  vEmission = aEmission;
  vThreshold = aExtra.w;
  gl_Position = uViewProjection * world;
}
)";

// The order matters: dissolved fragments go first, then light unless vEmission.a marks the mesh
// unlit, then glow, the dissolve's edge and last the fog, which so tints all of them. At threshold
// 0.3, noise below 0.3 is cut away and noise up to 0.38 glows orange; threshold 0 skips both. At
// 50 m fog is 1 - exp(-0.6), about 0.45, so roughly 32 percent of the fog colour is mixed in. The
// depth bias shrinks from 0.0015 at grazing light to 0.0004 when facing the sun.
const char* const MeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in vec4 vEmission;
in float vThreshold;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
// How much sunlight reaches the fragment: the sun's depth map, tested a little off the surface
// along its normal so it does not shadow itself; the linear filter blends the nearest four texels.
float Sunlight(vec3 normal, float facing) {
  vec4 at = uShadowMatrix * vec4(vWorld + normal * 0.04, 1.0);
  vec3 coords = at.xyz / at.w;
  if (coords.z >= 1.0) return 1.0;
  return texture(uShadowMap, vec3(coords.xy, coords.z - mix(0.0015, 0.0004, facing)));
}
)" DUSTLINE_DISSOLVE_NOISE_GLSL R"(void main() {
  float noise = DissolveNoise(vLocal);
  if (vThreshold > 0.0 && noise < vThreshold) discard;
  vec3 normal = normalize(vNormal);
  vec3 color = vColor.rgb;
  if (vEmission.a < 0.5) {
    float facing = max(dot(normal, uLightDirection), 0.0);
    float diffuse = facing > 0.0 ? facing * Sunlight(normal, facing) : 0.0;
    vec3 ambient = mix(vec3(0.30, 0.27, 0.24), vec3(0.46, 0.50, 0.58), 0.5 + 0.5 * normal.y);
    color *= ambient + diffuse * vec3(0.78, 0.74, 0.66);
  }
  color += vEmission.rgb;
  if (vThreshold > 0.0 && noise < vThreshold + 0.08) color += vec3(1.0, 0.45, 0.1);
  float fog = 1.0 - exp(-0.012 * distance(vWorld, uCameraPosition));
  fragColor = vec4(mix(color, uFogColor, 0.7 * fog), vColor.a);
}
)";

// uOffset moves the vertices in the world before projection, so one fixed grid buffer can follow
// the camera; other lines pass zero.
const char* const LineVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uOffset;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vWorld = aPosition + uOffset;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// A fade distance of 0 turns fading off. At the grid's 60 m, lines are at full strength up to 24 m
// and gone at 60, measured on the ground plane so the camera's height does not count.
const char* const LineFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform float uFadeDistance;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  if (uFadeDistance > 0.0) alpha *= 1.0 - smoothstep(0.4 * uFadeDistance, uFadeDistance, distance(vWorld.xz, uCameraPosition.xz));
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// Spreads each corner along the camera's right and up, so the square faces the viewer; corners lie
// at 0.5, which makes aCenterSize.w the full width.
const char* const ParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Makes a soft disc of the square: full strength to radius 0.25, nothing from 0.5, so the corners,
// about 0.71 out, are dropped.
const char* const ParticleFragmentShader = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.25, 0.5, length(vCorner)));
  if (alpha < 0.01) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

void CopyColor(const Color& color, float (&out)[4]) {
  out[0] = color.r;
  out[1] = color.g;
  out[2] = color.b;
  out[3] = color.a;
}

// The kind of material is read from its name, and any name containing the word, in this exact
// case, counts.
bool IsUnlit(const std::string& material) { return material.find("Unlit") != std::string::npos; }
bool IsDecal(const std::string& material) { return material.find("Decal") != std::string::npos; }

// Where the camera looks at the ground (y = 0), kept within sensible distances; straight ahead
// when it looks at the horizon or above it.
Vector3 ShadowFocus(const Vector3& eye, const Vector3& forward) {
  constexpr float Ahead = 15.0f;
  // From height 10 with forward.y = -0.5 the ray meets the ground after 20 m; from height 1 it
  // would be 2 m, raised to 4. The -0.05 limit keeps the division away from zero.
  const float distance = forward.y < -0.05f ? std::clamp(-eye.y / forward.y, 4.0f, 40.0f) : Ahead;
  return eye + forward * distance;
}

// The instance attributes of a mesh's vertex array, pointed at `offset` bytes into its buffer.
void BindInstances(const PrimitiveMeshes::Mesh& mesh, std::size_t stride, std::size_t offset) {
  // The caller has to bind the mesh's vertex array first, since it records these attributes. The
  // instance buffer stays bound afterwards, and DrawMeshes uploads into it.
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
  // Seven groups of four floats: the matrix columns, colour, emission and extra, at locations 2 to
  // 8. Instance has to keep its fields in that order.
  for (GLuint column = 0; column < 7; ++column) {
    const GLuint location = 2 + column;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
    glVertexAttribDivisor(location, 1);
  }
}

}  // namespace

SceneRenderer::SceneRenderer()
    : _meshes(std::make_unique<PrimitiveMeshes>()),
      _shadows(std::make_unique<ShadowMap>()),
      _meshProgram(std::make_unique<ShaderProgram>("mesh", MeshVertexShader, MeshFragmentShader)),
      _lineProgram(std::make_unique<ShaderProgram>("line", LineVertexShader, LineFragmentShader)),
      _particleProgram(std::make_unique<ShaderProgram>("particle", ParticleVertexShader, ParticleFragmentShader)) {
  // The grid: a line a metre, a darker one every ten, around the origin; drawn shifted under the camera.
  std::vector<LineVertex> grid;
  const int half = static_cast<int>(GridHalfSize);
  for (int i = -half; i <= half; ++i) {
    const float alpha = i % 10 == 0 ? 0.35f : 0.14f;
    const float at = static_cast<float>(i);
    grid.push_back({{at, GridHeight, -GridHalfSize}, {0.1f, 0.1f, 0.1f, alpha}});
    grid.push_back({{at, GridHeight, GridHalfSize}, {0.1f, 0.1f, 0.1f, alpha}});
    grid.push_back({{-GridHalfSize, GridHeight, at}, {0.1f, 0.1f, 0.1f, alpha}});
    grid.push_back({{GridHalfSize, GridHeight, at}, {0.1f, 0.1f, 0.1f, alpha}});
  }
  _gridVertexCount = static_cast<GLsizei>(grid.size());
  // Position then colour, in the layout of LineVertex. The new buffer is left bound, which the
  // grid's upload below depends on.
  const auto makeLineArray = [](GLuint& array, GLuint& buffer) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  };
  makeLineArray(_gridArray, _gridBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(LineVertex)), grid.data(), GL_STATIC_DRAW);
  makeLineArray(_lineArray, _lineBuffer);

  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &_particleArray);
  glGenBuffers(1, &_particleCornerBuffer);
  glGenBuffers(1, &_particleBuffer);
  glBindVertexArray(_particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, _particleCornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  // Centre with size, then colour, each advancing per particle, while the corner at location 0
  // still advances per vertex.
  for (GLuint location = 1; location <= 2; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>((location - 1) * 4 * sizeof(float)));
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

// Frees the names made directly in the constructor; the meshes, shadow map and programs are
// members and go after this body.
SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &_particleBuffer);
  glDeleteBuffers(1, &_particleCornerBuffer);
  glDeleteVertexArrays(1, &_particleArray);
  glDeleteBuffers(1, &_lineBuffer);
  glDeleteVertexArrays(1, &_lineArray);
  glDeleteBuffers(1, &_gridBuffer);
  glDeleteVertexArrays(1, &_gridArray);
}

bool SceneRenderer::IsValid() const {
  return _meshProgram->IsValid() && _lineProgram->IsValid() && _particleProgram->IsValid() && _shadows->IsValid();
}

SceneRenderer::Instance SceneRenderer::InstanceOf(const Renderer& renderer, const Color& color) {
  const Transform& transform = renderer.transform();
  const Vector3 scale = transform.LossyScale();
  const glm::mat4 model =
      glm::scale(glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation()), scale);
  const MaterialPropertyBlock& block = renderer.PropertyBlock();
  // The glow takes the mesh's own colour unless the block names another, and strength 0, the
  // default, means none.
  const Color glow = block.GetColor("_EmissionColor", color);
  const float strength = block.GetFloat("_EmissionStrength", 0.0f);

  Instance instance{};
  std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
  CopyColor(color, instance.color);
  instance.emission[0] = glow.r * strength;
  instance.emission[1] = glow.g * strength;
  instance.emission[2] = glow.b * strength;
  instance.emission[3] = IsUnlit(renderer.Material()) ? 1.0f : 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // An axis scaled to zero would divide by zero; the floor caps the result at 1e8. A mirrored
    // axis gives the same value as a positive one.
    const float s = std::max(std::abs(scale[axis]), 1e-4f);
    instance.extra[axis] = 1.0f / (s * s);
  }
  instance.extra[3] = Mathf::Clamp01(block.GetFloat("_Threshold", 0.0f));
  return instance;
}

void SceneRenderer::CollectRenderers(World& world) {
  // Cleared before the system is looked up, so a world without one draws nothing left from the
  // last frame.
  for (auto& batch : _opaque) batch.clear();
  for (auto& batch : _transparent) batch.clear();
  for (auto& batch : _decals) batch.clear();
  for (auto& batch : _shadowCasters) batch.clear();
  const RenderSystem* system = world.GetSystem<RenderSystem>();
  if (!system) return;
  for (const Renderer* renderer : system->Renderers().Items()) {
    const auto mesh = static_cast<std::size_t>(renderer->Mesh());
    const Color color = renderer->PropertyBlock().GetColor("_Color", renderer->BaseColor());
    const bool opaque = color.a >= 0.999f;
    if (renderer->IsVisible()) {
      auto& batches = IsDecal(renderer->Material()) ? _decals : opaque ? _opaque : _transparent;
      batches[mesh].push_back(InstanceOf(*renderer, color));
      continue;
    }
    if (IsDecal(renderer->Material())) continue;
    // Out of view, it may still throw its shadow into view.
    if (!opaque || !renderer->gameObject().ActiveInHierarchy() || !renderer->Enabled()) continue;
    const Bounds bounds = renderer->WorldBounds();
    // The length of the extents is passed as the radius of a sphere round the box: extents (2, 3,
    // 6) give 7.
    if (_shadows->Covers(bounds.center, glm::length(bounds.extents))) _shadowCasters[mesh].push_back(InstanceOf(*renderer, color));
  }
}

// See-through meshes and decals cast no shadow. The visible opaque batches are drawn here for
// their depth and again later for their colour.
void SceneRenderer::DrawShadows() {
  if (!_shadows->IsValid()) return;
  _shadows->Begin();
  DrawMeshes(_opaque);
  DrawMeshes(_shadowCasters);
  _shadows->End();
}

void SceneRenderer::DrawMeshes(const std::array<std::vector<Instance>, PrimitiveMeshes::Count>& batches) {
  for (int index = 0; index < PrimitiveMeshes::Count; ++index) {
    const std::vector<Instance>& instances = batches[static_cast<std::size_t>(index)];
    if (instances.empty()) continue;
    const PrimitiveMeshes::Mesh& mesh = _meshes->Get(static_cast<PrimitiveMesh>(index));
    glBindVertexArray(mesh.vertexArray);
    BindInstances(mesh, sizeof(Instance), 0);
    // Fresh storage for each upload, since the same mesh can be drawn several times in a frame
    // from different batches, and earlier draws keep the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
  }
}

void SceneRenderer::DrawLines(const float* viewProjection, GLenum mode, const std::vector<LineVertex>& vertices) {
  if (vertices.empty()) return;
  _lineProgram->Use();
  glUniformMatrix4fv(_lineProgram->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  // The grid shares this program and leaves its own offset and fade behind, so both are reset.
  glUniform3f(_lineProgram->Uniform("uOffset"), 0.0f, 0.0f, 0.0f);
  glUniform1f(_lineProgram->Uniform("uFadeDistance"), 0.0f);
  glBindVertexArray(_lineArray);
  glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

// With the camera at x = 37 the grid is centred on 30, and at x = -3 on -10, as floor rounds down.
// Ten metres is also the spacing of the darker lines, so these keep their places too.
void SceneRenderer::DrawGrid(const float* viewProjection, const float* cameraPosition) {
  _lineProgram->Use();
  glUniformMatrix4fv(_lineProgram->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  // Shifted in whole 10 m steps, so the lines stay put in the world as the camera moves.
  glUniform3f(_lineProgram->Uniform("uOffset"), 10.0f * std::floor(cameraPosition[0] / 10.0f), 0.0f,
              10.0f * std::floor(cameraPosition[2] / 10.0f));
  glUniform3fv(_lineProgram->Uniform("uCameraPosition"), 1, cameraPosition);
  glUniform1f(_lineProgram->Uniform("uFadeDistance"), GridHalfSize);
  glBindVertexArray(_gridArray);
  glDrawArrays(GL_LINES, 0, _gridVertexCount);
}

void SceneRenderer::DrawParticles(World& world, const float* viewProjection, const float* right, const float* up) {
  _particles.clear();
  const RenderSystem* system = world.GetSystem<RenderSystem>();
  for (const ParticleSystem* particles : system->ParticleSystems().Items()) {
    const bool local = particles->SimulationSpace() == ParticleSpace::Local;
    const Transform& transform = particles->transform();
    for (const Particle& particle : particles->Particles()) {
      const Vector3 at = local ? transform.TransformPoint(particle.position) : particle.position;
      // Fade out over the last fifth of the life, so particles do not pop.
      const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
      // At 90 percent of its life a particle has (1 - 0.9) * 5 = 0.5 of its alpha. One with no
      // lifetime counts as finished and gets 0.
      const float fade = Mathf::Clamp01((1.0f - life) * 5.0f);
      _particles.push_back({{at.x, at.y, at.z, particle.size},
                            {particle.color.r, particle.color.g, particle.color.b, particle.color.a * fade}});
    }
  }
  if (_particles.empty()) return;
  _particleProgram->Use();
  glUniformMatrix4fv(_particleProgram->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
  glUniform3fv(_particleProgram->Uniform("uCameraRight"), 1, right);
  glUniform3fv(_particleProgram->Uniform("uCameraUp"), 1, up);
  glBindVertexArray(_particleArray);
  glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particles.size() * sizeof(ParticleInstance)),
               _particles.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_particles.size()));
}

void SceneRenderer::CollectDebugLines(World& world) {
  _lines.clear();
  for (const DebugLines::Line& line : world.GetSystem<RenderSystem>()->Lines().Lines()) {
    LineVertex from{{line.from.x, line.from.y, line.from.z}, {}};
    LineVertex to{{line.to.x, line.to.y, line.to.z}, {}};
    CopyColor(line.color, from.color);
    CopyColor(line.color, to.color);
    _lines.push_back(from);
    _lines.push_back(to);
  }
}

void SceneRenderer::CollectNavigation(const NavMeshDebugDump& navigation) {
  _navigationFill.clear();
  _navigationEdges.clear();
  for (const NavMeshDebugPolygon& polygon : navigation.polygons) {
    const auto vertex = [&](std::uint32_t i, const Color& color) {
      const Vector3& p = navigation.vertices[polygon.firstVertex + i];
      return LineVertex{{p.x, p.y + NavigationLift, p.z}, {color.r, color.g, color.b, color.a}};
    };
    const Color fill{0.1f, 0.55f, 0.95f, 0.28f};
    const Color edge{0.05f, 0.3f, 0.7f, 0.9f};
    // A fan from the first vertex, which needs a convex polygon: five vertices give (0, 1, 2), (0,
    // 2, 3) and (0, 3, 4), and fewer than three give none.
    for (std::uint32_t i = 2; i < polygon.vertexCount; ++i) {
      _navigationFill.push_back(vertex(0, fill));
      _navigationFill.push_back(vertex(i - 1, fill));
      _navigationFill.push_back(vertex(i, fill));
    }
    for (std::uint32_t i = 0; i < polygon.vertexCount; ++i) {
      _navigationEdges.push_back(vertex(i, edge));
      _navigationEdges.push_back(vertex((i + 1) % polygon.vertexCount, edge));
    }
  }
}

void SceneRenderer::Draw(World& world, int width, int height, const NavMeshDebugDump* navigation) {
  glViewport(0, 0, width, height);
  glClearColor(SkyColor.r, SkyColor.g, SkyColor.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Camera* camera = Camera::Main(world);
  // The clear has already happened, so without a camera or working shaders the frame is plain sky.
  if (!camera || !IsValid()) return;

  const Transform& eye = camera->transform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), eye.Position()) * glm::mat4_cast(eye.Rotation());
  // Left-handed, with the camera looking along +z and depth from -1 to 1, OpenGL's default range.
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(camera->FieldOfView()), static_cast<float>(width) / static_cast<float>(height),
                            camera->NearClipPlane(), camera->FarClipPlane());
  const glm::mat4 viewProjection = projection * glm::inverse(cameraToWorld);
  const float* vp = glm::value_ptr(viewProjection);
  const Vector3 position = eye.Position();
  const Vector3 right = eye.Right();
  const Vector3 up = eye.Up();
  const Vector3 toLight = glm::normalize(Vector3{-0.45f, 1.0f, -0.3f});

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Has to stay off: the two cylinder caps wind the same way round, so culling would remove one of
  // them when seen from outside.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // Aimed before collecting, because CollectRenderers asks the shadow map which meshes out of view
  // it covers.
  _shadows->Aim(ShadowFocus(position, eye.Forward()), toLight);
  CollectRenderers(world);
  DrawShadows();

  _meshProgram->Use();
  // The shadow map sits on unit 1, matching the sampler value below; unit 0 is made active again
  // for later texture binds.
  _shadows->BindTexture(GL_TEXTURE1);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(_meshProgram->Uniform("uShadowMap"), 1);
  glUniformMatrix4fv(_meshProgram->Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(_shadows->TextureMatrix()));
  glUniformMatrix4fv(_meshProgram->Uniform("uViewProjection"), 1, GL_FALSE, vp);
  glUniform3fv(_meshProgram->Uniform("uLightDirection"), 1, glm::value_ptr(toLight));
  glUniform3fv(_meshProgram->Uniform("uCameraPosition"), 1, glm::value_ptr(position));
  // The clear colour again, so distant meshes fade toward the sky.
  glUniform3f(_meshProgram->Uniform("uFogColor"), SkyColor.r, SkyColor.g, SkyColor.b);
  DrawMeshes(_opaque);

  glEnable(GL_BLEND);
  // Alpha is accumulated separately so that the frame stays opaque: 0.3 drawn over 1 gives 0.3 + 1
  // * 0.7 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended layers are hidden by opaque meshes but do not hide each other, so what shows depends
  // on the order drawn.
  glDepthMask(GL_FALSE);
  DrawGrid(vp, glm::value_ptr(position));
  // DrawGrid switched programs; the mesh uniforms set above are kept by their program.
  _meshProgram->Use();
  // Decals lie a hair above the ground: pulled toward the camera in depth so they never flicker
  // into it, and drawn before the see-through meshes that may stand on them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  DrawMeshes(_decals);
  glDisable(GL_POLYGON_OFFSET_FILL);
  DrawMeshes(_transparent);
  DrawParticles(world, vp, glm::value_ptr(right), glm::value_ptr(up));
  if (navigation) {
    CollectNavigation(*navigation);
    DrawLines(vp, GL_TRIANGLES, _navigationFill);
    DrawLines(vp, GL_LINES, _navigationEdges);
  }
  CollectDebugLines(world);
  DrawLines(vp, GL_LINES, _lines);

  // glClear obeys the depth mask, so the next frame's depth clear needs it on again.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace desktop
