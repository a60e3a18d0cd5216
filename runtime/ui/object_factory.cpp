/*
 * Turns package items and display-list entries into UI objects, using one shared state that holds
 * a creator for each kind, the extensions that override them and the creation counters.
 * CreateObjectFromURL finds the item, NewObject picks a creator for it, and ConstructFromItem
 * assigns the item, requests its asset and lets the object construct itself. For a component that
 * leads to ConstructComponent, which takes prebuilt children or makes them through NewChild, and
 * so recurses into nested components. A depth counter tells outermost creations from nested ones,
 * whose objects add to the same counters.
 */
#include "runtime/ui/object_factory.h"

#include <array>
#include <deque>
#include <map>

#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/group.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/list.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/movie_clip.h"
#include "runtime/ui/package.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text/text_input.h"
#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/transition.h"
#include "runtime/ui/translation_helper.h"
#include "runtime/ui/tree.h"

namespace ui {

namespace {

// Indexed by ObjectKind: KindOf casts a position in this table straight to the enum, so both must
// keep the same order. "input" at index 16, for one, gives ObjectKind::TextInput.
constexpr std::array<std::string_view, ObjectKindCount> KindNames{
    "image",  "graph",    "text",   "group",     "loader",    "loader3d", "component", "list",     "button",
    "progressBar", "label", "comboBox", "slider", "scrollBar", "movieclip", "richtext", "input", "tree"};

struct FactoryState {
    std::array<ObjectFactory::Creator, ObjectKindCount> creators;
    // One flag per kind, so that a package with many entries of a missing kind warns once and not
    // for each entry.
    std::array<bool, ObjectKindCount> missingLogged{};
    // When set, these win over the entries for the same kinds in creators.
    ObjectFactory::Creator loader, loader3D;
    std::map<std::string, ObjectFactory::Creator, std::less<>> itemExtensions;  // by "ui://<package id>/<item id>"
    int objects = 0;
    int graphics = 0;
    int depth = 0;
    // The children the next component build takes instead of making them (asynchronous creation).
    std::vector<std::shared_ptr<Object>> prebuilt;
};

template <class T>
ObjectFactory::Creator make() {
    return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
}

// The toolkit's own kinds.
void installDefaults(FactoryState& state) {
    // Emptied first, so that a kind not assigned below has no creator instead of keeping a custom
    // one.
    state.creators = {};
    state.creators[static_cast<int>(ObjectKind::Image)] = make<Image>();
    state.creators[static_cast<int>(ObjectKind::Graph)] = make<Graph>();
    state.creators[static_cast<int>(ObjectKind::Text)] = make<TextField>();
    state.creators[static_cast<int>(ObjectKind::Group)] = make<Group>();
    state.creators[static_cast<int>(ObjectKind::Component)] = make<Component>();
    state.creators[static_cast<int>(ObjectKind::Loader)] = make<Loader>();
    state.creators[static_cast<int>(ObjectKind::Loader3D)] = make<Loader3D>();
    state.creators[static_cast<int>(ObjectKind::List)] = make<List>();
    state.creators[static_cast<int>(ObjectKind::Button)] = make<Button>();
    state.creators[static_cast<int>(ObjectKind::ProgressBar)] = make<ProgressBar>();
    state.creators[static_cast<int>(ObjectKind::Label)] = make<Label>();
    state.creators[static_cast<int>(ObjectKind::ComboBox)] = make<ComboBox>();
    state.creators[static_cast<int>(ObjectKind::Tree)] = make<Tree>();
    state.creators[static_cast<int>(ObjectKind::RichText)] = make<RichText>();
    state.creators[static_cast<int>(ObjectKind::TextInput)] = make<TextInput>();
    state.creators[static_cast<int>(ObjectKind::Slider)] = make<Slider>();
    state.creators[static_cast<int>(ObjectKind::ScrollBar)] = make<ScrollBar>();
    state.creators[static_cast<int>(ObjectKind::MovieClip)] = make<MovieClip>();
    state.missingLogged = {};
    state.loader = nullptr;
    state.loader3D = nullptr;
    // Item extensions are lost here and have to be registered again. The counters, the depth and
    // the prebuilt children are left to Reset.
    state.itemExtensions.clear();
}

// Built on the first call with the default creators in place, so setters may run before any object
// is made.
FactoryState& state() {
    static FactoryState s = [] {
        FactoryState fresh;
        installDefaults(fresh);
        return fresh;
    }();
    return s;
}

// One construction level for as long as it lives: a build that throws gives its level back, so
// that later builds start from the top again.
class ConstructionLevel {
public:
    explicit ConstructionLevel(int& depth) : _depth(depth) { ++_depth; }
    ~ConstructionLevel() { --_depth; }
    // A copy would lower the depth a second time for a single raise.
    ConstructionLevel(const ConstructionLevel&) = delete;
    ConstructionLevel& operator=(const ConstructionLevel&) = delete;

private:
    int& _depth;
};

// Loaders, rich text and text inputs count as objects but not as graphics.
bool isGraphics(ObjectKind kind) {
    return kind == ObjectKind::Image || kind == ObjectKind::Graph || kind == ObjectKind::Text || kind == ObjectKind::MovieClip;
}

}  // namespace

// A null creator takes the kind out of use. Clearing the flag lets NewObject warn afresh in that
// case.
void ObjectFactory::SetCreator(ObjectKind kind, Creator creator) {
    state().creators[static_cast<int>(kind)] = std::move(creator);
    state().missingLogged[static_cast<int>(kind)] = false;
}

namespace {
// Items are found by name or id; extensions are kept by ids, which do not change with renames.
std::string itemKey(const PackageItem& item) {
    auto package = item.GetPackage();
    return package ? "ui://" + package->Id() + "/" + item.Id : std::string();
}
}  // namespace

// The url is resolved now, not when objects are made, so its package must already be findable.
// Other item types are refused because NewObject looks up extensions for components only.
void ObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) {
    auto item = Package::GetItemByURL(url);
    if (!item || item->Type != PackageItemType::Component) {
        engine::Log::Warning("UI: no component item at \"" + url + "\" to extend");
        return;
    }
    if (creator) state().itemExtensions[itemKey(*item)] = std::move(creator);
    else state().itemExtensions.erase(itemKey(*item));
}

