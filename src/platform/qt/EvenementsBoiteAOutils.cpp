/*
 * Sorts events by type alone: the listed paint, update, layout and polish types give true, every
 * other type false.
 */
#include "platform/qt/EvenementsBoiteAOutils.h"

namespace platform {

bool EvenementDeLaBoiteAOutils(const QEvent& evenement) {
    switch (evenement.type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
        return true;
    default:
        return false;
    }
}

} // namespace platform
