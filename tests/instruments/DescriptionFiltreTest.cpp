// The description document of a filter snapshot: the layout of a first-order low-pass
// and of a band-pass, with nature, order and the cut-off values read back from their
// lines against the closed forms; the three messages of a snapshot without an
// analysis; and the instrument's construction checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <string>

#include "FiltresTestSupport.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CFormatTexte.h"
#include "analysis/CSolution.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"

using namespace filtres_test;

namespace {

class DescriptionFiltreTest : public FiltreTest {
public:
    static std::vector<CElement2DPtr> Elements(const CDocument2D& d) {
        std::vector<CElement2DPtr> r;
        for (int i = 1; auto e = d.Elements().ElementNumero(i); ++i) r.push_back(e);
        return r;
    }
    static std::string Texte(const CElement2DPtr& e) {
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
        return t ? t->GetTexte() : std::string("<formula>");
    }
    static bool Gras(const CElement2DPtr& e) {
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
        return t && t->GetFormatTexte()->gras;
    }
    static int Bas(const CElement2DPtr& e) { return static_cast<int>(std::lround(e->Haut() + e->Hauteur())); }
};

// "fc = 1.59 kHz": the value in hertz.
double ValeurFrequence(const std::string& ligne) {
    const auto egal = ligne.find("= ");
    EXPECT_NE(egal, std::string::npos) << ligne;
    const char* debut = ligne.c_str() + egal + 2;
    char* fin = nullptr;
    double v = std::strtod(debut, &fin);
    std::string reste(fin);
    while (!reste.empty() && (reste[0] == ' ' || reste[0] == '\t')) reste.erase(0, 1);
    const std::pair<const char*, double> prefixes[] = {{"GHz", 1e9}, {"MHz", 1e6}, {"kHz", 1e3}, {"mHz", 1e-3},
                                                       {"\u00B5Hz", 1e-6}, {"Hz", 1}};
    for (const auto& [p, k] : prefixes)
        if (reste.rfind(p, 0) == 0) return v * k;
    ADD_FAILURE() << "no unit in " << ligne;
    return v;
}

} // namespace

TEST_F(DescriptionFiltreTest, FirstOrderLowPassDescriptionLayoutAndCutOff) {
    const double R = 1000, C = 1e-7;
    DessinerPasseBasRC(R, C);
    auto p = ModuleFiltres::gProprietesFiltre(*Allumer());
    ASSERT_TRUE(p->filtreAnalyse);
    EXPECT_EQ(p->nature, 1);
    EXPECT_EQ(p->ordre, 1);
    EXPECT_EQ(p->TypeQuadripole(), "Low-pass filter");
    ASSERT_EQ(p->textesFrequenceCoupure.size(), 2u);
    EXPECT_EQ(p->textesFrequenceCoupure[0].rfind("fc = ", 0), 0u);
    const double fc = 1 / (2 * kPi * R * C);
    // Three significant digits by default.
    EXPECT_NEAR(ValeurFrequence(p->textesFrequenceCoupure[1]), fc, 0.005 * fc) << p->textesFrequenceCoupure[1];
    EXPECT_NEAR(p->frequenceCentrale, fc, 1e-9 * fc);
    EXPECT_NEAR(p->Tmax, 1, 1e-12);

    auto doc = p->Document2DFiltre();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->NombreDePages(), 1);
    auto e = Elements(*doc);
    // Kind, heading, definition, H, values, Tmax heading and its lines (a unity
    // gain reached at 0 Hz has no value line), cut-off heading and its two lines.
    ASSERT_EQ(p->textesTmax.size(), 1u);
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(Texte(e[0]), "Low-pass filter");
    EXPECT_DOUBLE_EQ(e[0]->Gauche(), 6);
    EXPECT_DOUBLE_EQ(e[0]->Haut(), 6);
    EXPECT_FALSE(Gras(e[0]));
    EXPECT_EQ(Texte(e[1]), "Transfer function");
    EXPECT_TRUE(Gras(e[1]));
    EXPECT_DOUBLE_EQ(e[1]->Gauche(), 6);
    EXPECT_EQ(static_cast<int>(e[1]->Haut()), Bas(e[0]) + 6);
    // The definition stands beside the heading, 12 pixels right of it, 8 higher.
    EXPECT_EQ(Texte(e[2]), "<formula>");
    EXPECT_NEAR(e[2]->Gauche(), 18 + e[1]->Largeur(), 1e-9);
    EXPECT_NEAR(e[2]->Haut(), e[1]->Haut() - 8, 1e-9);
    EXPECT_EQ(Texte(e[3]), "<formula>");
    EXPECT_DOUBLE_EQ(e[3]->Gauche(), 12);
    EXPECT_EQ(static_cast<int>(std::lround(e[3]->Haut())), std::max(Bas(e[1]), Bas(e[2])) + 6);
    EXPECT_EQ(Texte(e[4]), p->texteValeursFonctionDeTransfert);
    EXPECT_EQ(static_cast<int>(e[4]->Haut()), Bas(e[3]) + 6);
    EXPECT_EQ(Texte(e[5]), "Maximum value of T");
    EXPECT_TRUE(Gras(e[5]));
    EXPECT_EQ(Texte(e[7]), "Cut-off frequency");
    EXPECT_TRUE(Gras(e[7]));
    for (int i : {6, 8, 9}) {
        EXPECT_EQ(Texte(e[static_cast<size_t>(i)]), "<formula>");
        // The formula is drawn at 12; its frame may reach further left, around a glyph
        // or a fraction bar at its left end.
        EXPECT_DOUBLE_EQ(e[static_cast<size_t>(i)]->GetRep2D()->X(), 12);
        EXPECT_LE(e[static_cast<size_t>(i)]->Gauche(), 12);
        EXPECT_EQ(static_cast<int>(std::lround(e[static_cast<size_t>(i)]->Haut())),
                  Bas(e[static_cast<size_t>(i - 1)]) + 6);
    }
    // The page: the widest element (the definition's right edge counts) plus 24, and
    // the last bottom.
    int largeur = 0;
    for (size_t i = 0; i < e.size(); ++i)
        largeur = std::max(largeur, static_cast<int>(std::lround(i == 2 ? e[i]->Gauche() + e[i]->Largeur() : e[i]->Largeur())));
    EXPECT_EQ(doc->LargeurDesPages(), std::max(100, largeur + 24));
    EXPECT_EQ(doc->HauteurDesPages(), Bas(e[9]));
}

