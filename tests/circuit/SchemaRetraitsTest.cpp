// Elements leaving and entering the real schemas: every way a controlling meter leaves
// the circuit for good makes the control notations that named it "?", while the ways
// that take an element out only to put it back (turn, swap, move, a refused paste taken
// back) keep them; and neither schema lets in, by any path, an element whose class
// belongs to the other regime.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CGroupe.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceTensionCommandee.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

struct ListeNomenclature : IDemandeurSchema {
    bool EstUneListBoxNomenclature() const override { return true; }
};

std::shared_ptr<CNomenclature> Liste(CSchema& s) {
    static ListeNomenclature demandeur;
    return s.GetNomenclature(&demandeur);
}

std::vector<std::string> Champs(const std::string& ligne) { return platform::Split(ligne, ConstantesApp::gTAB); }

std::string AvecChamp(const std::string& ligne, size_t k, const std::string& v) {
    auto f = Champs(ligne);
    f.at(k) = v;
    std::string t;
    for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
    return t;
}

std::string Commande(const CBlocPtr& b) {
    if (auto k = std::dynamic_pointer_cast<CSourceTensionCommandee>(b)) return k->NotationCommande();
    if (auto k = std::dynamic_pointer_cast<CSourceCourantCommandee>(b)) return k->NotationCommande();
    return "not a controlled source";
}

// The list line the schema keeps for the element.
std::string LigneListe(CSchema& s, const CBlocPtr& b) {
    auto liste = Liste(s);
    return liste->ProprietesElement(liste->IndexElement(b->ID()));
}

class SchemaRetraitsTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    static CBlocPtr Poser(CSchema& s, const std::string& classe, int x, int y) {
        auto b = BlocDeClasse(s, classe, x, y);
        EXPECT_NE(b, nullptr) << classe;
        if (b != nullptr) {
            EXPECT_TRUE(s.InsertionElement(b)) << classe;
        }
        return b;
    }

    // The control notation typed into the source's last cell.
    static void Commander(CSchema& s, const CBlocPtr& k, const std::string& notation) {
        CElementSchemaPtr rendu;
        bool complet = false;
        const auto ligne = k->Nomenclature();
        ASSERT_TRUE(s.ChangementProprietesElement(k->ID(), AvecChamp(ligne, Champs(ligne).size() - 1, notation),
                                                  rendu, complet));
        ASSERT_EQ(Commande(k), notation);
    }
};

} // namespace

// Each controlled source of each regime names a meter's quantity (or, in AC, the rms
// partner of the meter's complex quantity). Every removal path that takes the meter out
// for good leaves the control "?" in the source and in its list line, and a meter placed
// next, which takes the freed name, does not control it; an unrelated control notation
// that names nothing yet stays as typed. The paths that put the meter back keep the
// control.
TEST_F(SchemaRetraitsTest, ControlsOfAMeterThatLeavesForGoodBecomeUnknown) {
    struct Source {
        bool ac;
        const char* source;
        const char* appareil;
        bool module;  // the control names the rms partner
    };
    const Source sources[] = {
        {false, "CSourceTensionCommandee", "CVoltmetre", false},
        {false, "CSourceCourantCommandee", "CAmperemetre", false},
        {false, "CSourceTensionCommandee", "CAmperemetre", false},
        {true, "CSourceTensionCommandeeSinus", "CVoltmetreSinus", false},
        {true, "CSourceCourantCommandeeSinus", "CAmperemetreSinus", false},
        {true, "CSourceTensionCommandeeSinus", "CVoltmetreSinus", true},
    };
    struct Chemin {
        const char* nom;
        bool pourDeBon;
        std::function<void(CSchema&, const CBlocPtr& appareil)> retirer;
    };
    const Chemin chemins[] = {
        {"eraser on an unselected element", true, [](CSchema& s, const CBlocPtr& m) { s.ExtractionElement(m); }},
        {"eraser or delete key on the selection", true,
         [](CSchema& s, const CBlocPtr& m) {
             s.SelectionElement(m->ID(), true);
             s.SupprimerSelection();
         }},
        {"cut of a selection of the meter and a resistor", true,
         [](CSchema& s, const CBlocPtr& m) {
             auto g = Elements(s);
             for (int k = 1; k <= g->Count(); ++k)
                 if (g->ElementNumero(k)->GetClassID() == "CResistance") s.SelectionElement(g->ElementNumero(k)->ID(), true);
             s.SelectionElement(m->ID(), true);
             EXPECT_EQ(s.CopieSelection()->Count(), 2);
             s.SupprimerSelection();
         }},
        {"turn", false,
         [](CSchema& s, const CBlocPtr& m) {
             CAngle quart(1);
             EXPECT_TRUE(s.RotationBloc(m, quart));
         }},
        {"swap", false, [](CSchema& s, const CBlocPtr& m) { s.PermutationBloc(m); }},
        {"move", false,
         [](CSchema& s, const CBlocPtr& m) {
             s.SelectionElement(m->ID(), true);
             auto g = s.ElementsSelectionnes();
             s.ExtractionGroupe(g.get());
             g->DeplacerDe(CPosition(0, 6));
             EXPECT_TRUE(s.InsertionGroupe(g.get()));
         }},
        {"move refused and put back", false,
         [](CSchema& s, const CBlocPtr& m) {
             s.SelectionElement(m->ID(), true);
             auto g = s.ElementsSelectionnes();
             s.ExtractionGroupe(g.get());
             g->DeplacerDe(CPosition(18, 0));  // onto the resistor
             EXPECT_FALSE(s.InsertionGroupe(g.get()));
             g->DeplacerDe(CPosition(-18, 0));
             EXPECT_TRUE(s.InsertionGroupe(g.get()));
         }},
    };
    for (const Source& c : sources) {
        for (const Chemin& chemin : chemins) {
            SCOPED_TRACE(std::string(c.source) + (c.module ? " (rms)" : "") + ", " + chemin.nom);
            std::unique_ptr<CSchema> s = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
            auto k = Poser(*s, c.source, 12, 12);
            auto m = Poser(*s, c.appareil, 30, 12);
            auto r = Poser(*s, "CResistance", 48, 12);
            auto k2 = Poser(*s, c.source, 12, 30);
            ASSERT_TRUE(k && m && r && k2);
            std::string notation = m->GetLitteral()->Notation();
            if (c.module) notation = std::dynamic_pointer_cast<CLitteralComplexe>(m->GetLitteral())->leModule->Notation();
            Commander(*s, k, notation);
            Commander(*s, k2, "U77");
            chemin.retirer(*s, m);
            EXPECT_EQ(s->TestConformite(), "aucune erreur");
            EXPECT_EQ(Commande(k2), "U77");
            if (!chemin.pourDeBon) {
                EXPECT_TRUE(m->insere());
                EXPECT_EQ(Commande(k), notation);
                EXPECT_EQ(Champs(LigneListe(*s, k)).back(), notation);
                continue;
            }
            EXPECT_FALSE(m->insere());
            EXPECT_EQ(Commande(k), "?");
            EXPECT_EQ(Champs(LigneListe(*s, k)).back(), "?");
            // The freed name goes to the next meter, which controls nothing.
            auto autre = Poser(*s, c.appareil, 30, 40);
            ASSERT_NE(autre, nullptr);
            EXPECT_EQ(autre->GetLitteral()->Notation(), m->GetLitteral()->Notation());
            EXPECT_EQ(Commande(k), "?");
            EXPECT_EQ(Commande(k2), "U77");
            EXPECT_EQ(s->TestConformite(), "aucune erreur");
        }
    }
}

