#include "presentation/ui/highlight_node.h"

#include "runtime/engine/exception.h"
#include "runtime/ui/component.h"

namespace Tovik {

std::shared_ptr<HighlightNode> HighlightNode::Create(const std::shared_ptr<ui::Object>& node) {
    if (!node) throw engine::NullReferenceException("a highlight needs a node to copy");
    auto self = std::make_shared<HighlightNode>(Passkey{});
    std::weak_ptr<HighlightNode> weak = self;
    self->_node = node;
    self->_nodeRemovedToken = node->OnRemovedFromStage().Add([weak](ui::EventContext&) {
        if (auto s = weak.lock()) {
            s->Dispose();
            s->unlink();  // disposed off the stage, it had no removal of its own to end the link
        }
    });
    self->_paintingObject = node->DisplayHandle();
    self->_paintingObject->EnterPaintingMode(PaintingRequestor, {Margin, Margin, Margin, Margin}, 1.0f);
    self->_paintToken = self->_paintingObject->OnPaint().Add([weak](ui::EventContext&) {
        if (auto s = weak.lock()) s->_onUpdate();
    });
    self->_removedToken = self->OnRemovedFromStage().Add([weak](ui::EventContext&) {
        if (auto s = weak.lock()) s->_onRemoveFromStage();
    });
    return self;
}

HighlightNode::~HighlightNode() { unlink(); }

void HighlightNode::_onUpdate() {
    if (!_paintingObject) return;
    if (!_isSetTexture) {
        SetTexture(_paintingObject->PaintingTexture());
        if (const auto& texture = GetTexture()) {
            _isSetTexture = true;
            SetSize(texture->Width(), texture->Height());
        }
    }
    // Placed in its parent's space: without one (not yet added) there is nowhere to put it.
    auto self = Display().GetTransform();
    auto container = self ? self->Parent() : engine::Ref<engine::Transform>();
    if (!container || (!Parent() && !OnStage())) return;
    const engine::Vector3 p = container->InverseTransformPoint(_paintingObject->TransformPoint({0, 0, 0}, nullptr));
    const engine::Vector3 scale = _paintingObject->Scale();
    SetScale(scale.x, scale.y);
    // The margin was painted at the node's scale, and the copy shows at that scale too.
    SetXY(p.x - Margin * scale.x, -p.y - Margin * scale.y);
}

void HighlightNode::_onRemoveFromStage() {
    if (!_paintingObject) return;
    unlink();
}

void HighlightNode::unlink() {
    if (_paintingObject) {
        if (!_paintingObject->IsDisposed()) {
            _paintingObject->LeavePaintingMode(PaintingRequestor);
            _paintingObject->OnPaint().Remove(_paintToken);
        }
        if (auto node = _node.lock()) node->OnRemovedFromStage().Remove(_nodeRemovedToken);
        _paintingObject.reset();
    }
    if (_removedToken) {
        OnRemovedFromStage().Remove(std::exchange(_removedToken, 0));
    }
}

}  // namespace Tovik
