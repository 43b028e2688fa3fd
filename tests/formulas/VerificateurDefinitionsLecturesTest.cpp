// The checker over a user's definitions of a DC ladder's readings (sums, products,
// powers, a definition over definitions and readings), on seeded random ladders whose
// readings' result fractions are made into forms only when read: a right law over the
// definitions is found right, a wrong one wrong, as an exact rational nodal solve of
// the ladder tells them, and the check makes the forms of none of the readings, inline
// or on the resolution thread. Twice: with the solver's expansion limit so low that
// the products of readings get no fraction of their own (the definitions are then
// evaluated over the readings' fractions, at the circuit's values and at a few
// others), and with the program's limit, where each gets its exact fraction.
#include "VerificateurLecturesTestSupport.h"

#include <functional>
#include <set>

#include "../analysis/OracleNodalExact.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "analysis/CSolveur.h"

using namespace verificateur_lectures_test;
using oracle_exact::Branche;
using oracle_exact::Genre;
using rationnels_exacts::Q;

namespace {

// The ladder's values by the nodal solve: the two readings, the first series
// resistor, and the definitions over them.
struct Valeurs {
    Q u, v, r, p1, p2, s, t;
};

// A law's text over the notations, and the difference of its sides by the oracle.
struct LoiDefinitions {
    std::function<std::string(const std::string& u, const std::string& v, const std::string& r)> texte;
    std::function<Q(const Valeurs&)> difference;
    // Over the definitions only (no reading, no element): an equation of constants.
    bool constantes;
};

class VerificateurDefinitionsLectures : public VerificateurLectures {
protected:
    // n sections after the source: series from net k to k + 1, shunt from k + 1 to the
    // ground; U on a net drawn, V on the last one; P1 = U V / R, P2 = V^2 / R,
    // S = P1 + P2 and T = S R / V - U (= V), R the first series resistor; switched on
    // with the solver's expansion limit `limite`.
    void Allumer(std::mt19937& g, int n, int64_t limite,
                 const std::vector<std::pair<std::string, std::string>>& autres = {}) {
        auto valeur = [&g](int plus) { return 1 + static_cast<int>(g() % static_cast<unsigned>(plus)); };
        nets = 0;
        branches.clear();
        auto ajouter = [this](Genre genre, int a, int b, int x) {
            branches.push_back({genre, std::min(a, b), std::max(a, b), x, nullptr});
            nets = std::max({nets, a + 1, b + 1});
            return branches.size() - 1;
        };
        ajouter(Genre::E, 0, 1, valeur(20));
        for (int k = 1; k <= n; ++k) {
            const size_t serie = ajouter(Genre::R, k, k + 1, valeur(9));
            ajouter(Genre::R, k + 1, 0, valeur(9));
            if (k == 1) r = serie;
        }
        u = ajouter(Genre::V, 2 + static_cast<int>(g() % static_cast<unsigned>(n - 1)), 0, 0);
        v = ajouter(Genre::V, n + 1, 0, 0);
        schema = std::make_shared<CSchema>();
        {
            dessin_test::Dessin d(*schema);
            for (auto& b : branches) b.bloc = d.Dipole(oracle_exact::Classe(b.genre), b.a, b.b);
            d.Masse(0);
            d.Construire();
        }
        for (auto& b : branches)
            if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
        const std::string nu = Nom(u), nv = Nom(v), nr = Nom(r);
        std::vector<std::pair<std::string, std::string>> definitions = {{"P1", nu + "*" + nv + "/" + nr},
                                                                         {"P2", nv + "^2/" + nr},
                                                                         {"S", "P1+P2"},
                                                                         {"T", "S*" + nr + "/" + nv + "-" + nu}};
        for (const auto& [notation, texte] : autres) definitions.emplace_back(notation, Remplacer(texte));
        for (const auto& [notation, texte] : definitions) {
            CDonneesGrandeur d;
            d.notation = notation;
            d.texteFormule = texte;
            d.unite = notation[0] == 'P' || notation == "S" ? "W" : "V";
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << notation << ": " << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        ASSERT_TRUE(simulateur->solveur && simulateur->solveur->systemeLineaire);
        simulateur->solveur->systemeLineaire->limiteQuotientsDeveloppes = limite;
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        CInstrument::ChangementRegime(0);
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    }
    std::string Nom(size_t k) const { return branches[k].bloc->GetLitteral()->Notation(); }
    // The text with {U}, {V} and {R} replaced by the notations.
    std::string Remplacer(std::string t) const {
        for (const auto& [cle, k] : {std::pair<std::string, size_t>{"{U}", u}, {"{V}", v}, {"{R}", r}})
            for (size_t p; (p = t.find(cle)) != std::string::npos;) t.replace(p, cle.size(), Nom(k));
        return t;
    }

    Valeurs Oracle() const {
        std::vector<Q> pv, pi;
        EXPECT_TRUE(oracle_exact::ResoudreDC(nets, branches, pv, pi));
        Valeurs x;
        x.u = oracle_exact::Lecture(branches[u], u, pv, pi);
        x.v = oracle_exact::Lecture(branches[v], v, pv, pi);
        x.r = Q(branches[r].valeur);
        x.p1 = x.u * x.v / x.r;
        x.p2 = x.v * x.v / x.r;
        x.s = x.p1 + x.p2;
        x.t = x.s * x.r / x.v - x.u;
        EXPECT_FALSE(rationnels_exacts::gDebordement);
        return x;
    }

    // The readings of the table whose result fraction waits for its forms, none made.
    std::set<std::string> LecturesSansFormes() const {
        std::set<std::string> r;
        const auto& table = *circuit->Litteraux();
        for (int32_t k = 1; k <= table.Count(); ++k) {
            const auto l = table.LitteralNumero(k);
            const bool lecture = l && (l->grandeur == 1 || l->grandeur == 3 || l->grandeur == 4);
            if (lecture && l->formuleFraction.EstDifferee() && !l->formuleFraction.FormesFaites())
                r.insert(l->Notation());
        }
        return r;
    }

    int nets = 0;
    std::vector<Branche> branches;
    size_t r = 0, u = 0, v = 0;
};

const std::vector<LoiDefinitions>& Lois() {
    static const std::vector<LoiDefinitions> lois = {
        {[](auto&, auto&, auto&) { return "S=P1+P2"; }, [](const Valeurs& x) { return x.s - (x.p1 + x.p2); }, true},
        {[](auto&, auto&, auto&) { return "S=P1-P2"; }, [](const Valeurs& x) { return x.s - (x.p1 - x.p2); }, true},
        {[](auto&, auto&, auto&) { return "S^2=(P1+P2)*S"; },
         [](const Valeurs& x) { return x.s * x.s - (x.p1 + x.p2) * x.s; }, true},
        {[](auto&, auto& v, auto&) { return "T=" + v; }, [](const Valeurs& x) { return x.t - x.v; }, false},
        {[](auto& u, auto&, auto&) { return "T=" + u; }, [](const Valeurs& x) { return x.t - x.u; }, false},
        {[](auto&, auto& v, auto& r) { return "P2*" + r + "=" + v + "^2"; },
         [](const Valeurs& x) { return x.p2 * x.r - x.v * x.v; }, false},
        {[](auto& u, auto& v, auto& r) { return "S*" + r + "=" + v + "*(" + u + "+" + v + ")"; },
         [](const Valeurs& x) { return x.s * x.r - x.v * (x.u + x.v); }, false},
        {[](auto& u, auto& v, auto& r) { return "P1*" + r + "=" + v + "*" + v + "*" + u; },
         [](const Valeurs& x) { return x.p1 * x.r - x.v * x.v * x.u; }, false},
    };
    return lois;
}

} // namespace

TEST_F(VerificateurDefinitionsLectures, ALawOverDefinitionsIsJudgedWithoutMakingTheReadingsForms) {
    std::mt19937 g(52617);
    int justes = 0, fausses = 0;
    for (const int64_t limite : {int64_t{2}, CSystemeLineaireEquations::kLimiteQuotientsDeveloppes}) {
        for (int cas = 0; cas < 4; ++cas) {
            const int sections = 3 + cas % 2;
            SCOPED_TRACE("limit " + std::to_string(limite) + ", ladder " + std::to_string(cas) + " of " +
                         std::to_string(sections) + " sections");
            ASSERT_NO_FATAL_FAILURE(Allumer(g, sections, limite));
            // Below the limit none of the products and their sum has a fraction (T, whose
            // quotient by V cancels, may); at the program's each definition has one.
            for (const char* d : {"P1", "P2", "S", "T"}) {
                const auto l = circuit->Litteraux()->GetLitteral(d);
                ASSERT_TRUE(l) << d;
                if (limite > 2 || d[0] != 'T') {
                    EXPECT_EQ(static_cast<bool>(l->formuleFraction), limite > 2) << d;
                }
            }
            const auto differees = LecturesSansFormes();
            ASSERT_GE(differees.size(), 2u);
            const Valeurs x = Oracle();
            for (const LoiDefinitions& loi : Lois()) {
                const std::string texte = loi.texte(Nom(u), Nom(v), Nom(r));
                SCOPED_TRACE(texte);
                const bool juste = loi.difference(x).Nul();
                const CCorrection c = Verifier(texte);
                if (juste) {
                    ++justes;
                    EXPECT_EQ(c.typeErreur, TypeErreurEquation::kAucune);
                    EXPECT_EQ(c.annotation, loi.constantes ? "Correct expression" : "Correct equation");
                } else {
                    ++fausses;
                    EXPECT_NE(c.typeErreur, TypeErreurEquation::kAucune) << c.annotation;
                    EXPECT_FALSE(c.formuleCorrecte);
                    if (loi.constantes) {
                        EXPECT_EQ(c.annotation, "Equation with constant terms only and not numerically verified");
                    }
                }
                EXPECT_EQ(LecturesSansFormes(), differees);
            }
        }
    }
    // Both kinds met on every ladder.
    EXPECT_EQ(justes, 2 * 4 * 5);
    EXPECT_EQ(fausses, 2 * 4 * 3);
}

// A definition whose exact fraction has coefficients that doubles do not hold (10^18
// times a reading) is read by the check through its forms: their memory is priced from
// its recipe before they are made. Small, the check does not ask the system and gives
// its verdict; priced beyond what the process can take, the check gives the memory
// verdict, inline and behind the window, and makes neither those forms nor any
// reading's; the price back to its own, the same check gets its verdict again.
TEST_F(VerificateurDefinitionsLectures, TheFormsACheckStillMakesArePricedBeforeTheyAreMade) {
    struct Garde {
        double octets = CEquationLectures::octetsParTerme;
        ~Garde() { CEquationLectures::octetsParTerme = octets; }
    } garde;
    std::mt19937 g(7730);
    const std::vector<std::pair<std::string, std::string>> k = {{"K", "{V}*1000000000*1000000000"}};
    for (const bool refusee : {false, true, false}) {
        SCOPED_TRACE(refusee ? "priced beyond the memory" : "priced small");
        ASSERT_NO_FATAL_FAILURE(Allumer(g, 3, CSystemeLineaireEquations::kLimiteQuotientsDeveloppes, k));
        const auto definition = circuit->Litteraux()->GetLitteral("K");
        ASSERT_TRUE(definition);
        ASSERT_TRUE(definition->formuleFraction.EstDifferee());
        ASSERT_FALSE(definition->formuleFraction.FormesFaites());
        const double prix = CEquationLectures::PrixDesFormes(*definition);
        EXPECT_GT(prix, 0);
        EXPECT_LT(prix, CEquationLectures::kPrixSansDemande);
        const auto differees = LecturesSansFormes();
        ASSERT_GE(differees.size(), 2u);
        // Beyond any memory: a term priced at 10^15 bytes.
        CEquationLectures::octetsParTerme = refusee ? 1e15 : garde.octets;
        const long demandes = CEquationLectures::demandesDeMemoire.load();
        const CCorrection c = Verifier(Remplacer("K={V}*1000000000*1000000000"));
        CEquationLectures::octetsParTerme = garde.octets;
        if (refusee) {
            EXPECT_EQ(c.annotation, CSolveur::kMemoireInsuffisante);
            EXPECT_FALSE(c.formuleCorrecte);
            // Asked inline and behind the window, and nothing made.
            EXPECT_EQ(CEquationLectures::demandesDeMemoire.load(), demandes + 2);
            EXPECT_TRUE(definition->formuleFraction.EstDifferee());
            EXPECT_FALSE(definition->formuleFraction.FormesFaites());
        } else {
            EXPECT_EQ(c.annotation, "Correct equation");
            EXPECT_TRUE(c.formuleCorrecte);
            EXPECT_EQ(CEquationLectures::demandesDeMemoire.load(), demandes);
        }
        EXPECT_EQ(LecturesSansFormes(), differees);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    }
}
