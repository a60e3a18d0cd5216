/*
 * Feeds JSON text to the skeleton, atlas and skeleton-data readers and checks both the values they
 * produce and the wording of their errors. Good input is the tiny skeleton from the fixture; bad
 * input is mostly that text with one piece swapped, so each case has a single cause. The atlas is
 * checked in two stages, first from its file alone and then against the real texture sizes in
 * Atlas::Create. Errors are expected to start with the file and then name the item, down to the
 * key of a timeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/texture.h"
#include "runtime/skeleton/atlas.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using skeleton::SkeletonException;
using skeleton_test::BytesOf;
using skeleton_test::ReadTiny;

// Gives the message of the SkeletonException that reading raises. Another exception type is not
// caught and fails the test, and the text for a clean read matches no expected message, so a file
// accepted by mistake fails its case too.
std::string errorOf(const std::string& text) {
    try {
        ReadTiny(text);
    } catch (const SkeletonException& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(SkeletonReaderTest, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto data = ReadTiny();
    ASSERT_EQ(data->Bones.size(), 3u);
    // Parents are indices into the bone list: the arm's parent is the body, at 1. The reader
    // insists that a parent comes earlier, so one pass from front to back can work out the bones.
    EXPECT_EQ(data->Bones[2].Parent, 1);
    EXPECT_EQ(data->Bones[2].Rotation, 90);
    EXPECT_EQ(data->Slots[1].Color.a, 0.5f);
    ASSERT_TRUE(data->DefaultSkin);
    auto body = std::dynamic_pointer_cast<skeleton::RegionAttachment>(data->DefaultSkin->Find(0, "body"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Width, 20);  // authored size wins over the region's
    auto hand = std::dynamic_pointer_cast<skeleton::RegionAttachment>(data->DefaultSkin->Find(1, "hand"));
    EXPECT_EQ(hand->Width, 4);  // the region's pixel size by default
    EXPECT_EQ(hand->Region->Name, "hand");
    auto wave = data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Duration, 2);  // authored beyond the last key
    EXPECT_EQ(data->FindAnimation("idle")->Duration, 1);  // from the last key
    ASSERT_EQ(wave->Events.size(), 2u);
    // The first drop gives no values and takes 3 and "plate" from the event list. The second
    // overrides the int and the string but not the float, so it keeps 0.25.
    EXPECT_EQ(wave->Events[0].Int, 3);  // the event's defaults
    EXPECT_EQ(wave->Events[0].String, "plate");
    EXPECT_EQ(wave->Events[1].Int, 7);
    EXPECT_EQ(wave->Events[1].Float, 0.25f);
    EXPECT_EQ(wave->Events[1].String, "bowl");
}

TEST(SkeletonReaderTest, ScaleMultipliesLengthsButNotAnglesOrScales) {
    auto data = skeleton::ReadSkeletonFile(BytesOf(skeleton_test::TinySkeleton), "x", skeleton_test::TinyRegions(), 0.5f);
    // The body's authored y of 10 times 0.5.
    EXPECT_EQ(data->Bones[1].Y, 5);
    EXPECT_EQ(data->Bones[2].Rotation, 90);
    auto body = std::dynamic_pointer_cast<skeleton::RegionAttachment>(data->DefaultSkin->Find(0, "body"));
    // The scale also applies to an attachment's authored size: 40 * 0.5 = 20.
    EXPECT_EQ(body->Height, 20);
    const auto& translate = data->FindAnimation("wave")->Bones[0];
    // Values holds x and y key after key, so index 2 is the second key's x: 10 * 0.5 = 5. The y of
    // -4 follows at index 3.
    EXPECT_EQ(translate.Values[2], 5);
    EXPECT_EQ(data->FindAnimation("wave")->Bones[1].Values[2], 2);  // scale keys are factors
}

// Each case replaces one piece of the tiny skeleton; the error names the file and the item.
TEST(SkeletonReaderTest, RefusesBadFilesNamingTheFileAndTheItem) {
    struct Case {
        std::string from, to, expected;
    };
    const std::string base = skeleton_test::TinySkeleton;
    // Some values sit right at a rule's edge. The out-of-order case gives times 0, 0.5 and 0.25,
    // and keys count from 0, so key 2 is at fault. 1e39 is a valid double but beyond the largest
    // float, so it must be refused as not finite. A duration of 1 is too short because wave still
    // has keys at 1.5. A parent listed later ("arm"), the bone itself ("body") and an unknown name
    // ("leg") are separate cases, the last with its own wording.
    const Case cases[] = {
        {R"("parent": "root", "y": 10)", R"("parent": "arm", "y": 10)", "bone 'body': names the parent 'arm', which is not listed before it"},
        {R"("parent": "root", "y": 10)", R"("parent": "body", "y": 10)", "bone 'body': names the parent 'body', which is not listed before it"},
        {R"("parent": "root", "y": 10)", R"("parent": "leg", "y": 10)", "bone 'body': names the parent 'leg', which is not a bone"},
        {R"({"name": "hand", "bone": "arm")", R"({"name": "hand", "bone": "leg")", "slot 'hand': names the bone 'leg'"},
        {R"("hand": {"hand": {"x": 2})", R"("hand": {"hand": {"x": 2, "region": "foot"})", "skin 'default', slot 'hand', attachment 'hand': names the region 'foot', which is missing from the atlas"},
        {R"("gold": {"hand")", R"("gold": {"leg")", "skin 'gold': names the slot 'leg'"},
        {R"({"time": 1, "angle": 30})", R"({"time": 0.5, "angle": 30}, {"time": 0.25})", "animation 'idle', bone 'arm', timeline 'rotate', key 2: comes before the key ahead of it"},
        {R"({"time": 1, "angle": 30})", R"({"time": 1, "angle": 1e39})", "animation 'idle', bone 'arm', timeline 'rotate', key 1: \"angle\" is not a finite number"},
        {R"("idle": {"bones": {"arm")", R"("idle": {"bones": {"leg")", "animation 'idle', bone 'leg': is not a bone of the skeleton"},
        {R"("rotate": [{"time": 0)", R"("spin": [{"time": 0)", "timeline 'spin': is not a bone timeline"},
        {R"({"time": 1, "name": "fist"})", R"({"time": 1, "name": "glove"})", "shows the attachment 'glove', which no skin has for the slot"},
        {R"({"time": 0.5, "name": "drop"})", R"({"time": 0.5, "name": "splash"})", "raises the event 'splash', which the skeleton does not list"},
        {R"("duration": 2)", R"("duration": 1)", "animation 'wave': ends before its last key"},
        {R"("attachment": "hand"})", R"("attachment": "glove"})", "slot 'hand': shows the attachment 'glove', which the default skin does not have"},
        {R"("curve": "stepped")", R"("curve": "bouncy")", "has the unknown curve 'bouncy'"},
        {R"({"time": 0, "color": [1, 0, 0, 1]})", R"({"time": 0, "color": [1, 0, 0]})", "\"color\" is not a list of four numbers"},
        {R"({"time": 0, "angle": 0})", R"({"time": -1, "angle": 0})", "key 0: has a negative time"},
        {R"("width": 20)", R"("width": -20)", "has a negative size"},
        {R"({"x": 2})", R"({"x": 2, "type": "mesh"})", "is of the unknown type 'mesh'"},
    };
    for (const auto& c : cases) {
        std::string text = base;
        auto at = text.find(c.from);
        // Guards the table: if the fixture's text changes and a piece is no longer found, the case
        // stops here instead of testing an unchanged skeleton.
        ASSERT_NE(at, std::string::npos) << c.from;
        // Only the first occurrence is replaced, so a piece that occurs more than once must be
        // written long enough to pick out the right one.
        text.replace(at, c.from.size(), c.to);
        const std::string error = errorOf(text);
        EXPECT_NE(error.find("Hero/hero.skeleton.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // Readable JSON of the wrong shape and text that breaks off get different messages.
    EXPECT_NE(errorOf("[1, 2]").find("the file is not a JSON object"), std::string::npos);
    EXPECT_NE(errorOf("{\"bones\": [").find("not readable JSON"), std::string::npos);
    EXPECT_NE(errorOf("{}").find("the skeleton: \"bones\" is missing"), std::string::npos);
    // The brackets balance, so the syntax is fine; it is the nesting 600 deep that has to be
    // refused, before it can use up the stack.
    EXPECT_NE(errorOf(std::string(600, '[') + std::string(600, ']')).find("not readable JSON"), std::string::npos);
}

TEST(SkeletonReaderTest, AtlasFilesAreCheckedBeforeTexturesAndAgainstThem) {
    const std::string good = R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
                                 "regions": {"body": {"x": 0, "y": 0, "width": 8, "height": 16},
                                             "hand": {"page": 0, "x": 8, "y": 12, "width": 4, "height": 4}}})";
    // Reads the description without any texture. The body's region gives no page and the hand
    // names page 0, the one page there is.
    auto description = skeleton::ReadAtlasFile(BytesOf(good), "Hero/hero.atlas.json");
    ASSERT_EQ(description.Pages.size(), 1u);
    EXPECT_EQ(description.Pages[0].TextureAddress, "Hero/hero.png");
    ASSERT_EQ(description.Regions.size(), 2u);

    auto texture = engine::Object::Make<engine::Texture2D>(16, 16);
    auto atlas = skeleton::Atlas::Create(description, "Hero/hero.atlas.json", {texture});
    auto hand = atlas->FindRegion("hand");
    ASSERT_TRUE(hand);
    // On the 16 x 16 page the hand covers x 8 to 12, so U runs from 8 / 16 to 12 / 16. The file
    // counts y from the top while V counts from the bottom: rows 12 to 16 become 1 - 16 / 16 = 0
    // up to 1 - 12 / 16 = 0.25.
    EXPECT_FLOAT_EQ(hand->U, 0.5f);
    EXPECT_FLOAT_EQ(hand->U2, 0.75f);
    EXPECT_FLOAT_EQ(hand->V, 0.0f);  // the image's bottom rows
    EXPECT_FLOAT_EQ(hand->V2, 0.25f);

    // The same description against a page that is too small: the body needs 16 rows and there are
    // 8. The file alone cannot show this, so the check has to wait for the texture.
    auto small = engine::Object::Make<engine::Texture2D>(8, 8);
    try {
        skeleton::Atlas::Create(description, "Hero/hero.atlas.json", {small});
        // Reached when Create does not throw. The try block is used in place of EXPECT_THROW
        // because the message is checked as well.
        ADD_FAILURE() << "a region outside its page was accepted";
    } catch (const SkeletonException& e) {
        EXPECT_NE(std::string(e.what()).find("Hero/hero.atlas.json: region 'body': reaches outside its page of 8 x 8 pixels"),
                  std::string::npos)
            << e.what();
    }

    struct Case {
        std::string text, expected;
    };
    // These must be refused from the file alone, with no texture at hand. Page 1 is out of range
    // because pages count from 0 and the file lists one, and a negative x is outside a page of
    // whatever size.
    const Case bad[] = {
        {R"({"pages": [], "regions": {}})", "the atlas: \"pages\" is empty"},
        {R"({"pages": [{"texture": "Hero/hero.png"}], "regions": {}})", "page 0: \"texture\" is not an object"},
        {R"({"pages": [{"texture": {"asset": "a.png"}}], "regions": {"x": {"page": 1, "width": 1, "height": 1}}})", "region 'x': names page 1"},
        {R"({"pages": [{"texture": {"asset": "a.png"}}], "regions": {"x": {"width": 0, "height": 1}}})", "region 'x': needs a positive"},
        {R"({"pages": [{"texture": {"asset": "a.png"}}], "regions": {"x": {"x": -1, "width": 1, "height": 1}}})", "region 'x': starts outside its page"},
        {R"({"pages": [{"texture": {"asset": "a.png"}}]})", "the atlas: \"regions\" is missing"},
    };
    for (const auto& c : bad) {
        try {
            skeleton::ReadAtlasFile(BytesOf(c.text), "a.atlas.json");
            ADD_FAILURE() << c.text;
        } catch (const SkeletonException& e) {
            // The file name and the item are matched as one string, so the item must follow the
            // file name directly.
            EXPECT_NE(std::string(e.what()).find("a.atlas.json: " + c.expected), std::string::npos) << e.what();
        }
    }
    // There is no fixture here to clean up, so the test destroys the textures it made itself.
    engine::Object::DestroyAll();
}

TEST(SkeletonReaderTest, SkeletonDataFilesNameTheirCompanions) {
    auto d = skeleton::ReadSkeletonDataFile(
        BytesOf(R"({"skeleton": {"asset": "H/h.skeleton.json"}, "atlas": {"asset": "H/h.atlas.json"}, "scale": 0.02})"),
        "H/h.skeleton-data.json");
    EXPECT_EQ(d.SkeletonAddress, "H/h.skeleton.json");
    EXPECT_EQ(d.AtlasAddress, "H/h.atlas.json");
    EXPECT_EQ(d.Scale, 0.02f);
    // The suffix includes its leading dot and the extension, so joining it to a bare path gives
    // the whole address.
    EXPECT_EQ(std::string("H/h") + skeleton::SkeletonDataAsset::Suffix, "H/h.skeleton-data.json");
    // A scale of 0 would shrink every length to nothing, so it is refused. The next check leaves
    // out the skeleton entry, which has no default.
    EXPECT_THROW(skeleton::ReadSkeletonDataFile(BytesOf(R"({"skeleton": {"asset": "a"}, "atlas": {"asset": "b"}, "scale": 0})"), "x"),
                 SkeletonException);
    EXPECT_THROW(skeleton::ReadSkeletonDataFile(BytesOf(R"({"atlas": {"asset": "b"}})"), "x"), SkeletonException);
}

}  // namespace
