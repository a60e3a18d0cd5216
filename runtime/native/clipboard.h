#pragma once

#include <string>

namespace native {

// The system clipboard; on the desktop it lives in memory for the run.
class Clipboard {
public:
    static std::string Text();
    static void SetText(std::string text);
    static void Clear();
};

}  // namespace native
