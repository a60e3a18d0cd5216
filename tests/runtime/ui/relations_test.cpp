/*
 * Checks how an object tied to its parent or a sibling by relations moves and stretches when that
 * target changes. The fixture sets up one parent with two children; the table cases put them back
 * with Reset, add one relation, change the target and compare the object's rectangle as text. The
 * last case covers the life of relations: cycles, refused targets, removal and disposal. Expected
 * rectangles are the starting one plus the target's change, so they hold only for the sizes given
 * in SetUp and Reset.
 */
#include <string>

#include "runtime/engine/rect.h"
#include "runtime/ui/relations.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using uitest::WidgetTest;
using ui::RelationType;

// A parent of 400 x 300 holding the object at (10, 20), 100 x 50, and a sibling at (200, 0), 80 x 40.
class RelationsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        parent = OnRoot(0, 0, 400, 300);
        object = Box(*parent, 10, 20, 100, 50, "object");
        sibling = Box(*parent, 200, 0, 80, 40, "sibling");
    }
    engine::Rect Rect() const { return {object->X(), object->Y(), object->Width(), object->Height()}; }
    // Relations are cleared first: while one is in place, setting the parent or sibling back to
    // its start size would shift the object again after its own place was restored. The numbers
    // must match those in SetUp.
    void Reset() {
        object->Relations().ClearAll();
        object->SetXY(10, 20);
        object->SetSize(100, 50);
        parent->SetSize(400, 300);
        sibling->SetXY(200, 0);
        sibling->SetSize(80, 40);
    }
    std::shared_ptr<ui::Component> parent;
    std::shared_ptr<ui::Graph> object, sibling;
};

struct Case {
    const char* type;
    engine::Rect rect;
};

