/*
 * Assembles a document view from an outline list, a splitter, a tool strip, a canvas and two
 * scroll bars, and keeps them in step with one document. Configuration fixes the mode, on which
 * the visible controls and the size limits depend. Page changes load the page's picture into the
 * canvas, return to its top left corner and refresh the page field and buttons. Scroll bar values
 * become negative picture offsets on the canvas. Whenever the outline's width or presence changes,
 * the layout, the scroll ranges and the size limits are redone and the host is told.
 */
#include "documents/qt/ConteneurDoc2D.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

#include "circuit/CPressePapierZandrup.h"
#include "core/CAssertion.h"
#include "documents/CCurseurTexte.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CPlanDoc2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/CSeparateurPlanDoc2D.h"
#include "documents/qt/FenetreDoc2D.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Group2D.h"
#include "platform/qt/QtGraphics.h"

namespace {

constexpr int kLargeurSeparateur = 10;
constexpr int kHauteurPalette = 60;
constexpr int kEpaisseurScroll = 16;
constexpr int kGauchePalette = 160;

// The tool strip: a grey frame around it.
class BandeOutils : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0xAA, 0xAA, 0xAA));
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
};

} // namespace

ConteneurDoc2D::ConteneurDoc2D(int32_t modeF, bool selection, FenetreDoc2D* h, QWidget* parent)
    : QWidget(parent), modeFonctionnement(modeF), selectionElementsAutorisee(selection), hote(h) {
    setFocusPolicy(Qt::StrongFocus);
    resize(500, 400);

    listBoxPlanDoc = new CListBoxPlanDoc2D(this, this);
    scrollV = new QScrollBar(Qt::Vertical, this);
    paletteOutilsDoc = new BandeOutils(this);
    CreerBoutons();
    auto* libelle = new QLabel("Page", paletteOutilsDoc);
    // Positions in the strip are written with kGauchePalette added: 245 - 160 puts the label at x
    // = 85.
    libelle->setGeometry(245 - kGauchePalette, 1, 35, 20);
    champPage = new QLineEdit("1", paletteOutilsDoc);
    champPage->setAlignment(Qt::AlignCenter);
    champPage->setGeometry(236 - kGauchePalette, 23, 47, 22);
    // Stays locked until a mouse press, seen by eventFilter, opens it for typing; AfficherPage
    // locks it again.
    champPage->setReadOnly(true);
    champPage->installEventFilter(this);
    separateur = new CSeparateurPlanDoc2D(this);
    separateur->DragSeparateurVertical = [this](int dx) { return DragSeparateurVertical(dx); };
    canvasDoc = new CCanvasDoc2D(this, this);
    // The caret of texts edited on the canvas, drawn over it by the canvas.
    curseurTexte = std::make_unique<CCurseurTexte>();
    curseurTexte->canvasDoc = [this](CCurseurTexte::ZoneCanvas& z) {
        // The zone is in this widget's coordinates, so whatever moves the canvas sideways must
        // shift the caret's origin as well, as DragSeparateurVertical does.
        const QRect g = canvasDoc->geometry();
        z = {g.left(), g.top(), g.width(), g.height()};
        return true;
    };
    curseurTexte->Changement = [this] { canvasDoc->update(); };
    curseurTexte->Event_Open();
    canvasDoc->Selection().conteneurDoc = [this] { MAjPaletteFormatElement(); };
    scrollH = new QScrollBar(Qt::Horizontal, this);
    for (auto* s : {scrollV, scrollH}) {
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(20);
        s->setTracking(true);
    }
    canvasDoc->installEventFilter(this);

    connect(scrollV, &QScrollBar::valueChanged, this, [this](int v) { ScrollBarDocV_ValueChanged(v); });
    connect(scrollH, &QScrollBar::valueChanged, this, [this](int v) { ScrollBarDocH_ValueChanged(v); });
    boutonPage[0]->Action = [this] { boutonPage_Action(0); };
    boutonPage[1]->Action = [this] { boutonPage_Action(1); };
    boutonPlan->Action = [this] {
        if (PlanAffiche())
            MasquerLePlan();
        else
            AfficherLePlan();
    };

    // Open: an empty report page, the controls fitted to the mode, page 1.
    doc2D = std::make_shared<CDocument2D>(580, 825);
    CAssertion::ObjetExistant(doc2D, CodeAssertion::kCreation);
    // Needs the document, whose plan and page size it reads, and sets mode, which the lines after
    // it test.
    Configuration();
    if (mode != kPane) ReconstruirePlan();
    AfficherPage(1);
}

