// Edits of a drawn circuit followed by a switch-on through the real analyser and
// solver: a failed label check leaves no label notation behind, a controlling meter
// that leaves the circuit no longer controls anything (not even the next meter of its
// name), and a component renamed onto a notation in use takes that literal's value
// without changing it. After each edit the readings equal a modified nodal analysis
// of the circuit as drawn, written here with the values the student typed.
#include <gtest/gtest.h>

#include <cmath>

#include "DessinCircuit.h"
#include "SolveurTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CGroupe.h"
#include "circuit/CSourceTensionCommandee.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

using dessin_test::Dessin;
using solveur_test::Genre;

namespace {

std::vector<std::string> Champs(const std::string& ligne) { return platform::Split(ligne, ConstantesApp::gTAB); }

std::string AvecChamp(const std::string& ligne, size_t k, const std::string& v) {
    auto f = Champs(ligne);
    f.at(k) = v;
    std::string t;
    for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
    return t;
}

std::vector<CSegmentPtr> Fils(CSchema& schema) {
    std::vector<CSegmentPtr> r;
    auto g = circuit_test::Elements(schema);
    for (int k = 1; k <= g->Count(); ++k)
        if (auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(k))) r.push_back(s);
    return r;
}

class EditionsCircuit : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchema>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    void TearDown() override {
        simulateur.reset();
        analyse_test::EffacerDefinitions();
    }

    // An element of the drawing and of the oracle, with the value the student gave it.
    struct Elt {
        std::shared_ptr<CBloc> bloc;
        int a, b;
        Genre genre;
        double valeur = 0;
        int c1 = -1, c2 = -1;  // controlled source: the controlling voltage's nets
    };
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, Genre g, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        elements.push_back({bloc, std::min(a, b), std::max(a, b), g, valeur});
        return bloc;
    }
    void Editer(const std::shared_ptr<CBloc>& b, size_t champ, const std::string& texte) {
        CElementSchemaPtr rendu;
        bool complet = false;
        ASSERT_TRUE(schema->ChangementProprietesElement(b->ID(), AvecChamp(b->Nomenclature(), champ, texte), rendu,
                                                        complet))
            << b->Nomenclature() << " field " << champ << " := " << texte;
    }
    void Allumer() {
        if (!simulateur) simulateur = std::make_unique<CSimulateur>(schema, 1);
        std::string code = "none";
        try {
            simulateur->ResolutionCircuit();
        } catch (const AssertionEchouee& e) {
            code = e.Code();
        }
        ASSERT_EQ(code, "none");
    }
    bool Allume() const { return simulateur->GetCircuit()->EstEnFonctionnement(); }
    std::string Erreur() const { return simulateur->laStructure->erreurAnalyse; }

    // The readings against the oracle built from `elements` alone.
    void Comparer() {
        ASSERT_TRUE(Allume()) << simulateur->GetCircuit()->MessageErreurResolution() << Erreur();
        const auto& st = *simulateur->laStructure;
        solveur_test::Reseau r;
        for (const auto& e : elements) {
            CDipoleModeleAnalysePtr modele;
            for (int m = 1; m <= st.dipoles->Count(); ++m)
                if (st.dipoles->DipoleNumero(m)->IDcomposant == e.bloc->ID()) modele = st.dipoles->DipoleNumero(m);
            ASSERT_TRUE(modele) << e.bloc->GetClassID();
            const double v = e.valeur;
            const int k = r.Ajouter(modele, e.a, e.b, e.genre, [v] { return v; });
            r.elements[static_cast<size_t>(k)].c1 = e.c1;
            r.elements[static_cast<size_t>(k)].c2 = e.c2;
        }
        r.masse = 0;
        std::vector<double> v, i;
        ASSERT_TRUE(r.Oracle(v, i));
        auto proche = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * (1 + std::fabs(y)); };
        auto litts = simulateur->GetCircuit()->Litteraux();
        for (size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            SCOPED_TRACE(e.bloc->GetClassID() + " " + e.bloc->GetLitteral()->Notation());
            const auto& m = r.elements[k].modele;
            EXPECT_PRED2(proche, m->Equipotentielle(1)->potentiel->valeur, v[static_cast<size_t>(e.a)]);
            EXPECT_PRED2(proche, m->Equipotentielle(2)->potentiel->valeur, v[static_cast<size_t>(e.b)]);
            auto lu = litts->GetLitteral(e.bloc->GetLitteral()->Notation());
            if (e.genre == Genre::Amperemetre) {
                EXPECT_PRED2(proche, lu->valeur, i[k]);
            }
            if (e.bloc->GetClassID() == "CVoltmetre") {
                EXPECT_PRED2(proche, lu->valeur, v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]);
            }
        }
        for (auto& [etiquette, net] : etiquettes)
            EXPECT_PRED2(proche, litts->GetLitteral(etiquette->GetLitteral()->Notation())->valeur,
                         v[static_cast<size_t>(net)]);
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<Elt> elements;
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
};

} // namespace

