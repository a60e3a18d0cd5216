#include "presentation/console/console_component.h"

#include "presentation/console/console_service.h"

namespace Tovik {

void ConsoleComponent::OnFrame() {
    // Whichever service made this component, the notifications are the single service's.
    ConsoleService& service = ConsoleService::Instance();
    // Cleared before raising: what a handler or another thread logs meanwhile shows next frame.
    if (DirtyUpdate.exchange(false)) service.CallUpdate();
    if (DirtyError.exchange(false)) service.CallError();
}

}  // namespace Tovik
