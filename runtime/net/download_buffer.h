#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

// Buffering download handler: keeps the whole response body in memory.
class DownloadBuffer {
public:
    const std::vector<std::uint8_t>& Data() const { return _data; }
    // The body read as UTF-8 text; the bytes are kept as received.
    std::string Text() const { return std::string(_data.begin(), _data.end()); }
    std::size_t Size() const { return _data.size(); }
    bool IsComplete() const { return _complete; }

    void Append(const void* bytes, std::size_t count);
    void Reset();
    void MarkComplete() { _complete = true; }

private:
    std::vector<std::uint8_t> _data;
    bool _complete = false;
};

}  // namespace net
