/*
 * Collects injected touches and keys between frames and turns them into the steady view a frame
 * reads. BeginTouch, MoveTouch, EndTouch, PressKey and ReleaseKey change the injected half of
 * State; BeginFrame carries it into the frame half, works out touch phases and sends pointer
 * events to the collider a finger went down on. The getters read the frame half, so an injected
 * change shows after the next BeginFrame. The mouse is derived from the first touch.
 */
#include "runtime/engine/input.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "runtime/engine/camera.h"
#include "runtime/engine/collider_2d.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

struct Finger {
    Vector2 position;
    bool down = true;      // false once ended, until the frame takes it
    bool began = true;     // began since the last frame
    Ref<Collider2D> pressed;  // the collider the finger went down on
    Ref<Camera> camera;       // the camera it was seen through
};

struct State {
    // Injected since the last frame.
    std::map<int, Finger> fingers;
    std::set<int> keysDown;       // held, as injected
    std::set<int> pressedSince;   // went down since the last frame
    std::set<int> releasedSince;  // went up since the last frame
    // As this frame sees it.
    std::vector<Touch> touches;
    std::map<int, Vector2> lastPositions;
    std::set<int> keys, keysPressed, keysReleased;
    bool mouse = false, mouseDown = false, mouseUp = false;
    Vector3 mousePosition;
};

State& state() {
    static State s;
    return s;
}

// Kept apart from State, so Reset leaves the blocker in place.
std::function<bool(Vector2)>& touchBlocker() {
    static std::function<bool(Vector2)> blocker;
    return blocker;
}

// Gives an empty list for no collider or an inactive object, which lets send be called without
// checking first; disabled handlers are left out.
std::vector<PointerHandler*> handlersOn(const Ref<Collider2D>& collider) {
    std::vector<PointerHandler*> out;
    auto object = collider ? collider->GetSceneObject() : Ref<SceneObject>();
    if (!object || !object->ActiveInHierarchy()) return out;
    for (auto& c : object->GetComponents<Component>())
        if (auto* h = dynamic_cast<PointerHandler*>(c.Get()); h && c->IsEnabledInHierarchy()) out.push_back(h);
    return out;
}

// Sends one event to the handlers on the collider's object; one that throws is logged and the rest go on.
template <class F>
void send(const Ref<Collider2D>& collider, PointerHandler::Event event, F&& call) {
    auto handlers = handlersOn(collider);
    if (handlers.empty()) return;
    if (event.camera) {
        // Finds where the finger's ray meets the collider's own z = 0 plane. In local space a
        // start at z = -10 with a step of 1 needs factor 10, and the same factor serves on the
        // world ray because the transform keeps ratios along a line. A ray almost parallel to the
        // plane leaves worldPosition as it was.
        const Ray ray = event.camera->ScreenPointToRay({event.screenPosition.x, event.screenPosition.y, 0});
        const Matrix4 toLocal = collider->GetTransform()->WorldToLocal();
        const Vector3 o = toLocal.TransformPoint(ray.origin);
        const Vector3 d = toLocal.TransformPoint(ray.origin + ray.direction) - o;
        if (std::abs(d.z) > 1e-9f) event.worldPosition = ray.origin + ray.direction * (-o.z / d.z);
    }
    for (PointerHandler* h : handlers) {
        auto* component = dynamic_cast<Component*>(h);
        if (!component || !component->IsAlive()) continue;
        Lifecycle::Guarded(*component, [&] { call(*h, event); });
    }
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw Exception("there is no touch " + std::to_string(index) + " (touches: " + std::to_string(t.size()) + ")");
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return state().touches; }

