#pragma once

#include <string>

#include "runtime/engine/color.h"
#include "runtime/ui/component.h"

namespace ui {

class TextField;

// A component that shows a title and an icon through its "title" child (a text field, or a button
// or label it passes the title on to) and its "icon" child (a loader, or a button or label). The
// title's colour and size are the text field's.
class Label : public Component {
public:
    Label() = default;

    const std::string& Title() const { return _title; }
    void SetTitle(std::string title);
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string icon);
    // Black and 24 while there is no title text field.
    engine::Color TitleColor() const;
    void SetTitleColor(engine::Color color);
    int TitleFontSize() const;
    void SetTitleFontSize(int size);

    // The title text field (the title part's own when it is a label or button), or null.
    TextField* GetTextField() const;

    void ConstructFromResource() override;
    void SetupAfterAdd(const nlohmann::json& desc) override;
    // Finds the "title" and "icon" children; building from a package does it, components put together
    // by hand call it once their parts are in.
    void Attach();

private:
    std::string _title, _icon;
    std::weak_ptr<Object> _titleObject, _iconObject;
    bool _attached = false;
};

}  // namespace ui
