#include <gtest/gtest.h>

#include "runtime/engine/camera.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Color8;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

class MeshTest : public enginetest::EngineTest {};

TEST_F(MeshTest, ArraysMustFitTheVerticesAndTrianglesTheirIndices) {
    auto mesh = Mesh::Create();
    const Vector3 quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(quad);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUVs(0, uv);
    const Color8 colors[4] = {};
    mesh->SetColors32(colors);
    const int triangles[6] = {0, 1, 2, 2, 3, 0};
    mesh->SetTriangles(triangles, 0);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);

    const Vector2 threeUv[3] = {};
    const int outside[3] = {0, 1, 4};
    const int two[2] = {0, 1};
    const Vector3 three[3] = {};
    EXPECT_THROW(mesh->SetUVs(0, threeUv), engine::Exception);
    EXPECT_THROW(mesh->SetUVs(1, uv), engine::Exception);
    EXPECT_THROW(mesh->SetTriangles(outside, 0), engine::Exception);
    EXPECT_THROW(mesh->SetTriangles(two, 0), engine::Exception);
    EXPECT_THROW(mesh->SetTriangles(triangles, 1), engine::Exception);
    // Fewer vertices than the triangles use is refused; the mesh stays as it was.
    EXPECT_THROW(mesh->SetVertices(three), engine::Exception);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->UVs().size(), 4u);

    // Clear keeps one empty sub-mesh and the dynamic hint; then a new vertex count fits again.
    mesh->MarkDynamic();
    mesh->SetSubMeshCount(2);
    mesh->Clear();
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_TRUE(mesh->IsDynamic());
    mesh->SetVertices(three);
    EXPECT_TRUE(mesh->UVs().empty());
    EXPECT_THROW(mesh->SetSubMeshCount(0), engine::Exception);
}

