#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/content/file_io.h"

namespace content {

// One fetch of a catalogue or bundle, polled once per frame by the operation that waits for it.
class Transfer {
public:
    virtual ~Transfer() = default;
    virtual bool IsDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual std::string Error() const = 0;
    virtual Bytes TakeBody() = 0;
    virtual std::int64_t DownloadedBytes() const = 0;
    // 0 while unknown.
    virtual std::int64_t TotalBytes() const = 0;
};

using TransferFactory = std::function<std::unique_ptr<Transfer>(const std::string& address)>;

// A local file, read when made; done at once.
std::unique_ptr<Transfer> ReadLocalFile(const std::string& path);
// A transfer that has already failed with the message.
std::unique_ptr<Transfer> FailedTransfer(std::string error);

}  // namespace content
