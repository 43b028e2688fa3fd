// The passive components, the switch, the diodes, the meters, the labels and the
// ground as elements: defaults, records, turns, list lines, edits and models.
#include <gtest/gtest.h>

#include "algebra/CLitteralComplexe.h"
#include "core/CAssertion.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CDiode.h"
#include "circuit/CEtiquette.h"
#include "circuit/CInterrupteur.h"
#include "circuit/CLED.h"
#include "circuit/CSchemaAC.h"
#include "geometry/CFleche2D.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Texte.h"
#include "ComposantsTestSupport.h"

using namespace circuit_test;
using namespace composants_test;

namespace {

const std::string T = "\t";

const char* const kClasses[] = {"CResistance", "CInductance", "CCondensateur", "CInterrupteur", "CDiode", "CLED",
                                "CVoltmetre", "CAmperemetre", "CEtiquettePoint", "CEtiquettePotentiel", "CMasse"};
const char* const kClassesSinus[] = {"CVoltmetreSinus", "CAmperemetreSinus", "CEtiquettePotentielSinus"};

class ComposantsTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    // A new element of the class from the given schema (not inserted), at node (20, 20).
    static CBlocPtr Nouveau(CSchema& s, const std::string& classe) {
        auto b = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema(classe));
        b->DeplacerALaPosition(CPosition(20, 20));
        return b;
    }
    // Made by the schema of the class's regime (the inductor and the capacitor by the AC one).
    CSchema& SchemaDe(const std::string& classe) {
        if (ModuleCircuit::ClasseDuRegime(classe, CodeRegime::DC)) return schema;
        return schemaSinus;
    }
    CBlocPtr Nouveau(const std::string& classe) { return Nouveau(SchemaDe(classe), classe); }

    // A new element inserted at node (x, y).
    template <typename T = CBloc>
    std::shared_ptr<T> Insere(const std::string& classe, int x, int y) {
        auto b = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        b->DeplacerALaPosition(CPosition(x, y));
        EXPECT_TRUE(schema.InsertionElement(b));
        return std::dynamic_pointer_cast<T>(b);
    }

    // The element read back from its own record, or nil.
    static CBlocPtr Relu(const CBloc& b) {
        CObjectStream s(Ecrire(b));
        auto o = std::dynamic_pointer_cast<CBloc>(s.ReadObject(""));
        if (s.AnErrorOccurred()) return nullptr;
        return o;
    }

    static std::string Ligne(const CElementSchema& e, const std::string& reste) {
        return platform::TexteEntier(e.ID()) + T + e.GetClassID() + T + reste;
    }

    CSchema schema;
    CSchemaAC schemaSinus;
};

} // namespace