ConteneurDoc2D::~ConteneurDoc2D() {
    // Left to QWidget, the canvas would be destroyed with the other children after this class's
    // members, and curseurTexte would already be gone. Deleting it here also takes it off the
    // parent's list of children.
    FermerPaletteFormat();
    // The canvas ends any edit before the caret goes.
    delete canvasDoc;
    canvasDoc = nullptr;
    curseurTexte->Event_Close();
}

void ConteneurDoc2D::Configuration() {
    mode = modeFonctionnement;
    // The page sizes that NouveauDocument accepts, 100 to 2000 by 50 to 10000, plus a scroll bar.
    // Outside the kPane mode the strip is added to the height, giving a minimum of 16 + 50 + 60 =
    // 126, and the outline and splitter to the width.
    int minL = kEpaisseurScroll + 100, minH = kEpaisseurScroll + 50;
    int maxL = kEpaisseurScroll + 2000, maxH = kEpaisseurScroll + 10000;
    if (mode == kPane) {
        canvasDoc->SetDocEditable(false);
        canvasDoc->selectionElementsAutorisee = selectionElementsAutorisee;
        canvasDoc->setFocusPolicy(Qt::NoFocus);
        paletteOutilsDoc->hide();
        listBoxPlanDoc->hide();
        separateur->hide();
        setMinimumSize(minL, minH);
        setMaximumSize(maxL, maxH);
        DisposerControles();
        AjustementMaximumScrollBars();
        PrevenirHote();
        return;
    }
    minH += kHauteurPalette;
    maxH += kHauteurPalette;
    minL += largeurPlan + kLargeurSeparateur;
    maxL += largeurPlan + kLargeurSeparateur;
    setMinimumSize(minL, minH);
    setMaximumSize(maxL, maxH);
    PrevenirHote();
    canvasDoc->SetDocEditable(mode == kRapport);
    canvasDoc->selectionElementsAutorisee = selectionElementsAutorisee;
    if (mode == kRapport) {
        boutonOutil[0]->SetValue(true);
        indexBoutonOutilSelectionne = 0;
        canvasDoc->SetOutilDocCourant(CCanvasDoc2D::kSelection);
    } else {
        boutonOutil[0]->hide();
        boutonOutil[1]->hide();
        boutonFormat->hide();
    }
    boutonPlan->SetValue(true);
    // PlanAffiche reads isHidden, which is false for a child that merely has not been shown yet.
    // The outline therefore counts as displayed here, and MasquerLePlan takes its width back out
    // of the limits set above.
    if (doc2D->PlanVide()) MasquerLePlan();
    DisposerControles();
    AjustementMaximumScrollBars();
}

void ConteneurDoc2D::PrevenirHote() {
    if (hote) hote->DimensionsLimitesConteneurDocModifiees();
}

