/*
 * Holds the one keyboard shared by the whole process, a desktop one until it is replaced, and
 * starts desktop keyboard sessions.
 */
#include "runtime/ui/text/screen_keyboard.h"

namespace ui {

namespace {
std::shared_ptr<ScreenKeyboard>& current() {
    static std::shared_ptr<ScreenKeyboard> keyboard = std::make_shared<DesktopScreenKeyboard>();
    return keyboard;
}
}  // namespace

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() { return current(); }
void ScreenKeyboard::SetCurrent(std::shared_ptr<ScreenKeyboard> keyboard) { current() = std::move(keyboard); }

void DesktopScreenKeyboard::Open(const Request& request) {
    _request = request;
    _text = request.Text;
    _open = true;
    // Close leaves this flag alone, so only opening clears it.
    _done = false;
    ++_opens;
}

}  // namespace ui