TEST_F(ComposantsTest, DefaultsOfEachClass) {
    struct Cas { const char* classe; const char* notation; double valeur; int32_t grandeur, nature;
                 int bornes; CRectangle cadre, interne; int ti, tj, alignement; };
    const Cas cas[] = {
        {"CResistance", "R1", 1000, 10, 1, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CInductance", "L1", 1.0, 27, 0, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CCondensateur", "C1", 1e-6, 26, 1, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CInterrupteur", "K1", 0, 13, 0, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CDiode", "D1", 0, 14, 0, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CLED", "D1", 0, 14, 0, 2, {-3, -2, 6, 4}, {-2, -2, 4, 4}, 0, -1, 0},
        {"CVoltmetre", "U1", 0, 4, 0, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CAmperemetre", "I1", 0, 1, 0, 2, {-3, -2, 6, 3}, {-2, -2, 4, 3}, 0, -1, 0},
        {"CEtiquettePoint", "A", 0, 17, 0, 0, {0, -2, 3, 2}, {1, -2, 2, 1}, 1, -1, 1},
        {"CEtiquettePotentiel", "V1", 0, 3, 0, 0, {0, -2, 3, 2}, {1, -2, 2, 1}, 1, -1, 1},
    };
    for (const Cas& c : cas) {
        auto b = std::dynamic_pointer_cast<CBloc>(SchemaDe(c.classe).NouvelElementSchema(c.classe));
        SCOPED_TRACE(c.classe);
        auto l = b->GetLitteral();
        EXPECT_EQ(l->Notation(), c.notation);
        EXPECT_EQ(l->valeur, c.valeur);
        EXPECT_EQ(l->grandeur, c.grandeur);
        EXPECT_EQ(l->nature, c.nature);
        ASSERT_EQ(b->NombreDeBornes(), c.bornes);
        if (c.bornes == 2) {
            EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(-3, 0)));
            EXPECT_TRUE(b->GetBorne(2)->ConfondueAvec(CPosition(3, 0)));
        }
        auto cadre = b->GetCadre(false), interne = b->GetRectInterne();
        EXPECT_EQ(P(cadre->gauche(), cadre->haut()) + P(cadre->largeur(), cadre->hauteur()),
                  P(c.cadre.gauche(), c.cadre.haut()) + P(c.cadre.largeur(), c.cadre.hauteur()));
        EXPECT_EQ(P(interne->gauche(), interne->haut()) + P(interne->largeur(), interne->hauteur()),
                  P(c.interne.gauche(), c.interne.haut()) + P(c.interne.largeur(), c.interne.hauteur()));
        EXPECT_EQ(P(b->GetPositionTexteLitteral().i, b->GetPositionTexteLitteral().j), P(c.ti, c.tj));
        EXPECT_EQ(b->GetStyleTexte().alignement, c.alignement);
        EXPECT_EQ(b->GetPositionAngulaire().alpha(), 0);
        EXPECT_FALSE(b->EstPermute());
        EXPECT_EQ(b->couleur, platform::Color(128, 128, 128));
    }
    auto d = std::dynamic_pointer_cast<CDiode>(schema.NouvelElementSchema("CDiode"));
    EXPECT_EQ(d->GetTensionSeuil()->Notation(), "Vd");
    EXPECT_EQ(d->GetTensionSeuil()->valeur, 0.6);
    auto led = std::dynamic_pointer_cast<CLED>(schema.NouvelElementSchema("CLED"));
    EXPECT_EQ(led->GetTensionSeuil()->Notation(), "Vl");
    EXPECT_EQ(led->GetTensionSeuil()->valeur, 1.5);
    EXPECT_EQ(P(led->GetPositionFleches().i, led->GetPositionFleches().j), P(0, 1));
    auto masse = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CMasse"));
    masse->DeplacerALaPosition(CPosition(10, 4));
    EXPECT_EQ(masse->GetLitteral(), nullptr);
    ASSERT_EQ(masse->NombreDeBornes(), 1);
    EXPECT_TRUE(masse->GetBorne(1)->ConfondueAvec(CPosition(10, 4)));
    EXPECT_EQ(P(masse->GetCadre(false)->gauche(), masse->GetCadre(false)->haut()), P(9, 4));
    EXPECT_EQ(P(masse->GetRectInterne()->gauche(), masse->GetRectInterne()->haut()), P(9, 5));
    EXPECT_TRUE(masse->NotationsUtilisees().empty());
}

// Every class written and read back gives the same record, turned and swapped too; the
// copy has a new element ID.
TEST_F(ComposantsTest, RecordsReadBackIdentical) {
    auto verifier = [](const CBlocPtr& b) {
        auto relu = Relu(*b);
        ASSERT_NE(relu, nullptr) << b->GetClassID();
        EXPECT_EQ(relu->GetClassID(), b->GetClassID());
        EXPECT_EQ(Ecrire(*relu), Ecrire(*b)) << b->GetClassID();
        EXPECT_NE(relu->ID(), b->ID());
        EXPECT_GT(relu->GetRep2D()->Count(), 0);
    };
    for (const char* classe : kClasses) {
        auto b = Nouveau(classe);
        verifier(b);
        CAngle quart(1);
        b->Rotation(quart);
        b->Permutation();
        verifier(b);
    }
    for (const char* classe : kClassesSinus) verifier(Nouveau(schemaSinus, classe));

    // The literal's nature in the records: 0 for an inductor, 1 for the resistor and capacitor.
    EXPECT_EQ(Relu(*Nouveau("CInductance"))->GetLitteral()->nature, 0);
    EXPECT_EQ(Relu(*Nouveau("CResistance"))->GetLitteral()->nature, 1);
    EXPECT_EQ(Relu(*Nouveau("CCondensateur"))->GetLitteral()->nature, 1);
    // A closed switch stays closed.
    auto k = Nouveau("CInterrupteur");
    k->Permutation();
    EXPECT_TRUE(std::dynamic_pointer_cast<CInterrupteur>(Relu(*k))->EstFerme());
    // The LED's record holds "/LED/" and no "/Diode/".
    const std::string led = Ecrire(*Nouveau("CLED"));
    EXPECT_NE(led.find("/LED/"), std::string::npos);
    EXPECT_EQ(led.find("/Diode/"), std::string::npos);
}

