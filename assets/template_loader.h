#pragma once

#include <string>

#include "assets/view_loader.h"
#include "runtime/engine/scene_object.h"

namespace Tovik {

// Shows one object template, loaded by address, as an instance under its own scene object.
class TemplateLoader : public ViewLoader<TemplateLoader, engine::SceneObject> {
public:
    // The current instance.
    engine::Ref<engine::SceneObject> Node;

    // The authored component "TemplateLoader" (no authored fields).
    static void RegisterAuthoredType();

protected:
    void OnDestruction() override;

private:
    friend class ViewLoader<TemplateLoader, engine::SceneObject>;
    engine::Ref<engine::SceneObject> shown() const { return _template; }
    bool canShow() const { return true; }
    void show(engine::Ref<engine::SceneObject> templateRoot);
    void hide(bool held);
    static AssetRequestPtr startLoad(const std::string& path);
    static void release(const std::string& path);
    static const char* Kind() { return "TemplateLoader"; }

    engine::Ref<engine::SceneObject> _template;
};

}  // namespace Tovik
