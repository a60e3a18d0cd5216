/*
 * Builds simple list items and separators in code, from graphs and a text field, without a
 * package. PlainItemCreator gives a list a creator that makes a plain item for PlainItemUrl and
 * leaves other URLs to the object factory. A plain item is a button whose "button" controller
 * recolours its back and title when the page changes. ShowTitleOn and ShowIconOn set text or an
 * icon on whichever kind of part they are given.
 */
#include "runtime/ui/plain_item.h"

#include <algorithm>

#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/label.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/text_field.h"

namespace ui {

namespace {
const engine::Color Back{0.96f, 0.96f, 0.96f, 1};
const engine::Color BackDown{0.55f, 0.7f, 0.95f, 1};
const engine::Color Line{0.75f, 0.75f, 0.75f, 1};
const engine::Color TitleDisabled{0.62f, 0.62f, 0.62f, 1};
}  // namespace

std::shared_ptr<Button> MakePlainItem(float width, float height) {
    auto item = std::make_shared<Button>();
    // Radio: lists select it; a list's items leave their clicks to the list.
    item->SetMode(ButtonMode::Radio);
    item->SetSize(width, height);
    auto back = std::make_shared<Graph>();
    back->SetName("back");
    back->SetSize(width, height);
    back->DrawRect(width, height, 1, Line, Back);
    // The parts take no touches themselves, leaving them to the item.
    back->SetTouchable(false);
    item->AddChild(back);
    auto indent = std::make_shared<Graph>();
    indent->SetName("indent");
    indent->SetSize(0, height);
    indent->SetTouchable(false);
    item->AddChild(indent);
    auto title = std::make_shared<TextField>();
    title->SetName("title");
    title->SetXY(8, 0);
    // Leaves 8 on both sides; an item narrower than 16 gets a title of zero width rather than a
    // negative one.
    title->SetSize(std::max(0.0f, width - 16), height);
    // A height of 30 gives size 16, the fraction dropped; low items stop at 8.
    title->SetFontSize(std::max(8, static_cast<int>(height * 0.55f)));
    title->SetVerticalAlign(TextRenderer::VertAlignType::Middle);
    title->SetSingleLine(true);
    title->SetTouchable(false);
    item->AddChild(title);
    auto checked = std::make_shared<Graph>();
    checked->SetName("checked");
    // For an item 100 by 30 the mark is about 9 square, at x 83 and y 10.5, which leaves 8 to its
    // right.
    const float mark = std::max(4.0f, height * 0.3f);
    checked->SetXY(width - mark - 8, (height - mark) / 2);
    checked->SetSize(mark, mark);
    checked->DrawRect(mark, mark, 0, Line, {0.2f, 0.5f, 0.2f, 1});
    checked->SetTouchable(false);
    // Starts hidden, and the page handler below does not change that.
    checked->SetVisible(false);
    item->AddChild(checked);

    // Pressed or selected darkens the back; grayed (disabled) pales the title, which graying alone
    // would leave black.
    auto states = std::make_shared<Controller>();
    states->SetName("button");
    for (const char* page : {Button::Up, Button::Down, Button::Disabled, Button::SelectedDisabled}) states->AddPage(page);
    std::weak_ptr<Graph> weakBack = back;
    std::weak_ptr<TextField> weakTitle = title;
    // The controller holds this handler, so a strong pointer to itself would keep it alive for
    // good. The handler does nothing once one of the three is gone.
    states->OnChanged().Add([weakBack, weakTitle, states = std::weak_ptr<Controller>(states)](EventContext&) {
        auto b = weakBack.lock();
        auto t = weakTitle.lock();
        auto c = states.lock();
        if (!b || !t || !c) return;
        const std::string page = c->SelectedPageName();
        // Down and SelectedDisabled share the dark back, Disabled and SelectedDisabled the pale
        // title; any other page gets the light back and black text.
        b->SetColor(page == Button::Down || page == Button::SelectedDisabled ? BackDown : Back);
        t->SetColor(page == Button::Disabled || page == Button::SelectedDisabled ? TitleDisabled : engine::Color::Black());
    });
    item->AddController(states);
    // Comes last, when the named children and the controller are in place.
    item->Attach();
    return item;
}

std::shared_ptr<Object> MakePlainSeparator(float width, float height) {
    auto holder = std::make_shared<Component>();
    holder->SetSize(width, height);
    auto line = std::make_shared<Graph>();
    line->SetXY(4, std::max(0.0f, height / 2 - 1));
    line->SetSize(std::max(0.0f, width - 8), 1);
    line->DrawRect(std::max(0.0f, width - 8), 1, 0, Line, Line);
    line->SetTouchable(false);
    holder->AddChild(line);
    return holder;
}

List::ItemCreator PlainItemCreator(float width, float height) {
    // The size is captured by value, so the creator can outlive this call.
    return [width, height](const std::string& url) -> std::shared_ptr<Object> {
        if (url == PlainItemUrl) return MakePlainItem(width, height);
        return ObjectFactory::CreateObjectFromURL(url);
    };
}

// The first matching type takes the title; a null part or one of another type is left alone.
void ShowTitleOn(Object* part, const std::string& title) {
    if (!part) return;
    if (auto* text = dynamic_cast<TextField*>(part)) text->SetText(title);
    else if (auto* button = dynamic_cast<Button*>(part)) button->SetTitle(title);
    else if (auto* label = dynamic_cast<Label*>(part)) label->SetTitle(title);
}

// Same order of tests as for titles, with a loader taking the icon as its URL.
void ShowIconOn(Object* part, const std::string& icon) {
    if (!part) return;
    if (auto* loader = dynamic_cast<Loader*>(part)) loader->SetUrl(icon);
    else if (auto* button = dynamic_cast<Button*>(part)) button->SetIcon(icon);
    else if (auto* label = dynamic_cast<Label*>(part)) label->SetIcon(icon);
}

}  // namespace ui
