// Records holding labels that cannot stand in the circuit they give (a component's body
// over a label's anchor, a label on a crossing of wires, in either order of the record),
// damaged records, and seeded random circuits of both regimes written, exported in any
// order of selection, and read back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CircuitTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "circuit/ModuleCircuit.h"
#include "core/CObjectStream.h"
#include "geometry/CRectangle.h"

using namespace circuit_test;

namespace {

std::string Ecrire(CSchema& s) {
    CObjectStream flux("");
    s.EcrireDonnees(flux);
    flux.Close();
    return flux.GetStreamText();
}

std::string Exporter(CSchema& s) {
    CObjectStream flux("");
    s.ExporterDonnees(flux);
    flux.Close();
    return flux.GetStreamText();
}

// A circuit record of the elements in the order given, and the definitions section (in
// AC after a frequency and an unset phase reference).
std::string Record(bool ac, const std::vector<CElementSchemaPtr>& elements,
                   const std::vector<CDonneesGrandeurPtr>& defs = {}) {
    CObjectStream flux("");
    if (ac) {
        flux.WriteDouble(1000.0);
        flux.WriteText("?");
    }
    flux.WriteLong(static_cast<int32_t>(elements.size()));
    for (const auto& e : elements) flux.WriteObject(e.get());
    flux.WriteLabel("schema donnees grandeurs");
    flux.WriteLong(static_cast<int32_t>(defs.size()));
    for (const auto& d : defs) flux.WriteObject(d.get());
    flux.Close();
    return flux.GetStreamText();
}

std::shared_ptr<CSchema> SchemaDuRegime(bool ac) {
    return ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
}

// A grid node inside the block's inside.
CPosition NoeudInterieur(const CBloc& b) {
    auto r = b.GetRectInterne();
    return CPosition((r->gauche() + r->droit()) / 2, (r->haut() + r->bas()) / 2);
}

class SchemaEtiquettesEcartees : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace

// A label that cannot stand in the record's own circuit is left out, whatever its place
// in the record; everything else comes in, and the caution names the label, why, and the
// definition whose formula used its notation. Read as a circuit and imported alike.
TEST_F(SchemaEtiquettesEcartees, ALabelThatCannotStandIsLeftOutAndTheRestRead) {
    struct Cas {
        const char* nom;
        bool ac;
        const char* composant;   // over the label's anchor; nullptr: the label on a crossing
        const char* etiquette;
        bool etiquetteEnPremier;
        const char* raison;
    };
    const char* sous = "its anchor lay under a component.";
    const char* croisement = "its anchor lay on a crossing of wires.";
    const Cas cas[] = {
        {"resistor over a point label, label first", false, "CResistance", "CEtiquettePoint", true, sous},
        {"resistor over a point label, label last", false, "CResistance", "CEtiquettePoint", false, sous},
        {"ground over a potential label, label first", false, "CMasse", "CEtiquettePotentiel", true, sous},
        {"voltmeter over a potential label, label last", false, "CVoltmetre", "CEtiquettePotentiel", false, sous},
        {"capacitor over an AC potential label, label first", true, "CCondensateur", "CEtiquettePotentielSinus", true,
         sous},
        {"AC voltmeter over a point label, label last", true, "CVoltmetreSinus", "CEtiquettePoint", false, sous},
        {"point label on a crossing, written after its wires", false, nullptr, "CEtiquettePoint", false, croisement},
        {"potential label on a crossing, written before its wires", false, nullptr, "CEtiquettePotentiel", true,
         croisement},
        {"AC potential label on a crossing, written after its wires", true, nullptr, "CEtiquettePotentielSinus", false,
         croisement},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PiloteInstalle pilote;
        auto source = SchemaDuRegime(c.ac);
        std::vector<CElementSchemaPtr> autres;
        CPosition ancrage(20, 30);
        if (c.composant != nullptr) {
            auto b = BlocDeClasse(*source, c.composant, 20, 20);
            ASSERT_NE(b, nullptr);
            ancrage = NoeudInterieur(*b);
            autres.push_back(b);
            autres.push_back(Fil(40, 40, 50, 40));
        } else {
            autres.push_back(Fil(10, 30, 30, 30));
            autres.push_back(Fil(20, 20, 20, 40));
        }
        auto etiquette = Etiquette(*source, ancrage.i, ancrage.j, c.etiquette);
        ASSERT_NE(etiquette, nullptr);
        etiquette->GetLitteral()->SetNotation("VA");
        std::vector<CElementSchemaPtr> ordre = autres;
        ordre.insert(c.etiquetteEnPremier ? ordre.begin() : ordre.end(), etiquette);
        auto def = std::make_shared<CDonneesGrandeur>(nullptr);
        def->notation = "P";
        def->texteFormule = "2*VA";
        def->unite = "V";
        // An import carries the group and the definitions only.
        const std::string record = Record(c.ac, ordre, {def});
        const std::string exportation = Record(false, ordre, {def});
        // What the other elements alone write.
        auto seuls = SchemaDuRegime(c.ac);
        const std::string sansEtiquette = Record(c.ac, autres);
        {
            CObjectStream l(sansEtiquette);
            seuls->LireDonnees(l);
            ASSERT_FALSE(l.AnErrorOccurred());
        }
        for (const bool import : {false, true}) {
            SCOPED_TRACE(import ? "import" : "read");
            auto lu = SchemaDuRegime(c.ac);
            CObjectStream lecture(import ? exportation : record);
            if (import) lu->ImporterDonnees(lecture, nullptr);
            else lu->LireDonnees(lecture);
            EXPECT_FALSE(lecture.AnErrorOccurred());
            EXPECT_TRUE(pilote.pilote.messages.empty());
            EXPECT_EQ(lu->EtiquettesEcartees(), std::vector<std::string>{"VA"});
            EXPECT_EQ(Elements(*lu)->Count(), static_cast<int>(autres.size()));
            EXPECT_EQ(lu->TestConformite(), "aucune erreur");
            EXPECT_FALSE(lu->ContientLaNotation("VA"));
            const std::string attendu = std::string("The label VA was left out of the circuit: ") + c.raison;
            // Import drops the definitions of the file: only a read names one.
            EXPECT_EQ(lu->MessageEtiquettesEcartees(),
                      import ? attendu : attendu + " The formula of P uses a notation that was left out.");
            if (!import) {
                EXPECT_EQ(lu->DonneesGrandeursDefinies().size(), 1u);
                // The other elements as they stand alone, and a record that reads again whole.
                CSchema* s = lu.get();
                std::string sansDefs = Ecrire(*s);
                auto relu = SchemaDuRegime(c.ac);
                CObjectStream relecture(sansDefs);
                relu->LireDonnees(relecture);
                EXPECT_FALSE(relecture.AnErrorOccurred());
                EXPECT_TRUE(relu->EtiquettesEcartees().empty());
                EXPECT_EQ(Ecrire(*relu), sansDefs);
            }
        }
    }
}

// Elements other than labels that cannot stand together make a damaged record: a read
// gives a stream error and inserts nothing (no caution of its own, the file's reader
// shows the read-error message); an import leaves the circuit as it was.
TEST_F(SchemaEtiquettesEcartees, OverlappingComponentsAreADamagedRecord) {
    PiloteInstalle pilote;
    CSchema source;
    const std::string record =
        Record(false, {BlocDeClasse(source, "CResistance", 20, 20), BlocDeClasse(source, "CResistance", 20, 20),
                Etiquette(source, 40, 40)});
    {
        CSchema lu;
        CObjectStream lecture(record);
        lu.LireDonnees(lecture);
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_TRUE(lu.SchemaVide());
        EXPECT_TRUE(lu.EtiquettesEcartees().empty());
        EXPECT_TRUE(pilote.pilote.messages.empty());
    }
    {
        CSchema lu;
        ASSERT_TRUE(lu.InsertionElement(Fil(60, 60, 70, 60)));
        const std::string avant = Ecrire(lu);
        CObjectStream lecture(record);
        const CPosition clic(20, 20);
        lu.ImporterDonnees(lecture, &clic);
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_EQ(Ecrire(lu), avant);
        EXPECT_EQ(pilote.pilote.messages, std::vector<std::string>{"Error while reading circuit data\""});
    }
}

// Seeded random circuits of both regimes (every component kind, labels, wires, straps),
// built through the schema: written and read back they are the same circuit and a second
// write gives the same bytes; exported with the selection taken in a random order and
// imported, or read as a circuit, every element comes in; and a record holding besides
// a label on a crossing or under a component (as earlier builds wrote) reads as the same
// circuit with that label left out and named.
TEST_F(SchemaEtiquettesEcartees, RandomCircuitsReadBackWhole) {
    const std::vector<std::string> classes = {
        "CResistance", "CInductance", "CCondensateur", "CInterrupteur", "CDiode", "CLED", "CVoltmetre",
        "CAmperemetre", "CVoltmetreSinus", "CAmperemetreSinus", "CMasse", "CSourceTension", "CSourceCourant",
        "CSourceTensionSinus", "CSourceCourantSinus", "CSourceTensionCommandee", "CSourceCourantCommandee",
        "CSourceTensionCommandeeSinus", "CSourceCourantCommandeeSinus", "CAmpliOp", "CAmpliLineaire",
        "CTransistor", "CPotentiometre"};
    std::mt19937 alea(20261219);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    int ecarteesVues = 0;
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE(essai);
        const bool ac = essai % 2 == 1;
        PiloteInstalle pilote;
        auto s = SchemaDuRegime(ac);
        int kinds = 0;
        for (int k = 0; k < 14; ++k) {
            auto b = BlocDeClasse(*s, classes[static_cast<size_t>(entre(0, static_cast<int>(classes.size()) - 1))],
                                  entre(5, 60), entre(5, 45));
            if (b == nullptr) continue;   // a class of the other regime
            if (entre(0, 1) == 1) {
                CAngle q(entre(1, 3));
                b->Rotation(q);
            }
            if (s->InsertionElement(b)) ++kinds;
        }
        for (int k = 0; k < 12; ++k) {
            const int x = entre(3, 65), y = entre(3, 50), l = entre(2, 15);
            if (entre(0, 3) == 0) s->InsertionElement(Strap(x, y, x + entre(-5, 5), y + entre(1, 5)));
            else if (entre(0, 1) == 0) s->InsertionElement(Fil(x, y, x + l, y));
            else s->InsertionElement(Fil(x, y, x, y + l));
        }
        const char* potentiel = ac ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
        for (int k = 0; k < 6; ++k)
            s->InsertionElement(Etiquette(*s, entre(3, 65), entre(3, 50), entre(0, 1) ? "CEtiquettePoint" : potentiel));
        ASSERT_EQ(s->TestConformite(), "aucune erreur");
        ASSERT_GT(kinds, 0);
        const int n = Elements(*s)->Count();
        const std::string octets = Ecrire(*s);

        // Written and read back.
        auto lu = SchemaDuRegime(ac);
        {
            CObjectStream l(octets);
            lu->LireDonnees(l);
            ASSERT_FALSE(l.AnErrorOccurred());
        }
        EXPECT_TRUE(lu->EtiquettesEcartees().empty());
        EXPECT_EQ(Elements(*lu)->Count(), n);
        EXPECT_EQ(Ecrire(*lu), octets);

        // Exported in a random order of clicks, imported into an empty circuit and, in DC
        // where an export has a circuit's layout, read as a circuit.
        std::vector<int32_t> ids;
        for (int k = 1; k <= n; ++k) ids.push_back(Elements(*s)->ElementNumero(k)->ID());
        std::shuffle(ids.begin(), ids.end(), alea);
        for (int32_t id : ids) s->SelectionElement(id, true);
        const std::string exportation = Exporter(*s);
        s->ViderSelection();
        for (const bool import : {false, true}) {
            if (ac && !import) continue;
            auto cible = SchemaDuRegime(ac);
            CObjectStream l(exportation);
            if (import) cible->ImporterDonnees(l, nullptr);
            else cible->LireDonnees(l);
            EXPECT_FALSE(l.AnErrorOccurred());
            EXPECT_TRUE(cible->EtiquettesEcartees().empty());
            EXPECT_EQ(Elements(*cible)->Count(), n);
            EXPECT_EQ(cible->TestConformite(), "aucune erreur");
            EXPECT_TRUE(pilote.pilote.messages.empty());
            if (!import) {
                // The same circuit: its second write is the first one.
                const std::string premier = Ecrire(*cible);
                auto encore = SchemaDuRegime(ac);
                CObjectStream l2(premier);
                encore->LireDonnees(l2);
                EXPECT_EQ(Ecrire(*encore), premier);
            }
        }

        // An earlier build's record: the elements in a random order with a label that
        // cannot stand (on a crossing the record adds, or under a component's body).
        std::vector<CElementSchemaPtr> ordre;
        for (int k = 1; k <= n; ++k) ordre.push_back(Elements(*s)->ElementNumero(k));
        CBlocPtr intruse;
        std::vector<CElementSchemaPtr> fils;
        if (entre(0, 1) == 0) {
            const int x = entre(90, 95), y = entre(5, 60);
            fils = {Fil(x - 3, y, x + 3, y), Fil(x, y - 3, x, y + 3)};
            intruse = Etiquette(*s, x, y, entre(0, 1) ? "CEtiquettePoint" : potentiel);
        } else {
            std::shared_ptr<CBloc> sous;
            for (const auto& e : ordre)
                if (!sous && !ModuleCircuit::EstUneEtiquette(e.get()))
                    if (auto b = std::dynamic_pointer_cast<CBloc>(e)) sous = b;
            ASSERT_NE(sous, nullptr);
            const CPosition p = NoeudInterieur(*sous);
            intruse = Etiquette(*s, p.i, p.j, entre(0, 1) ? "CEtiquettePoint" : potentiel);
        }
        intruse->GetLitteral()->SetNotation("Zz9");
        std::vector<CElementSchemaPtr> ancien = ordre;
        ancien.insert(ancien.end(), fils.begin(), fils.end());
        ancien.insert(ancien.begin() + entre(0, static_cast<int>(ancien.size())), intruse);
        std::shuffle(ancien.begin(), ancien.end(), alea);
        auto attendu = SchemaDuRegime(ac);
        {
            std::vector<CElementSchemaPtr> sansIntruse = ordre;
            sansIntruse.insert(sansIntruse.end(), fils.begin(), fils.end());
            CObjectStream l(Record(ac, sansIntruse));
            attendu->LireDonnees(l);
            ASSERT_FALSE(l.AnErrorOccurred());
        }
        for (const bool import : {false, true}) {
            auto cible = SchemaDuRegime(ac);
            CObjectStream l(Record(ac && !import, ancien));
            if (import) cible->ImporterDonnees(l, nullptr);
            else cible->LireDonnees(l);
            EXPECT_FALSE(l.AnErrorOccurred());
            EXPECT_EQ(cible->EtiquettesEcartees(), std::vector<std::string>{"Zz9"});
            EXPECT_EQ(Elements(*cible)->Count(), Elements(*attendu)->Count());
            EXPECT_EQ(cible->TestConformite(), "aucune erreur");
            EXPECT_FALSE(cible->ContientLaNotation("Zz9"));
            ++ecarteesVues;
        }
    }
    EXPECT_EQ(ecarteesVues, 80);
}

