#pragma once
// Yield to the event loop from inside a long loop. On the GUI thread the
// application's hook processes pending events (at most every 50 ms, user input
// excluded while the algebra engine is claimed); elsewhere it does nothing.
#include <functional>

namespace platform {

void Cede();
// Installs the GUI thread's hook (the application does this at start-up).
void SetCedeHook(std::function<void()> hook);

} // namespace platform
