// The positions and sizes of element records: every one that a record stores, in every
// class, is checked before the element is first drawn, so that a damaged file, import
// or clipboard record never reaches a drawing (or a zoom) whose 32-bit arithmetic would
// overflow. The tables damage each stored coordinate of each class in turn.
#include <gtest/gtest.h>

#include <climits>

#include "CircuitTestSupport.h"
#include "circuit/CComposant.h"
#include "circuit/CSchemaAC.h"
#include "core/CObjectStream.h"

using namespace circuit_test;

namespace {

const char* const kErreurLecture = "Error while reading circuit data\"";

// Every class of element that a circuit record can hold.
const char* const kClasses[] = {
    "CResistance", "CInductance", "CCondensateur", "CInterrupteur", "CDiode", "CLED", "CVoltmetre",
    "CAmperemetre", "CVoltmetreSinus", "CAmperemetreSinus", "CEtiquettePoint", "CEtiquettePotentiel",
    "CEtiquettePotentielSinus", "CMasse", "CSourceTension", "CSourceCourant", "CSourceTensionSinus",
    "CSourceCourantSinus", "CSourceTensionCommandee", "CSourceCourantCommandee", "CSourceTensionCommandeeSinus",
    "CSourceCourantCommandeeSinus", "CAmpliOp", "CAmpliLineaire", "CTransistor", "CPotentiometre", "CBlocTest"};

// The values a damaged coordinate takes: far beyond the bound (the fuzzed files' 2^30,
// the sign column 150,000,000, the extremes of 32 bits) and just beyond it.
const int32_t kAbimees[] = {1 << 30, -(1 << 30), 150000000, INT32_MIN, INT32_MAX, 10001, -10001};

void EcrireLong(std::string& texte, size_t p, int32_t v) {
    for (int k = 0; k < 4; ++k)
        texte[p + static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(v) >> (24 - 8 * k)) & 0xFF);
}

// The byte offsets of the Longs of every position and rectangle record inside an
// element record (a class ID text, the record length, then the Longs).
std::vector<size_t> Coordonnees(const std::string& record) {
    std::vector<size_t> r;
    for (const auto& [classe, n] : {std::pair<std::string, int>{"CPosition", 2}, {"CRectangle", 4}}) {
        for (size_t p = record.find(classe); p != std::string::npos; p = record.find(classe, p + 1))
            for (int k = 0; k < n; ++k) r.push_back(p + classe.size() + 4 + 4 * static_cast<size_t>(k));
    }
    return r;
}

// The offset of the first Long of the n-th position record (from 1) counted from the end.
size_t PositionDepuisLaFin(const std::string& record, int n) {
    size_t p = std::string::npos;
    for (int k = 0; k < n; ++k) p = record.rfind("CPosition", p == std::string::npos ? p : p - 1);
    return p + std::string("CPosition").size() + 4;
}

class CoordonneesEnregistrementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        dcPtr = std::make_unique<CSchema>();
        acPtr = std::make_unique<CSchemaAC>();
    }
    CSchema& SchemaDe(const std::string& classe) {
        return ModuleCircuit::ClasseDuRegime(classe, CodeRegime::DC) ? *dcPtr : static_cast<CSchema&>(*acPtr);
    }
    // A sound record of the class, made by its schema at (x, y).
    std::string Record(const std::string& classe, int x = 40, int y = 30) {
        auto b = BlocDeClasse(SchemaDe(classe), classe, x, y);
        EXPECT_NE(b, nullptr) << classe;
        return b != nullptr ? Ecrire(*b) : std::string();
    }
    std::unique_ptr<CSchema> dcPtr;
    std::unique_ptr<CSchemaAC> acPtr;
};

// Reads the record with the element's own construction, as the factory does: whether
// the stream is in error, and how many shapes the element drew.
struct Lecture {
    bool erreur;
    int dessins;
};

Lecture Construire(const std::string& classe, const std::string& record) {
    auto e = std::dynamic_pointer_cast<CElementSchema>(App::createurObjet->NewObject(classe, nullptr));
    CObjectStream s(record);
    EXPECT_EQ(s.ReadText(), classe);
    (void)s.ReadLong();
    e->Construire(&s);
    return {s.AnErrorOccurred(), e->GetRep2D() != nullptr ? e->GetRep2D()->Count() : 0};
}

} // namespace

