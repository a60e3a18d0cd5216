#pragma once

namespace tovik {

// What content may name, made known before the first scene loads: the authored types of the host's
// components and data assets, the content kinds they decode through, and the built-in fonts
// ("Fonts/" of the built-in resources; the first CJK one is the UI's default font, with the Latin one
// as its fallback).
void RegisterContentTypes();
void RegisterBuiltInFonts();

}  // namespace tovik