// A camera at z = 10 looking at the origin down world -z, seeing 11.547 units over 40 pixels' height.
class MeshDrawTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(64, 64);
        auto object = engine::SceneObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, 10});
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        camera = object->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        camera->SetTargetTexture(engine::RenderTexture::Create({.width = 64, .height = 64}));
    }
    Color8 px(int x, int y) const { return camera->TargetTexture()->Texel(x, y); }
    // Pixels of a world point, seen by the camera.
    Color8 at(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return px(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::Ref<engine::MeshRenderer> meshObject(const char* name, engine::Ref<Mesh> mesh) {
        auto object = engine::SceneObject::Create(name);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        return object->AddComponent<engine::MeshRenderer>();
    }
    engine::Ref<engine::Camera> camera;
};

// A square of `size` units centred on the origin with one colour per corner.
engine::Ref<Mesh> square(float size, const Color8 (&corners)[4]) {
    auto mesh = Mesh::Create();
    const float h = size / 2;
    const Vector3 v[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    mesh->SetVertices(v);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUVs(0, uv);
    mesh->SetColors32(corners);
    const int t[6] = {0, 1, 2, 2, 3, 0};
    mesh->SetTriangles(t, 0);
    return mesh;
}

TEST_F(MeshDrawTest, VertexColoursBlendAcrossTheTrianglesAndTintTheMainTexture) {
    // Seen from +z, world +x is on the camera's left; corners: red, green, blue, white.
    const Color8 corners[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    auto renderer = meshObject("Colours", square(8, corners));
    camera->Render();
    enginetest::KeepCapture("mesh_vertex_colours", 64, 64, camera->TargetTexture()->Pixels());
    // Near each corner the corner's colour; in the middle the mix of the diagonal.
    const Color8 nearRed = at({-3.8f, -3.8f, 0}), nearBlue = at({3.8f, 3.8f, 0}), nearGreen = at({3.8f, -3.8f, 0});
    EXPECT_GT(nearRed.r, 230);
    EXPECT_LT(nearRed.g, 25);
    EXPECT_GT(nearBlue.b, 230);
    EXPECT_LT(nearBlue.r, 25);
    EXPECT_GT(nearGreen.g, 230);
    const Color8 middle = at({0, 0, 0});
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    EXPECT_LT(middle.g, 20);
    EXPECT_EQ(at({4.5f, 4.5f, 0}), (Color8{26, 26, 26, 255}));

    // With a material its main texture is multiplied by the vertex colours.
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, {255, 128, 0, 255});
    auto material = engine::Material::Create(engine::Shader::Find("Sprite"));
    material->SetMainTexture(texture);
    renderer->SetSharedMaterial(material);
    const Color8 white[4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    renderer->GetComponent<engine::MeshFilter>()->SetSharedMesh(square(8, white));
    camera->Render();
    EXPECT_EQ(at({0, 0, 0}), (Color8{255, 128, 0, 255}));
    // A mesh renderer without a mesh draws nothing.
    renderer->GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
    camera->Render();
    EXPECT_EQ(at({0, 0, 0}), (Color8{26, 26, 26, 255}));
}

TEST_F(MeshDrawTest, EachSubMeshTakesItsMaterialAndTheLastServesTheRest) {
    auto mesh = Mesh::Create();
    const Vector3 v[8] = {{-4, -1, 0}, {-2, -1, 0}, {-2, 1, 0}, {-4, 1, 0}, {2, -1, 0}, {4, -1, 0}, {4, 1, 0}, {2, 1, 0}};
    mesh->SetVertices(v);
    mesh->SetSubMeshCount(2);
    const int left[6] = {0, 1, 2, 2, 3, 0}, right[6] = {4, 5, 6, 6, 7, 4};
    mesh->SetTriangles(left, 0);
    mesh->SetTriangles(right, 1);
    const Vector2 uv[8] = {};
    mesh->SetUVs(0, uv);
    auto renderer = meshObject("Pages", mesh);
    auto solid = [](Color8 c) {
        auto t = engine::Object::Make<engine::Texture2D>(1, 1);
        t->SetPixel(0, 0, c);
        auto m = engine::Material::Create(engine::Shader::Find("Skeleton"));
        m->SetMainTexture(t);
        return m;
    };
    renderer->SetSharedMaterials({solid({255, 0, 0, 255}), solid({0, 0, 255, 255})});
    camera->Render();
    EXPECT_EQ(at({-3, 0, 0}), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(at({3, 0, 0}), (Color8{0, 0, 255, 255}));
    renderer->SetSharedMaterials({solid({0, 255, 0, 255})});
    camera->Render();
    EXPECT_EQ(at({3, 0, 0}), (Color8{0, 255, 0, 255}));
}

TEST_F(MeshDrawTest, SortingLayersDrawInTheProjectOrderBeforeSortingOrders) {
    using engine::SortingLayer;
    const int grid = SortingLayer::NameToID("Grid"), icon = SortingLayer::NameToID("GridIcon");
    auto flat = [&](const char* name, float size, Color8 c, int layer, int order, float x = 0) {
        const Color8 all[4] = {c, c, c, c};
        auto r = meshObject(name, square(size, all));
        r->SetSortingLayerID(layer);
        r->SetSortingOrder(order);
        r->GetTransform()->SetPosition({x, 0, 0});
        return r;
    };
    // A dragged icon on "Grid" at order 0 draws over a resting one on "GridIcon" at order 100, even
    // when it is farther away; inside one layer the higher order wins.
    auto dragged = flat("Dragged", 6, {255, 0, 0, 255}, grid, 0);
    dragged->GetTransform()->SetPosition({0, 0, -2});
    auto resting = flat("Resting", 8, {0, 0, 255, 255}, icon, 100);
    auto label = flat("Label", 2, {255, 255, 0, 255}, grid, 10);
    // A sprite renderer on the default layer goes under both, whatever its order.
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, {0, 255, 0, 255});
    auto back = engine::SceneObject::Create("Back")->AddComponent<engine::SpriteRenderer>();
    back->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.1f));
    back->SetSortingOrder(1000);
    camera->Render();
    enginetest::KeepCapture("sorting_layers", 64, 64, camera->TargetTexture()->Pixels());
    EXPECT_EQ(at({0, 0, 0}), (Color8{255, 255, 0, 255}));
    EXPECT_EQ(at({2.3f, 0, 0}), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(at({3.7f, 0, 0}), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(at({4.5f, 0, 0}), (Color8{0, 255, 0, 255}));

    // Reordering the project's list reorders the drawing; ids stay with their names.
    SortingLayer::SetLayers({"Grid", "Default", "GridIcon"});
    EXPECT_EQ(SortingLayer::NameToID("Grid"), grid);
    camera->Render();
    EXPECT_EQ(at({2.3f, 0, 0}), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(at({0, 0, 0}), (Color8{0, 0, 255, 255}));
    // A layer dropped from the list draws as "Default".
    SortingLayer::SetLayers({"Default", "GridIcon"});
    camera->Render();
    EXPECT_EQ(dragged->SortingLayerName(), "");
    EXPECT_EQ(at({2.3f, 0, 0}), (Color8{0, 0, 255, 255}));
}

TEST(SortingLayerTest, NamesIdsAndTheProjectList) {
    using engine::SortingLayer;
    SortingLayer::Reset();
    const auto layers = SortingLayer::Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].Name, "Default");
    EXPECT_EQ(layers[0].Id, 0);
    EXPECT_EQ(layers[1].Name, "GridIcon");
    EXPECT_EQ(layers[2].Name, "Grid");
    EXPECT_LT(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("GridIcon")),
              SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Grid")));
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID("Grid")), "Grid");
    EXPECT_EQ(SortingLayer::NameToID("NoSuchLayer"), 0);
    EXPECT_EQ(SortingLayer::IDToName(12345), "");
    EXPECT_FALSE(SortingLayer::IsValid(12345));

    // Refused lists leave the list as it was.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"Grid"}, {"Default", "Grid", "Grid"}, {"Default", ""}})
        EXPECT_THROW(SortingLayer::SetLayers(bad), engine::Exception);
    EXPECT_EQ(SortingLayer::Layers().size(), 3u);
    SortingLayer::SetLayers({"Default", "Effects"});
    EXPECT_TRUE(SortingLayer::IsValid(SortingLayer::NameToID("Effects")));
    EXPECT_NE(SortingLayer::NameToID("Effects"), 0);
    SortingLayer::Reset();
    EXPECT_EQ(SortingLayer::NameToID("Effects"), 0);
}

}  // namespace
