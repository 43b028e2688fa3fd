// The transfer function's description open on a switched-on RC filter while the user
// changes a value through the window (the frequency strip's x10 zone, a value typed in
// the component list): the analysis is kept (same polynomials, no new complete
// analysis) and only evaluated again, and the values shown, before and after, are
// those of an independent complex nodal solve. A second-order low-pass, whose
// formulas the damping chooses, is analysed again instead. An analysis run on the
// resolution thread shows the waiting window, in which the window still repaints and
// Stop ends it: nothing is kept, the description says it is not analysed, and opened
// again it is analysed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <thread>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../analysis/EchelleGrande.h"
#include "../analysis/OracleAC.h"
#include "FenetreInstrumentsTestSupport.h"
#include "common/ImagesEssai.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CBloc.h"
#include "circuit/CSchemaAC.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

// This program's operator new refuses an allocation on demand.
#include "common/NouveauRefusableOperateurs.h"

using namespace fenetre_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Cas {
    const char* nom;
    int sections;
    // Whether a value change keeps the analysis (false: its formulas depend on values).
    bool analyseGardee;
};

class FiltreValeursFenetre : public FenetreGraphesTest, public ::testing::WithParamInterface<Cas> {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        CDescripteurFiltre::fabriqueConteneur = nullptr;
    }
    // n sections of R in series and C to the ground, seeded values, the voltmeter on
    // the last node; the same network for the oracle.
    void Echelle(int n, std::mt19937& gen) {
        pilote->ChangerRegime(1);
        QApplication::processEvents();
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTensionSinus", 0, 1);
        oracle = oracle_ac::Reseau();
        oracle.Ajouter({oracle_ac::Type::E, 1, 0, 1.0});
        std::uniform_int_distribution<int> chiffres(10, 99);
        for (int k = 1; k <= n; ++k) {
            auto r = d.Dipole("CResistance", k, k + 1);
            auto c = d.Dipole("CCondensateur", k + 1, 0);
            const double vr = chiffres(gen) * 100.0, vc = chiffres(gen) * 1e-9;
            valeurs.push_back({r, vr});
            valeurs.push_back({c, vc});
            resistances.push_back(r);
            oracle.Ajouter({oracle_ac::Type::R, k, k + 1, vr});
            oracle.Ajouter({oracle_ac::Type::C, k + 1, 0, vc});
        }
        d.Dipole("CVoltmetreSinus", 0, n + 1);
        sortie = n + 1;
        d.Masse(0);
        d.Construire();
        // The values once drawn: a component placed takes its default value.
        for (auto& [bloc, v] : valeurs) bloc->GetLitteral()->valeur = v;
        fenetre->EditeurNomenclature()->listBoxNomenclature->MAJAffichage();
    }
    // The same ladder drawn by hand with up to ten sections (echelle_grande: section k's
    // resistor from node k to k + 1, its capacitor from node k + 1 to the ground).
    void EchelleLongue(int n, std::mt19937& gen) {
        pilote->ChangerRegime(1);
        QApplication::processEvents();
        const auto places = echelle_grande::Echelle(pilote->Schema(), n, true);
        oracle = oracle_ac::Reseau();
        // The source's terminal 1 on the ground, its terminal 2 on node 1; the
        // voltmeter's terminal 1 on the last node.
        oracle.Ajouter({oracle_ac::Type::E, 0, 1, 1.0});
        std::uniform_int_distribution<int> chiffres(10, 99);
        for (int k = 1; k <= n; ++k) {
            const auto& r = places[static_cast<size_t>(2 * k - 1)];
            const auto& c = places[static_cast<size_t>(2 * k)];
            const double vr = chiffres(gen) * 100.0, vc = chiffres(gen) * 1e-9;
            r->GetLitteral()->valeur = vr;
            c->GetLitteral()->valeur = vc;
            oracle.Ajouter({oracle_ac::Type::R, k, k + 1, vr});
            oracle.Ajouter({oracle_ac::Type::C, k + 1, 0, vc});
        }
        sortie = n + 1;
        fenetre->EditeurNomenclature()->listBoxNomenclature->MAJAffichage();
    }
    std::complex<double> HOracle() {
        auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
        oracle.omega = 2 * kPi * ac->ValeurFrequence();
        std::vector<std::complex<double>> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return v.size() > static_cast<size_t>(sortie) ? v[static_cast<size_t>(sortie)] - v[0] : 0.0;
    }
    ConteneurDescriptionFiltre* Description() const {
        auto l = fenetre->findChildren<ConteneurDescriptionFiltre*>();
        return l.size() == 1 ? l.front() : nullptr;
    }
    CDescripteurFiltre* Descripteur() const {
        auto* p = Description();
        return p ? dynamic_cast<CDescripteurFiltre*>(p->instrument) : nullptr;
    }
    CAnalyseurFiltre& Analyseur() {
        auto c = std::dynamic_pointer_cast<CCircuitAC>(solveur->Simulateur()->GetCircuit());
        EXPECT_TRUE(c);
        return ModuleFiltres::gAnalyseurFiltre(*c);
    }
    // The texts of the document the panel shows.
    std::string TextesAffiches() const {
        std::string t;
        auto* p = Description();
        if (p == nullptr) return t;
        const auto& elements = p->ConteneurDocFiltre2D->Document().Elements();
        for (int k = 1; k <= elements.Count(); ++k)
            if (auto e = std::dynamic_pointer_cast<CElementTexte2D>(elements.ElementNumero(k))) t += e->GetTexte() + "\n";
        return t;
    }
    // The values shown against the oracle's H at the circuit's frequency.
    void VerifierValeurs(const std::string& quand) {
        SCOPED_TRACE(quand);
        const std::complex<double> h = HOracle();
        auto* d = Descripteur();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->proprietesFiltre && d->proprietesFiltre->filtreAnalyse);
        CAnalyseurFiltre& a = Analyseur();
        ASSERT_TRUE(a.fonctionTransfert->leModule && a.fonctionTransfert->argument);
        EXPECT_NEAR(a.fonctionTransfert->leModule->valeur, std::abs(h), 1e-9 * std::abs(h));
        // The argument's value is in radians whatever the angles are shown in.
        EXPECT_NEAR(std::remainder(a.fonctionTransfert->argument->valeur - std::arg(h), 2 * kPi), 0.0, 1e-9);
        // The panel shows the values line of this evaluation.
        const std::string& ligne = d->proprietesFiltre->texteValeursFonctionDeTransfert;
        EXPECT_NE(ligne.find(a.fonctionTransfert->leModule->TexteValeur()), std::string::npos) << ligne;
        EXPECT_NE(TextesAffiches().find(ligne), std::string::npos) << TextesAffiches();
        // The numeric function the Bode plot reads, at the circuit's frequency.
        auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
        d->proprietesFiltre->fonctionTransfertNumerique->ApplicationNumerique(ac->ValeurFrequence());
        EXPECT_NEAR(d->proprietesFiltre->fonctionTransfertNumerique->valeurModule, std::abs(h), 1e-9 * std::abs(h));
    }
    // Types a value into the value cell of the component's row with the list's editor.
    void Taper(const std::shared_ptr<CBloc>& b, const QString& texte) {
        CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
        const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        ASSERT_EQ(liste->TexteCellule(rangee, 4), "k\u03A9");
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
    }

    oracle_ac::Reseau oracle;
    int sortie = 0;
    std::vector<std::shared_ptr<CBloc>> resistances;
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> valeurs;
};

} // namespace

