// A large equivalent-dipole model is read from the test source's voltage or current
// alone, solved by Cramer's rule without the rest of the state. On seeded random
// meshed networks (DC resistors, AC R, L and C), between random nets: the model is
// the one the whole state gives (its type, its sources' turns, every formula and
// value line in both forms, its documents), it matches the nodal solves written in
// the tests (exact rationals in DC, std::complex in AC), the reading alone was taken,
// and under the document's bound of the forms' texts every line is the whole one or
// left out as the whole one is.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CLecturesParalleles.h"
#include "analysis/ReglageLecturesParalleles.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "geometry/CCadre.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/CSolveurModele.h"
#include "instruments/CSolveurModeleAC.h"

using namespace dipole_test;
using namespace echelles_modele;
namespace Code = CodeResultatModelisation;

namespace {

// Counts the derivations made from the source's reading alone.
template <class Base>
class SolveurTemoin : public Base {
public:
    void FormulesThevenin(const CDipoleSourceCourant& s) override {
        lectures += this->grandeurSource != nullptr;
        Base::FormulesThevenin(s);
    }
    void FormulesNorton(const CDipoleSourceTension& s) override {
        lectures += this->grandeurSource != nullptr;
        Base::FormulesNorton(s);
    }
    int lectures = 0;
};

// A random meshed network on nets 0 (the ground) to n - 1: a source from the ground to
// the last net, a chain of links from net 1 to it, a diagonal over every other link, a
// shunt to the ground from every net, and two links at random; labels on p and q.
struct Reseau {
    std::shared_ptr<CircuitDessine> c;
    ReseauAC ac;
    ReseauDC dc;
};

Reseau Dessiner(std::mt19937& gen, bool enAC, int n, int p, int q) {
    Reseau r;
    r.c = std::make_shared<CircuitDessine>(enAC);
    auto resistance = [&](int a, int b) {
        const long long v = enAC ? 10 * (1 + static_cast<long long>(gen() % 100)) : 1 + static_cast<long long>(gen() % 3);
        r.c->D("CResistance", a, b, static_cast<double>(v));
        r.ac.Ajouter(ReseauAC::R, a, b, static_cast<double>(v));
        r.dc.Ajouter(ReseauDC::R, a, b, v);
    };
    auto passif = [&](int a, int b) {
        if (!enAC) return resistance(a, b);
        const double v = 1 + static_cast<double>(gen() % 50);
        switch (gen() % 3) {
        case 0: return resistance(a, b);
        case 1:
            r.c->D("CInductance", a, b, v * 1e-3);
            r.ac.Ajouter(ReseauAC::L, a, b, v * 1e-3);
            return;
        default:
            r.c->D("CCondensateur", a, b, v * 1e-7);
            r.ac.Ajouter(ReseauAC::C, a, b, v * 1e-7);
            return;
        }
    };
    const int s = n - 1;
    const long long e = 1 + static_cast<long long>(gen() % 20);
    r.c->D(enAC ? "CSourceTensionSinus" : "CSourceTension", 0, s, static_cast<double>(e));
    r.ac.Ajouter(ReseauAC::E, 0, s, static_cast<double>(e));
    r.dc.Ajouter(ReseauDC::E, 0, s, e);
    for (int k = 1; k < s; ++k) {
        resistance(k, k + 1);
        if (k % 2 == 1 && k + 2 <= s) passif(k, k + 2);
        passif(0, k);
    }
    for (int k = 0; k < 2; ++k) {
        const int a = 1 + static_cast<int>(gen() % static_cast<unsigned>(s - 1));
        const int b = a + 2 + static_cast<int>(gen() % 2);
        if (b <= s) passif(a, b);
    }
    r.c->Construire({p, q});
    return r;
}

constexpr int32_t kLargeur = 1976;

// Both forms' lines.
std::vector<std::string> Lignes(const CModeleBipolaire& m) {
    std::vector<std::string> lignes;
    for (bool thevenin : {true, false}) {
        const auto l = m.TexteDesFormulesEtValeurs(thevenin);
        lignes.insert(lignes.end(), l.begin(), l.end());
    }
    return lignes;
}

// What a document at the width makes of lines: each line whose lower bound stays
// below the width, the others left out.
std::vector<std::string> Montrees(const std::vector<std::string>& lignes) {
    std::vector<std::string> montrees;
    for (const auto& l : lignes)
        montrees.push_back(CCreateurFormule2D::LargeurMinimale(l, kLargeur) >= kLargeur ? std::string("(left out)") : l);
    return montrees;
}

// A document's page and the frames of its elements.
std::string Resume(const CDocument2D& d) {
    std::string r = std::to_string(d.LargeurDesPages()) + "x" + std::to_string(d.HauteurDesPages());
    const CCadre tout(-100000, -100000, 200000, 200000);
    for (const auto& e : d.ElementsContenusDansRectangle(&tout, 1)) {
        const auto c = e->GetCadre();
        r += " [" + std::to_string(c->gauche()) + " " + std::to_string(c->haut()) + " " +
             std::to_string(c->largeur()) + " " + std::to_string(c->hauteur()) + "]";
    }
    return r;
}

class ModeleSourceSeule : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // The same model both ways, each against the oracle; true when the reading alone
    // was taken.
    template <class Modeliseur, class Solveur, class Verifier>
    static bool Comparer(const Reseau& r, int p, int q, Verifier verifier) {
        Modeliseur seule(r.c->schema), entiere(r.c->schema);
        auto temoin = std::make_shared<SolveurTemoin<Solveur>>();
        auto sansLecture = std::make_shared<SolveurTemoin<Solveur>>();
        sansLecture->lectureDeLaSourceSeule = false;
        if constexpr (std::is_same_v<Modeliseur, CModeliseurDipoleAC>) {
            seule.solveurAC = temoin;
            entiere.solveurAC = sansLecture;
        } else {
            seule.solveur = temoin;
            entiere.solveur = sansLecture;
        }
        const std::string a = r.c->poles.at(p), b = r.c->poles.at(q);
        EXPECT_EQ(entiere.CalculModele(a, b), Code::kModeleCalcule);
        EXPECT_EQ(seule.CalculModele(a, b), Code::kModeleCalcule);
        EXPECT_EQ(sansLecture->lectures, 0);
        if (::testing::Test::HasFailure()) return false;
        verifier(seule);
        verifier(entiere);
        EXPECT_EQ(seule.TypeModele(), entiere.TypeModele());
        EXPECT_EQ(seule.modele->sourceTensionModelePermutee, entiere.modele->sourceTensionModelePermutee);
        EXPECT_EQ(seule.modele->sourceCourantModelePermutee, entiere.modele->sourceCourantModelePermutee);
        const auto lignes = Lignes(*entiere.modele);
        EXPECT_EQ(Lignes(*seule.modele), lignes);
        {
            // Under the document's bound: each line the whole one, or left out as it is.
            CFormePolynomiale::TexteBorne borne(CCreateurFormule2D::TermesAtteignantLaLargeur(kLargeur));
            const auto bornees = Lignes(*seule.modele);
            EXPECT_EQ(Montrees(bornees), Montrees(lignes));
        }
        for (bool thevenin : {true, false}) {
            auto da = seule.Document2DModele(thevenin), db = entiere.Document2DModele(thevenin);
            EXPECT_TRUE(da && db);
            if (da && db) {
                EXPECT_EQ(Resume(*da), Resume(*db)) << (thevenin ? "Thevenin" : "Norton");
            }
        }
        return temoin->lectures > 0;
    }
};

