/*
 * Forwards the default font and the loader's error sign to FontManager and Loader, which hold
 * those values, so no second copy can drift apart. The other settings are static variables that
 * Reset writes directly.
 */
#include "runtime/ui/settings.h"

#include "runtime/ui/loader.h"
#include "runtime/ui/render/font_manager.h"

namespace ui {

const std::string& Settings::DefaultFont() { return FontManager::DefaultFontName(); }
void Settings::SetDefaultFont(std::string name) { FontManager::SetDefaultFontName(std::move(name)); }

const std::string& Settings::LoaderErrorSign() { return Loader::ErrorSignUrl(); }
void Settings::SetLoaderErrorSign(std::string url) { Loader::SetErrorSignUrl(std::move(url)); }

// These values repeat the initialisers in the header, so a default changed there must change here
// too, or a reset would differ from a fresh start.
void Settings::Reset() {
    ButtonSound.clear();
    ButtonSoundVolume = 1;
    HorizontalScrollBar.clear();
    VerticalScrollBar.clear();
    ScrollStep = 25;
    ScrollDecelerationRate = 0.967f;
    ScrollBounceBack = true;
    ScrollTouchEffect = true;
    TouchScrollSensitivity = 8;
    TouchDragSensitivity = 10;
    ClickDragSensitivity = 2;
    PopupMenu.clear();
    PopupMenuSeparator.clear();
    ComboBoxVisibleItemCount = 10;
    // Loader holds this one, so it goes through the setter.
    Loader::SetErrorSignUrl({});
    TooltipsWindow.clear();
    ModalLayerColor = {0.1f, 0.1f, 0.1f, 0.5f};
    BringWindowToFrontOnClick = true;
    WindowModalWaiting.clear();
    GlobalModalWaiting.clear();
    InputCaretSize = 1;
    InputHighlightColor = {0.6f, 0.75f, 1, 0.5f};
    AsyncBuildTimePerFrame = 0.002f;
}

}  // namespace ui
