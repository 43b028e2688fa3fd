/*
 * Turns two chosen pole names into either a model document or a message. A new choice or a change
 * of the poles goes through VerificationNomsPolesChoisisAcceptables, which resets the result code
 * and prepares a message, then through MAJAffichage, which displays whatever resultatModelisation
 * stands for. DeterminationModele is the step that asks the modeller for a result. The document
 * view and the message field share one rectangle, and MAJAffichage decides which of them is
 * visible.
 */
#include "instruments/qt/ConteneurDipoleEquivalent.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "editor/IFenetreInstruments.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/qt/CBoutonTheveninNorton.h"
#include "platform/Texte.h"

namespace {

// Top of the area shared by the view and the message; the tallest control above it ends at 37 + 27
// = 64.
constexpr int kHautVue = 80;

// Falls back to Arial and 12 pixels when the application has set no font name or size; Qt refuses
// a pixel size of zero or less.
QFont PoliceInterface() {
    QFont police(QString::fromStdString(App::policeApplication.empty() ? "Arial" : App::policeApplication));
    police.setPixelSize(App::taillePoliceApplication > 0 ? App::taillePoliceApplication : 12);
    return police;
}

// The caption of a pole button is the chosen name itself, and "?" stands for no pole. The checks
// and the calculation read it rather than rangeeChoisie.
std::string Legende(const QToolButton* b) { return b->text().toStdString(); }

} // namespace

ConteneurDipoleEquivalent::ConteneurDipoleEquivalent(CModeliseurDipole& modeliseur, QWidget* parent)
    : CConteneurInstrument(parent) {
    instrument = &modeliseur;
    aUneBarreDeTitre = true;
    caseFermetureVisible = true;
    resize(500, 500);

    StaticTextTitre = new QLabel("Equivalent circuit", this);
    StaticTextTitre->setObjectName("StaticTextTitre");
    StaticTextTitre->setAlignment(Qt::AlignCenter);
    StaticTextTitre->setFont(PoliceInterface());
    StaticTextTitre->setStyleSheet("color: black");

    StaticTextBornesDipole = new QLabel("Terminals", this);
    StaticTextBornesDipole->setObjectName("StaticTextBornesDipole");
    StaticTextBornesDipole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticTextBornesDipole->setFont(PoliceInterface());
    StaticTextBornesDipole->setGeometry(15, 39, 70, 20);

    for (int k = 0; k < 2; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("boutonNomPole%1").arg(k));
        b->setText("?");
        b->setFocusPolicy(Qt::NoFocus);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFont(PoliceInterface());
        b->setGeometry(k == 0 ? 90 : 157, 40, 55, 20);
        auto* menu = new QMenu(b);
        b->setMenu(menu);
        QObject::connect(menu, &QMenu::triggered, this, [this, k, menu](QAction* a) {
            rangeeChoisie[static_cast<size_t>(k)] = static_cast<int>(menu->actions().indexOf(a));
            // The caption must change before boutonNomPole_Action runs, because the verification
            // reads the names from the captions.
            boutonNomPole[static_cast<size_t>(k)]->setText(a->text());
            boutonNomPole_Action(k);
        });
        boutonNomPole[static_cast<size_t>(k)] = b;
        menuNomPole[static_cast<size_t>(k)] = menu;
    }

    ConteneurDocModele = new ConteneurDoc2D(ConteneurDoc2D::kPane, true, this, this);
    ConteneurDocModele->setObjectName("ConteneurDocModele");
    ConteneurDocModele->hide();

    EditFieldMessage = new QPlainTextEdit(this);
    EditFieldMessage->setObjectName("EditFieldMessage");
    EditFieldMessage->setReadOnly(true);
    EditFieldMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFieldMessage->setFont(PoliceInterface());
    EditFieldMessage->setStyleSheet("QPlainTextEdit { color: black; background: white; border: 1px solid #808080; }");

    BoutonSchemaEquivalent = new CBoutonPalette(this);
    BoutonSchemaEquivalent->setObjectName("BoutonSchemaEquivalent");
    BoutonSchemaEquivalent->numeroOutil = 0;
    BoutonSchemaEquivalent->comportement = 0;
    BoutonSchemaEquivalent->imageInitiale = ModuleRessourcesEditeur::gImage("imageSchemaEquivalent");
    BoutonSchemaEquivalent->setToolTip("Show equivalent circuit");
    BoutonSchemaEquivalent->setGeometry(233, 37, 27, 27);
    BoutonSchemaEquivalent->Action = [this] { BoutonSchemaEquivalent_Action(); };

    boutonTypeModele = new CBoutonTheveninNorton(this);
    boutonTypeModele->setObjectName("boutonTypeModele");
    boutonTypeModele->move(269, 37);
    boutonTypeModele->hide();
    boutonTypeModele->Action = [this] { boutonTypeModele_Action(); };

    // The document view's background is white.
    QPalette pal = ConteneurDocModele->palette();
    pal.setColor(QPalette::Window, Qt::white);
    ConteneurDocModele->setPalette(pal);
    ConteneurDocModele->setAutoFillBackground(true);

    nombrePoles = static_cast<int32_t>(modeliseur.NomsDesPolesDuSchema().size());
    InitialisationNomsPoles();
    // Has to precede MAJAffichage: it chooses the opening message that MAJAffichage then puts in
    // the text field.
    VerificationNomsPolesChoisisAcceptables();
    MAJAffichage();
}

