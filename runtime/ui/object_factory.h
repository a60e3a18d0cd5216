#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ui {

class Object;
class Component;
class PackageItem;
class Package;

// The kinds of objects a display list names, and the kinds component items extend to.
enum class ObjectKind : int {
    Image,
    Graph,
    Text,
    Group,
    Loader,
    Loader3D,
    Component,
    List,
    Button,
    ProgressBar,
    // Kinds whose objects come later; a kind without a creator is left out of what packages build.
    Label,
    ComboBox,
    Slider,
    ScrollBar,
    MovieClip,
    RichText,
    TextInput,
    Tree,
};
inline constexpr int ObjectKindCount = 18;

// Makes the toolkit's objects: by kind, by package item, or by package and item name or url, built
// from their package description. Main thread only.
class ObjectFactory {
public:
    using Creator = std::function<std::shared_ptr<Object>()>;

    ObjectFactory() = delete;

    // The creator of a kind; a kind without one is left out of what packages build (logged once).
    static void SetCreator(ObjectKind kind, Creator creator);
    // Objects built from the item at that url come from the creator (null: the item's kind again).
    // The creator should make a component; anything else is refused and the kind's own is made.
    static void SetPackageItemExtension(const std::string& url, Creator creator);
    // Every image loader and 3D loader the toolkit makes comes from these (null: the toolkit's own).
    static void SetLoaderExtension(Creator creator);
    static void SetLoader3DExtension(Creator creator);
    // The toolkit's own creators again, and statistics at 0; for tests.
    static void Reset();

    static std::shared_ptr<Object> NewObject(ObjectKind kind);
    // The kind an item builds: components (plain, button, progress bar by their extension), images
    // as images, skeletons as 3D loaders; null for the others.
    static std::shared_ptr<Object> NewObject(const PackageItem& item);
    // A new object built from the item; null when the package, the item or its kind is unknown.
    static std::shared_ptr<Object> CreateObject(const std::string& packageName, const std::string& itemName);
    static std::shared_ptr<Object> CreateObjectFromURL(std::string_view url);
    // Builds an existing object from an item: package item assigned, creation statistics at 0, the
    // item's asset loaded, then the object constructs itself one construction level deeper.
    static void ConstructFromItem(Object& object, const std::shared_ptr<PackageItem>& item);

    // Builds a component's display list from its item: each child made by its kind, set up from its
    // description, added, then set up again once all are there. Component::ConstructFromResource.
    static void ConstructComponent(Component& component);
    // One entry of a display list: its object made by its kind, built from its item when it names
    // one (not yet set up from the entry); null for kinds this host lacks.
    static std::shared_ptr<Object> NewChild(Package& package, const nlohmann::json& entry);
    // The next component ConstructComponent builds takes these for its display-list entries (by
    // index; null entries are made as usual) instead of making them. For building over frames.
    static void SetPrebuiltChildren(std::vector<std::shared_ptr<Object>> children);

    // Statistics of the latest creation, and the nesting of constructions under way.
    static int CreatedObjects();
    static int CreatedGraphics();
    static void SetCreatedObjects(int count);
    static void SetCreatedGraphics(int count);
    static int ConstructingDepth();
    static void SetConstructingDepth(int depth);

    static ObjectKind KindOf(std::string_view kindName, bool& known);
};

}  // namespace ui
