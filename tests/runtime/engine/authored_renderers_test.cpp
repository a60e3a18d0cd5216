/*
 * Checks that sprite and mesh renderers take their sorting, colour, materials and sprite from a
 * template, and that bad values are refused with the field named. The tests register no types of
 * their own, so the renderer names and fields must already be known to the loader. A resolver in
 * the fixture supplies one sprite and one material, which the tests then compare with what the
 * instances hold.
 */
#include <gtest/gtest.h>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/sprite_renderer.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using namespace engine;

// Views the string without copying it, so the string has to outlive the load call.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class AuthoredRenderersTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sprite is cut from this texture and covers all of its 2 by 2 pixels, so the texture
        // is made first.
        texture = Object::Make<Texture2D>(2, 2);
        sprite = Sprite::Create(texture, {0, 0, 2, 2});
        material = Material::Create(Shader::Find("Skeleton"));
    }
    // Matches both the address and the type the field asks for. A known address with the wrong
    // type gives null, which the loader must treat as a failed reference.
    AuthoredAssetResolver resolver = [this](const std::string& address, std::type_index type) -> Ref<Object> {
        requested.push_back(address);
        if (address == "Icons/egg.png" && type == typeid(Sprite)) return sprite;
        if (address == "Materials/skeleton.mat" && type == typeid(Material)) return material;
        return {};
    };
    Ref<Texture2D> texture;
    Ref<Sprite> sprite;
    Ref<Material> material;
    std::vector<std::string> requested;
};

TEST_F(AuthoredRenderersTest, RenderersTakeTheirLayerOrderMaterialsAndLook) {
    const std::string text = R"({"objects": [{"id": "item", "name": "Item", "components": [
        {"type": "SpriteRenderer", "fields": {"Sprite": {"asset": "Icons/egg.png"}, "Color": "#FF000080",
                                              "SortingLayer": "GridIcon", "SortingOrder": 3}}],
      "children": [{"id": "skel", "name": "Skeleton", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "enabled": false,
         "fields": {"SortingLayer": "Grid", "SortingOrder": 10, "Materials": [{"asset": "Materials/skeleton.mat"}, null]}}]}]}]})";
    auto root = AuthoredData::LoadTemplate(bytesOf(text), "Items/Item.template", resolver);
    auto copy = AuthoredData::Instantiate(root);
    auto icon = copy->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetSprite(), sprite);
    // The last two digits of #FF000080 are the alpha, and 0x80 is 128 of 255.
    EXPECT_FLOAT_EQ(icon->GetColor().a, 128 / 255.0f);
    EXPECT_EQ(icon->SortingLayerName(), "GridIcon");
    EXPECT_EQ(icon->SortingOrder(), 3);
    auto skeleton = copy->GetTransform()->GetChild(0)->GetSceneObject();
    ASSERT_TRUE(skeleton->GetComponent<MeshFilter>());
    auto mesh = skeleton->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(static_cast<Behaviour&>(*mesh).Enabled());
    // The file names the layer, but the renderer is asked for its id, so the name must have been
    // translated.
    EXPECT_EQ(mesh->SortingLayerID(), SortingLayer::NameToID("Grid"));
    EXPECT_EQ(mesh->SortingOrder(), 10);
    // The null material keeps its slot, and SharedMaterial gives the first one.
    ASSERT_EQ(mesh->SharedMaterials().size(), 2u);
    EXPECT_EQ(mesh->SharedMaterial(), material);
    EXPECT_TRUE(mesh->SharedMaterials()[1].IsNull());
}

TEST_F(AuthoredRenderersTest, BadRendererFieldsAreRefusedByName) {
    // The last case uses an address that exists but names a material, so the type alone makes it
    // fail. In the Materials case the address itself is unknown.
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"({"SortingOrder": "ten"})", "SortingOrder"},
        {R"({"SortingLayer": 3})", "SortingLayer"},
        {R"({"Materials": [{"asset": "Materials/none.mat"}]})", "Materials"},
        {R"({"Sprite": {"asset": "Materials/skeleton.mat"}})", "Sprite"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "SpriteRenderer", "fields": )") +
                                 c.fields + "}]}]}";
        try {
            AuthoredData::LoadTemplate(bytesOf(text), "Bad.template", resolver);
            ADD_FAILURE() << c.fields;
        } catch (const AuthoredDataException& e) {
            // Only the field's name is required, which leaves the rest of the wording free to
            // change.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
