#pragma once

#include <string>

#include "runtime/engine/color.h"

namespace ui {

// The toolkit's global settings. Scripts set them once at start; each kind reads the ones it needs
// when it is made or when it acts, so a change reaches what is made or done afterwards.
class Settings {
public:
    Settings() = delete;

    // The font texts use when they name none (the font manager's default).
    static const std::string& DefaultFont();
    static void SetDefaultFont(std::string name);

    // Played by buttons that have no sound of their own: a sound item url, and its volume (0..1).
    static inline std::string ButtonSound;
    static inline float ButtonSoundVolume = 1;

    // Component item urls of the bars scroll panes show when their owner names none.
    static inline std::string HorizontalScrollBar;
    static inline std::string VerticalScrollBar;
    // Design pixels one scroll step (arrow button, wheel notch) moves.
    static inline float ScrollStep = 25;
    // Share of its speed inertia keeps per 1/60 s.
    static inline float ScrollDecelerationRate = 0.967f;
    // Whether a pull beyond an edge springs back, and a drag scrolls at all, unless a pane says otherwise.
    static inline bool ScrollBounceBack = true;
    static inline bool ScrollTouchEffect = true;

    // Distances in design pixels a touch must move: before a scroll pane drags, before an object
    // drags, and beyond which a touch is no click for the kinds that drag.
    static inline float TouchScrollSensitivity = 8;
    static inline float TouchDragSensitivity = 10;
    static inline float ClickDragSensitivity = 2;

    // Component item urls of the popup menu and of its separator line.
    static inline std::string PopupMenu;
    static inline std::string PopupMenuSeparator;
    // Items a combo box's drop-down shows before it scrolls.
    static inline int ComboBoxVisibleItemCount = 10;
    // What a loader shows when its url leads nowhere (empty: nothing); the loaders' own setting.
    static const std::string& LoaderErrorSign();
    static void SetLoaderErrorSign(std::string url);
    // Component item url of the tooltip window.
    static inline std::string TooltipsWindow;

    // Windows: the layer below a modal window, whether a click brings a window to the front, and
    // what a window or the root shows while it waits.
    static inline engine::Color ModalLayerColor{0.1f, 0.1f, 0.1f, 0.5f};
    static inline bool BringWindowToFrontOnClick = true;
    static inline std::string WindowModalWaiting;
    static inline std::string GlobalModalWaiting;

    // Text input: the caret's width in design pixels and the colour behind a selection.
    static inline int InputCaretSize = 1;
    static inline engine::Color InputHighlightColor{0.6f, 0.75f, 1, 0.5f};

    // Seconds of each frame an asynchronous build may use.
    static inline float AsyncBuildTimePerFrame = 0.002f;

    // Everything back to its default; for tests.
    static void Reset();
};

}  // namespace ui
