#include "app/DialogueErreurFatale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/App.h"
#include "platform/Liens.h"

// The maker's address for bug reports; a build may set its own.
#ifndef ZANDRUP_ADRESSE_RAPPORT
#define ZANDRUP_ADRESSE_RAPPORT "bugs@zandrup.org"
#endif

namespace {

QPointer<DialogueErreurFatale>& Ouvert() {
    static QPointer<DialogueErreurFatale> d;
    return d;
}

// The platform name and the processor and language tags are fixed when the program is built.
constexpr const char* kPlateforme =
#if defined(Q_OS_MACOS)
    "MacOS";
#elif defined(Q_OS_WIN)
    "Windows";
#else
    "Linux";
#endif

constexpr const char* kProcesseur =
#if defined(Q_PROCESSOR_X86)
    " Intel";
#elif defined(Q_PROCESSOR_POWER)
    " PPC";
#elif defined(Q_PROCESSOR_ARM)
    " ARM";
#else
    " Other";
#endif

constexpr const char* kLangue = " En ";

} // namespace

std::function<void(const QUrl&)> DialogueErreurFatale::ouvrirLien = [](const QUrl& url) {
    platform::OuvrirLien(url.toEncoded().toStdString());
};

DialogueErreurFatale* DialogueErreurFatale::Acces() {
    // Over the window the user was working in, as the program's other dialogs stand
    // over theirs; centred on the screen when there is none.
    if (!Ouvert()) Ouvert() = new DialogueErreurFatale(QApplication::activeWindow());
    return Ouvert();
}

DialogueErreurFatale::DialogueErreurFatale(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle("Untitled");
    setFixedSize(337, 171);

    EditFieldTexteErreur = new QPlainTextEdit(this);
    EditFieldTexteErreur->setObjectName("EditFieldTexteErreur");
    EditFieldTexteErreur->setGeometry(19, 22, 298, 86);
    EditFieldTexteErreur->setReadOnly(true);
    EditFieldTexteErreur->setFrameShape(QFrame::StyledPanel);
    EditFieldTexteErreur->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldTexteErreur->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldTexteErreur->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = EditFieldTexteErreur->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    EditFieldTexteErreur->setPalette(pal);

    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setObjectName("PushButtonOK");
    PushButtonOK->setGeometry(237, 131, 80, 20);

    PushButtonEnvoyerRapport = new QPushButton("Send a report", this);
    PushButtonEnvoyerRapport->setObjectName("PushButtonEnvoyerRapport");
    PushButtonEnvoyerRapport->setGeometry(19, 131, 154, 20);

    // Neither button answers Return or Escape on its own.
    for (QPushButton* b : {PushButtonOK, PushButtonEnvoyerRapport}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(EditFieldTexteErreur, PushButtonOK);
    setTabOrder(PushButtonOK, PushButtonEnvoyerRapport);

    connect(PushButtonOK, &QPushButton::clicked, this, &DialogueErreurFatale::PushButtonOK_Action);
    connect(PushButtonEnvoyerRapport, &QPushButton::clicked, this,
            &DialogueErreurFatale::PushButtonEnvoyerRapport_Action);
}

void DialogueErreurFatale::Initialisation(const std::string& code, const std::string& texte) {
    EditFieldTexteErreur->setPlainText(QString::fromStdString(texte));
    numErreur = code;
}

void DialogueErreurFatale::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void DialogueErreurFatale::PushButtonOK_Action() { close(); }

void DialogueErreurFatale::PushButtonEnvoyerRapport_Action() {
    if (ouvrirLien) ouvrirLien(LienRapport(numErreur));
}

std::string DialogueErreurFatale::SujetRapport(const std::string& code) {
    return "Bug report " + App::GetNomEtVersionApplication() + " " + kPlateforme + kProcesseur + kLangue +
           " Error " + code;
}

QUrl DialogueErreurFatale::LienRapport(const std::string& code) {
    // Subject and body are percent-encoded, so blanks, "&", "?" or "#" in them
    // cannot cut the link short or be taken for further fields.
    QByteArray lien = QByteArray("mailto:") + ZANDRUP_ADRESSE_RAPPORT + "?subject=" +
                      QUrl::toPercentEncoding(QString::fromStdString(SujetRapport(code))) + "&body=" +
                      QUrl::toPercentEncoding(QStringLiteral("Comments, screenshots :"));
    return QUrl::fromEncoded(lien, QUrl::StrictMode);
}
