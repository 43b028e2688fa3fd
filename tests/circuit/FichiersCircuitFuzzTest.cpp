// Seeded damage of circuit records as the program writes them (a DC and an AC circuit
// holding every element class, with wires and straps): a circuit file's data, an
// exported selection given to Import, and the internal clipboard's group. Whatever is
// read never reaches an internal check; what is refused leaves the circuit as it was;
// what is accepted is sound (finite values and drawings, a board that passes its own
// check) and writes, reads and writes again to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CComposant.h"
#include "circuit/CGroupe.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CSchemaAC.h"
#include "common/MutationsFlux.h"
#include "core/CObjectStream.h"

using namespace circuit_test;

namespace {

const char* const kClasses[] = {
    "CResistance", "CInductance", "CCondensateur", "CInterrupteur", "CDiode", "CLED", "CVoltmetre",
    "CAmperemetre", "CVoltmetreSinus", "CAmperemetreSinus", "CEtiquettePoint", "CEtiquettePotentiel",
    "CEtiquettePotentielSinus", "CMasse", "CSourceTension", "CSourceCourant", "CSourceTensionSinus",
    "CSourceCourantSinus", "CSourceTensionCommandee", "CSourceCourantCommandee", "CSourceTensionCommandeeSinus",
    "CSourceCourantCommandeeSinus", "CAmpliOp", "CAmpliLineaire", "CTransistor", "CPotentiometre", "CBlocTest"};

const std::vector<std::string> kMarqueurs = {"CPosition", "CRectangle", "CLitteral", "CSegment", "CStrap",
                                             "CResistance", "CSource", "CAmpli", "CTransistor", "CBloc"};

std::string Texte(const std::function<void(CObjectStream&)>& ecrire) {
    CObjectStream s("");
    ecrire(s);
    s.Close();
    return s.GetStreamText();
}

// The schema's state as far as a test can see it: its board and its record.
std::string Etat(CSchema& schema) {
    return EtatPlatine(schema) + "|" + Texte([&](CObjectStream& s) { schema.EcrireDonnees(s); });
}

// Every literal value finite, every element's drawing finite, the board sound.
void VerifierSain(CSchema& schema) {
    auto litteraux = Litteraux(schema);
    for (int32_t k = 1; k <= litteraux->NombreLitteraux(); ++k) {
        auto l = litteraux->LitteralNumero(k);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(std::isfinite(l->valeur)) << l->Notation();
    }
    auto elements = Elements(schema);
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (e && e->GetRep2D()) {
            EXPECT_TRUE(testsupport::FormeFinie(*e->GetRep2D())) << e->GetClassID();
        }
    }
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

class FichiersCircuitFuzz : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    // A circuit of the regime with every element class of it, spread over the grid,
    // joined by a few wires and a strap.
    template <typename S>
    std::unique_ptr<S> Circuit(int32_t regime) {
        auto schema = std::make_unique<S>();
        int x = 8, y = 8;
        for (const char* classe : kClasses) {
            if (!ModuleCircuit::ClasseDuRegime(classe, regime)) continue;
            auto b = BlocDeClasse(*schema, classe, x, y);
            EXPECT_NE(b, nullptr) << classe;
            if (b) {
                EXPECT_TRUE(schema->InsertionElement(b)) << classe;
            }
            x += 14;
            if (x > 80) { x = 8; y += 14; }
        }
        EXPECT_TRUE(schema->InsertionElement(Fil(2, 60, 12, 60)));
        EXPECT_TRUE(schema->InsertionElement(Fil(12, 60, 12, 66)));
        EXPECT_TRUE(schema->InsertionElement(Strap(20, 60, 26, 64)));
        return schema;
    }

    // Reads each damaged copy of a circuit record into a new schema.
    template <typename S>
    void FuzzFichier(int32_t regime, uint64_t graine, int essais) {
        auto original = Circuit<S>(regime);
        const std::string sain = Texte([&](CObjectStream& s) { original->EcrireDonnees(s); });
        ASSERT_FALSE(sain.empty());
        testsupport::Mutateur m(graine, kMarqueurs);
        testsupport::EssaisAbimes(
            sain, essais, m,
            testsupport::LectureEcriture<std::unique_ptr<S>>{
                .lire =
                    [](const std::string& t) {
                        auto schema = std::make_unique<S>();
                        CObjectStream lecture(t);
                        schema->LireDonnees(lecture);
                        if (lecture.AnErrorOccurred()) schema.reset();
                        return schema;
                    },
                .ecrire =
                    [](const std::unique_ptr<S>& schema) {
                        return Texte([&](CObjectStream& s) { schema->EcrireDonnees(s); });
                    },
                .verifier = [](const std::unique_ptr<S>& schema) { VerifierSain(*schema); }});
    }

