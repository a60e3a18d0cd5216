/*
 * Shows a cooldown fraction on an item's bar and hides the bar when the item view resets. OnCreate
 * hooks ResetNode into the reset handlers of the MergeNode, and because ResetNode is virtual, the
 * box variant's extra hiding runs from the same hook. One template registers the base and its
 * variants.
 */
#include "game/board/merge_cd.h"

#include "game/board/while_alive.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

namespace Game {

namespace {
template <class T>
void registerCooldown(const char* name) {
    auto table = engine::AuthoredData::Component<T>(name);
    table.Field("MergeNode", &T::MergeNode).Field("CD", &T::CD);
    // The branch is discarded for types without UnOpen, for which &T::UnOpen would not compile.
    if constexpr (std::is_same_v<T, BoxMergeCdProducer>) table.Field("UnOpen", &T::UnOpen);
}
}  // namespace

void MergeCD::RegisterAuthoredTypes() {
    static const bool registered = [] {
        CDNode::RegisterAuthoredTypes();
        registerCooldown<MergeCD>("MergeCD");
        registerCooldown<AutoMergeCdProducer>("AutoMergeCdProducer");
        registerCooldown<ClickMergeCdProducer>("ClickMergeCdProducer");
        registerCooldown<BoxMergeCdProducer>("BoxMergeCdProducer");
        return true;
    }();
    (void)registered;
}

void MergeCD::OnCreate() {
    if (!MergeNode) throw engine::NullReferenceException("MergeCD " + Name() + " has no MergeNode");
    // AddOnReset gives back nothing to unsubscribe with, so the WhileAlive wrapper covers an
    // overlay that goes before its item view does.
    MergeNode->AddOnReset(WhileAlive(*this, [](MergeCD& self) { self.ResetNode(); }));
}

engine::SceneObject& MergeCD::cdObject() const {
    if (!CD) throw engine::NullReferenceException("MergeCD " + Name() + " has no CD");
    auto object = CD->GetSceneObject();
    if (!object) throw engine::NullReferenceException("the CD of MergeCD " + Name() + " is on no scene object");
    return *object;
}

void MergeCD::SetCD(float percent) {
    if (!CD) throw engine::NullReferenceException("MergeCD " + Name() + " has no CD");
    CD->SetCD(percent);
}

void MergeCD::SetCDActive(bool active) { cdObject().SetActive(active); }

void MergeCD::ResetNode() { cdObject().SetActive(false); }

void BoxMergeCdProducer::ResetNode() {
    // The bar is hidden first, so it is off even when a missing UnOpen throws.
    MergeCD::ResetNode();
    if (!UnOpen) throw engine::NullReferenceException("BoxMergeCdProducer " + Name() + " has no UnOpen");
    UnOpen->SetActive(false);
}

}  // namespace Game
