/*
 * Keeps a list of formula records and shows them as typeset lines in one scrollable picture, where
 * the user can add, select, edit and delete them. Actions arrive through the buttons and through
 * the canvas's event filter; adding and editing open a dialog on a record, and the outcome is then
 * submitted to the schema. A changed list is followed by NouvelleImage, AjustementScrollBars and a
 * canvas update, in that order, because the scroll ranges come from the new picture's size. Lines
 * are numbered from 1, with 0 for none, and dialogueOuvert blocks clicks, additions, edits and
 * deletions while the dialog runs.
 */
#include "formulas/qt/ConteneurEditeurGrandeur.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "core/CPilote.h"
#include "documents/CElement2D.h"
#include "editor/CBoutonPalette.h"
#include "formulas/qt/DialogueEditionGrandeur.h"
#include "geometry/CPoint.h"
#include "platform/Cede.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"

namespace {

// The panel size for which the coordinates in DisposerControles are written; at another size the
// controls shift or stretch by the difference.
constexpr int kLargeurDessin = 330;
constexpr int kHauteurDessin = 167;

// The ticks (sixtieths of a second) of a steady clock.
int32_t Ticks() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The count is cut to 32 bits and turns negative once the clock has run about 414 days, so two
    // values may be compared only through their unsigned difference, as CanvasGrandeurs_MouseDown
    // does.
    return static_cast<int32_t>(static_cast<uint32_t>(ms * 60 / 1000));
}

// The pictures of the plus, minus and help buttons, on white.
QPixmap ImageBouton(int genre) {
    QPixmap p(20, 20);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, true);
    // The genre codes are 0 for plus, 1 for minus and 2 for help. Help returns early because it
    // shares no stroke with the other two.
    if (genre == 2) {
        g.setPen(QPen(QColor(40, 80, 160), 1.5));
        g.drawEllipse(QRectF(2, 2, 16, 16));
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(12);
        g.setFont(f);
        g.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, "?");
        return p;
    }
    g.setPen(QPen(QColor(60, 60, 60), 2.5, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(4, 10), QPointF(16, 10));
    // The plus is the minus with a vertical stroke added.
    if (genre == 0) g.drawLine(QPointF(10, 4), QPointF(10, 16));
    return p;
}

// The picture of the delete button, faded while it is disabled.
void MontrerEtat(CBoutonPalette* b, bool actif) {
    b->setEnabled(actif);
    const QPixmap image = ImageBouton(1);
    if (actif) {
        b->SetImage(image);
        return;
    }
    QPixmap p(image.size());
    p.fill(Qt::white);
    QPainter g(&p);
    // At 30 % opacity over white, the stroke's grey level of 60 comes out near 197, so the sign
    // stays readable but looks inactive.
    g.setOpacity(0.3);
    g.drawPixmap(0, 0, image);
    b->SetImage(p);
}

// Builds a 20 x 20 button at a fixed place. The parent widget owns it, so the pointer kept by the
// panel is not deleted by hand.
CBoutonPalette* NouveauBouton(QWidget* parent, const char* nom, int genre, int x, int y, const char* aide) {
    auto* b = new CBoutonPalette(parent);
    b->setObjectName(nom);
    b->comportement = 0;
    b->Event_Open();
    b->setFixedSize(20, 20);
    b->SetImage(ImageBouton(genre));
    b->move(x, y);
    b->setToolTip(aide);
    return b;
}

} // namespace

