/*
 * Makes a one-pixel white texture and gives scripts a texture's native handle as a 32-bit integer.
 */
#include "presentation/extensions/texture_helper.h"

namespace Tovik {

engine::Ref<engine::Texture2D> TextureHelper::CreateEmpty() {
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1, engine::TextureFormat::RGB24, false);
    texture->SetName("White Texture");
    texture->SetPixel(0, 0, engine::Color8{255, 255, 255, 255});
    return texture;
}

std::int32_t TextureHelper::GetNativeTexturePtrID(const engine::Texture2D* texture2D) {
    if (!texture2D) engine::ThrowNullReference();
    texture2D->CheckAlive();
    // The unsigned cast drops the high bits first; low bits of 0xFFFFFFFF then read as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(texture2D->NativeHandle()));
}

}  // namespace Tovik
