// Switching on, with the window's button, a resistor grid read on every node with a
// definition over two of its readings, Q = sqrt(U/V), when the memory fails after the
// solve: the readings' texts, Q's formula tree, the Solution and the list of
// definitions are made on the window's thread once the resolution thread has solved
// the grid. One allocation of that thread refused (the program's operator new, or the
// polynomial library's), at growing depths counted back from the press's last one:
// the circuit stays off and says that it is too large (in the message panel, or in the
// Solution's first lines when it is open), the definition is kept, no internal check
// fails, and once the memory is back the next press switches the grid on with Q's
// right value. Then the same switch-on in a child process whose address space is
// bounded, at growing bounds: each press ends either on with the right value or off
// with the message, never on the fatal path, and the press after the bound is lifted
// switches on.
#include <gtest/gtest.h>

#include <QApplication>

#include <sys/resource.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../analysis/GrilleCarree.h"
#include "../analysis/OracleAC.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "app/CMarquot.h"
#include "app/ISolveurCircuit.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "circuit/CDonneesGrandeur.h"
#include "common/EspaceAdresses.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "common/NouveauRefusable.h"
#include "common/ProcessusEnfant.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"
#include "platform/Sanitizers.h"

using namespace fenetre_test;

namespace {

// The window's solver, with `pendant` around its switch-on with the document's driver:
// the analysis and the readings' texts on the window's thread, the solve on the
// resolution thread between them.
class SolveurEncadre : public ISolveurCircuit {
public:
    SolveurEncadre(std::shared_ptr<ISolveurCircuit> s, std::function<void(const std::function<void()>&)> p)
        : solveur_(std::move(s)), pendant_(std::move(p)) {}
    bool Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) override {
        return solveur_->Allumer(schema, regime, messageEchec);
    }
    bool AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) override {
        bool r = false;
        pendant_([&] { r = solveur_->AllumerSimulateur(simulateur, messageEchec); });
        return r;
    }
    void Eteindre() override { solveur_->Eteindre(); }
    CSimulateur* Simulateur() const override { return solveur_->Simulateur(); }

private:
    std::shared_ptr<ISolveurCircuit> solveur_;
    std::function<void(const std::function<void()>&)> pendant_;
};

class MemoireApresResolutionFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        nouveau_refusable::Desarmer();
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }

    // The 3 × 3 grid read on every node (its resistors of their default values, a
    // 10 V source), with or without shunts, Q = sqrt(U/V) over the readings of the far
    // corner and of the centre, and Q's value by a nodal solve.
    void Grille(bool shunts = false) {
        auto& schema = pilote->Schema();
        const auto g = grille_carree::Dessiner(schema, 3, false, shunts, true);
        oracle_ac::Reseau oracle;
        oracle.masse = 0;
        oracle.omega = 1;
        auto noeud = [](int i, int j) { return i == 2 && j == 2 ? 0 : 1 + 3 * i + j; };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
                if (j + 1 < 3)
                    oracle.Ajouter({oracle_ac::Type::R, noeud(i, j), noeud(i, j + 1),
                                    g.horizontale[ui][uj]->GetLitteral()->valeur});
                if (i + 1 < 3)
                    oracle.Ajouter({oracle_ac::Type::R, noeud(i + 1, j), noeud(i, j),
                                    g.verticale[ui][uj]->GetLitteral()->valeur});
                if (shunts && noeud(i, j) != 0)
                    oracle.Ajouter({oracle_ac::Type::R, noeud(i, j), 0, g.shunt[ui][uj]->GetLitteral()->valeur});
            }
        g.source->GetLitteral()->valeur = 10;
        oracle.Ajouter({oracle_ac::Type::E, 0, noeud(0, 0), 10});
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        const double u = (v[static_cast<std::size_t>(noeud(0, 2))] - v[0]).real();
        const double w = (v[static_cast<std::size_t>(noeud(1, 1))] - v[0]).real();
        ASSERT_GT(u / w, 0.0);
        attendu = std::sqrt(u / w);
        CDonneesGrandeur d;
        d.notation = "Q";
        d.texteFormule = "sqrt(" + g.voltmetre[0][2]->GetLitteral()->Notation() + "/" +
                         g.voltmetre[1][1]->GetLitteral()->Notation() + ")";
        d.unite = "";
        texteQ = d.texteFormule;
        ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }

    // The press, with `pendant` around the button's action alone (the repaints that
    // follow it are Qt's, which a refusal does not unwind through).
    template <class Pendant>
    void Presser(Pendant pendant) {
        fenetre->Event_EnableMenuItems();
        pendant([this] { fenetre->Bouton("boutonONOFF")->trigger(); });
        QApplication::processEvents();
    }
    void Presser() {
        Presser([](const auto& action) { action(); });
    }

    // What is wrong with the window after a press, empty when nothing: on, Q's value
    // right; off (`refuse`), the memory message where the user reads it.
    std::string Faute(bool refuse, bool solutionOuverte) {
        std::string faux;
        // The definition, unsaved, is still the document's.
        bool gardee = false;
        for (const auto& d : pilote->Schema().DonneesGrandeursDefinies())
            gardee = gardee || (d && d->notation == "Q" && d->texteFormule == texteQ);
        if (!gardee) faux += "the definition of Q is lost\n";
        if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += "the engine is still claimed\n";
        const std::string trop = CSolveur::kMemoireInsuffisante;
        if (pilote->LeCircuitEstAllume()) {
            auto q = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral("Q");
            if (!q || std::fabs(q->valeur - attendu) > 1e-9 * attendu)
                faux += "Q reads " + (q ? std::to_string(q->valeur) : std::string("nothing")) + "\n";
            return faux;
        }
        if (!refuse) return faux + "off: " + fenetre->TexteMessage().toStdString() + "\n";
        if (solutionOuverte) {
            const std::string entete = EnTeteSolution(*fenetre);
            if (entete.rfind("Circuit not solved", 0) != 0 || entete.find(trop) == std::string::npos)
                faux += "the Solution reads \"" + entete + "\"\n";
        } else if (fenetre->TexteMessage().toStdString() != trop) {
            faux += "the message reads \"" + fenetre->TexteMessage().toStdString() + "\"\n";
        }
        return faux;
    }


    // The refusals of one kind at growing depths back from the press's last
    // allocation, `total` of them in a press; each refused press checked, then the
    // press with the memory back. The presses that ended off.
    template <class Armer, class Desarmer, class Refuse>
    int Refus(long total, bool solutionOuverte, Armer armer, Desarmer desarmer, Refuse refuse) {
        int eteints = 0;
        for (long recul = 1; recul < total; recul += 1 + recul / 3) {
            SCOPED_TRACE("refused " + std::to_string(recul) + " allocations before the press's end");
            if (pilote->LeCircuitEstAllume()) Presser();
            EXPECT_FALSE(pilote->LeCircuitEstAllume());
            bool echappee = false;
            Presser([&](const auto& action) {
                armer(total - recul);
                try {
                    action();
                } catch (const std::bad_alloc&) {
                    echappee = true;
                }
                desarmer();
            });
            EXPECT_FALSE(echappee) << "the refusal escaped the switch-on";
            const bool refusee = refuse();
            EXPECT_EQ(Faute(refusee, solutionOuverte), "");
            if (!refusee || pilote->LeCircuitEstAllume()) continue;
            ++eteints;
            Presser();
            EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
            EXPECT_EQ(Faute(false, solutionOuverte), "");
        }
        return eteints;
    }

    double attendu = 0;
    std::string texteQ;
};

} // namespace

