// The equation checker on drawn AC circuits switched on through the driver: the laws
// of a series RLC circuit written from a complex nodal analysis in the test are
// correct, with the impedances j L w and 1 / (j C w); their perturbations get the
// verdict of their error, Ohm's law being recognised through those impedances.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/ModuleEquationExacte.h"
#include "platform/Thread.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "FormulesTestSupport.h"
#include "editor/CBoutonPalette.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/ModuleEquationsQt.h"

using dessin_test::Dessin;
using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class VerificateurEquationAC : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchemaAC>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    void TearDown() override {
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, Type t, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        oracle.Ajouter(e);
        blocs.push_back({bloc, valeur});
        return bloc;
    }
    void Allumer() {
        dessin->Masse(0);
        dessin->Construire();
        for (auto& [bloc, v] : blocs) {
            auto l = bloc->GetLitteral();
            if (!l || v == 0) continue;
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
            else l->valeur = v;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        CInstrument::ChangementRegime(1);
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
        oracle.omega = schema->GetPulsation()->valeur();
        ASSERT_TRUE(oracle.Resoudre(v, i));
    }
    std::string N(size_t k) const { return blocs[k].first->GetLitteral()->Notation(); }
    CCorrection Verifier(const std::string& texte) {
        auto c = verificateur->VerificationEquation(texte);
        EXPECT_TRUE(c);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        return c ? *c : CCorrection{};
    }

    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> blocs;
    std::vector<Complexe> v, i;
};

