/*
 * Holds the observer in one atomic pointer shared by all threads.
 */
#include "platform/SuiviDessins.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<ObservateurDessins> gObservateur{nullptr};
} // namespace

ObservateurDessins ObserverDessins(ObservateurDessins observateur) { return gObservateur.exchange(observateur); }

void NoterDessin(AppelDessin appel) {
    // One load serves both test and call, so a swap between them cannot leave o null.
    if (const ObservateurDessins o = gObservateur.load(std::memory_order_acquire)) o(appel);
}

} // namespace platform