void ConteneurDoc2D::DisposerControles() {
    const int W = width(), H = height();
    if (mode == kPane) {
        canvasDoc->setGeometry(0, 0, W - kEpaisseurScroll, H - kEpaisseurScroll);
        scrollV->setGeometry(W - kEpaisseurScroll, 0, kEpaisseurScroll, H - kEpaisseurScroll);
        scrollH->setGeometry(0, H - kEpaisseurScroll, W - kEpaisseurScroll, kEpaisseurScroll);
        return;
    }
    // In a view of 800 by 600 with an outline of 200, x0 is 210 and the canvas gets 800 - 210 - 16
    // = 574 by 600 - 60 - 16 = 524. The scroll bars' 16 pixels are set aside even while the bars
    // are hidden.
    const int x0 = PlanAffiche() ? largeurPlan + kLargeurSeparateur : 0;
    listBoxPlanDoc->setGeometry(0, 0, largeurPlan, H);
    separateur->setGeometry(largeurPlan, 0, kLargeurSeparateur, H);
    paletteOutilsDoc->setGeometry(x0, 0, W - x0, kHauteurPalette);
    canvasDoc->setGeometry(x0, kHauteurPalette, W - x0 - kEpaisseurScroll, H - kHauteurPalette - kEpaisseurScroll);
    scrollV->setGeometry(W - kEpaisseurScroll, kHauteurPalette, kEpaisseurScroll, H - kHauteurPalette - kEpaisseurScroll);
    scrollH->setGeometry(x0, H - kEpaisseurScroll, W - x0 - kEpaisseurScroll, kEpaisseurScroll);
}

void ConteneurDoc2D::resizeEvent(QResizeEvent*) {
    // The layout comes first because the scroll ranges are computed from the canvas's new size.
    DisposerControles();
    AjustementMaximumScrollBars();
}

bool ConteneurDoc2D::NouveauDocument(std::shared_ptr<CDocument2D> doc) {
    // A refused document leaves the current one and its display untouched. The bounds match the
    // size limits in Configuration.
    if (!doc || doc->LargeurDesPages() < 100 || doc->LargeurDesPages() > 2000 || doc->HauteurDesPages() < 50 ||
        doc->HauteurDesPages() > 10000 || doc->NombreDePages() < 1)
        return false;
    // Every new document closes the format palette, whatever the view's mode.
    FermerPaletteFormat();
    // Called while doc2D is still the document of the page that the canvas shows.
    canvasDoc->ChangementPage();
    doc2D = std::move(doc);
    // Page 0 does not exist, so AfficherPage(1) below sees a change of page and loads the new
    // picture; with 1 left here it would just scroll.
    numeroPageCourante = 0;
    if (mode != kPane) {
        // The list holds the address of the former document's plan until this call. It also has to
        // be done before AfficherPage, which selects a row by outline index.
        ReconstruirePlan();
        if (doc2D->PlanVide())
            MasquerLePlan();
        else
            AfficherLePlan();
    }
    AjustementMaximumScrollBars();
    AfficherPage(1);
    return true;
}

void ConteneurDoc2D::SetDocumentModifie(bool v) {
    // Outside the kRapport mode the flag stays false, whatever is asked. The callback runs on a
    // change of state and not on repeated calls.
    if (mode != kRapport) v = false;
    const bool change = v != pDocumentModifie;
    pDocumentModifie = v;
    if (change && DonneesModifiees) DonneesModifiees(v);
}

// ---- pages ----

void ConteneurDoc2D::ReinitialiserScroll(bool effacer) {
    // Setting a bar to 0 runs its handler, which puts the picture's offset back to 0. Bars already
    // at 0 raise nothing, hence the update() at the end.
    if (scrollV->value() != 0 || scrollH->value() != 0) {
        scrollV->setValue(0);
        scrollH->setValue(0);
    }
    (void)effacer;
    canvasDoc->update();
}

void ConteneurDoc2D::AfficherPage(int32_t n) {
    // Asking for the page already shown just returns to its top; callers that changed the page's
    // content under the same number must load the picture themselves.
    if (n != numeroPageCourante) {
        canvasDoc->ChangementPage();
        auto image = doc2D->RepresentationVectoriellePage(n);
        // Without a picture, the current number still names the page that was on display.
        if (!image) return;
        numeroPageCourante = n;
        canvasDoc->NouvelleImage(image, doc2D->LargeurDesPages(), doc2D->HauteurDesPages());
        ReinitialiserScroll(false);
        ValidationBoutonsPage();
    } else {
        ReinitialiserScroll(false);
    }
    // Replaces whatever was typed with the number of the page really shown.
    champPage->setText(QString::number(numeroPageCourante));
    champPage->setReadOnly(true);
    // Comes after the scroll has been reset, since the title is looked for in the band now
    // visible.
    MAJSelectionListBox();
    if (PaletteFormatOuverte()) MAJPaletteFormatPageCourante();
}

