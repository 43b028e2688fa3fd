// The filter analysis with the transfer function's coefficients kept in the parts' forms
// (made as trees only when asked for) and its characteristic formulas kept as their
// recipes: on seeded random RC/RLC ladders, the same nature, order, texts and values as
// the analysis that holds every coefficient as a tree, and the transfer function and
// characteristic values of the complex nodal solve; and an analysis priced beyond what
// the process can still take, under an address-space limit, refused before anything of
// it is made, while the same one with room is made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "FiltresTestSupport.h"
#include "algebra/CPolynome.h"
#include "common/EspaceAdresses.h"
#include "common/ProcessusEnfant.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "platform/Sanitizers.h"

using namespace filtres_test;

namespace {

// For the length of a scope, the polynomials read from forms of that many terms or more
// keep their coefficients in the forms.
struct TermesDifferes {
    int64_t avant = CPolynome::termesDifferes;
    explicit TermesDifferes(int64_t t) { CPolynome::termesDifferes = t; }
    ~TermesDifferes() { CPolynome::termesDifferes = avant; }
    TermesDifferes(const TermesDifferes&) = delete;
    TermesDifferes& operator=(const TermesDifferes&) = delete;
};

// For the length of a scope, every analysis priced at that many bytes a term.
struct PrixParTerme {
    double avant = CAnalyseurFiltre::octetsParTerme;
    double avantArbres = CAnalyseurFiltre::octetsParTermeArbres;
    explicit PrixParTerme(double p) { CAnalyseurFiltre::octetsParTerme = CAnalyseurFiltre::octetsParTermeArbres = p; }
    ~PrixParTerme() {
        CAnalyseurFiltre::octetsParTerme = avant;
        CAnalyseurFiltre::octetsParTermeArbres = avantArbres;
    }
    PrixParTerme(const PrixParTerme&) = delete;
    PrixParTerme& operator=(const PrixParTerme&) = delete;
};

class FiltreCoefficientsTenusTest : public FiltreTest {};

bool Tenus(const CAnalyseurFiltre& a) {
    for (const auto* p : {&a.fta, &a.ftb, &a.ftc, &a.ftd})
        if (*p && (*p)->TermesTenus() > 0) return true;
    return false;
}

} // namespace

