// The document view's tool buttons and its link with the format palette: the tool
// in use, the format button, the palette attached and kept showing the page and the
// single selected element, and the palette's changes applied to the report.
#include "documents/qt/ConteneurDoc2D.h"

#include <QEvent>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/PaletteFormatDoc2D.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"

// Builds the buttons of the tool strip, keeps one of two tools in use, and carries formats both
// ways between the report and a floating palette. The tool in use is held in the buttons' values,
// in indexBoutonOutilSelectionne and in the canvas, so a change of tool must update all of them.
// Attaching the palette binds it to this view, then fills it from the current page and the single
// selected element. Changes made in the palette come back through the Changement methods and
// TransparenceElements, which act in report mode only and mark the document modified.
std::function<QImage(const char*)> ConteneurDoc2D::imagesBoutons;

namespace {

// Lefts of the buttons in the design of the tool strip, which starts at 160.
constexpr int kGaucheBande = 160;

// The left edge is given in the coordinates of the design, and the strip's own start is taken off:
// 204 becomes x = 44 inside the strip, 169 becomes 9.
CBoutonOutil* NouveauBouton(QWidget* parent, int32_t comportement, bool survole, bool quandTrue, int gauche) {
    auto* b = new CBoutonOutil(parent);
    b->comportement = comportement;
    b->encadreQuandSurvole = survole;
    b->encadreQuandTrue = quandTrue;
    b->setGeometry(gauche - kGaucheBande, 18, 30, 30);
    return b;
}

} // namespace

// The application's picture wins when the callback is set and returns a non-null image; otherwise
// the sign is drawn on a transparent square of the button's own size, 30 by 30.
QImage ConteneurDoc2D::ImageBouton(const char* nom, const QString& signe) {
    if (imagesBoutons) {
        QImage i = imagesBoutons(nom);
        if (!i.isNull()) return i;
    }
    QImage i(30, 30, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is cleared before the sign is drawn over it.
    i.fill(Qt::transparent);
    QPainter p(&i);
    QFont f;
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRect(0, 0, 30, 30), Qt::AlignCenter, signe);
    return i;
}

// Needs paletteOutilsDoc to exist, as it is the parent of each button. Only the two tool buttons
// and the format button get their Action here.
void ConteneurDoc2D::CreerBoutons() {
    boutonPage[0] = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kPoussoir, false, false, 204);
    boutonPage[0]->imageFalse = ImageBouton("imageBoutonPagePrecedente", QStringLiteral("\u25C0"));
    boutonPage[1] = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kPoussoir, false, false, 284);
    boutonPage[1]->imageFalse = ImageBouton("imageBoutonPageSuivante", QStringLiteral("\u25B6"));
    boutonOutil[0] = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kBascule, true, true, 334);
    boutonOutil[0]->imageFalse = ImageBouton("ImageBoutonSelectionRapport", QStringLiteral("\u2196"));
    // Both states share one picture, so the picture alone does not tell which tool is on.
    boutonOutil[0]->imageTrue = boutonOutil[0]->imageFalse;
    boutonOutil[0]->setToolTip("Selection and edition");
    boutonOutil[1] = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kBascule, true, true, 368);
    boutonOutil[1]->imageFalse = ImageBouton("imageBoutonTexte", QStringLiteral("T"));
    boutonOutil[1]->imageTrue = boutonOutil[1]->imageFalse;
    boutonOutil[1]->setToolTip("Text edition");
    boutonFormat = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kPoussoir, true, false, 418);
    boutonFormat->imageFalse = ImageBouton("imageBoutonFormat", QStringLiteral("F"));
    boutonFormat->setToolTip("Format");
    boutonPlan = NouveauBouton(paletteOutilsDoc, CBoutonOutil::kBascule, true, true, 169);
    boutonPlan->imageFalse = ImageBouton("imageBoutonPlan", QStringLiteral("\u2630"));
    boutonPlan->setToolTip("Hide the plan");
    // The index is captured by value because the loop variable is gone by the time a button is
    // pressed.
    for (int i = 0; i < 2; ++i) boutonOutil[i]->Action = [this, i] { boutonOutil_Action(i); };
    boutonFormat->Action = [this] { boutonFormat_Action(); };
}

// ---- tools

