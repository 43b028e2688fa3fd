// The circuit data record written and read back, export, import, copy, group
// insertion, and the user formula definitions.
#include <gtest/gtest.h>

#include <algorithm>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralCompose.h"
#include "common/TestSupport.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CRectangle.h"

using namespace circuit_test;

namespace {

class SchemaDonneesTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    static std::string Ecrire(CSchema& s) {
        CObjectStream flux("");
        s.EcrireDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    }

    static CDonneesGrandeurPtr Donnees(const std::string& n, const std::string& f, const std::string& u) {
        auto d = std::make_shared<CDonneesGrandeur>(nullptr);
        d->notation = n;
        d->texteFormule = f;
        d->unite = u;
        return d;
    }

    // A small consistent circuit: two test blocks, wires cut by them, a strap and a definition.
    void Remplir(CSchema& s) {
        ASSERT_TRUE(s.InsertionElement(BlocTest(s, 20, 20)));
        auto b = BlocTest(s, 40, 20);
        CAngle q(1);
        b->Rotation(q);
        b->GetLitteral()->SetNotation("R1");   // shares the first block's resistance
        ASSERT_TRUE(s.InsertionElement(b));
        ASSERT_TRUE(s.PermutationBloc(b));
        ASSERT_TRUE(s.InsertionElement(Fil(10, 20, 17, 20)));
        ASSERT_TRUE(s.InsertionElement(Fil(23, 20, 23, 30)));
        ASSERT_TRUE(s.InsertionElement(Fil(40, 23, 40, 30)));
        ASSERT_TRUE(s.InsertionElement(Fil(23, 30, 40, 30)));
        ASSERT_TRUE(s.InsertionElement(Strap(10, 20, 40, 17)));
        ASSERT_TRUE(s.NouvelleDefinitionGrandeur(Donnees("P", "R1*R2", "W").get()));
        ASSERT_EQ(s.TestConformite(), "aucune erreur");
    }

    CSchema schema;
};

} // namespace

TEST_F(SchemaDonneesTest, EmptyRecordIsACountALabelAndACount) {
    const std::string label = "<label:schema donnees grandeurs>";
    EXPECT_EQ(testsupport::Hex(Ecrire(schema)),
              "00 00 00 00 00 00 00 20 " + testsupport::Hex(label) + " 00 00 00 00");
    CSchema lu;
    CObjectStream flux(Ecrire(schema));
    lu.LireDonnees(flux);
    EXPECT_FALSE(flux.AnErrorOccurred());
    EXPECT_TRUE(lu.SchemaVide());
    EXPECT_TRUE(lu.DonneesGrandeursDefinies().empty());
}

TEST_F(SchemaDonneesTest, CircuitWrittenAndReadBackIsEqual) {
    Remplir(schema);
    const std::string texte = Ecrire(schema);
    CSchema lu;
    CObjectStream flux(texte);
    lu.LireDonnees(flux);
    EXPECT_FALSE(flux.AnErrorOccurred());
    EXPECT_EQ(lu.TestConformite(), "aucune erreur");
    EXPECT_EQ(Elements(lu)->Count(), Elements(schema)->Count());
    EXPECT_EQ(EtatPlatine(lu), EtatPlatine(schema));
    EXPECT_EQ(Ecrire(lu), texte);   // same elements in the same order, same definitions
    for (int k = 1; k <= Elements(lu)->Count(); ++k)
        EXPECT_FALSE(Elements(schema)->Contient(Elements(lu)->ElementNumero(k)->ID()));
    auto d = lu.DonneesGrandeursDefinies();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]->notation, "P");
    EXPECT_EQ(d[0]->texteFormule, "R1*R2");
    EXPECT_EQ(d[0]->unite, "W");
    EXPECT_NE(d[0]->IDdefinition, schema.DonneesGrandeursDefinies()[0]->IDdefinition);
    auto b = std::dynamic_pointer_cast<CBlocTest>(Elements(lu)->ElementNumero(2));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->EstPermute());
    EXPECT_EQ(b->GetPositionAngulaire().alpha(), 1);
    EXPECT_EQ(b->GetLitteral()->Notation(), "R1");
    EXPECT_EQ(b->GetLitteral(), std::dynamic_pointer_cast<CBlocTest>(Elements(lu)->ElementNumero(1))->GetLitteral());
    EXPECT_EQ(b->GetNom()->Notation(), "A2");
}