std::pair<int, int> Poles(std::mt19937& gen, int n) {
    const int p = 1 + static_cast<int>(gen() % static_cast<unsigned>(n - 1));
    const int q = (p + 1 + static_cast<int>(gen() % static_cast<unsigned>(n - 1))) % n;
    return {p, q};
}

// A random network of 7 nets and the two between which it is modelled.
struct Tirage {
    int p, q;
    Reseau r;
};
Tirage Tirer(std::mt19937& gen, bool enAC) {
    const int n = 7;
    const auto [p, q] = Poles(gen, n);
    return {p, q, Dessiner(gen, enAC, n, p, q)};
}

TEST_F(ModeleSourceSeule, RandomDCNetworksGiveTheWholeStatesModel) {
    std::mt19937 gen(7101);
    int lues = 0;
    for (int essai = 0; essai < 5; ++essai) {
        const auto [p, q, r] = Tirer(gen, false);
        SCOPED_TRACE(testing::Message() << "DC network " << essai << ", nets " << p << " and " << q);
        const AttenduDC a = OracleDC(r.dc, p, q);
        lues += Comparer<CModeliseurDipole, CSolveurModele>(
            r, p, q, [&a](const CModeliseurDipole& m) { VerifierModeleDC(*m.modele, a); });
    }
    // Most are read from the source alone.
    EXPECT_GE(lues, 3);
}

