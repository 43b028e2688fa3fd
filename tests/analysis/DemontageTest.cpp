// What a driver's results and analysis hold, given up when they are emptied: with the
// driver's background release on, every object of them (the literals' formulas and
// fractions, an AC reading's complex fraction and its partners', the states, the
// branches, nodes, meshes and models) outlives the emptying until the thread that gives
// results up destroys it, in DC and after a change to AC as well; with it off, as for
// any driver by default, they are destroyed where they are emptied. Under an open guard
// of the polynomial library nothing is handed over: it is destroyed there, since what
// it holds may be filed on that thread. What follows is right: switched on again, the
// readings equal the independent solve's.
#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "OracleAC.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "analysis/CCircuit.h"
#include "analysis/CDemontage.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace {

struct Retenue {
    Retenue() { platform::RetenirAbandons(true); }
    ~Retenue() { platform::RetenirAbandons(false); }
};

struct Temoins {
    std::vector<std::weak_ptr<const void>> objets;
    std::vector<std::string> noms;
    void Ajouter(const std::shared_ptr<const void>& o, const std::string& nom) {
        if (!o) return;
        objets.emplace_back(o);
        noms.push_back(nom);
    }
    void Litteral(const CLitteral& l) {
        Ajouter(l.formuleFraction.Contenu(), l.Notation() + " fraction");
        Ajouter(l.formule.FractionExacte(), l.Notation() + " exact fraction");
        if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l)) {
            Ajouter(c->fractionComplexe, l.Notation() + " complex fraction");
            for (const auto& p : {c->leModule, c->argument})
                if (p) Ajouter(p->formule.FractionExacte(), p->Notation() + " exact fraction"),
                       Ajouter(p->formuleFraction.Contenu(), p->Notation() + " fraction");
        }
    }
    std::size_t Vivants() const {
        std::size_t n = 0;
        for (const auto& o : objets) n += !o.expired();
        return n;
    }
    std::string Vivants(bool vivants) const {
        std::string m;
        for (std::size_t k = 0; k < objets.size(); ++k)
            if (objets[k].expired() != vivants) m += noms[k] + "; ";
        return m;
    }
};

class Demontage : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        platform::RetenirAbandons(false);
        platform::AttendreAbandons();
    }

    // A ladder of six sections (for the resolution thread), a voltmeter on the last node,
    // its values set; in AC its shunts capacitors.
    void Dessiner(bool ac) {
        schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
        dessin_test::Dessin d(*schema);
        source = d.Dipole(ac ? "CSourceTensionSinus" : "CSourceTension", 0, 1);
        // Every other series resistor first: two of them share a row of the board.
        serie.assign(6, nullptr);
        for (int premier : {2, 1})
            for (int k = premier; k <= 6; k += 2) serie[static_cast<std::size_t>(k - 1)] = d.Dipole("CResistance", k, k + 1);
        d.Masse(0);
        for (int k = 1; k <= 6; ++k) shunt.push_back(d.Dipole(ac ? "CCondensateur" : "CResistance", k + 1, 0));
        voltmetre = d.Dipole(ac ? "CVoltmetreSinus" : "CVoltmetre", 7, 0);
        d.Construire();
        for (std::size_t k = 0; k < serie.size(); ++k) {
            serie[k]->GetLitteral()->valeur = 100.0 * static_cast<double>(k + 2);
            auto z = shunt[k]->GetLitteral();
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(z)) z = c->leModule;
            z->valeur = ac ? 1e-6 * static_cast<double>(k + 1) : 150.0 * static_cast<double>(k + 1);
        }
        simulateur = std::make_unique<CSimulateur>(schema, 0);
        if (ac) simulateur->NouveauRegime(1, schema);
    }

    // Switched on; the voltmeter's reading (its modulus in AC, both sides rms) that of an
    // independent nodal solve.
    void Allumer() {
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        const bool ac = schema->Regime() == 1;
        oracle_ac::Reseau reseau;
        if (ac) reseau.omega = 2 * 3.14159265358979323846 * std::dynamic_pointer_cast<CSchemaAC>(schema)->GetFrequence()->valeur();
        auto valeur = [](const std::shared_ptr<CBloc>& b) {
            auto l = b->GetLitteral();
            auto z = std::dynamic_pointer_cast<CLitteralComplexe>(l);
            return z ? z->leModule->valeur : l->valeur;
        };
        for (std::size_t k = 0; k < serie.size(); ++k) {
            const int n = static_cast<int>(k) + 1;
            reseau.Ajouter({oracle_ac::Type::R, n, n + 1, valeur(serie[k])});
            reseau.Ajouter({ac ? oracle_ac::Type::C : oracle_ac::Type::R, 0, n + 1, valeur(shunt[k])});
        }
        reseau.Ajouter({oracle_ac::Type::E, 0, 1, valeur(source)});
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(reseau.Resoudre(v, i));
        const auto lu = circuit->Litteraux()->GetLitteral(voltmetre->GetLitteral()->Notation());
        ASSERT_TRUE(lu);
        const oracle_ac::Complexe attendu = v[0] - v[7];
        if (auto z = std::dynamic_pointer_cast<CLitteralComplexe>(lu)) {
            EXPECT_NEAR(z->leModule->valeur, std::abs(attendu), 1e-9 * std::abs(attendu));
        } else {
            EXPECT_NEAR(lu->valeur, attendu.real(), 1e-9 * std::abs(attendu));
        }
    }

    // Every object of the driver's results and analysis.
    Temoins Resultat() const {
        Temoins t;
        const auto& solution = simulateur->solution;
        for (int32_t k = 1; k <= solution->litteraux->Count(); ++k) t.Litteral(*solution->litteraux->LitteralNumero(k));
        t.Ajouter(solution->selecteurEtat, "selector");
        for (int32_t n = 1; n <= solution->selecteurEtat->NombreEtats(); ++n) {
            auto e = solution->selecteurEtat->EtatNumero(n);
            t.Ajouter(e, "state");
            for (const auto& liste : {e->litterauxCalcules, e->litterauxMesures})
                for (int32_t k = 1; k <= liste->Count(); ++k) t.Litteral(*liste->LitteralNumero(k));
        }
        const auto& structure = simulateur->laStructure;
        for (const auto& b : structure->branche) {
            t.Ajouter(b, "branch");
            for (const auto& l : {b->intensite, b->tension}) t.Ajouter(l, "branch unknown");
        }
        for (const auto& e : structure->equipotentielle) t.Ajouter(e, "node"), t.Ajouter(e->potentiel, "potential");
        for (const auto& m : structure->maille) t.Ajouter(m, "mesh");
        for (int n = 1; n <= structure->dipoles->Count(); ++n) t.Ajouter(structure->dipoles->DipoleNumero(n), "model");
        return t;
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CBloc> source, voltmetre;
    std::vector<std::shared_ptr<CBloc>> serie, shunt;
};

} // namespace