// A block's notation that no edit takes and the program never writes (empty, a digit
// first, a sign, a blank) makes the record damaged, read or imported; the program's own
// notations, Greek letters included, read.
TEST_F(SchemaEtiquettesEcartees, ABlockNotationTheProgramNeverWritesIsADamagedRecord) {
    struct Cas {
        std::string notation;
        bool lue;
    };
    const Cas cas[] = {{"R7", true}, {"Rx2", true}, {"\xCE\xB2" "2", true}, {"", false}, {"1R", false},
                       {"R 1", false}, {"R_1", false}, {"R-1", false}, {"R(1)", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.notation);
        PiloteInstalle pilote;
        CSchema source;
        auto r = BlocDeClasse(source, "CResistance", 20, 20);
        r->GetLitteral()->SetNotation(c.notation);
        const std::string record = Record(false, {r, Fil(30, 30, 40, 30)});
        for (const bool import : {false, true}) {
            SCOPED_TRACE(import ? "import" : "read");
            pilote.pilote.messages.clear();
            CSchema lu;
            CObjectStream lecture(record);
            if (import) lu.ImporterDonnees(lecture, nullptr);
            else lu.LireDonnees(lecture);
            EXPECT_EQ(lecture.AnErrorOccurred(), !c.lue);
            EXPECT_EQ(Elements(lu)->Count(), c.lue ? 2 : 0);
            EXPECT_EQ(pilote.pilote.messages.size(), !c.lue && import ? 1u : 0u);
        }
    }
}

