// The Solution instrument's documents: the DC documents of a divider and of a diode
// circuit (with its state lines), the AC document of an RC filter, and results records
// made up for the edge cases (unsolved, empty, a null formula, an over-wide line, a
// page that fills up), each against the layout rules written afresh in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchemaAC.h"
#include "formulas/CAfficheurSolution.h"
#include "platform/CurveShape.h"

using namespace solution_test;

namespace {

// A facade that answers a results record of the test's own.
class CircuitFixe : public CCircuit {
public:
    // The solution goes to the base class while the record stays here, so an instrument built on
    // this circuit reads a record that no solve has to be able to produce.
    CircuitFixe(std::shared_ptr<CSolution> s, std::shared_ptr<CResultatsResolution> r)
        : CCircuit(std::move(s)), resultats(std::move(r)) {}
    // The argument is ignored: each call hands out the same shared record, so the instrument lays
    // out the very object the test later checks the document against.
    std::shared_ptr<CResultatsResolution> ResultatsResolution(int) const override { return resultats; }
    std::shared_ptr<CResultatsResolution> resultats;
};

// The fixture has two ways to a document. Allumer draws and solves a real circuit and leaves an
// instrument on it in afficheur; DocumentDe puts a made-up record behind a CircuitFixe, borrowing
// only the solution of a solved circuit. Members outlive each call, so a test that draws several
// circuits has to clear valeurs between them.
class AfficheurSolution : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
    // Draws through the schema and switches on.
    void Allumer(std::shared_ptr<CSchema> s, const std::function<void(dessin_test::Dessin&)>& dessiner) {
        // The schema is kept in the fixture because some tests add definitions to it or rename a
        // literal after the drawing, then solve it again with a new simulator.
        schema = std::move(s);
        dessin_test::Dessin d(*schema);
        dessiner(d);
        d.Masse(0);
        d.Construire();
        // Values are written once Construire has run, from the list that D filled during the
        // drawing. A complex literal takes its number in its modulus, any other literal directly.
        // The list is not emptied here: without a clear before the next drawing, the blocks of the
        // former circuit would be kept alive and written again.
        for (auto& [bloc, v] : valeurs) {
            auto l = bloc->GetLitteral();
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
            else l->valeur = v;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (schema->Regime() == 1) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        // A failed ASSERT leaves this function alone, not the test that called it, and afficheur
        // then keeps its former value. That is why the tests that go on to use the schema look at
        // HasFatalFailure after the call.
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
        afficheur = std::make_shared<CAfficheurSolution>(simulateur->GetCircuit());
    }
    // Adds a dipole of the named class between two nodes, node 0 being the one Allumer grounds.
    // The value is queued rather than set, for Allumer to write after the build. A value of 0
    // means "leave the block's own value", as for the meters, so a true zero cannot be given this
    // way.
    std::shared_ptr<CBloc> D(dessin_test::Dessin& d, const std::string& classe, int a, int b, double v = 0) {
        auto bloc = d.Dipole(classe, a, b);
        if (v != 0) valeurs.emplace_back(bloc, v);
        return bloc;
    }
    // A document of a made-up record.
    std::shared_ptr<CDocument2D> DocumentDe(std::shared_ptr<CResultatsResolution> r) {
        // The first made-up record of a test builds a small circuit, a source of 1 across a
        // resistance of 1, for the sake of its solution; later calls reuse it. None of its
        // quantities reach the document, since CircuitFixe answers with the given record.
        if (!simulateur)
            Allumer(std::make_shared<CSchema>(), [this](dessin_test::Dessin& d) {
                D(d, "CSourceTension", 0, 1, 1);
                D(d, "CResistance", 1, 0, 1);
            });
        // The instrument is a local that ends with this call, so the caller reads a document that
        // has outlived its maker.
        CAfficheurSolution a(std::make_shared<CircuitFixe>(simulateur->solution, std::move(r)));
        return a.Document2DSolution();
    }

    std::shared_ptr<CSchema> schema;
    // Null until a circuit has been drawn, which is what DocumentDe tests before building its own;
    // a test that redraws resets it first.
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CAfficheurSolution> afficheur;
    // Blocks with the value each one waits for, in drawing order, filled by D and written by
    // Allumer.
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> valeurs;
};

// The starting point of the made-up records: the solved flag and the message, with the formula and
// value lists left for the case to fill.
std::shared_ptr<CResultatsResolution> Resultats(bool resolu, const std::string& erreur = "") {
    auto r = std::make_shared<CResultatsResolution>();
    r->SetCircuitResolu(resolu);
    r->erreurResolution = erreur;
    return r;
}

} // namespace

