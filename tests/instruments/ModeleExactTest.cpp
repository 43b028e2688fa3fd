// The AC model's elements kept as exact complex fractions, the polynomials they share
// held once, against the engine's fractions and complex fractions of forms that the
// model was made of before (the solver's switch elementsExacts): on seeded random RC
// ladders large enough to be read from exact fractions, the modeller's
// lines of formulas and values are the same in both views, Thevenin and Norton tests
// alike, and so are the values, which a complex nodal solve of the network confirms
// (the values the lines write too, to their digits);
// the elements that share a denominator read it once; and the model
// follows the user's values and names afterwards as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CSchemaAC.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/CSolveurModeleAC.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

class ModeleExact : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    struct Vue {
        int32_t code = 0;
        int32_t type = 0;
        std::vector<std::string> thevenin, norton;
        std::vector<double> valeurs;  // modulus and argument of E, I and Z
        int exactes = 0;              // elements kept exact
        std::set<const void*> polynomes;
    };
    // The model between the two labels, through the modeller (both tests when the
    // first finds no model) or one test alone, with the elements kept exact or not.
    static Vue Calculer(const std::shared_ptr<CSchema>& schema, const std::string& a, const std::string& b,
                        bool exacts, int test) {
        CModeliseurDipoleAC m(schema);
        m.solveurAC->elementsExacts = exacts;
        Vue v;
        if (test == 0) {
            v.code = m.CalculModele(a, b);
        } else {
            m.nomPole[1] = a;
            m.nomPole[2] = b;
            m.PolesDefinis();
            m.InitialisationCalculModele();
            if (test == 1) m.TestMET();
            else m.TestMEN();
            v.code = m.resultatModelisation;
            m.FinCalculModele();
        }
        const auto& mo = *m.modeleAC;
        v.type = mo.typeModele;
        if (!mo.correct) return v;
        {
            CFormePolynomiale::TexteBorne borne(CCreateurFormule2D::TermesAtteignantLaLargeur(1976));
            v.thevenin = mo.TexteDesFormulesEtValeurs(true);
            v.norton = mo.TexteDesFormulesEtValeurs(false);
        }
        for (const auto* l : {mo.femAC.get(), mo.intensiteCourtCircuitAC.get(), mo.impedance.get()}) {
            v.valeurs.push_back(l->leModule->valeur);
            v.valeurs.push_back(l->argument->valeur);
            if (const auto* e = dynamic_cast<const CFractionComplexeExacte*>(l->fractionComplexe.get());
                e && e->EstExacte()) {
                ++v.exactes;
                const auto [n, d] = e->Polynomes();
                v.polynomes.insert(n);
                v.polynomes.insert(d);
            }
        }
        return v;
    }
    // The value a value line writes ("Zeq = 1.27 kΩ"): its number times its unit prefix.
    static double ValeurDeLaLigne(const std::string& ligne) {
        const auto egal = ligne.find(" = ");
        if (egal == std::string::npos) return std::nan("");
        const char* debut = ligne.c_str() + egal + 3;
        char* fin = nullptr;
        const double v = std::strtod(debut, &fin);
        if (fin == debut) return std::nan("");
        std::string reste(fin);
        if (!reste.empty() && reste[0] == ' ') reste.erase(0, 1);
        static const std::pair<const char*, double> prefixes[] = {
            {"p", 1e-12}, {"n", 1e-9}, {"\u00b5", 1e-6}, {"\u03bc", 1e-6}, {"u", 1e-6},
            {"m", 1e-3},  {"k", 1e3},  {"M", 1e6},       {"G", 1e9}};
        for (const auto& [p, f] : prefixes)
            if (reste.rfind(p, 0) == 0 && reste.size() > std::strlen(p)) return v * f;
        return v;
    }
    // The value lines of a view of a model with a source: the source's modulus (line 3)
    // and the impedance's (line 7), as the oracle gives them to the digits written.
    static void LignesSelonOracle(const std::vector<std::string>& lignes, Complexe source, Complexe z) {
        ASSERT_EQ(lignes.size(), 9u);
        for (const auto& [k, attendu] : {std::pair{3, std::abs(source)}, std::pair{7, std::abs(z)}}) {
            const double lu = ValeurDeLaLigne(lignes[static_cast<size_t>(k)]);
            EXPECT_NEAR(lu, attendu, 5e-3 * attendu) << lignes[static_cast<size_t>(k)];
        }
    }
    // Both views of the model between the nets' labels, with the oracle's values.
    void Comparer(const std::shared_ptr<CSchema>& schema, ReseauAC o, int p, int q, const std::string& a,
                  const std::string& b) {
        for (int test : {0, 1, 2}) {
            SCOPED_TRACE(test == 0 ? "modeller" : test == 1 ? "Thevenin test" : "Norton test");
            const Vue formes = Calculer(schema, a, b, false, test);
            const Vue exact = Calculer(schema, a, b, true, test);
            ASSERT_EQ(formes.code, Code::kModeleCalcule);
            ASSERT_EQ(exact.code, formes.code);
            EXPECT_EQ(exact.type, formes.type);
            EXPECT_EQ(exact.thevenin, formes.thevenin);
            EXPECT_EQ(exact.norton, formes.norton);
            ASSERT_EQ(exact.valeurs.size(), formes.valeurs.size());
            for (size_t k = 0; k < exact.valeurs.size(); ++k)
                EXPECT_TRUE(Proche(exact.valeurs[k], formes.valeurs[k])) << k << ": " << exact.valeurs[k] << " against "
                                                                         << formes.valeurs[k];
            EXPECT_EQ(formes.exactes, 0);
            if (exact.exactes == 0) continue;
            ++exacts;
            EXPECT_EQ(exact.exactes, 3);
            // A source with an impedance: E and Z over one denominator (Thevenin), or Z and
            // I over one (Norton), so fewer than six polynomials.
            if (exact.type == T::kSourceEtResistance) {
                EXPECT_LE(exact.polynomes.size(), 5u);
            }
            const auto attendu = echelles_modele::OracleAC(o, *schema, p, q);
            if (exact.type == T::kSourceEtResistance) {
                EXPECT_PRED2(echelles_modele::ProcheC, std::polar(exact.valeurs[0], exact.valeurs[1]), attendu.voc);
                EXPECT_PRED2(echelles_modele::ProcheC, std::polar(exact.valeurs[2], exact.valeurs[3]), attendu.isc);
            }
            EXPECT_PRED2(echelles_modele::ProcheC, std::polar(exact.valeurs[4], exact.valeurs[5]), attendu.z);
            if (exact.type == T::kSourceEtResistance) {
                LignesSelonOracle(exact.thevenin, attendu.voc, attendu.z);
                LignesSelonOracle(exact.norton, attendu.isc, attendu.z);
            }
        }
    }
    int exacts = 0;
};

