#pragma once
// The copy drag of a control, tried with each set of keys: Ctrl, Alt or both held at
// the press drag a copy out (one drag per gesture); a plain press and move, or one with
// the keys a test adds, drags nothing.
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/InterceptionDrag.h"

namespace testsupport {

// The keys held at the press that start the copy drag.
inline const std::vector<Qt::KeyboardModifiers>& ModificateursDeCopie() {
    static const std::vector<Qt::KeyboardModifiers> m = {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                         Qt::KeyboardModifiers(Qt::AltModifier),
                                                         Qt::ControlModifier | Qt::AltModifier};
    return m;
}

// The keys held, as a failure's trace names them.
inline std::string NomTouches(Qt::KeyboardModifiers m) {
    std::string n;
    for (auto [touche, nom] : {std::pair{Qt::ControlModifier, "Ctrl"}, std::pair{Qt::AltModifier, "Alt"},
                               std::pair{Qt::ShiftModifier, "Shift"}, std::pair{Qt::MetaModifier, "Meta"}})
        if (m & touche) n += (n.empty() ? "" : "+") + std::string(nom);
    return n.empty() ? "no key" : n;
}

// Runs `geste` with each set of copy keys, where it must start exactly one drag, then
// with each set of `sansCopie`, where it must start none. `geste` makes the gesture with
// the keys it is given, checks what it must of the drag and of the control, and gives
// the number of drags it started.
inline void VerifierCopieParModificateurs(const std::function<int(Qt::KeyboardModifiers)>& geste,
                                          const std::vector<Qt::KeyboardModifiers>& sansCopie = {Qt::NoModifier}) {
    for (auto m : ModificateursDeCopie()) {
        SCOPED_TRACE(NomTouches(m));
        EXPECT_EQ(geste(m), 1);
    }
    for (auto m : sansCopie) {
        SCOPED_TRACE(NomTouches(m));
        EXPECT_EQ(geste(m), 0);
    }
}

// The same for a control that starts its drag with QDrag::exec: the press with the keys
// at `depart` on `widget`, one move to `arrivee` and the release there, each drag taken
// as it starts (see InterceptionDrag; `racine` holds the widget). Each copy drag offers
// data in `format`, which `verifier` checks further.
inline void VerifierGlisserDehors(QObject* racine, QWidget* widget, QPoint depart, QPoint arrivee,
                                  const QString& format,
                                  const std::function<void(const DragIntercepte&)>& verifier = {},
                                  const std::vector<Qt::KeyboardModifiers>& sansCopie = {Qt::NoModifier}) {
    VerifierCopieParModificateurs(
        [&](Qt::KeyboardModifiers m) {
            const DragIntercepte d = InterceptionDrag(
                racine,
                [&] {
                    QTest::mousePress(widget, Qt::LeftButton, m, depart);
                    QTest::mouseMove(widget, arrivee);
                    QTest::mouseRelease(widget, Qt::LeftButton, m, arrivee);
                },
                format);
            if (d.nombre > 0) {
                EXPECT_TRUE(d.formats.contains(format));
                if (verifier) verifier(d);
            }
            return d.nombre;
        },
        sansCopie);
}

} // namespace testsupport