TEST_F(AfficheurSolution, DividerDocumentHoldsEveryQuantitysFormulaAndValue) {
    std::shared_ptr<CBloc> v, a;
    Allumer(std::make_shared<CSchema>(), [&](dessin_test::Dessin& d) {
        D(d, "CSourceTension", 0, 1, 10);
        D(d, "CResistance", 1, 2, 1000);
        a = D(d, "CAmperemetre", 2, 3);
        D(d, "CResistance", 3, 0, 4000);
        v = D(d, "CVoltmetre", 3, 0);
    });
    auto r = simulateur->GetCircuit()->ResultatsResolution();
    auto doc = afficheur->Document2DSolution();
    ASSERT_NE(doc, nullptr);
    // The checker answers a text that is empty when the document agrees with the record, so
    // comparing it with "" makes a failure print what differs.
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    const auto e = Elements(*doc);
    // The header, then a formula line and a value line for each of the two meters: 1 + 2 × 2 = 5.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit solved");
    EXPECT_EQ(doc->NombreDePages(), 1);
    // 10 × 4000 / 5000 = 8 V; the value lines are the results' own texts.
    EXPECT_EQ(r->valeurGrandeurMesuree[1], v->GetLitteral()->Notation() + " = 8.00 V");
    // 10 V over 1000 + 4000 Ω gives 2 mA; the minus sign says that the ammeter's own direction
    // runs against the current. It was drawn before the voltmeter and takes index 0.
    EXPECT_EQ(r->valeurGrandeurMesuree[0], a->GetLitteral()->Notation() + " = -2.00 mA");
    // The last line's bottom edge plus a margin of 12 sets the page height; the sum is cut to an
    // integer before the margin is added.
    EXPECT_EQ(doc->HauteurDesPages(), static_cast<int>(e.back()->Haut() + e.back()->Hauteur()) + 12);
    // The instrument has no panel: the document is still made; a refresh does nothing.
    EXPECT_EQ(afficheur->GetClassID(), "CAfficheurSolution");
    EXPECT_TRUE(afficheur->EstUnInstrumentDeMesure());
    afficheur->Actualisation();
    EXPECT_FALSE(afficheur->ConstructionEnCours());
}

TEST_F(AfficheurSolution, DiodeCircuitShowsItsStateLinesBeforeTheQuantities) {
    std::shared_ptr<CBloc> r1, diode;
    for (double resistance : {100.0, 1e6}) {
        // Both passes share one fixture, so the first circuit's blocks must leave the list before
        // the second is drawn.
        valeurs.clear();
        Allumer(std::make_shared<CSchema>(), [&](dessin_test::Dessin& d) {
            D(d, "CSourceTension", 0, 1, 10);
            r1 = D(d, "CResistance", 1, 2, resistance);
            diode = D(d, "CDiode", 2, 0);
            D(d, "CResistance", 2, 0, 1000);
            D(d, "CVoltmetre", 2, 0);
        });
        auto r = simulateur->GetCircuit()->ResultatsResolution();
        // State lines depend on the circuit having several possible states; without this the
        // second element would be a quantity's line and the checks below would mean nothing.
        ASSERT_TRUE(r->CircuitAPlusieursEtats());
        auto doc = afficheur->Document2DSolution();
        EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "") << resistance;
        const auto e = Elements(*doc);
        ASSERT_GE(e.size(), 3u);
        // With the diode off, the node would stand at 10 × 1000 / 1100 = 9.1 V behind 100 Ω, far
        // more than a diode needs to conduct, but at about 0.01 V behind 1 MΩ. The two values
        // therefore fall clearly on either side of the threshold.
        const std::string nom = std::dynamic_pointer_cast<CComposant>(diode)->GetNom();
        // 10 V through 100 Ω makes the diode conduct; through 1 MΩ it stays off.
        const std::string etat = resistance < 1000 ? " on" : " off";
        // Drawn texts break their lines with a carriage return, the last state line included,
        // whereas the made-up records further down give their state text with line feeds.
        EXPECT_EQ(TexteDe(e[1]), "Circuit state\r" + nom + etat + "\r") << TexteDe(e[1]);
        EXPECT_EQ(e[1]->Gauche(), 12);
        EXPECT_EQ(e[1]->Haut(), e[0]->Haut() + e[0]->Hauteur() + 6);
    }
}