TEST_F(SchemaDonneesTest, RecordWithoutDefinitionsSectionReadsWithoutError) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 5, 9, 5)));
    CObjectStream flux("");
    CGroupe groupe;
    groupe.Ajouter(Fil(5, 5, 9, 5));
    groupe.EcrireDonnees(flux);
    flux.Close();
    CSchema lu;
    ASSERT_TRUE(lu.NouvelleDefinitionGrandeur(Donnees("P", "1", "W").get()));
    CObjectStream lecture(flux.GetStreamText());
    lu.LireDonnees(lecture);
    EXPECT_FALSE(lecture.AnErrorOccurred());
    EXPECT_EQ(Elements(lu)->Count(), 1);
    EXPECT_EQ(lu.DonneesGrandeursDefinies().size(), 1u);
}

// A group holding an element record that cannot be read (a wire whose ends are equal, a
// test block whose literal record is something else) refuses the whole circuit with the
// read-error message; the element is never drawn.
TEST_F(SchemaDonneesTest, UnreadableElementRefusesTheCircuit) {
    PiloteInstalle pilote;
    // A wire record whose two ends are (7, 7).
    CObjectStream contenu("");
    contenu.WriteText("/élement schéma/");
    contenu.WriteText("/segment/");
    CPosition p(7, 7);
    contenu.WriteObject(&p);
    contenu.WriteObject(&p);
    contenu.Close();
    CObjectStream entete("");
    entete.WriteText("CSegment");
    entete.WriteLong(static_cast<int32_t>(contenu.GetStreamText().size()));
    entete.Close();
    const std::string filMauvais = entete.GetStreamText() + contenu.GetStreamText();
    // A test block record whose value literal is a position record.
    CSchema autre;
    auto b = BlocTest(autre, 30, 30);
    CObjectStream ecrit("");
    ecrit.WriteObject(b.get());
    ecrit.Close();
    std::string blocMauvais = ecrit.GetStreamText();
    const size_t k = blocMauvais.find("CLitteral");
    ASSERT_NE(k, std::string::npos);
    blocMauvais.replace(k, 9, "CPosition");

    for (const std::string& mauvais : {filMauvais, blocMauvais}) {
        CObjectStream debut("");
        debut.WriteLong(2);
        auto bon = Fil(5, 5, 9, 5);
        debut.WriteObject(bon.get());
        debut.Close();
        CObjectStream lecture(debut.GetStreamText() + mauvais);
        EXPECT_NO_THROW(schema.LireDonnees(lecture));
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_TRUE(schema.SchemaVide());
    }
    // The stream's error is reported once, by the file's reader.
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

TEST_F(SchemaDonneesTest, GroupInsertionIsAllOrNothing) {
    CGroupe groupe;
    auto a = Fil(5, 5, 9, 5);
    auto b = BlocTest(schema, 20, 20);
    auto c = BlocTest(schema, 21, 21);   // overlaps b
    groupe.Ajouter(a);
    groupe.Ajouter(b);
    groupe.Ajouter(c);
    EXPECT_FALSE(schema.InsertionGroupe(&groupe));
    EXPECT_TRUE(schema.SchemaVide());
    EXPECT_FALSE(a->insere());
    EXPECT_FALSE(b->insere());
    EXPECT_EQ(schema.GetPlatine(nullptr)->Count(), 0);
    EXPECT_EQ(Litteraux(schema)->Count(), 0);
    CGroupe vide;
    EXPECT_TRUE(schema.InsertionGroupe(&vide));
    EXPECT_FALSE(schema.InsertionGroupe(nullptr));
    auto selection = schema.CopieSelection();
    EXPECT_TRUE(schema.InsertionGroupe(selection.get()));   // a copy is the caller's group
}

TEST_F(SchemaDonneesTest, CopyHoldsNewElementsAndTheSameDefinitions) {
    Remplir(schema);
    auto copie = schema.Copie();
    EXPECT_NE(copie->IDSchema(), schema.IDSchema());
    EXPECT_EQ(Ecrire(*copie), Ecrire(schema));
    EXPECT_NE(Elements(*copie)->ElementNumero(1), Elements(schema)->ElementNumero(1));
    EXPECT_EQ(copie->DonneesGrandeursDefinies()[0]->notation, "P");
    EXPECT_EQ(copie->TestConformite(), "aucune erreur");
}

TEST_F(SchemaDonneesTest, ExportHoldsTheSelectionOnly) {
    Remplir(schema);
    auto exporter = [&] {
        CObjectStream flux("");
        schema.ExporterDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    };
    CSchema vide;
    EXPECT_EQ(exporter(), Ecrire(vide));
    schema.SelectionElement(Elements(schema)->ElementNumero(1)->ID(), true);
    CSchema lu;
    CObjectStream flux(exporter());
    lu.LireDonnees(flux);
    EXPECT_EQ(Elements(lu)->Count(), 1);
    EXPECT_TRUE(lu.DonneesGrandeursDefinies().empty());
}

TEST_F(SchemaDonneesTest, ImportRenamesClashingNotationsAndPlacesTheGroup) {
    PiloteInstalle pilote;
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 20, 20)));   // R1, A1
    // The file: two test blocks of notations R1 and R2, and a definition.
    CSchema fichier;
    auto b1 = BlocTest(fichier, 10, 10);
    auto b2 = BlocTest(fichier, 20, 10);
    b2->GetLitteral()->SetNotation("R2");
    b2->GetNom()->SetNotation("A2");
    ASSERT_TRUE(fichier.InsertionElement(b1));
    ASSERT_TRUE(fichier.InsertionElement(b2));
    ASSERT_TRUE(fichier.NouvelleDefinitionGrandeur(Donnees("P", "1", "W").get()));
    const std::string texte = Ecrire(fichier);

    const CPosition clic(60, 40);
    CObjectStream flux(texte);
    schema.ImporterDonnees(flux, &clic);
    EXPECT_TRUE(pilote.pilote.messages.empty());
    auto elements = Elements(schema);
    ASSERT_EQ(elements->Count(), 3);
    auto i1 = std::dynamic_pointer_cast<CBlocTest>(elements->ElementNumero(2));
    auto i2 = std::dynamic_pointer_cast<CBlocTest>(elements->ElementNumero(3));
    EXPECT_EQ(i1->GetLitteral()->Notation(), "R11");
    EXPECT_EQ(i2->GetLitteral()->Notation(), "R21");
    EXPECT_EQ(i1->GetNom()->Notation(), "A2");   // names are renamed when entered, not suffixed
    // The group's frame, (7, 8) to (23, 11), has its centre (15, 9) moved onto the click.
    EXPECT_TRUE(i1->GetAncrage()->ConfondueAvec(CPosition(55, 41)));
    EXPECT_TRUE(schema.DonneesGrandeursDefinies().empty());
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");

    // Imported again at a place that overlaps: beside the circuit, to its right.
    const CPosition dessus(20, 20);
    CObjectStream encore(texte);
    schema.ImporterDonnees(encore, &dessus);
    EXPECT_TRUE(pilote.pilote.messages.empty());
    ASSERT_EQ(Elements(schema)->Count(), 5);
    CGroupe circuit;   // the circuit as it stood before this import
    for (int k = 1; k <= 3; ++k) circuit.Ajouter(Elements(schema)->ElementNumero(k));
    auto cadre = circuit.GetCadre(false);
    auto j1 = std::dynamic_pointer_cast<CBlocTest>(Elements(schema)->ElementNumero(4));
    EXPECT_EQ(j1->GetLitteral()->Notation(), "R12");
    EXPECT_EQ(cadre->droit(), 68);
    auto cadreJ = j1->GetCadre(false);
    EXPECT_EQ(cadreJ->gauche(), 69);                // right of the circuit's frame, one step apart
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaDonneesTest, ImportIntoAnEmptyCircuitAtAClickNearTheEdgeStaysOnTheGrid) {
    PiloteInstalle pilote;
    CSchema fichier;
    ASSERT_TRUE(fichier.InsertionElement(BlocTest(fichier, 10, 10)));
    ASSERT_TRUE(fichier.InsertionElement(BlocTest(fichier, 30, 10)));
    const std::string texte = Ecrire(fichier);
    // Centred on this click the group would cross the left edge of the grid.
    const CPosition clic(1, 1);
    CObjectStream flux(texte);
    schema.ImporterDonnees(flux, &clic);
    EXPECT_TRUE(pilote.pilote.messages.empty());
    ASSERT_EQ(Elements(schema)->Count(), 2);
    auto cadre = Elements(schema)->GetCadre(false);
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->gauche(), 1);
    EXPECT_EQ(cadre->haut(), 1);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaDonneesTest, ImportWithoutRoomLeavesNothingAndSaysSo) {
    PiloteInstalle pilote;
    // A circuit spread over the whole grid: no side has room for the group.
    ASSERT_TRUE(schema.InsertionElement(Fil(2, 2, 98, 2)));
    ASSERT_TRUE(schema.InsertionElement(Fil(2, 68, 98, 68)));
    CSchema fichier;
    ASSERT_TRUE(fichier.InsertionElement(BlocTest(fichier, 50, 35)));
    const std::string texte = Ecrire(fichier);
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 50, 35)));
    const std::string avant = EtatPlatine(schema);
    CObjectStream flux(texte);
    schema.ImporterDonnees(flux, nullptr);
    EXPECT_EQ(EtatPlatine(schema), avant);
    ASSERT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_EQ(pilote.pilote.messages[0],
              "Sorry, the elements of imported file could not be added to current circuit. Click an empty location "
              "in the circuit and try agian to import the file.");
}

