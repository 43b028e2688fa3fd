// Damaged element records and groups: a circuit or an imported file that holds them
// is refused with its message, never with a fatal check or an out-of-range move.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "CircuitTestSupport.h"
#include "common/MutationsFlux.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CRectangle.h"

using namespace circuit_test;

namespace {

const char* const kErreurLecture = "Error while reading circuit data\"";
const char* const kErreurImportation =
    "Sorry, the elements of imported file could not be added to current circuit. Click an empty location in the "
    "circuit and try agian to import the file.";

// A test block whose geometry and literals a test damages; it writes a "CBlocTest" record.
class BlocAbime : public CBlocTest {
public:
    void Interieur(int gauche, int haut, int largeur, int hauteur) {
        rectInterne = std::make_shared<CRectangle>(gauche, haut, largeur, hauteur);
    }
    void Terminal(int n, int x, int y) {
        borne[static_cast<size_t>(n - 1)]->i = x;
        borne[static_cast<size_t>(n - 1)]->j = y;
    }
    // Anchor, frame, inner rectangle and terminals at column x, as a record could hold them.
    void Colonne(int x) {
        ancrage->i = x;
        cadre->SetGauche(x);
        rectInterne->SetGauche(x);
        for (auto& b : borne) b->i = x;
    }
    void Litteraux(std::shared_ptr<CLitteral> valeur, std::shared_ptr<CLitteral> nomBloc) {
        litteral = std::move(valeur);
        nomAbime = std::move(nomBloc);
    }
    void WriteData(CObjectStream& stream) const override {
        CBloc::WriteData(stream);
        stream.WriteText("/bloc test/");
        stream.WriteObject(litteral.get());
        stream.WriteObject(nomAbime != nullptr ? nomAbime.get() : GetNom().get());
    }

private:
    std::shared_ptr<CLitteral> nomAbime;
};

std::shared_ptr<BlocAbime> Abime(CSchema& schema, int x, int y) {
    auto b = CElementSchema::Nouveau<BlocAbime>();
    b->InitialisationLitterauxParDefaut(schema);
    b->DeplacerALaPosition(CPosition(x, y));
    return b;
}

// A group record (count, then element records) holding the elements.
std::string Groupe(const std::vector<const IStreamObject*>& elements) {
    CObjectStream s("");
    s.WriteLong(static_cast<int32_t>(elements.size()));
    for (const IStreamObject* e : elements) s.WriteObject(e);
    s.Close();
    return s.GetStreamText();
}

class EnregistrementsCorrompusTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
    CSchema schema;
};

} // namespace

// The board refuses a block with an inner node or a terminal off the usable grid, even
// when its frame lies inside it, and is left as it was.
TEST_F(EnregistrementsCorrompusTest, BoardRefusesABlockReachingOffTheGrid) {
    auto platine = schema.GetPlatine(nullptr);
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 5, 9, 5)));
    const std::string avant = EtatPlatine(schema);
    auto interieur = Abime(schema, 20, 20);
    interieur->Interieur(18, 18, 90, 2);   // up to column 108
    EXPECT_FALSE(platine->InsertionBloc(*interieur));
    EXPECT_EQ(EtatPlatine(schema), avant);
    auto terminal = Abime(schema, 20, 20);
    terminal->Terminal(1, 0, 20);
    EXPECT_FALSE(platine->InsertionBloc(*terminal));
    EXPECT_EQ(EtatPlatine(schema), avant);
    auto sain = Abime(schema, 20, 20);
    EXPECT_TRUE(platine->InsertionBloc(*sain));
}