TEST_P(FiltreValeursFenetre, AValueChangeEvaluatesTheAnalysisAgainAndShowsTheSolvedValues) {
    const Cas& c = GetParam();
    std::mt19937 gen(5602 + static_cast<unsigned>(c.sections));
    ASSERT_NO_FATAL_FAILURE(Echelle(c.sections, gen));
    Allumer();
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    QApplication::processEvents();
    ASSERT_NE(Description(), nullptr);
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("opened"));
    CAnalyseurFiltre& a = Analyseur();
    const int64_t analyses = a.analysesCompletes;
    const auto* polynome = a.fta.get();
    EXPECT_EQ(analyses, 1);

    // The frequency times 10 on the strip, as the user clicks it.
    CControleValeur* strip = fenetre->EditeurNomenclature()->controleFrequence;
    auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
    const double f0 = ac->ValeurFrequence();
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(111, 10));
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(ac->ValeurFrequence(), 10 * f0);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("frequency times 10"));
    EXPECT_EQ(a.analysesCompletes, c.analyseGardee ? analyses : analyses + 1);
    if (c.analyseGardee) {
        EXPECT_EQ(a.fta.get(), polynome);
    }

    // The last resistance typed in the component list, in kilo-ohms.
    const std::shared_ptr<CBloc> r = resistances.back();
    ASSERT_NO_FATAL_FAILURE(Taper(r, "4.7"));
    ASSERT_DOUBLE_EQ(r->GetLitteral()->valeur, 4700);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    oracle.elements[oracle.elements.size() - 2].valeur = 4700;
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("resistance typed"));
    EXPECT_EQ(a.analysesCompletes, c.analyseGardee ? analyses : analyses + 2);
    if (c.analyseGardee) {
        EXPECT_EQ(a.fta.get(), polynome);
    }
}

