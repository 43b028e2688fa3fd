/*
 * Drives the fatal error dialog through its single-instance accessor and checks its fixed layout,
 * its read-only text and the ways it may be closed. Each test that shows or fills the dialog turns
 * off delete-on-close and deletes the dialog itself, so the next call to the accessor starts from
 * a new one. The report link is followed in two stages: first the dialog's replaceable opener
 * records what a click sends, then the real opener is called with the platform's own hook
 * replaced.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/DialogueErreurFatale.h"
#include "core/CAssertion.h"
#include "platform/Liens.h"

namespace {

// Captures the links the dialog asks the system to open.
struct Liens {
    std::vector<QUrl> ouverts;
    // This initializer runs before the constructor body, so it copies the opener in place before
    // line-by-line replacement begins in the body.
    std::function<void(const QUrl&)> ancien = DialogueErreurFatale::ouvrirLien;
    Liens() {
        // The lambda keeps a pointer to this object, so the object must stay where it is until the
        // destructor puts the old opener back.
        DialogueErreurFatale::ouvrirLien = [this](const QUrl& u) { ouverts.push_back(u); };
    }
    // Runs even when a failed ASSERT leaves the test early, so a later test gets the real opener
    // again.
    ~Liens() { DialogueErreurFatale::ouvrirLien = ancien; }
};

// sendEvent delivers the press and the release before returning and goes straight to the given
// widget, whatever has the focus.
void Touche(QWidget* w, Qt::Key k, const QString& texte = QString()) {
    QKeyEvent appui(QEvent::KeyPress, k, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, k, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(w, &relache);
}

} // namespace

TEST(DialogueErreurFatale, LayoutAndTexts) {
    DialogueErreurFatale* d = DialogueErreurFatale::Acces();
    // Closing now only hides the dialog, so d stays valid until the test deletes it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Initialisation("0000002", CAssertion::TexteErreur("0000002"));
    EXPECT_EQ(d->windowTitle(), "Untitled");
    EXPECT_EQ(d->size(), QSize(337, 171));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());   // not resizable
    EXPECT_TRUE(d->isModal());
    Qt::WindowFlags f = d->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(d->EditFieldTexteErreur->geometry(), QRect(19, 22, 298, 86));
    EXPECT_TRUE(d->EditFieldTexteErreur->isReadOnly());
    EXPECT_EQ(d->EditFieldTexteErreur->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d->EditFieldTexteErreur->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d->EditFieldTexteErreur->toPlainText(),
              "Sorry, an error occurred, the application must quit.\nError : 0000002");
    EXPECT_EQ(d->numErreur, "0000002");

    EXPECT_EQ(d->PushButtonOK->geometry(), QRect(237, 131, 80, 20));
    EXPECT_EQ(d->PushButtonOK->text(), "OK");
    EXPECT_EQ(d->PushButtonEnvoyerRapport->geometry(), QRect(19, 131, 154, 20));
    EXPECT_EQ(d->PushButtonEnvoyerRapport->text(), "Send a report");
    // A QDialog gives its push buttons autoDefault unless told otherwise, and Return could then
    // press one of them.
    for (QPushButton* b : {d->PushButtonOK, d->PushButtonEnvoyerRapport}) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
    // Tab order: the field, OK, then Send a report.
    std::vector<QWidget*> ordre;
    QWidget* w = d->EditFieldTexteErreur;
    // The focus chain is a ring that also holds inner widgets, so the loop keeps the three of
    // interest and stops when it is back at the field.
    do {
        if (w == d->EditFieldTexteErreur || w == d->PushButtonOK || w == d->PushButtonEnvoyerRapport)
            ordre.push_back(w);
        w = w->nextInFocusChain();
    } while (w != d->EditFieldTexteErreur);
    EXPECT_EQ(ordre, (std::vector<QWidget*>{d->EditFieldTexteErreur, d->PushButtonOK, d->PushButtonEnvoyerRapport}));

    // The accessor gives the same dialog while it exists; a new text replaces the old.
    EXPECT_EQ(DialogueErreurFatale::Acces(), d);
    d->Initialisation("Error in algebraic expression computation",
                      CAssertion::TexteErreur("Error in algebraic expression computation"));
    EXPECT_EQ(d->EditFieldTexteErreur->toPlainText(),
              "Sorry, an error occurred, the application must quit.\nError : Error in algebraic expression computation");
    delete d;
    // Only non-null is checked: a new dialog may well be allocated at the address just freed, so
    // comparing with d would prove nothing.
    EXPECT_NE(DialogueErreurFatale::Acces(), nullptr);
    delete DialogueErreurFatale::Acces();
}

TEST(DialogueErreurFatale, TheTextCannotBeEdited) {
    DialogueErreurFatale* d = DialogueErreurFatale::Acces();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // The second argument is the whole text shown; the code is not added to it here.
    d->Initialisation("0411051", "text");
    d->show();
    Touche(d->EditFieldTexteErreur, Qt::Key_A, "a");
    Touche(d->EditFieldTexteErreur, Qt::Key_Backspace);
    EXPECT_EQ(d->EditFieldTexteErreur->toPlainText(), "text");
    Touche(d, Qt::Key_Escape);   // no cancel button: Escape does not close it
    EXPECT_TRUE(d->isVisible());
    d->PushButtonOK->click();
    EXPECT_FALSE(d->isVisible());
    delete d;
}

TEST(DialogueErreurFatale, ReportMailLinkIsEncodedAndCarriesTheCode) {
    Liens liens;
    DialogueErreurFatale* d = DialogueErreurFatale::Acces();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Initialisation("03020613", "text");
    d->show();
    d->PushButtonEnvoyerRapport->click();
    // A second click must neither be swallowed nor change the link: two entries, both equal.
    d->PushButtonEnvoyerRapport->click();
    EXPECT_TRUE(d->isVisible());   // only OK or the close box end the dialog
    // An ASSERT, because the entries are indexed just below.
    ASSERT_EQ(liens.ouverts.size(), 2u);
    EXPECT_EQ(liens.ouverts[0], liens.ouverts[1]);

    const QUrl& u = liens.ouverts[0];
    EXPECT_TRUE(u.isValid());
    EXPECT_EQ(u.scheme(), "mailto");
    EXPECT_FALSE(u.path().isEmpty());
    QByteArray encode = u.toEncoded();
    EXPECT_FALSE(encode.contains(' '));
    QUrlQuery q(u);
    QString sujet = q.queryItemValue("subject", QUrl::FullyDecoded);
    EXPECT_TRUE(sujet.startsWith("Bug report Zandrup 2.5 ")) << sujet.toStdString();
    EXPECT_TRUE(sujet.endsWith(" En  Error 03020613")) << sujet.toStdString();
    EXPECT_EQ(sujet.toStdString(), DialogueErreurFatale::SujetRapport("03020613"));
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), "Comments, screenshots :");
    // Subject and body only; a stray separator in either value would add an item.
    EXPECT_EQ(q.queryItems().size(), 2);
    delete d;
}

TEST(DialogueErreurFatale, CodeWithLinkCharactersStaysInTheSubject) {
    // Left raw, the & would end the subject at "a" and the # would start a fragment; encoded, all
    // three characters come back in the decoded subject.
    QUrl u = DialogueErreurFatale::LienRapport("a&body=x?#y");
    QUrlQuery q(u);
    EXPECT_TRUE(q.queryItemValue("subject", QUrl::FullyDecoded).endsWith(" Error a&body=x?#y"));
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), "Comments, screenshots :");
    EXPECT_TRUE(u.fragment().isEmpty());
}

TEST(DialogueErreurFatale, TheReportLinkGoesThroughThePlatformLinks) {
    std::vector<std::string> ouverts;
    auto ancien = platform::SetOuvreurLiens([&ouverts](const std::string& l) { ouverts.push_back(l); });
    const QUrl u = DialogueErreurFatale::LienRapport("0000002");
    DialogueErreurFatale::ouvrirLien(u);
    // Put back before the ASSERT, which may leave the test while the hook still refers to the
    // local vector.
    platform::SetOuvreurLiens(ancien);
    ASSERT_EQ(ouverts.size(), 1u);
    // The platform receives the percent-encoded form, not the readable one.
    EXPECT_EQ(ouverts[0], u.toEncoded().toStdString());
    // rfind from position 0 can match only at the start, so a result of 0 means the link begins
    // with the scheme.
    EXPECT_EQ(ouverts[0].rfind("mailto:", 0), 0u);
}
