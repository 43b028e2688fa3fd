// The Solution command of the circuit window: the Solution panel opens in the
// instrument column of a switched-on circuit (or switches a circuit on), shows the
// results of the running circuit as typeset lines, fits its height to its page,
// follows the preferences and the switch-off, and stays sound when it is closed or the
// circuit switched off while it rebuilds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <any>
#include <functional>
#include <random>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "app/CColonneFenetre.h"
#include "app/CSeparateurHorizontal.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/qt/ConteneurSolution.h"
#include "platform/Cede.h"

using namespace fenetre_test;
using namespace solution_test;

namespace {

class SolutionFenetre : public FenetreInstrumentsTest {
protected:
    void AvantFenetre() override {
        // The alphabet takes the special characters (ω, the phase sign) of the fonts.
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }
    void TearDown() override {
        platform::SetCedeHook({});
        FenetreInstrumentsTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }
    // A source, R1 and R2 in series, a voltmeter across R2 and an ammeter in series.
    void Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        A = d.Dipole("CAmperemetre", 2, 3);
        R2 = d.Dipole("CResistance", 3, 0);
        V = d.Dipole("CVoltmetre", 3, 0);
        d.Masse(0);
        d.Construire();
        E->GetLitteral()->valeur = 12;
        R1->GetLitteral()->valeur = 1000;
        R2->GetLitteral()->valeur = 2000;
    }
    QList<ConteneurSolution*> Panneaux() const { return fenetre->findChildren<ConteneurSolution*>(); }
    ConteneurSolution* Panneau() const {
        const auto p = Panneaux();
        return p.size() == 1 ? p.front() : nullptr;
    }
    std::shared_ptr<CAfficheurSolution> Instrument() const {
        return std::dynamic_pointer_cast<CAfficheurSolution>(
            pilote->Configuration().InstrumentDeMesureExistant("CAfficheurSolution"));
    }
    std::shared_ptr<CDocument2D> Document() const {
        ConteneurSolution* p = Panneau();
        return p ? p->ConteneurDocSolution2D->DocumentPartage() : nullptr;
    }

    std::shared_ptr<CBloc> E, R1, A, R2, V;
};

} // namespace

TEST_F(SolutionFenetre, SolutionCommandShowsTheRunningDividersFormulasAndValues) {
    Diviseur();
    Allumer();
    ASSERT_TRUE(Choisir("MenuSolution"));
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->StaticTextSolution->text().toStdString(), "Solution");
    EXPECT_TRUE(p->caseFermetureVisible);
    EXPECT_TRUE(p->aUneBarreDeTitre);
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);

    // The document lays out the running circuit's own results, line by line.
    auto r = pilote->Simulateur()->GetCircuit()->ResultatsResolution();
    ASSERT_EQ(r->NombreDeFormules(), 2);
    auto doc = Document();
    ASSERT_NE(doc, nullptr);
    const auto e = Elements(*doc);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit solved");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(EstLaFormule(*e[static_cast<size_t>(1 + 2 * i)], r->formuleGrandeurMesuree[static_cast<size_t>(i)]));
        EXPECT_TRUE(EstLaFormule(*e[static_cast<size_t>(2 + 2 * i)], r->valeurGrandeurMesuree[static_cast<size_t>(i)]));
    }
    // The values the page draws: 12 × 2000 / 3000 = 8 V across R2, 12 / 3000 = 4 mA.
    const std::string u = V->GetLitteral()->Notation(), ia = A->GetLitteral()->Notation();
    std::vector<std::string> valeurs;
    for (size_t k = 2; k < e.size(); k += 2) valeurs.push_back(Caracteres(*e[k]));
    // (the sign "=" is drawn with strokes, its blanks with text)
    EXPECT_NE(std::find(valeurs.begin(), valeurs.end(), ia + "  4.00 mA"), valeurs.end()) << valeurs[0];
    EXPECT_NE(std::find(valeurs.begin(), valeurs.end(), u + "  8.00 V"), valeurs.end()) << valeurs[1];

    // The panel asks for the height of its page, which the column has room for.
    EXPECT_EQ(p->height(), p->HauteurVoulue());
    EXPECT_EQ(p->HauteurVoulue(), 26 + std::max(95, doc->HauteurDesPages() + 16) + 16);

    const QImage image = p->grab().toImage();
    testsupport::GarderImage(image, "zandrup_solution_panneau.png");
    // The page is white, its text black.
    bool noir = false;
    for (int x = 20; x < 200; ++x)
        for (int y = 40; y < 60; ++y) noir = noir || qGray(image.pixel(x, y)) < 80;
    EXPECT_TRUE(noir);
    EXPECT_EQ(image.pixelColor(p->width() - 30, p->height() - 30), QColor(Qt::white));
}