void ConteneurDoc2D::ValidationBoutonsPage() {
    boutonPage[0]->setEnabled(numeroPageCourante > 1);
    boutonPage[1]->setEnabled(numeroPageCourante < doc2D->NombreDePages());
}

void ConteneurDoc2D::boutonPage_Action(int index) {
    const int32_t cible = numeroPageCourante + (index == 0 ? -1 : 1);
    if (cible >= 1 && cible <= doc2D->NombreDePages()) AfficherPage(cible);
}

void ConteneurDoc2D::AjustementMaximumScrollBars() {
    if (!doc2D) return;
    // The part of the page that does not fit: a height of 825 in a canvas of 524 gives 301. When
    // the maximum drops below the current value, Qt lowers the value too and the handler moves the
    // picture with it.
    const int maxV = std::max(doc2D->HauteurDesPages() - canvasDoc->height(), 0);
    scrollV->setMaximum(maxV);
    scrollV->setVisible(maxV > 0);
    const int maxH = std::max(doc2D->LargeurDesPages() - canvasDoc->width(), 0);
    scrollH->setMaximum(maxH);
    scrollH->setVisible(maxH > 0);
}

void ConteneurDoc2D::ScrollBarDocV_ValueChanged(int v) {
    // The caret moves by the difference between the new and old offsets, so this must precede the
    // assignment: from -100 to -120 it goes up 20 pixels.
    if (canvasDoc->EditionEnCours()) curseurTexte->DeplacementOrigine(0, -v - canvasDoc->yImage);
    canvasDoc->yImage = -v;
    canvasDoc->update();
}

void ConteneurDoc2D::ScrollBarDocH_ValueChanged(int v) {
    if (canvasDoc->EditionEnCours()) curseurTexte->DeplacementOrigine(-v - canvasDoc->xImage, 0);
    canvasDoc->xImage = -v;
    canvasDoc->update();
}

void ConteneurDoc2D::NouvellePage() {
    canvasDoc->ChangementPage();
    // The new page takes the number after the current one and becomes the current page: from page
    // 2, it is page 3.
    ++numeroPageCourante;
    doc2D->NouvellePage(numeroPageCourante);
    canvasDoc->NouvelleImage(doc2D->RepresentationVectoriellePage(numeroPageCourante), doc2D->LargeurDesPages(),
                             doc2D->HauteurDesPages());
    ReinitialiserScroll(true);
    ValidationBoutonsPage();
    champPage->setText(QString::number(numeroPageCourante));
    champPage->setReadOnly(true);
    SetDocumentModifie(true);
}

void ConteneurDoc2D::SupprimerPageCourante() {
    canvasDoc->ChangementPage();
    // Counted before the deletion, to know whether the page was the last. Of five pages, deleting
    // the fifth shows the fourth; deleting the third keeps the number 3, which now means the
    // former fourth. AfficherPage would take that for the same page, so the picture is loaded
    // directly.
    const int32_t nombre = doc2D->NombreDePages();
    const int32_t n = numeroPageCourante;
    if (!doc2D->SupprimerPage(n)) return;
    if (n == nombre) {
        AfficherPage(n - 1);
    } else {
        canvasDoc->NouvelleImage(doc2D->RepresentationVectoriellePage(n), doc2D->LargeurDesPages(),
                                 doc2D->HauteurDesPages());
        ReinitialiserScroll(true);
        ValidationBoutonsPage();
        champPage->setText(QString::number(n));
        champPage->setReadOnly(true);
    }
    // The outline rows still include the titles of the deleted page until this.
    ReconstruirePlan();
    SetDocumentModifie(true);
}