INSTANTIATE_TEST_SUITE_P(Echelles, FiltreValeursFenetre,
                         ::testing::Values(Cas{"PremierOrdre", 1, true}, Cas{"TroisiemeOrdre", 3, true},
                                           Cas{"SecondOrdre", 2, false}),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

namespace {

// Counts the paint events a widget receives.
class CompteurPeintures : public QObject {
public:
    int peintures = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++peintures;
        return false;
    }
};

class FiltreArretFenetre : public FiltreValeursFenetre {
protected:
    void TearDown() override {
        CAnalyseurFiltre::etapeAnalyseEnTache = nullptr;
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        CAnalyseurFiltre::termesAnalyseEnTache = seuil;
        FiltreValeursFenetre::TearDown();
    }
    int64_t seuil = CAnalyseurFiltre::termesAnalyseEnTache;
};

} // namespace

// Every analysis goes to the thread here (the threshold lowered to one term); the
// worker is held after its first step until the user has pressed Stop.
TEST_F(FiltreArretFenetre, StopEndsTheAnalysisOnTheThreadAndOpenedAgainItIsAnalysed) {
    std::mt19937 gen(5603);
    ASSERT_NO_FATAL_FAILURE(Echelle(4, gen));
    Allumer();
    CAnalyseurFiltre::termesAnalyseEnTache = 1;
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    CAnalyseurFiltre::etapeAnalyseEnTache = [] {
        while (!platform::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    CompteurPeintures compteur;
    int fenetres = 0;
    bool enCours = false;
    attente->surAffichage = [&](FenetreAttenteResolution& a) {
        ++fenetres;
        enCours = ModuleCalculSimulateur::ResolutionEnCours();
        // The circuit window still repaints while the analysis runs.
        fenetre->installEventFilter(&compteur);
        fenetre->update();
        QApplication::processEvents();
        fenetre->removeEventFilter(&compteur);
        ASSERT_TRUE(a.Fenetre() && a.Fenetre()->isVisible());
        testsupport::GarderImage(a.Fenetre()->grab(), "attente_analyse_filtre.png");
        QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
    };
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(enCours);
    EXPECT_GT(compteur.peintures, 0);
    auto* d = Descripteur();
    ASSERT_NE(d, nullptr);
    // Stopped: nothing of the analysis is kept, and the description says so.
    CAnalyseurFiltre& a = Analyseur();
    EXPECT_TRUE(a.analyseArretee);
    EXPECT_FALSE(a.resultatsDisponibles);
    EXPECT_EQ(a.fta, nullptr);
    EXPECT_EQ(a.fonctionTransfertNumerique, nullptr);
    EXPECT_EQ(a.analysesCompletes, 0);
    ASSERT_TRUE(d->proprietesFiltre);
    EXPECT_FALSE(d->proprietesFiltre->filtreAnalyse);
    EXPECT_NE(TextesAffiches().find(CProprietesFiltre::kNonAnalyse), std::string::npos) << TextesAffiches();
    testsupport::GarderImage(fenetre->grab(), "filtre_analyse_arretee.png");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
    EXPECT_FALSE(platform::UserInputExcluded());
    // A refresh does not start it again by itself.
    d->Actualisation();
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(a.analyseArretee);

    // Closed and opened again: analysed anew on the thread, not stopped this time.
    CAnalyseurFiltre::etapeAnalyseEnTache = nullptr;
    attente->surAffichage = [&](FenetreAttenteResolution&) { ++fenetres; };
    ASSERT_TRUE(Description()->Fermeture());
    QApplication::processEvents();
    ASSERT_EQ(Description(), nullptr);
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 2);
    EXPECT_EQ(a.analysesCompletes, 1);
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("opened again"));
    // The frequency times 10: the filter only evaluated again, not analysed; the ladder's
    // readings are valued again behind the waiting window, as its switch-on was.
    QTest::mouseClick(fenetre->EditeurNomenclature()->controleFrequence, Qt::LeftButton, {}, QPoint(111, 10));
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 3);
    EXPECT_EQ(a.analysesCompletes, 1);
    EXPECT_EQ(a.reevaluations, 1);
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("frequency times 10"));
}

