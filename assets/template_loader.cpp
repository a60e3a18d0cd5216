/*
 * Supplies the hooks with which ViewLoader loads an object template by address and shows it as an
 * instance, keeping the template in _template and the instance in Node.
 */
#include "assets/template_loader.h"

#include "runtime/engine/authored_data.h"

namespace Tovik {

void TemplateLoader::RegisterAuthoredType() { engine::AuthoredData::Component<TemplateLoader>("TemplateLoader"); }

void TemplateLoader::show(engine::Ref<engine::SceneObject> templateRoot) {
    _template = std::move(templateRoot);
    // An instance left from an earlier show is destroyed first, so at most one instance is tracked
    // in Node.
    if (!Node.IsNull()) engine::Object::Destroy(Node);
    Node = engine::AuthoredData::Instantiate(_template, GetTransform());
}

void TemplateLoader::hide(bool held) {
    // _template marks whether something is shown. The instance is destroyed and both references
    // are cleared before the template's own load reference is given back.
    if (!_template.IsNull()) {
        if (!Node.IsNull()) engine::Object::Destroy(Node);
        Node.Reset();
        _template.Reset();
    }
    giveBack(held);
}

AssetRequestPtr TemplateLoader::startLoad(const std::string& path) { return AssetManager::LoadTemplate(path); }

void TemplateLoader::release(const std::string& path) { AssetManager::ReleaseTemplate(path); }

void TemplateLoader::OnDestruction() {
    FreeAsset();  // the pending callback goes with it
}

}  // namespace Tovik
