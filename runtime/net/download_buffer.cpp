/*
 * Collects received bytes in arrival order; Reset empties the buffer and withdraws its completion
 * mark.
 */
#include "runtime/net/download_buffer.h"

namespace net {

void DownloadBuffer::Append(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    _data.insert(_data.end(), p, p + count);
}

void DownloadBuffer::Reset() {
    _data.clear();
    _complete = false;
}

}  // namespace net