// The user's stop after a growing number of looks at it (doubling), through the
// Transfer function of a ten-section ladder, analysed on the thread behind the waiting
// window: each stopped analysis leaves the panel saying that the transfer function is
// not analysed, with nothing of it kept and the engine free; a refresh does not start
// it again, and the next press of the Transfer function's button analyses it, right
// against the oracle. The last run ends before its stop, right too.
TEST_F(FiltreArretFenetre, StopAtAnyDepthLeavesThePanelUnanalysedAndTheNextPressAnalyses) {
    std::mt19937 gen(5611);
    ASSERT_NO_FATAL_FAILURE(EchelleLongue(10, gen));
    Allumer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    CAnalyseurFiltre::termesAnalyseEnTache = 1;
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    int fenetres = 0;
    attente->surAffichage = [&fenetres](FenetreAttenteResolution&) { ++fenetres; };
    CAnalyseurFiltre& a = Analyseur();
    // Only the analysis's looks are counted (the analyser marks its run on the thread).
    std::atomic<long> appels{0}, arret{-1};
    platform::SetUserCancelledHook([&a, &appels, &arret] {
        if (!a.analyseEnTache || arret.load() < 0) return false;
        return ++appels >= arret.load();
    });
    struct Fin {
        ~Fin() { platform::SetUserCancelledHook(nullptr); }
    } fin;
    auto presser = [this] {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonFonctionTransfert")->trigger();
        QApplication::processEvents();
    };
    // Opened and analysed once without a stop.
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("first analysis"));
    auto* d = Descripteur();
    ASSERT_NE(d, nullptr);
    int arrets = 0;
    bool imageGardee = false;
    for (long n = 1;; n *= 2) {
        SCOPED_TRACE("stop at look " + std::to_string(n));
        // Something changed: the next press analyses anew, stopped at look n.
        a.NotationOuValeurModifiee();
        appels = 0;
        arret = n;
        const int64_t analyses = a.analysesCompletes;
        const int avant = fenetres;
        presser();
        arret = -1;
        EXPECT_EQ(fenetres, avant + 1);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
        if (appels < n) {  // ended before its stop
            EXPECT_EQ(a.analysesCompletes, analyses + 1);
            ASSERT_NO_FATAL_FAILURE(VerifierValeurs("ended before its stop"));
            break;
        }
        ++arrets;
        EXPECT_TRUE(a.analyseArretee);
        EXPECT_FALSE(a.resultatsDisponibles);
        EXPECT_EQ(a.fonctionTransfertNumerique, nullptr);
        EXPECT_EQ(a.analysesCompletes, analyses);
        ASSERT_TRUE(d->proprietesFiltre);
        EXPECT_FALSE(d->proprietesFiltre->filtreAnalyse);
        EXPECT_NE(TextesAffiches().find(CProprietesFiltre::kNonAnalyse), std::string::npos) << TextesAffiches();
        if (!imageGardee) {
            testsupport::GarderImage(Description()->grab(), "filtre_arrete_profondeur.png");
            imageGardee = true;
        }
        // A refresh does not start it again by itself.
        d->Actualisation();
        EXPECT_EQ(fenetres, avant + 1);
        // The next press analyses it.
        presser();
        EXPECT_EQ(fenetres, avant + 2);
        EXPECT_EQ(a.analysesCompletes, analyses + 1);
        ASSERT_NO_FATAL_FAILURE(VerifierValeurs("pressed again after the stop"));
    }
    EXPECT_GT(arrets, 3);
}