TEST_F(Demontage, AnEmptiedResultIsDestroyedInTheBackgroundWhenTheDriverSaysSo) {
    for (const bool ac : {false, true})
        for (const bool enFond : {true, false}) {
            SCOPED_TRACE(std::string(ac ? "AC" : "DC") + (enFond ? ", in the background" : ", in place"));
            ASSERT_NO_FATAL_FAILURE(Dessiner(ac));
            // Set before the change of regime for AC: the new chain keeps it.
            if (enFond) {
                simulateur = std::make_unique<CSimulateur>(schema, 0);
                simulateur->AbandonsEnFond(true);
                if (ac) {
                    simulateur->NouveauRegime(1, schema);
                }
            }
            ASSERT_NO_FATAL_FAILURE(Allumer());
            const Temoins t = Resultat();
            ASSERT_GT(t.objets.size(), 60u);
            if (ac) {
                EXPECT_NE(t.Vivants(true).find("complex fraction"), std::string::npos);
            }
            {
                Retenue retenue;
                // The switch-off's discarding of the results and the analysis.
                simulateur->StructureModifiee(false);
                EXPECT_FALSE(simulateur->GetCircuit()->EstEnFonctionnement());
                if (enFond) {
                    EXPECT_EQ(t.Vivants(), t.objets.size()) << t.Vivants(false);
                    EXPECT_TRUE(platform::DestructionsEnCours());
                } else {
                    EXPECT_EQ(t.Vivants(), 0u) << t.Vivants(true);
                }
            }
            platform::AttendreAbandons();
            EXPECT_EQ(t.Vivants(), 0u) << t.Vivants(true);
            ASSERT_NO_FATAL_FAILURE(Allumer());
            simulateur.reset();
            schema.reset();
            serie.clear();
            shunt.clear();
        }
}

TEST_F(Demontage, UnderAGuardOfThePolynomialLibraryNothingIsHandedOver) {
    for (const bool garde : {false, true}) {
        SCOPED_TRACE(garde ? "a guard open" : "no guard");
        auto objet = std::make_shared<std::vector<int>>(1000, 1);
        std::weak_ptr<const void> temoin = objet;
        Retenue retenue;
        {
            std::unique_ptr<ModuleMemoirePolynomes::Sorties> sorties;
            if (garde) {
                sorties = std::make_unique<ModuleMemoirePolynomes::Sorties>(std::initializer_list<fmpz_mpoly_struct*>{});
            }
            EXPECT_EQ(ModuleMemoirePolynomes::gSortiesOuvertes(), garde);
            CDemontage demontage(true);
            demontage.Garder(std::move(objet));
        }
        EXPECT_EQ(temoin.expired(), garde);
    }
}

// A polynomial of big integers (whole pages of the library's integers) made on a
// computation thread that has ended, given up: the system may give the thread that
// gives results up the ended thread's place, and the library then takes the integers
// back into that thread's list of free ones. That list goes back when the thread ends,
// as a computation thread's does: nothing is left (the sanitizers' leak check).
TEST_F(Demontage, TheThreadThatGivesResultsUpGivesTheLibrarysCachesBack) {
    struct Polynome {
        fmpz_mpoly_ctx_t ctx;
        fmpz_mpoly_t p;
        Polynome() {
            fmpz_mpoly_ctx_init(ctx, 2, ORD_LEX);
            fmpz_mpoly_init(p, ctx);
        }
        ~Polynome() {
            fmpz_mpoly_clear(p, ctx);
            fmpz_mpoly_ctx_clear(ctx);
        }
    };
    for (int essai = 0; essai < 3; ++essai) {
        std::shared_ptr<Polynome> polynome;
        {
            platform::Thread calcul;
            ASSERT_TRUE(calcul.Run([&polynome] {
                ModuleMemoirePolynomes::gInstallation();
                auto q = std::make_shared<Polynome>();
                fmpz_t c;
                fmpz_init(c);
                for (ulong k = 0; k < 12000; ++k) {
                    fmpz_set_ui(c, 3);
                    fmpz_pow_ui(c, c, 80 + k % 50);
                    const ulong exposants[2] = {k, k % 7};
                    fmpz_mpoly_set_coeff_fmpz_ui(q->p, c, exposants, q->ctx);
                }
                fmpz_clear(c);
                polynome = std::move(q);
            }));
            calcul.Join();
        }
        std::weak_ptr<const void> temoin = polynome;
        {
            CDemontage demontage(true);
            demontage.Garder(std::move(polynome));
        }
        platform::AttendreAbandons();
        EXPECT_TRUE(temoin.expired());
    }
}