bool ConteneurDoc2D::EditFieldNumeroPage_KeyDown(QKeyEvent* e) {
    const int k = e->key();
    // False lets the field handle the key itself; the other keys end in true, which swallows them.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Backspace)
        return false;
    if (k == Qt::Key_Return) {
        const std::string texte = champPage->text().toStdString();
        long long n = 0;
        for (char c : texte) {
            if (c < '0' || c > '9') break;
            // The cap keeps a long run of digits from overflowing.
            n = std::min<long long>(n * 10 + (c - '0'), 1000000000LL);
        }
        // Empty text gives 0 and so page 1; 12 in a document of five pages gives 5.
        n = std::clamp<long long>(n, 1, doc2D->NombreDePages());
        AfficherPage(static_cast<int32_t>(n));
        return true;
    }
    return true;
}

bool ConteneurDoc2D::eventFilter(QObject* o, QEvent* e) {
    if (o == champPage) {
        // The press is not consumed, so the field still places its cursor.
        if (e->type() == QEvent::MouseButtonPress) champPage->setReadOnly(false);
        if (e->type() == QEvent::KeyPress && !champPage->isReadOnly())
            return EditFieldNumeroPage_KeyDown(static_cast<QKeyEvent*>(e));
    } else if (o == canvasDoc && e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        // Devices without pixel steps report eighths of a degree: a notch of 120 scrolls 15
        // pixels. The deltas are subtracted because a positive one goes towards the top or left.
        const QPoint d = w->pixelDelta().isNull() ? w->angleDelta() / 8 : w->pixelDelta();
        scrollH->setValue(scrollH->value() - d.x());
        scrollV->setValue(scrollV->value() - d.y());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- geometry ----

int32_t ConteneurDoc2D::LargeurPlanAffiche() const {
    return PlanAffiche() ? listBoxPlanDoc->width() + kLargeurSeparateur : 0;
}

int32_t ConteneurDoc2D::LargeurPage() const { return doc2D->LargeurDesPages() + scrollV->width(); }

int32_t ConteneurDoc2D::LargeurTotalePourPageComplete() const {
    return LargeurPage() + (PlanAffiche() ? kLargeurSeparateur + listBoxPlanDoc->width() : 0);
}

int32_t ConteneurDoc2D::HauteurPourPageEntiere() const {
    // For a page 825 high with the strip shown, 825 + 16 + 60 = 901.
    return doc2D->HauteurDesPages() + scrollH->height() + (mode != kPane ? paletteOutilsDoc->height() : 0);
}

// ---- outline ----

bool ConteneurDoc2D::PlanAffiche() const { return mode != kPane && !listBoxPlanDoc->isHidden(); }

void ConteneurDoc2D::MasquerLePlan() {
    if (mode == kPane || !PlanAffiche()) return;
    // The host hears of the change in width before anything here has moved.
    if (hote) hote->LargeurPlanModifiee(-largeurPlan);
    listBoxPlanDoc->hide();
    separateur->hide();
    boutonPlan->SetValue(false);
    boutonPlan->setToolTip("Show the plan");
    // The minimum goes down before the maximum, and AfficherLePlan raises the maximum first, so
    // the minimum does not exceed the maximum in between.
    setMinimumWidth(minimumWidth() - largeurPlan - kLargeurSeparateur);
    setMaximumWidth(maximumWidth() - largeurPlan - kLargeurSeparateur);
    DisposerControles();
    AjustementMaximumScrollBars();
    PrevenirHote();
}

void ConteneurDoc2D::AfficherLePlan() {
    if (mode == kPane || PlanAffiche()) return;
    if (hote) hote->LargeurPlanModifiee(largeurPlan);
    listBoxPlanDoc->show();
    separateur->show();
    boutonPlan->SetValue(true);
    boutonPlan->setToolTip("Hide the plan");
    setMaximumWidth(maximumWidth() + largeurPlan + kLargeurSeparateur);
    setMinimumWidth(minimumWidth() + largeurPlan + kLargeurSeparateur);
    DisposerControles();
    AjustementMaximumScrollBars();
    PrevenirHote();
}

QWidget* ConteneurDoc2D::SeparateurVerticalDoc() const { return separateur; }

bool ConteneurDoc2D::DragSeparateurVertical(int32_t dx) {
    if (!PlanAffiche()) return false;
    const int nouveauPlan = listBoxPlanDoc->width() + dx;
    const int nouvellePage = canvasDoc->width() - dx;
    // The outline keeps at least 100 pixels and the canvas 300, and the canvas may not become
    // wider than the page. These tests precede every change, so a refusal leaves the layout as it
    // was and the splitter stays put.
    if (nouveauPlan < 100 || nouvellePage < 300 || nouvellePage > doc2D->LargeurDesPages()) return false;
    // The splitter moves itself; the vertical scroll bar stays at the right edge.
    largeurPlan = nouveauPlan;
    listBoxPlanDoc->resize(nouveauPlan, listBoxPlanDoc->height());
    const QRect bande = paletteOutilsDoc->geometry();
    paletteOutilsDoc->setGeometry(bande.x() + dx, bande.y(), bande.width() - dx, bande.height());
    canvasDoc->setGeometry(canvasDoc->x() + dx, canvasDoc->y(), nouvellePage, canvasDoc->height());
    scrollH->setGeometry(scrollH->x() + dx, scrollH->y(), nouvellePage, scrollH->height());
    curseurTexte->DeplacementOrigine(dx, 0);
    // The limits include the outline's width, so they follow it; MasquerLePlan later subtracts the
    // new largeurPlan.
    setMaximumWidth(maximumWidth() + dx);
    setMinimumWidth(minimumWidth() + dx);
    AjustementMaximumScrollBars();
    PrevenirHote();
    return true;
}

bool ConteneurDoc2D::DragSeparateurHorizontal(int32_t) { return false; }

void ConteneurDoc2D::ReconstruirePlan() {
    // The list reads this plan later, when folders are opened, so this must be called again once
    // doc2D is another document.
    listBoxPlanDoc->NouveauPlan(&doc2D->GetPlan());
}

void ConteneurDoc2D::AfficherTitre(int32_t index) {
    auto titre = doc2D->GetTitre(index);
    if (!titre) return;
    int32_t page = 0;
    for (int32_t n = 1; n <= doc2D->NombreDePages() && page == 0; ++n)
        for (const auto& t : doc2D->GetPlan().TitresDeLaPage(n))
            if (t == titre) page = n;
    // The search compares the title objects and not their texts, so titles with the same wording
    // are told apart; 0 means that no page holds it.
    if (page == 0) return;
    if (page != numeroPageCourante) AfficherPage(page);
    else if (PaletteFormatOuverte()) MAJPaletteFormatPageCourante();
    scrollH->setValue(0);
    // Has to follow AfficherPage, which returns to the top of the page. A title at 700 when the
    // maximum is 301 scrolls to 301.
    scrollV->setValue(std::min(static_cast<int>(titre->Haut()), scrollV->maximum()));
}

void ConteneurDoc2D::MAJSelectionListBox() {
    if (mode == kPane || !doc2D) return;
    // The band of the page in view, no lower than the page's bottom edge.
    const int32_t haut = -canvasDoc->yImage;
    // With an offset of -120 and a canvas of 524, the band runs from 120 to 644; a band with no
    // title leaves the selection alone.
    const int32_t bas = std::min(haut + canvasDoc->height(), doc2D->HauteurDesPages());
    auto titre = doc2D->GetPlan().PremierTitreDePageEntre(numeroPageCourante, haut, bas);
    const int32_t index = titre ? titre->indexTitre : 0;
    if (index == 0) return;
    listBoxPlanDoc->SelectionnerTitre(index);
}

platform::Color ConteneurDoc2D::GetCouleurTitre(int32_t niveau) const { return doc2D->GetCouleurTitre(niveau); }

void ConteneurDoc2D::AfficherLaRubrique(const std::string& texte) {
    const int32_t page = doc2D->GetPlan().NumeroDePageDuTitre(texte);
    if (page > 0) AfficherPage(page);
}

// ---- menus ----

std::vector<std::string> ConteneurDoc2D::Event_EnableMenuItems() const {
    // While a text is edited the canvas's own items come first.
    std::vector<std::string> items = canvasDoc->Event_EnableMenuItems();
    const bool outilSelection = mode == kRapport && canvasDoc->outilDocCourant() == CCanvasDoc2D::kSelection;
    if (items.empty()) {
        if ((outilSelection || selectionElementsAutorisee) && canvasDoc->SelectionNonVide())
            items.push_back("EditCopy");
        auto& presse = CPressePapierZandrup::Application();
        if (outilSelection && (presse->DonneesDisponibles(2) || presse->DonneesDisponibles(3) ||
                               presse->DonneesDisponibles(4)))
            items.push_back("EditPaste");
        if (outilSelection && platform::ClipboardPictureAvailable()) items.push_back("EditPasteImage");
    }
    if (mode == kRapport) {
        items.push_back("RapportNouvellePage");
        // Offered from two pages up, so that the report keeps one.
        if (doc2D->NombreDePages() > 1) items.push_back("RapportSupprimerPage");
        items.push_back("RapportEnregistrer");
        items.push_back("RapportEnregistrerSous");
    }
    if (doc2D && !doc2D->EstVide()) items.push_back("RapportImprimer");
    return items;
}

// ---- printing ----

bool ConteneurDoc2D::ImprimerSur(QPrinter& imprimante, int32_t premier, int32_t dernier) {
    if (!doc2D || doc2D->EstVide()) return false;
    const int32_t n = doc2D->NombreDePages();
    // A last page of 0 or less means the end: in five pages, 2 and 0 print 2 to 5, while 7 and 9
    // become 7 and 5, an empty range that beeps.
    dernier = dernier <= 0 ? n : std::min(dernier, n);
    premier = std::max(1, premier);
    if (dernier < premier) {
        platform::Beep();
        return false;
    }
    QPainter p;
    if (!p.begin(&imprimante)) return false;
    const QRect zone = imprimante.pageLayout().paintRectPixels(imprimante.resolution());
    // The smaller ratio fits the whole page without distortion: a zone of 4640 by 5775 for a page
    // of 580 by 825 gives 8 and 7, so 7 is used.
    const double s = std::min(static_cast<double>(zone.width()) / doc2D->LargeurDesPages(),
                              static_cast<double>(zone.height()) / doc2D->HauteurDesPages());
    for (int32_t page = premier; page <= dernier; ++page) {
        // A sheet of paper is not the editor: the page without its selection marks.
        auto copie = doc2D->CopieRepresentationImprimeePage(page);
        if (copie) {
            copie->Scale *= s;
            if (feuilleImprimee) feuilleImprimee(page, copie);
            platform::QtGraphics::Render(p, *copie);
        }
        // Between pages only; after the last one it would add a blank sheet.
        if (page < dernier) imprimante.newPage();
    }
    p.end();
    return true;
}

bool ConteneurDoc2D::_RapportImprimer_Action() {
    if (!doc2D || doc2D->EstVide()) return false;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setFullPage(false);
    QPrintDialog dialogue(&imprimante, window());
    dialogue.setMinMax(1, doc2D->NombreDePages());
    // A cancelled dialog still returns true; false means that there was nothing to print.
    if (dialogue.exec() != QDialog::Accepted) return true;
    const bool tout = imprimante.printRange() != QPrinter::PageRange;
    // Unless a page range was chosen, 1 and 0 ask ImprimerSur for the whole document.
    ImprimerSur(imprimante, tout ? 1 : imprimante.fromPage(), tout ? 0 : imprimante.toPage());
    return true;
}
