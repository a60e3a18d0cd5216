/*
 * Renders text through a camera into a 96 by 64 target and judges it by counting pixels near the
 * text's colour, as well as by the generated mesh. A change to a TextMesh shows only once
 * Camera::Render or Refresh has rebuilt the mesh, so one of them comes between changing the text
 * and looking at it. The fixture supplies the font, the camera and, through cell, plain squares to
 * sort the text against. The last test sets the same properties from authored JSON.
 */
#include <gtest/gtest.h>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/text_mesh.h"
#include "runtime/engine/transform.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/engine_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace {

using namespace engine;

class TextMeshTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(96, 64);
        font = Font::Create("Droid", enginetest::TestFontBytes());
        auto object = SceneObject::Create("Camera");
        // In front of the texts, looking down world +z at them.
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        // A dark blue far from the yellow and red inks, so the background is never counted as
        // text.
        camera->SetBackgroundColor({0, 0, 0.3f, 1});
        camera->SetTargetTexture(RenderTexture::Create({.width = 96, .height = 64}));
    }
    // A cell of `size` units in one colour.
    Ref<MeshRenderer> cell(float size, Color8 c, const char* layer, int order) {
        auto mesh = Mesh::Create();
        const float h = size / 2;
        const Vector3 v[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        mesh->SetVertices(v);
        const Color8 colors[4] = {c, c, c, c};
        mesh->SetColors32(colors);
        const int t[6] = {0, 1, 2, 2, 3, 0};
        mesh->SetTriangles(t, 0);
        auto object = SceneObject::Create("Cell");
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto r = object->AddComponent<MeshRenderer>();
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    // Pixels within a few steps of the ink's colour.
    int inkPixels(Color8 ink) const {
        int n = 0;
        for (const Color8& p : camera->TargetTexture()->Pixels())
            n += std::abs(p.r - ink.r) < 40 && std::abs(p.g - ink.g) < 40 && std::abs(p.b - ink.b) < 40;
        return n;
    }
    Ref<Font> font;
    Ref<Camera> camera;
};

TEST_F(TextMeshTest, LabelOnTheGridLayerDrawsAboveTheCellsAndFollowsItsText) {
    // A board label: "Grid" at order 10 over a cell on "GridIcon" at a higher order.
    cell(9, {0, 160, 0, 255}, "GridIcon", 50);
    auto object = SceneObject::Create("Label");
    auto text = object->AddComponent<TextMesh>();
    auto renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSortingLayerName("Grid");
    renderer->SetSortingOrder(10);
    text->SetFont(font);
    text->SetFontSize(32);
    text->SetCharacterSize(1);
    text->SetAnchor(TextMesh::AnchorPoint::MiddleCenter);
    text->SetAlignment(TextAlignment::Center);
    text->SetColor({1, 1, 0, 1});
    text->SetText("格子\n二三");
    camera->Render();  // the text is drawn just before the camera draws
    enginetest::KeepCapture("text_mesh_label", 96, 64, camera->TargetTexture()->Pixels());
    // The test added no MeshFilter; the text creates it while rendering and hands it its own mesh.
    ASSERT_TRUE(object->GetComponent<MeshFilter>());
    EXPECT_EQ(object->GetComponent<MeshFilter>()->SharedMesh(), text->GetMesh());
    // All lines together are one quad, textured with a picture of the whole text whose width
    // matches what the font measures.
    EXPECT_EQ(text->GetMesh()->VertexCount(), 4);
    ASSERT_TRUE(renderer->SharedMaterial());
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Width(), font->Measure("格子\n二三", 32).Width);
    // Ten drawn pixels make one world unit at character size 1; the box is centred on the object.
    EXPECT_FLOAT_EQ(text->Width(), font->Measure("格子\n二三", 32).Width / 10.0f);
    const Color8 yellow{255, 255, 0, 255};
    const int ink = inkPixels(yellow);
    EXPECT_GT(ink, 20);
    // Under the cell's layer nothing of the text would show.
    renderer->SetSortingLayerName("Default");
    camera->Render();
    EXPECT_EQ(inkPixels(yellow), 0);
    renderer->SetSortingLayerName("Grid");

    // A longer text draws more ink; an empty one nothing.
    text->SetText("格子二三四五六七");
    camera->Render();
    EXPECT_GT(inkPixels(yellow), ink);
    // The mesh object remains after this but holds no vertices.
    text->SetText("");
    camera->Render();
    EXPECT_EQ(inkPixels(yellow), 0);
    EXPECT_EQ(text->GetMesh()->VertexCount(), 0);
}

