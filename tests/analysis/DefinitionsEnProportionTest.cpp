// A user's definition made in proportion to what reads it: its Solution line gives up,
// without building the definition's tree, a formula that certainly holds a sum longer
// than the line holds, and writes every other line as the tree's own text. On seeded
// ladders, grids and bridges drawn through the schema, with random definitions (products,
// quotients, sums, powers, roots, chains of definitions) switched on under small and
// under the solver's own expansion limits, so that the readings' quotients are left
// unexpanded in the definitions' trees: each value against an exact rational nodal
// solve of the same circuit; each Solution line, under bounds from 1 term to 40,
// against the text of the tree built as a Solution line built it before; each sum
// said to be certain found in that tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "OracleNodalExact.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Texte.h"

using namespace oracle_exact;

namespace {

// ------------------------------------------------------------- the circuits

// A network of branches with its meters U, V (voltmeters) and I (an ammeter), its
// source E and two resistors Ra, Rb (branch indices).
struct Reseau {
    std::string nom;
    int nets = 0;
    std::vector<Branche> branches;
    size_t u = 0, v = 0, i = 0, e = 0, ra = 0, rb = 0;
};

size_t Ajouter(Reseau& r, Genre g, int a, int b, int valeur) {
    r.branches.push_back({g, std::min(a, b), std::max(a, b), valeur, nullptr});
    r.nets = std::max({r.nets, a + 1, b + 1});
    return r.branches.size() - 1;
}

int Ohms(std::mt19937& alea) {
    static const int r[] = {100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 4700};
    return r[alea() % 10];
}

// The source and the ammeter, then n sections (series k to k + 1, shunt k + 1 to the
// ground); U on a node drawn at random between the first section and the last one,
// V on the last one (no reading equals another, or the source, for every value).
Reseau Echelle(std::mt19937& alea, int n) {
    Reseau r;
    r.nom = "ladder of " + std::to_string(n);
    r.e = Ajouter(r, Genre::E, 0, 1, 1 + static_cast<int>(alea() % 20));
    r.i = Ajouter(r, Genre::A, 1, 2, 0);
    for (int k = 2; k < n + 2; ++k) {
        const size_t serie = Ajouter(r, Genre::R, k, k + 1, Ohms(alea));
        const size_t shunt = Ajouter(r, Genre::R, k + 1, 0, Ohms(alea));
        if (k == 2) r.ra = serie, r.rb = shunt;
    }
    r.u = Ajouter(r, Genre::V, 3 + static_cast<int>(alea() % static_cast<unsigned>(n - 1)), 0, 0);
    r.v = Ajouter(r, Genre::V, n + 2, 0, 0);
    return r;
}

// Two bridges in cascade fed through the ammeter: U across the first diagonal, V
// across the second.
Reseau Ponts(std::mt19937& alea) {
    Reseau r;
    r.nom = "two bridges";
    r.e = Ajouter(r, Genre::E, 0, 1, 1 + static_cast<int>(alea() % 20));
    r.i = Ajouter(r, Genre::A, 1, 2, 0);
    r.ra = Ajouter(r, Genre::R, 2, 3, Ohms(alea));
    r.rb = Ajouter(r, Genre::R, 3, 5, Ohms(alea));
    Ajouter(r, Genre::R, 2, 4, Ohms(alea));
    Ajouter(r, Genre::R, 4, 5, Ohms(alea));
    Ajouter(r, Genre::R, 3, 4, Ohms(alea));
    Ajouter(r, Genre::R, 5, 6, Ohms(alea));
    Ajouter(r, Genre::R, 5, 7, Ohms(alea));
    Ajouter(r, Genre::R, 6, 0, Ohms(alea));
    Ajouter(r, Genre::R, 7, 0, Ohms(alea));
    Ajouter(r, Genre::R, 6, 7, Ohms(alea));
    r.u = Ajouter(r, Genre::V, 3, 4, 0);
    r.v = Ajouter(r, Genre::V, 6, 7, 0);
    return r;
}

// A grid of 2 by 3 nodes fed through the ammeter at one corner, the two far nodes of
// its second row shunted to the ground: U on the far corner of the first row, V on the
// middle of the second.
Reseau Grille(std::mt19937& alea) {
    // Nodes 2 3 4 over 5 6 7; the branches in an order whose neighbours the drawing
    // puts side by side.
    Reseau r;
    r.nom = "grid of 2 by 3";
    r.e = Ajouter(r, Genre::E, 0, 1, 1 + static_cast<int>(alea() % 20));
    r.i = Ajouter(r, Genre::A, 1, 2, 0);
    Ajouter(r, Genre::R, 3, 4, Ohms(alea));
    r.ra = Ajouter(r, Genre::R, 2, 3, Ohms(alea));
    Ajouter(r, Genre::R, 5, 6, Ohms(alea));
    Ajouter(r, Genre::R, 2, 5, Ohms(alea));
    Ajouter(r, Genre::R, 6, 7, Ohms(alea));
    Ajouter(r, Genre::R, 3, 6, Ohms(alea));
    Ajouter(r, Genre::R, 4, 7, Ohms(alea));
    Ajouter(r, Genre::R, 6, 0, Ohms(alea));
    r.rb = Ajouter(r, Genre::R, 7, 0, Ohms(alea));
    r.u = Ajouter(r, Genre::V, 4, 0, 0);
    r.v = Ajouter(r, Genre::V, 6, 0, 0);
    return r;
}

// ---------------------------------------------------------- the definitions

// The quantities a definition names, as notations or as values.
template <class X>
struct Noms {
    X u, v, i, e, ra, rb;
};

// A dimensionless definition drawn at random: its text and its value, NaN where it has
// none.
struct Tirage {
    std::string texte;
    double valeur;
    bool chaine = false;  // names a definition made before
    bool atome = false;   // a quantity, a quotient of two or a number
};

// Draws definitions over the quantities and over the definitions already made
// (`avant`, each with its value), which a definition may name (a chain).
class Generateur {
public:
    Generateur(std::mt19937& alea, const Noms<std::string>& n, const Noms<double>& x,
               const std::vector<std::pair<std::string, double>>& avant)
        : alea_(alea), n_(n), x_(x), avant_(avant) {}

