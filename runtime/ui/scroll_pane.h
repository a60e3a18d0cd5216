#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/events.h"

namespace ui {

class Component;
class Object;
class ScrollBar;

enum class ScrollType : std::int32_t { Horizontal = 0, Vertical = 1, Both = 2 };

// Scrolls a component's children: the view is the owner's area inside its margins, the content the
// children's extent (or what a list lays out). Positions are in design pixels, 0 at the content's top
// left, up to the overlap (content minus view). Touches drag the content, a release carries on by
// inertia and a pull beyond an edge springs back; all motion advances frame by frame.
class ScrollPane : public EventDispatcher, public std::enable_shared_from_this<ScrollPane> {
public:
    // Makes `owner` scroll (its children move into the pane's content container); a component that
    // scrolls already keeps its pane. The pane lives as long as the owner or a script holds it.
    static std::shared_ptr<ScrollPane> Setup(Component& owner, ScrollType type, Margin margin = {});
    // Setup from a description: "margin" {left, top, right, bottom}, "bounceBack" (default true),
    // and the urls of scroll bar items, "verticalScrollBar" and "horizontalScrollBar".
    static std::shared_ptr<ScrollPane> SetupFrom(Component& owner, ScrollType type, const nlohmann::json& description);
    ~ScrollPane() override;
    ScrollPane(const ScrollPane&) = delete;
    ScrollPane& operator=(const ScrollPane&) = delete;

    // Null once the owner is gone or disposed.
    Component* Owner() const;
    ScrollType Type() const { return _type; }

    float PosX() const { return settled().x; }
    float PosY() const { return settled().y; }
    // Clamped into 0..overlap. Animated, the content glides there over a short time; otherwise it
    // moves at once and any motion in progress stops.
    void SetPosX(float value, bool animated = false);
    void SetPosY(float value, bool animated = false);
    void SetPos(float x, float y, bool animated = false);
    // 0..1 of the overlap; 0 while the content fits the view.
    float PercX() const;
    float PercY() const;
    void SetPercX(float value, bool animated = false);
    void SetPercY(float value, bool animated = false);
    bool IsTopMost() const { return PosY() <= 0; }
    bool IsBottomMost() const { return PosY() >= OverlapHeight(); }
    bool IsLeftMost() const { return PosX() <= 0; }
    bool IsRightMost() const { return PosX() >= OverlapWidth(); }

    void ScrollTop(bool animated = false) { SetPosY(0, animated); }
    void ScrollBottom(bool animated = false) { SetPosY(OverlapHeight(), animated); }
    void ScrollLeft(bool animated = false) { SetPosX(0, animated); }
    void ScrollRight(bool animated = false) { SetPosX(OverlapWidth(), animated); }
    // By ScrollStep × ratio.
    void ScrollUp(float ratio = 1, bool animated = false);
    void ScrollDown(float ratio = 1, bool animated = false);
    void ScrollLeftBy(float ratio = 1, bool animated = false);
    void ScrollRightBy(float ratio = 1, bool animated = false);

    // Brings a rectangle of the content (content coordinates) into the view: the least move that
    // shows it whole, or its top left at the view's top left with setFirst (or when it is larger
    // than the view).
    void ScrollToView(engine::Rect rect, bool animated = false, bool setFirst = false);
    // The same for an object under the owner; objects elsewhere are ignored.
    void ScrollToView(const Object& object, bool animated = false, bool setFirst = false);
    bool IsChildInView(const Object& object) const;

    float ViewWidth() const { return _viewSize.x; }
    float ViewHeight() const { return _viewSize.y; }
    void SetViewWidth(float value);
    void SetViewHeight(float value);
    // The extent of the owner's visible children (right and bottom edges).
    float ContentWidth() const { return content().x; }
    float ContentHeight() const { return content().y; }
    float OverlapWidth() const;
    float OverlapHeight() const;
    const Margin& GetMargin() const { return _margin; }

    // Options.
    bool BouncebackEffect = true;   // pulls beyond an edge spring back; off: the content stops there
    bool TouchEffect = true;        // touches drag the content
    bool Inertia = true;            // a release carries on and slows down
    float DecelerationRate = 0.967f;  // speed kept per 1/60 s of inertia
    float ScrollStep = 25;
    // Design pixels a touch moves before it drags (so that taps stay taps).
    float TouchSensitivity = 8;

    bool IsDragging() const { return _dragging; }
    // True while an animated scroll, inertia or a spring-back runs.
    bool IsMoving() const { return _motion != Motion::None; }
    // Ends a drag in progress where it is (no inertia); the touch no longer drags.
    void CancelDragging();
    // Stops any motion where it is.
    void StopMotion();

