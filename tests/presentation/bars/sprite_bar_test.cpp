#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/engine/camera.h"
#include "runtime/engine/log.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/render/vertex_buffer.h"
#include "tests/presentation/bars/sprite_bar_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using bartest::Covers;
using bartest::FilledArea;
using bartest::Gradient;
using bartest::MakeBar;
using engine::Color8;
using engine::Vector2;

class SpriteBarTest : public enginetest::EngineTest {
protected:
    // One frame step of the bar, as the engine's frame gives it.
    static void Step(Tovik::SpriteBar& bar) { bar.Update(); }
};

struct FillCase {
    const char* what;
    int texelsWide, texelsHigh;
    float fill;
    float area;                       // world units squared
    std::vector<Vector2> inside;      // points the fill covers
    std::vector<Vector2> outside;     // points it leaves bare
};

class SpriteBarFillTest : public SpriteBarTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteBarFillTest, CoversTheClockwiseSweepFromTwelve) {
    const FillCase& c = GetParam();
    auto bar = MakeBar("bar", Gradient(c.texelsWide, c.texelsHigh));
    bar->SetFillAmount(c.fill);
    Step(*bar);
    const engine::Mesh& mesh = *bar->Mesh();
    EXPECT_EQ(mesh.VertexCount(), 12);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 18u);
    EXPECT_NEAR(FilledArea(mesh), c.area, 1e-3f);
    for (auto p : c.inside) EXPECT_TRUE(Covers(mesh, p.x, p.y)) << "(" << p.x << ", " << p.y << ")";
    for (auto p : c.outside) EXPECT_FALSE(Covers(mesh, p.x, p.y)) << "(" << p.x << ", " << p.y << ")";
    EXPECT_EQ(bar->FillAmount(), c.fill);  // kept as set, clamped only in the mesh
}