    Tirage Expression(int profondeur) {
        if (profondeur == 0 || Tirer(4) == 0) return Atome();
        const Tirage a = Expression(profondeur - 1);
        switch (Tirer(11)) {
        case 0: return Binaire(a, Expression(profondeur - 1), "*");
        case 1: return Binaire(a, Expression(profondeur - 1), "/");
        case 2: return Binaire(a, Expression(profondeur - 1), "+");
        case 3: return Binaire(a, Expression(profondeur - 1), "-");
        case 4: return {"(-(" + a.texte + "))", -a.valeur, a.chaine};
        case 5: {
            // Not of a definition made before, whose expansion a power multiplies out.
            if (a.chaine) return a;
            const int k = 2 + Tirer(2);
            return {"((" + a.texte + ")^" + std::to_string(k) + ")", std::pow(a.valeur, k)};
        }
        // Roots of atoms only: out of a product of powers (which a product of like
        // factors or a chain may make of anything else) the builders' root takes its
        // root by multiplying the bases out, a tree that the test could not build.
        case 6:
            if (!a.atome) return a;
            return {"sqrt(abs(" + a.texte + "))", std::sqrt(std::fabs(a.valeur)), a.chaine};
        case 7:
            if (!a.atome) return a;
            return {"sqrt(" + a.texte + ")", a.valeur < 0 ? std::nan("") : std::sqrt(a.valeur), a.chaine};
        case 8:
            return {"ln(abs(" + a.texte + "))", a.valeur == 0 ? std::nan("") : std::log(std::fabs(a.valeur)), a.chaine};
        case 9: return {"atn(" + a.texte + ")", std::atan(a.valeur), a.chaine};
        default: return Binaire(a, Atome(), "*");
        }
    }

private:
    int Tirer(int n) { return static_cast<int>(alea_() % static_cast<unsigned>(n)); }

    static Tirage Binaire(const Tirage& a, const Tirage& b, const std::string& op) {
        double v = 0;
        if (op == "*") v = a.valeur * b.valeur;
        else if (op == "/") v = b.valeur == 0 ? std::nan("") : a.valeur / b.valeur;
        else if (op == "+") v = a.valeur + b.valeur;
        else v = a.valeur - b.valeur;
        return {"(" + a.texte + ")" + op + "(" + b.texte + ")", v, a.chaine || b.chaine};
    }

    Tirage Atome() {
        switch (Tirer(avant_.empty() ? 7 : 9)) {
        case 0: return {n_.u + "/" + n_.v, x_.u / x_.v, false, true};
        case 1: return {n_.u + "/" + n_.e, x_.u / x_.e, false, true};
        case 2: return {n_.v + "/" + n_.u, x_.v / x_.u, false, true};
        case 3: return {n_.i + "*" + n_.ra + "/" + n_.v, x_.i * x_.ra / x_.v, false, true};
        case 4: return {n_.ra + "/" + n_.rb, x_.ra / x_.rb, false, true};
        case 5: return {"2", 2, false, true};
        case 6: return {n_.v + "/" + n_.e, x_.v / x_.e, false, true};
        default: {
            const auto& [nom, valeur] = avant_[static_cast<size_t>(Tirer(static_cast<int>(avant_.size())))];
            return {nom, valeur, true};
        }
        }
    }

