#include "runtime/ui/render/shader_settings.h"

#include "runtime/engine/material.h"

namespace ui {

int ShaderSettings::ClipBox() { static const int id = engine::Shader::PropertyToID("_ClipBox"); return id; }
int ShaderSettings::ClipSoftness() { static const int id = engine::Shader::PropertyToID("_ClipSoftness"); return id; }
int ShaderSettings::BlendSrcFactor() { static const int id = engine::Shader::PropertyToID("_BlendSrcFactor"); return id; }
int ShaderSettings::BlendDstFactor() { static const int id = engine::Shader::PropertyToID("_BlendDstFactor"); return id; }
int ShaderSettings::ColorMatrix() { static const int id = engine::Shader::PropertyToID("_ColorMatrix"); return id; }
int ShaderSettings::ColorOffset() { static const int id = engine::Shader::PropertyToID("_ColorOffset"); return id; }

}  // namespace ui
