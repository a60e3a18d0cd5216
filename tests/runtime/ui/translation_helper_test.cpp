/*
 * Loads a small XML table of English texts, builds a component from an in-memory package with
 * Chinese ones, and checks which texts the finished objects show. The table has to be loaded
 * before CreateObjectFromURL, because an object takes its texts while it is built. The second test
 * feeds malformed tables to LoadFromXML and checks both the message and that the earlier table
 * survives. The table, the packages and the object factory are global state, so the fixture
 * empties them around each test.
 */
#include <string>

#include "runtime/ui/button.h"
#include "runtime/ui/list.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/translation_helper.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using nlohmann::json;

json Description() {
    return json::parse(R"({
  "name": "T", "id": "t01",
  "items": [
    {"id": "b", "name": "Btn", "type": 1, "size": [100, 40], "extension": "button",
     "children": [{"kind": "text", "name": "title", "width": 100, "height": 40}]},
    {"id": "m", "name": "Main", "type": 1, "size": [400, 400],
     "children": [
       {"kind": "text", "name": "hello", "text": "你好"},
       {"kind": "text", "id": "n7", "name": "bye", "text": "再见"},
       {"kind": "component", "name": "ok", "item": "b", "title": "确定"},
       {"kind": "list", "name": "rows", "defaultItem": "ui://T/Btn", "items": [{"title": "一"}, {"title": "二"}]},
       {"kind": "text", "name": "kept", "text": "不变"}
     ]}
  ]})");
}

// A key starts with the id of the component, m, and goes on with the child's id or, if it has
// none, its name. A third part picks a further property, as in m/ok/selectedTitle, or a list row,
// as in m/rows/1. The entry m/kept stands under another package, so the child kept in T must stay
// unchanged.
constexpr const char* Table = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- English texts of the T package -->
<translation>
  <package name="T">
    <text key="m/hello">Hello &amp; welcome&#33;</text>
    <text key="m/n7">Bye</text>
    <text key="m/ok">OK</text>
    <text key="m/ok/selectedTitle"><![CDATA[<Chosen>]]></text>
    <text key="m/rows/1">Two</text>
    <text key="m/bye">not this one: the child has an id</text>
  </package>
  <package name="Other"><text key="m/kept">elsewhere</text></package>
</translation>)";

class TranslationTest : public uitest::WidgetTest {
protected:
    // The base fixture goes first, then the global state is emptied, so that nothing an earlier
    // test loaded can reach this one.
    void SetUp() override {
        WidgetTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        ui::TranslationHelper::Clear();
    }
    // The global state is emptied while the base fixture still stands; the base goes last.
    void TearDown() override {
        ui::TranslationHelper::Clear();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        WidgetTest::TearDown();
    }
};

TEST_F(TranslationTest, ObjectsBuiltAfterTheTableShowItsTexts) {
    ui::Package::AddPackage(ui::testing::BytesOf(Description()), "", nullptr);
    ui::TranslationHelper::LoadFromXML(Table);
    // Six texts under T and one under Other: the count spans packages and includes m/bye, which
    // matches no object.
    EXPECT_EQ(ui::TranslationHelper::Count(), 7u);
    EXPECT_EQ(ui::TranslationHelper::Get("T", "m/hello").value_or(""), "Hello & welcome!");
    EXPECT_FALSE(ui::TranslationHelper::Get("T", "m/none"));

    auto main = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://T/Main"));
    ASSERT_TRUE(main);
    // The cast is unchecked, so the name passed in must be that of a text child.
    auto text = [&](const char* name) { return std::static_pointer_cast<ui::TextField>(main->GetChild(name))->Text(); };
    EXPECT_EQ(text("hello"), "Hello & welcome!");
    EXPECT_EQ(text("bye"), "Bye");
    EXPECT_EQ(text("kept"), "不变");
    auto ok = std::static_pointer_cast<ui::Button>(main->GetChild("ok"));
    EXPECT_EQ(ok->Title(), "OK");
    EXPECT_EQ(ok->SelectedTitle(), "<Chosen>");
    auto rows = std::static_pointer_cast<ui::List>(main->GetChild("rows"));
    ASSERT_EQ(rows->NumChildren(), 2);
    // Only index 1 has an entry in the table, so the first row keeps its own title.
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(rows->GetChildAt(0))->Title(), "一");
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(rows->GetChildAt(1))->Title(), "Two");
    // The package keeps its own texts: clearing the table builds them again.
    ui::TranslationHelper::Clear();
    auto again = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://T/Main"));
    EXPECT_EQ(std::static_pointer_cast<ui::TextField>(again->GetChild("hello"))->Text(), "你好");
}

TEST_F(TranslationTest, BadTablesAreRefusedWithTheLineAndKeepTheLoadedOne) {
    ui::TranslationHelper::LoadFromXML(R"(<translation><package name="T"><text key="k">v</text></package></translation>)");
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {"", "no <translation> element"},
        {"<strings/>", "<strings> where <translation> belongs"},
        {"<translation>\n<package name='T'>\n<text key='a'><b/></text></package></translation>", "line 3: <b> cannot stand inside <text>"},
        {"<translation><package><text key='a'>x</text></package></translation>", "<package> needs a non-empty \"name\""},
        {"<translation><package name='T' lang='en'/></translation>", "<package> has no attribute \"lang\""},
        {"<translation><package name='T'><text key='a'>x</text><text key='a'>y</text></package></translation>",
         "the key \"a\" stands twice in package \"T\""},
        {"<translation><package name='T'><text key='a'>x</package></translation>", "</package> closes nothing open"},
        {"<translation><package name='T'><text key='a'>x", "<text> is not closed"},
        {"<translation>loose</translation>", "text belongs inside a text element"},
        {"<translation><package name='T'><text key='a'>&bogus;</text></package></translation>", "unknown reference &bogus;"},
        {"<translation><package name='T'><text key='a'>&#xD800;</text></package></translation>", "a character reference to no character"},
        {"<!DOCTYPE x [<!ENTITY a 'b'>]><translation/>", "document types are not read"},
        {"<translation/><translation/>", "only one root element"},
        {"<translation><package name='T'><text key=a>x</text></package></translation>", "attribute \"key\" is not quoted"},
        {"<translation><!-- open", "a comment is not closed"},
        {std::string(ui::TranslationHelper::MaxBytes + 1, ' '), "larger than"},
        {"<translation><package name='T'><text key='" + std::string(300, 'k') + "'/></package></translation>", "a key is longer than 256 bytes"},
    };
    for (const auto& k : cases) {
        // ADD_FAILURE is reached only when the load returns without throwing; it records the
        // failure and lets the remaining cases run.
        try {
            ui::TranslationHelper::LoadFromXML(k.xml);
            ADD_FAILURE() << "accepted, expected: " << k.error;
        } catch (const ui::TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
        }
    }
    // The entry loaded at the top must outlive all the refused loads, so a failing load may
    // neither clear nor partly replace the table.
    EXPECT_EQ(ui::TranslationHelper::Get("T", "k").value_or(""), "v");
    // Deep nesting is refused at the fourth level, without recursion.
    std::string deep = "<translation><package name='T'><text key='a'>";
    // Adds 300,000 bytes of opening tags, none of them closed.
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    EXPECT_THROW(ui::TranslationHelper::LoadFromXML(deep), ui::TranslationError);
}

}  // namespace