// A turn then the schema's undo (a turn by minus the rewritten angle) gives the element
// back exactly, in each of its orientations.
TEST_F(ComposantsTest, RotationThenUndoForEveryClass) {
    auto essayer = [](const CBlocPtr& b) {
        for (int tour = 0; tour < 4; ++tour) {
            const std::string avant = Ecrire(*b);
            CAngle a(1);
            b->Rotation(a);
            CAngle inverse(-a.alpha());
            b->Rotation(inverse);
            EXPECT_EQ(Ecrire(*b), avant) << b->GetClassID() << " " << tour;
            CAngle suivant(1);
            b->Rotation(suivant);
        }
    };
    for (const char* classe : kClasses) essayer(Nouveau(classe));
    for (const char* classe : kClassesSinus) essayer(Nouveau(schemaSinus, classe));

    // The two-terminal components alternate between lying and standing; the second turn
    // is rewritten to 3.
    for (const char* classe : {"CResistance", "CInterrupteur", "CVoltmetre"}) {
        auto b = Nouveau(classe);
        const std::string avant = Ecrire(*b);
        CAngle premier(1), second(1);
        b->Rotation(premier);
        EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(20, 17)));
        EXPECT_EQ(P(b->GetCadre(false)->gauche(), b->GetCadre(false)->haut()), P(19, 17));
        EXPECT_EQ(b->GetStyleTexte().alignement, 1);
        b->Rotation(second);
        EXPECT_EQ(premier.alpha(), 1);
        EXPECT_EQ(second.alpha(), 3);
        EXPECT_EQ(Ecrire(*b), avant);
    }
    // The ground never turns; a label goes round the four quadrants.
    auto masse = Nouveau("CMasse");
    const std::string m = Ecrire(*masse);
    CAngle a(1);
    masse->Rotation(a);
    EXPECT_EQ(Ecrire(*masse), m);
    auto etiquette = Nouveau("CEtiquettePoint");
    for (int k = 0; k < 3; ++k) {
        CAngle q(1);
        etiquette->Rotation(q);
    }
    EXPECT_EQ(etiquette->GetPositionAngulaire().alpha(), 3);
    EXPECT_EQ(P(etiquette->GetCadre(false)->gauche(), etiquette->GetCadre(false)->haut()), P(17, 18));
    EXPECT_EQ(etiquette->GetStyleTexte().alignement, 2);
}

TEST_F(ComposantsTest, SwapsAreUndoneBySwappingAgain) {
    for (const char* classe : kClasses) {
        auto b = Nouveau(classe);
        const std::string avant = Ecrire(*b);
        b->Permutation();
        b->Permutation();
        EXPECT_EQ(Ecrire(*b), avant) << classe;
    }
    // A swapped meter has its arrow's end beside terminal 1, wherever it stands.
    auto v = std::dynamic_pointer_cast<CAppareilMesure>(Nouveau("CVoltmetre"));
    CAngle a(1);
    v->Rotation(a);
    v->Permutation();
    EXPECT_TRUE(v->GetBorne(1)->ConfondueAvec(CPosition(20, 23)));
    EXPECT_EQ(P(v->GetExtremiteFleche().i, v->GetExtremiteFleche().j), P(0, 2));
    // A swapped diode keeps its frame and changes ends.
    auto d = Nouveau("CDiode");
    d->Permutation();
    EXPECT_TRUE(d->GetBorne(1)->ConfondueAvec(CPosition(23, 20)));
    EXPECT_EQ(P(d->GetCadre(false)->gauche(), d->GetCadre(false)->haut()), P(17, 18));
    EXPECT_TRUE(d->EstPermute());
}