ConteneurDipoleEquivalent::~ConteneurDipoleEquivalent() = default;

// Gives null when no instrument is attached or when it is of another type, so callers test the
// result before using it.
CModeliseurDipole* ConteneurDipoleEquivalent::Modeliseur() const { return dynamic_cast<CModeliseurDipole*>(instrument); }

void ConteneurDipoleEquivalent::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    const int w = width(), h = height();
    StaticTextTitre->setGeometry(37, 6, std::max(0, w - 63), 18);
    // Both widgets get the same rectangle, so swapping them moves nothing: a 500 x 500 panel gives
    // 490 x 413 at (5, 80). The max calls stop a tiny panel from producing negative sizes.
    const QRect zone(5, kHautVue, std::max(0, w - 10), std::max(0, h - kHautVue - 7));
    ConteneurDocModele->setGeometry(zone);
    EditFieldMessage->setGeometry(zone);
}

// ------------------------------------------------------------------ poles

void ConteneurDipoleEquivalent::RemplirMenu(int index, const std::vector<std::string>& noms) {
    // Only appends: InitialisationNomsPoles empties both menus first, otherwise names would pile
    // up.
    QMenu* menu = menuNomPole[static_cast<size_t>(index)];
    for (const auto& n : noms) menu->addAction(QString::fromStdString(n));
}

// Rebuilds both menus from the schematic and forgets the user's earlier choice. It touches neither
// the result code nor the message, so callers run the verification next.
void ConteneurDipoleEquivalent::InitialisationNomsPoles() {
    for (auto* m : menuNomPole) m->clear();
    rangeeChoisie = {-1, -1};
    const auto noms = Modeliseur() ? Modeliseur()->NomsDesPolesDuSchema() : std::vector<std::string>{};
    nombrePoles = static_cast<int32_t>(noms.size());
    if (noms.empty()) {
        boutonNomPole[0]->setText("?");
        boutonNomPole[1]->setText("?");
    } else if (noms.size() == 1) {
        // With a single pole the second button keeps an empty menu and "?", which the verification
        // answers with kUnPole.
        RemplirMenu(0, noms);
        rangeeChoisie[0] = 0;
        boutonNomPole[0]->setText(QString::fromStdString(noms[0]));
        boutonNomPole[1]->setText("?");
    } else {
        RemplirMenu(0, noms);
        RemplirMenu(1, noms);
        // The first two names are preselected, so a schematic with two different names is ready
        // for the button without a choice in the menus.
        rangeeChoisie = {0, 1};
        boutonNomPole[0]->setText(QString::fromStdString(noms[0]));
        boutonNomPole[1]->setText(QString::fromStdString(noms[1]));
    }
}