    // Imports each damaged copy of an exported selection into a circuit that holds a
    // wire: a refused import leaves it as it was.
    template <typename S>
    void FuzzImport(int32_t regime, uint64_t graine, int essais) {
        PiloteInstalle pilote;
        auto original = Circuit<S>(regime);
        original->ToutSelectionner();
        const std::string sain = Texte([&](CObjectStream& s) { original->ExporterDonnees(s); });
        ASSERT_FALSE(sain.empty());
        testsupport::Mutateur m(graine, kMarqueurs);
        for (int essai = 0; essai < essais; ++essai) {
            const std::string abime = m.Muter(sain);
            SCOPED_TRACE("essai " + std::to_string(essai));
            S schema;
            ASSERT_TRUE(schema.InsertionElement(Fil(2, 2, 6, 2)));
            const std::string avant = Etat(schema);
            const size_t messages = pilote.pilote.messages.size();
            CObjectStream lecture(abime);
            const CPosition clic(50, 40);
            ASSERT_NO_THROW(schema.ImporterDonnees(lecture, &clic));
            if (lecture.AnErrorOccurred() || pilote.pilote.messages.size() > messages) {
                EXPECT_TRUE(Etat(schema) == avant) << "the refused import changed the circuit";
            }
            VerifierSain(schema);
        }
    }
};

} // namespace

TEST_F(FichiersCircuitFuzz, DamagedDCCircuitFiles) { FuzzFichier<CSchema>(CodeRegime::DC, 11, 4000); }

TEST_F(FichiersCircuitFuzz, DamagedACCircuitFiles) { FuzzFichier<CSchemaAC>(CodeRegime::AC, 12, 4000); }

TEST_F(FichiersCircuitFuzz, DamagedImports) {
    FuzzImport<CSchema>(CodeRegime::DC, 21, 1500);
    FuzzImport<CSchemaAC>(CodeRegime::AC, 22, 1500);
}

// The internal clipboard's group: a damaged text gives an empty group or elements
// that are sound and write back to the same bytes.
TEST_F(FichiersCircuitFuzz, DamagedClipboardGroups) {
    for (auto regime : {CodeRegime::DC, CodeRegime::AC}) {
        auto original = regime == CodeRegime::DC ? Circuit<CSchema>(regime)
                                                 : std::unique_ptr<CSchema>(Circuit<CSchemaAC>(regime).release());
        original->ToutSelectionner();
        CPressePapierZandrup pp;
        pp.StockerGroupe(original->ElementsSelectionnes().get(), 12);
        const std::string sain = pp.ElementsSchema();
        ASSERT_FALSE(sain.empty());
        testsupport::Mutateur m(31 + static_cast<uint64_t>(regime), kMarqueurs);
        testsupport::EssaisAbimes(
            sain, 1500, m,
            testsupport::LectureEcriture<std::shared_ptr<CGroupe>>{
                // Read as the clipboard gives its group back.
                .lire =
                    [](const std::string& t) {
                        CObjectStream flux(t);
                        auto groupe = std::make_shared<CGroupe>();
                        groupe->LireDonnees(&flux);
                        if (flux.AnErrorOccurred()) groupe.reset();
                        return groupe;
                    },
                .ecrire =
                    [](const std::shared_ptr<CGroupe>& groupe) {
                        return Texte([&](CObjectStream& s) { groupe->EcrireDonnees(s); });
                    },
                .verifier =
                    [](const std::shared_ptr<CGroupe>& groupe) {
                        for (int k = 1; k <= groupe->Count(); ++k) {
                            auto e = groupe->ElementNumero(k);
                            ASSERT_NE(e, nullptr);
                            if (e->GetRep2D()) {
                                EXPECT_TRUE(testsupport::FormeFinie(*e->GetRep2D())) << e->GetClassID();
                            }
                        }
                    }});
    }
}