TEST_F(SolutionFenetre, SolutionOnASwitchedOffCircuitSwitchesItOnAndASecondCommandKeepsOnePanel) {
    Diviseur();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_TRUE(Choisir("MenuSolution"));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_NE(Panneau(), nullptr);
    EXPECT_EQ(Elements(*Document()).size(), 5u);
    auto instrument = Instrument();
    ASSERT_TRUE(Choisir("MenuSolution"));
    EXPECT_EQ(Panneaux().size(), 1);
    EXPECT_EQ(Instrument(), instrument);

    // Switched off: the page says so, and the panel shrinks to its smallest page.
    ASSERT_TRUE(Choisir("menuMarcheArret"));
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    const auto e = Elements(*Document());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit not solved");
    EXPECT_EQ(Panneau()->height(), 26 + 95 + 16);

    // Closing the panel drops the instrument; the command makes a new pair.
    Panneau()->close();
    QApplication::processEvents();
    EXPECT_TRUE(Panneaux().isEmpty());
    EXPECT_EQ(Instrument(), nullptr);
    ASSERT_TRUE(Choisir("MenuSolution"));
    EXPECT_NE(Instrument(), nullptr);
    EXPECT_NE(Instrument(), instrument);
    EXPECT_EQ(Elements(*Document()).size(), 5u);
}

TEST_F(SolutionFenetre, AFailedSwitchOnShowsTheFailureInThePanelAndNotInTheMessages) {
    // Two ideal sources of different values in parallel cannot be solved.
    dessin_test::Dessin d(pilote->Schema());
    auto e1 = d.Dipole("CSourceTension", 0, 1);
    auto e2 = d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 1, 0);
    d.Masse(0);
    d.Construire();
    e1->GetLitteral()->valeur = 5;
    e2->GetLitteral()->valeur = 7;
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_NE(Panneau(), nullptr);
    const auto e = Elements(*Document());
    ASSERT_EQ(e.size(), 1u);
    const std::string entete = TexteDe(e[0]);
    // The text engine keeps its line break as a carriage return.
    EXPECT_EQ(entete.rfind("Circuit not solved\r", 0), 0u) << entete;
    EXPECT_GT(entete.size(), std::string("Circuit not solved\r").size());
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty()) << fenetre->TexteMessage().toStdString();
    // Wrapped to the canvas less 35; the page 36 wider than the text element.
    EXPECT_LE(e[0]->Largeur(), Panneau()->LargeurCanvasDoc() - 35);
    EXPECT_EQ(Document()->LargeurDesPages(), std::max(100, static_cast<int>(e[0]->Largeur()) + 36));
}

TEST_F(SolutionFenetre, SignificantDigitsPreferenceRewritesTheValues) {
    Diviseur();
    R1->GetLitteral()->valeur = 1500;  // 12 × 2000 / 3500 = 6.857142… V
    ASSERT_TRUE(Choisir("MenuSolution"));
    const std::string u = V->GetLitteral()->Notation();
    auto valeurDe = [&] {
        // The value line comes after the formula line.
        const auto e = Elements(*Document());
        for (auto k = e.rbegin(); k != e.rend(); ++k)
            if (Caracteres(**k).rfind(u + "  ", 0) == 0) return Caracteres(**k);
        return std::string();
    };
    App::preferences->SetNombreChiffresSignificatifs(3);
    EXPECT_EQ(valeurDe(), u + "  6.86 V");
    App::preferences->SetNombreChiffresSignificatifs(5);
    EXPECT_EQ(valeurDe(), u + "  6.8571 V");
}

