/*
 * Makes known what loaded content can refer to by name. RegisterContentTypes starts with the
 * content kinds and goes on to the components and data assets, each class supplying its own
 * registration call. RegisterBuiltInFonts loads two fonts and makes one of them the UI's default.
 * Both fill process-wide registries before the first scene is built, and the fonts also need the
 * built-in resource root to be set already.
 */
#include "apps/tovik/content_types.h"

#include <memory>

#include "assets/entity_asset.h"
#include "assets/game_load_config.h"
#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "assets/template_loader.h"
#include "game/board/board_authored_types.h"
#include "game/board/cat_hand_control.h"
#include "game/board/merge_cd.h"
#include "game/board/merge_node.h"
#include "game/board/normal_tip.h"
#include "game/board/producer_effect.h"
#include "game/scene/camera_2d.h"
#include "game/scene/load_image_module.h"
#include "game/scene/loading.h"
#include "game/scene/scene_authored_types.h"
#include "game/scene/ui_game.h"
#include "host/bootstrap/bootstrap.h"
#include "host/js_behaviour.h"
#include "host/runner/game_js_runner.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_asset.h"
#include "runtime/content/built_in_resources.h"
#include "runtime/content/builtin_kinds.h"
#include "runtime/engine/font.h"
#include "runtime/engine/log.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/render/font_manager.h"

namespace tovik {

// Nothing is discovered automatically: a new component or data asset that content names needs its
// own call in this list.
void RegisterContentTypes() {
    content::RegisterBuiltInKinds();
    skeleton::RegisterSkeletonKinds();
    Tovik::Bootstrap::RegisterAuthoredTypes();
    Tovik::GameJsRunner::RegisterAuthoredType();
    Tovik::GameLoadConfig::RegisterAuthoredType();
    Tovik::EntityAsset::RegisterAuthoredTypes();
    Tovik::SpriteLoader::RegisterAuthoredType();
    Tovik::SkeletonLoader::RegisterAuthoredType();
    Tovik::TemplateLoader::RegisterAuthoredType();
    Tovik::FrameAnimation::RegisterAuthoredTypes();
    Tovik::FrameAnimationAsset::RegisterAuthoredTypes();
    skeleton::SkeletonAnimation::RegisterAuthoredType();
    Game::LoadImageModule::RegisterAuthoredType();
    Game::UIGame::RegisterAuthoredType();
    Camera2D::RegisterAuthoredType();
    Game::MergeNode::RegisterAuthoredTypes();  // the board's item templates
    Game::MergeCD::RegisterAuthoredTypes();  // their overlays, with the bars and frame animations
    Game::ProducerEffect::RegisterAuthoredTypes();
    Game::NormalTip::RegisterAuthoredTypes();
    Game::CatHandControl::RegisterAuthoredType();
    Game::RegisterSpeedOverlayAuthoredTypes();
    Game::RegisterBoardMarkerAuthoredTypes();
    Tovik::JsBehaviour::RegisterAuthoredTypes();  // the main scene hands itself to the scripts through one
    Game::Loading::RegisterAuthoredTypes();      // the first scene's loading screen
    Game::RegisterSceneAuthoredTypes();
}

void RegisterBuiltInFonts() {
    auto cjk = content::BuiltInResources::Load<engine::Font>("Fonts/DroidSansFallbackFull");
    auto latin = content::BuiltInResources::Load<engine::Font>("Fonts/DejaVuSans");
    // Only the CJK font is required. Without it nothing is registered and no default is set, even
    // if the Latin one was loaded, and the boot goes on after the warning.
    if (!cjk) {
        engine::Log::Warning("the built-in resources have no Fonts/DroidSansFallbackFull.ttf: texts will not show");
        return;
    }
    // A missing Latin font is passed over without a message; the CJK font then gets no fallback
    // here.
    if (latin) cjk->SetFallback(latin);
    // The font's own name is used for both the registration and the default, so the two cannot
    // disagree.
    ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>(cjk->Name(), cjk));
    ui::FontManager::SetDefaultFontName(cjk->Name());
}

}  // namespace tovik
