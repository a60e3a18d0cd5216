#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/ui/component.h"

namespace ui {

class Controller;

enum class ButtonMode : std::int32_t { Common = 0, Check = 1, Radio = 2 };

// A component that answers touches: pressed while a touch is down on it, a click when the touch
// lifts over it. Check buttons toggle their selection on click, radio buttons select themselves.
// Its look follows the pages of its "button" controller when it has one: "up", "down" (pressed or
// selected), "disabled", "selectedDisabled" (grayed); touches have no hover, so no "over" page is
// shown. Its "title" and "icon" children show the title and the icon.
class Button : public Component {
public:
    static constexpr const char* Up = "up";
    static constexpr const char* Down = "down";
    static constexpr const char* Disabled = "disabled";
    static constexpr const char* SelectedDisabled = "selectedDisabled";
    static constexpr char ChangedEvent[] = "onChanged";

    Button();

    const std::string& Title() const { return _title; }
    void SetTitle(std::string title);
    // Shown instead of the title while selected, when not empty.
    const std::string& SelectedTitle() const { return _selectedTitle; }
    void SetSelectedTitle(std::string title);
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string icon);
    const std::string& SelectedIcon() const { return _selectedIcon; }
    void SetSelectedIcon(std::string icon);

    bool Selected() const { return _selected; }
    // Common buttons are never selected.
    void SetSelected(bool selected);
    ButtonMode Mode() const { return _mode; }
    // Values outside the modes are ignored.
    void SetMode(ButtonMode mode);
    // Off: clicks leave the selection to scripts.
    bool ChangeStateOnClick = true;

    // Played on click when set: a sound item's url ("ui://package/item").
    std::string Sound;
    float SoundVolumeScale = 1;

    // The page the button's look is on ("up" while nothing pressed it).
    const std::string& State() const { return _state; }
    bool IsDown() const { return _down; }

    // Raised when a click changes the selection of a check or radio button.
    EventListener& OnChanged() { return Listener(ChangedEvent); }

    // As a tap would: the click's changes, then the click event.
    void FireClick();

    void SetupBeforeAdd(const nlohmann::json& desc) override;
    void SetupAfterAdd(const nlohmann::json& desc) override;
    void ConstructFromResource() override;
    // Finds the "title" and "icon" children and the "button" controller; building from a package
    // does it, components put together by hand call it once their parts are in.
    void Attach();

    // Plays click sounds; by default the package's sound item on the stage's audio source. Null puts
    // the default back.
    using SoundPlayer = std::function<void(const std::string& sound, float volumeScale)>;
    static void SetSoundPlayer(SoundPlayer player);

protected:
    void handleGrayedChanged() override;

private:
    void setState(const char* state);
    void refreshState();
    void applyTitle();
    void applyIcon();
    bool hasPage(const char* page) const;
    void onTouchBegin(EventContext& context);
    void onTouchEnd(EventContext& context);
    void onClick(EventContext& context);

    std::string _title, _selectedTitle, _icon, _selectedIcon;
    std::string _state = Up;
    ButtonMode _mode = ButtonMode::Common;
    bool _selected = false;
    bool _down = false;
    bool _attached = false;
    std::weak_ptr<Object> _titleObject, _iconObject;
    std::weak_ptr<Controller> _buttonController;
};

}  // namespace ui