TEST_F(TextMeshTest, AnchorsPlaceTheBoxAndTheOwnedObjectsGoWithTheText) {
    auto object = SceneObject::Create("Label");
    auto text = object->AddComponent<TextMesh>();
    text->SetFont(font);
    text->SetText("中");
    // The object's origin is the anchor point. With MiddleCenter a box 3 units wide starts at x =
    // -1.5, and with LowerRight it reaches from -3 to 0 and lies wholly above the origin.
    struct Case {
        TextMesh::AnchorPoint anchor;
        float left, top;  // in units of the box
    } cases[] = {
        {TextMesh::AnchorPoint::UpperLeft, 0, 0},
        {TextMesh::AnchorPoint::MiddleCenter, -0.5f, 0.5f},
        {TextMesh::AnchorPoint::LowerRight, -1, 1},
    };
    for (const auto& c : cases) {
        text->SetAnchor(c.anchor);
        // Rebuilds the mesh without a camera, and Width and Height below belong to that same
        // rebuild.
        text->Refresh();
        const auto& v = text->GetMesh()->Vertices();
        // Vertex 0 lies on the left edge of the box and vertex 2 on the top edge.
        EXPECT_FLOAT_EQ(v[0].x, c.left * text->Width());
        EXPECT_FLOAT_EQ(v[2].y, c.top * text->Height());
    }
    // Without a font the mesh is empty; a missing renderer is no error.
    text->SetFont(nullptr);
    text->Refresh();
    EXPECT_EQ(text->GetMesh()->VertexCount(), 0);
    // Fetched before the text is destroyed, since it cannot be asked afterwards. The mesh belongs
    // to the text and must die with it.
    auto mesh = text->GetMesh();
    Object::DestroyImmediate(text);
    EXPECT_FALSE(mesh.Alive());
}

TEST_F(TextMeshTest, AuthoredTextMeshesTakeTheirFontAndLook) {
    // Anchor and Alignment are given as plain numbers: 4 has to arrive as MiddleCenter and 1 as
    // Center.
    const std::string file = R"({"objects": [{"id": "l", "name": "Label", "components": [
        {"type": "TextMesh", "fields": {"Text": "格子", "Font": {"asset": "Fonts/droid.ttf"}, "FontSize": 24,
          "CharacterSize": 1.5, "LineSpacing": 1.2, "Anchor": 4, "Alignment": 1, "Color": [1, 0, 0, 1]}},
        {"type": "MeshRenderer", "fields": {"SortingLayer": "Grid", "SortingOrder": 10}}]}]})";
    // Stands in for the asset loader. Both address and type must match, so asking for this address
    // as another type gives a null reference.
    AuthoredAssetResolver resolver = [&](const std::string& address, std::type_index type) -> Ref<Object> {
        return address == "Fonts/droid.ttf" && type == typeid(Font) ? Ref<Object>(font) : Ref<Object>();
    };
    // The loader gets a view of the bytes in file, not a string.
    auto root = AuthoredData::LoadTemplate({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()},
                                           "Board/Label.template", resolver);
    // The checks below read this instance, not the template, so the font reference and the values
    // must survive the copying too.
    auto label = AuthoredData::Instantiate(root);
    auto text = label->GetComponent<TextMesh>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "格子");
    EXPECT_EQ(text->GetFont(), font);
    EXPECT_EQ(text->FontSize(), 24);
    EXPECT_FLOAT_EQ(text->CharacterSize(), 1.5f);
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.2f);
    EXPECT_EQ(text->Anchor(), TextMesh::AnchorPoint::MiddleCenter);
    EXPECT_EQ(text->Alignment(), TextAlignment::Center);
    EXPECT_EQ(label->GetComponent<MeshRenderer>()->SortingLayerName(), "Grid");
    camera->Render();
    // Red ink can only appear if the authored font, colour and renderer all took effect together.
    EXPECT_GT(inkPixels({255, 0, 0, 255}), 10);
}

}  // namespace