// A refresh yields to the event loop while it lays its lines out: what a yield lets
// through then (a close of the panel, a switch-off with its refresh) must wait. A
// Solution instrument that runs such events in the middle of its layout stands in
// for the yield.
class AfficheurInterrompu : public CAfficheurSolution {
public:
    using CAfficheurSolution::CAfficheurSolution;
    std::shared_ptr<CDocument2D> Document2DSolutionDC(const CResultatsResolution& r) override {
        if (pendant) {
            auto f = std::move(pendant);
            pendant = nullptr;
            f();
        }
        return CAfficheurSolution::Document2DSolutionDC(r);
    }
    std::function<void()> pendant;
};

TEST_F(SolutionFenetre, CloseAndSwitchOffDuringARebuildWaitForItsEnd) {
    std::weak_ptr<AfficheurInterrompu> cree;
    CConfigurationMarquot::EnregistrerFabrique("CAfficheurSolution", [&](const CConfigurationMarquot::Donnee& d) {
        auto a = std::make_shared<AfficheurInterrompu>(std::any_cast<std::shared_ptr<CCircuit>>(d));
        cree = a;
        return std::shared_ptr<CInstrument>(a);
    });
    Diviseur();
    ASSERT_TRUE(Choisir("MenuSolution"));
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    QPointer<ConteneurSolution> garde(p);
    auto instrument = cree.lock();
    ASSERT_NE(instrument, nullptr);

    bool entreeRefusee = false, fermetureRefusee = false;
    instrument->pendant = [&] {
        entreeRefusee = !p->ConteneurDocSolution2D->isEnabled() && p->ConstructionEnCours() &&
                        platform::UserInputExcluded();
        fermetureRefusee = !p->close();
        pilote->EteindreCircuit();  // the results go while the lines are laid out
    };
    instrument.reset();
    Instrument()->Actualisation();
    EXPECT_TRUE(entreeRefusee);
    EXPECT_TRUE(fermetureRefusee);
    ASSERT_FALSE(garde.isNull());
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(p->ConteneurDocSolution2D->isEnabled());
    EXPECT_FALSE(platform::UserInputExcluded());
    // The refresh asked by the switch-off ran after the first one.
    const auto e = Elements(*Document());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit not solved");
    // The close happens once the refresh is over, and drops the instrument.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    EXPECT_TRUE(cree.expired());
    EXPECT_EQ(Instrument(), nullptr);
}

TEST_F(SolutionFenetre, RenamingAQuantityRefreshesTheOpenPanel) {
    Diviseur();
    ASSERT_TRUE(Choisir("MenuSolution"));
    auto l = V->GetLitteral();
    ASSERT_TRUE(pilote->Schema().ChangementNotationLitteral(l, "Us"));
    QApplication::processEvents();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    bool vu = false;
    for (const auto& e : Elements(*Document())) vu = vu || Caracteres(*e) == "Us  8.00 V";
    EXPECT_TRUE(vu);
}

TEST_F(SolutionFenetre, InTheACRegimeThePanelShowsTheFourLinesOfTheFilterOutput) {
    ASSERT_NO_FATAL_FAILURE(DessinerFiltreRC());
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    ASSERT_NE(Panneau(), nullptr);
    auto resultats = std::dynamic_pointer_cast<CResultatsResolutionAC>(pilote->Simulateur()->GetCircuit()->ResultatsResolution());
    ASSERT_NE(resultats, nullptr);
    auto doc = Document();
    EXPECT_EQ(VerifierMiseEnPage(*doc, *resultats), "");
    const auto e = Elements(*doc);
    ASSERT_EQ(e.size(), 5u);
    // Every character of the argument line is drawn, its phase sign included.
    EXPECT_EQ(Caracteres(*e[4]).rfind(ConstantesApp::gPhi, 0), 0u) << Caracteres(*e[4]);
    testsupport::GarderImage(Panneau()->grab(), "zandrup_solution_panneau_ac.png");
}