// A circuit file holding such a block is refused: the stream reports the damage (the
// file's reader shows the read-error message) and nothing is inserted.
TEST_F(EnregistrementsCorrompusTest, CircuitWithABlockOffTheGridIsRefused) {
    PiloteInstalle pilote;
    CSchema autre;
    auto interieur = Abime(autre, 20, 20);
    interieur->Interieur(18, 18, 90, 2);
    auto terminal = Abime(autre, 40, 40);
    terminal->Terminal(2, 40, 70);
    for (const auto& b : {interieur, terminal}) {
        auto bon = Fil(5, 5, 9, 5);
        CObjectStream flux(Groupe({bon.get(), b.get()}));
        EXPECT_NO_THROW(schema.LireDonnees(flux));
        EXPECT_TRUE(flux.AnErrorOccurred());
        EXPECT_TRUE(schema.SchemaVide());
        EXPECT_EQ(schema.GetPlatine(nullptr)->Count(), 0);
    }
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

// Element records whose coordinates lie far beyond the drawing area are refused when
// read: no move or frame of the reader may overflow on them.
TEST_F(EnregistrementsCorrompusTest, RecordsWithFarCoordinatesAreRefused) {
    auto loin = Abime(schema, 20, 20);
    loin->Colonne(2000000000);
    auto fil = Fil(5, 5, 9, 5);
    struct Cas { std::shared_ptr<CElementSchema> element; int x1, x2; bool accepte; };
    for (const Cas& c : {Cas{Fil(5, 5, 9, 5), -2000000000, 2000000000, false}, Cas{Fil(5, 5, 9, 5), INT_MIN, 3, false},
                         Cas{Strap(5, 5, 9, 7), 5, 2000000000, false}, Cas{Fil(5, 5, 9, 5), -50, 150, true},
                         Cas{loin, 0, 0, false}, Cas{Abime(schema, 20, 20), 0, 0, true}}) {
        auto segment = std::dynamic_pointer_cast<CSegment>(c.element);
        std::string texte;
        if (segment != nullptr) {
            // The wire record with the ends (x1, 5) and (x2, 5) or (x2, 7).
            CObjectStream contenu("");
            contenu.WriteText("/élement schéma/");
            contenu.WriteText("/segment/");
            CPosition a(c.x1, 5), b(c.x2, segment->GetBorne(2)->j);
            contenu.WriteObject(&a);
            contenu.WriteObject(&b);
            contenu.Close();
            CObjectStream entete("");
            entete.WriteText(segment->GetClassID());
            entete.WriteLong(static_cast<int32_t>(contenu.GetStreamText().size()));
            entete.Close();
            texte = entete.GetStreamText() + contenu.GetStreamText();
        } else {
            CObjectStream s("");
            s.WriteObject(c.element.get());
            s.Close();
            texte = s.GetStreamText();
        }
        CObjectStream lecture(texte);
        auto lu = lecture.ReadObject("");
        EXPECT_EQ(lu != nullptr, c.accepte) << c.x1 << " " << c.x2;
        EXPECT_EQ(lecture.AnErrorOccurred(), !c.accepte) << c.x1 << " " << c.x2;
    }
    // Imported, such a group shows the read-error message and adds nothing.
    PiloteInstalle pilote;
    ASSERT_TRUE(schema.InsertionElement(fil));
    const CPosition clic(30, 30);
    CObjectStream flux(Groupe({loin.get()}));
    EXPECT_NO_THROW(schema.ImporterDonnees(flux, &clic));
    EXPECT_EQ(Elements(schema)->Count(), 1);
    ASSERT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_EQ(pilote.pilote.messages[0], kErreurLecture);
}

// A test block record whose literals are not a resistance and a name is refused: such a
// literal could meet a notation in use for which no fresh notation can be proposed.
TEST_F(EnregistrementsCorrompusTest, TestBlockRecordWithLiteralsOfOtherKindsIsRefused) {
    PiloteInstalle pilote;
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 20, 20)));   // R1, A1
    CSchema autre;
    struct Cas { int valeur, nom; bool accepte; };
    for (const Cas& c : {Cas{21, 16, false}, Cas{10, 99, false}, Cas{5, 16, false}, Cas{10, 16, true}}) {
        auto b = Abime(autre, 50, 50);
        b->Litteraux(std::make_shared<CLitteral>("R1", 1.0, c.valeur, 1), std::make_shared<CLitteral>("A1", 0.0, c.nom, 1));
        CObjectStream seul("");
        seul.WriteObject(b.get());
        seul.Close();
        CObjectStream lecture(seul.GetStreamText());
        EXPECT_EQ(lecture.ReadObject("") != nullptr, c.accepte) << c.valeur << " " << c.nom;
        CObjectStream flux(Groupe({b.get()}));
        EXPECT_NO_THROW(schema.LireDonnees(flux)) << c.valeur << " " << c.nom;
        EXPECT_EQ(flux.AnErrorOccurred(), !c.accepte) << c.valeur << " " << c.nom;
    }
    EXPECT_EQ(Elements(schema)->Count(), 2);   // the sound record only
    EXPECT_TRUE(pilote.pilote.messages.empty());   // the file's reader reports the stream error
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// An imported group without a frame (elements that are neither blocks nor wires) cannot
// be placed anywhere, which no click mends: a damaged record, with the read-error
// caution, and the circuit as it was.
TEST_F(EnregistrementsCorrompusTest, ImportedGroupWithoutAFrameIsNotPlaced) {
    PiloteInstalle pilote;
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 5, 9, 5)));
    const std::string avant = EtatPlatine(schema);
    auto e = CElementSchema::Nouveau<CElementSchema>();
    const CPosition clic(30, 30);
    for (const CPosition* position : {&clic, static_cast<const CPosition*>(nullptr)}) {
        CObjectStream flux(Groupe({e.get()}));
        EXPECT_NO_THROW(schema.ImporterDonnees(flux, position));
        EXPECT_TRUE(flux.AnErrorOccurred());
        EXPECT_EQ(EtatPlatine(schema), avant);
    }
    ASSERT_EQ(pilote.pilote.messages.size(), 2u);
    EXPECT_EQ(pilote.pilote.messages[0], kErreurLecture);
    EXPECT_EQ(pilote.pilote.messages[1], kErreurLecture);
    CGroupe groupe;
    groupe.Ajouter(CElementSchema::Nouveau<CElementSchema>());
    EXPECT_FALSE(schema.ImportationGroupe(&groupe, &clic));
}

