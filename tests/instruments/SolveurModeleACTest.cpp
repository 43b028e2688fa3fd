// The AC model solver replaces the impedances by their formulas in the formulas the
// model reads (the poles' potentials, or the test source's current) and nowhere else:
// the model's formula and value lines are the very lines of a solver that replaces
// them in every branch and potential, on an RC ladder, on seeded random RLC networks
// with random pole pairs (current source test) and on current sources in series with
// an impedance (voltage source test).
#include <gtest/gtest.h>

#include <random>

#include "DipoleTestSupport.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/CSolveurModeleAC.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

class SolveurRemplacantPartout : public CSolveurModeleAC {
public:
    void RemplacementImpedancesParFormules() override { CSolveurAC::RemplacementImpedancesParFormules(); }
};

class SolveurModeleAC : public ModeliseurTest<CModeliseurDipoleAC> {
public:
    using Lignes = std::vector<std::string>;
    // The model's lines (Thevenin then Norton form) between nets p and q.
    Lignes Modele(const CircuitDessine& c, int p, int q) {
        const int32_t code = modeliseur->CalculModele(c.poles.at(p), c.poles.at(q));
        EXPECT_EQ(code, Code::kModeleCalcule) << modeliseur->ErreurAnalyseStructure();
        Lignes l = modeliseur->modeleAC->TexteDesFormulesEtValeurs(true);
        const Lignes n = modeliseur->modeleAC->TexteDesFormulesEtValeurs(false);
        l.insert(l.end(), n.begin(), n.end());
        return l;
    }
    // The lines of this solver and of the one that replaces everywhere; the model type.
    int32_t Comparer(const CircuitDessine& c, int p, int q) {
        modeliseur->solveurAC = std::make_shared<CSolveurModeleAC>();
        const Lignes ici = Modele(c, p, q);
        const int32_t type = modeliseur->modeleAC->typeModele;
        modeliseur->solveurAC = std::make_shared<SolveurRemplacantPartout>();
        const Lignes partout = Modele(c, p, q);
        EXPECT_EQ(modeliseur->modeleAC->typeModele, type);
        EXPECT_EQ(ici, partout);
        // No impedance is left in the formulas: besides the model's own Zeq, no Z.
        for (std::string ligne : ici) {
            for (auto k = ligne.find("Zeq"); k != std::string::npos; k = ligne.find("Zeq")) ligne.erase(k, 3);
            EXPECT_EQ(ligne.find('Z'), std::string::npos) << ligne;
        }
        return type;
    }
};

TEST_F(SolveurModeleAC, RCLadderGivesTheSameLines) {
    CircuitDessine c(true);
    c.D("CSourceTensionSinus", 0, 1, 5);
    for (int k = 1; k <= 4; ++k) {
        c.D("CResistance", k, k + 1, 100.0 * k);
        c.D("CCondensateur", 0, k + 1, 1e-6 * k);
    }
    Dessiner(c, {5, 0, 3});
    EXPECT_EQ(Comparer(c, 5, 0), T::kSourceEtResistance);
    EXPECT_EQ(Comparer(c, 3, 5), T::kSourceEtResistance);
}

TEST_F(SolveurModeleAC, RandomRLCNetworksGiveTheSameLines) {
    std::mt19937 gen(2718);
    for (int essai = 0; essai < 8; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int nets = 3 + static_cast<int>(gen() % 2);
        CircuitDessine c(true);
        auto passif = [&](int a, int b) {
            const double v = 1 + static_cast<double>(gen() % 50);
            switch (gen() % 3) {
            case 0: c.D("CResistance", a, b, 10 * v); break;
            case 1: c.D("CInductance", a, b, v * 1e-3); break;
            default: c.D("CCondensateur", a, b, v * 1e-7); break;
            }
        };
        for (int k = 1; k < nets; ++k) {
            c.D("CResistance", k - 1, k, 10.0 + static_cast<double>(gen() % 500));
            passif(k - 1, k);
            passif(0, k);
        }
        const int a = static_cast<int>(gen() % static_cast<unsigned>(nets));
        c.D("CSourceTensionSinus", a, nets, 1 + static_cast<double>(gen() % 10));
        c.D("CCondensateur", (a + 1) % nets, nets, 1e-6);
        const int p = static_cast<int>(gen() % static_cast<unsigned>(nets + 1));
        const int q = (p + 1 + static_cast<int>(gen() % static_cast<unsigned>(nets))) % (nets + 1);
        Dessiner(c, {p, q});
        Comparer(c, p, q);
    }
}

TEST_F(SolveurModeleAC, CurrentSourcesGiveTheSameLines) {
    for (const char* passif : {"CResistance", "CCondensateur", "CInductance"}) {
        SCOPED_TRACE(passif);
        const double valeur = std::string(passif) == "CResistance" ? 40 : 1e-3;
        {
            // In series with an impedance alone: the current source test cannot run,
            // the voltage source test reads the current of its own branch.
            CircuitDessine c(true);
            c.D("CSourceCourantSinus", 0, 1, 2);
            c.D(passif, 1, 2, valeur);
            Dessiner(c, {0, 2});
            EXPECT_EQ(Comparer(c, 0, 2), T::kSourceCourantSeule);
        }
        {
            // With an impedance across the poles as well.
            CircuitDessine c(true);
            c.D("CSourceCourantSinus", 0, 1, 2);
            c.D(passif, 1, 2, valeur);
            c.D("CCondensateur", 0, 3, 1e-6);
            c.D("CResistance", 3, 2, 20);
            Dessiner(c, {0, 2});
            EXPECT_EQ(Comparer(c, 0, 2), T::kSourceEtResistance);
        }
    }
}

} // namespace
