#pragma once

#include <cstdint>

namespace script {

// Kinds of script values, as bits; parameter masks are unions of them.
enum ScriptValueType : uint32_t {
    Invalid = 0,
    NullOrUndefined = 1,
    BigInt = 2,
    Number = 4,
    String = 8,
    Boolean = 16,
    NativeObject = 32,  // a host object known by handle (or a raw-copy value)
    JsObject = 64,      // a plain script object
    Array = 128,
    Function = 256,
    Date = 512,
    ArrayBuffer = 1024,
    Unknow = 2048,
    Any = 2047,  // every kind but Unknow
};

}  // namespace script
