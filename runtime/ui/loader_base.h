#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "runtime/ui/loader_layout.h"
#include "runtime/ui/object.h"

namespace ui {

// What the image loader and the 3D loader share: the layout settings (see LoaderSettings) and laying
// their content out by them. A setting that changes, or a new size, lays the content out again; a
// disposed loader keeps its settings.
class LoaderBase : public Object {
public:
    AlignType Align() const { return _settings.align; }
    void SetAlign(AlignType align) { change(_settings.align, align); }
    VertAlignType VerticalAlign() const { return _settings.verticalAlign; }
    void SetVerticalAlign(VertAlignType align) { change(_settings.verticalAlign, align); }
    FillType Fill() const { return _settings.fill; }
    void SetFill(FillType fill) { change(_settings.fill, fill); }
    bool ShrinkOnly() const { return _settings.shrinkOnly; }
    void SetShrinkOnly(bool shrinkOnly) { change(_settings.shrinkOnly, shrinkOnly); }
    // The loader takes the size of its content.
    bool AutoSize() const { return _settings.autoSize; }
    void SetAutoSize(bool autoSize) { change(_settings.autoSize, autoSize); }

protected:
    LoaderBase() = default;

    // Places the content by layOut.
    virtual void updateLayout() = 0;
    void handleSizeChanged() override { updateLayout(); }

    void readSettings(const nlohmann::json& description) { _settings.Read(description); }
    // Where content of the source size goes (no content: none); with auto size and content the loader
    // takes that size first. Nothing while the loader is disposed or taking its content's size.
    std::optional<LoaderLayout> layOut(float sourceWidth, float sourceHeight, bool hasContent);

private:
    template <class T>
    void change(T& setting, T value) {
        if (!IsDisposed() && ChangeSetting(setting, value)) updateLayout();
    }

    LoaderSettings _settings;
    bool _takingContentSize = false;
};

}  // namespace ui