TEST_F(ComposantsTest, ListLinesAndPropertyTexts) {
    auto r = Insere("CResistance", 10, 10);
    auto k = Insere("CInterrupteur", 10, 20);
    auto d = Insere("CDiode", 10, 30);
    auto v = Insere("CVoltmetre", 30, 10);
    auto e = Insere("CEtiquettePoint", 30, 30);
    auto m = Insere("CMasse", 40, 40);
    EXPECT_EQ(r->Nomenclature(), Ligne(*r, "R1" + T + "1.00" + T + "k\xCE\xA9"));
    EXPECT_EQ(r->TexteProprietes(), "R1 = 1.00 k\xCE\xA9");
    EXPECT_EQ(k->Nomenclature(), Ligne(*k, "K1"));
    EXPECT_EQ(k->TexteProprietes(), "K1");
    EXPECT_EQ(d->Nomenclature(), Ligne(*d, "D1" + T + "Vd" + T + "600" + T + "mV"));
    EXPECT_EQ(d->TexteProprietes(), "D1  Vd = 600 mV");
    EXPECT_EQ(v->Nomenclature(), Ligne(*v, "U1"));
    EXPECT_EQ(v->TexteProprietes(), "U1");
    EXPECT_EQ(e->Nomenclature(), Ligne(*e, "A"));
    EXPECT_EQ(e->TexteProprietes(), "");
    EXPECT_EQ(m->Nomenclature(), Ligne(*m, ""));
    // AC classes: five fields, an empty property text.
    for (const char* classe : kClassesSinus) {
        auto b = Nouveau(schemaSinus, classe);
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(b->GetLitteral());
        ASSERT_NE(c, nullptr);
        const std::string n = c->Notation();
        EXPECT_EQ(b->Nomenclature(), Ligne(*b, n + T + n + "rms" + T + ConstantesApp::gPhi + n));
        EXPECT_EQ(b->TexteProprietes(), "");
    }
}

