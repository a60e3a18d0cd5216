/*
 * Fetches a JSON document and shows or hides a notice panel by it. Init() must come first, since
 * it finds the component that the other steps work on and leaves it hidden. Show() then sends the
 * request, and its answer goes through apply(), which alone makes the panel visible. Both buttons
 * lead to Close().
 */
#include "game/scene/notice.h"

#include "game/scene/while_alive.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/json/json_value.h"
#include "runtime/ui/button.h"
#include "runtime/ui/component.h"
#include "runtime/ui/text_field.h"
#include "services/http_request.h"
#include "services/json_helper.h"

namespace Game {

void Notice::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Component<Notice>("Game.Notice")
            .Field("panel", &Notice::panel)
            .Field("DevNoticeUrl", &Notice::DevNoticeUrl)
            .Field("ReleaseNoticeUrl", &Notice::ReleaseNoticeUrl);
        return true;
    }();
    (void)registered;
}

void Notice::Init() {
    if (!panel || !panel.Alive()) throw engine::NullReferenceException("Notice.Init: panel is not set");
    _component = panel->UI();
    if (!_component) throw engine::NullReferenceException("Notice.Init: the panel has no UI");
    _component->SetSortingOrder(SortingOrder);
    _component->SetVisible(false);
    // The cast gives null for a missing child and for one that is not a button, so the check below
    // covers both.
    _btnClose = std::dynamic_pointer_cast<ui::Button>(_component->GetChild("btn_close"));
    _btnSure = std::dynamic_pointer_cast<ui::Button>(_component->GetChild("btn_ok"));
    if (!_btnClose || !_btnSure) throw engine::NullReferenceException("Notice.Init: the notice has no \"btn_close\" or \"btn_ok\"");
    for (const auto& button : {_btnClose, _btnSure})
        button->OnClick().Add(WhileAlive(*this, [](Notice& self, ui::EventContext&) { self.Close(); }));
}

void Notice::Show() {
    if (!_component) throw engine::NullReferenceException("Notice.Show: Init has not run");
    auto request = std::make_shared<Tovik::HttpRequest>();
    // The request owns OnComplete, so a shared pointer to itself in that callback would be a cycle
    // that keeps it alive.
    std::weak_ptr<Tovik::HttpRequest> weak = request;
    request->OnComplete = [component = std::weak_ptr<ui::Component>(_component), weak,
                           alive = WhileAlive(*this, [](Notice& self, const std::string& text) { self.apply(text); })] {
        auto ui = component.lock();
        auto held = weak.lock();
        // The answer may come after the panel was disposed of; it is then dropped unread.
        if (!ui || ui->IsDisposed() || !held) return;
        alive(held->ResponseText());
    };
    request->Send("GET", ReleaseNoticeUrl, std::nullopt, 5);
}

// Works from top to bottom and stops at the first bad part, so visibility is settled before the
// text. With {"enable": true} alone the panel appears with the text it already had and a warning
// is logged; with "enable" false the panel is hidden and "content" is not looked at.
void Notice::apply(const std::string& text) {
    if (!_component || _component->IsDisposed()) return;
    // A document the operator got wrong changes nothing it has not reached yet; it is logged.
    try {
        const json::Value document = Tovik::JsonHelper::ToObject(text);
        // A document that is no object, such as an array, takes the same path as one without
        // "enable".
        const json::Value* enable = document.IsObject() ? document.Find("enable") : nullptr;
        if (!enable || !enable->IsBoolean()) {
            engine::Log::Warning("Notice: the document has no boolean \"enable\"");
            return;
        }
        _component->SetVisible(enable->ToBool());
        if (!enable->ToBool()) return;
        const json::Value* content = document.Find("content");
        if (!content || !content->IsString()) {
            engine::Log::Warning("Notice: the document has no text \"content\"");
            return;
        }
        auto message = std::dynamic_pointer_cast<ui::TextField>(_component->GetChild("txt_msg"));
        if (!message) throw engine::NullReferenceException("Notice: the notice has no \"txt_msg\"");
        message->SetText(content->ToString());
    } catch (const std::exception& e) {
        // Catches the missing "txt_msg" above as well as parse errors, so these do not escape into
        // the request's callback.
        engine::Log::Warning(std::string("Notice: ") + e.what());
    }
}

void Notice::Close() {
    if (auto own = GetSceneObject()) engine::Object::Destroy(own);
}

}  // namespace Game