TEST_F(SchemaDonneesTest, NewDefinitionsAndTheirRefusals) {
    SimulateurEspion simulateur;
    schema.SetSimulateur(&simulateur);
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 20, 20)));   // R1, A1
    struct Cas { const char* notation; const char* message; };
    const std::string orthographe =
        "incorrect notation. A notation or a name should begin with a letter, the following characters should be "
        "letters or digits";
    for (const Cas& c : {Cas{"R1", "R1 : this notation is already in use."}, Cas{"r1", "r1 : this notation is already in use."},
                         Cas{"f", "f : reserved notation"}}) {
        auto d = Donnees(c.notation, "1", "W");
        EXPECT_FALSE(schema.NouvelleDefinitionGrandeur(d.get()));
        EXPECT_EQ(d->msgErreur, c.message);
        EXPECT_EQ(d->IDdefinition, 0);
    }
    for (const char* n : {"2x", "", "Prms"}) {
        auto d = Donnees(n, "1", "W");
        EXPECT_FALSE(schema.NouvelleDefinitionGrandeur(d.get()));
        EXPECT_EQ(d->msgErreur, std::string(n) + " : " + orthographe);
    }
    EXPECT_TRUE(simulateur.solutions.empty());
    auto p = Donnees("P", "U1*I1", "W");
    p->msgErreur = "old";
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(p.get()));
    EXPECT_EQ(p->msgErreur, "");
    auto q = Donnees("Q", "2", "");
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(q.get()));
    EXPECT_EQ(q->IDdefinition, p->IDdefinition + 1);
    EXPECT_EQ(simulateur.solutions, (std::vector<bool>{true, true}));
    auto l = std::dynamic_pointer_cast<CLitteralCompose>(schema.GetLitteralDeNotation("p"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->grandeur, 21);
    EXPECT_EQ(l->texteFormule, "U1*I1");
    EXPECT_THROW(schema.NouvelleDefinitionGrandeur(p.get()), AssertionEchouee);
    schema.SupprimerDefinitionGrandeur(p->IDdefinition);
    EXPECT_FALSE(schema.ContientLaNotation("P"));
    EXPECT_EQ(simulateur.solutions.back(), true);
    auto r = Donnees("R", "3", "");
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(r.get()));
    EXPECT_EQ(r->IDdefinition, q->IDdefinition + 1);
    auto liste = schema.DonneesGrandeursDefinies();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0]->notation, "Q");
    EXPECT_EQ(liste[1]->IDdefinition, r->IDdefinition);
}