// The edit of a resistor's line: each case from the resistor R1 (1 kΩ) of a schema that
// also holds R2 (2 kΩ) and the switch K1. A refused edit changes nothing at all.
TEST_F(ComposantsTest, ResistorEditsAreCheckedWholeBeforeAnyFieldIsApplied) {
    struct Cas { std::string champs; bool accepte; bool notationModifiee, valeurModifiee; const char* notation;
                 double valeur; const char* message; };
    const Cas cas[] = {
        {"R1" + T + "1000" + T + "\xCE\xA9", true, false, false, "R1", 1000, ""},
        {"R1" + T + "4.7" + T + "k\xCE\xA9", true, false, true, "R1", 4700, ""},
        {"R1" + T + "-5" + T + "k\xCE\xA9", false, false, false, "R1", 1000, "Negative value not allowed"},
        {"R1" + T + "0" + T + "\xCE\xA9", false, false, false, "R1", 1000, "Too small numerical value"},
        {"R1" + T + "999.9999" + T + "M\xCE\xA9", true, false, true, "R1", 999.9999e6, ""},
        {"R1" + T + "1000" + T + "M\xCE\xA9", false, false, false, "R1", 1000, "Too large numerical value"},
        {"R1" + T + "2" + T + "k\xCE\xA9" + T + "extra", true, false, true, "R1", 2000, ""},
        {"R1" + T + "2", false, false, false, "R1", 1000, ""},
        // A new notation with a refused value: nothing renamed.
        {"R7" + T + "-5" + T + "k\xCE\xA9", false, false, false, "R1", 1000, "Negative value not allowed"},
        // A new notation in a text too short: nothing renamed.
        {"R7" + T + "1", false, false, false, "R1", 1000, ""},
        // A new notation and a new value: both applied.
        {"R7" + T + "3" + T + "k\xCE\xA9", true, true, true, "R7", 3000, ""},
        // The notation of the other resistor: its literal, and its value, are taken.
        {"R2" + T + "1" + T + "k\xCE\xA9", true, true, false, "R2", 2000, ""},
        // The notation of a switch cannot be shared: refused with the table's message.
        {"K1" + T + "1" + T + "k\xCE\xA9", false, false, false, "R1", 1000, "K1 : "},
    };
    for (const Cas& c : cas) {
        CSchema s;
        PiloteInstalle pilote;
        auto poser = [&s](const char* classe, int x) {
            auto b = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema(classe));
            b->DeplacerALaPosition(CPosition(x, 10));
            EXPECT_TRUE(s.InsertionElement(b));
            return b;
        };
        auto r1 = poser("CResistance", 10);
        auto r2 = poser("CResistance", 20);
        r2->GetLitteral()->valeur = 2000;
        poser("CInterrupteur", 30);
        const auto l1 = r1->GetLitteral();
        bool notationModifiee = true, miseAJour = true, valeurModifiee = true;
        const bool accepte =
            r1->ChangementProprietes(Ligne(*r1, c.champs), s, notationModifiee, miseAJour, valeurModifiee);
        SCOPED_TRACE(c.champs);
        EXPECT_EQ(accepte, c.accepte);
        EXPECT_EQ(notationModifiee, c.notationModifiee);
        EXPECT_EQ(valeurModifiee, c.valeurModifiee);
        EXPECT_FALSE(miseAJour);
        EXPECT_EQ(r1->GetLitteral()->Notation(), c.notation);
        EXPECT_DOUBLE_EQ(r1->GetLitteral()->valeur, c.valeur);
        if (!c.accepte) {
            EXPECT_EQ(r1->GetLitteral(), l1);
            EXPECT_TRUE(s.ContientLaNotation("R1"));
        }
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(pilote.pilote.messages.empty());
        } else {
            ASSERT_EQ(pilote.pilote.messages.size(), 1u);
            EXPECT_EQ(pilote.pilote.messages[0].rfind(c.message, 0), 0u) << pilote.pilote.messages[0];
            EXPECT_EQ(pilote.pilote.types[0], 2);
        }
    }
}

TEST_F(ComposantsTest, SharedValueEditReachesEveryHolder) {
    auto r1 = Insere("CResistance", 10, 10);
    auto r2 = Insere("CResistance", 20, 10);
    bool n = false, m = false, v = false;
    ASSERT_TRUE(r2->ChangementProprietes(Ligne(*r2, "R1" + T + "1.00" + T + "k\xCE\xA9"), schema, n, m, v));
    ASSERT_EQ(r1->GetLitteral(), r2->GetLitteral());
    EXPECT_EQ(r1->GetLitteral()->nbOccurences, 2);
    ASSERT_TRUE(r1->ChangementProprietes(Ligne(*r1, "R1" + T + "5" + T + "k\xCE\xA9"), schema, n, m, v));
    EXPECT_TRUE(m);
    EXPECT_TRUE(v);
    EXPECT_EQ(r2->GetLitteral()->valeur, 5000);
}