// Turns a rectangle into text so that a failure shows all four numbers. std::to_string writes six
// decimals, so smaller differences do not count.
std::string Text(engine::Rect r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

// The parent grows by 100 x 60: what each relation makes of the object.
TEST_F(RelationsTest, EachRelationFollowsTheParentsSize) {
    // The parent's right edge moves by 100 and its centre by 50, its bottom by 60 and its middle
    // by 30. A plain relation moves the object by that much; an "ext" one moves a single edge and
    // leaves the opposite one. So "leftext-right" takes x from 10 to 110 and the width from 100 to
    // 0, and "topext-bottom" would leave 50 - 60 = -10, which ends as a height of 0.
    const Case cases[] = {
        {"left-left", {10, 20, 100, 50}},      {"left-center", {60, 20, 100, 50}},     {"left-right", {110, 20, 100, 50}},
        {"center-center", {60, 20, 100, 50}},  {"right-left", {10, 20, 100, 50}},      {"right-center", {60, 20, 100, 50}},
        {"right-right", {110, 20, 100, 50}},   {"leftext-left", {10, 20, 100, 50}},    {"leftext-right", {110, 20, 0, 50}},
        {"rightext-left", {10, 20, 100, 50}},  {"rightext-right", {10, 20, 200, 50}},  {"width", {10, 20, 200, 50}},
        {"top-top", {10, 20, 100, 50}},        {"top-middle", {10, 50, 100, 50}},      {"top-bottom", {10, 80, 100, 50}},
        {"middle-middle", {10, 50, 100, 50}},  {"bottom-top", {10, 20, 100, 50}},      {"bottom-middle", {10, 50, 100, 50}},
        {"bottom-bottom", {10, 80, 100, 50}},  {"topext-top", {10, 20, 100, 50}},      {"topext-bottom", {10, 80, 100, 0}},
        {"bottomext-top", {10, 20, 100, 50}},  {"bottomext-bottom", {10, 20, 100, 110}}, {"height", {10, 20, 100, 110}},
        {"size", {10, 20, 200, 110}},
    };
    // A relation type added to the enum stops the build here until the table has a row for it.
    static_assert(std::size(cases) == ui::RelationTypeCount);
    for (const Case& c : cases) {
        Reset();
        RelationType type;
        // An assertion rather than an expectation, because type has no value if the name is not
        // found.
        ASSERT_TRUE(ui::RelationTypeFromName(c.type, type)) << c.type;
        EXPECT_EQ(ui::RelationTypeName(type), c.type);
        ASSERT_TRUE(object->Relations().Add(parent, type));
        parent->SetSize(500, 360);
        EXPECT_EQ(Text(Rect()), Text(c.rect)) << c.type;
        // The object's coordinates are relative to its parent, so following the move as well would
        // count it twice.
        parent->SetXY(30, 30);  // the children move with it already
        EXPECT_EQ(Text(Rect()), Text(c.rect)) << c.type << " after the parent moved";
        // Reset does not restore the parent's position, so it is put back here for the next row.
        parent->SetXY(0, 0);
    }
}

// The sibling moves by (30, 10) and then grows by 20 x 10.
TEST_F(RelationsTest, SiblingMovesAndSizesAreFollowed) {
    // A sibling's position counts as well as its size. Its right edge moves by 30 + 20 = 50, so
    // "right-right" takes x from 10 to 60; its centre moves by 30 + 10 = 40, giving 50 for
    // "center-center". "width" takes the growth of 20 and ignores the move.
    const Case cases[] = {
        {"left-left", {40, 20, 100, 50}},       {"right-right", {60, 20, 100, 50}},     {"center-center", {50, 20, 100, 50}},
        {"leftext-left", {40, 20, 70, 50}},     {"rightext-right", {10, 20, 150, 50}},  {"width", {10, 20, 120, 50}},
        {"top-bottom", {10, 40, 100, 50}},      {"bottomext-top", {10, 20, 100, 60}},   {"size", {10, 20, 120, 60}},
    };
    for (const Case& c : cases) {
        Reset();
        RelationType type;
        ASSERT_TRUE(ui::RelationTypeFromName(c.type, type));
        ASSERT_TRUE(object->Relations().Add(sibling, type));
        sibling->SetXY(230, 10);
        sibling->SetSize(100, 50);
        EXPECT_EQ(Text(Rect()), Text(c.rect)) << c.type;
    }
}

TEST_F(RelationsTest, CyclesEndAndRelationsGoWithTheirObjects) {
    // Each follows the other's left edge: one move ends after one round.
    ASSERT_TRUE(object->Relations().Add(sibling, RelationType::LeftLeft));
    ASSERT_TRUE(sibling->Relations().Add(object, RelationType::LeftLeft));
    // The object goes from 10 to 40, the sibling follows from 200 to 230, and the answer to that
    // must not push the object on to 70.
    object->SetX(40);
    EXPECT_FLOAT_EQ(sibling->X(), 230);
    EXPECT_FLOAT_EQ(object->X(), 40);

    // Targets that are neither the parent nor a sibling, the object itself and disposed ones are refused.
    auto stranger = OnRoot(0, 0, 10, 10);
    // The stranger sits on the root, outside the object's parent.
    EXPECT_FALSE(object->Relations().Add(stranger, RelationType::Width));
    EXPECT_FALSE(object->Relations().Add(object, RelationType::Width));
    EXPECT_FALSE(object->Relations().Add(nullptr, RelationType::Width));
    EXPECT_FALSE(object->Relations().Add(parent, static_cast<RelationType>(99)));
    EXPECT_TRUE(object->Relations().Add(parent, RelationType::Width));
    EXPECT_TRUE(object->Relations().Add(parent, RelationType::Width)) << "again: no change";
    // Adding the same relation twice keeps one entry, so a single Remove is enough to let the
    // parent go.
    EXPECT_EQ(object->Relations().TypesOf(parent.get()).size(), 1u);
    object->Relations().Remove(parent.get(), RelationType::Width);
    EXPECT_FALSE(object->Relations().Contains(parent.get()));
    // With the relation gone, doubling the parent's width leaves the object at 100.
    parent->SetSize(800, 300);
    EXPECT_FLOAT_EQ(object->Width(), 100);

    // A disposed object stops listening to its targets; a disposed target is let go.
    object->Relations().Add(parent, RelationType::Width);
    object->Dispose();
    // The object was listening to the sibling's position and the parent's size; disposing it must
    // leave both listener lists empty.
    EXPECT_TRUE(sibling->FindListener(ui::EventType::PositionChanged)->IsEmpty());
    EXPECT_TRUE(parent->FindListener(ui::EventType::SizeChanged)->IsEmpty());
    // The sibling still had a relation to the disposed object. Disposing it and then resizing the
    // parent must run through without reaching either of them.
    sibling->Dispose();
    parent->SetSize(100, 100);
}

}  // namespace
