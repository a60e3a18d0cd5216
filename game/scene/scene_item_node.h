#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

enum class ItemNodeTypeEnum : std::int32_t { Sprite = 0, Skeleton = 1, Template = 2, Particle = 3, Role = 4, Path = 5 };

// An item placed in an edited scene: its kind, the asset it shows and an optional task marker, the
// child "Task". Only editor events and tools call it.
class SceneItemNode : public engine::Component {
public:
    engine::Ref<engine::Object> asset;
    ItemNodeTypeEnum nodeType = ItemNodeTypeEnum::Sprite;
    std::string typeString;
    bool isTask = false;
    bool showTask = false;
    engine::Vector2 taskPos;
    engine::Ref<engine::Transform> _taskTrans;

    void Init(ItemNodeTypeEnum type, engine::Ref<engine::Object> shown = nullptr);
    // Both need the child "Task" found by Init.
    void ChangeTaskPos();
    void ShowTask();
    // The kind's label; empty for a value outside the kinds.
    static std::string NodeTypeToStringCN(ItemNodeTypeEnum type);

    static void RegisterAuthoredType();

protected:
    bool takesFrameCallbacks() const override { return false; }

private:
    engine::Transform& taskTrans() const;
};
