// The roaches as shipped lose their pieces as real bodies: a killing devastating hit leaves every
// piece its lists give for such a hit lying on the floor, apart from the dead roach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace {

struct ShippedCase {
  const char* name;
  const char* templatePath;
  const char* objectName;
  int pieces;  // six legs, and the abdomen and a mandible, or both mandibles at death
};

class ShippedPiecesTest : public roach_testing::RoachFixture, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedPiecesTest, DevastatingDeathScattersThePieces) {
  const ShippedCase& c = GetParam();
  Load(std::string(R"({"template": ")") + c.templatePath + R"(", "position": [0, 0, 0]})");
  auto& roach = Get<EntityBehaviour>(c.objectName);
  StepUntil([] { return false; }, 0.2f);

  roach.TakeDamage(AttackInfo(10000.0f, nullptr, false));
  StepUntil([] { return false; }, 2.0f);

  int pieces = 0;
  for (const auto& object : World().Objects()) {
    if (!object->Name().ends_with(" Piece") || !object->ActiveInHierarchy()) continue;
    ++pieces;
    EXPECT_EQ(object->transform().Parent(), nullptr) << object->Name();
    auto* body = object->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << object->Name();
    EXPECT_TRUE(body->IsInPhysics()) << object->Name();
    EXPECT_GT(object->transform().Position().y, 0.0f) << object->Name() << " above the floor";
    EXPECT_LT(object->transform().Position().y, 0.5f) << object->Name() << " fell to the floor";
  }
  EXPECT_EQ(pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Roaches, ShippedPiecesTest,
                         ::testing::Values(ShippedCase{"Roach", "templates/roach.json", "Roach", 8},
                                           ShippedCase{"TeenRoach", "templates/teen_roach.json", "Teen Roach", 8},
                                           ShippedCase{"AlphaRoach", "templates/alpha_roach.json", "Alpha Roach", 8}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
