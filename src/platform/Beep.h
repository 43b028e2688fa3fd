#pragma once
// The system beep. The application installs the sound (Qt Widgets' beep); by
// default, and in tests, a beep does nothing.
#include <functional>

namespace platform {

void Beep();
// Installs the beep; an empty function silences it. Returns the previous one.
std::function<void()> SetBeepHook(std::function<void()> hook);

} // namespace platform