// A series RLC circuit behind the source, its current and the three voltages, at
// seeded random values: each law, true or false, is also evaluated from the oracle.
TEST_F(VerificateurEquationAC, SeriesRlcLawsAndTheirErrors) {
    std::mt19937 rng(31);
    for (int essai = 0; essai < 5; ++essai) {
        SCOPED_TRACE(essai);
        TearDown();
        blocs.clear();
        oracle = {};
        SetUp();
        auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        const double e = std::round(u(1, 20) * 10) / 10, r = std::round(u(10, 1000)), l = std::round(u(1, 500)) / 1000,
                     c = std::round(u(1, 100)) / 1e7;
        D("CSourceTensionSinus", 0, 1, Type::E, e);
        const size_t amperemetre = oracle.elements.size();
        D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
        D("CResistance", 2, 3, Type::R, r);
        D("CInductance", 3, 4, Type::L, l);
        D("CCondensateur", 4, 0, Type::C, c);
        D("CVoltmetreSinus", 2, 3, Type::Voltmetre);
        D("CVoltmetreSinus", 3, 4, Type::Voltmetre);
        D("CVoltmetreSinus", 4, 0, Type::Voltmetre);
        Allumer();
        if (HasFatalFailure()) return;
        ASSERT_EQ(verificateur->NotationsGrandeursComplexes(), (std::vector<std::string>{"E1", "I1", "U1", "U2", "U3"}));
        const Complexe j(0, 1);
        const double w = oracle.omega;
        const Complexe I = i[amperemetre], U1 = v[2] - v[3], U2 = v[3] - v[4], U3 = v[0] - v[4];
        // The source's e.m.f. E1 (phase 0) and its sign in the loop, from the oracle.
        const Complexe E = U1 + U2 - U3;
        ASSERT_NEAR(std::abs(E), e, 1e-9 * e);
        const std::string e1 = std::real(E) > 0 ? "E1" : "-E1";
        struct Cas {
            std::string texte;
            Complexe residu;  // left minus right, from the oracle
            int32_t code, aide;
        };
        const std::vector<Cas> cas = {
            {"U1 + U2 - U3 = " + e1, 0, 0, 0},
            {"U1 = R1*I1", U1 - r * I, 0, 0},
            {"U2 = j*L1*ω*I1", U2 - j * l * w * I, 0, 0},
            {"U2 = ω*I1*L1*j", U2 - j * l * w * I, 0, 0},
            {"U3 = -I1/(j*C1*ω)", U3 + I / (j * c * w), 0, 0},
            {"U3 = j*I1/(C1*ω)", U3 - j * I / (c * w), 0, 0},
            {"j*j*U1 = -R1*I1", -U1 + r * I, 0, 0},
            {"U1*(R1 + j*L1*ω + 1/(j*C1*ω)) = R1*(" + e1 + ")", 0, 0, 0},
            {"j*j*U1 + U1 = 0", 0, 9, 0},
            {"U2*j^4 = U2", 0, 9, 0},
            {"U1 - U2 - U3 = " + e1, -2. * U2, 11, 0},
            {"U3 = I1/(C1*ω*j)", U3 - I / (j * c * w), 11, 0},
            {"U2 = L1*ω*I1", U2 - l * w * I, 10, 0},
            {"U1 = j*L1*ω*I1", U1 - j * l * w * I, 14, 8},
            {"U2 = R1*I1", U2 - r * I, 14, 8},
            {"U2 = I1/(j*C1*ω)", U2 - I / (j * c * w), 14, 8},
            {"U2 = -j*I1/(C1*ω)", U2 + j * I / (c * w), 14, 8},
            {"U2 = I1/(C1*ω)", U2 - I / (c * w), 10, 0},
            {"U1 + U2 = " + e1, U3, 13, 10},
            {"U1 + U2 + R1*I1 = " + e1, r * I + U3, 15, 9},
            {"U1 + U2 - U3 = 2*(" + e1 + ")", -E, 10, 0},
            {"U2 = L1*I1", 1, 3, 6},
            {"U2 = j*L1*ω*I1 + L1*I1", 1, 3, 7},
            // Constants only, over their complex values: j^2 is -1, never a real number.
            {"E1 = E1*j^2", 2 * e, 7, 0},
            {"E1*j = E1", Complexe(-e, e), 7, 0},
        };
        for (const auto& k : cas) {
            // The oracle agrees that the laws given as holding hold, and the others not.
            const double echelle = std::abs(E) + std::abs(I) * r;
            if (k.code == 0 || k.code == 9) EXPECT_LT(std::abs(k.residu), 1e-9 * echelle) << k.texte;
            else EXPECT_GT(std::abs(k.residu), 1e-6 * echelle) << k.texte;
            const auto rc = Verifier(k.texte);
            EXPECT_EQ(rc.typeErreur, k.code) << k.texte << " " << rc.annotation;
            EXPECT_EQ(rc.indexAideDansDoc, k.aide) << k.texte;
            if (k.code == 0) {
                const bool constantes = k.texte.find('U') == std::string::npos;
                EXPECT_EQ(rc.annotation, constantes ? "Correct expression" : "Correct equation") << k.texte;
            }
        }
        // The laws that hold are decided by the exact reading, j^2 = -1 applied to the
        // solved fractions, not left to the engine's trees.
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true));
        for (const auto& k : cas) {
            if (k.code != 0 && k.code != 9) continue;
            const size_t egal = k.texte.find('=');
            EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(k.texte.substr(0, egal), k.texte.substr(egal + 1),
                                                             k.code == 0, true),
                      1)
                << k.texte;
        }
        ModuleExpAlg::FinUtilisationCExpAlg();
    }
}

// The panel on a running AC circuit: after a check the complex notations of the
// typed equation are drawn bold; a marked text that would not fit the editor leaves
// the typed equation in place.
TEST_F(VerificateurEquationAC, ThePanelMarksComplexNotationsOnlyWhenTheyFit) {
    formules_test::InitialiserFormules();
    ModuleEquationsQt::Installer();
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
    D("CResistance", 2, 0, Type::R, 100);
    D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    Allumer();
    if (HasFatalFailure()) return;
    std::unique_ptr<ConteneurEquation> panneau(dynamic_cast<ConteneurEquation*>(verificateur->NouveauConteneur()));
    ASSERT_TRUE(panneau);
    verificateur->Actualisation();
    ASSERT_TRUE(panneau->Actif());
    auto* editeur = panneau->canvasEditeurFormule;
    auto verifier = [&](const QString& texte) {
        editeur->ToutEffacer();
        editeur->setFocus();
        QTest::keyClicks(editeur, texte);
        panneau->boutonVerificationEquation_Action();
    };
    auto structure = [&] { return formules_test::Structure(*editeur->Editeur()->formule); };
    verifier("U1=R1*I1");
    // The meters' orientations decide the sign: one of the two spellings holds.
    const std::string verdict = panneau->EditFieldResultat->toPlainText().toStdString();
    EXPECT_TRUE(verdict == "Correct equation\n" || verdict == "Incorrect equation. Sign error\n") << verdict;
    EXPECT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    EXPECT_EQ(structure(), "!U_1=R_1*!I_1");
    // Checking again changes nothing.
    panneau->boutonVerificationEquation_Action();
    EXPECT_EQ(structure(), "!U_1=R_1*!I_1");
    testsupport::GarderImage(panneau->grab(), "conteneur_equation_ac.png");
    // An editor just wide enough for the plain equation: the bold one would not fit.
    verifier("U1=R1*I1");
    editeur->ToutEffacer();
    editeur->InsererTexte("U1=R1*I1");
    const int32_t largeur = editeur->LargeurFormuleAffichee() - 20;
    editeur->ToutEffacer();
    // Each bold letter is 2 pixels wider: 2 more pixels let the plain one in only.
    editeur->SetLargeurMaximumFormule(largeur + 30 + 2);  // the editor keeps a 30-pixel margin
    QTest::keyClicks(editeur, "U1=R1*I1");
    ASSERT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    panneau->EditFieldResultat->setPlainText("");
    panneau->boutonVerificationEquation_Action();
    EXPECT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    EXPECT_EQ(structure(), "U_1=R_1*I_1");
    EXPECT_EQ(panneau->EditFieldResultat->toPlainText().toStdString(), verdict);
}

