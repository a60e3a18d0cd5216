// The runner's built-in resources: files below a root loaded by path as assets of a type.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/content/built_in_resources.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/texture.h"

namespace content_test {
namespace {

using content::BuiltInResources;
using content::TextAsset;

// Data type read from a .asset file; Text takes a plain string and Picture a reference to another
// file, so one note exercises both kinds of field.
class Note : public engine::DataAsset {
public:
    std::string Text;
    engine::Ref<engine::Texture2D> Picture;
};

// Builds a small resource tree in a temporary folder and makes its res subfolder the root, so
// paths such as Load/Load_fui are relative to res.
class BuiltInResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The name bound here is what first.asset gives as its type, and the field names match its
        // JSON keys; without this binding the note's text and picture could not be filled in.
        engine::AuthoredData::Data<Note>("BuiltInNote").Field("Text", &Note::Text).Field("Picture", &Note::Picture);
        WriteFile(temp / "res/Load/Load_fui.bytes", "package");
        WriteFile(temp / "res/Load/Load_atlas0.png", PngOf(2, 3, 200));
        WriteFile(temp / "res/Load/broken.png", "not a picture");
        WriteFile(temp / "res/Notes/first.asset",
                  R"({"type": "BuiltInNote", "fields": {"Text": "hi", "Picture": {"asset": "Load/Load_atlas0.png"}}})");
        // Lies one level above the root, so a path that climbs out of res would reach a file that
        // exists.
        WriteFile(temp / "outside.bytes", "secret");
        BuiltInResources::SetRoot(temp / "res");
    }
    // The root is static state shared by the tests, so it is cleared here, after the loaded
    // resources are dropped.
    void TearDown() override {
        BuiltInResources::UnloadAll();
        BuiltInResources::SetRoot({});
        engine::Player::Reset();
    }
    TempFolder temp;
};

TEST_F(BuiltInResourcesTest, FindsAFileByItsPathWithOrWithoutItsExtension) {
    auto bytes = BuiltInResources::Load<TextAsset>("Load/Load_fui");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Text(), "package");
    EXPECT_EQ(bytes->Name(), "Load_fui");
    EXPECT_EQ(BuiltInResources::Load<TextAsset>("Load/Load_fui.bytes").Get(), bytes.Get());  // the same object

    auto texture = BuiltInResources::Load<engine::Texture2D>("Load/Load_atlas0");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
}

TEST_F(BuiltInResourcesTest, AuthoredReferencesNameOtherBuiltInFiles) {
    auto note = BuiltInResources::Load<Note>("Notes/first");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text, "hi");
    // Compares object identity: the picture reached through the note and the one loaded by path
    // must be a single texture.
    EXPECT_EQ(note->Picture.Get(), BuiltInResources::Load<engine::Texture2D>("Load/Load_atlas0").Get());
}

TEST_F(BuiltInResourcesTest, WhatCannotBeLoadedGivesNull) {
    // From res, ../outside and Load/../../outside.bytes both lead to the existing outside.bytes,
    // so null there comes from the root limit and not from a missing file. Load is a folder, not a
    // file.
    const char* paths[] = {"Load/missing", "../outside", "Load/../../outside.bytes", "/etc/passwd", "", "Load"};
    for (const char* path : paths) EXPECT_FALSE(BuiltInResources::Load<TextAsset>(path)) << path;

    int warnings = 0;
    // The handler captures the local counter by reference, so it has to be removed before the test
    // returns.
    const int token = engine::Log::AddMessageHandler([&](const std::string& message, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning && message.find("Load/broken.png") != std::string::npos) ++warnings;
    });
    // Unlike a missing path, this file is found but cannot be decoded: the result is still null,
    // with exactly one warning that names the file with its extension.
    EXPECT_FALSE(BuiltInResources::Load<engine::Texture2D>("Load/broken"));
    engine::Log::RemoveHandler(token);
    EXPECT_EQ(warnings, 1);

    BuiltInResources::SetRoot({});
    EXPECT_FALSE(BuiltInResources::Load<TextAsset>("Load/Load_fui"));
}

// The destroyed object must not be handed out again: the second load has to give a live asset with
// the same text.
TEST_F(BuiltInResourcesTest, ADestroyedResourceIsLoadedAgain) {
    auto first = BuiltInResources::Load<TextAsset>("Load/Load_fui");
    engine::Object::DestroyImmediate(first);
    auto second = BuiltInResources::Load<TextAsset>("Load/Load_fui");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Text(), "package");
}

}  // namespace
}  // namespace content_test