// Each coordinate and size of each class's record, damaged in turn: the record is
// refused (the stream's error, no element) and the element was never drawn.
TEST_F(CoordonneesEnregistrementsTest, EveryStoredCoordinateIsCheckedBeforeTheFirstDrawing) {
    for (const char* classe : kClasses) {
        SCOPED_TRACE(classe);
        const std::string sain = Record(classe);
        ASSERT_FALSE(sain.empty());
        const Lecture bonne = Construire(classe, sain);
        EXPECT_FALSE(bonne.erreur);
        EXPECT_GT(bonne.dessins, 0);
        const auto coordonnees = Coordonnees(sain);
        ASSERT_GE(coordonnees.size(), 6u);   // at least an anchor and two rectangles
        for (size_t p : coordonnees) {
            for (int32_t v : kAbimees) {
                std::string abime = sain;
                EcrireLong(abime, p, v);
                SCOPED_TRACE(std::to_string(p) + " = " + std::to_string(v));
                const Lecture l = Construire(classe, abime);
                EXPECT_TRUE(l.erreur);
                EXPECT_EQ(l.dessins, 0);
                CObjectStream s(abime);
                EXPECT_EQ(s.ReadObject(""), nullptr);
                EXPECT_TRUE(s.AnErrorOccurred());
            }
        }
    }
    // The wires and straps, whose ends are their only positions.
    for (const auto& element : {std::static_pointer_cast<CElementSchema>(Fil(5, 5, 9, 5)),
                                std::static_pointer_cast<CElementSchema>(Strap(5, 5, 9, 7))}) {
        const std::string sain = Ecrire(*element);
        for (size_t p : Coordonnees(sain)) {
            for (int32_t v : kAbimees) {
                std::string abime = sain;
                EcrireLong(abime, p, v);
                CObjectStream s(abime);
                EXPECT_EQ(s.ReadObject(""), nullptr) << element->GetClassID() << " " << p << " " << v;
            }
        }
    }
}

// The places of the signs, the triangle and the emitter's arrow are bounded like every
// position: at the bound the element is read, drawn and zoomed to the largest grid step;
// beyond it the record is refused.
TEST_F(CoordonneesEnregistrementsTest, SignAndTrianglePlacesAreBounded) {
    struct Cas { const char* classe; int positions; };   // the class's own positions, last in its record
    for (const Cas& c : {Cas{"CSourceTension", 2}, Cas{"CSourceCourant", 2}, Cas{"CSourceTensionSinus", 2},
                         Cas{"CSourceCourantSinus", 2}, Cas{"CAmpliOp", 3}, Cas{"CAmpliLineaire", 3},
                         Cas{"CTransistor", 1}, Cas{"CLED", 1}}) {
        const std::string sain = Record(c.classe);
        for (int n = 1; n <= c.positions; ++n) {
            for (int j : {0, 4}) {   // the column, then the row
                for (int32_t v : {10000, -10000, 10001, 150000000}) {
                    SCOPED_TRACE(std::string(c.classe) + " position " + std::to_string(n) + "+" + std::to_string(j) +
                                 " = " + std::to_string(v));
                    std::string record = sain;
                    EcrireLong(record, PositionDepuisLaFin(record, n) + static_cast<size_t>(j), v);
                    CObjectStream s(record);
                    auto lu = std::dynamic_pointer_cast<CElementSchema>(s.ReadObject(""));
                    const bool accepte = v >= -10000 && v <= 10000;
                    EXPECT_EQ(lu != nullptr, accepte);
                    EXPECT_EQ(s.AnErrorOccurred(), !accepte);
                    if (lu == nullptr) continue;
                    for (int32_t pas : {10, 12, 14, 16}) lu->SetEchelle(pas);
                    EXPECT_GT(lu->GetRep2D()->Count(), 0);
                }
            }
        }
    }
}

// A circuit file or an import holding one damaged element changes nothing: the file is
// refused through its stream, the import with the read-error message.
TEST_F(CoordonneesEnregistrementsTest, DamagedRecordsChangeNothing) {
    PiloteInstalle pilote;
    ASSERT_TRUE(dcPtr->InsertionElement(Fil(5, 5, 9, 5)));
    ASSERT_TRUE(acPtr->InsertionElement(Fil(5, 5, 9, 5)));
    for (const char* classe : kClasses) {
        SCOPED_TRACE(classe);
        CSchema& schema = SchemaDe(classe);
        const std::string avant = EtatPlatine(schema);
        const std::string sain = Record(classe);
        for (size_t p : {Coordonnees(sain).front(), PositionDepuisLaFin(sain, 1)}) {
            std::string abime = sain;
            EcrireLong(abime, p, 1 << 30);
            // A group record: the count, a sound wire, then the damaged element.
            auto fil = Fil(20, 50, 30, 50);
            CObjectStream g("");
            g.WriteLong(2);
            g.WriteObject(fil.get());
            g.Close();
            const std::string groupe = g.GetStreamText() + abime;

            CObjectStream fichier(groupe);
            EXPECT_NO_THROW(schema.LireDonnees(fichier));
            EXPECT_TRUE(fichier.AnErrorOccurred());
            EXPECT_EQ(EtatPlatine(schema), avant);

            const size_t messages = pilote.pilote.messages.size();
            const CPosition clic(60, 40);
            CObjectStream import(groupe);
            EXPECT_NO_THROW(schema.ImporterDonnees(import, &clic));
            EXPECT_EQ(EtatPlatine(schema), avant);
            ASSERT_EQ(pilote.pilote.messages.size(), messages + 1);
            EXPECT_EQ(pilote.pilote.messages.back(), kErreurLecture);
        }
        EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    }
}
