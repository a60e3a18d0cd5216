#pragma once

namespace Game {

// The field tables of the scene components that object templates carry and of the scene data assets;
// once is enough, again is harmless.
void RegisterSceneAuthoredTypes();

}  // namespace Game