TEST_F(DescriptionFiltreTest, BandPassHasTwoCutOffFrequenciesFromTheClosedForm) {
    const double R = 220, L = 0.05, C = 1e-7;
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CInductance", 1, 2, Type::L, L);
    D("CCondensateur", 2, 3, Type::C, C);
    D("CResistance", 3, 0, Type::R, R);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    auto p = ModuleFiltres::gProprietesFiltre(*Allumer());
    ASSERT_TRUE(p->filtreAnalyse);
    EXPECT_EQ(p->nature, 3);
    EXPECT_EQ(p->ordre, 2);
    EXPECT_EQ(p->TypeQuadripole(), "Band-pass filter");
    const double w0 = 1 / std::sqrt(L * C), dw = R / L;
    const double f0 = w0 / (2 * kPi);
    const double f1 = (std::sqrt(dw * dw / 4 + w0 * w0) - dw / 2) / (2 * kPi);
    const double f2 = (std::sqrt(dw * dw / 4 + w0 * w0) + dw / 2) / (2 * kPi);
    EXPECT_NEAR(p->frequenceCentrale, f0, 1e-9 * f0);
    ASSERT_EQ(p->textesFrequenceCoupure.size(), 4u);
    EXPECT_EQ(p->textesFrequenceCoupure[1].rfind("fc1 = ", 0), 0u);
    EXPECT_EQ(p->textesFrequenceCoupure[3].rfind("fc2 = ", 0), 0u);
    EXPECT_NEAR(ValeurFrequence(p->textesFrequenceCoupure[1]), f1, 0.005 * f1) << p->textesFrequenceCoupure[1];
    EXPECT_NEAR(ValeurFrequence(p->textesFrequenceCoupure[3]), f2, 0.005 * f2) << p->textesFrequenceCoupure[3];
    // |H| at both cut-offs is Hmax/√2 by the nodal solve.
    for (double f : {f1, f2}) EXPECT_NEAR(std::abs(HOracle(2 * kPi * f)), p->Tmax / std::sqrt(2.0), 1e-9);

    auto e = Elements(*p->Document2DFiltre());
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(Texte(e[0]), "Band-pass filter");
    bool frequences = false;
    for (size_t i = 0; i < e.size(); ++i)
        if (Texte(e[i]) == "Cut-off frequencies") {
            frequences = true;
            EXPECT_EQ(e.size() - i - 1, 4u);
        }
    EXPECT_TRUE(frequences);
}