bool ConteneurDipoleEquivalent::VerificationNomsPolesChoisisAcceptables() {
    // Reset before the tests, so an earlier model is dropped whether or not the names are
    // accepted: choosing another pole withdraws the model until the button is clicked again.
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    const std::string a = Legende(boutonNomPole[0]), b = Legende(boutonNomPole[1]);
    // This test must come first: two "?" would also satisfy the next one, which asks for one more
    // point, and the equality test after it.
    if (a == "?" && b == "?") {
        messageUtilisateur = kDeuxPoles;
        return false;
    }
    if (a == "?" || b == "?") {
        messageUtilisateur = kUnPole;
        return false;
    }
    if (platform::TexteEgal(a, b)) {
        messageUtilisateur = kPolesEgaux;
        return false;
    }
    // Acceptable names still leave a message, the invitation to click; it stays on display until a
    // calculation sets a result code.
    messageUtilisateur = kCliquer;
    return true;
}

// The index is not needed, since both captions are checked together whichever one changed.
void ConteneurDipoleEquivalent::boutonNomPole_Action(int /*index*/) {
    VerificationNomsPolesChoisisAcceptables();
    MAJAffichage();
}

// Renames in place instead of rebuilding, so the selected rows and the current result survive.
// With two or more poles each name is listed in both menus, hence the loop over both.
void ConteneurDipoleEquivalent::ChangementNomPole(const std::string& ancien, const std::string& nouveau) {
    for (int k = 0; k < 2; ++k) {
        for (QAction* a : menuNomPole[static_cast<size_t>(k)]->actions())
            if (platform::TexteEgal(a->text().toStdString(), ancien)) {
                a->setText(QString::fromStdString(nouveau));
                break;
            }
        QToolButton* b = boutonNomPole[static_cast<size_t>(k)];
        // The caption is a separate copy of the action's text and has to be renamed too, or the
        // next calculation would ask for the old name.
        if (platform::TexteEgal(Legende(b), ancien)) b->setText(QString::fromStdString(nouveau));
    }
}

// ------------------------------------------------------------------ model

void ConteneurDipoleEquivalent::BoutonSchemaEquivalent_Action() {
    // When the names are refused, the message just prepared is displayed; when they are accepted,
    // DeterminationModele refreshes the panel itself.
    if (VerificationNomsPolesChoisisAcceptables()) DeterminationModele();
    else MAJAffichage();
}

void ConteneurDipoleEquivalent::DeterminationModele() {
    auto* m = Modeliseur();
    // Without a modeller the result code and the display stay as they are.
    if (m == nullptr) return;
    resultatModelisation = m->CalculModele(Legende(boutonNomPole[0]), Legende(boutonNomPole[1]));
    MAJAffichage();
}

// Nothing is calculated for the toggle: MAJAffichage reads its new value and requests the document
// again in the other form.
void ConteneurDipoleEquivalent::boutonTypeModele_Action() { MAJAffichage(); }

void ConteneurDipoleEquivalent::AfficherMessage() {
    ConteneurDocModele->hide();
    EditFieldMessage->setPlainText(QString::fromStdString(messageUtilisateur));
    EditFieldMessage->show();
    // The toggle goes with the view, as a message leaves no model to switch.
    boutonTypeModele->hide();
}

