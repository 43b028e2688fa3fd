#pragma once
// A computation of an instrument that the memory does not suffice for: it is given up,
// the user is told that the circuit is too large (the text a switching on gives for the
// same lack), and the program goes on.
#include <functional>

namespace ModuleManqueDeMemoire {

// Runs `calcul`. When the memory does not suffice for it (std::bad_alloc, thrown by the
// program's own code or from inside the polynomial library, or refused to a timer or a
// repaint that its yields let in), the user is told so (a caution in the active
// document's window) and false is returned: what the computation had made so far is the
// caller's to drop.
bool gCalculSansManqueDeMemoire(const std::function<void()>& calcul);

// The same for a computation that runs again and again (an instrument's refresh), whose
// caller keeps in `signale` whether its last run told the lack of memory: a later run
// that ends takes that message back from the message panel, if it still shows it.
bool gCalculSansManqueDeMemoire(const std::function<void()>& calcul, bool& signale);

// Tells the user that the circuit is too large for the memory available, under a guard
// of the toolkit: however short the memory, its requests are served.
void gSignalerManqueDeMemoire();
// Takes that message back: the message panel closes if it still shows it.
void gRetirerManqueDeMemoire();

} // namespace ModuleManqueDeMemoire