TEST_F(DescriptionFiltreTest, MessagesWithoutAnAnalysis) {
    struct Cas {
        std::string entree, sortie;
        bool allume;
        std::string message;
    } cas[] = {
        {"", "", true, std::string(CProprietesFiltre::kNonDefini) + "\r" + CProprietesFiltre::kSourceEtVoltmetre},
        {"U1", "", true, std::string(CProprietesFiltre::kNonDefini) + "\r" + CProprietesFiltre::kSourceEtVoltmetre},
        {"", "", false, std::string(CProprietesFiltre::kNonDefini) + "\r" + CProprietesFiltre::kCircuitEteint},
        {"E", "U", true, "Transfer function not analyzed"},
    };
    for (const auto& c : cas) {
        CProprietesFiltre p;
        p.notationTensionEntree = c.entree;
        p.notationTensionSortie = c.sortie;
        p.circuitEnFonctionnement = c.allume;
        auto doc = p.Document2DFiltre();
        auto e = Elements(*doc);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(Texte(e[0]), c.message);
        EXPECT_DOUBLE_EQ(e[0]->Gauche(), 12);
        EXPECT_DOUBLE_EQ(e[0]->Haut(), 12);
        EXPECT_LE(e[0]->Largeur(), 300);
        EXPECT_EQ(doc->LargeurDesPages(), std::max(100, static_cast<int>(std::lround(e[0]->Largeur())) + 24));
        EXPECT_EQ(doc->HauteurDesPages(), std::max(50, Bas(e[0])));
    }
}

TEST_F(DescriptionFiltreTest, PhaseShifterHasNoKindLineAndAnEmptyFormulaStillGivesH) {
    CProprietesFiltre p;
    p.filtreAnalyse = true;
    p.nature = 5;
    p.notationTensionEntree = "E";
    p.notationTensionSortie = "S";
    auto e = Elements(*p.Document2DFiltre());
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(Texte(e[0]), "Transfer function");
    EXPECT_DOUBLE_EQ(e[0]->Haut(), 9);
    // No Tmax or cut-off lines: heading, definition, H, values.
    EXPECT_EQ(e.size(), 4u);
}

TEST_F(DescriptionFiltreTest, SwitchingOffResetsTheDataAndTheDocumentSaysTheCircuitIsOff) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    auto c = Allumer();
    CDescripteurFiltre d(c);
    d.Actualisation();
    ASSERT_TRUE(d.proprietesFiltre && d.proprietesFiltre->filtreAnalyse);
    auto fraction = d.proprietesFiltre->fonctionTransfertNumerique;
    // A second snapshot without a change shares the numeric fraction.
    d.Actualisation();
    EXPECT_EQ(d.proprietesFiltre->fonctionTransfertNumerique, fraction);
    // Switched off: the facade resets its data and its analyser.
    c->StructureModifiee();
    simulateur->solution->Reset();
    d.Actualisation();
    ASSERT_FALSE(d.proprietesFiltre->filtreAnalyse);
    EXPECT_TRUE(d.proprietesFiltre->notationTensionEntree.empty());
    EXPECT_FALSE(d.proprietesFiltre->circuitEnFonctionnement);
    auto e = Elements(*d.proprietesFiltre->Document2DFiltre());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NE(Texte(e[0]).find(CProprietesFiltre::kCircuitEteint), std::string::npos);
}

TEST_F(DescriptionFiltreTest, ABusyEngineKeepsTheLastAnalysisAndNeverWrongsTheDiagnosis) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    auto c = Allumer();
    auto premiere = ModuleFiltres::gProprietesFiltre(*c);
    ASSERT_TRUE(premiere->filtreAnalyse);
    // A value change while another client holds the engine: the last results stay.
    c->ValeurNumeriqueModifiee(0);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(c->Litteraux(), false));
    auto pendant = ModuleFiltres::gProprietesFiltre(*c);
    EXPECT_TRUE(ModuleFiltres::gAnalyseEnAttente(*c));
    EXPECT_TRUE(pendant->filtreAnalyse);
    EXPECT_EQ(pendant->nature, 1);
    // Data never analysed (a reset analyser) while busy: not analysed, with its notations.
    ModuleFiltres::gAnalyseurFiltre(*c).Reset();
    auto attente = ModuleFiltres::gProprietesFiltre(*c);
    EXPECT_FALSE(attente->filtreAnalyse);
    EXPECT_FALSE(attente->notationTensionEntree.empty());
    EXPECT_FALSE(attente->notationTensionSortie.empty());
    auto e = Elements(*attente->Document2DFiltre());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(Texte(e[0]), CProprietesFiltre::kNonAnalyse);
    ModuleExpAlg::FinUtilisationCExpAlg();
    // The engine free again: the next request analyses.
    auto apres = ModuleFiltres::gProprietesFiltre(*c);
    EXPECT_TRUE(apres->filtreAnalyse);
    EXPECT_FALSE(ModuleFiltres::gAnalyseEnAttente(*c));
}