// The program's operator new refused on the window's thread within the switch-on's
// resolution step, the Solution closed then open: that step's allocations there (the
// solve itself runs on the resolution thread; after it, the readings' texts and Q's
// tree) are counted first, then refused one by one from the end.
TEST_F(MemoireApresResolutionFenetre, ARefusedAllocationAfterTheSolveSaysTheCircuitIsTooLarge) {
    Grille();
    long avant = -1, total = 0;
    bool echappee = false;
    CMarquot::SetSolveur(std::make_shared<SolveurEncadre>(solveur, [&](const std::function<void()>& allumer) {
        nouveau_refusable::Armer(avant < 0 ? LONG_MAX : avant);
        try {
            allumer();
        } catch (const std::bad_alloc&) {
            echappee = true;
        }
        if (avant < 0) total = LONG_MAX - nouveau_refusable::tAvantRefus;
        nouveau_refusable::Desarmer();
    }));
    for (const bool solutionOuverte : {false, true}) {
        SCOPED_TRACE(solutionOuverte ? "the Solution open" : "the Solution closed");
        // The Solution opened switches the circuit on.
        if (solutionOuverte) {
            ASSERT_TRUE(Choisir("MenuSolution"));
        }
        if (pilote->LeCircuitEstAllume()) Presser();
        avant = -1;
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        Presser();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString() << " | " << EnTeteSolution(*fenetre);
        ASSERT_EQ(Faute(false, solutionOuverte), "");
        ASSERT_GT(total, 1000);
        const int eteints = Refus(
            total, solutionOuverte, [&avant](long n) { avant = n; }, [&avant] { avant = -2; },
            [] { return nouveau_refusable::Refusee(); });
        EXPECT_FALSE(echappee) << "a refusal escaped the switch-on";
        EXPECT_GT(eteints, 5);
    }
}

// The polynomial library's allocations refused (any thread), counted back from the
// press's last one: the last ones come after the solve.
TEST_F(MemoireApresResolutionFenetre, ARefusalOfThePolynomialLibraryAfterTheSolveSaysTheCircuitIsTooLarge) {
    Grille();
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    long total = 0;
    Presser([&](const auto& action) {
        const long avant = fournisseur.Appels();
        action();
        total = fournisseur.Appels() - avant;
    });
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    ASSERT_GT(total, 100);
    const int eteints = Refus(
        total, false, [&fournisseur](long n) { fournisseur.Armer(n); }, [&fournisseur] { fournisseur.Desarmer(); },
        [&fournisseur] { return fournisseur.Refuse(); });
    EXPECT_GT(eteints, 5);
}

// In a child process, the grid with shunts: the address space bounded at 0 to 256 MiB
// above what the process holds, doubling, for the press alone, with the Solution open,
// the room that the heaps hold within it taken first (blocks held until the press
// ends: a thread's heap keeps tens of megabytes reserved, which the switch-on would
// take); the smallest bounds leave no room for the resolution thread's stack, the
// largest hold the whole switch-on; the bound lifted, a last press.
TEST_F(MemoireApresResolutionFenetre, UnderAnAddressSpaceLimitTheSwitchOnEndsOnItsMessageOrOn) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    processus_enfant::SansFaute([this] {
        Grille(true);
        if (!Choisir("MenuSolution")) return std::string("no Solution");
        rlimit avant{};
        getrlimit(RLIMIT_AS, &avant);
        auto tenu = [] { return static_cast<rlim_t>(espace_adresses::Octets()); };
        std::string faux;
        int eteints = 0, allumes = 0;
        for (rlim_t mib = 0; mib <= 256; mib = mib == 0 ? 1 : 2 * mib) {
            if (pilote->LeCircuitEstAllume()) Presser();
            Presser([&](const auto& action) {
                // The list of the blocks taken is made before the bound.
                std::vector<void*> pris;
                pris.reserve(1 << 16);
                rlimit borne = avant;
                borne.rlim_cur = tenu();
                setrlimit(RLIMIT_AS, &borne);
#if !defined(ZANDRUP_SANITIZER_ALLOCATOR)
                for (std::size_t bloc = std::size_t{1} << 20; bloc >= 4096; bloc /= 4) {
                    while (pris.size() < pris.capacity()) {
                        void* p = std::malloc(bloc);
                        if (!p) break;
                        pris.push_back(p);
                    }
                }
#endif
                borne.rlim_cur = tenu() + (mib << 20);
                setrlimit(RLIMIT_AS, &borne);
                action();
                setrlimit(RLIMIT_AS, &avant);
                for (void* p : pris) std::free(p);
            });
            const std::string f = Faute(true, true);
            if (!f.empty()) faux += std::to_string(mib) + " MiB more: " + f;
            (pilote->LeCircuitEstAllume() ? allumes : eteints) += 1;
        }
        if (pilote->LeCircuitEstAllume()) Presser();
        Presser();
        if (!pilote->LeCircuitEstAllume()) faux += "the last press left it off\n";
        faux += Faute(false, true);
        if (eteints == 0) faux += "no bound refused the switch-on\n";
        if (allumes == 0) faux += "no bound let it on\n";
        return faux;
    });
#endif
}