// A record whose elements are sound but whose quantity definitions after them are damaged
// (a count the bytes cannot hold, a cut definition) is refused whole: an import shows the
// read-error message and adds nothing, a circuit file is refused before any insertion;
// a literal value that is not finite is refused in every element record.
TEST_F(EnregistrementsCorrompusTest, DamageAfterTheElementsRefusesTheWholeRecord) {
    PiloteInstalle pilote;
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 5, 9, 5)));
    const std::string avant = EtatPlatine(schema);
    CSchema source;
    ASSERT_TRUE(source.InsertionElement(BlocDeClasse(source, "CResistance", 40, 30)));
    source.ToutSelectionner();
    CObjectStream e("");
    source.ExporterDonnees(e);
    e.Close();
    const std::string sain = e.GetStreamText();
    ASSERT_EQ(sain.substr(sain.size() - 4), std::string(4, '\0'));   // no definition
    const std::string comptes[] = {sain.substr(0, sain.size() - 4) + std::string("\0\0\0\x05", 4),
                                   sain.substr(0, sain.size() - 2)};
    for (const std::string& abime : comptes) {
        const size_t messages = pilote.pilote.messages.size();
        CObjectStream import(abime);
        const CPosition clic(60, 40);
        EXPECT_NO_THROW(schema.ImporterDonnees(import, &clic));
        EXPECT_TRUE(import.AnErrorOccurred());
        EXPECT_EQ(EtatPlatine(schema), avant);
        ASSERT_EQ(pilote.pilote.messages.size(), messages + 1);
        EXPECT_EQ(pilote.pilote.messages.back(), kErreurLecture);

        CSchema ouvert;
        CObjectStream fichier(abime);
        EXPECT_NO_THROW(ouvert.LireDonnees(fichier));
        EXPECT_TRUE(fichier.AnErrorOccurred());
        EXPECT_TRUE(ouvert.SchemaVide());
    }
    // The resistance's value (1000, a Double) replaced by values no quantity has.
    const size_t p = sain.find(std::string("\x40\x8F\x40\0\0\0\0\0", 8));
    ASSERT_NE(p, std::string::npos);
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        std::string abime = sain;
        testsupport::EcrireDoubleEn(abime, p, v);
        CSchema ouvert;
        CObjectStream fichier(abime);
        EXPECT_NO_THROW(ouvert.LireDonnees(fichier));
        EXPECT_TRUE(fichier.AnErrorOccurred()) << v;
        EXPECT_TRUE(ouvert.SchemaVide()) << v;
    }
}
