/*
 * Describes an item in an edited scene and drives its task marker. Init() records the kind and
 * asset and looks up the marker; ChangeTaskPos() and ShowTask() then copy taskPos and showTask
 * onto it, so changing those fields alone moves or shows nothing.
 */
#include "game/scene/scene_item_node.h"

#include <utility>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"

void SceneItemNode::RegisterAuthoredType() {
    engine::AuthoredData::Component<SceneItemNode>("SceneItemNode")
        .Field("asset", &SceneItemNode::asset)
        .Field("nodeType", &SceneItemNode::nodeType)
        .Field("typeString", &SceneItemNode::typeString)
        .Field("isTask", &SceneItemNode::isTask)
        .Field("showTask", &SceneItemNode::showTask)
        .Field("taskPos", &SceneItemNode::taskPos)
        .Field("_taskTrans", &SceneItemNode::_taskTrans);
}

std::string SceneItemNode::NodeTypeToStringCN(ItemNodeTypeEnum type) {
    switch (type) {
    case ItemNodeTypeEnum::Sprite: return "图片节点";
    case ItemNodeTypeEnum::Skeleton: return "Skeleton节点";
    case ItemNodeTypeEnum::Template: return "预制体节点";
    case ItemNodeTypeEnum::Particle: return "粒子节点";
    case ItemNodeTypeEnum::Role: return "角色节点";
    case ItemNodeTypeEnum::Path: return "路径节点";
    }
    // Reached only by a number cast to the enum from outside its range, such as 6.
    return {};
}

void SceneItemNode::Init(ItemNodeTypeEnum type, engine::Ref<engine::Object> shown) {
    // Forgotten first, so a repeated Init does not keep a marker that is no longer a child.
    _taskTrans = nullptr;
    if (auto own = GetTransform()) {
        // Looks at direct children only, and the first one named "Task" wins.
        for (const auto& child : own->Children())
            if (child->GetSceneObject()->Name() == "Task") {
                _taskTrans = child;
                break;
            }
    }
    nodeType = type;
    asset = std::move(shown);
    typeString = NodeTypeToStringCN(type);
}

engine::Transform& SceneItemNode::taskTrans() const {
    // Also catches a marker destroyed after it was found.
    if (!_taskTrans.Alive()) throw engine::NullReferenceException("the scene item has no child \"Task\"");
    return *_taskTrans;
}

// Depth is reset to 0: a taskPos of (2, 3) gives (2, 3, 0).
void SceneItemNode::ChangeTaskPos() { taskTrans().SetLocalPosition({taskPos.x, taskPos.y, 0}); }

void SceneItemNode::ShowTask() { taskTrans().GetSceneObject()->SetActive(showTask); }