TEST_F(FiltreCoefficientsTenusTest, RandomLaddersGiveTheSameResultsAndTheNodalSolvesValues) {
    std::set<int> natures;
    int analyses = 0, parArbres = 0, parFormes = 0;
    for (const int64_t limite : Limites()) {
        LimiteDeveloppements l(limite);
        for (unsigned graine = 1; graine <= 60; ++graine) {
            SCOPED_TRACE(testing::Message() << "seed " << graine << ", limit " << limite);
            Recommencer();
            std::mt19937 g(graine * 7919u);
            auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
            auto valeur = [&g](double lo, double hi) {
                return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(g));
            };
            auto element = [&](int a, int b, bool serie) {
                // Mostly R in series and C across; L and the other kinds now and then.
                const int k = entier(0, 5);
                const int genre = k < 3 ? (serie ? 0 : 2) : k - 3;
                if (genre == 0) D("CResistance", a, b, Type::R, valeur(10, 1e4));
                else if (genre == 1) D("CInductance", a, b, Type::L, valeur(1e-4, 1));
                else D("CCondensateur", a, b, Type::C, valeur(1e-9, 1e-5));
            };
            D("CSourceTensionSinus", 0, 1, Type::E, 1);
            const int sections = entier(1, 3);
            for (int s = 1; s <= sections; ++s) {
                element(s, s + 1, true);
                if (s < sections || entier(0, 4) > 0) element(s + 1, 0, false);
            }
            // Read at the end, across the last series element now and then.
            if (entier(0, 4) == 0) D("CVoltmetreSinus", sections, sections + 1, Type::Voltmetre);
            else D("CVoltmetreSinus", 0, sections + 1, Type::Voltmetre);
            Allumer();
            ASSERT_TRUE(circuit);
            std::shared_ptr<CProprietesFiltre> p, q;
            CAnalyseurFiltre arbres(schema), formes(schema);
            {
                TermesDifferes t(std::numeric_limits<int64_t>::max());
                p = arbres.ProprietesFiltre(circuit->DonneesFiltre());
            }
            {
                TermesDifferes t(0);
                q = formes.ProprietesFiltre(circuit->DonneesFiltre());
            }
            ASSERT_EQ(q->filtreAnalyse, p->filtreAnalyse);
            if (!p->filtreAnalyse) continue;
            ++analyses;
            // An analysis whose characteristic formulas are made from its coefficients'
            // trees is priced for them; one without, or a compensated attenuator's, as a
            // text written from the forms.
            const double termes = static_cast<double>(formes.termesAnalyse);
            if (p->nature != 0 && p->nature != -1 && p->nature != 6 && p->nature != 7) {
                ++parArbres;
                EXPECT_DOUBLE_EQ(formes.prixAnalyse, CAnalyseurFiltre::octetsParTermeArbres * termes) << p->nature;
            } else {
                ++parFormes;
                EXPECT_DOUBLE_EQ(formes.prixAnalyse, CAnalyseurFiltre::octetsParTerme * termes) << p->nature;
            }
            EXPECT_FALSE(Tenus(arbres));
            EXPECT_TRUE(Tenus(formes));
            natures.insert(p->nature);
            EXPECT_EQ(q->nature, p->nature);
            EXPECT_EQ(q->ordre, p->ordre);
            EXPECT_EQ(q->texteFormuleFonctionTransfertComplexe, p->texteFormuleFonctionTransfertComplexe);
            EXPECT_EQ(q->textesTmax, p->textesTmax);
            EXPECT_EQ(q->textesFrequenceCoupure, p->textesFrequenceCoupure);
            EXPECT_EQ(q->texteValeursFonctionDeTransfert, p->texteValeursFonctionDeTransfert);
            EXPECT_DOUBLE_EQ(q->Tmax, p->Tmax);
            EXPECT_NEAR(q->frequenceCentrale, p->frequenceCentrale, 1e-12 * p->frequenceCentrale);
            EXPECT_DOUBLE_EQ(q->phiMax, p->phiMax);
            EXPECT_DOUBLE_EQ(q->phiMin, p->phiMin);
            EXPECT_DOUBLE_EQ(formes.pulsationCoupure1->valeur, arbres.pulsationCoupure1->valeur);
            EXPECT_DOUBLE_EQ(formes.pulsationTMax->valeur, arbres.pulsationTMax->valeur);
            // The Bode plots' points: the numeric transfer function, the same but for the
            // order of the coefficients' sums (a few units of the last place: the trees
            // sum a coefficient's terms in their order, the forms in theirs), and the
            // nodal solve's.
            for (double f : {0.3, 17.0, 640.0, 3.1e4, 9.0e5}) {
                SCOPED_TRACE(f);
                p->fonctionTransfertNumerique->ApplicationNumerique(f);
                q->fonctionTransfertNumerique->ApplicationNumerique(f);
                ASSERT_EQ(q->fonctionTransfertNumerique->valeursDefinies, p->fonctionTransfertNumerique->valeursDefinies);
                if (!q->fonctionTransfertNumerique->valeursDefinies) continue;
                EXPECT_DOUBLE_EQ(q->fonctionTransfertNumerique->valeurModule, p->fonctionTransfertNumerique->valeurModule);
                EXPECT_DOUBLE_EQ(q->fonctionTransfertNumerique->valeurArgument,
                                 p->fonctionTransfertNumerique->valeurArgument);
                const Complexe h = HOracle(2 * kPi * f);
                EXPECT_NEAR(q->fonctionTransfertNumerique->valeurModule, std::abs(h), 1e-9 * (1 + std::abs(h)));
            }
            // The characteristic values against the nodal solve.
            const double hmax = q->Tmax;
            if ((q->nature == 1 || q->nature == 2) && q->ordre == 1) {
                const double wc = formes.pulsationCoupure1->valeur;
                EXPECT_NEAR(std::abs(HOracle(wc)), hmax / std::sqrt(2.0), 1e-9 * hmax);
                const double bout = q->nature == 1 ? 1e-6 * wc : 1e6 * wc;
                EXPECT_NEAR(std::abs(HOracle(bout)), hmax, 1e-5 * hmax);
            } else if (q->nature == -2) {
                for (double w : {1.0, 1e3, 1e6}) EXPECT_NEAR(std::abs(HOracle(w)), hmax, 1e-9 * hmax);
            } else if (q->nature == 3) {
                EXPECT_NEAR(std::abs(HOracle(2 * kPi * q->frequenceCentrale)), hmax, 1e-9 * hmax);
            }
        }
    }
    EXPECT_GT(analyses, 60);
    EXPECT_GE(natures.size(), 3u);
    EXPECT_GT(parArbres, 0);
    EXPECT_GT(parFormes, 0);
}

