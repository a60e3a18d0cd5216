/*
 * Keeps nested paint state on stacks and stamps it on renderers in the order they are visited.
 * Begin resets everything, each Enter is paired with its Leave around a subtree, and Apply reads
 * the innermost state. Alpha is only kept for callers to read; Apply does not pass it on.
 */
#include "runtime/ui/update_context.h"

#include <cmath>

#include "runtime/ui/color_filter.h"

namespace ui {

void UpdateContext::Begin() {
    _active = true;
    _order = 1;
    _clips.clear();
    _alpha.clear();
    _matrices.clear();
    _paintingOnly = 0;
}

void UpdateContext::EnterClipping(engine::Ref<engine::Transform> space, engine::Rect rect) {
    _clips.push_back({std::move(space), rect});
}

void UpdateContext::LeaveClipping() {
    if (!_clips.empty()) _clips.pop_back();
}

void UpdateContext::EnterAlpha(float alpha) {
    const float a = std::isfinite(alpha) ? alpha : 1.0f;
    // Stores the product, so reading is one lookup: 0.5 inside 0.5 gives 0.25, and leaving
    // restores 0.5.
    _alpha.push_back(Alpha() * a);
}

void UpdateContext::LeaveAlpha() {
    if (!_alpha.empty()) _alpha.pop_back();
}

void UpdateContext::EnterColorFilter(const engine::ColorMatrix& matrix) {
    const auto& outer = ColorMatrix();
    _matrices.push_back(outer ? ColorFilter::Concat(*outer, matrix) : matrix);
}

void UpdateContext::LeaveColorFilter() {
    if (!_matrices.empty()) _matrices.pop_back();
}

const std::optional<engine::ColorMatrix>& UpdateContext::ColorMatrix() const {
    // Gives the empty case something that outlives the call to refer to.
    static const std::optional<engine::ColorMatrix> none;
    return _matrices.empty() ? none : _matrices.back();
}

void UpdateContext::Apply(engine::Renderer& renderer) {
    // Other renderers use up an order number too, before the cast below.
    renderer.SetSortingOrder(_order++);
    auto* ui = dynamic_cast<UIRenderer*>(&renderer);
    if (!ui) return;
    ui->SetClipAreas(_clips);
    ui->SetColorMatrix(ColorMatrix());
    // What shows a painting keeps drawing on screen only.
    if (ui->GetDrawTarget() != UIRenderer::DrawTarget::ScreenOnly)
        ui->SetDrawTarget(PaintingOnly() ? UIRenderer::DrawTarget::PaintingOnly : UIRenderer::DrawTarget::Everywhere);
}

}  // namespace ui