ConteneurEditeurGrandeur::ConteneurEditeurGrandeur(std::shared_ptr<CSchema> s, QWidget* parent)
    : CConteneurInstrument(parent), schema(std::move(s)) {
    // The schema is dereferenced at the end of this constructor and by the later edits, so the
    // panel cannot work without one.
    CAssertion::CodeCorrect(schema != nullptr, "2405062");
    resize(kLargeurDessin, kHauteurDessin);

    StaticTextTitre = new QLabel("Formulas", this);
    StaticTextTitre->setObjectName("StaticTextTitre");
    StaticTextTitre->setAlignment(Qt::AlignCenter);
    QFont police(QString::fromStdString(App::Police().empty() ? "Arial" : App::Police()));
    police.setPixelSize(App::TaillePolice() > 0 ? App::TaillePolice() : 12);
    StaticTextTitre->setFont(police);

    boutonAjouterGrandeur = NouveauBouton(this, "boutonAjouterGrandeur", 0, 15, 3, "Add a formula");
    boutonSupprimerGrandeur = NouveauBouton(this, "boutonSupprimerGrandeur", 1, 42, 3, "Delete selected formula");
    MontrerEtat(boutonSupprimerGrandeur, false);
    boutonAideFormules = NouveauBouton(this, "boutonAideFormules", 2, 264, 4, "Help");
    boutonAjouterGrandeur->Action = [this] { AjouterNouvelleGrandeur(); };
    boutonSupprimerGrandeur->Action = [this] { SupprimerGrandeurSelectionnee(); };
    boutonAideFormules->Action = [this] { boutonAideFormules_Action(); };

    CanvasGrandeurs = new QWidget(this);
    CanvasGrandeurs->setObjectName("CanvasGrandeurs");
    CanvasGrandeurs->setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background of an opaque widget before a paint event, so Dessiner has
    // to cover the whole canvas itself.
    CanvasGrandeurs->setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas is a plain QWidget without a class of its own: its painting, clicks and keys are
    // handled in this panel's eventFilter.
    CanvasGrandeurs->installEventFilter(this);

    // Makes one hidden scroll bar tied to one offset. The pointer to member cible says which of
    // xCanvasDansImage and yCanvasDansImage the bar writes.
    auto barre = [this](Qt::Orientation o, const char* nom, auto cible) {
        auto* b = new QScrollBar(o, this);
        b->setObjectName(nom);
        b->setRange(0, 100);
        b->setSingleStep(1);
        b->setPageStep(20);
        // Without tracking, dragging the slider reports its value only on release, so the canvas
        // is not redrawn at each step of the drag.
        b->setTracking(false);
        b->hide();
        QObject::connect(b, &QScrollBar::valueChanged, this, [this, cible](int v) {
            this->*cible = v;
            CanvasGrandeurs->update();
        });
        return b;
    };
    ScrollBarGrandeursV = barre(Qt::Vertical, "ScrollBarGrandeursV", &ConteneurEditeurGrandeur::yCanvasDansImage);
    ScrollBarGrandeursH = barre(Qt::Horizontal, "ScrollBarGrandeursH", &ConteneurEditeurGrandeur::xCanvasDansImage);
    DisposerControles();

    // Opening.
    aUneBarreDeTitre = true;
    caseFermetureVisible = true;
    // No picture is built here: the first resize or paint does it, once the canvas has its size.
    donneesGrandeur = schema->DonneesGrandeursDefinies();
}

ConteneurEditeurGrandeur::~ConteneurEditeurGrandeur() = default;

// Places the controls from the panel's size. The strips for the scroll bars lie outside the canvas
// and stay reserved while the bars are hidden, so showing a bar does not change the canvas size.
// The max calls keep sizes from going negative when the panel is smaller than the design.
void ConteneurEditeurGrandeur::DisposerControles() {
    const int dw = width() - kLargeurDessin, dh = height() - kHauteurDessin;
    StaticTextTitre->setGeometry(89, 4, std::max(0, 153 + dw), 20);
    CanvasGrandeurs->setGeometry(15, 27, std::max(1, 294 + dw), std::max(1, 120 + dh));
    ScrollBarGrandeursV->setGeometry(309 + dw, 26, 16, std::max(0, 121 + dh));
    ScrollBarGrandeursH->setGeometry(15, 147 + dh, std::max(0, 294 + dw), 16);
    boutonAideFormules->move(264 + dw, 4);
}

void ConteneurEditeurGrandeur::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
    // The picture is at least as large as the canvas, so a new canvas size calls for a new picture
    // before the scroll ranges are computed.
    NouvelleImage();
    AjustementScrollBars();
}

void ConteneurEditeurGrandeur::NouvelleImage() {
    image2D.reset();
    CPoint point(6, 6);
    double largeurMaximum = 0;
    for (const auto& d : donneesGrandeur) {
        if (d->elementFormule2D) {
            d->elementFormule2D->PlacerAuPoint(point);
            point.y += d->elementFormule2D->Hauteur() + 6;
            largeurMaximum = std::max(largeurMaximum, std::round(d->elementFormule2D->Largeur()));
        }
        platform::Cede();
    }
    const int H = std::max(static_cast<int>(std::lround(point.y)), CanvasGrandeurs->height());
    // The 12 pixels are the left margin of 6 and an equal one on the right.
    const int W = std::max(static_cast<int>(largeurMaximum) + 12, CanvasGrandeurs->width());
    image2D = platform::Picture::NewPicture(W, H, 0);
    CAssertion::ObjetExistant(image2D, CodeAssertion::kCreation);
    image2D->Objects = std::make_shared<platform::Group2D>();
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    fond->Border = 0;
    fond->Fill = 100;
    fond->FillColor = platform::RGB(0xFF, 0xFF, 0xFF);
    fond->Width = W;
    fond->Height = H;
    // The shape is positioned by its centre, hence the halves.
    fond->SetX(W / 2.0);
    fond->SetY(H / 2.0);
    // The ground goes in before the lines so that they are drawn over it.
    image2D->Objects->Append(fond);
    for (const auto& d : donneesGrandeur) {
        if (d->elementFormule2D) image2D->Objects->Append(d->elementFormule2D->GetRep2D());
        platform::Cede();
    }
}

