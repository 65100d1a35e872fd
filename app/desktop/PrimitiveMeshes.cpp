/*
 * Generates the vertices and indices of each built-in mesh and uploads them to OpenGL once, at
 * construction. Build picks a generator that appends to the two vectors; the constructor then
 * copies the result into buffers tied together by a vertex array. The instance buffers are created
 * here but stay empty, and their attributes unset, until the scene renderer draws. Both
 * constructor and destructor need the OpenGL context to be current.
 */
#include "app/desktop/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace desktop {
namespace {

using engine::PrimitiveMesh;
using Vertex = PrimitiveMeshes::Vertex;

constexpr int Segments = 24;  // around the y axis
constexpr int Rings = 16;     // pole to pole

// Appends four corners sharing one flat normal and splits them along the diagonal from the first
// to the third. The corners have to run round the edge in order, or the two triangles would
// overlap.
void AddQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const float (&corners)[4][3],
             const float (&normal)[3]) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const auto& corner : corners) {
    vertices.push_back({{corner[0], corner[1], corner[2]}, {normal[0], normal[1], normal[2]}});
  }
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each face has four vertices of its own, 24 in all, because a shared corner could carry only one
// normal and the edges would shade as if rounded.
void BuildBox(std::vector<Vertex>& v, std::vector<std::uint32_t>& i) {
  const float h = 0.5f;
  AddQuad(v, i, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
  AddQuad(v, i, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
  AddQuad(v, i, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
  AddQuad(v, i, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
  AddQuad(v, i, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
  AddQuad(v, i, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
}

// Rings of vertices from the top pole down; `ringY` gives each ring's height offset, so a capsule
// is a sphere whose halves are pulled apart.
template <class RingOffset>
void BuildRounded(std::vector<Vertex>& v, std::vector<std::uint32_t>& i, int rings, RingOffset ringY) {
  const float pi = std::numbers::pi_v<float>;
  for (int ring = 0; ring <= rings; ++ring) {
    // Runs from +90 degrees at ring 0 to -90 at the last; with 16 rings, ring 8 lies at 0, the
    // equator.
    const float latitude = pi * 0.5f - pi * static_cast<float>(ring) / static_cast<float>(rings);
    // One column more than there are segments: the last repeats the first, so no index has to wrap
    // round.
    for (int segment = 0; segment <= Segments; ++segment) {
      const float longitude = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(Segments);
      const float nx = std::cos(latitude) * std::cos(longitude);
      const float ny = std::sin(latitude);
      const float nz = std::cos(latitude) * std::sin(longitude);
      // The height offset moves the position but not the normal, which still points away from the
      // centre of its own half.
      v.push_back({{0.5f * nx, 0.5f * ny + ringY(ring), 0.5f * nz}, {nx, ny, nz}});
    }
  }
  const std::uint32_t stride = Segments + 1;
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(Segments); ++segment) {
      const std::uint32_t a = ring * stride + segment;
      const std::uint32_t b = a + stride;
      // Two triangles join this ring to the one below; at a pole one of the two shrinks to
      // practically no area.
      i.insert(i.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

void BuildCylinder(std::vector<Vertex>& v, std::vector<std::uint32_t>& i) {
  const float pi = std::numbers::pi_v<float>;
  for (int segment = 0; segment <= Segments; ++segment) {
    const float angle = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(Segments);
    const float x = std::cos(angle);
    const float z = std::sin(angle);
    // Top and bottom vertices alternate, so in the side's indices even ones are at y = 1 and odd
    // ones at y = -1.
    v.push_back({{0.5f * x, 1.0f, 0.5f * z}, {x, 0, z}});
    v.push_back({{0.5f * x, -1.0f, 0.5f * z}, {x, 0, z}});
  }
  for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(Segments); ++segment) {
    const std::uint32_t a = segment * 2;
    i.insert(i.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  for (const float y : {1.0f, -1.0f}) {
    const auto centre = static_cast<std::uint32_t>(v.size());
    // Here y is both the height and the normal's direction, which works because the caps lie at
    // exactly 1 and -1. Their rims repeat the side's positions with vertical normals, which keeps
    // the edge sharp.
    v.push_back({{0, y, 0}, {0, y, 0}});
    for (int segment = 0; segment <= Segments; ++segment) {
      const float angle = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(Segments);
      v.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0, y, 0}});
    }
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(Segments); ++segment) {
      i.insert(i.end(), {centre, centre + 1 + segment, centre + 2 + segment});
    }
  }
}

}  // namespace

void PrimitiveMeshes::Build(PrimitiveMesh mesh, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
  // The generators append, so leftovers from another mesh would be kept.
  vertices.clear();
  indices.clear();
  switch (mesh) {
    case PrimitiveMesh::Box:
      BuildBox(vertices, indices);
      break;
    case PrimitiveMesh::Sphere:
      BuildRounded(vertices, indices, Rings, [](int) { return 0.0f; });
      break;
    case PrimitiveMesh::Capsule:
      // An even ring count puts a ring on the equator; the halves above and below it meet there
      // through one stretched band, the capsule's straight side.
      BuildRounded(vertices, indices, Rings, [](int ring) { return ring <= Rings / 2 ? 0.5f : -0.5f; });
      break;
    case PrimitiveMesh::Cylinder:
      BuildCylinder(vertices, indices);
      break;
    case PrimitiveMesh::Plane:
      AddQuad(vertices, indices, {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 0});
      break;
    case PrimitiveMesh::Quad:
      AddQuad(vertices, indices, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
      break;
  }
}

PrimitiveMeshes::PrimitiveMeshes() {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int index = 0; index < Count; ++index) {
    // Relies on the PrimitiveMesh values running from 0 to Count - 1, as Get does when it indexes
    // with them.
    Build(static_cast<PrimitiveMesh>(index), vertices, indices);
    Mesh& mesh = _meshes[static_cast<std::size_t>(index)];
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glGenBuffers(1, &mesh.instanceBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    // The vertex array records the index buffer binding, so this has to happen while it is bound;
    // drawing then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(indices.size());
  }
  glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
  for (Mesh& mesh : _meshes) {
    glDeleteBuffers(1, &mesh.instanceBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
}

}  // namespace desktop