TEST_F(SchemaDonneesTest, ChangingADefinition) {
    SimulateurEspion simulateur;
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 20, 20)));   // R1, A1
    auto p = Donnees("P", "U1*I1", "W");
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(p.get()));
    schema.SetSimulateur(&simulateur);
    auto modifier = [&](const std::string& n, const std::string& f, const std::string& u) {
        auto d = schema.DonneesGrandeursDefinies()[0];
        d->notation = n;
        d->texteFormule = f;
        d->unite = u;
        const bool r = schema.ModifierDefinitionGrandeur(d.get());
        return std::make_pair(r, d);
    };
    // The unit alone.
    EXPECT_TRUE(modifier("P", "U1*I1", "mW").first);
    EXPECT_EQ(simulateur.solutions, (std::vector<bool>{false}));
    EXPECT_EQ(std::dynamic_pointer_cast<CLitteralCompose>(schema.GetLitteralDeNotation("P"))->unite, "mW");
    // The notation alone: re-keyed, and the driver told of the new name.
    EXPECT_TRUE(modifier("Pa", "U1*I1", "mW").first);
    EXPECT_EQ(simulateur.notations, (std::vector<std::string>{"P>Pa"}));
    EXPECT_FALSE(schema.ContientLaNotation("P"));
    EXPECT_EQ(schema.GetLitteralDeNotation("Pa")->Notation(), "Pa");
    EXPECT_EQ(schema.DonneesGrandeursDefinies()[0]->notation, "Pa");
    // A formula that differs in letter case only is a change, and is stored.
    EXPECT_TRUE(modifier("Pa", "u1*i1", "mW").first);
    EXPECT_EQ(schema.DonneesGrandeursDefinies()[0]->texteFormule, "u1*i1");
    EXPECT_EQ(simulateur.solutions.back(), false);
    EXPECT_EQ(simulateur.solutions.size(), 2u);
    // A notation that differs in letter case only cannot be shown by the quantity: the
    // edit is refused whole, its formula too, with how to change the case; the record
    // shows the stored notation and the driver is told nothing.
    for (const std::string casse : {"PA", "pa", "pA"}) {
        auto [pris, refuse] = modifier(casse, "7", "V");
        EXPECT_FALSE(pris) << casse;
        EXPECT_EQ(refuse->msgErreur, casse + " : Pa and " + casse +
                                         " are the same notation, capitals and small letters are not told apart. "
                                         "To write it " + casse + ", first rename Pa to another notation, then to " +
                                         casse + ".");
        EXPECT_EQ(refuse->notation, "Pa");
        const auto gardee = schema.DonneesGrandeursDefinies()[0];
        EXPECT_EQ(gardee->notation, "Pa");
        EXPECT_EQ(gardee->texteFormule, "u1*i1");
        EXPECT_EQ(gardee->unite, "mW");
        EXPECT_EQ(schema.GetLitteralDeNotation("Pa")->Notation(), "Pa");
        EXPECT_EQ(simulateur.solutions.size(), 2u);
        EXPECT_EQ(simulateur.notations.size(), 1u);
    }
    // The same spelling is no rename: the formula change alone is stored.
    {
        auto [pris, d] = modifier("Pa", "u1*i1", "W");
        EXPECT_TRUE(pris);
        EXPECT_TRUE(d->msgErreur.empty());
        EXPECT_EQ(schema.DonneesGrandeursDefinies()[0]->unite, "W");
        EXPECT_EQ(simulateur.solutions.size(), 3u);
        EXPECT_EQ(simulateur.notations.size(), 1u);
    }
    // Notation and formula: one solution change, with the notation flag.
    EXPECT_TRUE(modifier("Pb", "2", "mW").first);
    EXPECT_EQ(simulateur.solutions.back(), true);
    EXPECT_EQ(simulateur.notations.size(), 1u);
    // A notation in use: refused, the record shows the stored notation, nothing applied.
    auto [ok, d] = modifier("R1", "3", "V");
    EXPECT_FALSE(ok);
    EXPECT_EQ(d->msgErreur, "R1 : this notation is already in use.");
    EXPECT_EQ(d->notation, "Pb");
    auto stockee = schema.DonneesGrandeursDefinies()[0];
    EXPECT_EQ(stockee->texteFormule, "2");
    EXPECT_EQ(stockee->unite, "mW");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// Definitions read with a circuit go through the same checks as typed ones: one whose