// One allocation refused after a growing number of them, in the analysis of the
// transfer function on the thread (armed at its first step), asked for by the Bode plot
// alone and then by the Transfer function, both through their buttons: a refused
// analysis leaves the plot without a curve and the description unanalysed, the window
// says that the circuit is too large and goes on, the engine is free; the next press
// analyses it, right against the oracle, the plot draws its curve, and the message of
// the refusal goes.
TEST_F(FiltreArretFenetre, RefusedMemoryInTheAnalysisSaysTheCircuitIsTooLargeAndTheNextPressAnalyses) {
    std::mt19937 gen(5623);
    ASSERT_NO_FATAL_FAILURE(EchelleLongue(6, gen));
    Allumer();
    CAnalyseurFiltre::termesAnalyseEnTache = 1;
    CAnalyseurFiltre& a = Analyseur();
    long avant = -1;
    bool arme = false;
    CAnalyseurFiltre::etapeAnalyseEnTache = [&avant, &arme] {
        if (arme) return;
        arme = true;
        nouveau_refusable::Armer(avant);
    };
    auto presser = [this](const char* bouton) {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton(bouton)->trigger();
        QApplication::processEvents();
    };
    // The Bode plot alone first: its refresh asks for the analysis.
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    QApplication::processEvents();
    auto bodes = fenetre->findChildren<ConteneurGrapheBode*>();
    ASSERT_EQ(bodes.size(), 1);
    CGrapheurBode* bode = bodes.front()->GetGrapheur();
    ASSERT_NE(bode, nullptr);
    ASSERT_FALSE(bode->Graphe()->serie.empty());
    int refusBode = 0, refusDescription = 0;
    for (const char* bouton : {"boutonReponseEnFrequence", "boutonFonctionTransfert"}) {
        SCOPED_TRACE(bouton);
        const bool description = std::string(bouton) == "boutonFonctionTransfert";
        if (description) {
            ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
        }
        for (avant = 0;; avant = avant * 2 + 1) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            a.NotationOuValeurModifiee();
            fenetre->Messager()->Reset();
            const int64_t analyses = a.analysesCompletes;
            arme = false;
            presser(bouton);
            EXPECT_TRUE(arme);
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
            if (!nouveau_refusable::gRefusFait || a.resultatsDisponibles) {  // not refused, or not needed
                EXPECT_EQ(a.analysesCompletes, analyses + 1);
                if (description) {
                    ASSERT_NO_FATAL_FAILURE(VerifierValeurs("not refused"));
                } else {
                    EXPECT_FALSE(bode->Graphe()->serie.empty());
                }
                if (!nouveau_refusable::gRefusFait) break;
                continue;
            }
            ++(description ? refusDescription : refusBode);
            EXPECT_EQ(a.analysesCompletes, analyses);
            EXPECT_EQ(a.fonctionTransfertNumerique, nullptr);
            EXPECT_TRUE(pilote->MessageAffiche(CSolveur::kMemoireInsuffisante)) << fenetre->TexteMessage().toStdString();
            // The press refreshes its own instrument: the plot has no curve, the
            // description says that it is not analysed.
            // No word of a stop: the memory is the reason, and the panel gives it.
            if (description) {
                EXPECT_NE(TextesAffiches().find(CProprietesFiltre::kNonAnalyse), std::string::npos) << TextesAffiches();
                EXPECT_EQ(TextesAffiches().find(CProprietesFiltre::kAnalyseArretee), std::string::npos)
                    << TextesAffiches();
            } else {
                EXPECT_TRUE(bode->Graphe()->serie.empty());
                EXPECT_FALSE(bode->CalculArrete());
            }
            // The next press, the memory back: analysed, and the reason of the refused
            // analysis goes from the message panel.
            const long refuse = avant;
            avant = -1;
            arme = false;
            presser(bouton);
            avant = refuse;
            EXPECT_EQ(a.analysesCompletes, analyses + 1);
            EXPECT_FALSE(pilote->MessageAffiche(CSolveur::kMemoireInsuffisante)) << fenetre->TexteMessage().toStdString();
            if (description) {
                ASSERT_NO_FATAL_FAILURE(VerifierValeurs("pressed again after the refusal"));
            } else {
                EXPECT_FALSE(bode->Graphe()->serie.empty());
            }
        }
    }
    EXPECT_GT(refusBode, 4);
    EXPECT_GT(refusDescription, 4);
}
