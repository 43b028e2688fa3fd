// The decades dialog's keys: OK is the default button and Cancel the cancel button,
// wherever the focus stands. Return presses OK, even with the focus on Cancel; Escape
// presses Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "instruments/qt/DialogueSelectionLimitesAxeLogFrequence.h"

TEST(DialogueSelectionLimitesAxeLogFrequence, ReturnPressesOKAndEscapeCancelWhereverTheFocusIs) {
    struct Cas {
        bool focusSurAnnuler;
        Qt::Key touche;
        int resultat;
    };
    for (const Cas& c : {Cas{true, Qt::Key_Return, QDialog::Accepted}, Cas{true, Qt::Key_Enter, QDialog::Accepted},
                         Cas{false, Qt::Key_Return, QDialog::Accepted}, Cas{true, Qt::Key_Escape, QDialog::Rejected},
                         Cas{false, Qt::Key_Escape, QDialog::Rejected}}) {
        SCOPED_TRACE(std::to_string(c.focusSurAnnuler) + " " + std::to_string(c.touche));
        DialogueSelectionLimitesAxeLogFrequence d;
        EXPECT_TRUE(d.PushButtonOK->isDefault());
        EXPECT_FALSE(d.PushButtonAnnuler->isDefault());
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        QWidget* cible = &d;
        if (c.focusSurAnnuler) {
            d.PushButtonAnnuler->setFocus();
            cible = d.PushButtonAnnuler;
        }
        d.setResult(-1);
        QTest::keyClick(cible, c.touche);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), c.resultat);
    }
}
