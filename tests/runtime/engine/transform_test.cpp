/*
 * Checks the transform hierarchy and the vector, quaternion and matrix types beneath it. The
 * transform tests set local values on a parent and child and compare the world values derived from
 * them, then go the other way by setting world values and reading the local ones. The math tests
 * pin the conventions those results rest on: yaw of 90 degrees turns +z onto +x, Euler angles
 * apply z, then x, then y, and the right-hand factor of a product acts first. Comparisons allow
 * small tolerances, and rotations are compared by angle.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/math.h"
#include "runtime/engine/transform.h"

namespace enginetest {
namespace {

using engine::Matrix4;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Compares each component with an absolute tolerance, so a failure names the axis that is off.
// Callers with larger rounding, such as Euler angles in degrees, pass a wider eps.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation: q and -q both count.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.05f); }

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildWorldValuesFollowTheParent) {
    auto parent = SceneObject::Create("parent")->GetTransform();
    auto child = SceneObject::Create("child")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    // With false the child keeps its local values, and its world values change to follow the
    // parent.
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    // The parent turns +z onto +x and doubles it.
    ExpectNear(child->Position(), {12, 0, 0});
    // Directions take the parent's rotation but not its scale or position: the result has length
    // 1, where the point above was doubled and moved.
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->WorldScale(), {2, 2, 2});
    ExpectNear(child->EulerAngles(), {0, 90, 0});
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent->DirectionToWorld({0, 0, 1}), {1, 0, 0});

    child->SetPosition({10, 4, 0});
    // World to local undoes the parent in reverse: (10, 4, 0) less (10, 0, 0) is (0, 4, 0),
    // turning about y leaves it alone, and halving gives (0, 2, 0).
    ExpectNear(child->LocalPosition(), {0, 2, 0});
    child->SetRotation(Quaternion::Identity());
    // To face the world's way under a parent yawed by 90 the child needs a yaw of -90, which is
    // reported as 270.
    ExpectNear(child->LocalEulerAngles(), {0, 270, 0});
    EXPECT_EQ(parent->GetChild(0), child);
    EXPECT_EQ(child->Root(), parent);
    EXPECT_THROW(parent->GetChild(1), engine::Exception);
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    auto parent = SceneObject::Create("parent")->GetTransform();
    parent->SetPosition({5, 5, 5});
    parent->SetEulerAngles({0, 0, 90});
    // The uneven scale makes the kept position a real test, since the local y must be divided by 3
    // while x and z are not.
    parent->SetLocalScale({1, 3, 1});
    auto kept = SceneObject::Create("kept")->GetTransform();
    kept->SetPosition({1, 2, 3});
    kept->SetEulerAngles({10, 20, 30});
    // Without the second argument the world position and rotation are kept and the local values
    // are recomputed.
    kept->SetParent(parent);
    ExpectNear(kept->Position(), {1, 2, 3});
    ExpectSameRotation(kept->Rotation(), Quaternion::FromEuler(10, 20, 30));

    auto local = SceneObject::Create("local")->GetTransform();
    local->SetPosition({1, 0, 0});
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {1, 0, 0});
    ExpectNear(local->Position(), {5, 6, 5});  // (1,0,0) turned onto y by the parent's roll

    // Detaching keeps the world values too. The count of 1 below is the other child, which stays
    // attached.
    kept->SetParent(nullptr);
    ExpectNear(kept->Position(), {1, 2, 3});
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_TRUE(kept->Parent().IsNull());
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    auto a = SceneObject::Create("a")->GetTransform();
    auto b = SceneObject::Create("b")->GetTransform();
    b->SetParent(a);
    EXPECT_THROW(a->SetParent(a), engine::Exception);
    // b already hangs under a, so this would close a loop, and a walk up to the root would never
    // end. The checks below show that a refused call leaves both links as they were.
    EXPECT_THROW(a->SetParent(b), engine::Exception);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(a->Parent().IsNull());
    EXPECT_EQ(a->Descendant("b"), b);
    // A path that leads nowhere gives a null handle instead of throwing, unlike GetChild with a
    // bad index.
    EXPECT_TRUE(a->Descendant("b/c").IsNull());
}

TEST(MathTest, EulerDegreesRoundTrip) {
    // Angles come back in the form they went in: 300 stays 300 and does not become -60. The pitch
    // of 89 sits just short of the pole, where y and z can still be told apart.
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {300, 10, 5}, {89, 10, 0}, {0, 0, 180}};
    for (auto e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::FromEuler(e);
        ExpectNear(q.EulerAngles(), e, 2e-3f);
        ExpectSameRotation(Quaternion::FromEuler(q.EulerAngles()), q);
    }
    // Straight down: y and z are one turn; the rotation survives, the split may not.
    const Quaternion down = Quaternion::FromEuler(90, 30, 40);
    ExpectSameRotation(Quaternion::FromEuler(down.EulerAngles()), down);
    // Order: z first, then x, then y.
    const Quaternion zxy = Quaternion::FromAxisAngle(20, Vector3::Up()) * Quaternion::FromAxisAngle(10, Vector3::Right()) *
                           Quaternion::FromAxisAngle(30, Vector3::Forward());
    ExpectSameRotation(Quaternion::FromEuler(10, 20, 30), zxy);
}

TEST(MathTest, QuaternionRotatesAndInverts) {
    const Quaternion q = Quaternion::FromAxisAngle(90, Vector3::Up());
    ExpectNear(q * Vector3::Forward(), Vector3::Right());
    ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3});
    ExpectNear(Quaternion::Facing({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    // Facing straight up is the awkward case, as the direction is parallel to the usual up vector
    // and their cross product is zero.
    ExpectNear(Quaternion::Facing({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Identity(), q, 0.5f), Quaternion::FromAxisAngle(45, Vector3::Up()));
}

TEST(MathTest, MatrixMultiplyInverseAndPoints) {
    // Uneven scale, rotation and translation together, so an inverse that handled only rotations
    // would fail here.
    const Matrix4 m = Matrix4::Compose({1, 2, 3}, Quaternion::FromEuler(20, 40, 60), {2, 3, 4});
    const Matrix4 identity = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity.At(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    const Vector3 p{0.5f, -1, 2};
    ExpectNear(m.Inverse().ProjectPoint(m.ProjectPoint(p)), p);
    // TransformVector leaves translation out; a vector has no position to move.
    ExpectNear(Matrix4::Translate({1, 0, 0}).TransformVector({1, 1, 1}), {1, 1, 1});
    // Composition applies the right-hand matrix first.
    ExpectNear((Matrix4::Translate({1, 0, 0}) * Matrix4::Scale({2, 2, 2})).ProjectPoint({1, 1, 1}), {3, 2, 2});
    // A matrix without an inverse yields the default matrix, so callers get no infinities or NaNs
    // from a division by zero.
    EXPECT_EQ(Matrix4{}.Inverse(), Matrix4{});  // singular
    EXPECT_NEAR(Matrix4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
}

TEST(MathTest, PerspectiveMapsTheFrustumToClipSpace) {
    // A 90 degree vertical field, aspect 2, near 1, far 100. The view looks down -z, and after the
    // divide by w the near plane lands at -1 and the far plane at 1.
    const Matrix4 p = Matrix4::Perspective(90, 2, 1, 100);
    ExpectNear(p.ProjectPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(p.ProjectPoint({0, 0, -100}), {0, 0, 1});
    // At the near plane, the top edge is y = 1 (90 degrees) and the right edge x = 2 (aspect 2).
    ExpectNear(p.ProjectPoint({2, 1, -1}), {1, 1, -1});
}

TEST(MathTest, ValueTypesAreTrivialAndPacked) {
    // These fail at compile time. Code that copies such values as raw bytes depends on their
    // having no padding and no custom copying.
    static_assert(std::is_trivially_copyable_v<Vector3> && std::is_standard_layout_v<Vector3>);
    static_assert(std::is_trivially_copyable_v<Matrix4> && std::is_standard_layout_v<Matrix4>);
    static_assert(std::is_trivially_copyable_v<engine::Color8> && std::is_standard_layout_v<engine::Color8>);
    static_assert(sizeof(engine::Vector4) == 16 && sizeof(engine::Int3) == 12 && sizeof(engine::IntRect) == 16);
    static_assert(sizeof(Quaternion) == 16 && sizeof(Matrix4) == 64 && sizeof(engine::Color8) == 4);
    // 0.5 * 255 = 127.5 rounds up to 128, and 2 is clamped to 1 before scaling, giving 255.
    EXPECT_EQ(engine::Color8::From({1, 0.5f, 0, 2}), (engine::Color8{255, 128, 0, 255}));
    EXPECT_TRUE((engine::Rect{0, 0, 2, 1}.Contains({1.5f, 0.5f})));
    // The far edge is outside: x = 2 belongs to a neighbouring rectangle, so adjoining rectangles
    // never both claim a point.
    EXPECT_FALSE((engine::Rect{0, 0, 2, 1}.Contains({2, 0.5f})));
}

}  // namespace
}  // namespace enginetest