TEST_F(ModeleSourceSeule, RandomACNetworksGiveTheWholeStatesModel) {
    std::mt19937 gen(7102);
    int lues = 0;
    for (int essai = 0; essai < 4; ++essai) {
        const auto [p, q, r] = Tirer(gen, true);
        SCOPED_TRACE(testing::Message() << "AC network " << essai << ", nets " << p << " and " << q);
        const AttenduAC a = OracleAC(r.ac, *r.c->schema, p, q);
        lues += Comparer<CModeliseurDipoleAC, CSolveurModeleAC>(
            r, p, q, [&a](const CModeliseurDipoleAC& m) { VerifierModeleAC(*m.modeleAC, a); });
    }
    EXPECT_GE(lues, 3);
}

// The model read from the source alone on workers (the affine parts reduced side by
// side, then the elements' denominators and the three elements replaced side by side,
// then described together side by side): the lines, both forms, that one thread
// gives, and the nodal solve's values.
TEST_F(ModeleSourceSeule, ACModelsMadeOnWorkersAreTheOnesMadeOnOneThread) {
    ReglageLecturesParalleles reglage(1, std::numeric_limits<int64_t>::max());
    std::mt19937 gen(7103);
    int surOuvriers = 0;
    for (int essai = 0; essai < 4; ++essai) {
        const auto [p, q, r] = Tirer(gen, true);
        SCOPED_TRACE(testing::Message() << "AC network " << essai << ", nets " << p << " and " << q);
        const AttenduAC a = OracleAC(r.ac, *r.c->schema, p, q);
        std::vector<std::string> lignes[2];
        // The elements' moduli and arguments: their sums made side by side on workers
        // are those of one thread, to the last bit.
        std::vector<double> valeurs[2];
        for (int k = 0; k < 2; ++k) {
            CLecturesParalleles::filsAuPlus = k == 0 ? 1 : 4;
            CLecturesParalleles::termesMinimum = k == 0 ? std::numeric_limits<int64_t>::max() : 0;
            std::atomic<int> taches{0};
            CLecturesParalleles::avantUneTache = [&taches](std::size_t, bool ouvrier) {
                if (ouvrier) ++taches;
            };
            CModeliseurDipoleAC m(r.c->schema);
            auto temoin = std::make_shared<SolveurTemoin<CSolveurModeleAC>>();
            m.solveurAC = temoin;
            ASSERT_EQ(m.CalculModele(r.c->poles.at(p), r.c->poles.at(q)), Code::kModeleCalcule);
            VerifierModeleAC(*m.modeleAC, a);
            lignes[k] = Lignes(*m.modele);
            for (const auto* l : {m.modeleAC->femAC.get(), m.modeleAC->intensiteCourtCircuitAC.get(),
                                  m.modeleAC->impedance.get()})
                for (const auto* v : {l->leModule.get(), l->argument.get()}) valeurs[k].push_back(v ? v->valeur : -1);
            if (k == 0) EXPECT_EQ(taches.load(), 0);
            else surOuvriers += temoin->lectures > 0 && taches.load() > 0;
        }
        EXPECT_EQ(lignes[1], lignes[0]);
        ASSERT_EQ(valeurs[1].size(), valeurs[0].size());
        for (size_t k = 0; k < valeurs[0].size(); ++k)
            EXPECT_EQ(std::memcmp(&valeurs[1][k], &valeurs[0][k], sizeof(double)), 0)
                << k << ": " << valeurs[1][k] << " against " << valeurs[0][k];
    }
    EXPECT_GE(surOuvriers, 3);
}

} // namespace