TEST_F(ComposantsTest, DiodeEditsAndSharedThresholds) {
    auto d1 = Insere<CDiode>("CDiode", 10, 10);
    auto d2 = Insere<CDiode>("CDiode", 20, 10);
    auto led = Insere<CDiode>("CLED", 30, 10);
    EXPECT_EQ(d1->GetLitteral()->Notation(), "D1");
    EXPECT_EQ(d2->GetLitteral()->Notation(), "D2");
    EXPECT_EQ(led->GetLitteral()->Notation(), "D3");
    ASSERT_EQ(d1->GetTensionSeuil(), d2->GetTensionSeuil());
    EXPECT_EQ(d1->GetTensionSeuil()->nbOccurences, 2);
    bool n = false, m = false, v = false;
    PiloteInstalle pilote;
    // A shared value edit.
    ASSERT_TRUE(d1->ChangementProprietes(Ligne(*d1, "D1" + T + "Vd" + T + "700" + T + "mV"), schema, n, m, v));
    EXPECT_TRUE(m);
    EXPECT_TRUE(v);
    EXPECT_DOUBLE_EQ(d2->GetTensionSeuil()->valeur, 0.7);
    // A rename of the threshold with a new value: a literal of its own, with the new value.
    ASSERT_TRUE(d1->ChangementProprietes(Ligne(*d1, "D1" + T + "Vx" + T + "800" + T + "mV"), schema, n, m, v));
    EXPECT_EQ(d1->GetTensionSeuil()->Notation(), "Vx");
    EXPECT_DOUBLE_EQ(d1->GetTensionSeuil()->valeur, 0.8);
    EXPECT_DOUBLE_EQ(d2->GetTensionSeuil()->valeur, 0.7);
    EXPECT_TRUE(v);
    // A good name with a refused threshold rename (the LED's "Vl" is of another kind):
    // nothing changes, the name included.
    ASSERT_FALSE(d1->ChangementProprietes(Ligne(*d1, "D9" + T + "Vl" + T + "800" + T + "mV"), schema, n, m, v));
    EXPECT_EQ(d1->GetLitteral()->Notation(), "D1");
    EXPECT_EQ(d1->GetTensionSeuil()->Notation(), "Vx");
    // A good name with a refused value: nothing renamed.
    ASSERT_FALSE(d1->ChangementProprietes(Ligne(*d1, "D9" + T + "Vx" + T + "-1" + T + "V"), schema, n, m, v));
    EXPECT_EQ(d1->GetLitteral()->Notation(), "D1");
    EXPECT_EQ(pilote.pilote.messages.back(), "Negative value not allowed");
    // Five fields: refused, nothing renamed.
    ASSERT_FALSE(d1->ChangementProprietes(Ligne(*d1, "D9" + T + "Vx" + T + "800"), schema, n, m, v));
    EXPECT_EQ(d1->GetLitteral()->Notation(), "D1");
    // Back to "Vd": shares it again, with its value.
    ASSERT_TRUE(d1->ChangementProprietes(Ligne(*d1, "D1" + T + "Vd" + T + "800" + T + "mV"), schema, n, m, v));
    EXPECT_EQ(d1->GetTensionSeuil(), d2->GetTensionSeuil());
    EXPECT_DOUBLE_EQ(d1->GetTensionSeuil()->valeur, 0.7);
    EXPECT_FALSE(schema.ContientLaNotation("Vx"));
    // States.
    EXPECT_EQ(d1->NombreEtatsPossibles(), 2);
    EXPECT_EQ(d1->TexteEtat(1), "off");
    EXPECT_EQ(d1->TexteEtat(2), "on");
    EXPECT_EQ(d1->TexteEtat(3), "");
    EXPECT_EQ(d1->TexteEtat(0), "");
    // Removing both diodes takes "Vd" out of the table.
    schema.ExtractionElement(d1);
    EXPECT_EQ(d2->GetTensionSeuil()->nbOccurences, 1);
    schema.ExtractionElement(d2);
    EXPECT_FALSE(schema.ContientLaNotation("Vd"));
}