// Sets each range to the part of the picture that the canvas cannot show: a picture 500 wide on a
// canvas of 294 scrolls from 0 to 206. When a maximum drops below the current value, Qt lowers the
// value and emits valueChanged, which also brings the stored offset back into range.
void ConteneurEditeurGrandeur::AjustementScrollBars() {
    if (!image2D) return;
    const int h = image2D->Width() - CanvasGrandeurs->width();
    ScrollBarGrandeursH->setMaximum(std::max(0, h));
    ScrollBarGrandeursH->setVisible(h > 0);
    const int v = image2D->Height() - CanvasGrandeurs->height();
    ScrollBarGrandeursV->setMaximum(std::max(0, v));
    ScrollBarGrandeursV->setVisible(v > 0);
}

void ConteneurEditeurGrandeur::Dessiner() {
    // The picture is made on demand when a paint comes before any resize.
    if (!image2D) {
        NouvelleImage();
        AjustementScrollBars();
    }
    QPainter p(CanvasGrandeurs);
    p.fillRect(CanvasGrandeurs->rect(), Qt::white);
    platform::QtGraphics g(&p, CanvasGrandeurs->width(), CanvasGrandeurs->height());
    const int w = CanvasGrandeurs->width(), h = CanvasGrandeurs->height();
    // Copies a canvas-sized window of the picture, taken at the scroll offsets, without scaling:
    // source and destination have the same w and h.
    g.DrawPicture(*image2D, 0, 0, w, h, xCanvasDansImage, yCanvasDansImage, w, h);
}

bool ConteneurEditeurGrandeur::eventFilter(QObject* o, QEvent* e) {
    if (o == CanvasGrandeurs) {
        switch (e->type()) {
        case QEvent::Paint:
            Dessiner();
            // The event is consumed, so QWidget's own painting does not follow.
            return true;
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a quick pair as a double-click event instead of a press.
        // Both are treated as a press here, and CanvasGrandeurs_MouseDown decides by its own
        // timing.
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                const QPoint q = m->position().toPoint();
                CanvasGrandeurs_MouseDown(q.x(), q.y());
            }
            return true;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // The handler returns false, and the added true marks Backspace as consumed. Other
            // keys go on to the canvas.
            if (k->key() == Qt::Key_Backspace) return CanvasGrandeurs_KeyDown(std::string(1, '\b')) || true;
            return false;
        }
        default:
            break;
        }
    }
    return CConteneurInstrument::eventFilter(o, e);
}

// Returns the number, from 1, of the first line whose drawing contains the point, or 0. The point
// is in the picture's coordinates, where NouvelleImage placed the lines.
int32_t ConteneurEditeurGrandeur::IndexGrandeurALaPosition(int32_t x, int32_t y) {
    const CPoint p(x, y);
    for (size_t k = 0; k < donneesGrandeur.size(); ++k) {
        const auto& e = donneesGrandeur[k]->elementFormule2D;
        if (e && e->ContientLePoint(p)) return static_cast<int32_t>(k + 1);
        platform::Cede();
    }
    return 0;
}

bool ConteneurEditeurGrandeur::CanvasGrandeurs_MouseDown(int32_t x, int32_t y) {
    if (dialogueOuvert) return false;
    // The scroll offsets turn a canvas position into a picture position: a click at y = 10 with
    // the picture scrolled by 50 is looked up at y = 60.
    const int32_t index = IndexGrandeurALaPosition(x + xCanvasDansImage, y + yCanvasDansImage);
    const int32_t maintenant = Ticks();
    // Two clicks less than 20 ticks apart, a third of a second, make a double click. The unsigned
    // subtraction stays right when the tick count wraps around.
    const bool doubleClic = static_cast<int32_t>(static_cast<uint32_t>(maintenant) -
                                                 static_cast<uint32_t>(dateDernierClic)) < 20;
    dateDernierClic = maintenant;
    ViderSelection();
    // A click beside the lines gives index 0, which both methods ignore, so it only clears the
    // selection.
    if (doubleClic) EditerGrandeur(index);
    else SelectionnerGrandeur(index);
    CanvasGrandeurs->update();
    return false;
}