bool Input::GetKey(KeyCode key) { return state().keys.contains(static_cast<int>(key)); }
bool Input::GetKeyDown(KeyCode key) { return state().keysPressed.contains(static_cast<int>(key)); }
bool Input::GetKeyUp(KeyCode key) { return state().keysReleased.contains(static_cast<int>(key)); }
bool Input::GetMouseButton(int button) { return button == 0 && state().mouse; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
Vector3 Input::MousePosition() { return state().mousePosition; }

void Input::BeginTouch(int fingerId, Vector2 position) {
    auto& fingers = state().fingers;
    auto it = fingers.find(fingerId);
    // A second begin for a finger that is still down just moves it, so it keeps its pressed
    // collider and does not read as Began again.
    if (it != fingers.end() && it->second.down) {
        it->second.position = position;
        return;
    }
    Finger finger;
    finger.position = position;
    fingers[fingerId] = finger;
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    auto it = state().fingers.find(fingerId);
    if (it != state().fingers.end() && it->second.down) it->second.position = position;
}

void Input::EndTouch(int fingerId) {
    auto it = state().fingers.find(fingerId);
    // This just marks the finger; BeginFrame still has to report the lift before it drops the
    // entry.
    if (it != state().fingers.end()) it->second.down = false;
}

void Input::PressKey(KeyCode key) {
    auto& s = state();
    // insert tells whether the key was new, so repeated presses of a held key give a single
    // GetKeyDown.
    if (s.keysDown.insert(static_cast<int>(key)).second) s.pressedSince.insert(static_cast<int>(key));
}

void Input::ReleaseKey(KeyCode key) {
    auto& s = state();
    if (s.keysDown.erase(static_cast<int>(key))) s.releasedSince.insert(static_cast<int>(key));
}

void Input::BeginFrame() {
    auto& s = state();
    // A key tapped between two frames is no longer in keysDown but is in both "since" sets, so
    // GetKey, GetKeyDown and GetKeyUp all read true for this frame and false in the next.
    s.keys = s.keysDown;
    s.keysPressed = std::exchange(s.pressedSince, {});
    s.keysReleased = std::exchange(s.releasedSince, {});
    // A key pressed and released between two frames still reads as down for one frame.
    for (int k : s.keysPressed) s.keys.insert(k);

    const bool hadMouse = s.mouse;
    s.touches.clear();
    const std::vector<Ref<Camera>> cameras = Camera::InputCameras();
    struct Pending {
        int id;
        Finger* finger;
        Touch touch;
    };
    std::vector<Pending> events;
    for (auto& [id, finger] : s.fingers) {
        Touch t;
        t.fingerId = id;
        t.position = finger.position;
        auto last = s.lastPositions.find(id);
        t.deltaPosition = finger.began || last == s.lastPositions.end() ? Vector2{} : finger.position - last->second;
        // Began is tested first: a finger that went down and up between two frames reads Began now
        // and Ended in the next frame. A move from (10, 10) to (13, 10) gives delta (3, 0) and
        // Moved, but with a lift in the same interval it reads Ended.
        t.phase = finger.began ? TouchPhase::Began
                  : !finger.down ? TouchPhase::Ended
                  : (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                       : TouchPhase::Stationary;
        s.touches.push_back(t);
        s.lastPositions[id] = finger.position;
        // The pointer into the map stays valid when other fingers are added, since std::map nodes
        // do not move.
        events.push_back({id, &finger, t});
    }
    // The map is ordered by id, so the lowest finger id plays the mouse. The pointer is taken
    // after the list is filled, as push_back may move the touches.
    const Touch* first = s.touches.empty() ? nullptr : &s.touches.front();
    s.mouse = first && first->phase != TouchPhase::Ended;
    s.mouseDown = first && first->phase == TouchPhase::Began;
    s.mouseUp = (first && first->phase == TouchPhase::Ended) || (hadMouse && !first);
    if (first) s.mousePosition = {first->position.x, first->position.y, 0};

    // Pointer events: down on the collider under the finger, drags and the lift to that same collider.
    for (auto& e : events) {
        Finger& f = *e.finger;
        if (e.touch.phase == TouchPhase::Began) {
            // The camera drawn last takes the touch, among those drawing the layer of what is under it.
            f.camera = cameras.empty() ? Ref<Camera>() : cameras.front();
            // Asked once per new finger. A blocked touch still shows in Touches() and can act as
            // the mouse, but it presses no collider and so sends no pointer events.
            const bool blocked = touchBlocker() && touchBlocker()(f.position);
            for (const auto& camera : cameras) {
                if (blocked) break;
                f.pressed = Physics2D::GetRayIntersection(camera->ScreenPointToRay({f.position.x, f.position.y, 0}),
                                                          1e30f, camera->CullingMask());
                if (f.pressed) {
                    f.camera = camera;
                    break;
                }
            }
        }
        PointerHandler::Event event{e.id, e.touch.position, e.touch.deltaPosition, {}, f.camera};
        if (e.touch.phase == TouchPhase::Began) {
            f.began = false;
            if (f.pressed) send(f.pressed, event, [](PointerHandler& h, const auto& ev) { h.OnPointerDown(ev); });
            if (!f.down) {  // began and ended between two frames: a tap
                send(f.pressed, event, [](PointerHandler& h, const auto& ev) { h.OnPointerUp(ev); });
                // Without this, the Ended phase in the next frame would send a second OnPointerUp.
                f.pressed.Reset();
            }
        } else if (e.touch.phase == TouchPhase::Moved) {
            if (f.pressed) send(f.pressed, event, [](PointerHandler& h, const auto& ev) { h.OnPointerDrag(ev); });
        } else if (e.touch.phase == TouchPhase::Ended) {
            if (f.pressed) send(f.pressed, event, [](PointerHandler& h, const auto& ev) { h.OnPointerUp(ev); });
            f.pressed.Reset();
        }
    }
    // Fingers seen lifted this frame are gone from the next one.
    for (const auto& e : events)
        if (e.touch.phase == TouchPhase::Ended) {
            s.lastPositions.erase(e.id);
            s.fingers.erase(e.id);
        }
}

void Input::SetTouchBlocker(std::function<bool(Vector2)> blocker) { touchBlocker() = std::move(blocker); }

// Forgets held keys and fingers without sending any up event.
void Input::Reset() { state() = State{}; }

}  // namespace engine