// A first label sits inside a wire that comes after it in element order (the wire was
// drawn again), a second label on an empty point. The failed check leaves no wire with
// a label notation; with the second label erased the first is listed once and reads the
// potential of its net; with both erased the circuit switches on cleanly.
TEST_F(EditionsCircuit, AFailedLabelCheckLeavesNoLabelNotationBehind) {
    D("CSourceTension", 0, 1, Genre::E, 12);
    D("CResistance", 1, 2, Genre::R, 1000);
    D("CResistance", 2, 0, Genre::R, 3000);
    dessin->Masse(0);
    auto premiere = dessin->Etiquette(2);
    auto perdue = dessin->Etiquette(0, false);
    dessin->Construire();
    Editer(elements[0].bloc, 3, "12");
    Editer(elements[2].bloc, 3, "3.00");  // kilo-ohms
    // The wire under the first label is erased and drawn again: it now comes last.
    auto ancrage = premiere->GetAncrage();
    CSegmentPtr sous;
    for (const auto& f : Fils(*schema))
        if (f->ContientLaPositionInterne(*ancrage)) sous = f;
    ASSERT_NE(sous, nullptr);
    const CPosition a = *sous->GetBorne(1), b = *sous->GetBorne(2);
    schema->ExtractionElement(sous);
    ASSERT_TRUE(schema->InsertionElement(std::make_shared<CSegment>(a, b)));
    ASSERT_TRUE(Fils(*schema).back()->ContientLaPositionInterne(*ancrage));

    for (int essai = 0; essai < 2; ++essai) {
        SCOPED_TRACE(essai);
        Allumer();
        EXPECT_FALSE(Allume());
        EXPECT_EQ(Erreur(), perdue->NotationPotentiel() +
                                " : undefined potential. It is impossible to compute the potential at a point not "
                                "located on a wire or at a terminal.");
        for (const auto& f : Fils(*schema)) EXPECT_TRUE(f->notationsPotentiel.empty());
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
    schema->ExtractionElement(perdue);
    Allumer();
    etiquettes.push_back({premiere, 2});
    Comparer();
    int fois = 0;
    for (const auto& e : simulateur->laStructure->equipotentielle)
        for (const auto& n : e->notationsPotentiel) fois += n == premiere->NotationPotentiel();
    EXPECT_EQ(fois, 1);
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");

    schema->ExtractionElement(premiere);
    etiquettes.clear();
    Allumer();
    Comparer();
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
}

// A controlled source follows voltmeter U1. Erased, U1 leaves the control "?": the
// switch-on says the control is undefined, also once a meter named U1 stands there
// again; controlled by U2 through its line, the circuit reads as the oracle says.
TEST_F(EditionsCircuit, AnErasedControllingMeterControlsNothingAfterwards) {
    D("CSourceTension", 0, 1, Genre::E, 10);
    D("CResistance", 1, 2, Genre::R, 1000);
    D("CResistance", 2, 0, Genre::R, 2000);
    auto u1 = D("CVoltmetre", 0, 2, Genre::Ouvert);
    auto u2 = D("CVoltmetre", 1, 2, Genre::Ouvert);
    auto k = D("CSourceTensionCommandee", 0, 3, Genre::VCVS, 3);
    D("CResistance", 3, 0, Genre::R, 500);
    dessin->Masse(0);
    dessin->Construire();
    Editer(elements[0].bloc, 3, "10");
    Editer(elements[2].bloc, 3, "2.00");  // kilo-ohms
    Editer(elements[5].bloc, 3, "3");
    Editer(elements[6].bloc, 3, "0.500");  // kilo-ohms
    ASSERT_EQ(u1->GetLitteral()->Notation(), "U1");
    ASSERT_EQ(u2->GetLitteral()->Notation(), "U2");
    const size_t champCommande = Champs(k->Nomenclature()).size() - 1;
    Editer(k, champCommande, "U1");
    ASSERT_EQ(std::dynamic_pointer_cast<CSourceTensionCommandee>(k)->NotationCommande(), "U1") << k->Nomenclature();
    auto& ek = elements[5];
    ek.c1 = 0;
    ek.c2 = 2;
    Allumer();
    Comparer();

    schema->ExtractionElement(u1);
    EXPECT_EQ(std::dynamic_pointer_cast<CSourceTensionCommandee>(k)->NotationCommande(), "?");
    EXPECT_EQ(Champs(k->Nomenclature()).back(), "?");
    // The meter drawn again where it was takes back the name U1.
    ASSERT_TRUE(schema->InsertionElement(u1));
    ASSERT_EQ(u1->GetLitteral()->Notation(), "U1");
    Allumer();
    EXPECT_FALSE(Allume());
    EXPECT_EQ(Erreur(), "Controlled voltage source " + k->GetLitteral()->Notation() +
                            " ? : control voltage or intensity is not defined in the circuit");

    Editer(k, champCommande, "U2");
    ek.c1 = 1;
    ek.c2 = 2;
    Allumer();
    Comparer();
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
}

// E1 at 111 V and E2 at 5 V in series, gains k1 = 7 and k2 = 1 on the same voltmeter:
// E2 renamed E1 and k2 renamed k1 take 111 V and 7; E1 and k1 keep them.
TEST_F(EditionsCircuit, ARenameOntoANotationInUseTakesItsValue) {
    auto e1 = D("CSourceTension", 0, 1, Genre::E, 111);
    auto e2 = D("CSourceTension", 1, 2, Genre::E, 5);
    D("CResistance", 2, 3, Genre::R, 1000);
    D("CAmperemetre", 3, 0, Genre::Amperemetre);
    auto u = D("CVoltmetre", 2, 3, Genre::Ouvert);
    auto k1 = D("CSourceTensionCommandee", 0, 4, Genre::VCVS, 7);
    D("CResistance", 4, 0, Genre::R, 220);
    auto k2 = D("CSourceTensionCommandee", 0, 5, Genre::VCVS, 1);
    D("CResistance", 5, 0, Genre::R, 330);
    dessin->Masse(0);
    dessin->Construire();
    Editer(e1, 3, "111");
    Editer(e2, 3, "5");
    Editer(k1, 3, "7");
    for (auto* ek : {&elements[5], &elements[7]}) {
        Editer(ek->bloc, Champs(ek->bloc->Nomenclature()).size() - 1, u->GetLitteral()->Notation());
        ek->c1 = 2;
        ek->c2 = 3;
    }
    for (const auto& b : {e1, e2, k1, k2}) EXPECT_EQ(b->GetLitteral()->nbOccurences, 1);
    Allumer();
    Comparer();

    Editer(e2, 2, e1->GetLitteral()->Notation());
    Editer(k2, 2, k1->GetLitteral()->Notation());
    EXPECT_EQ(e2->GetLitteral(), e1->GetLitteral());
    EXPECT_EQ(k2->GetLitteral(), k1->GetLitteral());
    EXPECT_EQ(e1->GetLitteral()->valeur, 111);
    EXPECT_EQ(k1->GetLitteral()->valeur, 7);
    elements[1].valeur = 111;
    elements[7].valeur = 7;
    Allumer();
    Comparer();
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
}

// A label stands on an empty point; a resistor whose inside would cover its anchor is
// refused (one whose terminal lands there is not), so the switch-on ends with the
// label's own message, never in the label check's internal check.
TEST_F(EditionsCircuit, ABlockNeverCoversTheAnchorOfALabel) {
    D("CSourceTension", 0, 1, Genre::E, 5);
    D("CResistance", 1, 0, Genre::R, 1000);
    dessin->Masse(0);
    dessin->Construire();
    for (const char* classe : {"CEtiquettePotentiel", "CEtiquettePoint"}) {
        SCOPED_TRACE(classe);
        auto etiquette = circuit_test::Etiquette(*schema, 80, 60, classe);
        ASSERT_TRUE(schema->InsertionElement(etiquette));
        for (int dx : {-2, -1, 0, 2}) {
            auto r = circuit_test::BlocDeClasse(*schema, "CResistance", 80 + dx, 60);
            EXPECT_FALSE(schema->InsertionElement(r)) << dx;
        }
        auto voisine = circuit_test::BlocDeClasse(*schema, "CResistance", 77, 60);  // terminal 2 on the anchor
        EXPECT_TRUE(schema->InsertionElement(voisine));
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
        schema->ExtractionElement(voisine);
        if (std::string(classe) == "CEtiquettePotentiel") {
            Allumer();
            EXPECT_FALSE(Allume());
            EXPECT_EQ(Erreur(), std::dynamic_pointer_cast<CEtiquettePotentiel>(etiquette)->NotationPotentiel() +
                                    " : undefined potential. It is impossible to compute the potential at a point "
                                    "not located on a wire or at a terminal.");
        }
        schema->ExtractionElement(etiquette);
    }
    Allumer();
    Comparer();
}