void ConteneurDoc2D::boutonOutil_Action(int index) {
    if (mode != kRapport || index < 0 || index > 1) return;
    // The button of the tool in use stays on: the tool cannot be left without another.
    if (index == indexBoutonOutilSelectionne) {
        boutonOutil[index]->SetValue(true);
        return;
    }
    // Only a button that has been switched on changes the tool.
    if (!boutonOutil[index]->value()) return;
    // The old button is switched off while the index still points to it; the index is overwritten
    // just after.
    boutonOutil[indexBoutonOutilSelectionne]->SetValue(false);
    indexBoutonOutilSelectionne = index;
    // The canvas numbers its tools one above the buttons: button 1 gives tool 2, which is compared
    // with kTexte below.
    canvasDoc->SetOutilDocCourant(index + 1);
    if (index + 1 == CCanvasDoc2D::kTexte) {
        FermerPaletteFormat();
        boutonFormat->setEnabled(false);
    } else {
        boutonFormat->setEnabled(true);
    }
}

// Sets the buttons, the index and the canvas tool directly, without passing through
// boutonOutil_Action. Nothing happens when the text tool is already in use.
void ConteneurDoc2D::SetOutilTexte() {
    if (mode != kRapport || indexBoutonOutilSelectionne == 1) return;
    boutonOutil[0]->SetValue(false);
    boutonOutil[1]->SetValue(true);
    indexBoutonOutilSelectionne = 1;
    canvasDoc->SetOutilDocCourant(CCanvasDoc2D::kTexte);
}

void ConteneurDoc2D::boutonFormat_Action() {
    if (canvasDoc->outilDocCourant() == CCanvasDoc2D::kSelection) AttachementPaletteFormat();
}

// ---- the palette

bool ConteneurDoc2D::PaletteFormatOuverte() const { return PaletteFormatDoc2D::PaletteOuverte() != nullptr; }

// Reads the open palette through PaletteOuverte, which can be null, so that closing never creates
// one.
void ConteneurDoc2D::FermerPaletteFormat() {
    if (PaletteFormatDoc2D* p = PaletteFormatDoc2D::PaletteOuverte()) {
        p->close();
        // Closed at once: the next attachment makes a new palette.
        delete p;
    }
}

// The palette is attached first, then filled. The element part looks only for an open palette and
// would return without effect if none existed.
void ConteneurDoc2D::AttachementPaletteFormat() {
    if (mode != kRapport) return;
    PaletteFormatDoc2D::Palette()->AttachementAuConteneurDoc(this);
    MAJPaletteFormatPageCourante();
    MAjPaletteFormatElement();
}

void ConteneurDoc2D::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends ActivationChange on losing activation as well as on gaining it. Only the gain
    // counts here, so a click in the palette, which takes activation away from this window, does
    // not close it.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !PaletteFormatOuverte()) return;
    // The palette floats over the report windows: it is not a window of its own here.
    if (window() == PaletteFormatDoc2D::PaletteOuverte()) return;
    // Activating a pane or a help window, or a report using the text tool, closes the palette; a
    // report using the selection tool takes it over from whichever view had it.
    if (mode == kRapport && canvasDoc->outilDocCourant() == CCanvasDoc2D::kSelection)
        AttachementPaletteFormat();
    else
        FermerPaletteFormat();
}

// The page's colours are read from its picture: the first item is taken as the background when it
// is a rectangle. An empty picture or another kind of first item shows white for both colours.
void ConteneurDoc2D::MAJPaletteFormatPageCourante() {
    PaletteFormatDoc2D* palette = PaletteFormatDoc2D::Palette();
    const platform::Color blanc(255, 255, 255);
    auto image = doc2D->RepresentationVectoriellePage(numeroPageCourante);
    auto fond = image && image->Count() > 0 ? std::dynamic_pointer_cast<platform::RectShape>(image->Item(0)) : nullptr;
    if (fond)
        palette->FormatPage(fond->FillColor, fond->BorderColor);
    else
        palette->FormatPage(blanc, blanc);
}