// notation is taken is dropped, with no message of the schema's own but named in the
// caution the file's reader shows; the others are stored.
TEST_F(SchemaDonneesTest, ReadDefinitionsWithATakenNotationAreDropped) {
    PiloteInstalle pilote;
    CSchema fichier;
    ASSERT_TRUE(fichier.NouvelleDefinitionGrandeur(Donnees("P", "1", "W").get()));
    ASSERT_TRUE(fichier.NouvelleDefinitionGrandeur(Donnees("Q", "2", "V").get()));
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(Donnees("q", "3", "A").get()));
    CObjectStream flux(Ecrire(fichier));
    schema.LireDonnees(flux);
    EXPECT_FALSE(flux.AnErrorOccurred());
    auto d = schema.DonneesGrandeursDefinies();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->notation, "q");
    EXPECT_EQ(d[0]->texteFormule, "3");
    EXPECT_EQ(d[1]->notation, "P");
    EXPECT_TRUE(pilote.pilote.messages.empty());
    EXPECT_EQ(schema.MessageEtiquettesEcartees(), "The definition Q was left out: this notation is already in use.");
}

// A record written before labels were refused for covering another label's anchor may
// hold such a label. Read or imported, each label whose text covers the anchor of a
// label still in the record is left out, in the record's order; everything else goes
// in, no anchor lies inside a block, and the notations left out are given for the
// caution. Labels anchored apart are all kept.
TEST_F(SchemaDonneesTest, ALabelCoveringAnotherLabelsAnchorIsLeftOutOfARecord) {
    struct Etiq {
        const char* notation;
        int x, y;
        const char* classe;
    };
    struct Cas {
        const char* nom;
        std::vector<Etiq> etiquettes;   // in the record's order
        std::vector<std::string> ecartees;
    };
    // Anchored at (x, y), a label's text covers (x + 2, y - 2).
    const Cas cas[] = {
        {"covering one after", {{"B", 20, 20, "CEtiquettePoint"}, {"A", 18, 22, "CEtiquettePotentiel"}}, {"A"}},
        {"covering one before", {{"A", 18, 22, "CEtiquettePoint"}, {"B", 20, 20, "CEtiquettePotentiel"}}, {"A"}},
        {"a chain", {{"A", 18, 22, "CEtiquettePoint"}, {"B", 20, 20, "CEtiquettePoint"}, {"C", 22, 18, "CEtiquettePoint"}},
         {"A", "B"}},
        {"apart", {{"B", 20, 20, "CEtiquettePoint"}, {"D", 30, 30, "CEtiquettePotentiel"}}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PiloteInstalle pilote;
        CSchema source;
        CGroupe groupe;
        groupe.Ajouter(Fil(5, 5, 9, 5));
        for (const Etiq& e : c.etiquettes) {
            auto l = Etiquette(source, e.x, e.y, e.classe);
            l->GetLitteral()->SetNotation(e.notation);
            groupe.Ajouter(l);
        }
        CObjectStream ecrit("");
        groupe.EcrireDonnees(ecrit);
        ecrit.Close();
        const int gardes = groupe.Count() - static_cast<int>(c.ecartees.size());
        // Read as a circuit file, then imported beside a wire.
        for (bool import : {false, true}) {
            SCOPED_TRACE(import ? "import" : "read");
            CSchema lu;
            if (import) {
                ASSERT_TRUE(lu.InsertionElement(Fil(60, 60, 70, 60)));
            }
            CObjectStream lecture(ecrit.GetStreamText());
            const CPosition clic(40, 40);
            if (import) lu.ImporterDonnees(lecture, &clic);
            else lu.LireDonnees(lecture);
            EXPECT_FALSE(lecture.AnErrorOccurred());
            EXPECT_TRUE(pilote.pilote.messages.empty());
            EXPECT_EQ(lu.EtiquettesEcartees(), c.ecartees);
            EXPECT_EQ(Elements(lu)->Count(), gardes + (import ? 1 : 0));
            EXPECT_EQ(lu.TestConformite(), "aucune erreur");
            auto g = Elements(lu);
            for (int k = 1; k <= g->Count(); ++k) {
                auto b = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(k));
                if (b == nullptr || !ModuleCircuit::EstUneEtiquette(b.get())) continue;
                const std::string n = b->GetLitteral()->Notation();
                EXPECT_EQ(std::find(c.ecartees.begin(), c.ecartees.end(), n), c.ecartees.end()) << n;
                EXPECT_FALSE(lu.GetPlatine(nullptr)->ContientUneMarqueInterneBlocALaPosition(*b->GetAncrage())) << n;
            }
            // What was read writes a record that reads again whole.
            CSchema relu;
            CObjectStream relecture(Ecrire(lu));
            relu.LireDonnees(relecture);
            EXPECT_TRUE(relu.EtiquettesEcartees().empty());
            EXPECT_EQ(Elements(relu)->Count(), Elements(lu)->Count());
        }
    }
}