TEST_F(AfficheurSolution, RCFilterGetsTheFourLinesOfEachComplexQuantity) {
    std::shared_ptr<CBloc> v;
    Allumer(std::make_shared<CSchemaAC>(), [&](dessin_test::Dessin& d) {
        D(d, "CSourceTensionSinus", 0, 1, 5);
        D(d, "CResistance", 1, 2, 1000);
        D(d, "CCondensateur", 2, 0, 1e-6);
        v = D(d, "CVoltmetreSinus", 2, 0);
    });
    // The cast gives null if the solve answered a record without the complex lists, so the next
    // assertion must stop the test before they are read.
    auto r = std::dynamic_pointer_cast<CResultatsResolutionAC>(simulateur->GetCircuit()->ResultatsResolution());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->formuleGrandeurComplexeMesuree.size(), 1u);
    auto doc = afficheur->Document2DSolution();
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    const auto e = Elements(*doc);
    // The header, then for the single voltmeter its complex formula, modulus formula, modulus
    // value and argument value, in that order.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit solved");
    // The complex notation is drawn bold, the modulus notation not.
    auto gras = [](const CElement2D& x) {
        bool b = false;
        // A line's picture is a tree of groups, so the search has to call itself, which a lambda
        // can do through a std::function captured by reference. One bold text anywhere is enough
        // for true; false therefore means that no text of the line is bold.
        std::function<void(const platform::Object2D&)> voir = [&](const platform::Object2D& o) {
            if (auto s = dynamic_cast<const platform::StringShape*>(&o)) b = b || s->Bold;
            if (auto g = dynamic_cast<const platform::Group2D*>(&o))
                for (int i = 0; i < g->Count(); ++i) voir(*g->Item(i));
        };
        voir(*x.GetRep2D());
        return b;
    };
    EXPECT_TRUE(gras(*e[1]));
    EXPECT_FALSE(gras(*e[2]));
    // Gaps 6, 6, 18, 18 below the four lines; the page ends 12 below the last.
    for (int k = 2; k <= 4; ++k) {
        // Element k is placed under element k - 1, so k = 2 and 3 check the gaps of 6 under the
        // two formulas, and k = 4 the 18 between the modulus value and the argument value. The gap
        // of 18 under the last line has nothing to separate and gives way to the bottom margin.
        const int ecart = k <= 3 ? 6 : 18;
        EXPECT_EQ(e[k]->Haut(), e[k - 1]->Haut() + e[k - 1]->Hauteur() + ecart) << k;
    }
    EXPECT_EQ(doc->HauteurDesPages(), static_cast<int>(e[4]->Haut() + e[4]->Hauteur()) + 12);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the value line begins with the modulus notation and " = ".
    EXPECT_EQ(r->valeurModuleGrandeurMesuree[0].rfind(
                  std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral())->leModule->Notation() + " = ", 0),
              0u);
}

