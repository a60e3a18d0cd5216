/*
 * Shows windows as children of a root, with dragging, a close button, deferred initialisation and
 * a shared modal layer. ShowOn adds the window, then either starts Init or runs the show
 * animation; when sources must load first, finishInit resumes the show. Hiding removes the window
 * from its parent, and the removal event leads to onRemoved, which clears the showing state and
 * calls onHide. Changes of modality, order or presence go through adjustModalLayer, which works
 * the layer's place out anew from the root's children.
 */
#include "runtime/ui/window.h"

#include "runtime/ui/graph.h"
#include "runtime/ui/root.h"
#include "runtime/ui/settings.h"

namespace ui {

namespace {

// The dark layer below the topmost modal window of the stage's root; the root holds it while it
// shows.
struct ModalLayer {
    // Weak, so this static record never keeps a root or its layer alive after the tree has let go.
    std::weak_ptr<Root> root;
    std::weak_ptr<Graph> layer;
};

ModalLayer& modalLayer() {
    static ModalLayer m;
    return m;
}

void adjustModalLayer(const std::shared_ptr<Root>& root) {
    if (!root || root->IsDisposed()) return;
    auto& m = modalLayer();
    auto layer = m.layer.lock();
    // There is one layer for all roots: when another root asks, the old layer is disposed and a
    // new one made if needed.
    if (m.root.lock() != root) {
        if (layer) layer->Dispose();
        layer.reset();
        m.root = root;
    }
    int top = -1;
    // Searches from the top down and stops at the first modal window found.
    for (int i = root->NumChildren() - 1; i >= 0 && top < 0; --i)
        if (auto* w = dynamic_cast<Window*>(root->GetChildAt(i).get()); w && w->Modal()) top = i;
    if (top < 0) {
        if (layer && layer->Parent() == root) root->RemoveChild(layer, true);
        return;
    }
    if (!layer || layer->IsDisposed()) {
        layer = std::make_shared<Graph>();
        layer->SetName("ModalLayer");
        m.layer = layer;
    }
    layer->SetSize(root->Width(), root->Height());
    layer->DrawRect(root->Width(), root->Height(), 0, Settings::ModalLayerColor, Settings::ModalLayerColor);
    const int at = root->GetChildIndex(layer.get());
    if (at < 0) root->AddChildAt(layer, top);
    else root->SetChildIndex(layer, at < top ? top - 1 : top);
}

}  // namespace

Window::Window() {
    BringToFrontOnClick = Settings::BringWindowToFrontOnClick;
    OnTouchBegin().AddCapture([this](EventContext&) {
        if (BringToFrontOnClick && IsShowing() && !IsTop()) BringToFront();
    });
    OnRemovedFromStage().Add([this](EventContext&) { onRemoved(); });
}

void Window::SetContentPane(const std::shared_ptr<Component>& pane) {
    if (IsDisposed() || pane == _contentPane) return;
    if (_contentPane) RemoveChild(_contentPane);
    _contentPane = pane;
    if (!pane) return;
    // At the bottom, so children added to the window directly stay above the pane.
    AddChildAt(pane, 0);
    SetSize(pane->Width(), pane->Height());
    auto frame = std::dynamic_pointer_cast<Component>(pane->GetChild("frame"));
    _frame = frame;
    if (frame) {
        SetCloseButton(frame->GetChild("closeButton"));
        SetDragArea(frame->GetChild("dragArea"));
        _contentArea = frame->GetChild("contentArea");
    }
}

void Window::SetCloseButton(const std::shared_ptr<Object>& button) {
    if (IsDisposed()) return;
    // The old button may already be gone; the token is used only on the button that issued it.
    if (auto old = _closeButton.lock(); old && _closeToken) old->OnClick().Remove(_closeToken);
    _closeToken = 0;
    _closeButton = button;
    if (button) _closeToken = button->OnClick().Add([this](EventContext&) { Hide(); });
}

void Window::SetDragArea(const std::shared_ptr<Object>& area) {
    if (IsDisposed()) return;
    // The tokens are kept in the order begin, move, end, and each must go back to the event it
    // came from.
    if (auto old = _dragArea.lock(); old && _dragTokens.size() == 3) {
        old->OnTouchBegin().Remove(_dragTokens[0]);
        old->OnTouchMove().Remove(_dragTokens[1]);
        old->OnTouchEnd().Remove(_dragTokens[2]);
    }
    _dragTokens.clear();
    _dragTouch = -1;
    _dragArea = area;
    if (!area) return;
    _dragTokens = {area->OnTouchBegin().Add([this](EventContext& c) { onDragBegin(c); }),
                   area->OnTouchMove().Add([this](EventContext& c) { onDragMove(c); }),
                   area->OnTouchEnd().Add([this](EventContext& c) { onDragEnd(c); })};
}

void Window::onDragBegin(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    auto parent = Parent();
    // A drag in progress ignores further touches, so a second finger cannot take it over.
    if (IsDisposed() || !input || !parent || _dragTouch >= 0) return;
    context.CaptureTouch();
    _dragTouch = input->touchId;
    // Measured in the parent's space, which stays put while the window itself moves.
    _dragStart = parent->GlobalToLocal(input->Position());
    _dragFrom = XY();
}

void Window::onDragMove(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    auto parent = Parent();
    if (IsDisposed() || !input || !parent || input->touchId != _dragTouch) return;
    const engine::Vector2 now = parent->GlobalToLocal(input->Position());
    // Always from the drag's start, so no error builds up: from (100, 50), grabbed at (10, 10) and
    // now at (25, 5), the window goes to (115, 45).
    SetXY(_dragFrom.x + now.x - _dragStart.x, _dragFrom.y + now.y - _dragStart.y);
}

void Window::onDragEnd(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (input && input->touchId == _dragTouch) _dragTouch = -1;
}

void Window::SetModal(bool modal) {
    if (IsDisposed() || modal == _modal) return;
    _modal = modal;
    if (IsShowing()) adjustModalLayer(_shownOn.lock());
}

void Window::Show() { ShowOn(Root::Instance()); }

void Window::ShowOn(const std::shared_ptr<Root>& root) {
    if (IsDisposed() || !root || root->IsDisposed()) return;
    // Asked before AddChild, after which the parent is the root in either case.
    const bool already = Parent() == root;
    root->AddChild(shared_from_this());
    // Set after AddChild: if leaving an earlier parent raises the removal event, onRemoved clears
    // this field and still finds the old root in it.
    _shownOn = root;
    adjustModalLayer(root);
    // A window that was already shown only has its place refreshed; the animation and onShown do
    // not run again.
    if (already && _shown) return;
    if (!_inited) {
        Init();
        return;  // shows once initialised
    }
    _shown = true;
    doShowAnimation();
}

void Window::Hide() {
    if (IsShowing()) doHideAnimation();
}

void Window::HideImmediately() {
    if (auto parent = Parent()) parent->RemoveChild(shared_from_this());
}

void Window::ToggleStatus() {
    // A showing window with another window above it is not hidden but goes through Show.
    if (IsTop()) Hide();
    else Show();
}

bool Window::IsShowing() const {
    auto parent = Parent();
    // Being a child of something else does not count: the parent must be the root given to ShowOn.
    return parent && parent == _shownOn.lock();
}

bool Window::IsTop() const {
    auto parent = Parent();
    if (!parent) return false;
    // Children that are not windows are skipped, so the modal layer or a plain component above
    // does not matter.
    for (int i = parent->NumChildren() - 1; i >= 0; --i)
        if (auto* w = dynamic_cast<Window*>(parent->GetChildAt(i).get())) return w == this;
    return false;
}

void Window::BringToFront() {
    auto parent = Parent();
    if (IsDisposed() || !parent) return;
    int to = parent->NumChildren() - 1;
    // Under a modal window a plain one comes up to the modal layer only.
    const auto layer = modalLayer().layer.lock();
    const int layerAt = layer && !_modal ? parent->GetChildIndex(layer.get()) : -1;
    // With children W, A, layer, M the layer is at 2, so W goes to 1: A, W, layer, M. A window
    // already above the layer goes to the very top.
    if (layerAt >= 0 && parent->GetChildIndex(this) < layerAt) to = layerAt - 1;
    parent->SetChildIndex(shared_from_this(), to);
    adjustModalLayer(std::dynamic_pointer_cast<Root>(parent));
}

void Window::Center() {
    if (IsDisposed()) return;
    std::shared_ptr<Component> area = Parent();
    if (!area) area = Root::Instance();
    // The casts drop the fraction to keep whole coordinates: 800 wide around 301 gives 249, not
    // 249.5.
    SetXY(static_cast<float>(static_cast<int>((area->Width() - Width()) / 2)),
          static_cast<float>(static_cast<int>((area->Height() - Height()) / 2)));
}

void Window::AddUISource(std::shared_ptr<UISource> source) {
    if (!IsDisposed() && source) _sources.push_back(std::move(source));
}

void Window::Init() {
    // A second call while sources load does nothing, so showing the window again meanwhile does
    // not start them twice.
    if (IsDisposed() || _inited || _pendingSources > 0) return;
    std::vector<std::shared_ptr<UISource>> waiting;
    for (auto& s : _sources)
        if (!s->Loaded()) waiting.push_back(s);
    if (waiting.empty()) {
        finishInit();
        return;
    }
    // The full count is set before any load starts; counting up in the loop would let a source
    // that finishes at once bring it to 0 too early.
    _pendingSources = static_cast<int>(waiting.size());
    std::weak_ptr<Object> self = weak_from_this();
    for (auto& s : waiting) {
        // One flag per source, so a repeated `done` cannot count down for a source still loading.
        auto once = std::make_shared<bool>(false);
        s->Load([self, once] {
            auto me = std::static_pointer_cast<Window>(self.lock());
            if (*once || !me || me->IsDisposed()) return;
            *once = true;
            if (--me->_pendingSources == 0) me->finishInit();
        });
    }
}

void Window::finishInit() {
    // Set before onInit, so a Show made from there takes the normal path; `_shown` then keeps the
    // code below from showing the window twice.
    _inited = true;
    onInit();
    // The hook may have disposed the window.
    if (IsDisposed()) return;
    // Shown while the sources loaded: the show goes on now.
    if (IsShowing() && !_shown) {
        _shown = true;
        doShowAnimation();
    }
}

void Window::onInit() {
    if (OnInitHook) {
        // Runs a copy, as the hook may replace or clear the member while it runs; the other two
        // hooks do the same.
        auto hook = OnInitHook;
        hook();
    }
}

void Window::onShown() {
    if (OnShownHook) {
        auto hook = OnShownHook;
        hook();
    }
}

void Window::onHide() {
    if (OnHideHook) {
        auto hook = OnHideHook;
        hook();
    }
}

void Window::doShowAnimation() { onShown(); }
void Window::doHideAnimation() { HideImmediately(); }

void Window::onRemoved() {
    // Read before the reset, since the layer of the root just left still has to be adjusted.
    auto root = _shownOn.lock();
    _shownOn.reset();
    _dragTouch = -1;
    adjustModalLayer(root);
    if (_shown) {
        // Cleared before onHide, so a Show made from there counts as a new one. A window removed
        // before it was initialised gets no onHide.
        _shown = false;
        onHide();
    }
}

void Window::Dispose() {
    if (IsDisposed()) return;
    // Parts may live outside the window: their handlers go first.
    SetCloseButton(nullptr);
    SetDragArea(nullptr);
    // Cleared before the base disposal, so a removal during it runs no script hook, though the
    // virtual onHide can still be called.
    OnInitHook = nullptr;
    OnShownHook = nullptr;
    OnHideHook = nullptr;
    _sources.clear();
    Component::Dispose();
}

}  // namespace ui
