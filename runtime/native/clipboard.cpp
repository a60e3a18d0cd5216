/*
 * Keeps one process-wide text behind a mutex, so threads may read and write it; a read returns a
 * copy made under the lock.
 */
#include "runtime/native/clipboard.h"

#include <mutex>

namespace native {

namespace {
std::mutex& mutex() {
    static std::mutex m;
    return m;
}
std::string& text() {
    static std::string t;
    return t;
}
}  // namespace

std::string Clipboard::Text() {
    std::lock_guard lock(mutex());
    return text();
}

void Clipboard::SetText(std::string value) {
    std::lock_guard lock(mutex());
    text() = std::move(value);
}

void Clipboard::Clear() { SetText({}); }

}  // namespace native