bool ConteneurEditeurGrandeur::CanvasGrandeurs_KeyDown(const std::string& touche) {
    if (touche == "\b") SupprimerGrandeurSelectionnee();
    return false;
}

// Does not unselect an earlier line or repaint: the caller first calls ViderSelection and then
// updates the canvas, as CanvasGrandeurs_MouseDown does.
void ConteneurEditeurGrandeur::SelectionnerGrandeur(int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(donneesGrandeur.size())) return;
    const auto& e = donneesGrandeur[static_cast<size_t>(index - 1)]->elementFormule2D;
    if (e) e->Selectionner(false);
    indexGrandeurSelectionnee = index;
    MontrerEtat(boutonSupprimerGrandeur, true);
    // The canvas needs the focus for Backspace to reach the event filter.
    CanvasGrandeurs->setFocus();
}

// Has to run while the index still matches the list, since it reaches the selected drawing through
// it. Repainting is left to the caller.
void ConteneurEditeurGrandeur::ViderSelection() {
    if (indexGrandeurSelectionnee == 0) return;
    CAssertion::CodeCorrect(
        indexGrandeurSelectionnee >= 1 && indexGrandeurSelectionnee <= static_cast<int32_t>(donneesGrandeur.size()),
        "2605061");
    const auto& e = donneesGrandeur[static_cast<size_t>(indexGrandeurSelectionnee - 1)]->elementFormule2D;
    if (e) e->Deselectionner();
    indexGrandeurSelectionnee = 0;
    MontrerEtat(boutonSupprimerGrandeur, false);
}

bool ConteneurEditeurGrandeur::Dialogue(CDonneesGrandeur& record) {
    // exec runs an event loop of its own, so this panel can still be called meanwhile; the flag
    // turns those calls away.
    dialogueOuvert = true;
    // The dialog works on the caller's record through a pointer, so the caller must keep the
    // record alive until exec returns.
    DialogueEditionGrandeur::Instance(window()).Initialisation(&record, CInstrument::RegimeAC(), schema);
    DialogueEditionGrandeur::Instance(window()).exec();
    dialogueOuvert = false;
    return record.DonneesModifiees();
}

void ConteneurEditeurGrandeur::MontrerRefus(const CDonneesGrandeur& record) {
    if (record.msgErreur.empty()) return;
    if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(record.msgErreur, 2, false);
}

CDonneesGrandeurPtr ConteneurEditeurGrandeur::DefinitionStockee(int32_t id) const {
    for (const auto& d : schema->DonneesGrandeursDefinies())
        if (d->IDdefinition == id) return d;
    return nullptr;
}

void ConteneurEditeurGrandeur::AjouterNouvelleGrandeur() {
    if (dialogueOuvert) return;
    if (indexGrandeurSelectionnee != 0) {
        ViderSelection();
        CanvasGrandeurs->update();
    }
    auto record = std::make_shared<CDonneesGrandeur>();
    CAssertion::ObjetExistant(record, CodeAssertion::kCreation);
    if (!Dialogue(*record)) return;
    if (!schema->NouvelleDefinitionGrandeur(record.get())) MontrerRefus(*record);
    // A refused record joins the list too, so what the user typed is not lost. While its
    // IDdefinition is 0, EditerGrandeur submits it again as a new definition.
    donneesGrandeur.push_back(record);
    NouvelleImage();
    AjustementScrollBars();
    CanvasGrandeurs->update();
}

