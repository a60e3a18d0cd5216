#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ui/component.h"

namespace ui {

// How the design size is scaled to the screen.
enum class ScreenMatchMode : std::int32_t {
    MatchWidthOrHeight = 0,  // the smaller of the two ratios: the whole design stays on screen
    MatchWidth = 1,
    MatchHeight = 2,
};

// Where a popup opens next to its target.
enum class PopupDirection : std::int32_t {
    Auto = 0,  // below the target, above it when there is no room below
    Up = 1,
    Down = 2,
};

// The root of the UI on the stage: every UI is laid out in design pixels and drawn at the content
// scale. The root's display scale is the content scale and its size is the screen's in design
// pixels; it raises its size-changed event when either changes.
class Root : public Component {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit Root(Passkey) {}

    // The root of the stage, made on first use (again after the engine was reset).
    static std::shared_ptr<Root> Instance();
    static bool HasInstance();

    // The scale follows the screen: it is worked out from the current screen size when read.
    // Sizes of 0 or less are refused with std::invalid_argument.
    static void SetContentScale(std::int32_t designWidth, std::int32_t designHeight, ScreenMatchMode matchMode);
    // A fixed number of screen pixels per design pixel, whatever the screen (finite, above 0, else
    // std::invalid_argument); SetContentScale gives the scale back to the screen.
    static void SetConstantContentScale(float factor);
    // Screen pixels per design pixel; 1 while no design size is set or the screen has no size.
    static float ContentScaleFactor();
    static std::int32_t DesignWidth();
    static std::int32_t DesignHeight();
    static ScreenMatchMode MatchMode();

    // Takes the screen size and content scale as they are now; the stage calls it every frame.
    void ApplyScreen();

    // For tests: no design size, and the root is made anew on next use.
    static void Reset();

    // Popups: objects shown on top of the root until a touch begins outside them (or they are
    // hidden). Showing one next to a target places it below (or above) the target's bounds; without
    // a target it stays where it was put. Either way it is kept inside the root. A popup shown from
    // inside another keeps that one open; any other popup closes.
    void ShowPopup(const std::shared_ptr<Object>& popup, const Object* target = nullptr,
                   PopupDirection direction = PopupDirection::Auto);
    // Shows a popup that is not showing and hides one that is. A popup that the same touch just
    // closed stays closed, so that a touch on its target does not open it again.
    void TogglePopup(const std::shared_ptr<Object>& popup, const Object* target = nullptr,
                     PopupDirection direction = PopupDirection::Auto);
    // Null hides every popup.
    void HidePopup(const std::shared_ptr<Object>& popup = nullptr);
    bool HasAnyPopup() const;
    bool IsPopupShowing(const Object* popup) const;

    void Dispose() override;

private:
    void closePopupsFrom(std::size_t index, bool byTouch);
    void onStageTouchBegin(EventContext& context);

    float _appliedScale = 0;
    std::vector<std::weak_ptr<Object>> _popups;
    std::vector<std::weak_ptr<Object>> _justClosed;
    int _touchToken = 0;
};

}  // namespace ui
