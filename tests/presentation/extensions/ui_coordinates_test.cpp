#include <gtest/gtest.h>

#include <cmath>

#include "presentation/extensions/scene_ui_cameras.h"
#include "presentation/extensions/transform_extensions.h"
#include "presentation/extensions/ui_object_extensions.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/graph.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

using Tovik::SceneUiCameras;
using Tovik::TransformExtensions;
using Tovik::UiObjectExtensions;
using uitest::Near;

::testing::AssertionResult Near3(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// The UI on a 900 x 1600 screen at a content scale of 1.5, under a game camera of its own: by
// default orthographic, 100 screen pixels a world unit, looking at (2, 3) from z = -10.
class UiCoordinatesTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto object = engine::SceneObject::Create("Main Camera");
        object->GetTransform()->SetPosition({2, 3, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8);
        SceneUiCameras::SetGameCameraSlot(&camera);
    }
    void TearDown() override {
        SceneUiCameras::SetGameCameraSlot(nullptr);
        camera = {};
        UiTest::TearDown();
    }
    engine::Ref<engine::Transform> sceneAt(engine::Vector3 p) {
        auto t = engine::SceneObject::Create("thing")->GetTransform();
        t->SetPosition(p);
        return t;
    }
    // A panel moved, scaled and turned, holding a 200 x 100 box.
    std::shared_ptr<ui::Graph> nestedBox() {
        auto panel = add(root, 120, 300, 400, 400);
        panel->SetScale(2, 2);
        panel->SetRotation(30);
        return add<ui::Graph>(panel, 40, 20, 200, 100);
    }
    // Where a scene point shows, in root coordinates, worked out from the game camera's screen point.
    engine::Vector2 rootPointOf(engine::Vector3 scene) const {
        const auto s = camera->WorldToScreenPoint(scene);
        return {s.x / Scale, (1600 - s.y) / Scale};
    }
    engine::Ref<engine::Camera> camera;
};

TEST_F(UiCoordinatesTest, SettersKeepWhatTheyDoNotName) {
    auto parent = engine::SceneObject::Create("parent")->GetTransform();
    parent->SetPosition({10, 0, 5});
    parent->SetLocalScale({2, 2, 2});
    parent->SetLocalRotation(engine::Quaternion::FromEuler(0, 0, 90));
    auto t = engine::SceneObject::Create("child")->GetTransform();
    t->SetParent(parent, false);
    auto reset = [&] {
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalScale({4, 5, 6});
        t->SetLocalEulerAngles({10, 20, 30});
    };
    reset();
    TransformExtensions::SetLocalXY(*t, 7, 8);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{7, 8, 3}));
    reset();
    TransformExtensions::SetLocalZ(*t, 9);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{1, 2, 9}));
    reset();
    const auto world = t->Position();
    TransformExtensions::SetGlobalZ(*t, -4);
    EXPECT_TRUE(Near3(t->Position(), {world.x, world.y, -4}));
    reset();
    TransformExtensions::SetLocalScaleXY(*t, 0.5f, 0.25f);
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{0.5f, 0.25f, 6}));
    TransformExtensions::SetLocalScale(*t, 3);
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{3, 3, 3}));
    TransformExtensions::SetPosition(*t, 1, 1, 1);
    EXPECT_TRUE(Near3(t->Position(), {1, 1, 1}));
    TransformExtensions::SetLocalXYZ(*t, 4, 5, 6);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{4, 5, 6}));
    TransformExtensions::SetLocalEulerAngle(*t, 0, 90, 0);
    EXPECT_TRUE(Near3(t->LocalEulerAngles(), {0, 90, 0}));
    // Only z changes; the other two angles are read first.
    TransformExtensions::SetLocalEulerAngle(*t, 10, 20, 30);
    TransformExtensions::SetLocalEulerAngleZ(*t, 45);
    EXPECT_TRUE(Near3(t->LocalEulerAngles(), {10, 20, 45}));
    const auto q = engine::Quaternion::FromEuler(0, 30, 0);
    TransformExtensions::SetRotation(*t, q.x, q.y, q.z, q.w);
    EXPECT_TRUE(Near3(t->Rotation() * engine::Vector3::Forward(), q * engine::Vector3::Forward()));
    TransformExtensions::SetLocalRotation(*t, q.x, q.y, q.z, q.w);
    EXPECT_TRUE(Near3(t->LocalRotation() * engine::Vector3::Forward(), q * engine::Vector3::Forward()));
}

TEST_F(UiCoordinatesTest, RotateXYZTurnsAboutTheTransformsOwnAxes) {
    auto t = sceneAt({});
    t->SetLocalEulerAngles({0, 0, 90});  // its own x axis now points along the world's y
    TransformExtensions::RotateXYZ(*t, 90, 0, 0);
    // Turning about its own x (world y) carries its forward (world z) onto world x or -x, never y.
    const auto forward = t->Forward();
    EXPECT_NEAR(std::abs(forward.x), 1, 1e-4);
    EXPECT_TRUE(Near3(t->Right(), {0, 1, 0}));
}

TEST_F(UiCoordinatesTest, LookCameraPutsTheTransformInFrontOfTheCamera) {
    auto cam = sceneAt({1, 2, 3});
    cam->SetRotation(engine::Quaternion::FromEuler(0, 90, 0));  // looking down world +x
    auto t = sceneAt({9, 9, 9});
    TransformExtensions::LookCamera(*t, *cam, 0);
    EXPECT_TRUE(Near3(t->Position(), {1, 2, 3}));
    EXPECT_TRUE(Near3(t->Forward(), cam->Forward()));
    TransformExtensions::LookCamera(*t, *cam, 5);
    EXPECT_TRUE(Near3(t->Position(), {6, 2, 3}));
}

