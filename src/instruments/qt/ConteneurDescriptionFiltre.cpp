/*
 * Builds the title label and the document view, lays them out again at each resize, and works out
 * the panel height that suits the document. NouveauDocument only hands the document to the view;
 * AjustementHauteur is a separate step that measures what the view holds, so it belongs after it.
 * The panel does not resize itself there: it sends the difference to its window, which decides.
 */
#include "instruments/qt/ConteneurDescriptionFiltre.h"

#include <QResizeEvent>

#include <algorithm>

#include "core/App.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/IFenetreInstruments.h"
#include "instruments/CDescripteurFiltre.h"

ConteneurDescriptionFiltre::ConteneurDescriptionFiltre(CDescripteurFiltre& descripteur, QWidget* parent)
    : CConteneurInstrument(parent) {
    instrument = &descripteur;
    aUneBarreDeTitre = true;
    caseFermetureVisible = true;
    setFocusPolicy(Qt::NoFocus);
    resize(500, 425);
    StaticTextSolution = new QLabel("Transfer function", this);
    StaticTextSolution->setObjectName("StaticTextSolution");
    StaticTextSolution->setAlignment(Qt::AlignCenter);
    QFont police(QString::fromStdString(App::policeApplication));
    police.setPixelSize(App::taillePoliceApplication > 0 ? App::taillePoliceApplication : 12);
    StaticTextSolution->setFont(police);
    ConteneurDocFiltre2D = new ConteneurDoc2D(ConteneurDoc2D::kPane, true, this, this);
    ConteneurDocFiltre2D->setObjectName("ConteneurDocFiltre2D");
    ConteneurDocFiltre2D->setAutoFillBackground(true);
    QPalette fond = ConteneurDocFiltre2D->palette();
    fond.setColor(QPalette::Window, Qt::white);
    ConteneurDocFiltre2D->setPalette(fond);
    // Qt holds back the resize event of a hidden widget until it is shown, so the controls get
    // their first places here.
    DisposerControles();
}

ConteneurDescriptionFiltre::~ConteneurDescriptionFiltre() = default;

void ConteneurDescriptionFiltre::DisposerControles() {
    const int w = width(), h = height();
    // The title widens with the panel, 108 from the left and 107 from the right; in a
    // narrower panel it stays centred and as wide as its text, so none of it is cut.
    const int texte = StaticTextSolution->fontMetrics().horizontalAdvance(StaticTextSolution->text()) + 6;
    // At w = 500 the title gets 285 pixels. At w = 300 only 85 would remain, so a text of 110 is
    // placed at (300 - 110) / 2 = 95 instead.
    if (w - 215 >= texte) StaticTextSolution->setGeometry(108, 3, w - 215, 20);
    else StaticTextSolution->setGeometry(std::max(0, (w - texte) / 2), 3, std::min(texte, w), 20);
    // The view: under the title band, one pixel past the panel's bottom.
    ConteneurDocFiltre2D->setGeometry(0, kHautVue, w, std::max(ConteneurDocFiltre2D->minimumHeight(), h - kHautVue + 1));
}

void ConteneurDescriptionFiltre::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
}

void ConteneurDescriptionFiltre::DimensionsLimitesConteneurDocModifiees() {
    // The pointer stays null until the view's constructor has returned, so a call made during that
    // construction has nothing to measure.
    if (ConteneurDocFiltre2D == nullptr) return;
    // The view's minimum height must stay under 95 - 26 = 69.
    CAssertion::CodeCorrect(ConteneurDocFiltre2D->minimumHeight() + kHautVue < kHauteurMinimum, "0000001");
    CAssertion::CodeCorrect(ConteneurDocFiltre2D->minimumWidth() < width(), "0000001");
}

bool ConteneurDescriptionFiltre::NouveauDocument(std::shared_ptr<CDocument2D> document) {
    return ConteneurDocFiltre2D->NouveauDocument(std::move(document));
}

int ConteneurDescriptionFiltre::HauteurVoulue() const {
    // The floor applies to the view's share, before the title band is added: a page of 300 asks
    // for 300 + 26 + 16 = 342, a page of 40 for 95 + 26 + 16 = 137.
    const int h = std::max(kHauteurMinimum, static_cast<int>(ConteneurDocFiltre2D->HauteurPourPageEntiere()));
    return h + kHautVue + 16;
}

void ConteneurDescriptionFiltre::AjustementHauteur() {
    // Positive to grow, negative to shrink: 342 wanted in a panel of 425 gives -83. With no
    // difference, or in a window that is not an IFenetreInstruments, only the repaint remains.
    const int delta = HauteurVoulue() - height();
    // A refusal leaves the height as it is: the view scrolls.
    if (auto* fenetre = dynamic_cast<IFenetreInstruments*>(window()); fenetre != nullptr && delta != 0)
        fenetre->AjustementHauteurConteneur(this, delta);
    update();
}