// The panel's var menu on a running AC circuit: the complex quantities, the
// resistance and the capacitance, the pulsation and j, but not the frequency, and no
// empty row; chosen, a row goes into the editor.
TEST_F(VerificateurEquationAC, ThePanelsVarMenuOffersTheCircuitsQuantitiesAndNoEmptyRow) {
    formules_test::InitialiserFormules();
    ModuleEquationsQt::Installer();
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 100);
    D("CCondensateur", 2, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    Allumer();
    if (HasFatalFailure()) return;
    std::unique_ptr<ConteneurEquation> panneau(dynamic_cast<ConteneurEquation*>(verificateur->NouveauConteneur()));
    ASSERT_TRUE(panneau);
    panneau->resize(410, 280);
    panneau->show();
    verificateur->Actualisation();
    ASSERT_TRUE(panneau->Actif());
    std::vector<std::string> lignes;
    for (QAction* a : panneau->boutonMenu[0]->menu->actions()) lignes.push_back(a->text().toStdString());
    for (const auto& l : lignes) EXPECT_FALSE(l.empty());
    std::sort(lignes.begin(), lignes.end());
    std::vector<std::string> attendues = {N(0), N(1), N(2), N(3), schema->GetPulsation()->Notation(), "j"};
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(lignes, attendues);
    auto* editeur = panneau->canvasEditeurFormule;
    editeur->ToutEffacer();
    for (QAction* a : panneau->boutonMenu[0]->menu->actions())
        if (a->text().toStdString() == N(1)) a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(editeur->TexteFormule(), N(1));
}

