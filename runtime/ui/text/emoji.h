#pragma once

#include <string>

namespace ui {

// A picture that stands for a code in rich texts: the url of an image item and the size it is drawn at
// (0: the size of the text around it).
class Emoji {
public:
    Emoji() = default;
    explicit Emoji(std::string url, float width = 0, float height = 0) : Url(std::move(url)), Width(width), Height(height) {}

    std::string Url;
    float Width = 0;
    float Height = 0;
};

}  // namespace ui