// A 1 x 1 bar: quadrants are probed at (+-0.25, +-0.25); 3 x 1 for the true-angle case.
INSTANTIATE_TEST_SUITE_P(
    Fills, SpriteBarFillTest,
    ::testing::Values(
        FillCase{"Empty", 100, 100, 0, 0, {}, {{0.25f, 0.25f}, {-0.25f, -0.25f}}},
        FillCase{"Negative", 100, 100, -0.3f, 0, {}, {{0.25f, 0.25f}}},
        FillCase{"Quarter", 100, 100, 0.25f, 0.25f, {{0.25f, 0.25f}, {0.45f, 0.45f}},
                 {{-0.25f, 0.25f}, {0.25f, -0.25f}, {-0.25f, -0.25f}}},
        FillCase{"Half", 100, 100, 0.5f, 0.5f, {{0.25f, 0.25f}, {0.25f, -0.25f}},
                 {{-0.25f, 0.25f}, {-0.25f, -0.25f}}},
        // The right half and the bottom-left quarter from six o'clock to half past seven.
        FillCase{"FiveEighths", 100, 100, 0.625f, 0.625f, {{0.25f, -0.25f}, {-0.1f, -0.4f}},
                 {{-0.4f, -0.1f}, {-0.25f, 0.25f}}},
        // The sliver left bare is a triangle 3.6 degrees wide at twelve o'clock: 0.25 x tan(3.6 deg) / 2.
        FillCase{"AlmostFull", 100, 100, 0.99f, 0.99214f, {{-0.25f, 0.25f}, {-0.2f, 0.45f}},
                 {{-0.01f, 0.45f}}},
        FillCase{"Full", 100, 100, 1, 1, {{0.25f, 0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}}, {}},
        FillCase{"BeyondFull", 100, 100, 1.7f, 1, {{-0.25f, 0.25f}, {0.25f, -0.25f}}, {}},
        FillCase{"NonSquareQuarter", 128, 64, 0.25f, 0.64f * 0.32f, {{0.6f, 0.3f}}, {{-0.6f, 0.3f}, {0.6f, -0.3f}}},
        // The boundary ray points 36 degrees clockwise from up whatever the proportions.
        FillCase{"TrueAngleOnAWideBar", 300, 100, 0.1f, 0.0908f, {{0.3f, 0.45f}}, {{0.4f, 0.45f}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpriteBarTest, SizedByTheMainTextureAndCentredWithTexCoordsByPosition) {
    auto bar = MakeBar("bar", Gradient(128, 64));
    Step(*bar);
    const auto& v = bar->Mesh()->Vertices();
    const auto& uv = bar->Mesh()->UVs();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
        // Texture coordinates follow the position: the centre is (0.5, 0.5), the top-left corner (0, 1).
        EXPECT_NEAR(uv[i].x, v[i].x / 1.28f + 0.5f, 1e-5f);
        EXPECT_NEAR(uv[i].y, v[i].y / 0.64f + 0.5f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(minX, -0.64f);
    EXPECT_FLOAT_EQ(maxX, 0.64f);
    EXPECT_FLOAT_EQ(minY, -0.32f);
    EXPECT_FLOAT_EQ(maxY, 0.32f);
    EXPECT_TRUE(bar->Mesh()->IsDynamic());
    EXPECT_EQ(bar->MeshFilter->SharedMesh(), bar->Mesh());
}

TEST_F(SpriteBarTest, EveryTriangleWithAreaIsWoundAlikeAtEveryFill) {
    auto bar = MakeBar("bar", Gradient(300, 100));
    for (int i = 0; i <= 100; ++i) {
        bar->SetFillAmount(i / 100.0f);
        Step(*bar);
        const auto& v = bar->Mesh()->Vertices();
        const auto& t = bar->Mesh()->GetTriangles(0);
        for (std::size_t k = 0; k < t.size(); k += 3) {
            const float cross = bartest::Cross(v[t[k]], v[t[k + 1]], v[t[k + 2]]);
            // Clockwise seen with y up, as the full quads (left-bottom, left-top, right-top) are.
            EXPECT_LE(cross, 1e-6f) << "fill " << i / 100.0f << ", triangle " << k / 3;
        }
    }
}

TEST_F(SpriteBarTest, RebuildsOnlyAfterTheFillChanged) {
    auto bar = MakeBar("bar", Gradient(100, 100));
    Step(*bar);  // the first step builds
    ASSERT_EQ(bar->Mesh()->VertexCount(), 12);
    // An emptied mesh shows whether a later step rebuilt it.
    bar->Mesh()->Clear();
    Step(*bar);
    EXPECT_EQ(bar->Mesh()->VertexCount(), 0) << "nothing changed";
    bar->SetFillAmount(1);  // the value it holds
    Step(*bar);
    EXPECT_EQ(bar->Mesh()->VertexCount(), 0) << "an equal fill";
    bar->SetFillAmount(0.4f);
    Step(*bar);
    EXPECT_EQ(bar->Mesh()->VertexCount(), 12);
    // A script's write to the builder lasts until the next rebuild, which takes the bar's fill again.
    bar->FillMesh()->amount = 0.9f;
    bar->SetFillAmount(0.5f);
    Step(*bar);
    EXPECT_EQ(bar->FillMesh()->amount, 0.5f);
    EXPECT_NEAR(FilledArea(*bar->Mesh()), 0.5f, 1e-4f);
}

struct ColorCase {
    engine::Color color;
    Color8 expected;
};

TEST_F(SpriteBarTest, ColoursGoToEveryVertexInTheir8BitForm) {
    const ColorCase cases[] = {
        {{0.5f, 1, 1, 1}, {128, 255, 255, 255}},  // 127.5 goes to the even 128
        {{2, -1, 0.2f, 0}, {255, 0, 51, 0}},       // clamped
        {{NAN, 1, 1, 1}, {0, 255, 255, 255}},      // no number: nothing of the channel
    };
    auto bar = MakeBar("bar", Gradient(100, 100));
    Step(*bar);
    for (const auto& c : cases) {
        // A colour alone rewrites the colours and leaves the positions: a moved vertex stays moved.
        std::vector<engine::Vector3> moved = bar->Mesh()->Vertices();
        moved[0].z = 7;
        bar->Mesh()->SetVertices(moved);
        bar->SetColor(c.color);
        Step(*bar);
        EXPECT_EQ(bar->Mesh()->Vertices()[0].z, 7);
        ASSERT_EQ(bar->Mesh()->Colors32().size(), 12u);
        for (const auto& col : bar->Mesh()->Colors32()) EXPECT_EQ(col, c.expected);
    }
    EXPECT_EQ(Tovik::SpriteBar::ToByte(126.5f / 255.0f), 126);  // halves go to the even neighbour
}

TEST_F(SpriteBarTest, FillAndColourInOneFrameMakeOneRebuildInTheNewColour) {
    auto bar = MakeBar("bar", Gradient(100, 100));
    Step(*bar);
    bar->SetFillAmount(0.3f);
    bar->SetColor({0, 0, 1, 1});
    Step(*bar);
    EXPECT_NEAR(FilledArea(*bar->Mesh()), 0.3f, 0.02f);
    for (const auto& col : bar->Mesh()->Colors32()) EXPECT_EQ(col, (Color8{0, 0, 255, 255}));
    // Nothing is left to do for the next step.
    bar->Mesh()->Clear();
    Step(*bar);
    EXPECT_EQ(bar->Mesh()->VertexCount(), 0);
}

TEST_F(SpriteBarTest, ABarMissingItsPiecesWarnsOnceAndShowsOnceTheyAreSet) {
    engine::LogCapture log;
    auto object = engine::SceneObject::Create("lonely");
    auto bar = object->AddComponent<Tovik::SpriteBar>();  // created at once, without renderer or filter
    bar->SetFillAmount(0.5f);
    for (int i = 0; i < 3; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(bar->IsSetUp());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains("MeshFilter"));

    bar->MeshFilter = object->AddComponent<engine::MeshFilter>();
    bar->MeshRenderer = object->AddComponent<engine::MeshRenderer>();
    engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(bar->IsSetUp()) << "a renderer without a material";
    auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    bar->MeshRenderer->SetSharedMaterial(material);
    engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(bar->IsSetUp()) << "a material without a texture";
    material->SetMainTexture(Gradient(100, 100));
    engine::Player::Step(1.0f / 60);
    ASSERT_TRUE(bar->IsSetUp());
    EXPECT_NEAR(FilledArea(*bar->Mesh()), 0.5f, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(SpriteBarTest, TheBufferGoesBackToThePoolWhenTheBarIsDestroyed) {
    auto bar = MakeBar("bar", Gradient(10, 10));
    const int pooled = ui::VertexBuffer::PooledCount();
    engine::Object::DestroyImmediate(bar->GetSceneObject());
    EXPECT_EQ(ui::VertexBuffer::PooledCount(), pooled + 1);
    // The next bar takes it, empty.
    auto next = MakeBar("next", Gradient(10, 10));
    EXPECT_EQ(ui::VertexBuffer::PooledCount(), pooled);
}

// Five bars at 0, 0.25, 0.5, 0.99 and 1 in a row, drawn by an orthographic camera from -z.
TEST_F(SpriteBarTest, CaptureOfTheFillsInARow) {
    const float fills[] = {0, 0.25f, 0.5f, 0.99f, 1};
    constexpr int W = 400, H = 96;
    engine::Screen::SetSize(W, H);
    auto camObject = engine::SceneObject::Create("Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.75f);
    camera->SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
    camera->SetTargetTexture(engine::RenderTexture::Create({.width = W, .height = H}));
    std::vector<engine::Ref<Tovik::SpriteBar>> bars;
    for (int i = 0; i < 5; ++i) {
        auto bar = MakeBar("bar" + std::to_string(i), Gradient(100, 100));
        bar->GetTransform()->SetPosition({(i - 2) * 1.25f, 0, 0});
        bar->SetFillAmount(fills[i]);
        bars.push_back(bar);
    }
    engine::Player::Step(1.0f / 60);
    camera->Render();
    enginetest::KeepCapture("sprite_bar_fills", W, H, camera->TargetTexture()->Pixels());

    auto lit = [&](int bar, float dx, float dy) {
        const auto s = camera->WorldToScreenPoint({(bar - 2) * 1.25f + dx, dy, 0});
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y)).b > 100;
    };
    // Quadrants: top-right, bottom-right, bottom-left, top-left.
    const float q[4][2] = {{0.25f, 0.25f}, {0.25f, -0.25f}, {-0.25f, -0.25f}, {-0.25f, 0.25f}};
    const bool expected[5][4] = {{false, false, false, false},
                                 {true, false, false, false},
                                 {true, true, false, false},
                                 {true, true, true, true},
                                 {true, true, true, true}};
    for (int b = 0; b < 5; ++b)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(lit(b, q[k][0], q[k][1]), expected[b][k]) << "bar " << b << " quadrant " << k;
    // 0.99 leaves a sliver just left of twelve o'clock.
    EXPECT_FALSE(lit(3, -0.01f, 0.45f));
    EXPECT_TRUE(lit(3, -0.1f, 0.45f));
    // The picture is mapped on: the right of a full bar is redder than its left.
    const auto sr = camera->WorldToScreenPoint({2.5f + 0.4f, 0, 0}), sl = camera->WorldToScreenPoint({2.5f - 0.4f, 0, 0});
    EXPECT_GT(camera->TargetTexture()->Texel(int(sr.x), int(sr.y)).r, camera->TargetTexture()->Texel(int(sl.x), int(sl.y)).r + 100);
}

}  // namespace
