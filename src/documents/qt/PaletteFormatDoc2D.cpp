/*
 * Builds the format window and carries values both ways between its controls and the attached
 * document view. The view pushes page, element, text and title formats in through the Format and
 * Validation methods; a user's change runs from a Qt signal to a handler, which passes the new
 * value to the view. MAJFormatsEnCours is raised while the view fills check boxes and menus, so
 * that their handlers do not send the same values back as if the user had chosen them. The title
 * level has no variable of its own: it is read back from the text of its label.
 */
#include "documents/qt/PaletteFormatDoc2D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/CAssertion.h"
#include "documents/CFormatTexte.h"
#include "documents/qt/CPopupMenuPolice.h"
#include "documents/qt/CPopupMenuTaillePolice.h"
#include "documents/qt/CSelecteurCouleur.h"
#include "documents/qt/ConteneurDoc2D.h"

namespace {

// Set by Palette() and cleared by the destructor, so it is either null or the window that is still
// open. Code that keeps the pointer returned by Palette() must not use it after the window closes.
PaletteFormatDoc2D* paletteUnique = nullptr;

// Controls are placed in window coordinates; inside a group they are children of the
// group, so that disabling the group disables them.
template <typename W>
W* Placer(W* w, QWidget* parent, int x, int y, int l, int h) {
    // A group has a parent, so its position is subtracted; the palette has none and the origin
    // stays (0, 0). The label given at (33, 51) in the group placed at (22, 14) thus gets the
    // local position (11, 37).
    const QPoint o = parent->parentWidget() ? parent->pos() : QPoint(0, 0);
    w->setGeometry(x - o.x(), y - o.y(), l, h);
    return w;
}

QLabel* Libelle(QWidget* parent, const char* texte, int x, int y, int l, int h) {
    return Placer(new QLabel(texte, parent), parent, x, y, l, h);
}

QCheckBox* Case(QWidget* parent, const char* texte, int x, int y, int l, int h) {
    auto* c = Placer(new QCheckBox(texte, parent), parent, x, y, l, h);
    // Neither a click nor the Tab key gives the box the keyboard focus.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

CSelecteurCouleur* Pastille(QWidget* parent, int x, int y) {
    return Placer(new CSelecteurCouleur(parent), parent, x, y, 20, 15);
}

QPushButton* Biseau(QWidget* parent, const char* texte, int x, int y) {
    auto* b = Placer(new QPushButton(texte, parent), parent, x, y, 22, 22);
    // The font is copied, changed and set back, since changing the copy alone has no effect on the
    // button. A size in pixels keeps the sign in proportion to the fixed 22 by 22 button.
    QFont f = b->font();
    f.setPixelSize(12);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

PaletteFormatDoc2D* PaletteFormatDoc2D::Palette() {
    if (!paletteUnique) {
        // The window has no parent to delete it; it is freed by its own closing, through
        // WA_DeleteOnClose.
        paletteUnique = new PaletteFormatDoc2D;
        paletteUnique->show();
    }
    return paletteUnique;
}

PaletteFormatDoc2D* PaletteFormatDoc2D::PaletteOuverte() { return paletteUnique; }

PaletteFormatDoc2D::PaletteFormatDoc2D() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    // Closing deletes the window instead of hiding it. The destructor then clears paletteUnique,
    // and the next call to Palette() builds a fresh window, which has no view until one is
    // attached.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("PaletteFormatDoc2D");
    setWindowTitle("Formats");
    setFixedSize(348, 525);
    CreateControls();
}

PaletteFormatDoc2D::~PaletteFormatDoc2D() {
    if (paletteUnique == this) paletteUnique = nullptr;
}

// Creates and places the controls, gives them their first state, and connects the signals last.
// The order matters: checking the Transparent box or filling the alignment menu already changes a
// value, and the transparency handler uses labels and swatches that do not exist yet at that
// point.
void PaletteFormatDoc2D::CreateControls() {
    // Each group is placed before its contents are created, because Placer reads the position of
    // the group to convert their coordinates.
    GroupBoxPage = Placer(new QGroupBox("Page", this), this, 22, 14, 306, 95);
    Libelle(GroupBoxPage, "Background color", 33, 51, 119, 20);
    selecteurCouleurFondPage = Pastille(GroupBoxPage, 165, 56);
    Libelle(GroupBoxPage, "Border color", 33, 75, 119, 20);
    selecteurCouleurBordPage = Pastille(GroupBoxPage, 165, 75);

    GroupBoxElement = Placer(new QGroupBox("Element", this), this, 22, 115, 306, 100);
    CheckBoxTransparence = Case(GroupBoxElement, "Transparent", 29, 140, 120, 20);
    CheckBoxTransparence->setChecked(true);
    StaticTextCouleurFondElements = Libelle(GroupBoxElement, "Background color", 29, 167, 119, 20);
    selecteurCouleurFondElement = Pastille(GroupBoxElement, 165, 172);
    StaticTextCouleurBordElements = Libelle(GroupBoxElement, "Border color", 29, 188, 119, 20);
    selecteurCouleurBordElement = Pastille(GroupBoxElement, 165, 188);
    // Agrees with the Transparent box checked above: a transparent element has no colours to
    // choose.
    for (QWidget* w : {static_cast<QWidget*>(StaticTextCouleurFondElements), static_cast<QWidget*>(selecteurCouleurFondElement),
                       static_cast<QWidget*>(StaticTextCouleurBordElements), static_cast<QWidget*>(selecteurCouleurBordElement)})
        w->setEnabled(false);

    GroupBoxTexte = Placer(new QGroupBox("Text", this), this, 22, 220, 306, 276);
    Libelle(GroupBoxTexte, "Font", 47, 246, 82, 20);
    PopupMenuPolice = Placer(new CPopupMenuPolice(GroupBoxTexte), GroupBoxTexte, 165, 245, 152, 20);
    Libelle(GroupBoxTexte, "Size", 47, 271, 82, 20);
    PopupMenuTaillePolice = Placer(new CPopupMenuTaillePolice(GroupBoxTexte), GroupBoxTexte, 165, 270, 104, 20);
    Libelle(GroupBoxTexte, "Alignment", 47, 297, 82, 20);
    PopupMenuAlignement = Placer(new QComboBox(GroupBoxTexte), GroupBoxTexte, 163, 296, 106, 20);
    PopupMenuAlignement->setFocusPolicy(Qt::NoFocus);
    // The order of the items is part of the format: index 0, 1 or 2 stands for alignment 1, 2 or 3
    // in FormatTexte and PopupMenuAlignement_Change.
    PopupMenuAlignement->addItems({"Left", "Center", "Right"});
    Libelle(GroupBoxTexte, "Color", 47, 323, 82, 20);
    selecteurCouleurTexte = Pastille(GroupBoxTexte, 165, 328);
    CheckBoxGras = Case(GroupBoxTexte, "Bold", 46, 347, 100, 20);
    CheckBoxItalique = Case(GroupBoxTexte, "Italic", 46, 372, 100, 20);
    CheckBoxSouligne = Case(GroupBoxTexte, "Underline", 47, 398, 100, 20);
    CheckBoxTitre = Case(GroupBoxTexte, "Title", 45, 431, 100, 20);
    Libelle(GroupBoxTexte, "Title level", 48, 458, 100, 20);
    BevelButtonNiveauInferieur = Biseau(GroupBoxTexte, "<", 165, 456);
    // This label holds the current level, which NiveauAffiche converts back to a number, so its
    // text must stay a plain integer.
    StaticTextValeurNiveauTitre = Libelle(GroupBoxTexte, "1", 189, 457, 24, 20);
    StaticTextValeurNiveauTitre->setAlignment(Qt::AlignCenter);
    BevelButtonNiveauSuperieur = Biseau(GroupBoxTexte, ">", 217, 456);
    // The colour swatches start black here; the view fills them.
    for (CSelecteurCouleur* s : {selecteurCouleurFondPage, selecteurCouleurBordPage, selecteurCouleurFondElement,
                                 selecteurCouleurBordElement, selecteurCouleurTexte})
        s->SetCouleur(platform::Color(0, 0, 0));

    connect(PopupMenuPolice, &QComboBox::currentIndexChanged, this, [this] { PopupMenuPolice_Change(); });
    connect(PopupMenuTaillePolice, &QComboBox::currentIndexChanged, this, [this] { PopupMenuTaillePolice_Change(); });
    connect(PopupMenuAlignement, &QComboBox::currentIndexChanged, this, [this] { PopupMenuAlignement_Change(); });
    connect(selecteurCouleurTexte, &CSelecteurCouleur::CouleurChangee, this, [this] { selecteurCouleurTexte_CouleurChangee(); });
    // The text passed here names the field of the text format to change; it reaches
    // ChangementFormatTexte as it is.
    connect(CheckBoxGras, &QCheckBox::toggled, this, [this] { CheckBox_Action(CheckBoxGras, "gras"); });
    connect(CheckBoxItalique, &QCheckBox::toggled, this, [this] { CheckBox_Action(CheckBoxItalique, "italique"); });
    connect(CheckBoxSouligne, &QCheckBox::toggled, this, [this] { CheckBox_Action(CheckBoxSouligne, "souligne"); });
    connect(CheckBoxTitre, &QCheckBox::toggled, this, [this] { CheckBoxTitre_Action(); });
    connect(BevelButtonNiveauInferieur, &QPushButton::clicked, this, [this] { BevelButtonNiveauInferieur_Action(); });
    connect(BevelButtonNiveauSuperieur, &QPushButton::clicked, this, [this] { BevelButtonNiveauSuperieur_Action(); });
    for (CSelecteurCouleur* s : {selecteurCouleurFondElement, selecteurCouleurBordElement})
        connect(s, &CSelecteurCouleur::CouleurChangee, this, [this] { selecteurCouleurElement_CouleurChangee(); });
    connect(CheckBoxTransparence, &QCheckBox::toggled, this, [this] { CheckBoxTransparence_Action(); });
    for (CSelecteurCouleur* s : {selecteurCouleurFondPage, selecteurCouleurBordPage})
        connect(s, &CSelecteurCouleur::CouleurChangee, this, [this] { selecteurCouleurPage_CouleurChangee(); });
}

// Only records the view and asks for a repaint of the window; the controls keep their values until
// the view calls the Format methods.
void PaletteFormatDoc2D::AttachementAuConteneurDoc(ConteneurDoc2D* conteneur) {
    CAssertion::CodeCorrect(conteneur != nullptr, "2503061");
    // The QPointer becomes null by itself when the view is destroyed, which is why the handlers
    // test it before each call to the view.
    conteneurDoc = conteneur;
    update();
}

ConteneurDoc2D* PaletteFormatDoc2D::Conteneur() const { return conteneurDoc; }

// ---- what the view shows

void PaletteFormatDoc2D::FormatPage(platform::Color fond, platform::Color bord) {
    selecteurCouleurFondPage->SetCouleur(fond);
    selecteurCouleurBordPage->SetCouleur(bord);
}

// Qt remembers a control that was disabled by itself, so enabling the group again does not enable
// colours that transparency had turned off.
void PaletteFormatDoc2D::ValidationFormatsElements(bool active) { GroupBoxElement->setEnabled(active); }

// Shows the frame format of an element without reporting the transparency to the view as a user's
// change.
void PaletteFormatDoc2D::FormatElement(bool transparent, platform::Color fond, platform::Color bord) {
    MAJFormatsEnCours = true;
    CheckBoxTransparence->setChecked(transparent);
    MAJFormatsEnCours = false;
    // Done here as well as in the handler, because toggled is not emitted when the box already had
    // the wanted state.
    for (QWidget* w : {static_cast<QWidget*>(StaticTextCouleurFondElements), static_cast<QWidget*>(selecteurCouleurFondElement),
                       static_cast<QWidget*>(StaticTextCouleurBordElements), static_cast<QWidget*>(selecteurCouleurBordElement)})
        w->setEnabled(!transparent);
    selecteurCouleurFondElement->SetCouleur(fond);
    selecteurCouleurBordElement->SetCouleur(bord);
}

void PaletteFormatDoc2D::ValidationFormatsTexte(bool active) { GroupBoxTexte->setEnabled(active); }

// Shows a text format. The flag must cover the check boxes and the three menus, whose signals are
// emitted during these calls; without it a half-filled palette would send its values to the view.
void PaletteFormatDoc2D::FormatTexte(const CFormatTexte& format) {
    MAJFormatsEnCours = true;
    CheckBoxGras->setChecked(format.gras);
    CheckBoxItalique->setChecked(format.italique);
    CheckBoxSouligne->setChecked(format.souligne);
    selecteurCouleurTexte->SetCouleur(format.couleurTexte);
    // Alignments 1 to 3 become indexes 0 to 2, so 2 selects "Center". Another value, such as 0,
    // gives -1, which leaves the menu with no selection.
    PopupMenuAlignement->setCurrentIndex(format.alignement >= 1 && format.alignement <= 3 ? format.alignement - 1 : -1);
    PopupMenuPolice->Afficher(format.police);
    PopupMenuTaillePolice->Afficher(format.taillePolice);
    MAJFormatsEnCours = false;
}

void PaletteFormatDoc2D::FormatTitre(bool titre, int32_t niveau) {
    MAJFormatsEnCours = true;
    CheckBoxTitre->setChecked(titre);
    if (titre) {
        StaticTextValeurNiveauTitre->setText(QString::number(niveau));
        // Level 1 is the lowest, so "<" works from level 2 upwards; ">" has no upper limit here.
        BevelButtonNiveauInferieur->setEnabled(niveau >= 2);
        BevelButtonNiveauSuperieur->setEnabled(true);
    } else {
        BevelButtonNiveauInferieur->setEnabled(false);
        BevelButtonNiveauSuperieur->setEnabled(false);
    }
    MAJFormatsEnCours = false;
}

// ---- what the user changes

int32_t PaletteFormatDoc2D::NiveauAffiche() const { return StaticTextValeurNiveauTitre->text().toInt(); }

void PaletteFormatDoc2D::PopupMenuPolice_Change() {
    // A negative index means that no item is selected, so there is no font to send.
    if (MAJFormatsEnCours || !conteneurDoc || PopupMenuPolice->currentIndex() < 0) return;
    conteneurDoc->ChangementFormatTexte("police", PopupMenuPolice->currentText().toStdString());
}

void PaletteFormatDoc2D::PopupMenuTaillePolice_Change() {
    if (MAJFormatsEnCours || !conteneurDoc || PopupMenuTaillePolice->currentIndex() < 0) return;
    // The size goes to the view as the text of the menu item, not as a number.
    conteneurDoc->ChangementFormatTexte("taillePolice", PopupMenuTaillePolice->currentText().toStdString());
}

void PaletteFormatDoc2D::PopupMenuAlignement_Change() {
    if (MAJFormatsEnCours || !conteneurDoc || PopupMenuAlignement->currentIndex() < 0) return;
    // The reverse of the conversion in FormatTexte: "Right", at index 2, is sent as 3.
    conteneurDoc->ChangementFormatTexte("alignement", static_cast<int32_t>(PopupMenuAlignement->currentIndex() + 1));
}

void PaletteFormatDoc2D::selecteurCouleurTexte_CouleurChangee() {
    if (conteneurDoc) conteneurDoc->ChangementFormatTexte("couleur", selecteurCouleurTexte->Couleur());
}

void PaletteFormatDoc2D::CheckBox_Action(QCheckBox* boite, const char* champ) {
    if (MAJFormatsEnCours || !conteneurDoc) return;
    conteneurDoc->ChangementFormatTexte(champ, boite->isChecked());
}

// Turns the title on or off at the level displayed, then brings the level buttons into line with
// the new state.
void PaletteFormatDoc2D::CheckBoxTitre_Action() {
    if (MAJFormatsEnCours) return;
    // Read before the label is reset below: unchecking the box at level 3 sends false with 3, and
    // only then does the display return to 1.
    const int32_t n = NiveauAffiche();
    const bool titre = CheckBoxTitre->isChecked();
    if (conteneurDoc) conteneurDoc->ChangementTitre(titre, n);
    if (titre) {
        BevelButtonNiveauInferieur->setEnabled(n > 1);
        BevelButtonNiveauSuperieur->setEnabled(true);
    } else {
        BevelButtonNiveauInferieur->setEnabled(false);
        BevelButtonNiveauSuperieur->setEnabled(false);
        StaticTextValeurNiveauTitre->setText("1");
    }
}

void PaletteFormatDoc2D::BevelButtonNiveauInferieur_Action() {
    if (MAJFormatsEnCours) return;
    const int32_t m = NiveauAffiche() - 1;
    // Level 0 is never displayed or sent. From 3, m is 2 and the button stays enabled; from 2, m
    // is 1 and the button is disabled below.
    if (m >= 1) {
        StaticTextValeurNiveauTitre->setText(QString::number(m));
        if (conteneurDoc) conteneurDoc->ChangementTitre(CheckBoxTitre->isChecked(), m);
    }
    BevelButtonNiveauInferieur->setEnabled(m > 1);
}

void PaletteFormatDoc2D::BevelButtonNiveauSuperieur_Action() {
    if (MAJFormatsEnCours) return;
    const int32_t m = NiveauAffiche() + 1;
    StaticTextValeurNiveauTitre->setText(QString::number(m));
    if (conteneurDoc) conteneurDoc->ChangementTitre(CheckBoxTitre->isChecked(), m);
    // Going up from level 1 or more gives at least 2, so there is again a lower level to return
    // to.
    BevelButtonNiveauInferieur->setEnabled(true);
}

// Both colours are sent whichever swatch changed, so the view receives the complete pair.
void PaletteFormatDoc2D::selecteurCouleurElement_CouleurChangee() {
    if (conteneurDoc)
        conteneurDoc->ChangementFormatElement(selecteurCouleurFondElement->Couleur(), selecteurCouleurBordElement->Couleur());
}

void PaletteFormatDoc2D::CheckBoxTransparence_Action() {
    const bool transparent = CheckBoxTransparence->isChecked();
    // The colours follow the box even while the view is filling the palette; only the call to the
    // view depends on the flag.
    for (QWidget* w : {static_cast<QWidget*>(StaticTextCouleurFondElements), static_cast<QWidget*>(selecteurCouleurFondElement),
                       static_cast<QWidget*>(StaticTextCouleurBordElements), static_cast<QWidget*>(selecteurCouleurBordElement)})
        w->setEnabled(!transparent);
    if (!MAJFormatsEnCours && conteneurDoc) conteneurDoc->TransparenceElements(transparent);
}

// Serves both page swatches and, as for elements, sends the two colours together.
void PaletteFormatDoc2D::selecteurCouleurPage_CouleurChangee() {
    if (conteneurDoc) conteneurDoc->ChangementFormatPage(selecteurCouleurFondPage->Couleur(), selecteurCouleurBordPage->Couleur());
}