TEST_F(SchemaDonneesTest, TheCautionNamesTheLeftOutLabels) {
    struct Cas {
        int nombre;
        std::string message;
    };
    const Cas cas[] = {
        {0, ""},
        {1, "The label P1 was left out of the circuit: its text covered another label's anchor."},
        {2, "The labels P1, P2 were left out of the circuit: their texts covered other labels' anchors."},
        {9, "The labels P1, P2, P3, P4, P5, P6, P7, P8, ... were left out of the circuit: their texts covered other "
            "labels' anchors."},
    };
    for (const Cas& c : cas) {
        // Pm anchored at (10 m, 10) covers the anchor of Qm, (10 m + 2, 8).
        CGroupe groupe;
        for (int k = 1; k <= 2 * c.nombre; ++k) {
            const bool couvrante = k % 2 == 1;
            auto l = Etiquette(schema, 10 * ((k + 1) / 2) + (couvrante ? 0 : 2), couvrante ? 10 : 8);
            l->GetLitteral()->SetNotation((couvrante ? "P" : "Q") + std::to_string((k + 1) / 2));
            groupe.Ajouter(l);
        }
        CObjectStream ecrit("");
        groupe.EcrireDonnees(ecrit);
        ecrit.Close();
        CSchema lu;
        CObjectStream lecture(ecrit.GetStreamText());
        lu.LireDonnees(lecture);
        EXPECT_EQ(lu.EtiquettesEcartees().size(), static_cast<size_t>(c.nombre));
        EXPECT_EQ(lu.MessageEtiquettesEcartees(), c.message);
    }
}