TEST_F(AfficheurSolution, MadeUpRecordsFollowTheLayoutRules) {
    std::string longue = "P = R";
    // 261 terms in a single sum, with no fraction to fold them, make a line wider than the layout
    // accepts.
    for (int i = 0; i < 260; ++i) longue += "+R";
    struct Cas {
        const char* nom;
        std::function<std::shared_ptr<CResultatsResolution>()> record;
        // The expected number of elements, header included; 0 leaves it unchecked, for the case
        // where it depends on how many lines fit.
        size_t elements;
        // The number of lines expected to be left out; -1 leaves it unchecked.
        int omises;
    };
    const std::vector<Cas> cas = {
        {"unsolved with its message", [] { return Resultats(false, "Solving stopped"); }, 1, 0},
        {"unsolved without message", [] { return Resultats(false); }, 1, 0},
        {"solved and empty", [] { return Resultats(true); }, 1, 0},
        {"null formula: its value line alone",
         [] {
             auto r = Resultats(true);
             r->formuleGrandeurMesuree = {"0", "U = E*R2/(R1+R2)"};
             r->valeurGrandeurMesuree = {"I = 0 A", "U = 8.00 V"};
             return r;
         },
         4, 0},
        {"state text of two components",
         [] {
             auto r = Resultats(true);
             // The state text is a single element however many components it names, so the total
             // is the header, the state and two lines for U.
             r->SetEtatCircuit("D1 on\nA1 high saturation\n");
             r->formuleGrandeurMesuree = {"U = E"};
             r->valeurGrandeurMesuree = {"U = 5.00 V"};
             return r;
         },
         4, 0},
        {"a state text taller than a short header",
         [] {
             auto r = Resultats(true);
             std::string etat;
             // Forty state lines under a one-line header make the state block, not the header,
             // decide the height of the page.
             for (int i = 1; i <= 40; ++i) etat += "D" + std::to_string(i) + " off\n";
             r->SetEtatCircuit(etat);
             return r;
         },
         2, 0},
        {"an over-wide formula is left out, the next lines stay",
         [&] {
             auto r = Resultats(true);
             // Only the formula of P is dropped. Its value, then the formula and value of U still
             // follow, which with the header gives 4 elements and 1 omission.
             r->formuleGrandeurMesuree = {longue, "U = E"};
             r->valeurGrandeurMesuree = {"P = 3.00 Ω", "U = 5.00 V"};
             return r;
         },
         4, 1},
        {"the page fills up",
         [] {
             auto r = Resultats(true);
             // 150 quantities ask for 300 lines, more than the height limit admits. The count that
             // fits depends on the typeset heights, so it is left open here and the next test
             // checks the total instead.
             for (int i = 1; i <= 150; ++i) {
                 r->formuleGrandeurMesuree.push_back("U" + std::to_string(i) + " = E*R/(R+R" + std::to_string(i) + ")");
                 r->valeurGrandeurMesuree.push_back("U" + std::to_string(i) + " = 1.00 V");
             }
             return r;
         },
         0, -1},
        {"AC: a null complex formula keeps the modulus and argument values",
         [] {
             auto r = std::make_shared<CResultatsResolutionAC>();
             r->SetCircuitResolu(true);
             r->formuleGrandeurComplexeMesuree = {"0", "©U = ©E/(1+j*R*C*ω)"};
             r->formuleModuleGrandeurMesuree = {"I = 0", "U = E/sqrt(1+R^2*C^2*ω^2)"};
             r->valeurModuleGrandeurMesuree = {"I = 0 A", "U = 3.54 V"};
             r->valeurArgumentGrandeurMesuree = {"θI = 0 °", "θU = -45.0 °"};
             r->formuleGrandeurMesuree = {"F = 50"};  // real quantities are not shown
             r->valeurGrandeurMesuree = {"F = 50 Hz"};
             return std::shared_ptr<CResultatsResolution>(r);
         },
         7, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto r = c.record();
        auto doc = DocumentDe(r);
        ASSERT_NE(doc, nullptr);
        int omises = 0;
        // The checker counts through its last argument the lines of the record that the layout
        // left out.
        EXPECT_EQ(VerifierMiseEnPage(*doc, *r, &omises), "");
        const auto e = Elements(*doc);
        if (c.elements > 0) {
            EXPECT_EQ(e.size(), c.elements);
        }
        if (c.omises >= 0) {
            EXPECT_EQ(omises, c.omises);
        }
        // The bounds hold for every record of the table, from a lone header to an overfull page:
        // height from 50 to 10000, width at least 100.
        EXPECT_LE(doc->HauteurDesPages(), 10000);
        EXPECT_GE(doc->HauteurDesPages(), 50);
        EXPECT_GE(doc->LargeurDesPages(), 100);
    }
}

TEST_F(AfficheurSolution, FullPageKeepsTheLinesThatFitAndStaysWithinTheLimit) {
    auto r = Resultats(true);
    for (int i = 1; i <= 150; ++i) {
        r->formuleGrandeurMesuree.push_back("U" + std::to_string(i) + " = E*R/(R+R" + std::to_string(i) + ")");
        r->valeurGrandeurMesuree.push_back("U" + std::to_string(i) + " = 1.00 V");
    }
    auto doc = DocumentDe(r);
    int omises = 0;
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r, &omises), "");
    EXPECT_GT(omises, 0);
    const auto e = Elements(*doc);
    ASSERT_FALSE(e.empty());
    // The bottom margin counts towards the limit: a line is kept only if its lower edge plus 12
    // still stays below 10000.
    EXPECT_LT(e.back()->Haut() + e.back()->Hauteur() + 12, 10000);
    // Nothing may vanish uncounted: the elements drawn and the lines left out add up to the header
    // plus two lines for each of the 150 quantities.
    EXPECT_EQ(static_cast<int>(e.size()) + omises, 1 + 300);
}

TEST_F(AfficheurSolution, UnsolvedHeaderAloneSizesThePage) {
    auto doc = DocumentDe(Resultats(false, "Too complex circuit, analysis abandoned"));
    const auto e = Elements(*doc);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(TexteDe(e[0]), "Circuit not solved\rToo complex circuit, analysis abandoned");
    // The header alone gives the page its width plus 36 and its height plus 12, unless a minimum
    // is larger. A header 60 wide and 30 high would give 96 and 42, raised to 100 and 50.
    EXPECT_EQ(doc->LargeurDesPages(), std::max(100, static_cast<int>(e[0]->Largeur()) + 36));
    EXPECT_EQ(doc->HauteurDesPages(), std::max(50, 12 + static_cast<int>(e[0]->Hauteur())));
    // The second record goes through the circuit already built, and shows that a solved record
    // with no quantity is sized by the same rule.
    auto seul = DocumentDe(Resultats(true));
    const auto f = Elements(*seul);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(TexteDe(f[0]), "Circuit solved");
    EXPECT_EQ(seul->LargeurDesPages(), std::max(100, static_cast<int>(f[0]->Largeur()) + 36));
    EXPECT_EQ(seul->HauteurDesPages(), std::max(50, 12 + static_cast<int>(f[0]->Hauteur())));
}