void ObjectFactory::SetLoaderExtension(Creator creator) { state().loader = std::move(creator); }
void ObjectFactory::SetLoader3DExtension(Creator creator) { state().loader3D = std::move(creator); }

// Call it between builds only: a ConstructionLevel still alive would lower the zeroed depth to -1
// when it ends.
void ObjectFactory::Reset() {
    auto& s = state();
    installDefaults(s);
    s.objects = s.graphics = s.depth = 0;
    s.prebuilt.clear();
}

std::shared_ptr<Object> ObjectFactory::NewObject(ObjectKind kind) {
    auto& s = state();
    const int index = static_cast<int>(kind);
    const Creator* creator = &s.creators[index];
    if (kind == ObjectKind::Loader && s.loader) creator = &s.loader;
    if (kind == ObjectKind::Loader3D && s.loader3D) creator = &s.loader3D;
    // Only a missing creator is logged; a creator that itself returns null passes that on
    // silently.
    if (!*creator) {
        if (!s.missingLogged[index]) {
            s.missingLogged[index] = true;
            engine::Log::Warning("UI: no object kind \"" + std::string(KindNames[index]) + "\" in this host; such objects are left out");
        }
        return nullptr;
    }
    return (*creator)();
}

std::shared_ptr<Object> ObjectFactory::NewObject(const PackageItem& item) {
    switch (item.Type) {
        case PackageItemType::Image: return NewObject(ObjectKind::Image);
        case PackageItemType::MovieClip: return NewObject(ObjectKind::MovieClip);
        case PackageItemType::Skeleton: return NewObject(ObjectKind::Loader3D);
        case PackageItemType::Component: {
            if (auto ext = state().itemExtensions.find(itemKey(item)); ext != state().itemExtensions.end()) {
                auto made = ext->second();
                // The cast fails on null too, so an extension that returns nothing also falls
                // through to the item's own kind.
                if (std::dynamic_pointer_cast<Component>(made)) return made;
                engine::Log::Warning("UI: the extension of \"" + item.URL() + "\" made no component; the item's own kind is made");
            }
            ObjectKind kind = ObjectKind::Component;
            if (item.Extension == "button") kind = ObjectKind::Button;
            else if (item.Extension == "progressBar") kind = ObjectKind::ProgressBar;
            else if (item.Extension == "label") kind = ObjectKind::Label;
            else if (item.Extension == "comboBox") kind = ObjectKind::ComboBox;
            else if (item.Extension == "slider") kind = ObjectKind::Slider;
            else if (item.Extension == "scrollBar") kind = ObjectKind::ScrollBar;
            // With no slider creator, for example, a "slider" item gives null here and is then
            // made as a plain Component. If the kind was Component already, there is no second
            // try.
            auto object = NewObject(kind);
            // A component of a kind this host lacks still shows its display list.
            return object || kind == ObjectKind::Component ? object : NewObject(ObjectKind::Component);
        }
        default: return nullptr;
    }
}