// Seeded random RLC networks with one source: every branch is an ammeter in series
// with its element, every passive element has a voltmeter across it. The node laws,
// the loop laws of the voltages and the Ohm's laws with the impedances R, j L w and
// 1 / (j C w) are written from the complex nodal analysis of the test (each meter's
// orientation read by comparing its value with the analysis, which also checks the
// solve); each is judged correct, and each perturbed one gets the verdict of its
// error: one sign flipped, one term dropped, one side doubled, one current swapped.
TEST_F(VerificateurEquationAC, RandomNetworksTrueLawsAreCorrectAndPerturbedOnesGetTheirVerdict) {
    std::mt19937 rng(20261231);
    int lois = 0, perturbees = 0;
    std::set<int32_t> vus;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        TearDown();
        blocs.clear();
        oracle = {};
        SetUp();
        const int noeuds = 3 + static_cast<int>(rng() % 2);
        std::vector<std::pair<int, int>> aretes;
        for (int n = 1; n < noeuds; ++n) aretes.push_back({static_cast<int>(rng() % n), n});
        // At most four branches of three components each: the drawing fits the board.
        const int cordes = noeuds == 4 ? 1 : 1 + static_cast<int>(rng() % 2);
        for (int k = 0; k < cordes; ++k) {
            int a = static_cast<int>(rng() % noeuds), b = static_cast<int>(rng() % noeuds);
            if (a != b) aretes.push_back({std::min(a, b), std::max(a, b)});
        }
        struct Branche {
            int a, b, m;       // nets: a < b, m the ammeter's inner net
            size_t ampere, element, volt;
            Type type;
            double valeur;
        };
        std::vector<Branche> branches;
        int interne = noeuds;
        for (size_t k = 0; k < aretes.size(); ++k) {
            auto [a, b] = aretes[k];
            if (a > b) std::swap(a, b);
            Branche br{a, b, interne++, 0, 0, 0, Type::R, 0};
            br.type = k == 0 ? Type::E : std::vector<Type>{Type::R, Type::L, Type::C}[rng() % 3];
            br.valeur = br.type == Type::E ? 1 + static_cast<double>(rng() % 20)
                        : br.type == Type::R ? 10.0 * (1 + static_cast<double>(rng() % 100))
                        : br.type == Type::L ? (1 + static_cast<double>(rng() % 200)) / 1000
                                             : (1 + static_cast<double>(rng() % 100)) / 1e7;
            br.ampere = oracle.elements.size();
            D("CAmperemetreSinus", br.a, br.m, Type::Amperemetre);
            br.element = oracle.elements.size();
            const char* classe = br.type == Type::E ? "CSourceTensionSinus" : br.type == Type::R ? "CResistance"
                                 : br.type == Type::L ? "CInductance" : "CCondensateur";
            // The element from m to b: the nets in the drawing's order, the value from m.
            D(classe, br.m, br.b, br.type, br.valeur);
            br.volt = oracle.elements.size();
            if (br.type != Type::E) D("CVoltmetreSinus", br.m, br.b, Type::Voltmetre);
            branches.push_back(br);
        }
        Allumer();
        if (HasFatalFailure()) return;
        const Complexe j(0, 1);
        const double w = oracle.omega;
        auto valeurProgramme = [](const std::shared_ptr<CLitteral>& l) {
            auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
            return c ? std::polar(c->leModule->valeur, c->argument->valeur) : Complexe(l->valeur, 0);
        };
        // The sign that turns the oracle's quantity into the meter's reading.
        auto orientation = [&](const Complexe& programme, const Complexe& o) {
            if (std::abs(o) < 1e-12 && std::abs(programme) < 1e-12) return 1;  // no current in the branch
            const double echelle = 1e-7 * std::abs(o);
            if (std::abs(programme - o) < echelle) return 1;
            if (std::abs(programme + o) < echelle) return -1;
            ADD_FAILURE() << "meter reads " << programme << ", the analysis gives " << o;
            return 1;
        };
        struct Terme {
            int coef;
            std::string texte;
            Complexe valeur;
            char genre;  // 'I' current, 'U' voltage, 'E' source, 'P' impedance times current
        };
        using Loi = std::vector<Terme>;
        std::vector<Terme> courant(branches.size()), chute(branches.size());
        std::vector<std::string> impedance(branches.size());
        for (size_t k = 0; k < branches.size(); ++k) {
            const Branche& br = branches[k];
            // Current a -> b, and the drop V(m) - V(b) across the element.
            const Complexe ib = br.a < br.m ? i[br.ampere] : -i[br.ampere];
            const Complexe ub = v[static_cast<size_t>(br.m)] - v[static_cast<size_t>(br.b)];
            const auto ampere = blocs[br.ampere].first->GetLitteral();
            const int si = orientation(valeurProgramme(ampere), ib);
            courant[k] = {si, ampere->Notation(), static_cast<double>(si) * ib, 'I'};
            const auto element = blocs[br.element].first->GetLitteral();
            if (br.type == Type::E) {
                const int se = orientation(Complexe(br.valeur, 0), ub);
                chute[k] = {se, element->Notation(), static_cast<double>(se) * ub, 'E'};
            } else {
                const auto volt = blocs[br.volt].first->GetLitteral();
                const int su = orientation(valeurProgramme(volt), ub);
                chute[k] = {su, volt->Notation(), static_cast<double>(su) * ub, 'U'};
                impedance[k] = br.type == Type::R   ? element->Notation()
                               : br.type == Type::L ? "j*" + element->Notation() + "*ω"
                                                    : "1/(j*" + element->Notation() + "*ω)";
            }
        }
        if (HasFailure()) return;
        // A term of a law over the analysis's quantities, as the meter's notation: the
        // coefficient times the orientation, and the meter's value.
        auto terme = [](const Terme& t, int coef) { return Terme{coef * t.coef, t.texte, t.valeur, t.genre}; };
        auto residu = [](const Loi& l) {
            Complexe r = 0;
            double echelle = 0;
            for (const auto& t : l) {
                r += static_cast<double>(t.coef) * t.valeur;
                echelle += std::abs(t.valeur);
            }
            return std::abs(r) / (1e-3 + echelle);
        };
        auto tient = [&](const Loi& l) { return residu(l) < 1e-9; };
        auto unSigne = [&](const Loi& l) {
            for (size_t k = 0; k < l.size(); ++k) {
                Loi m = l;
                m[k].coef = -m[k].coef;
                if (tient(m)) return true;
            }
            return false;
        };
        auto texte = [&](const Loi& l) {
            std::string g, d;
            for (const auto& t : l) {
                std::string& cote = t.coef > 0 ? g : d;
                cote += cote.empty() ? t.texte : " + " + t.texte;
            }
            return (g.empty() ? "0" : g) + " = " + (d.empty() ? "0" : d);
        };
        auto forme = [](const Loi& l) -> int32_t {
            auto tous = [&](auto f) { return std::all_of(l.begin(), l.end(), f); };
            if (l.size() >= 2 && tous([](const Terme& t) { return t.genre == 'I'; })) return 12;
            if (l.size() >= 2 && tous([](const Terme& t) { return t.genre == 'U' || t.genre == 'E'; })) return 13;
            return 10;
        };
        std::vector<Loi> vraies;
        for (int n = 0; n < noeuds; ++n) {
            Loi l;
            for (size_t k = 0; k < branches.size(); ++k) {
                if (branches[k].a == n) l.push_back(terme(courant[k], 1));
                if (branches[k].b == n) l.push_back(terme(courant[k], -1));
            }
            if (l.size() >= 2) vraies.push_back(l);
        }
        // Loops: each chord closed through the tree (branch n - 1 runs parent -> n).
        for (size_t c = static_cast<size_t>(noeuds - 1); c < branches.size(); ++c) {
            auto chemin = [&](int n) {
                std::map<size_t, int> p;
                while (n != 0) {
                    const Branche& br = branches[static_cast<size_t>(n - 1)];
                    // V(n) - V(parent) is minus the drop parent -> n.
                    p[static_cast<size_t>(n - 1)] += br.b == n ? -1 : 1;
                    n = br.b == n ? br.a : br.b;
                }
                return p;
            };
            std::map<size_t, int> compte;
            compte[c] += 1;  // a -> b along the chord
            for (auto [k, s] : chemin(branches[c].b)) compte[k] += s;
            for (auto [k, s] : chemin(branches[c].a)) compte[k] -= s;
            Loi l;
            for (auto [k, s] : compte)
                if (s != 0) l.push_back(terme(chute[k], s));
            if (l.size() >= 2) vraies.push_back(l);
        }
        // Ohm's laws: U = Z I, with the branch and its impedance.
        struct Ohm {
            Loi loi;
            size_t branche;
            Complexe z;
        };
        std::vector<Ohm> ohm;
        for (size_t k = 0; k < branches.size(); ++k) {
            if (branches[k].type == Type::E) continue;
            const Complexe z = branches[k].type == Type::R   ? Complexe(branches[k].valeur, 0)
                               : branches[k].type == Type::L ? j * branches[k].valeur * w
                                                             : 1.0 / (j * branches[k].valeur * w);
            Terme p{-courant[k].coef, impedance[k] + "*" + courant[k].texte, z * courant[k].valeur, 'P'};
            ohm.push_back({{terme(chute[k], 1), p}, k, z});
        }
        for (const auto& loi : vraies) {
            ASSERT_TRUE(tient(loi)) << texte(loi);
            const auto r = Verifier(texte(loi));
            EXPECT_EQ(r.annotation, "Correct equation") << texte(loi);
            ++lois;
            std::vector<Loi> fausses;
            Loi m = loi;
            m[rng() % m.size()].coef *= -1;
            fausses.push_back(m);
            if (loi.size() >= 3) {
                m = loi;
                m.erase(m.begin() + static_cast<long>(rng() % m.size()));
                fausses.push_back(m);
            }
            for (const auto& f : fausses) {
                if (tient(f)) continue;
                const auto rf = Verifier(texte(f));
                const bool constantes = std::all_of(f.begin(), f.end(), [](const Terme& t) { return t.genre == 'E'; });
                const int32_t attendu = constantes ? 7 : unSigne(f) ? 11 : forme(f);
                EXPECT_EQ(rf.typeErreur, attendu) << texte(f) << " from " << texte(loi) << ": " << rf.annotation;
                vus.insert(rf.typeErreur);
                ++perturbees;
            }
            // One side doubled.
            const std::string t = texte(loi);
            const std::string doublee = t.substr(0, t.find(" = ")) + " = 2*(" + t.substr(t.find(" = ") + 3) + ")";
            m = loi;
            for (auto& x : m)
                if (x.coef < 0) x.coef *= 2;
            if (!tient(m) && t.substr(t.find(" = ") + 3) != "0") {
                const auto rd = Verifier(doublee);
                EXPECT_EQ(rd.typeErreur, unSigne(m) ? 11 : 10) << doublee;
                vus.insert(rd.typeErreur);
                ++perturbees;
            }
        }
        auto texteOhm = [](const Loi& l) {
            return l[0].texte + " = " + (l[0].coef * l[1].coef < 0 ? "" : "-") + l[1].texte;
        };
        for (const auto& [loi, kb, z] : ohm) {
            ASSERT_TRUE(tient(loi)) << texteOhm(loi);
            EXPECT_EQ(Verifier(texteOhm(loi)).annotation, "Correct equation") << texteOhm(loi);
            ++lois;
            // The sign flipped: mended by the sign search.
            Loi f = loi;
            f[1].coef = -f[1].coef;
            if (!tient(f)) {
                const auto rf = Verifier(texteOhm(f));
                EXPECT_EQ(rf.typeErreur, 11) << texteOhm(f) << ": " << rf.annotation;
                vus.insert(rf.typeErreur);
                ++perturbees;
            }
            // Another branch's current: Ohm's law misused (or mended by a sign).
            for (size_t autre = 0; autre < branches.size(); ++autre) {
                if (autre == kb) continue;
                Loi sw = loi;
                sw[1] = {loi[1].coef, impedance[kb] + "*" + courant[autre].texte, z * courant[autre].valeur, 'P'};
                if (tient(sw)) continue;
                const auto rs = Verifier(texteOhm(sw));
                EXPECT_EQ(rs.typeErreur, unSigne(sw) ? 11 : 14) << texteOhm(sw) << ": " << rs.annotation;
                vus.insert(rs.typeErreur);
                ++perturbees;
                break;
            }
        }
    }
    EXPECT_GT(lois, 50);
    EXPECT_GT(perturbees, 50);
    for (int32_t code : {10, 11, 12, 14}) EXPECT_TRUE(vus.count(code)) << code;
}


