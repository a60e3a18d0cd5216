#pragma once

#include <memory>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/ui/ui_panel.h"

namespace ui {
class Button;
class Component;
}  // namespace ui

namespace Game {

// A start-up notice: fetches a small JSON document ({"enable": bool, "content": text}) and, when it
// is enabled, shows its text over everything until the player closes it. The operator switches it
// on the server. Nothing in the host calls Init or Show; scene events do.
class Notice : public engine::Behaviour {
public:
    engine::Ref<ui::UIPanel> panel;
    std::string DevNoticeUrl;  // never read
    std::string ReleaseNoticeUrl;

    // Takes the panel's UI, puts it on top, hides it, and makes both buttons close the notice.
    // Raises NullReferenceException without a panel or its buttons.
    void Init();
    // Fetches the document (GET, 5 seconds); the last answer to arrive decides the visibility.
    // Raises NullReferenceException before Init.
    void Show();
    // Destroys the notice's own scene object (and the panel with it when it is on or below it).
    void Close();

    static constexpr std::int32_t SortingOrder = 2147483646;

    // Makes "Game.Notice" an authored component.
    static void RegisterAuthoredType();

private:
    void apply(const std::string& text);

    std::shared_ptr<ui::Button> _btnClose;
    std::shared_ptr<ui::Button> _btnSure;
    std::shared_ptr<ui::Component> _component;
};

}  // namespace Game
