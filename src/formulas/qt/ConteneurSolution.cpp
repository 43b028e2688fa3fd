#include "formulas/qt/ConteneurSolution.h"

#include <QPalette>
#include <QScrollBar>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

#include "core/App.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/IFenetreInstruments.h"
#include "formulas/CAfficheurSolution.h"

namespace {

constexpr int kLargeurConception = 500, kHauteurConception = 425;

} // namespace

void ConteneurSolution::Installer() {
    CAfficheurSolution::fabriqueConteneur = [](CAfficheurSolution& a) -> IConteneurSolution* {
        return new ConteneurSolution(a);
    };
}

ConteneurSolution::ConteneurSolution(CAfficheurSolution& afficheur, QWidget* parent) : CConteneurInstrument(parent) {
    instrument = &afficheur;
    setObjectName("ConteneurSolution");
    hide();
    resize(kLargeurConception, kHauteurConception);

    StaticTextSolution = new QLabel("Solution", this);
    StaticTextSolution->setObjectName("StaticTextSolution");
    StaticTextSolution->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    StaticTextSolution->setGeometry(108, 3, 285, 20);
    QPalette palette = StaticTextSolution->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    StaticTextSolution->setPalette(palette);
    // Open: the interface font.
    QFont police(QString::fromStdString(App::Police()));
    police.setPixelSize(App::TaillePolice() > 0 ? App::TaillePolice() : 12);
    StaticTextSolution->setFont(police);

    ConteneurDocSolution2D = new ConteneurDoc2D(ConteneurDoc2D::kPane, true, this, this);
    ConteneurDocSolution2D->setObjectName("ConteneurDocSolution2D");
    ConteneurDocSolution2D->hide();
    ConteneurDocSolution2D->setGeometry(5, 26, 490, 394);
    Event_Open();
}

ConteneurSolution::~ConteneurSolution() = default;

void ConteneurSolution::Event_Open() {
    // The window shows the panel when it installs it.
    aUneBarreDeTitre = true;
    CCanvasDoc2D* canvas = ConteneurDocSolution2D->Canvas();
    canvas->setAutoFillBackground(true);
    QPalette fond = canvas->palette();
    fond.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(fond);
    ConteneurDocSolution2D->show();
    caseFermetureVisible = true;
}

void ConteneurSolution::DisposerControles() {
    const int W = width(), H = height();
    StaticTextSolution->setGeometry(108, 3, std::max(0, W - (kLargeurConception - 285)), 20);
    ConteneurDocSolution2D->setGeometry(5, kHauteurBandeTitre, std::max(0, W - 10), std::max(0, H - 31));
}

void ConteneurSolution::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
}

void ConteneurSolution::DimensionsLimitesConteneurDocModifiees() {
    // Called by the view from its own construction too, before it is kept here (the
    // view has no meta-object of its own: it is looked for among the children).
    const ConteneurDoc2D* vue = ConteneurDocSolution2D;
    for (QObject* enfant : children())
        if (vue == nullptr) vue = dynamic_cast<const ConteneurDoc2D*>(enfant);
    if (vue == nullptr) return;
    CAssertion::CodeCorrect(vue->minimumHeight() + kHauteurBandeTitre < HauteurMinimum(), "0000001");
    CAssertion::CodeCorrect(vue->minimumWidth() < width(), "0000001");
}

int32_t ConteneurSolution::LargeurCanvasDoc() const { return ConteneurDocSolution2D->Canvas()->width(); }

bool ConteneurSolution::NouveauDocumentSolution(std::shared_ptr<CDocument2D> doc) {
    // The new results (a value changed, the circuit on again) keep the part of the page
    // that the student was reading: the view shows page 1 from its top, and the place is
    // given back once the panel has its new height.
    const QPoint place(ConteneurDocSolution2D->ScrollBarDocH()->value(), ConteneurDocSolution2D->ScrollBarDocV()->value());
    if (!ConteneurDocSolution2D->NouveauDocument(std::move(doc))) return false;
    placeLue = place;
    return true;
}

int ConteneurSolution::HauteurVoulue() const {
    const int h = std::max(kHauteurMinimum, static_cast<int>(ConteneurDocSolution2D->HauteurPourPageEntiere()));
    return kHauteurBandeTitre + h + 16;
}

void ConteneurSolution::AjustementHauteur() {
    const int difference = HauteurVoulue() - height();
    // A refused change leaves the panel as it is: the view scrolls.
    if (auto* fenetre = dynamic_cast<IFenetreInstruments*>(window()); fenetre != nullptr && difference != 0)
        fenetre->AjustementHauteurConteneur(this, difference);
    // As far as the new page reaches.
    if (placeLue) {
        ConteneurDocSolution2D->AjustementMaximumScrollBars();
        ConteneurDocSolution2D->ScrollBarDocH()->setValue(placeLue->x());
        ConteneurDocSolution2D->ScrollBarDocV()->setValue(placeLue->y());
        placeLue.reset();
    }
}

void ConteneurSolution::RedessinerDocument() {
    ConteneurDocSolution2D->Canvas()->update();
    ConteneurDocSolution2D->update();
}

void ConteneurSolution::DebutConstruction() {
    enConstruction = true;
    ConteneurDocSolution2D->setEnabled(false);
}

void ConteneurSolution::FinConstruction() {
    enConstruction = false;
    ConteneurDocSolution2D->setEnabled(true);
    // A close asked during the rebuild happens now, once the refresh has returned.
    if (fermetureEnAttente) {
        fermetureEnAttente = false;
        QTimer::singleShot(0, this, [this] { Fermeture(); });
    }
}

bool ConteneurSolution::AnnulerFermetureConteneur() {
    if (!enConstruction) return false;
    fermetureEnAttente = true;
    return true;
}

std::vector<std::string> ConteneurSolution::Event_EnableMenuItems() const {
    return ConteneurDocSolution2D->Event_EnableMenuItems();
}