// In the AC regime too the powers of powers group from the left, the powers of j
// reduced by j^2 = -1: (j^3)^3 is j^9 = j, where j^(3^3) would be -j.
TEST_F(VerificateurEquationAC, PowersOfPowersGroupFromTheLeft) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
    D("CResistance", 2, 0, Type::R, 100);
    D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    Allumer();
    if (HasFatalFailure()) return;
    const std::string r = N(2);
    const std::string identite = "After simplifying this equation, it can be written as 0 = 0.";
    struct Cas {
        std::string texte;
        int32_t code;
    };
    const std::vector<Cas> cas = {
        {"2^3^2 = 64", 9},
        {"j^3^3 = j", 9},
        {"j^3^2 = -1", 9},
        {"j^1^3^2 = -1", 9},
        {"-j^3^3 = -j", 9},
        {r + "^2^3 = " + r + "^6", 9},
        {"(j*" + r + ")^3^2 = -" + r + "^6", 9},
        {r + "^-1 = 1/" + r, 3},
        {r + "^(1/2) = " + r, 3},
    };
    for (const auto& c : cas) {
        const auto v = Verifier(c.texte);
        EXPECT_EQ(v.typeErreur, c.code) << c.texte << ": " << v.annotation;
        if (c.code == 9) EXPECT_EQ(v.annotation, identite) << c.texte;
        else EXPECT_EQ(v.annotation.rfind("Incorrect equation. ", 0), 0u) << c.texte << ": " << v.annotation;
    }
}

} // namespace
