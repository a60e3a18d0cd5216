#pragma once

#include <memory>
#include <string>

namespace ui {

// The on-screen keyboard an input opens while it has the focus. It is opened with the input's text and
// how to edit it; while open it reports the text it holds and whether the player is done.
class ScreenKeyboard {
public:
    struct Request {
        std::string Text;
        bool Multiline = false;
        bool Secure = false;
        std::string Placeholder;
        int KeyboardType = 0;
    };

    virtual ~ScreenKeyboard() = default;
    virtual void Open(const Request& request) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The text it holds now.
    virtual std::string Text() const = 0;
    // The player pressed done (true until it opens again).
    virtual bool Done() const = 0;

    // The keyboard inputs open; null: none (desktop inputs take typed keys only). The desktop keyboard
    // by default.
    static std::shared_ptr<ScreenKeyboard> Current();
    static void SetCurrent(std::shared_ptr<ScreenKeyboard> keyboard);
};

// The keyboard of a desktop run: nothing shows; it keeps what it was opened with, and the host (the
// runner, tests) types into it and presses done.
class DesktopScreenKeyboard : public ScreenKeyboard {
public:
    void Open(const Request& request) override;
    void Close() override { _open = false; }
    bool IsOpen() const override { return _open; }
    std::string Text() const override { return _text; }
    bool Done() const override { return _done; }

    void SetText(std::string text) { _text = std::move(text); }
    void PressDone() { _done = true; }
    const Request& LastRequest() const { return _request; }
    int OpenCount() const { return _opens; }

private:
    Request _request;
    std::string _text;
    bool _open = false;
    bool _done = false;
    int _opens = 0;
};

}  // namespace ui
