/*
 * Lets the user pick two powers of ten in hertz, held in limiteInf and limiteSup, as the ends of a
 * frequency axis. Initialisation loads them from the shared limits object; after that a menu
 * change rewrites one of them and runs VerificationLimites, which refreshes the verdict line. The
 * limits object itself stays untouched until OK or Cancel.
 */
#include "instruments/qt/DialogueSelectionLimitesAxeLogFrequence.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "geometry/CRectangle.h"
#include "instruments/CLimitesAxeLogFrequence.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

DialogueSelectionLimitesAxeLogFrequence::DialogueSelectionLimitesAxeLogFrequence(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitre);
    setModal(true);
    setFixedSize(kLargeur, kHauteur);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setGeometry(169, 125, 80, 20);
    PushButtonOK->setDefault(true);
    PushButtonAnnuler = new QPushButton("Cancel", this);
    PushButtonAnnuler->setGeometry(41, 125, 80, 20);
    // Return presses OK alone, even with the focus on Cancel (Escape is Cancel).
    PushButtonAnnuler->setAutoDefault(false);
    StaticText1 = new QLabel("Minimum frequency", this);
    StaticText1->setGeometry(20, 14, 145, 20);
    StaticText2 = new QLabel("Maximum frequency", this);
    StaticText2->setGeometry(20, 46, 145, 20);
    StaticTextNombreDecades = new QLabel("Number of decades", this);
    StaticTextNombreDecades->setGeometry(20, 78, 260, 35);
    StaticTextNombreDecades->setWordWrap(true);
    StaticTextNombreDecades->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PopupMenuFrequenceMin = new QComboBox(this);
    PopupMenuFrequenceMin->setGeometry(182, 13, 98, 20);
    PopupMenuFrequenceMax = new QComboBox(this);
    PopupMenuFrequenceMax->setGeometry(182, 45, 98, 20);
    texteMenuFrequence = platform::Split(
        "1 mHz,10 mHz,100 mHz,1 Hz,10 Hz,100 Hz,1 kHz,10 kHz,100 kHz,1 MHz,10 MHz,100 MHz", ",");
    connect(PushButtonOK, &QPushButton::clicked, this, [this] { PushButtonOK_Action(); });
    connect(PushButtonAnnuler, &QPushButton::clicked, this, [this] { PushButtonAnnuler_Action(); });
    // Entry i stands for the power i - 3: entry 0, 1 mHz, gives -3 and entry 3, 1 Hz, gives 0.
    // Clearing a menu reports index -1, which must not become a limit.
    connect(PopupMenuFrequenceMin, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        limiteInf = i - 3;
        VerificationLimites();
    });
    connect(PopupMenuFrequenceMax, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        limiteSup = i - 3;
        VerificationLimites();
    });
}

// Centres the dialog under the rectangle with a one-pixel gap: a left edge of 500 and a width of
// 100 give 500 - (300 - 100) / 2 = 400.
QPoint DialogueSelectionLimitesAxeLogFrequence::Position(const CRectangle& r, const QRect& disponible) {
    int gauche = r.gauche() - (kLargeur - r.largeur()) / 2;
    int haut = r.haut() + r.hauteur() + 1;
    // With 1000 pixels available from 0, a top of 871 would put the bottom at 1036, so the top
    // becomes 1000 - 165 - 5 = 830 and the dialog moves beside the rectangle to leave it visible.
    if (haut + kHauteur > disponible.top() + disponible.height()) {
        gauche = r.gauche() - kLargeur - 1;
        haut = disponible.top() + disponible.height() - kHauteur - 5;
    }
    return {gauche, haut};
}

void DialogueSelectionLimitesAxeLogFrequence::Initialisation(std::shared_ptr<CLimitesAxeLogFrequence> l,
                                                             const CRectangle& rectangle) {
    limites = std::move(l);
    if (!limites) return;
    limiteInf = limites->GetLimiteInf();
    limiteSup = limites->GetLimiteSup();
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran != nullptr) move(Position(rectangle, ecran->availableGeometry()));
    StaticTextNombreDecades->setText(QString::fromStdString(kNombre + std::to_string(limiteSup - limiteInf)));
    // Filling the menus fires their handlers, which overwrite both fields, so the loop compares
    // with these copies.
    const int32_t inf = limiteInf, sup = limiteSup;
    PopupMenuFrequenceMin->clear();
    PopupMenuFrequenceMax->clear();
    for (size_t i = 0; i < texteMenuFrequence.size(); ++i) {
        const QString t = QString::fromStdString(texteMenuFrequence[i]);
        PopupMenuFrequenceMin->addItem(t);
        PopupMenuFrequenceMax->addItem(t);
        const int32_t k = static_cast<int32_t>(i) - 3;
        if (k == inf) PopupMenuFrequenceMin->setCurrentIndex(static_cast<int>(i));
        if (k == sup) PopupMenuFrequenceMax->setCurrentIndex(static_cast<int>(i));
        platform::Cede();
    }
    // An empty menu takes its first entry as current when it is filled: the indexes
    // given are the ones that stand.
    limiteInf = inf;
    limiteSup = sup;
    PopupMenuFrequenceMin->setCurrentIndex(inf + 3);
    PopupMenuFrequenceMax->setCurrentIndex(sup + 3);
    // Setting an index that is already current emits no signal, so the verdict is refreshed
    // explicitly.
    VerificationLimites();
}

void DialogueSelectionLimitesAxeLogFrequence::VerificationLimites() {
    QString texte;
    bool rouge = true;
    // Equal limits are refused too, as they span no decade. The maximum is asked only when a
    // limits object is present; limits of 1 and 4 give 3 decades, shown in black unless the
    // maximum is below 3.
    if (limiteInf >= limiteSup) texte = kInfSup;
    else if (limites && limites->GetNombreDeDecadesMax() < limiteSup - limiteInf) texte = kTropDeDecades;
    else {
        texte = QString::fromStdString(kNombre + std::to_string(limiteSup - limiteInf));
        rouge = false;
    }
    StaticTextNombreDecades->setText(texte);
    StaticTextNombreDecades->setStyleSheet(rouge ? "color: #FF0000" : "color: #000000");
}

void DialogueSelectionLimitesAxeLogFrequence::PushButtonOK_Action() {
    // An unchanged choice never reaches ChangementDesLimites, and the flag is raised only when
    // that call returns true. The dialog is accepted in every case, so its result does not tell
    // whether the limits changed.
    if (limites && (limiteInf != limites->GetLimiteInf() || limiteSup != limites->GetLimiteSup()))
        if (limites->ChangementDesLimites(limiteInf, limiteSup)) limites->modifiees = true;
    accept();
}

void DialogueSelectionLimitesAxeLogFrequence::PushButtonAnnuler_Action() {
    if (limites) limites->modifiees = false;
    reject();
}
