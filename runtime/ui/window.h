#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/engine/vector.h"
#include "runtime/ui/component.h"

namespace ui {

class Root;

// Something a window needs before it is first shown (a package to register, a picture...).
class UISource {
public:
    virtual ~UISource() = default;
    virtual bool Loaded() const = 0;
    // Starts loading; `done` is called once, from a frame update, when it is loaded or has failed.
    virtual void Load(std::function<void()> done) = 0;
};

// A component shown on the root over what is there, with a content pane whose "frame" child may
// hold a "closeButton" (a click hides the window), a "dragArea" (dragging it moves the window) and a
// "contentArea". Shown, it comes to the top; a touch on it brings it to the top again. While a modal
// window shows, a dark layer lies right below the topmost one and takes the touches meant for what
// is under it. The first show initialises the window, after its content sources have loaded.
class Window : public Component {
public:
    Window();

    const std::shared_ptr<Component>& ContentPane() const { return _contentPane; }
    // Becomes the window's child and sets its size; its frame and parts are looked up.
    void SetContentPane(const std::shared_ptr<Component>& pane);
    std::shared_ptr<Component> Frame() const { return _frame.lock(); }
    std::shared_ptr<Object> CloseButton() const { return _closeButton.lock(); }
    void SetCloseButton(const std::shared_ptr<Object>& button);
    std::shared_ptr<Object> DragArea() const { return _dragArea.lock(); }
    void SetDragArea(const std::shared_ptr<Object>& area);
    std::shared_ptr<Object> ContentArea() const { return _contentArea.lock(); }
    void SetContentArea(const std::shared_ptr<Object>& area) { _contentArea = area; }

    bool Modal() const { return _modal; }
    void SetModal(bool modal);
    bool BringToFrontOnClick = true;

    // Shows on the stage's root, or on the given one.
    void Show();
    void ShowOn(const std::shared_ptr<Root>& root);
    // Runs the hide animation (by default none), which ends by hiding at once.
    void Hide();
    void HideImmediately();
    void ToggleStatus();
    bool IsShowing() const;
    // The last window on its root.
    bool IsTop() const;
    void BringToFront();
    // Places the window in the middle of its root (the stage's when it shows on none).
    void Center();

    void AddUISource(std::shared_ptr<UISource> source);
    // Loads the sources that are not loaded, then initialises; the first show does it.
    void Init();
    bool Inited() const { return _inited; }
    bool IsInitialising() const { return _pendingSources > 0; }

    // Hooks for scripts: after the window was initialised, once it shows, once it is hidden.
    std::function<void()> OnInitHook;
    std::function<void()> OnShownHook;
    std::function<void()> OnHideHook;

    void Dispose() override;

protected:
    virtual void onInit();
    virtual void onShown();
    virtual void onHide();
    // Ends by calling onShown (and HideImmediately); kinds that animate override them.
    virtual void doShowAnimation();
    virtual void doHideAnimation();

private:
    void finishInit();
    void onDragBegin(EventContext& context);
    void onDragMove(EventContext& context);
    void onDragEnd(EventContext& context);
    void onRemoved();

    std::shared_ptr<Component> _contentPane;
    std::weak_ptr<Component> _frame;
    std::weak_ptr<Object> _closeButton, _dragArea, _contentArea;
    int _closeToken = 0;
    std::vector<int> _dragTokens;
    bool _modal = false;
    bool _inited = false;
    bool _shown = false;
    int _pendingSources = 0;
    std::vector<std::shared_ptr<UISource>> _sources;
    std::weak_ptr<Root> _shownOn;
    int _dragTouch = -1;
    engine::Vector2 _dragStart, _dragFrom;
};

}  // namespace ui