TEST_F(AfficheurSolution, ConstructorNeedsACircuitAndPanelNeedsItsMaker) {
    EXPECT_THROW(CAfficheurSolution(nullptr), AssertionEchouee);
    // The document is not looked at; the call is made because it creates the simulator whose
    // circuit the next line needs.
    auto doc = DocumentDe(Resultats(true));  // a circuit to give
    CAfficheurSolution a(simulateur->GetCircuit());
    // The maker belongs to the class, not to the instrument, so clearing it after the construction
    // still reaches the instrument made just above.
    CAfficheurSolution::fabriqueConteneur = nullptr;
    EXPECT_THROW(a.NouveauConteneur(), AssertionEchouee);
}

// The bound by which a line too wide is left out untypeset never exceeds the width of
// the typeset line: seeded random formula texts of every construct, and the records'
// own kinds of text.
TEST_F(AfficheurSolution, LowerBoundOfALinesWidthNeverExceedsItsTypesetWidth) {
    // The generator is used directly with a remainder, without a library distribution, so the
    // fixed seed gives the same 300 texts on each run and platform.
    std::mt19937 rng(3101);
    const std::vector<std::string> morceaux = {"R", "E1", "©U", "©I2", " ", "+", "-", "*", "=", "/", "^2", "(", ")",
                                               "sqrt(", "12", "0.5", "j", "ω", "C", "<", " = ",
                                               "79.2e-6", "1e+20", "e-3", "4.5E3"};
    std::vector<std::string> textes = {"U1 = (-R5 E1 (R2 R3 + R3 R4))/(R1 R2 + R1 R3 + R2 R3)",
                                       "©U = ©E/(1+j*R*C*ω)", "U = E/sqrt(1+R^2*C^2*ω^2)", "θU = -45.0 °",
                                       "I1 = -4.00 mA", "a/b/c/d", "x^2/y^3 + z", "θU1 = 79.2e-6 °",
                                       "I = 1/2e-05 + 3e-3/4.5e-9"};
    for (int k = 0; k < 300; ++k) {
        std::string t;
        const int n = 1 + static_cast<int>(rng() % 25);
        // Pieces are joined blindly, so many texts are malformed, such as an unclosed root or two
        // operators in a row. The bound must hold for these too, since it is computed before
        // anything has been typeset.
        for (int i = 0; i < n; ++i) t += morceaux[rng() % morceaux.size()];
        textes.push_back(t);
    }
    CCreateurFormule2D c;
    c.textesDuProgramme = true;
    int bornes = 0;
    for (const std::string& t : textes) {
        // A limit of 2^30 is far beyond any of these lines, so the search runs through the whole
        // text instead of stopping early.
        const int32_t borne = CAfficheurSolution::LargeurMinimaleLigne(t, 1 << 30);
        auto e = c.ElementFormule2D(t);
        EXPECT_LE(borne, e->Largeur()) << t;
        // Counts the texts with a bound above zero. A function that answered 0 each time would
        // pass the comparison above, so more than 250 of the 309 texts must give a real bound.
        bornes += borne > 0;
    }
    EXPECT_GT(bornes, 250);
    // The search stops at the limit; a cursor move gives no bound.
    EXPECT_GE(CAfficheurSolution::LargeurMinimaleLigne(std::string(500, 'R'), 100), 100);
    // A result below 200 shows that the search ended soon after reaching 100 rather than adding up
    // all 500 letters.
    EXPECT_LT(CAfficheurSolution::LargeurMinimaleLigne(std::string(500, 'R'), 100), 200);
    EXPECT_EQ(CAfficheurSolution::LargeurMinimaleLigne("abc" + platform::EncodeUtf8(28) + "de", 1 << 30), 0);
}

