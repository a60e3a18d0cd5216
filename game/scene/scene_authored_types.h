#pragma once

namespace Game {

// The field tables of the scene components that object templates carry; once is enough, again is harmless.
void RegisterSceneAuthoredTypes();

}  // namespace Game