    std::mt19937& alea_;
    const Noms<std::string>& n_;
    const Noms<double>& x_;
    const std::vector<std::pair<std::string, double>>& avant_;
};

// ----------------------------------------------------------- the tree's sums

// The numbers of terms of the sums of a tree.
void Sommes(const CExpAlg& e, std::vector<size_t>& tailles) {
    std::vector<const CExpAlg*> pile{&e};
    while (!pile.empty()) {
        const CExpAlg* x = pile.back();
        pile.pop_back();
        if (x->EstOperation(OperateurExpAlg::kSomme)) tailles.push_back(x->operande.size());
        for (const auto& o : x->operande)
            if (o) pile.push_back(o.get());
    }
}

// The Solution line of `notation` among the results, empty when there is none.
std::string Ligne(const CResultatsResolution& r, const std::string& notation) {
    for (const std::string& f : r.formuleGrandeurMesuree)
        if (f.rfind(notation + " = ", 0) == 0) return f;
    return std::string();
}

class DefinitionsEnProportion : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        rationnels_exacts::gDebordement = false;
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Draws the network, defines `nombre` random definitions D1.. (each may name the
    // ones before it), switches on under the expansion limit `limite`.
    void Allumer(Reseau& r, std::mt19937& alea, int nombre, int64_t limite, int profondeur = 3) {
        schema = std::make_shared<CSchema>();
        {
            dessin_test::Dessin d(*schema);
            for (auto& b : r.branches) b.bloc = d.Dipole(Classe(b.genre), b.a, b.b);
            d.Masse(0);
            d.Construire();
        }
        for (auto& b : r.branches)
            if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
        std::vector<Q> v, i;
        ASSERT_TRUE(ResoudreDC(r.nets, r.branches, v, i));
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        auto nom = [&r](size_t k) { return r.branches[k].bloc->GetLitteral()->Notation(); };
        auto lu = [&](size_t k) { return Lecture(r.branches[k], k, v, i).Double(); };
        const Noms<std::string> n{nom(r.u), nom(r.v), nom(r.i), nom(r.e), nom(r.ra), nom(r.rb)};
        const Noms<double> x{lu(r.u),
                             lu(r.v),
                             lu(r.i),
                             static_cast<double>(r.branches[r.e].valeur),
                             static_cast<double>(r.branches[r.ra].valeur),
                             static_cast<double>(r.branches[r.rb].valeur)};
        definitions.clear();
        for (int k = 1; k <= nombre; ++k) {
            Generateur g(alea, n, x, definitions);
            const Tirage t = fixees.empty() ? g.Expression(profondeur) : fixees[static_cast<size_t>(k - 1)](n, x);
            CDonneesGrandeur d;
            d.notation = "D" + std::to_string(k);
            d.texteFormule = t.texte;
            d.unite = "";
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << t.texte << ": " << d.msgErreur;
            definitions.emplace_back(d.notation, t.valeur);
            textes.push_back(t.texte);
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        ASSERT_TRUE(simulateur->solveur && simulateur->solveur->systemeLineaire);
        simulateur->solveur->systemeLineaire->limiteQuotientsDeveloppes = limite;
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        // A draw that divides by a difference of a quantity and itself is refused as a
        // formula, as typed: drawn again.
        refusee = !circuit->EstEnFonctionnement() &&
                  (circuit->MessageErreurResolution().rfind("The formula of ", 0) == 0);
        std::string tous;
        for (const auto& t : textes) tous += "\n" + t;
        if (!refusee) {
            ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution() << tous;
        }
    }

    // Every definition: its value, its lines under every bound, its certain sum. Counts
    // the definitions whose formula alone makes the line and whose certain sum is known.
    void Verifier(int& formules, int& certaines, int& abandonnees) {
        const auto table = circuit->Litteraux();
        // The widest bound first: a line given up there has not had its tree built.
        const int bornes[] = {40, 8, 3, 1};
        std::vector<std::shared_ptr<CResultatsResolution>> resultats;
        for (const int b : bornes) resultats.push_back(circuit->ResultatsResolution(b));
        for (const auto& [notation, attendu] : definitions) {
            SCOPED_TRACE(notation + " = " + textes[static_cast<size_t>(std::stoi(notation.substr(1)) - 1)]);
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(table->GetLitteral(notation));
            ASSERT_TRUE(l);
            if (std::isfinite(attendu) && l->erreurValeur == 1) {
                EXPECT_NEAR(l->valeur, attendu, 1e-7 * (1 + std::fabs(attendu)));
            }
            if (l->formuleFraction || !l->formule) continue;
            ++formules;
            const int64_t h = l->formule.SommeCertaine();
            if (h > bornes[0]) {
                EXPECT_FALSE(l->formule.EstConstruite()) << "the tree built for a line given up";
                ++abandonnees;
            }
            // The tree, as the line wrote it before: bounded as the Solution bounds it.
            const PExpAlg arbre = l->formule.NouvelArbre();
            ASSERT_TRUE(arbre);
            auto texte = [&notation, &arbre](int b) {
                return ModuleTextesBornes::TexteBorne(b, [&notation, &arbre] {
                    return notation + " = " + platform::ReplaceAll(arbre->Texte(false), "sqrt(", "\u221A(");
                });
            };
            if (h > 0) {
                ++certaines;
                std::vector<size_t> tailles;
                Sommes(*arbre, tailles);
                EXPECT_NE(std::find(tailles.begin(), tailles.end(), static_cast<size_t>(h)), tailles.end())
                    << "no sum of " << h << " terms in " << texte(1 << 20);
            }
            for (size_t k = 0; k < resultats.size(); ++k)
                EXPECT_EQ(Ligne(*resultats[k], notation), texte(bornes[k])) << "bound " << bornes[k];
        }
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::vector<std::pair<std::string, double>> definitions;
    std::vector<std::string> textes;
    bool refusee = false;
    // Definitions given instead of drawn.
    std::vector<std::function<Tirage(const Noms<std::string>&, const Noms<double>&)>> fixees;
};

} // namespace

// Seeded ladders of two and three sections, grids and cascaded bridges, five chained
// random definitions each, under expansion limits from 2 pairs (every reading's quotient left
// whole) to the solver's own.
TEST_F(DefinitionsEnProportion, LinesAndValuesAgainstTheTreeAndTheExactSolve) {
    std::mt19937 alea(20240611);
    int formules = 0, certaines = 0, abandonnees = 0, refusees = 0;
    for (int essai = 0; essai < 48; ++essai) {
        Reseau r = essai % 4 == 3 ? Ponts(alea) : essai % 4 == 2 ? Grille(alea) : Echelle(alea, 2 + essai % 2);
        const int64_t limites[] = {2, 6, 40, CSystemeLineaireEquations::kLimiteQuotientsDeveloppes};
        const int64_t limite = limites[(essai / 4) % 4];
        SCOPED_TRACE(r.nom + ", limit " + std::to_string(limite) + ", draw " + std::to_string(essai));
        textes.clear();
        Allumer(r, alea, 5, limite, 3 + essai % 2);
        if (HasFatalFailure()) return;
        if (refusee) {
            ++refusees;
            continue;
        }
        Verifier(formules, certaines, abandonnees);
        if (HasFatalFailure()) return;
    }
    // The draws reach formulas alone, certain sums and lines given up without a tree.
    EXPECT_GT(formules, 60);
    EXPECT_GT(certaines, 20);
    EXPECT_GT(abandonnees, 3);
    EXPECT_LT(refusees, 4);
}

// Two voltmeters on one node, whose quotients are the same tree, under a limit that
// leaves them whole in the definitions' trees: the sums of the two, which the builders
// cancel or gather, are written as the trees say, never given up for the long sums
// the two hold.
TEST_F(DefinitionsEnProportion, TwinReadingsThatTheBuildersCancel) {
    std::mt19937 alea(77);
    Reseau r = Echelle(alea, 3);
    r.branches[r.u].a = r.branches[r.v].a = 0;
    r.branches[r.u].b = r.branches[r.v].b = 4;
    using N = const Noms<std::string>&;
    using X = const Noms<double>&;
    fixees = {
        [](N n, X x) { return Tirage{"(" + n.u + "-" + n.v + ")/" + n.e, (x.u - x.v) / x.e}; },
        [](N n, X x) { return Tirage{"(" + n.u + "+" + n.v + ")/" + n.e, (x.u + x.v) / x.e}; },
        [](N n, X) { return Tirage{"(" + n.u + "-" + n.v + ")/" + n.e + "*" + n.ra + "/" + n.rb, 0.0}; },
        [](N n, X) { return Tirage{"sqrt(" + n.u + "/" + n.e + ")-sqrt(" + n.v + "/" + n.e + ")", 0.0}; },
        [](N n, X x) {
            return Tirage{n.u + "/" + n.e + "+" + n.v + "/" + n.e + "+" + n.ra + "/" + n.rb,
                          x.u / x.e + x.v / x.e + x.ra / x.rb};
        },
    };
    int formules = 0, certaines = 0, abandonnees = 0;
    for (const int64_t limite : {int64_t{2}, int64_t{6}}) {
        SCOPED_TRACE("limit " + std::to_string(limite));
        textes.clear();
        Allumer(r, alea, static_cast<int>(fixees.size()), limite);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(refusee);
        Verifier(formules, certaines, abandonnees);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(formules, 4);
}