// A value with a power-of-ten exponent is typeset as one number, as the plain line
// writes it: the picture draws "79.2e-6" in one text and no minus stroke, and the line
// is as wide as its characters, not widened by an operator's room.
TEST_F(AfficheurSolution, AValuesExponentStaysWithItsNumber) {
    auto r = std::make_shared<CResultatsResolutionAC>();
    r->SetCircuitResolu(true);
    r->formuleGrandeurComplexeMesuree = {"©U1 = ©E1/(1+j*R1*C1*ω)"};
    r->formuleModuleGrandeurMesuree = {"U1 = E1/sqrt(1+R1^2*C1^2*ω^2)"};
    r->valeurModuleGrandeurMesuree = {"U1 = 5.00 V"};
    const std::string valeur = ConstantesApp::gPhi + "U1 = 79.2e-6 \u00B0";
    r->valeurArgumentGrandeurMesuree = {valeur};
    auto doc = DocumentDe(r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    const auto e = Elements(*doc);
    ASSERT_EQ(e.size(), 5u);
    std::vector<std::string> textes;
    int traits = 0;
    // Walks the picture's tree and collects the drawn texts and the number of strokes. An exponent
    // torn from its number would show up twice: as separate texts and as one more stroke for its
    // minus sign.
    std::function<void(const platform::Object2D&)> parcourir = [&](const platform::Object2D& o) {
        if (auto* s = dynamic_cast<const platform::StringShape*>(&o)) textes.push_back(s->Text);
        if (dynamic_cast<const platform::CurveShape*>(&o)) ++traits;
        if (auto* g = dynamic_cast<const platform::Group2D*>(&o))
            for (int i = 0; i < g->Count(); ++i)
                if (auto x = g->Item(i)) parcourir(*x);
    };
    // Element 4 is the argument value, the last of the quantity's four lines after the header.
    parcourir(*e[4]->GetRep2D());
    EXPECT_NE(std::find(textes.begin(), textes.end(), "79.2e-6"), textes.end());
    // The "=" is the line's only operator: its two strokes.
    EXPECT_EQ(traits, 2);
    int32_t largeur = 0;
    // The width is added up per code point, not per byte, because the Greek letter and the degree
    // sign take several bytes in UTF-8. The "=" counts 23 with the room around it, while the "-"
    // of the exponent counts as a plain character; set as an operator it would make the line wider
    // than this sum.
    for (char32_t p : platform::CodePoints(valeur)) {
        const std::string c = platform::EncodeUtf8(p);
        largeur += c == "=" ? 23 : CCreateurFormule2D::alphabet->LargeurCaractere(c);
    }
    // The tolerance of 2 leaves room for rounding in the typeset width.
    EXPECT_NEAR(e[4]->Largeur(), largeur, 2);
}

// A definition Z = U2 - U1 + E1 of a divider is 2 E1: the Solution writes it as its
// coefficient and the source's notation, which must stay two items (never the number
// 2E1, 20), and its value line gives what an independent solve gives.
TEST_F(AfficheurSolution, ACoefficientBeforeANotationStaysTwoItems) {
    // The fixed seed repeats the same draws on a given standard library; the distributions
    // themselves may map them differently on another one.
    std::mt19937 alea(2021);
    for (int essai = 0; essai < 4; ++essai) {
        SCOPED_TRACE(essai);
        const double e = std::uniform_int_distribution<int>(1, 24)(alea);
        const double r1 = std::uniform_int_distribution<int>(1, 100)(alea) * 100.0;
        const double r2 = std::uniform_int_distribution<int>(1, 100)(alea) * 100.0;
        std::shared_ptr<CBloc> source, v1, v2;
        valeurs.clear();
        simulateur.reset();
        Allumer(std::make_shared<CSchema>(), [&](dessin_test::Dessin& d) {
            source = D(d, "CSourceTension", 0, 1, e);
            D(d, "CResistance", 1, 2, r1);
            D(d, "CResistance", 2, 0, r2);
            v1 = D(d, "CVoltmetre", 1, 2);
            v2 = D(d, "CVoltmetre", 2, 0);
        });
        if (HasFatalFailure()) return;
        // The notations are given once drawn: the definition, then the circuit on again.
        auto definition = std::make_shared<CDonneesGrandeur>();
        definition->notation = "Z";
        // With e = 10, r1 = 1000 and r2 = 4000 the meters read 8 and -2, so the definition is
        // worth 8 + 2 + 10 = 20, twice the source whatever the resistances.
        definition->texteFormule = v2->GetLitteral()->Notation() + "-" + v1->GetLitteral()->Notation() + "+" +
                                   source->GetLitteral()->Notation();
        definition->unite = "V";
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(definition.get()));
        // The simulator left by Allumer solved the schema before it held the definition, so a new
        // one, and a new instrument on its circuit, are needed for Z to appear among the results.
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        afficheur = std::make_shared<CAfficheurSolution>(simulateur->GetCircuit());
        const std::string notationE = source->GetLitteral()->Notation();
        // The divider solved here: the first voltmeter reads -E R1/(R1+R2) (its arrow
        // against the current), the second E R2/(R1+R2).
        const double z = e * r2 / (r1 + r2) - (-e * r1 / (r1 + r2)) + e;
        auto r = simulateur->GetCircuit()->ResultatsResolution();
        size_t k = 0;
        while (k < r->formuleGrandeurMesuree.size() && r->formuleGrandeurMesuree[k].rfind("Z = ", 0) != 0) ++k;
        // The search ends at the size of the list when no line begins with "Z = "; stopping here
        // keeps the indexing below within range.
        ASSERT_LT(k, r->formuleGrandeurMesuree.size());
        // The formula line as the Solution sets it: after "=", one number item, the
        // coefficient, then the notation's letter and its subscript digits.
        CCreateurFormule2D c;
        c.textesDuProgramme = true;
        PFormule2D f = c.Formule2D(r->formuleGrandeurMesuree[k]);
        using namespace ModuleFormules2D::TypeItemFormule;
        std::vector<std::string> items;
        bool apresEgal = false;
        // Items are numbered from 1. Spaces are skipped and an item in placement 2, a subscript,
        // is marked with "_", so "Z = 2 E1" gives "2", "E", "1_". Read as the number 2E1 it would
        // give a single item.
        for (int32_t i = 1; i <= f->NombreItems(); ++i) {
            const CItemFormule2D& x = *f->GetItem(i);
            if (x.caractere == "=") apresEgal = true;
            else if (apresEgal && x.type != kEspace) items.push_back(x.caractere + (x.placement == 2 ? "_" : ""));
        }
        f->Menage();
        // One item for the coefficient and one for each character of the notation; this count also
        // guards the reading of items[1].
        ASSERT_EQ(items.size(), 1 + notationE.size()) << r->formuleGrandeurMesuree[k];
        std::string lue = items[1];
        for (size_t i = 2; i < items.size(); ++i) lue += items[i];
        // The pieces join to "E1_", the notation with its mark. The single mark at the end fits a
        // notation that closes with one subscript digit.
        EXPECT_EQ(lue, notationE.substr(0, 1) + notationE.substr(1) + "_") << r->formuleGrandeurMesuree[k];
        // The coefficient alone, multiplied by the source, has to give z; a merged 2E1 would have
        // given 20 times the source.
        EXPECT_NEAR(std::stod(items[0]) * e, z, 1e-9 * z);
        // The value line: the solve's value to its three digits.
        const std::string valeur = r->valeurGrandeurMesuree[k];
        ASSERT_EQ(valeur.rfind("Z = ", 0), 0u) << valeur;
        // The text after "Z = " is read up to the unit. Rounding to three digits can be off by
        // 0.005 in 1.00, that is 0.5 %, so 0.6 % is just wide enough. The values run from 2 to 48
        // V.
        EXPECT_NEAR(std::stod(valeur.substr(4)), z, 0.006 * z) << valeur;
        // The document draws these lines as they are set.
        auto doc = afficheur->Document2DSolution();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    }
}