TEST_F(ComposantsTest, ModelsAskedOfTheMaker) {
    EXPECT_TRUE(std::dynamic_pointer_cast<CComposant>(Nouveau("CResistance"))->ConstruireModele().empty());
    FabriqueInstallee installee;
    auto& appels = installee.fabrique->appels;
    struct Cas { const char* classe; const char* methode; };
    for (const Cas& c : {Cas{"CResistance", "Resistance"}, Cas{"CInductance", "Inductance"},
                         Cas{"CCondensateur", "Condensateur"}, Cas{"CVoltmetre", "Voltmetre"},
                         Cas{"CAmperemetre", "Amperemetre"}}) {
        auto comp = std::dynamic_pointer_cast<CComposant>(Nouveau(c.classe));
        appels.clear();
        auto modeles = comp->Modelisation();
        ASSERT_EQ(modeles.size(), 1u);
        ASSERT_EQ(appels.size(), 1u);
        EXPECT_EQ(appels[0].methode, c.methode);
        ASSERT_EQ(appels[0].litteraux.size(), 1u);
        EXPECT_EQ(appels[0].litteraux[0], comp->GetLitteral());   // the literal itself, not a copy
        EXPECT_EQ(modeles[0]->IDcomposant, comp->ID());
        std::vector<int32_t> ids, bouts;
        comp->IDModeleConnecteEn(comp->GetBorne(2)->IDborne, ids, bouts);
        EXPECT_EQ(ids, std::vector<int32_t>{modeles[0]->IDmodele});
        EXPECT_EQ(bouts, std::vector<int32_t>{2});
    }
    auto k = std::dynamic_pointer_cast<CInterrupteur>(Nouveau("CInterrupteur"));
    appels.clear();
    k->Modelisation();
    k->Permutation();
    k->Modelisation();
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].methode, "Interrupteur");
    EXPECT_EQ(appels[0].nom, "K1");
    EXPECT_FALSE(appels[0].drapeau);
    EXPECT_TRUE(appels[1].drapeau);
    for (const char* classe : {"CDiode", "CLED"}) {
        auto d = std::dynamic_pointer_cast<CDiode>(Nouveau(classe));
        appels.clear();
        d->Modelisation();
        ASSERT_EQ(appels.size(), 1u);
        EXPECT_EQ(appels[0].methode, "Diode");
        EXPECT_EQ(appels[0].nom, "D1");
        EXPECT_EQ(appels[0].litteraux[0], d->GetTensionSeuil());
    }
}

TEST_F(ComposantsTest, MetersFollowTheRepresentationPreference) {
    auto v = Insere<CAppareilMesure>("CVoltmetre", 10, 10);
    auto estFleche = [](const CAppareilMesure& a) {
        auto g = a.GetRep2D();
        for (int k = 0; k < g->Count(); ++k)
            if (std::dynamic_pointer_cast<CFleche2D>(g->Item(k))) return true;
        return false;
    };
    EXPECT_FALSE(v->RepresenteParUneFleche());
    App::preferences->SetRepresentationMesure("Fleche");
    schema.AppliquerPreference("representationMesure");
    EXPECT_TRUE(v->RepresenteParUneFleche());
    EXPECT_TRUE(estFleche(*v));
    // A record read takes the preference in force, not the one it was written under.
    App::preferences->SetRepresentationMesure("Appareil");
    EXPECT_FALSE(std::dynamic_pointer_cast<CAppareilMesure>(Relu(*v))->RepresenteParUneFleche());
    auto avant = v->GetRep2D()->Item(0);
    v->SetRepresentation("autre");
    EXPECT_TRUE(v->RepresenteParUneFleche());
    v->SetRepresentation("Fleche");
    EXPECT_EQ(v->GetRep2D()->Item(0), avant);   // not rebuilt
    v->SetRepresentation("Appareil");
    EXPECT_FALSE(estFleche(*v));
}

