#pragma once
// Windows that show while the test's gesture runs (a button's pop-up menu, a modal
// dialog), worked on as the user does: the test acts on the window once it shows, and
// the gesture returns when the window has closed.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

// Runs `ouvrir`, and `f` on the window `trouver` gives once it is shown (looked for
// every 5 ms by the event loops that run meanwhile); fails when none showed.
template <class Fenetre>
void AvecFenetre(const std::function<Fenetre*()>& trouver, const std::function<void(Fenetre&)>& f,
                 const std::function<void()>& ouvrir) {
    bool vu = false;
    QTimer attente;
    attente.setInterval(5);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        Fenetre* w = trouver();
        if (w == nullptr || !w->isVisible()) return;
        attente.stop();
        vu = true;
        f(*w);
    });
    attente.start();
    ouvrir();
    attente.stop();
    EXPECT_TRUE(vu);
}

// Clicks `bouton`, then runs `f` on the pop-up menu once it is shown; fails when no
// menu showed.
inline void AvecMenu(QWidget* bouton, const std::function<void(QMenu&)>& f) {
    AvecFenetre<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, f,
                       [bouton] { QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(10, 9)); });
}

// A modal dialog of class `Dialogue`: `f` runs on it once `ouvrir` has shown it.
template <class Dialogue>
void AvecDialogue(const std::function<void(Dialogue&)>& f, const std::function<void()>& ouvrir) {
    AvecFenetre<Dialogue>([] { return dynamic_cast<Dialogue*>(QApplication::activeModalWidget()); }, f, ouvrir);
}

// Chooses the menu's entry of that text with the Return key; fails, and closes the
// menu, when it has none.
inline void Prendre(QMenu& m, const std::string& texte) {
    for (QAction* a : m.actions())
        if (a->text().toStdString() == texte) {
            m.setActiveAction(a);
            QTest::keyClick(&m, Qt::Key_Return);
            return;
        }
    ADD_FAILURE() << "no entry " << texte;
    m.close();
}

// Clicks the button, then chooses the entry of the pop-up menu it opens.
inline void ChoisirDansMenu(QWidget* bouton, const std::string& texte) {
    AvecMenu(bouton, [&](QMenu& m) { Prendre(m, texte); });
}

} // namespace testsupport
