/*
 * Checks how the text parts of a package description become live objects, and how faulty
 * descriptions are turned down. The first test builds the "Form" component from its URL, compares
 * its children with the JSON, then follows the bitmap font from lookup to the removal of its
 * package. The second spoils the same description one value at a time and expects a PackageError
 * that names the problem. Both start from the description in the fixture, so a change there moves
 * the values expected here.
 */
#include <gtest/gtest.h>

#include "runtime/ui/object_factory.h"
#include "runtime/ui/text/bitmap_font.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text/text_input.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/text/text_fixture.h"

namespace uitest {
namespace {

using nlohmann::json;

class TextPackageTest : public TextTest {};

TEST_F(TextPackageTest, RichTextsInputsAndBitmapFontsComeFromTheirDescriptions) {
    addPackage();
    // The casts give null when the object or a child is missing or of another kind, so each result
    // is asserted before it is used.
    auto form = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://T/Form"));
    ASSERT_TRUE(form);
    auto info = std::dynamic_pointer_cast<ui::RichText>(form->GetChild("info"));
    auto name = std::dynamic_pointer_cast<ui::TextInput>(form->GetChild("name"));
    ASSERT_TRUE(info);
    ASSERT_TRUE(name);
    EXPECT_EQ(info->Text(), "<b>Hi</b> <color=#ff0000>red</color>");
    EXPECT_EQ(info->FontSize(), 30);
    EXPECT_TRUE(info->WordWrap());
    EXPECT_EQ(info->GetTextFormat().ShadowOffset, (engine::Vector2{2, 2}));
    // Sized by its text.
    EXPECT_EQ(info->AutoSize(), ui::RichText::AutoSizeType::Both);
    EXPECT_NEAR(info->Width(), info->TextWidth(), 1e-3);
    EXPECT_NEAR(info->Height(), info->TextHeight(), 1e-3);
    // Tags do not count: "Hi", the space and "red" make 2 + 1 + 3 = 6.
    EXPECT_EQ(info->CharacterCount(), 6);
    EXPECT_EQ(name->PromptText(), "name?");
    EXPECT_EQ(name->MaxLength(), 8);
    EXPECT_EQ(name->Restrict(), "a-z");
    EXPECT_EQ(name->KeyboardType(), 1);
    EXPECT_TRUE(name->SingleLine());
    EXPECT_EQ(name->Text(), "");
    EXPECT_EQ(name->Y(), 100);

    auto font = std::dynamic_pointer_cast<ui::BitmapFont>(ui::FontManager::GetFont("ui://T/digits"));
    ASSERT_TRUE(font);
    EXPECT_EQ(ui::FontManager::FindFont("ui://T/digits"), font);  // made once
    EXPECT_TRUE(font->IsAlive());
    EXPECT_EQ(font->NativeSize(), 16);
    EXPECT_TRUE(font->HasCharacter(U'2'));
    EXPECT_FALSE(font->HasCharacter(U'3'));
    // The font is described at size 16 with advance 10 and line height 20, so size 32 doubles them
    // to 20 and 40.
    EXPECT_NEAR(font->Advance(U'1', 32), 20, 1e-3);  // scaled from its own size
    EXPECT_NEAR(font->Metrics(32).LineHeight, 40, 1e-3);
    // Asked for at its native size, the glyph keeps its described width of 8 and its x offset of
    // 1.
    const auto glyph = font->GetGlyph(U'2', 16);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->Width, 8);
    EXPECT_EQ(glyph->Left, 1);
    EXPECT_EQ(glyph->Pixels[0].a, 255);  // the top half is the glyph
    // Glyph rows run from the top, 8 pixels each, so index 15 * 8 = 120 starts the bottom row,
    // which is clear in the atlas for '2'.
    EXPECT_EQ(glyph->Pixels[15 * 8].a, 0);
    EXPECT_FALSE(ui::FontManager::FindFont("ui://T/star"));  // an image is no font
    EXPECT_FALSE(ui::FontManager::FindFont("ui://T/none"));
    // The test's own pointer keeps the font object after its package is gone, so a holder has to
    // ask IsAlive to learn that it can no longer draw.
    ui::Package::RemoveAllPackages();
    EXPECT_FALSE(font->IsAlive());
    EXPECT_EQ(font->Advance(U'1', 16), 10);  // still measures, draws nothing
}

TEST_F(TextPackageTest, BadTextMembersAndFontItemsAreRefused) {
    // Each case sets one value and gives a piece of the message it must cause. The x of 2147483647
    // still fits an int by itself, but with the glyph's width of 8 its right edge would be
    // 2147483655, past 2^31.
    const struct {
        const char* path;  // into the description, '/' separated
        json value;
        const char* error;
    } cases[] = {
        {"items/3/children/0/autoSize", "shrink", "\"autoSize\""},
        {"items/3/children/0/shadowOffset", json::array({1}), "\"shadowOffset\""},
        {"items/3/children/0/prompt", "x", "unknown member \"prompt\""},  // inputs only
        {"items/3/children/1/restrict", "[a-z", "opens [ without closing it"},
        {"items/3/children/1/restrict", 5, "\"restrict\" must be a string"},
        {"items/3/children/1/keyboardType", 9, "\"keyboardType\""},
        {"items/3/children/1/maxLength", -1, "\"maxLength\""},
        {"items/2/fontSize", 0, "\"fontSize\""},
        {"items/2/atlas", "i0", "names an item of type image"},
        {"items/2/glyphs/0/char", "12", "one character"},
        {"items/2/glyphs/0/char", "", "one character"},
        {"items/2/glyphs/1/char", "1", "another glyph is the character"},
        {"items/2/glyphs/0/width", -3, "\"width\""},
        {"items/2/glyphs/0/x", 2147483647, "past 2^31"},
        {"items/2/glyphs/0/kerning", 1, "unknown member \"kerning\""},
        {"items/2/glyphs", json::object(), "\"glyphs\" must be an array"},
    };
    for (const auto& c : cases) {
        // A fresh description for each case keeps the earlier faults out, so the message can only
        // come from this one.
        json d = TextPackageDescription();
        // Assigning through a JSON pointer replaces a member or creates a missing one, which is
        // how "prompt" and "kerning" get in where they are unknown.
        d[json::json_pointer(std::string("/") + c.path)] = c.value;
        try {
            ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.path << " accepted";
        } catch (const ui::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.path << ": " << e.what();
        }
        // A refused package must leave nothing registered under its name.
        EXPECT_FALSE(ui::Package::GetByName("T"));
    }
    json d = TextPackageDescription();
    // The table can only set values, so the missing member is tried on its own.
    d["items"][2].erase("glyphs");
    EXPECT_THROW(ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr), ui::PackageError);
}

}  // namespace
}  // namespace uitest