// In AC the readings' formula texts are kept from one refresh of the page to the next
// while the circuit stays on: a renaming writes them again with the new notation, and
// nothing of the old one stays; renamed back, the first texts come back.
TEST_F(SolutionFenetre, InTheACRegimeARenamingWritesTheKeptFormulasAgain) {
    ASSERT_NO_FATAL_FAILURE(DessinerFiltreRC());
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    auto textes = [this] {
        std::string t;
        for (const auto& e : Elements(*Document())) t += Caracteres(*e) + "\n";
        return t;
    };
    const std::string avant = textes();
    auto c = pilote->Schema().GetLitteralDeNotation("C1");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(avant.find("C1"), std::string::npos) << avant;
    ASSERT_TRUE(pilote->Schema().ChangementNotationLitteral(c, "Cq"));
    QApplication::processEvents();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    const std::string renomme = textes();
    EXPECT_EQ(renomme.find("C1"), std::string::npos) << renomme;
    EXPECT_NE(renomme.find("Cq"), std::string::npos) << renomme;
    ASSERT_TRUE(pilote->Schema().ChangementNotationLitteral(c, "C1"));
    QApplication::processEvents();
    EXPECT_EQ(textes(), avant);
}

// The height the panel must have for the page it shows: the title band, the page and
// the view's scroll bar (at least 95 for both), the bottom margin.
static int HauteurPourLaPage(const CDocument2D& doc) { return 26 + std::max(95, doc.HauteurDesPages() + 16) + 16; }

// After a value typed in the component list while the circuit is on, the panel shows
// the new values and is fitted to its page again, whatever height the student had
// dragged it to; the splitter under it follows.
TEST_F(SolutionFenetre, AValueTypedWhileOnFitsThePanelToItsPageAgain) {
    Diviseur();
    Allumer();
    ASSERT_TRUE(Choisir("MenuSolution"));
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->height(), HauteurPourLaPage(*Document()));
    CColonneFenetre& colonne = *fenetre->Colonne(2);
    const int n = colonne.NumeroConteneur(p);
    ASSERT_GE(n, 1);
    CSeparateurHorizontal* s = colonne.separateur[static_cast<size_t>(n - 1)];

    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    ASSERT_NE(liste, nullptr);
    liste->MAJAffichage();
    const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(R2->ID());
    ASSERT_GE(rangee, 0);
    // Types a value into R2's value cell with the list's own editor, as the user does.
    auto taper = [&](const QString& texte) {
        const QRect cellule = liste->visualItemRect(liste->item(rangee, 3));
        liste->clearSelection();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cellule.center());
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cellule.center());
        QLineEdit* editeur = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (editeur = liste->findChild<QLineEdit*>()) != nullptr && editeur->isVisible(); }, 2000);
        ASSERT_NE(editeur, nullptr);
        editeur->selectAll();
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    };
    const std::string u = V->GetLitteral()->Notation();
    std::mt19937 gen(20261218);
    std::uniform_int_distribution<int> kilo(1, 99);
    std::uniform_int_distribution<int> glisse(-30, 150);
    for (int essai = 0; essai < 4; ++essai) {
        SCOPED_TRACE(essai);
        // The student drags the splitter under the panel.
        const int dy = glisse(gen);
        if (fenetre->DragSeparateurHorizontal(dy, s)) s->move(s->x(), s->y() + dy);
        QApplication::processEvents();
        const int r2 = kilo(gen);
        taper(QString::number(r2) + "k");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pilote->LeCircuitEstAllume());
        ASSERT_EQ(Panneau(), p);
        // The new operating point: 12 × R2 / (1000 + R2).
        const double lecture = 12.0 * r2 * 1000 / (1000 + r2 * 1000);
        // The value line comes after the formula line.
        std::string ligne;
        for (const auto& e : Elements(*Document()))
            if (const std::string t = Caracteres(*e); t.rfind(u + "  ", 0) == 0) ligne = t;
        // Three significant digits, in volts.
        ASSERT_EQ(ligne.rfind(" V"), ligne.size() - 2) << ligne;
        EXPECT_NEAR(std::stod(ligne.substr(u.size() + 2)), lecture, lecture < 10 ? 0.0051 : 0.051) << ligne;
        EXPECT_EQ(p->height(), HauteurPourLaPage(*Document()));
        EXPECT_GE(p->height(), 26 + 95 + 16);
        // The splitter follows the panel's bottom.
        EXPECT_EQ(s->y(), p->y() + p->height());
    }
    testsupport::GarderImage(p->grab(), "zandrup_solution_apres_saisie.png");
}

