// Renderer visibility follows the main camera's view volume, worked out after every frame.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    GameObject& eye = world.Create("Main Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();  // at the origin looking along +Z, 60 degrees, portrait
  }

  Renderer& MakeRenderer(const Vector3& position, float scale = 1.0f, PrimitiveMesh mesh = PrimitiveMesh::Box) {
    GameObject& object = world.Create("Thing");
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(Vector3{scale});
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.SetMesh(mesh);
    return renderer;
  }

  testing::TestWorld world;
  Camera* camera = nullptr;
};

TEST_F(VisibilityTest, FollowsTheMainCameraFrustum) {
  // At 10 m the view reaches 5.77 m up from the centre and 3.25 m to each side (aspect 9:16); a
  // unit box spans 9.5 to 10.5 m in depth, where the view reaches 6.06 m up and 3.41 m across.
  struct Case {
    const char* name;
    Vector3 position;
    float scale;
    PrimitiveMesh mesh;
    bool visible;
  };
  const Case cases[] = {
      {"ahead", {0.0f, 0.0f, 10.0f}, 1.0f, PrimitiveMesh::Box, true},
      {"behind", {0.0f, 0.0f, -10.0f}, 1.0f, PrimitiveMesh::Box, false},
      {"beyond the far plane", {0.0f, 0.0f, 1002.0f}, 1.0f, PrimitiveMesh::Box, false},
      {"closer than the near plane", {0.0f, 0.0f, -0.3f}, 1.0f, PrimitiveMesh::Sphere, false},
      {"off the right side", {4.0f, 0.0f, 10.0f}, 1.0f, PrimitiveMesh::Box, false},
      {"straddling the right side", {3.5f, 0.0f, 10.0f}, 1.0f, PrimitiveMesh::Box, true},
      {"above the top", {0.0f, 6.7f, 10.0f}, 1.0f, PrimitiveMesh::Box, false},
      {"scaled up into the top", {0.0f, 6.7f, 10.0f}, 2.0f, PrimitiveMesh::Box, true},
      {"tall capsule reaching down into view", {0.0f, 6.7f, 10.0f}, 1.0f, PrimitiveMesh::Capsule, true},
  };
  std::vector<Renderer*> renderers;
  for (const Case& c : cases) renderers.push_back(&MakeRenderer(c.position, c.scale, c.mesh));
  for (Renderer* renderer : renderers) EXPECT_FALSE(renderer->IsVisible());  // not worked out yet
  world.Step();
  for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->IsVisible(), cases[i].visible) << cases[i].name;

  // Turning the camera around swaps ahead and behind, from the next frame on.
  camera->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_TRUE(renderers[0]->IsVisible());
  world.Step();
  EXPECT_FALSE(renderers[0]->IsVisible());
  EXPECT_TRUE(renderers[1]->IsVisible());
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutAMainCameraOrWhenSwitchedOff) {
  Renderer& ahead = MakeRenderer({0.0f, 0.0f, 10.0f});
  world.Step();
  ASSERT_TRUE(ahead.IsVisible());

  ahead.SetEnabled(false);
  EXPECT_FALSE(ahead.IsVisible());
  ahead.SetEnabled(true);
  world.Step();
  EXPECT_TRUE(ahead.IsVisible());

  camera->gameObject().SetTag("Untagged");  // still a camera, no longer the main one
  world.Step();
  EXPECT_EQ(Camera::Main(world.world()), nullptr);
  EXPECT_FALSE(ahead.IsVisible());
}

}  // namespace
}  // namespace engine
