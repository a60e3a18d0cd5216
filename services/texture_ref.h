#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "services/heap_node.h"

namespace Tovik {

// A cached remote texture shared by reference count (LoadImageManager::TextureRef). Each holder
// gives its reference back once with DecRef; at zero the entry waits in the cache's release heap.
class TextureRef : public HeapNode, public std::enable_shared_from_this<TextureRef> {
public:
    TextureRef(std::string url, engine::Ref<engine::Texture2D> texture);

    const engine::Ref<engine::Texture2D> Texture;
    const std::string Url;
    // The frame at which the texture is destroyed once the entry waits in the heap.
    std::int32_t ReleaseTick = 0;

    // Due first is on top.
    bool LessThan(const HeapNode& other) const override;

    void AddRef();
    void DecRef();
    std::int32_t RefCount() const { return _ref; }

private:
    friend class LoadImageManager;
    std::int32_t _ref = 1;
    // Owns the entry while only the heap, which keeps plain pointers, refers to it.
    std::shared_ptr<TextureRef> _heapHold;
};

}  // namespace Tovik
