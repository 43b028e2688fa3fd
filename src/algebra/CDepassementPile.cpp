#include "algebra/CDepassementPile.h"

CDepassementPile::CDepassementPile()
    : std::runtime_error("algebra engine: recursion deeper than the stack allows") {}

std::uintptr_t CDepassementPile::CalculLimite() {
    const std::uintptr_t bas = platform::StackLimit();
    const auto ici = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // A stack the system does not tell, or tells wrong (this frame would already be
    // under the reserve): only the step count guards.
    if (bas == 0 || bas + kReservePile >= ici) return 0;
    return bas + kReservePile;
}

void CDepassementPile::Depassement() {
    --profondeur_;
    throw CDepassementPile();
}
