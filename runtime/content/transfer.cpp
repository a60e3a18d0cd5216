/*
 * Makes transfers whose outcome is settled at construction, either a file read in full or a
 * failure with its message, so a polling caller finds them done at the first look.
 */
#include "runtime/content/transfer.h"

namespace content {
namespace {

class FinishedTransfer : public Transfer {
public:
    FinishedTransfer(bool ok, Bytes body, std::string error)
        : _ok(ok), _size(static_cast<std::int64_t>(body.size())), _body(std::move(body)), _error(std::move(error)) {}
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return _ok; }
    std::string Error() const override { return _error; }
    // Moves the body out, so it can be taken once; the byte counts come from _size and stay.
    Bytes TakeBody() override { return std::move(_body); }
    std::int64_t DownloadedBytes() const override { return _size; }
    std::int64_t TotalBytes() const override { return _size; }

private:
    bool _ok;
    // Must stay declared before _body: members initialise in this order, and the size is read
    // before the move.
    std::int64_t _size;
    Bytes _body;
    std::string _error;
};

}  // namespace

std::unique_ptr<Transfer> ReadLocalFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return FailedTransfer("cannot read the file '" + path + "'");
    return std::make_unique<FinishedTransfer>(true, std::move(*bytes), "");
}

std::unique_ptr<Transfer> FailedTransfer(std::string error) {
    return std::make_unique<FinishedTransfer>(false, Bytes{}, std::move(error));
}

}  // namespace content