void ConteneurEditeurGrandeur::EditerGrandeur(int32_t index) {
    if (dialogueOuvert || index < 1 || index > static_cast<int32_t>(donneesGrandeur.size())) return;
    // This shared pointer is a copy, not a reference into the list: NotationModifiee may replace
    // the list's entry while it is still reading the new notation from this record.
    CDonneesGrandeurPtr record = donneesGrandeur[static_cast<size_t>(index - 1)];
    const std::string avant = record->notation;
    if (!Dialogue(*record)) return;
    if (record->IDdefinition == 0) {
        if (!schema->NouvelleDefinitionGrandeur(record.get())) MontrerRefus(*record);
    } else if (schema->ModifierDefinitionGrandeur(record.get())) {
        // The other lines that named the definition name it as the schema now does.
        if (!platform::TexteEgal(avant, record->notation)) NotationModifiee(avant, record->notation);
    } else {
        MontrerRefus(*record);
        // The line shows what the schema holds, not the edit it refused.
        if (auto stockee = DefinitionStockee(record->IDdefinition)) {
            // The replacement takes over the refusal's message, so the reason stays with the line.
            stockee->msgErreur = record->msgErreur;
            donneesGrandeur[static_cast<size_t>(index - 1)] = stockee;
        }
    }
    NouvelleImage();
    AjustementScrollBars();
    CanvasGrandeurs->update();
}

// Removes the selected definition from the schema and from the list, then forgets the selection,
// because the same number would now mean the following line.
void ConteneurEditeurGrandeur::SupprimerGrandeurSelectionnee() {
    if (dialogueOuvert) return;
    if (indexGrandeurSelectionnee < 1 || indexGrandeurSelectionnee > static_cast<int32_t>(donneesGrandeur.size())) {
        indexGrandeurSelectionnee = 0;
        return;
    }
    const size_t k = static_cast<size_t>(indexGrandeurSelectionnee - 1);
    schema->SupprimerDefinitionGrandeur(donneesGrandeur[k]->IDdefinition);
    donneesGrandeur.erase(donneesGrandeur.begin() + static_cast<long>(k));
    indexGrandeurSelectionnee = 0;
    MontrerEtat(boutonSupprimerGrandeur, false);
    NouvelleImage();
    AjustementScrollBars();
    CanvasGrandeurs->update();
}

void ConteneurEditeurGrandeur::boutonAideFormules_Action() { App::AfficherAideZandrup("Formulas"); }

void ConteneurEditeurGrandeur::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    bool modifiee = false;
    std::vector<CDonneesGrandeurPtr> stockees;
    bool lues = false;
    for (auto& record : donneesGrandeur) {
        if (record->IDdefinition != 0) {
            // A stored definition reads as the schema now holds it.
            if (!lues) {
                // The schema is read at most once per call, and not at all when no line has an ID.
                stockees = schema->DonneesGrandeursDefinies();
                lues = true;
            }
            CDonneesGrandeurPtr stockee;
            for (const auto& d : stockees)
                if (d->IDdefinition == record->IDdefinition) stockee = d;
            if (stockee == nullptr || (stockee->notation == record->notation && stockee->texteFormule == record->texteFormule))
                continue;
            // The fresh record replaces the old one, so the message attached to the line is
            // carried over.
            stockee->msgErreur = record->msgErreur;
            record = stockee;
        } else {
            // A line the schema refused keeps its own notation, a user's wish that the
            // rename does not concern, and follows it in its formula.
            const std::string texte = ModuleExpAlg::gRenommerNotationDansTexte(record->texteFormule, ancienne, nouvelle);
            if (texte == record->texteFormule) continue;
            // The message is saved before the record is initialised again and put back after.
            const std::string refus = record->msgErreur;
            record->Initialisation(record->notation, texte, record->unite, 0);
            record->msgErreur = refus;
        }
        modifiee = true;
        platform::Cede();
    }
    if (!modifiee) return;
    // The selected line stays selected in its new drawing.
    if (indexGrandeurSelectionnee >= 1 && indexGrandeurSelectionnee <= static_cast<int32_t>(donneesGrandeur.size())) {
        // The selection is kept by number, and a replaced or rebuilt drawing has to be marked
        // again.
        const auto& e = donneesGrandeur[static_cast<size_t>(indexGrandeurSelectionnee - 1)]->elementFormule2D;
        if (e) e->Selectionner(false);
    }
    NouvelleImage();
    AjustementScrollBars();
    CanvasGrandeurs->update();
}

// Empties the panel's list and leaves the schema alone. The empty picture has the canvas's size,
// so both scroll ranges fall to 0 and the bars hide.
void ConteneurEditeurGrandeur::Reset() {
    donneesGrandeur.clear();
    indexGrandeurSelectionnee = 0;
    xCanvasDansImage = 0;
    yCanvasDansImage = 0;
    MontrerEtat(boutonSupprimerGrandeur, false);
    NouvelleImage();
    AjustementScrollBars();
    CanvasGrandeurs->update();
}
