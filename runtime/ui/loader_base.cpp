/*
 * Runs the loaders' shared layout step: it feeds size and settings to ComputeLoaderLayout, after
 * resizing the loader to its content when auto size is on.
 */
#include "runtime/ui/loader_base.h"

namespace ui {

std::optional<LoaderLayout> LoaderBase::layOut(float sourceWidth, float sourceHeight, bool hasContent) {
    if (_takingContentSize || IsDisposed()) return std::nullopt;
    LoaderLayoutInput in{Width(), Height(), sourceWidth, sourceHeight, _settings.fill, _settings.shrinkOnly,
                         _settings.align, _settings.verticalAlign};
    if (_settings.autoSize && hasContent) {
        // SetSize comes back here through handleSizeChanged.
        _takingContentSize = true;
        SetSize(sourceWidth, sourceHeight);
        _takingContentSize = false;
        // The input was filled before SetSize, so it must take the new size here.
        in.width = sourceWidth;
        in.height = sourceHeight;
    }
    return ComputeLoaderLayout(in);
}

}  // namespace ui