// A notation a record gives to two literals that may not share it (two point labels
// "A", as an earlier build could write) reads with the second renamed, and the caution
// says so.
TEST_F(SchemaEtiquettesEcartees, ANotationGivenTwiceIsRenamedAndTold) {
    PiloteInstalle pilote;
    CSchema source;
    auto a1 = Etiquette(source, 20, 20);
    auto a2 = Etiquette(source, 40, 20);
    a1->GetLitteral()->SetNotation("A");
    a2->GetLitteral()->SetNotation("A");
    CSchema lu;
    CObjectStream lecture(Record(false, {a1, a2}));
    lu.LireDonnees(lecture);
    EXPECT_FALSE(lecture.AnErrorOccurred());
    EXPECT_EQ(Elements(lu)->Count(), 2);
    EXPECT_TRUE(lu.ContientLaNotation("A"));
    EXPECT_TRUE(lu.ContientLaNotation("B"));
    EXPECT_EQ(lu.MessageEtiquettesEcartees(), "The notation A was given twice in the file: one became B.");
    EXPECT_EQ(lu.TestConformite(), "aucune erreur");
}

// A controlled source of either regime whose control notation is a left-out label's: the
// record reads with the source's control "?", and the caution names the source after
// the label. A label given that notation later is no control of it.
TEST_F(SchemaEtiquettesEcartees, ASourceWhoseControlIsLeftOutLosesItAndIsNamed) {
    struct Cas {
        bool ac;
        const char* source;
        const char* etiquette;
        const char* nom;
    };
    const Cas cas[] = {
        {false, "CSourceTensionCommandee", "CEtiquettePotentiel", "Controlled voltage source "},
        {false, "CSourceCourantCommandee", "CEtiquettePotentiel", "Controlled current source "},
        {true, "CSourceTensionCommandeeSinus", "CEtiquettePotentielSinus", "Controlled voltage source "},
        {true, "CSourceCourantCommandeeSinus", "CEtiquettePotentielSinus", "Controlled current source "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        PiloteInstalle pilote;
        auto origine = SchemaDuRegime(c.ac);
        auto r = BlocDeClasse(*origine, "CResistance", 20, 20);
        auto source = BlocDeClasse(*origine, c.source, 50, 20);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(source, nullptr);
        const CPosition sous = NoeudInterieur(*r);
        auto etiquette = Etiquette(*origine, sous.i, sous.j, c.etiquette);
        ASSERT_NE(etiquette, nullptr);
        etiquette->GetLitteral()->SetNotation("VA");
        ASSERT_TRUE(source->RenommerNotationCommande("?", "VA"));
        const std::string gain = source->GetLitteral()->Notation();
        auto lu = SchemaDuRegime(c.ac);
        CObjectStream lecture(Record(c.ac, {r, source, etiquette}));
        lu->LireDonnees(lecture);
        ASSERT_FALSE(lecture.AnErrorOccurred());
        EXPECT_EQ(lu->EtiquettesEcartees(), std::vector<std::string>{"VA"});
        EXPECT_EQ(lu->MessageEtiquettesEcartees(),
                  "The label VA was left out of the circuit: its anchor lay under a component. " + std::string(c.nom) +
                      gain + " : its control VA was left out, it is now ?.");
        std::shared_ptr<CBloc> luSource;
        for (int k = 1; k <= Elements(*lu)->Count(); ++k)
            if (auto b = std::dynamic_pointer_cast<CBloc>(Elements(*lu)->ElementNumero(k)))
                if (b->GetClassID() == c.source) luSource = b;
        ASSERT_NE(luSource, nullptr);
        // Its control no longer names VA.
        EXPECT_FALSE(luSource->RenommerNotationCommande("VA", "VB"));
        EXPECT_EQ(lu->TestConformite(), "aucune erreur");
        // A label placed later and given the notation VA controls nothing.
        auto nouvelle = Etiquette(*lu, 40, 40, c.etiquette);
        ASSERT_NE(nouvelle, nullptr);
        nouvelle->GetLitteral()->SetNotation("VA");
        ASSERT_TRUE(lu->InsertionElement(nouvelle));
        ASSERT_TRUE(lu->ContientLaNotation("VA"));
        EXPECT_FALSE(luSource->RenommerNotationCommande("VA", "VB"));
        // It is "?", as a new source's.
        EXPECT_TRUE(luSource->RenommerNotationCommande("?", "?x"));
    }
}
