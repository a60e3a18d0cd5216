#include "runtime/engine/renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& enabled() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Enabled() { return enabled(); }

void Renderer::OnEnabled() { enabled().push_back(this); }

void Renderer::OnDisabled() { std::erase(enabled(), this); }

}  // namespace engine