std::shared_ptr<Object> ObjectFactory::CreateObject(const std::string& packageName, const std::string& itemName) {
    auto package = Package::GetByName(packageName);
    auto item = package ? package->GetItemByName(itemName) : nullptr;
    if (!item) return nullptr;
    return CreateObjectFromURL(item->URL());
}

std::shared_ptr<Object> ObjectFactory::CreateObjectFromURL(std::string_view url) {
    auto item = Package::GetItemByURL(url);
    if (!item) return nullptr;
    auto object = NewObject(*item);
    if (!object) return nullptr;
    // Has to run before the counting, because at depth 0 it zeroes the counters. A component with
    // an image, a text and a group leaves 3 objects and 2 graphics; the lines below add the
    // component itself, giving 4 and 2.
    ConstructFromItem(*object, item);
    auto& s = state();
    ++s.objects;
    if (item->Type == PackageItemType::Image || item->Type == PackageItemType::MovieClip) ++s.graphics;
    return object;
}

// The order matters: the item is assigned first because construction reads it, and the asset is
// requested before construction because an image picks up its texture there. With a null item no
// asset is requested.
void ObjectFactory::ConstructFromItem(Object& object, const std::shared_ptr<PackageItem>& item) {
    object.SetPackageItem(item);
    auto& s = state();
    // A creation inside another (a list's items) counts towards the outer one.
    if (s.depth == 0) {
        s.objects = 0;
        s.graphics = 0;
    }
    if (auto package = item ? item->GetPackage() : nullptr) package->GetItemAsset(*item);
    // Raised only after the zeroing test above, so that an outermost creation still sees 0 there.
    ConstructionLevel level(s.depth);
    object.ConstructFromResource();
}

// Works in two passes: controllers, children and transitions are made and added, then each gets
// SetupAfterAdd. Without a component item nothing is built; without a package, or past the nesting
// limit, the size is set but no children are made.
void ObjectFactory::ConstructComponent(Component& component) {
    auto& s = state();
    // Taken whatever happens: they belong to this build only.
    auto prebuilt = std::move(s.prebuilt);
    // Nested components made by NewChild below re-enter this method; they must find no list here,
    // or they would take children meant for this one.
    s.prebuilt.clear();
    const auto& item = component.GetPackageItem();
    if (!item || item->Type != PackageItemType::Component) return;
    component.SetSize(item->Width, item->Height);
    auto package = item->GetPackage();
    if (!package) return;
    // The description's nesting is checked; this only keeps a hand-made item from recursing for ever.
    if (s.depth > package_limits::Nesting + 1) return;
    // Static, because list returns a reference that has to outlive its call.
    static const nlohmann::json none = nlohmann::json::array();
    // A missing key, or a value that is not an array, reads as an empty list. Pointers to the
    // entries are kept until the last loop, so the item's description must not change during the
    // build.
    auto list = [&item](const char* key) -> const nlohmann::json& {
        auto it = item->Desc.find(key);
        return it != item->Desc.end() && it->is_array() ? *it : none;
    };

    // Controllers first: the children's gears and parts look them up.
    std::vector<std::pair<std::shared_ptr<Controller>, const nlohmann::json*>> controllers;
    for (const nlohmann::json& desc : list("controllers")) {
        auto controller = std::make_shared<Controller>();
        controller->SetupBeforeAdd(desc);
        component.AddController(controller);
        controllers.emplace_back(std::move(controller), &desc);
    }

    const nlohmann::json& children = list("children");
    std::vector<std::pair<std::shared_ptr<Object>, const nlohmann::json*>> built;
    built.reserve(children.size());
    std::deque<nlohmann::json> translatedCopies;  // stable addresses for `built`
    for (std::size_t i = 0; i < children.size(); ++i) {
        const nlohmann::json& desc = children[i];
        bool known = false;
        const ObjectKind kind = KindOf(desc.value("kind", std::string()), known);
        if (!known) continue;
        // Prebuilt children match by position in the description, skipped entries included: with
        // an unknown kind at index 1, the entry at index 2 still takes prebuilt[2].
        auto child = i < prebuilt.size() && prebuilt[i] ? std::move(prebuilt[i]) : NewChild(*package, desc);
        if (!child) continue;
        ++s.objects;
        if (isGraphics(kind)) ++s.graphics;
        // The loaded strings table's texts stand in for the package's own.
        const nlohmann::json* setup = &desc;
        nlohmann::json translated;
        // A deque that grows at its end leaves its elements in place, so the pointers kept from
        // earlier rounds stay valid; in a vector they could dangle.
        if (TranslationHelper::TranslateChild(*item, desc, translated)) setup = &translatedCopies.emplace_back(std::move(translated));
        child->SetupBeforeAdd(*setup);
        component.AddChild(child);
        built.emplace_back(std::move(child), setup);
    }

    std::vector<std::pair<std::shared_ptr<Transition>, const nlohmann::json*>> transitions;
    for (const nlohmann::json& desc : list("transitions")) {
        auto transition = std::make_shared<Transition>();
        transition->SetupBeforeAdd(desc);
        component.AddTransition(transition);
        transitions.emplace_back(std::move(transition), &desc);
    }
    // Starts only now that all siblings, controllers and transitions are added; inside the first
    // loop a child could find only the siblings listed before it.
    for (const auto& [child, desc] : built) child->SetupAfterAdd(*desc);
    for (const auto& [controller, desc] : controllers) controller->SetupAfterAdd(*desc);
    for (const auto& [transition, desc] : transitions) transition->SetupAfterAdd(*desc);
}

