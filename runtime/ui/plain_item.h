#pragma once

#include <memory>
#include <string>

#include "runtime/ui/list.h"

namespace ui {

class Button;

// The toolkit's own list item, for lists that no package gives an item: a radio button with a light
// background ("back") that darkens while pressed or selected, an empty "indent" at its left, a
// "title" text after it, and a small "checked" mark at its right, hidden.
inline constexpr char PlainItemUrl[] = "ui://#plain/item";

std::shared_ptr<Button> MakePlainItem(float width, float height);
// A thin line as tall as `height`, for menus.
std::shared_ptr<Object> MakePlainSeparator(float width, float height);
// Makes the plain item for PlainItemUrl and asks the packages for anything else.
List::ItemCreator PlainItemCreator(float width, float height);

// The title and icon shown by the parts of labels, buttons and combo boxes: a text field, or a
// button or label whose title it sets; a loader, or a button or label whose icon it sets.
void ShowTitleOn(Object* part, const std::string& title);
void ShowIconOn(Object* part, const std::string& icon);

}  // namespace ui