// Damaged records: the stream goes into error and the schema reports its read error.
TEST_F(ComposantsTest, DamagedRecordsAreRefused) {
    // A literal stored under another class ID.
    auto r = Nouveau("CResistance");
    r->SetLitteral(std::make_shared<CLitteralComplexe>("R1", 1000, 28, 1));
    EXPECT_EQ(Relu(*r), nullptr);
    // An AC meter whose literal is a plain one.
    auto vs = Nouveau(schemaSinus, "CVoltmetreSinus");
    vs->SetLitteral(std::make_shared<CLitteral>("U1", 0, 4, 0));
    EXPECT_EQ(Relu(*vs), nullptr);
    // A meter standing in orientation 2 (the Long after the "CAngle" class ID and the
    // record's length).
    auto v = Nouveau("CVoltmetre");
    const std::string bon = Ecrire(*v);
    for (int32_t alpha : {0, 1, 2, 3}) {
        CObjectStream s(RemplacerLong(bon, "CAngle", 4, alpha));
        auto o = s.ReadObject("");
        EXPECT_EQ(o != nullptr && !s.AnErrorOccurred(), alpha <= 1) << alpha;
        EXPECT_EQ(s.AnErrorOccurred(), alpha > 1) << alpha;
    }
    // A meter's record holds its own class's quantity and letter: an ammeter's record
    // (a current, "A") under the voltmeter's class ID, and the reverse, are refused.
    auto sousLaClasse = [](std::string t, const std::string& de, const std::string& vers) {
        const size_t i = t.find(de);
        t.replace(i - 4, 4 + de.size(), std::string(3, '\0') + static_cast<char>(vers.size()) + vers);
        return t;
    };
    for (auto [de, vers] : {std::pair<std::string, std::string>{"CAmperemetre", "CVoltmetre"},
                            {"CVoltmetre", "CAmperemetre"}}) {
        CObjectStream s(sousLaClasse(Ecrire(*Nouveau(de)), de, vers));
        EXPECT_EQ(s.ReadObject(""), nullptr) << de;
        EXPECT_TRUE(s.AnErrorOccurred()) << de;
        // The record itself, under its own class ID, reads.
        CObjectStream t(sousLaClasse(Ecrire(*Nouveau(de)), de, de));
        EXPECT_NE(t.ReadObject(""), nullptr) << de;
        EXPECT_FALSE(t.AnErrorOccurred()) << de;
    }
    // A label whose literal is of another kind; a resistor whose literal is a switch name.
    auto e = Nouveau("CEtiquettePoint");
    e->SetLitteral(std::make_shared<CLitteral>("V1", 0, 3, 0));
    EXPECT_EQ(Relu(*e), nullptr);
    auto r2 = Nouveau("CResistance");
    r2->SetLitteral(std::make_shared<CLitteral>("K1", 0, 13, 0));
    EXPECT_EQ(Relu(*r2), nullptr);

    // Inside a circuit's group: nothing is inserted, the read-error message is shown.
    PiloteInstalle pilote;
    auto bon1 = Nouveau("CCondensateur");
    CObjectStream ecrit("");
    ecrit.WriteLong(2);
    ecrit.WriteObject(bon1.get());
    ecrit.WriteObject(r.get());
    ecrit.Close();
    CObjectStream flux(ecrit.GetStreamText());
    EXPECT_NO_THROW(schema.LireDonnees(flux));
    EXPECT_TRUE(schema.SchemaVide());
    // The damaged record is the stream's error, which the file's reader reports once.
    EXPECT_TRUE(flux.AnErrorOccurred());
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

TEST_F(ComposantsTest, SinusoidalVariants) {
    auto v = Nouveau(schemaSinus, "CVoltmetreSinus");
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->grandeur, 4);
    EXPECT_EQ(c->Notation(), "U1");
    EXPECT_EQ(c->leModule->Notation(), "U1rms");
    EXPECT_EQ(c->argument->Notation(), ConstantesApp::gPhi + "U1");
    EXPECT_EQ(std::dynamic_pointer_cast<CAppareilMesure>(v)->GetGrandeurMesuree(), 4);
    auto e = std::dynamic_pointer_cast<CEtiquette>(Nouveau(schemaSinus, "CEtiquettePotentielSinus"));
    EXPECT_EQ(e->GetGrandeurEtiquette(), 3);
    EXPECT_EQ(e->GetLitteral()->Notation(), "V1");
    auto a = Relu(*Nouveau(schemaSinus, "CAmperemetreSinus"));
    ASSERT_NE(a, nullptr);
    auto ca = std::dynamic_pointer_cast<CLitteralComplexe>(a->GetLitteral());
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->leModule->Notation(), "I1rms");
    EXPECT_EQ(std::dynamic_pointer_cast<CAppareilMesure>(a)->GetCouleurFleche(), platform::Color(185, 0, 43));
    // A DC schema refuses the AC classes, without a fatal check, and they take no literal there.
    for (const char* classe : kClassesSinus) {
        EXPECT_EQ(schema.NouvelElementSchema(classe), nullptr) << classe;
        auto b = std::dynamic_pointer_cast<CBloc>(App::createurObjet->NewObject(classe, nullptr));
        ASSERT_NE(b, nullptr);
        EXPECT_NO_THROW(b->InitialisationLitterauxParDefaut(schema));
        EXPECT_EQ(b->GetLitteral(), nullptr) << classe;
    }
}
