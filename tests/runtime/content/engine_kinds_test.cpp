/*
 * Loads materials and fonts through the content system, and checks that broken files fail with
 * their address and the problem in the error. Each fixture packs good and bad files together, and
 * its tests then load them one by one and pump frames until each is done. Materials also exercise
 * dependencies, since a material may name a texture that has to be loaded with it. One check
 * bypasses the system and calls the material decoder directly with bytes that packing would turn
 * away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/content/content_system.h"
#include "runtime/content/material_kind.h"
#include "runtime/engine/font.h"
#include "runtime/engine/material.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace content_test {
// The definition sits in content_system_test.cpp, so this test must be linked with that file or
// with another definition.
std::string PngOf(int width, int height, std::uint8_t red);
}  // namespace content_test

namespace {

using content::ContentSystem;
using content::OperationStatus;
using content_test::PumpUntilDone;

// Holds two valid materials and four faulty ones, each with a single mistake. Teardown shuts the
// content system down first and then destroys the engine objects that are left, so none carry over
// into the next test.
class MaterialKindTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Add("Pictures/dish.png", content_test::PngOf(8, 4, 90));
        Add("Materials/cooking.mat",
            R"({"shader": "Skeleton", "mainTexture": {"asset": "Pictures/dish.png"}, "floats": {"_ClipPosition": 0.5}})");
        Add("Materials/plain.mat", R"({"shader": "Sprite"})");
        Add("Materials/noshader.mat", R"({"mainTexture": null})");
        // The member is spelt "float" where the valid file has "floats", to show that unknown
        // members are rejected and not skipped.
        Add("Materials/typo.mat", R"({"shader": "S", "float": {}})");
        Add("Materials/nan.mat", R"({"shader": "S", "floats": {"_X": "big"}})");
        // The reference points at content that exists but is a material, not a texture.
        Add("Materials/notexture.mat", R"({"shader": "S", "mainTexture": {"asset": "Materials/plain.mat"}})");
        PackAndStart();
    }
    void TearDown() override {
        ContentTest::TearDown();
        engine::Object::DestroyAll();
    }
};

TEST_F(MaterialKindTest, MaterialsLoadWithShaderMainTextureAndFloats) {
    auto handle = ContentSystem::LoadAsset<engine::Material>("Materials/cooking.mat");
    ASSERT_LE(PumpUntilDone(handle), 50);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    auto material = handle.ResultAs<content::AssetRef>().As<engine::Material>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "cooking");
    EXPECT_EQ(material->GetShader(), engine::Shader::Find("Skeleton"));
    ASSERT_TRUE(material->MainTexture());
    // Only the material was requested, so a width of 8, that of dish.png, shows that the texture
    // came along as its dependency.
    EXPECT_EQ(material->MainTexture()->Width(), 8);
    EXPECT_FLOAT_EQ(material->GetFloat(engine::Shader::PropertyToID("_ClipPosition")), 0.5f);
    handle.Release();

    auto plain = ContentSystem::LoadAsset<engine::Material>("Materials/plain.mat");
    PumpUntilDone(plain);
    ASSERT_EQ(plain.Status(), OperationStatus::Succeeded) << plain.Error();
    // A material without a mainTexture member is valid and simply has a null texture.
    EXPECT_TRUE(plain.ResultAs<content::AssetRef>().As<engine::Material>()->MainTexture().IsNull());
    plain.Release();
}

TEST_F(MaterialKindTest, BrokenMaterialFilesFailTheLoadNamingTheProblem) {
    struct Case {
        const char* address;
        const char* problem;
    } cases[] = {
        {"Materials/noshader.mat", "\"shader\" must be"},
        {"Materials/typo.mat", "unknown member 'float'"},
        {"Materials/nan.mat", "the float \"_X\""},
        // Caught by the content system before the file is read.
        {"Materials/notexture.mat", nullptr},
    };
    for (const auto& c : cases) {
        auto handle = ContentSystem::LoadAsset<engine::Material>(c.address);
        ASSERT_LE(PumpUntilDone(handle), 50) << c.address;
        EXPECT_EQ(handle.Status(), OperationStatus::Failed) << c.address;
        // A null problem selects the type mismatch message. The others are put together from
        // address and problem, for example "the material 'Materials/typo.mat': unknown member
        // 'float'".
        const std::string expected = c.problem ? std::string("the material '") + c.address + "': " + c.problem
                                               : "refers to 'Materials/plain.mat' of type Texture2D";
        EXPECT_NE(handle.Error().find(expected), std::string::npos) << handle.Error();
        handle.Release();
    }
    // The packer refuses such a file, but bytes from elsewhere meet the reader's own depth limit.
    const std::string deep = R"({"shader": "S", "floats": {"_X": )" + std::string(600, '[') + std::string(600, ']') + "}}";
    // The context only views the bytes of the string, so the string must outlive the decode call.
    content::DecodeContext context{{reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size()}, "deep", "Materials/deep.mat",
                                   "deep.mat", {}};
    try {
        content::DecodeMaterial(context);
        // Reached only if decoding did not throw; a different exception type would escape the
        // catch and fail the test as well.
        ADD_FAILURE() << "a material nested 600 deep was read";
    } catch (const content::ContentException& e) {
        EXPECT_NE(std::string(e.what()).find("the material 'Materials/deep.mat': not valid JSON"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// Packs a real font beside plain text with a font's extension. It shares the teardown order of the
// material fixture: content system first, then the remaining engine objects.
class FontKindTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        const auto bytes = enginetest::TestFontBytes();
        Add("Fonts/droid.ttf", std::string(bytes.begin(), bytes.end()));
        Add("Fonts/broken.ttf", "not a font");
        PackAndStart();
    }
    void TearDown() override {
        ContentTest::TearDown();
        engine::Object::DestroyAll();
    }
};

TEST_F(FontKindTest, FontFilesLoadAsFontsAndBrokenOnesFailWithTheirAddress) {
    auto handle = ContentSystem::LoadAsset<engine::Font>("Fonts/droid.ttf");
    ASSERT_LE(PumpUntilDone(handle), 50);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    auto font = handle.ResultAs<content::AssetRef>().As<engine::Font>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), "droid");
    // Looks up a character outside Latin script, which shows that the font's own character table
    // was read.
    EXPECT_TRUE(font->HasCharacter(U'再'));
    handle.Release();

    auto broken = ContentSystem::LoadAsset<engine::Font>("Fonts/broken.ttf");
    ASSERT_LE(PumpUntilDone(broken), 50);
    // The text file was packed without complaint, so the failure comes from loading it, and the
    // message gives both its address and its name.
    EXPECT_EQ(broken.Status(), OperationStatus::Failed);
    EXPECT_NE(broken.Error().find("'Fonts/broken.ttf': 'broken' is not a TrueType or OpenType font"), std::string::npos)
        << broken.Error();
    broken.Release();
}

}  // namespace
