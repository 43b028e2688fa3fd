// The circuit layer's classes in the object factory: the layer registers exactly its
// concrete classes, and the factory re-creates each one from its class ID, by default
// and from its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "CircuitTestSupport.h"
#include "circuit/CComposant.h"
#include "circuit/CSchemaAC.h"

using namespace circuit_test;

namespace {

struct Classe {
    const char* id;
    int regime;   // the schema that makes it: DC, AC, or -1 for the classes made without one
};

// Every concrete class of the layer that is stored in files.
const Classe kClasses[] = {
    {"CElementSchema", -1}, {"CSegment", -1}, {"CStrap", -1}, {"CDonneesGrandeur", -1},
    {"CBlocTest", CodeRegime::DC}, {"CResistance", CodeRegime::DC}, {"CInductance", CodeRegime::AC},
    {"CCondensateur", CodeRegime::AC}, {"CInterrupteur", CodeRegime::DC}, {"CDiode", CodeRegime::DC},
    {"CLED", CodeRegime::DC}, {"CVoltmetre", CodeRegime::DC}, {"CAmperemetre", CodeRegime::DC},
    {"CVoltmetreSinus", CodeRegime::AC}, {"CAmperemetreSinus", CodeRegime::AC},
    {"CEtiquettePoint", CodeRegime::DC}, {"CEtiquettePotentiel", CodeRegime::DC},
    {"CEtiquettePotentielSinus", CodeRegime::AC}, {"CMasse", CodeRegime::DC}, {"CSourceTension", CodeRegime::DC},
    {"CSourceCourant", CodeRegime::DC}, {"CSourceTensionSinus", CodeRegime::AC},
    {"CSourceCourantSinus", CodeRegime::AC}, {"CSourceTensionCommandee", CodeRegime::DC},
    {"CSourceCourantCommandee", CodeRegime::DC}, {"CSourceTensionCommandeeSinus", CodeRegime::AC},
    {"CSourceCourantCommandeeSinus", CodeRegime::AC}, {"CAmpliOp", CodeRegime::DC},
    {"CAmpliLineaire", CodeRegime::AC}, {"CTransistor", CodeRegime::DC}, {"CPotentiometre", CodeRegime::AC},
};

class FabriqueCircuitTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace

// A factory given the circuit layer's registration alone knows exactly these classes:
// none of the table is missing, no other name of the factory's table is taken, and the
// abstract bases are not made.
TEST_F(FabriqueCircuitTest, TheLayerRegistersExactlyItsConcreteClasses) {
    CObjectCreator seul;
    ModuleCircuit::EnregistrerClasses(seul);
    int enregistrees = 0;
    for (const auto& nom : CObjectCreator::NomsDeClasses()) {
        const bool attendue =
            std::any_of(std::begin(kClasses), std::end(kClasses), [&](const Classe& c) { return nom == c.id; });
        EXPECT_EQ(seul.EstEnregistre(nom), attendue) << nom;
        enregistrees += seul.EstEnregistre(nom) ? 1 : 0;
    }
    EXPECT_EQ(enregistrees, static_cast<int>(std::size(kClasses)));
    for (const char* abstraite : {"CAppareilMesure", "CEtiquette", "CComposant", "CBloc", "CSource"}) {
        EXPECT_FALSE(seul.EstEnregistre(abstraite)) << abstraite;
        EXPECT_EQ(seul.NewObject(abstraite, nullptr), nullptr) << abstraite;
    }
}

// Each class made by its class ID without a stream is an object of that class; each
// element made by its schema, written and read back through the factory, is an object of
// the same type with the same record.
TEST_F(FabriqueCircuitTest, EachClassIsMadeAgainFromItsClassID) {
    CSchema dc;
    CSchemaAC ac;
    for (const Classe& c : kClasses) {
        SCOPED_TRACE(c.id);
        auto o = App::createurObjet->NewObject(c.id, nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetClassID(), c.id);
        if (c.regime < 0) continue;
        CSchema& schema = c.regime == CodeRegime::AC ? static_cast<CSchema&>(ac) : dc;
        auto e = BlocDeClasse(schema, c.id, 20, 20);
        ASSERT_NE(e, nullptr);
        const std::string record = Ecrire(*e);
        CObjectStream lecture(record);
        auto relu = lecture.ReadObject("");
        EXPECT_FALSE(lecture.AnErrorOccurred());
        ASSERT_NE(relu, nullptr);
        const IStreamObject& objet = *relu;
        const CBloc& bloc = *e;
        EXPECT_EQ(typeid(objet), typeid(bloc));
        EXPECT_EQ(relu->GetClassID(), c.id);
        EXPECT_EQ(Ecrire(*relu), record);
    }
}
