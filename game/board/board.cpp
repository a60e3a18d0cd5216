/*
 * Refits the board's background art to the screen whenever it is enabled.
 */
#include "game/board/board.h"

#include "presentation/ui/ui_helper.h"

namespace Game {

void BoardBg::OnEnabled() { Tovik::UIHelper::FullScreen(*GetTransform(), DesignWidth, DesignHeight, ArtWidth, ArtHeight); }

}  // namespace Game