// Success returns from inside the switch; each path that breaks out of it ends in AfficherMessage,
// with messageUtilisateur already set.
void ConteneurDipoleEquivalent::MAJAffichage() {
    using namespace CodeResultatModelisation;
    auto* m = Modeliseur();
    switch (resultatModelisation) {
    case kModeleCalcule: {
        // The toggle's value is passed negated: false requests Document2DModele(true).
        auto doc = m ? m->Document2DModele(!boutonTypeModele->Value()) : nullptr;
        // The message is hidden only once the view has accepted the document; a null or refused
        // document falls through to the messages below.
        if (doc && ConteneurDocModele->NouveauDocument(doc)) {
            EditFieldMessage->hide();
            // The toggle appears only for a model with both a source and a resistance.
            boutonTypeModele->setVisible(m->TypeModele() == TypeModeleBipolaire::kSourceEtResistance);
            // Must follow NouveauDocument, because the height asked for comes from the page the
            // view now holds.
            AjustementHauteur();
            ConteneurDocModele->show();
            return;
        }
        // A model the memory could not show (or evaluate again) is gone: the panel
        // says so, as after a calculation the memory could not hold.
        if (m && m->resultatModelisation == kMemoireInsuffisante) {
            // The modeller's code is copied into the panel's own, so a later MAJAffichage goes
            // straight to the memory message instead of requesting the document again.
            resultatModelisation = kMemoireInsuffisante;
            messageUtilisateur = CSolveur::kMemoireInsuffisante;
            break;
        }
        messageUtilisateur = kAffichageImpossible;
        break;
    }
    case kCalculArrete: messageUtilisateur = CSolution::kCalculsInterrompus; break;
    case kMemoireInsuffisante: messageUtilisateur = CSolveur::kMemoireInsuffisante; break;
    case kAONonLineaire:
        messageUtilisateur = "The circuit contains an amplifier which can't function in linear mode. So it is "
                             "impossible to compute a linear equivalent circuit.";
        break;
    case kCircuitNonLineaire:
        messageUtilisateur = "The circuit contains a non linear component. So it is impossible to compute a linear "
                             "equivalent circuit.";
        break;
    case kAnalyseEchouee:
        // The modeller's explanation goes on a second line, and is left empty when there is no
        // modeller.
        messageUtilisateur = std::string("Incorrect circuit") + "\n" + (m ? m->ErreurAnalyseStructure() : "");
        break;
    case kModeleNonCalculable:
    case kCopieEchouee:
    case kSourceNonMontee: messageUtilisateur = "Unable to compute the results"; break;
    // Codes without a case, kAucunCalcul among them, keep the message prepared by the
    // verification.
    default: break;
    }
    AfficherMessage();
}

void ConteneurDipoleEquivalent::AjustementHauteur() {
    const int h = ConteneurDocModele->HauteurPourPageEntiere();
    // With the view at y = 80 the floor is 180 - 80 = 100: a page of 300 asks for 300, a page of
    // 60 for 100.
    const int voulue = static_cast<int>(std::max(static_cast<double>(kHauteurMinimum - ConteneurDocModele->y()),
                                                 static_cast<double>(h)));
    // Measured on the view but applied to the panel, which works because resizeEvent makes the
    // view follow the panel pixel for pixel. A view of 413 and a page of 300 give -113.
    const int difference = voulue - ConteneurDocModele->height();
    if (difference == 0) return;
    // A refusal leaves the view at its height.
    if (auto* fenetre = dynamic_cast<IFenetreInstruments*>(window())) fenetre->AjustementHauteurConteneur(this, difference);
}

void ConteneurDipoleEquivalent::DimensionsLimitesConteneurDocModifiees() {
    // Null until the view's constructor has returned, so a call from inside it is ignored.
    if (ConteneurDocModele == nullptr) return;
    // With the view at y = 80 its minimum height may reach 100, that bound included.
    CAssertion::CodeCorrect(ConteneurDocModele->minimumHeight() + ConteneurDocModele->y() <= kHauteurMinimum,
                            CodeAssertion::kPrecondition);
    CAssertion::CodeCorrect(ConteneurDocModele->minimumWidth() <= width(), CodeAssertion::kPrecondition);
}

// ------------------------------------------------------------------ structure

void ConteneurDipoleEquivalent::StructureSchemaModifiee(bool polesModifies) {
    // New poles mean new menus and a fresh verification. Otherwise only a calculated model is
    // withdrawn; another result, such as an interrupted calculation, keeps its code and its
    // message.
    if (polesModifies) {
        InitialisationNomsPoles();
        VerificationNomsPolesChoisisAcceptables();
    } else if (resultatModelisation == CodeResultatModelisation::kModeleCalcule) {
        // The model shown is gone with the change: the panel asks for a new one
        // instead of reporting that it cannot display it.
        VerificationNomsPolesChoisisAcceptables();
    }
    MAJAffichage();
}
