/*
 * Registers the marker with authored data under the name "BoneRenderer", without any fields.
 */
#include "game/scene/bone_renderer.h"

#include "runtime/engine/authored_data.h"

void BoneRenderer::RegisterAuthoredType() { engine::AuthoredData::Component<BoneRenderer>("BoneRenderer"); }