    // Raised on every change of position; ScrollEnd when a motion (animated scroll, inertia,
    // spring-back) or a drag that leaves nothing moving comes to rest; pull events when a drag is
    // released beyond the top (PullDownRelease) or the bottom (PullUpRelease).
    static constexpr char ScrollEvent[] = "onScroll";
    static constexpr char ScrollEndEvent[] = "onScrollEnd";
    static constexpr char PullDownReleaseEvent[] = "onPullDownRelease";
    static constexpr char PullUpReleaseEvent[] = "onPullUpRelease";
    EventListener& OnScroll() { return Listener(ScrollEvent); }
    EventListener& OnScrollEnd() { return Listener(ScrollEndEvent); }
    EventListener& OnPullDownRelease() { return Listener(PullDownReleaseEvent); }
    EventListener& OnPullUpRelease() { return Listener(PullUpReleaseEvent); }

    // The bars that show and move the position; they sit over the owner's view, at its right (the
    // vertical bar) and bottom (the horizontal one), and do not scroll. Null removes one.
    void SetVerticalScrollBar(std::shared_ptr<ScrollBar> bar);
    void SetHorizontalScrollBar(std::shared_ptr<ScrollBar> bar);
    const std::shared_ptr<ScrollBar>& VerticalScrollBar() const { return _vtBar; }
    const std::shared_ptr<ScrollBar>& HorizontalScrollBar() const { return _hzBar; }

    // The display object that holds the owner's children, offset by the scroll position.
    Container& ContentContainer() { return *_container; }
    // The view in the owner's coordinates.
    engine::Rect ViewRect() const { return {_margin.left, _margin.top, _viewSize.x, _viewSize.y}; }

    // Called by the owner: its size changed; its children moved, resized, came or went (the
    // content's extent is measured again when next needed).
    void OnOwnerSizeChanged();
    void SetContentDirty();
    void Dispose();
    bool IsDisposed() const { return _disposed; }

    std::shared_ptr<EventDispatcher> SharedDispatcher() override { return shared_from_this(); }

    // Animated scrolls and spring-backs take this long (seconds).
    static constexpr float AnimationDuration = 0.5f;
    static constexpr float BounceDuration = 0.3f;

private:
    enum class Motion { None, Tween, Inertia };
    ScrollPane(Component& owner, ScrollType type, Margin margin);
    void install();
    // The content's extent, measured again when the children changed.
    engine::Vector2 content() const;
    // The position as it stands once a content change is applied (kept inside the new overlap).
    engine::Vector2 settled() const;
    void applyPending();

    bool scrollsX() const { return _type != ScrollType::Vertical; }
    bool scrollsY() const { return _type != ScrollType::Horizontal; }
    engine::Vector2 clampPos(engine::Vector2 p) const;
    void moveTo(engine::Vector2 target, bool animated, float duration);
    void setPosNow(engine::Vector2 p);  // writes the position, moves the content, raises Scroll
    void applyContentOffset();
    void cullContent();
    void setBar(std::shared_ptr<ScrollBar>& slot, std::shared_ptr<ScrollBar> bar, bool vertical);
    void layoutBars();
    // The bars show the position and the share in view.
    void updateBars();

    void onTouchBegin(EventContext& context);
    void onClickCapture(EventContext& context);
    void onTouchMove(EventContext& context);
    void onTouchEnd(EventContext& context);
    engine::Vector2 touchInOwner(const EventContext& context) const;

    void startFrameUpdates();
    void stopFrameUpdates();
    void frameUpdate();
    void finishMotion();

    std::weak_ptr<Object> _ownerRef;
    Component* _owner = nullptr;
    ScrollType _type;
    Margin _margin;
    std::unique_ptr<Container> _container;
    engine::Vector2 _viewSize, _pos;
    mutable engine::Vector2 _contentSize;
    mutable bool _measure = true;  // the children changed since the content was measured
    bool _clampPending = false;    // ... and the position has not been brought inside since
    bool _disposed = false;

    // Dragging.
    bool _touchDown = false, _dragging = false;
    int _touchId = -1;
    engine::Vector2 _touchStart, _posAtTouch, _lastTouchPos, _velocity;
    double _lastMoveTime = 0;

    // Motion.
    Motion _motion = Motion::None;
    engine::Vector2 _tweenFrom, _tweenTo;
    float _tweenElapsed = 0, _tweenDuration = 0;
    int _frameToken = 0;
    unsigned _frameResetCount = 0;

    std::shared_ptr<ScrollBar> _vtBar, _hzBar;

    int _listenerTokens[4] = {0, 0, 0, 0};
    bool _suppressClick = false;
};

}  // namespace ui