TEST_F(SolutionFenetre, CopyAndPrintOfTheWindowReachTheSolutionPaneThatHasTheFocus) {
    Diviseur();
    Allumer();
    ASSERT_TRUE(Choisir("MenuSolution"));
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    auto doc = Document();
    ASSERT_NE(doc, nullptr);
    const auto e = Elements(*doc);
    ASSERT_GE(e.size(), 2u);
    CCanvasDoc2D* canvas = p->ConteneurDocSolution2D->Canvas();
    // Nothing selected in the pane: the window's Print... is the pane's, Copy is not.
    canvas->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Active("RapportImprimer"));
    // A click on the first formula line selects it; Copy puts it into the internal clipboard.
    const QPoint clic(canvas->xImage + static_cast<int>(e[1]->Gauche() + e[1]->Largeur() / 2),
                      canvas->yImage + static_cast<int>(e[1]->Haut() + e[1]->Hauteur() / 2));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, clic);
    ASSERT_TRUE(canvas->SelectionNonVide());
    EXPECT_FALSE(CPressePapierZandrup::Application()->DonneesDisponibles(3));
    ASSERT_TRUE(Choisir("EditCopy"));
    EXPECT_TRUE(CPressePapierZandrup::Application()->DonneesDisponibles(3));
    EXPECT_FALSE(Active("EditPaste"));
    // With the focus outside the pane, its items go.
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (dynamic_cast<CCanvasDoc2D*>(w) == nullptr && w->focusPolicy() != Qt::NoFocus && w->isVisible() &&
            !p->isAncestorOf(w)) {
            w->setFocus();
            break;
        }
    QApplication::processEvents();
    EXPECT_FALSE(Active("RapportImprimer"));
}

// The source renamed e1 in the component list (by way of another name, since e1 over
// E1 keeps E1) and the definition Z = e1 + e1: the Solution's line for Z is "2 e1",
// drawn as the coefficient and the notation, and its value is twice the source's.
TEST_F(SolutionFenetre, ACoefficientBeforeTheNotationE1StaysApartFromIt) {
    Diviseur();
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    liste->MAJAffichage();
    const auto taper = [&](const char* texte) {
        const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(E->ID());
        ASSERT_GE(rangee, 0);
        liste->editItem(liste->item(rangee, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const char* n : {"e1", "S", "e1"}) taper(n);
    ASSERT_EQ(E->GetLitteral()->Notation(), "e1");
    CDonneesGrandeur definition;
    definition.notation = "Z";
    definition.texteFormule = "e1+e1";
    definition.unite = "V";
    ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(&definition));
    Allumer();
    ASSERT_TRUE(Choisir("MenuSolution"));
    auto r = pilote->Simulateur()->GetCircuit()->ResultatsResolution();
    const auto& formules = r->formuleGrandeurMesuree;
    const auto z = std::find(formules.begin(), formules.end(), "Z = 2 e1 ");
    ASSERT_NE(z, formules.end()) << ::testing::PrintToString(formules);
    const size_t k = static_cast<size_t>(z - formules.begin());
    const std::string valeur = r->valeurGrandeurMesuree[k];
    ASSERT_EQ(valeur.rfind("Z = ", 0), 0u) << valeur;
    EXPECT_NEAR(std::stod(valeur.substr(4)), 2 * E->GetLitteral()->valeur, 0.0051 * E->GetLitteral()->valeur) << valeur;
    auto doc = Document();
    ASSERT_NE(doc, nullptr);
    bool dessinee = false;
    for (const auto& e : Elements(*doc)) dessinee = dessinee || EstLaFormule(*e, *z);
    EXPECT_TRUE(dessinee);
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    testsupport::GarderImage(Panneau()->grab(), "zandrup_solution_2_e1.png");
}