// A source named with a small or capital e (e1, E1, eR, e, Ex2) in a divider, with the
// definitions Z = U2 - U1 + e1 (2 e1) and Q = 2*e1*U1/R1 (-2 e1²/(R1+R2)): every formula
// line of the Solution reads back, through the formula-text reader, as the value an
// independent solve of the divider gives, and Z's line draws the coefficient and the
// notation as their own items, never one number 2e1 (20).
TEST_F(AfficheurSolution, NotationsBeginningWithEStandApartFromTheirCoefficients) {
    std::mt19937 alea(6017);
    // The names cover a digit after the e, which could pass for an exponent, as well as a letter
    // after it, nothing after it, and a digit further on.
    for (const std::string notation : {"e1", "E1", "eR", "e", "Ex2"}) {
        for (int essai = 0; essai < 3; ++essai) {
            SCOPED_TRACE(notation + " " + std::to_string(essai));
            const double e = std::uniform_int_distribution<int>(1, 24)(alea);
            const double r1 = std::uniform_int_distribution<int>(1, 100)(alea) * 100.0;
            const double r2 = std::uniform_int_distribution<int>(1, 100)(alea) * 100.0;
            std::shared_ptr<CBloc> source, resistance1, v1, v2;
            valeurs.clear();
            simulateur.reset();
            Allumer(std::make_shared<CSchema>(), [&](dessin_test::Dessin& d) {
                source = D(d, "CSourceTension", 0, 1, e);
                resistance1 = D(d, "CResistance", 1, 2, r1);
                D(d, "CResistance", 2, 0, r2);
                v1 = D(d, "CVoltmetre", 1, 2);
                v2 = D(d, "CVoltmetre", 2, 0);
            });
            if (HasFatalFailure()) return;
            auto l = source->GetLitteral();
            ASSERT_TRUE(schema->ChangementNotationLitteral(l, notation));
            // The literal is fetched from the source again rather than through l, so the check
            // bears on what the block now holds.
            ASSERT_EQ(source->GetLitteral()->Notation(), notation);
            const std::string u1 = v1->GetLitteral()->Notation(), u2 = v2->GetLitteral()->Notation();
            // The definitions are written with the notations in force after the renaming. For e =
            // 10, r1 = 1000 and r2 = 4000, Q is 2 × 10 × (-2) / 1000 = -0.04, which is also -2 ×
            // 100 / 5000.
            for (const auto& [nom, formule] : {std::pair<std::string, std::string>{"Z", u2 + "-" + u1 + "+" + notation},
                                               {"Q", "2*" + notation + "*" + u1 + "/" +
                                                         resistance1->GetLitteral()->Notation()}}) {
                CDonneesGrandeur definition;
                definition.notation = nom;
                definition.texteFormule = formule;
                definition.unite = nom == "Z" ? "V" : "W";
                ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&definition)) << formule;
            }
            simulateur = std::make_shared<CSimulateur>(schema, 1);
            simulateur->ResolutionCircuit();
            ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement())
                << simulateur->GetCircuit()->MessageErreurResolution();
            afficheur = std::make_shared<CAfficheurSolution>(simulateur->GetCircuit());
            // The divider: the first voltmeter's arrow is against the current.
            const std::map<std::string, double> attendu = {{u1, -e * r1 / (r1 + r2)},
                                                           {u2, e * r2 / (r1 + r2)},
                                                           {"Z", 2 * e},
                                                           {"Q", -2 * e * e / (r1 + r2)}};
            auto r = simulateur->GetCircuit()->ResultatsResolution();
            // Two voltmeters and two definitions: with the sizes equal, a missing or additional
            // quantity stops the test before the lines are read.
            ASSERT_EQ(r->formuleGrandeurMesuree.size(), attendu.size());
            for (const std::string& ligne : r->formuleGrandeurMesuree) {
                SCOPED_TRACE(ligne);
                const size_t egal = ligne.find(" = ");
                ASSERT_NE(egal, std::string::npos);
                const auto a = attendu.find(ligne.substr(0, egal));
                ASSERT_NE(a, attendu.end());
                // Not-a-number compares false with everything, so a line the reader refuses fails
                // the check below instead of passing with a leftover value.
                double lu = std::nan("");
                {
                    // The bracket gives the reader this circuit's literals for the length of the
                    // block. The tree is declared after it and is therefore destroyed first, and
                    // its value must be taken before the block closes.
                    ModuleExpAlg::UtilisationCExpAlg bracket(simulateur->GetCircuit()->Litteraux(), true);
                    // 1 is the status of a reading without error; it is set beforehand so that an
                    // earlier failure is not taken for one of this line.
                    ModuleExpAlg::errExp = 1;
                    PExpAlg arbre = ModuleExpAlg::ExpTexte(ligne.substr(egal + 3));
                    if (ModuleExpAlg::errExp == 1 && arbre) lu = arbre->ValeurNumerique();
                }
                // The tolerance follows the size of the expected value, and the absolute value
                // keeps it positive for U1 and Q, which are negative.
                EXPECT_NEAR(lu, a->second, 1e-9 * std::fabs(a->second));
            }
            // Z's line as the Solution sets it: after "=", the coefficient 2, then the
            // notation's letters, its digits as a subscript.
            const auto z = std::find_if(r->formuleGrandeurMesuree.begin(), r->formuleGrandeurMesuree.end(),
                                        [](const std::string& s) { return s.rfind("Z = ", 0) == 0; });
            ASSERT_NE(z, r->formuleGrandeurMesuree.end());
            CCreateurFormule2D c;
            c.textesDuProgramme = true;
            PFormule2D f = c.Formule2D(*z);
            std::vector<std::string> items;
            bool apresEgal = false;
            for (int32_t i = 1; i <= f->NombreItems(); ++i) {
                const CItemFormule2D& x = *f->GetItem(i);
                if (x.caractere == "=") apresEgal = true;
                else if (apresEgal && x.type != ModuleFormules2D::TypeItemFormule::kEspace)
                    items.push_back(x.caractere + (x.placement == 2 ? "_" : ""));
            }
            f->Menage();
            // The expected items are built from the notation: "Ex2" gives "2", "E", "x", "2_" and
            // "eR" gives "2", "e", "R". This comparison is needed beside the numeric one: with a
            // source of 10, the number 2e1 and twice the source are both 20.
            std::vector<std::string> dessin = {"2"};
            for (size_t i = 0; i < notation.size(); ++i) {
                const bool chiffre = notation[i] >= '0' && notation[i] <= '9';
                dessin.push_back(notation.substr(i, 1) + (chiffre ? "_" : ""));
            }
            EXPECT_EQ(items, dessin) << *z;
            auto doc = afficheur->Document2DSolution();
            ASSERT_NE(doc, nullptr);
            // Finally the drawn document is checked against the same record, so that the
            // separation seen in the formula also holds for the page.
            EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
        }
    }
}