void ConteneurDoc2D::MAjPaletteFormatElement() {
    PaletteFormatDoc2D* palette = PaletteFormatDoc2D::PaletteOuverte();
    if (!palette) return;
    // Elements of a selection are numbered from 1. With none or several selected, e is null, and
    // so is the text cast from it, so both format sections are disabled and show defaults.
    CElement2DPtr e = canvasDoc->Selection().Count() == 1 ? canvasDoc->Selection().ElementNumero(1) : nullptr;
    auto texte = std::dynamic_pointer_cast<CElementTexte2D>(e);
    palette->ValidationFormatsElements(e != nullptr);
    if (e)
        palette->FormatElement(e->fondTransparent(), e->CouleurDuFond(), e->CouleurDuBord());
    else
        palette->FormatElement(true, platform::Color(0xFF, 0xFF, 0xFF), platform::Color(0xAA, 0xAA, 0xAA));
    palette->ValidationFormatsTexte(texte != nullptr);
    if (texte) {
        palette->FormatTexte(*texte->GetFormatTexte());
        palette->FormatTitre(texte->EstUnTitre(), texte->niveauTitre);
    } else {
        // A picture or other non-text element also comes here: its frame formats stay enabled
        // while the text section shows the default format and level 1.
        auto parDefaut = std::make_shared<CFormatTexte>();
        CAssertion::ObjetExistant(parDefaut, CodeAssertion::kCreation);
        palette->FormatTexte(*parDefaut);
        palette->FormatTitre(false, 1);
    }
}

// ---- the palette's changes

void ConteneurDoc2D::ChangementFormatPage(platform::Color fond, platform::Color bord) {
    if (mode != kRapport) return;
    doc2D->ChangementFormatPage(numeroPageCourante, fond, bord);
    SetDocumentModifie(true);
    canvasDoc->update();
}

void ConteneurDoc2D::ChangementFormatElement(platform::Color fond, platform::Color bord) {
    if (mode != kRapport) return;
    // The frame colours are applied to every selected element, not just to a single one, and only
    // when the canvas allows editing.
    if (canvasDoc->DocEditable())
        for (int32_t i = 1; i <= canvasDoc->Selection().Count(); ++i)
            if (auto e = canvasDoc->Selection().ElementNumero(i)) e->ChangementFormatCadre(fond, bord);
    canvasDoc->update();
    SetDocumentModifie(true);
}

void ConteneurDoc2D::TransparenceElements(bool transparent) {
    if (mode != kRapport) return;
    if (canvasDoc->DocEditable())
        for (int32_t i = 1; i <= canvasDoc->Selection().Count(); ++i)
            if (auto e = canvasDoc->Selection().ElementNumero(i)) e->SetFondTransparent(transparent);
    canvasDoc->update();
    SetDocumentModifie(true);
}

void ConteneurDoc2D::ChangementFormatTexte(const std::string& champ, const CEditeurTexte2D::ValeurFormat& valeur) {
    if (mode != kRapport) return;
    // The canvas applies it to the selected texts, and leaves them as they are while a
    // text is being edited in place.
    canvasDoc->ChangementFormatTexte(champ, valeur);
    SetDocumentModifie(true);
}

void ConteneurDoc2D::ChangementTitre(bool titre, int32_t niveau) {
    if (mode != kRapport) return;
    SetDocumentModifie(true);
    // A text being edited in place keeps its format and its place in the outline.
    if (canvasDoc->EditionEnCours()) return;
    auto texte = canvasDoc->Selection().Count() == 1
                     ? std::dynamic_pointer_cast<CElementTexte2D>(canvasDoc->Selection().ElementNumero(1))
                     : nullptr;
    // Titles are changed one at a time: several selected elements, a non-text element or a level
    // below 1 leave the outline untouched.
    if (!texte || niveau < 1) return;
    if (!titre) {
        if (!texte->EstUnTitre()) return;
        doc2D->SupprimerTitre(texte);
    } else {
        // A text that is already a title only changes level; adding it is kept for texts that are
        // not yet titles.
        if (texte->EstUnTitre())
            doc2D->ChangementNiveauTitre(texte, niveau);
        else
            doc2D->AjouterTitre(texte, niveau);
        // The level's format is derived with the text's present format as input, then applied
        // through the canvas. The titles of the page are updated after that, and the palette is
        // refilled last so that it shows the new format.
        auto format = doc2D->GetFormatTitre(niveau, texte->GetFormatTexte().get());
        canvasDoc->ChangementFormatTitre(texte, *format, niveau);
        doc2D->TitresDeplacesDansLaPage(numeroPageCourante);
        MAjPaletteFormatElement();
    }
    canvasDoc->update();
    // Reached both when a title is removed and when one is added or changes level, so the list
    // follows either change.
    ReconstruirePlan();
}

// ---- page setup

bool ConteneurDoc2D::_RapportFormatImpression_Action() {
    // Declared before the dialog, which holds a pointer to it, so the printer is destroyed after
    // the dialog.
    QPrinter imprimante(QPrinter::HighResolution);
    QPageSetupDialog dialogue(&imprimante, window());
    return dialogue.exec() == QDialog::Accepted;
}
