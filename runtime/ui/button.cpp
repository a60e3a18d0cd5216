/*
 * Turns touches into a pressed look, a click sound and a selection change. The constructor hooks
 * the touch and click handlers; Attach later finds the title, icon and controller, held weakly,
 * and pushes the stored state into them. Setters store their value first and then apply it, so
 * they also work before Attach or without the parts. Every change of press, selection or gray goes
 * through refreshState, which picks the controller page.
 */
#include "runtime/ui/button.h"

#include <utility>

#include "runtime/engine/audio_source.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/settings.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"

namespace ui {

namespace {
// The default: a sound item of a registered package ("ui://package/item"), played by one audio
// source on the stage.
void playPackageSound(const std::string& url, float) {
    auto item = Package::GetItemByURL(url);
    if (!item || item->Type != PackageItemType::Sound) {
        engine::Log::Warning("button sound '" + url + "' is not a sound item of a registered package");
        return;
    }
    // The item's Audio is read only after this call, which gives the package the chance to load
    // it.
    if (auto package = item->GetPackage()) package->GetItemAsset(*item);
    if (!item->Audio) return;  // the package logged the missing clip
    auto so = Stage::Instance().GetSceneObject();
    auto source = so->GetComponent<engine::AudioSource>();
    // The source is reused for later sounds, so each new one takes over its clip.
    if (!source) source = so->AddComponent<engine::AudioSource>();
    source->SetClip(item->Audio);
    source->Play();
}

Button::SoundPlayer& soundPlayer() {
    static Button::SoundPlayer player = playPackageSound;
    return player;
}
}  // namespace

// A null player restores the default, so clicks are not silenced this way.
void Button::SetSoundPlayer(SoundPlayer player) { soundPlayer() = player ? std::move(player) : playPackageSound; }

Button::Button() {
    // Registered in the constructor, so these handlers come before any that users of the button
    // add.
    OnTouchBegin().Add([this](EventContext& c) { onTouchBegin(c); });
    OnTouchEnd().Add([this](EventContext& c) { onTouchEnd(c); });
    OnClick().Add([this](EventContext& c) { onClick(c); });
}

void Button::Attach() {
    _titleObject = GetChild("title");
    _iconObject = GetChild("icon");
    _buttonController = GetController("button");
    // Lets SetupAfterAdd skip a second search for the parts.
    _attached = true;
    applyTitle();
    applyIcon();
    refreshState();
}

// The item's mode and click sound, then its parts.
void Button::ConstructFromResource() {
    // The base class goes first, so that the children and controllers are there when Attach looks
    // for them.
    Component::ConstructFromResource();
    if (const auto& item = GetPackageItem()) {
        const auto& d = item->Desc;
        const std::string mode = json_fields::Text(d, "mode", "common");
        // An unknown mode text falls back to Common.
        SetMode(mode == "check" ? ButtonMode::Check : mode == "radio" ? ButtonMode::Radio : ButtonMode::Common);
        // The current value serves as the default, so an item without a "sound" entry changes
        // nothing.
        Sound = json_fields::Text(d, "sound", Sound);
        SoundVolumeScale = json_fields::Number(d, "volume", SoundVolumeScale);
    }
    Attach();
}

void Button::SetTitle(std::string title) {
    _title = std::move(title);
    applyTitle();
}

void Button::SetSelectedTitle(std::string title) {
    _selectedTitle = std::move(title);
    applyTitle();
}

void Button::SetIcon(std::string icon) {
    _icon = std::move(icon);
    applyIcon();
}

void Button::SetSelectedIcon(std::string icon) {
    _selectedIcon = std::move(icon);
    applyIcon();
}

void Button::applyTitle() {
    if (IsDisposed()) return;
    // With title "Play" and selected title "Pause", a selected button shows "Pause"; with an empty
    // selected title it keeps "Play".
    const std::string& shown = _selected && !_selectedTitle.empty() ? _selectedTitle : _title;
    auto object = _titleObject.lock();
    if (!object) return;
    if (auto* text = dynamic_cast<TextField*>(object.get())) text->SetText(shown);
    else if (auto* button = dynamic_cast<Button*>(object.get())) button->SetTitle(shown);
}

void Button::applyIcon() {
    if (IsDisposed()) return;
    const std::string& shown = _selected && !_selectedIcon.empty() ? _selectedIcon : _icon;
    auto object = _iconObject.lock();
    if (!object) return;
    if (auto* loader = dynamic_cast<Loader*>(object.get())) loader->SetUrl(shown);
    else if (auto* button = dynamic_cast<Button*>(object.get())) button->SetIcon(shown);
}

void Button::SetMode(ButtonMode mode) {
    const auto m = static_cast<std::int32_t>(mode);
    // An enum can hold a number outside its names, for instance after a cast, so the range is
    // checked on the integer.
    if (IsDisposed() || mode == _mode || m < 0 || m > 2) return;
    _mode = mode;
    if (_mode == ButtonMode::Common) SetSelected(false);
}

void Button::SetSelected(bool selected) {
    // Raises no event: onClick dispatches the change itself, so setting the selection from code
    // stays silent.
    if (IsDisposed() || _mode == ButtonMode::Common || selected == _selected) return;
    _selected = selected;
    applyTitle();
    applyIcon();
    refreshState();
}

bool Button::hasPage(const char* page) const {
    auto c = _buttonController.lock();
    return c && c->HasPage(page);
}

void Button::setState(const char* state) {
    // Recorded even when there is no controller or it lacks the page, so State() still tells the
    // look.
    _state = state;
    if (auto c = _buttonController.lock(); c && c->HasPage(state)) c->SetSelectedPage(state);
}

// The page for the current selection, press and gray.
void Button::refreshState() {
    // Gray wins over press and selection, but only with a "disabled" page. A selected gray button
    // without a "selectedDisabled" page shows "disabled"; without either it stays on "up" or
    // "down".
    if (Grayed() && hasPage(Disabled)) {
        setState(_selected && hasPage(SelectedDisabled) ? SelectedDisabled : Disabled);
    } else if (_down || _selected) {
        setState(Down);
    } else {
        setState(Up);
    }
}

void Button::handleGrayedChanged() {
    // With a "disabled" page the controller shows the gray look; the children keep their colours.
    if (hasPage(Disabled)) refreshState();
    else Component::handleGrayedChanged();
}

void Button::onTouchBegin(EventContext& context) {
    if (IsDisposed()) return;
    _down = true;
    context.CaptureTouch();
    refreshState();
}

void Button::onTouchEnd(EventContext&) {
    // An end without a matching begin is ignored.
    if (IsDisposed() || !_down) return;
    _down = false;
    // A selected button stays on the "down" page after the touch has ended.
    refreshState();
}

void Button::onClick(EventContext&) {
    if (IsDisposed()) return;
    // Without a sound of its own a button plays the toolkit's default one.
    if (!Sound.empty() && soundPlayer()) soundPlayer()(Sound, SoundVolumeScale);
    else if (!Settings::ButtonSound.empty() && soundPlayer())
        soundPlayer()(Settings::ButtonSound, Settings::ButtonSoundVolume * SoundVolumeScale);
    // Checked after the sound, so a button that leaves its selection to scripts is still heard.
    if (!ChangeStateOnClick) return;
    if (_mode == ButtonMode::Check) {
        // Selected before the event goes out, so listeners read the new value.
        SetSelected(!_selected);
        DispatchEvent(ChangedEvent);
    } else if (_mode == ButtonMode::Radio && !_selected) {
        // Reached only when not yet selected: further clicks on a selected radio button raise no
        // change.
        SetSelected(true);
        DispatchEvent(ChangedEvent);
    }
}

void Button::FireClick() {
    if (IsDisposed()) return;
    // The button's own click handler came first, so the change happens before scripts hear of it.
    DispatchEvent(EventType::Click);
}

void Button::SetupBeforeAdd(const nlohmann::json& desc) { Component::SetupBeforeAdd(desc); }

// The instance's own title, icon, selection and sound, over what its item says.
void Button::SetupAfterAdd(const nlohmann::json& d) {
    Component::SetupAfterAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // Covers a button that was set up without ConstructFromResource having attached its parts.
    if (!_attached) Attach();
    // The setters run only for keys that are present, so what the item supplied stays otherwise.
    if (d.contains("title")) SetTitle(json_fields::Text(d, "title", _title));
    if (d.contains("selectedTitle")) SetSelectedTitle(json_fields::Text(d, "selectedTitle", _selectedTitle));
    if (d.contains("icon")) SetIcon(json_fields::Text(d, "icon", _icon));
    if (d.contains("selectedIcon")) SetSelectedIcon(json_fields::Text(d, "selectedIcon", _selectedIcon));
    Sound = json_fields::Text(d, "sound", Sound);
    SoundVolumeScale = json_fields::Number(d, "volume", SoundVolumeScale);
    // Applied after the titles and icons; a Common button ignores it.
    SetSelected(json_fields::Flag(d, "selected", _selected));
}

}  // namespace ui
