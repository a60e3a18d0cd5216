#pragma once

#include <cstdint>

namespace Tovik {

// The engine's property ids of the framework's global shader values, asked for once at first use.
class ShaderConfig {
public:
    static const std::int32_t& IDTovikMatrixVP();
    static const std::int32_t& IDTovikMatrixVPArray();
};

}  // namespace Tovik