// Scene to UI and back on the non-square screen at content scale 1.5, for points of a nested object
// that is moved, scaled and turned.
TEST_F(UiCoordinatesTest, RoundTripsBetweenSceneUiAndScreen) {
    auto box = nestedBox();
    const engine::Vector2 points[] = {{100, 50}, {0, 0}, {200, 100}, {-30, 170}};
    for (auto p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const auto scene = UiObjectExtensions::ToGameGlobal(*box, p.x - 100, p.y - 50);
        auto t = sceneAt({scene.x, scene.y, 0});
        EXPECT_TRUE(Near(TransformExtensions::ToUILocal(*t, *box), p));
        EXPECT_TRUE(Near(UiObjectExtensions::ToUILocal(*box, t->Position()), p));
        EXPECT_TRUE(Near(TransformExtensions::ToUIRoot(*t), box->LocalToRoot(p)));
        // Through the screen: the UI point's screen pixel is the scene point's.
        const auto screen = ui::Stage::StageToScreen(box->LocalToGlobal(p));
        const auto seen = camera->WorldToScreenPoint(t->Position());
        EXPECT_TRUE(Near({seen.x, seen.y}, screen, 2e-3f));
    }
    EXPECT_TRUE(Near(UiObjectExtensions::ToUIRoot(*box), box->LocalToRoot({100, 50})));
    EXPECT_TRUE(Near(UiObjectExtensions::ToGameGlobal(*box, 0, 0), UiObjectExtensions::ToGameGlobal(*box)));
}

TEST_F(UiCoordinatesTest, APerspectiveGameCameraLandsWhereTheScreenShowsIt) {
    camera->SetOrthographic(false);
    camera->GetTransform()->SetRotation(engine::Quaternion::FromEuler(0, 10, 0));
    const engine::Vector3 points[] = {{2, 3, 0}, {-1, 5, 4}, {3, -2, 20}};
    for (auto p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        EXPECT_TRUE(Near(TransformExtensions::ToUIRoot(*sceneAt(p)), rootPointOf(p), 2e-3f));
    }
}

TEST_F(UiCoordinatesTest, OffsetsGoRightAndDownInUiUnits) {
    auto box = add<ui::Graph>(root, 100, 200, 200, 100);
    const auto centre = UiObjectExtensions::ToGameGlobal(*box);
    // 1.5 screen pixels a design pixel, 100 screen pixels a world unit.
    EXPECT_TRUE(Near(UiObjectExtensions::ToGameGlobal(*box, 100, 0), {centre.x + 1.5f, centre.y}));
    EXPECT_TRUE(Near(UiObjectExtensions::ToGameGlobal(*box, 0, 100), {centre.x, centre.y - 1.5f}));

    const auto rect = UiObjectExtensions::ToGameGlobalRect(*box);
    EXPECT_NEAR(rect.width, 3, 1e-4);
    EXPECT_NEAR(rect.height, 1.5f, 1e-4);
    EXPECT_TRUE(Near(rect.Center(), centre));

    auto parent = sceneAt({1, 1, 0});
    parent->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Near(UiObjectExtensions::ToGameLocal(*box, *parent), {(centre.x - 1) / 2, (centre.y - 1) / 2}));
}

TEST_F(UiCoordinatesTest, RectsAroundSceneObjectsInUiCoordinates) {
    auto box = nestedBox();
    box->SetRotation(0);
    box->Parent()->SetRotation(0);
    auto t = sceneAt({0, 0, 0});
    t->SetLocalScale({3, 3, 3});  // the box size is in world units, not the transform's
    const auto centre = TransformExtensions::ToUILocal(*t, *box);
    const auto point = TransformExtensions::ToUIRectLocal(*t, {0, 0}, 0, 0, *box);
    EXPECT_TRUE(Near({point.x, point.y}, centre));
    EXPECT_EQ(point.width, 0);
    EXPECT_EQ(point.height, 0);
    // A 1 x 0.5 world box is 100 x 50 screen pixels, 66.7 x 33.3 design pixels, 33.3 x 16.7 in the box
    // that its panel scales by 2; offset by one local unit (3 world units) to the right.
    const auto rect = TransformExtensions::ToUIRectLocal(*t, {1, 0}, 1, 0.5f, *box);
    const auto shifted = TransformExtensions::ToUILocal(*sceneAt({3, 0, 0}), *box);
    EXPECT_NEAR(rect.width, 100 / 3.0f, 2e-3);
    EXPECT_NEAR(rect.height, 50 / 3.0f, 2e-3);
    EXPECT_TRUE(Near({rect.x + rect.width / 2, rect.y + rect.height / 2}, shifted, 2e-3f));
}

TEST_F(UiCoordinatesTest, MissingCamerasAndDisposedObjectsAreNullReferences) {
    auto box = add<ui::Graph>(root, 0, 0, 10, 10);
    auto t = sceneAt({});
    box->Dispose();
    EXPECT_THROW(UiObjectExtensions::ToGameGlobal(*box), engine::NullReferenceException);
    EXPECT_THROW(UiObjectExtensions::ToUIRoot(*box), engine::NullReferenceException);
    EXPECT_THROW(TransformExtensions::ToUILocal(*t, *box), engine::NullReferenceException);
    engine::Object::DestroyImmediate(camera->GetSceneObject());
    EXPECT_THROW(TransformExtensions::ToUIRoot(*t), engine::NullReferenceException);
    SceneUiCameras::SetGameCameraSlot(nullptr);
    EXPECT_THROW(TransformExtensions::ToUIRoot(*t), engine::NullReferenceException);
}

}  // namespace