// Analyses priced at 512 MiB, under an address-space limit that leaves 256 MiB or 2 GiB.
// Priced so before anything is made (a first-order low-pass), or only for its
// coefficients' trees, once its nature is told: with 256 MiB left it is refused before
// they are made (no polynomial, no numeric transfer function, the memory said rather than
// a stop), and made with 2 GiB. A third-order ladder, whose text is written from the
// forms, is not priced for the trees it does not make: made with 256 MiB left.
TEST_F(FiltreCoefficientsTenusTest, AnAnalysisPricedBeyondWhatTheProcessCanTakeIsRefusedBeforeItIsMade) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    struct Cas {
        const char* nom;
        bool echelle;     // the third-order RC ladder, else the first-order low-pass
        bool avant;       // priced at 512 MiB before anything is made, else for the trees
        rlim_t mib;       // left under the limit
        bool fait;        // the analysis made
    };
    const Cas cas[] = {
        {"low-pass, priced before, 256 MiB", false, true, 256, false},
        {"low-pass, priced before, 2 GiB", false, true, 2048, true},
        {"low-pass, priced for its trees, 256 MiB", false, false, 256, false},
        {"low-pass, priced for its trees, 2 GiB", false, false, 2048, true},
        {"ladder, priced for trees it does not make, 256 MiB", true, false, 256, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        processus_enfant::SansFaute([this, &c] {
            if (c.echelle) {
                D("CSourceTensionSinus", 0, 1, Type::E, 1);
                for (int s = 1; s <= 3; ++s) {
                    D("CResistance", s, s + 1, Type::R, 1000.0 * s);
                    D("CCondensateur", s + 1, 0, Type::C, 1e-7 / s);
                }
                D("CVoltmetreSinus", 0, 4, Type::Voltmetre);
            } else {
                DessinerPasseBasRC(1000, 1e-7);
            }
            Allumer();
            if (!circuit) return std::string("not switched on\n");
            CAnalyseurFiltre essai(schema);
            auto q = essai.ProprietesFiltre(circuit->DonneesFiltre());
            if (!q->filtreAnalyse) return std::string("not analysed\n");
            if (q->nature != (c.echelle ? 0 : 1)) return "nature " + std::to_string(q->nature) + "\n";
            if (essai.termesAnalyse <= 0) return std::string("no terms told\n");
            const double prix = 512.0 * 1048576.0;
            const double termes = static_cast<double>(essai.termesAnalyse);
            PrixParTerme prixParTerme(c.avant ? prix / termes : 1);
            CAnalyseurFiltre::octetsParTermeArbres = prix / termes;
            rlimit avant{};
            getrlimit(RLIMIT_AS, &avant);
            CAnalyseurFiltre analyseur(schema);
            if (!espace_adresses::BornerAPlus(static_cast<long>(c.mib << 20))) return std::string("no limit set\n");
            auto p = analyseur.ProprietesFiltre(circuit->DonneesFiltre());
            setrlimit(RLIMIT_AS, &avant);
            std::string faux;
            if (p->filtreAnalyse != c.fait) faux += c.fait ? "refused\n" : "made\n";
            if (c.fait) {
                if (p->nature != q->nature) faux += "nature " + std::to_string(p->nature) + "\n";
                if (p->texteFormuleFonctionTransfertComplexe != q->texteFormuleFonctionTransfertComplexe)
                    faux += "another text\n";
                return faux;
            }
            if (std::abs(analyseur.prixAnalyse - prix) > 1) faux += "priced " + std::to_string(analyseur.prixAnalyse) + "\n";
            if (!analyseur.analyseArretee || analyseur.arretParUtilisateur) faux += "not refused for memory\n";
            if (analyseur.fta || analyseur.ftc || analyseur.fonctionTransfertNumerique) faux += "something kept\n";
            if (analyseur.Tmax->formule || analyseur.pulsationCoupure1->formule) faux += "a formula made\n";
            if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += "the engine still claimed\n";
            if (ModuleExpAlg::errExp != 1) faux += "an error left\n";
            return faux;
        });
    }
#endif
}
