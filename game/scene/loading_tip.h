#pragma once

#include <string>
#include <vector>

#include "runtime/engine/authored_data.h"

// The loading screen's tips, one text each.
class LoadingTip : public engine::DataAsset {
public:
    std::vector<std::string> Tips;

    // Makes "LoadingTip" an authored data type.
    static void RegisterAuthoredType();
};
