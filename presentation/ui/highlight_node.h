#pragma once

#include <memory>

#include "runtime/ui/display_object.h"
#include "runtime/ui/image.h"

namespace Tovik {

// A live copy of another UI object (the node), shown by an image that can sit in another container:
// the node is painted into a texture every frame, and at each paint the highlight takes the node's
// place and scale in its own parent's space. The highlight disposes itself when the node leaves the
// stage; leaving the stage itself ends the link (the node leaves painting mode) without disposing it.
class HighlightNode : public ui::Image {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // The painting requestor bit and the margin painted around the node, in its design pixels.
    static constexpr int PaintingRequestor = 2048;
    static constexpr float Margin = 10;

    // Throws engine::NullReferenceException for a null node.
    static std::shared_ptr<HighlightNode> Create(const std::shared_ptr<ui::Object>& node);
    explicit HighlightNode(Passkey) {}
    ~HighlightNode() override;

    // The node's display object while linked, null after cleanup.
    const std::shared_ptr<ui::DisplayObject>& PaintingObject() const { return _paintingObject; }

private:
    void _onUpdate();
    void _onRemoveFromStage();
    void unlink();

    std::shared_ptr<ui::DisplayObject> _paintingObject;
    bool _isSetTexture = false;
    std::weak_ptr<ui::Object> _node;
    int _nodeRemovedToken = 0;
    int _paintToken = 0;
    int _removedToken = 0;
};

}  // namespace Tovik