TEST_F(ModeleExact, RandomLaddersGiveTheLinesOfTheFormsModel) {
    std::mt19937 gen(4127);
    for (int essai = 0; essai < 6; ++essai) {
        const int n = 5 + static_cast<int>(gen() % 3);
        int p = 2 + static_cast<int>(gen() % static_cast<unsigned>(n));
        int q = static_cast<int>(gen() % 2);
        if (gen() % 2) std::swap(p, q);
        SCOPED_TRACE(std::to_string(n) + " sections, nets " + std::to_string(p) + " and " + std::to_string(q));
        echelles_modele::Echelle e = echelles_modele::Dessiner(n, true, gen, {p, q});
        Comparer(e.schema, e.ac, p, q, e.etiquettes[p], e.etiquettes[q]);
    }
    EXPECT_GE(exacts, 8);
}

// After the calculation, the exact elements read the user's literals: a value changed
// in the circuit changes the model's values as a new calculation gives them, and a
// renamed component is written with its new name.
TEST_F(ModeleExact, TheExactModelFollowsTheUsersValuesAndNames) {
    std::mt19937 gen(771);
    echelles_modele::Echelle e = echelles_modele::Dessiner(6, true, gen, {5, 0});
    CModeliseurDipoleAC m(e.schema);
    ASSERT_EQ(m.CalculModele(e.etiquettes[5], e.etiquettes[0]), Code::kModeleCalcule);
    const auto* z = dynamic_cast<const CFractionComplexeExacte*>(m.modeleAC->impedance->fractionComplexe.get());
    ASSERT_TRUE(z && z->EstExacte());
    // R1, the first section's resistor.
    auto r1 = e.schema->GetLitteralDeNotation("R1");
    ASSERT_TRUE(r1);
    ASSERT_EQ(r1->valeur, e.ac.elements[1].valeur);
    r1->valeur *= 3;
    m.ChangementValeurNumerique();
    const double apres = m.modeleAC->impedance->leModule->valeur;
    CModeliseurDipoleAC n(e.schema);
    ASSERT_EQ(n.CalculModele(e.etiquettes[5], e.etiquettes[0]), Code::kModeleCalcule);
    EXPECT_PRED2(Proche, apres, n.modeleAC->impedance->leModule->valeur);
    e.ac.elements[1].valeur *= 3;
    EXPECT_PRED2(echelles_modele::ProcheC, echelles_modele::Valeur(*m.modeleAC->impedance),
                 echelles_modele::OracleAC(e.ac, *e.schema, 5, 0).z);
    // Changed again, then back: each time the values of a new calculation (the sums kept
    // at the values before are not read at others).
    for (const double facteur : {0.25, 4.0 / 3.0}) {
        r1->valeur *= facteur;
        e.ac.elements[1].valeur *= facteur;
        m.ChangementValeurNumerique();
        CModeliseurDipoleAC o(e.schema);
        ASSERT_EQ(o.CalculModele(e.etiquettes[5], e.etiquettes[0]), Code::kModeleCalcule);
        for (const auto& [lu, attendu] : {std::pair{m.modeleAC->impedance.get(), o.modeleAC->impedance.get()},
                                          std::pair{m.modeleAC->femAC.get(), o.modeleAC->femAC.get()}}) {
            EXPECT_PRED2(Proche, lu->leModule->valeur, attendu->leModule->valeur) << facteur;
            EXPECT_PRED2(Proche, lu->argument->valeur, attendu->argument->valeur) << facteur;
        }
        EXPECT_PRED2(echelles_modele::ProcheC, echelles_modele::Valeur(*m.modeleAC->impedance),
                     echelles_modele::OracleAC(e.ac, *e.schema, 5, 0).z);
    }
    // The literal renamed in the user's table: the model's texts follow it.
    const std::string avant = m.modeleAC->TexteDesFormulesEtValeurs(true)[1];
    ASSERT_NE(avant.find("R1 "), std::string::npos);
    ASSERT_TRUE(e.schema->ChangementNotationLitteral(r1, "Rx"));
    const std::string renomme = m.modeleAC->TexteDesFormulesEtValeurs(true)[1];
    EXPECT_EQ(renomme.find("R1 "), std::string::npos);
    EXPECT_NE(renomme.find("Rx"), std::string::npos);
}

} // namespace