TEST_F(DescriptionFiltreTest, ConstructionChecksRegimeThenCircuit) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    auto c = Allumer();
    auto code = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const AssertionEchouee& e) {
            return e.Code();
        }
        return std::string("none");
    };
    EXPECT_EQ(code([&] { CDescripteurFiltre d{std::shared_ptr<CCircuit>()}; }), "1502082");
    CInstrument::ChangementRegime(0);
    EXPECT_EQ(code([&] { CDescripteurFiltre d(c); }), "1502081");
    CInstrument::ChangementRegime(1);
    EXPECT_EQ(code([&] { CDescripteurFiltre d(c); }), "none");
}

// The values that the description typesets keep a number and its exponent together:
// "909e-3" is drawn as one text, not as 909e, a minus sign and 3.
TEST_F(DescriptionFiltreTest, ATypesetValueKeepsItsExponentWithItsNumber) {
    CProprietesFiltre p;
    p.filtreAnalyse = true;
    p.nature = 3;
    p.notationTensionEntree = "E";
    p.notationTensionSortie = "S";
    p.texteFormuleFonctionTransfertComplexe = "R1/(R1+R2)";
    p.textesTmax = {"Hmax = 909e-3   when   f  \u2192 \u221E"};
    p.textesFrequenceCoupure = {"fc = 1/(2\u03C0 C1 R1)", "fc = 1.59e-3 Hz"};
    auto e = Elements(*p.Document2DFiltre());
    std::vector<std::string> textes;
    std::function<void(const platform::Object2D&)> parcourir = [&](const platform::Object2D& o) {
        if (auto* s = dynamic_cast<const platform::StringShape*>(&o)) textes.push_back(s->Text);
        if (auto* g = dynamic_cast<const platform::Group2D*>(&o))
            for (int i = 0; i < g->Count(); ++i)
                if (auto x = g->Item(i)) parcourir(*x);
    };
    for (const auto& x : e)
        if (Texte(x) == "<formula>") parcourir(*x->GetRep2D());
    for (const char* nombre : {"909e-3", "1.59e-3"})
        EXPECT_NE(std::find(textes.begin(), textes.end(), nombre), textes.end()) << nombre;
}

// A formula line too wide for the page is left out, and one that fits is shown, as when
// every line was typeset whole and measured: the transfer function, a maximum and a
// cut-off line around the width limit (1976 pixels), a fraction whose numerator is too
// wide, and one far too wide; the lines typeset whole here are the oracle.
TEST_F(DescriptionFiltreTest, AFormulaTooWideIsLeftOutAsWhenTypesetWhole) {
    const std::string c = ModuleFormules2D::kMarqueurNotationComplexe;
    auto produit = [](int n) {
        std::string t;
        for (int k = 0; k < n; ++k) t += (k ? " R" : "R") + std::to_string(k % 9 + 1);
        return t;
    };
    CCreateurFormule2D createur;
    createur.textesDuProgramme = true;
    auto largeur = [&](const std::string& t) { return createur.ElementFormule2D(t)->Largeur(); };
    // The first product whose line reaches the limit.
    int n = 1;
    while (largeur(c + "H = " + produit(n)) < 1976) ++n;
    std::vector<std::string> cas;
    for (int k = n - 3; k <= n + 2; ++k) cas.push_back(produit(k));
    cas.push_back("(" + produit(n + 4) + ")/(R1+R2)");
    cas.push_back("(" + produit(n - 20) + ")/(R1+R2)");
    cas.push_back(produit(20 * n) + " + 1.5e-3");
    int montrees = 0, refusees = 0;
    for (const std::string& t : cas) {
        SCOPED_TRACE(t.size());
        CProprietesFiltre p;
        p.filtreAnalyse = true;
        p.nature = 1;
        p.notationTensionEntree = "E";
        p.notationTensionSortie = "S";
        p.texteFormuleFonctionTransfertComplexe = t;
        p.textesTmax = {"Tmax = " + t};
        p.textesFrequenceCoupure = {"fc = " + t, "fc = 1.59 kHz"};
        std::vector<double> attendues;
        for (const std::string& ligne : {c + "H = " + t, "Tmax = " + t, "fc = " + t, std::string("fc = 1.59 kHz")}) {
            const double w = largeur(ligne);
            if (w < 1976) attendues.push_back(w);
            (w < 1976 ? montrees : refusees)++;
        }
        std::vector<double> formules;
        const auto e = Elements(*p.Document2DFiltre());
        for (size_t k = 0; k < e.size(); ++k)
            if (Texte(e[k]) == "<formula>") formules.push_back(e[k]->Largeur());
        // The definition "H = S/E" comes first, then the lines that fit, in their order.
        ASSERT_EQ(formules.size(), attendues.size() + 1);
        formules.erase(formules.begin());
        EXPECT_EQ(formules, attendues);
    }
    EXPECT_GT(montrees, 10);
    EXPECT_GT(refusees, 10);
}