// Unlike ConstructFromItem this never zeroes the counters, so what a nested component builds adds
// to them even when the call comes at depth 0.
std::shared_ptr<Object> ObjectFactory::NewChild(Package& package, const nlohmann::json& desc) {
    bool known = false;
    const ObjectKind kind = KindOf(desc.value("kind", std::string()), known);
    if (!known) return nullptr;
    std::shared_ptr<PackageItem> childItem;
    if (kind == ObjectKind::Image || kind == ObjectKind::Component || kind == ObjectKind::MovieClip)
        childItem = package.GetItem(desc.value("item", std::string()));
    // A component is made through its item, so that item extensions and kinds such as button
    // apply. An image or movie clip needs only its kind, and an entry whose item is not found
    // gives a bare object that is not constructed.
    auto child = childItem && kind == ObjectKind::Component ? NewObject(*childItem) : NewObject(kind);
    if (!child || !childItem) return child;
    child->SetPackageItem(childItem);
    package.GetItemAsset(*childItem);
    ConstructionLevel level(state().depth);
    child->ConstructFromResource();
    return child;
}

// Replaces a list not yet taken. Whichever component is built next uses it up, even if that build
// stops early, so set it right before the intended one.
void ObjectFactory::SetPrebuiltChildren(std::vector<std::shared_ptr<Object>> children) { state().prebuilt = std::move(children); }

int ObjectFactory::CreatedObjects() { return state().objects; }
int ObjectFactory::CreatedGraphics() { return state().graphics; }
void ObjectFactory::SetCreatedObjects(int count) { state().objects = count; }
void ObjectFactory::SetCreatedGraphics(int count) { state().graphics = count; }
int ObjectFactory::ConstructingDepth() { return state().depth; }
// Builds raise and lower the depth from this value. While it is not 0, ConstructFromItem leaves
// the counters as they are, so a creation spread over several calls can keep adding to them.
void ObjectFactory::SetConstructingDepth(int depth) { state().depth = depth; }

// Matches exact spelling and case. The Component returned for an unknown name is only a filler, so
// callers must test known first.
ObjectKind ObjectFactory::KindOf(std::string_view kindName, bool& known) {
    for (int i = 0; i < ObjectKindCount; ++i)
        if (KindNames[i] == kindName) {
            known = true;
            return static_cast<ObjectKind>(i);
        }
    known = false;
    return ObjectKind::Component;
}

void Component::ConstructFromResource() { ObjectFactory::ConstructComponent(*this); }

// The size comes from the item even when it has no texture; the image then keeps the texture it
// had. An item of another type changes nothing.
void Image::ConstructFromResource() {
    const auto& item = GetPackageItem();
    if (!item || item->Type != PackageItemType::Image) return;
    SetSize(item->Width, item->Height);
    if (item->UiTexture) SetTexture(item->UiTexture);
}

}  // namespace ui
