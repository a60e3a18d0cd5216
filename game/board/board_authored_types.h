#pragma once

namespace Game {

// The field tables of the board's speed-up overlays ("MergeSpAssistorNode", "AssistorSpeed",
// "CDSpeed", "GlobalSpeed") and of what they refer to; once is enough, again is harmless.
void RegisterSpeedOverlayAuthoredTypes();

// The same for the bubble and the board's markers ("Bubble", "GridSelector", "DebugGridName",
// "Board", "BoardBg").
void RegisterBoardMarkerAuthoredTypes();

}  // namespace Game