// A refused paste takes back the elements it had inserted without touching the controls
// of the elements already there, even one naming a notation the paste brought in.
TEST_F(SchemaRetraitsTest, ARefusedPasteLeavesTheControlsAlone) {
    CSchema s;
    auto k = Poser(s, "CSourceTensionCommandee", 12, 12);
    Commander(s, k, "U1");
    CGroupe g;
    auto m = BlocDeClasse(s, "CVoltmetre", 30, 12);
    auto bloque = BlocDeClasse(s, "CResistance", 12, 12);  // on the source's place
    g.Ajouter(m);
    g.Ajouter(bloque);
    EXPECT_EQ(m->GetLitteral()->Notation(), "U1");
    EXPECT_FALSE(s.InsertionGroupe(&g));
    EXPECT_FALSE(m->insere());
    EXPECT_EQ(Commande(k), "U1");
    EXPECT_EQ(s.TestConformite(), "aucune erreur");
}

// Every class reserved to the other regime is refused by the schema on every path: made
// by the schema, inserted alone, inserted in a group, pasted or imported; the schema is
// left as it was. The same classes enter the schema of their own regime.
TEST_F(SchemaRetraitsTest, ClassesOfTheOtherRegimeNeverEnter) {
    const std::vector<std::string> dc = {"CVoltmetre", "CAmperemetre", "CDiode", "CLED", "CEtiquettePotentiel",
                                         "CSourceTension", "CSourceCourant", "CSourceTensionCommandee",
                                         "CSourceCourantCommandee", "CAmpliOp", "CTransistor"};
    const std::vector<std::string> ac = {"CInductance", "CCondensateur", "CSourceTensionSinus", "CSourceCourantSinus",
                                         "CSourceTensionCommandeeSinus", "CSourceCourantCommandeeSinus",
                                         "CAmpliLineaire", "CVoltmetreSinus", "CAmperemetreSinus",
                                         "CEtiquettePotentielSinus"};
    for (bool enAC : {false, true}) {
        std::unique_ptr<CSchema> s = enAC ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
        std::unique_ptr<CSchema> propre = enAC ? std::make_unique<CSchema>() : std::make_unique<CSchemaAC>();
        auto r = Poser(*s, "CResistance", 60, 40);
        const std::string platine = EtatPlatine(*s);
        const size_t lignes = Liste(*s)->ListeNomenclaturesElements().size();
        const int litteraux = Litteraux(*s)->Count();
        for (const auto& classe : enAC ? dc : ac) {
            SCOPED_TRACE(classe + (enAC ? " in AC" : " in DC"));
            EXPECT_EQ(s->NouvelElementSchema(classe), nullptr);
            // Made elsewhere (the schema of its own regime), then offered one at a time.
            auto b = BlocDeClasse(*propre, classe, 20, 20);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(s->InsertionElement(b));
            EXPECT_FALSE(s->InsertionBloc(b));
            EXPECT_FALSE(b->insere());
            auto g = std::make_shared<CGroupe>();
            g->Ajouter(b);
            EXPECT_FALSE(s->InsertionGroupe(g.get()));
            EXPECT_FALSE(s->ImportationGroupe(g.get(), nullptr));
            EXPECT_FALSE(b->insere());
            EXPECT_EQ(EtatPlatine(*s), platine);
            EXPECT_EQ(Liste(*s)->ListeNomenclaturesElements().size(), lignes);
            EXPECT_EQ(Litteraux(*s)->Count(), litteraux);
            EXPECT_EQ(s->TestConformite(), "aucune erreur");
            // In its own regime it enters.
            EXPECT_TRUE(propre->InsertionElement(b));
            propre->ExtractionElement(b);
        }
        EXPECT_TRUE(r->insere());
    }
}
