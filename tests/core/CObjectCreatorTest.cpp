/*
 * Exercises the creator that turns a class name into an object, with a small persistent class
 * holding one Long. A maker is registered under a name, then NewObject is asked for that name,
 * with a stream to read from or with null for a default object. The tests fix the list of known
 * names, the refusal of other names, and that a refusal consumes nothing from the stream. The last
 * one goes through CObjectStream and the creator held in App.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"

namespace {

// A stand-in persistent class with one Long, registered under a name of the table.
class Objet : public IStreamObject {
public:
    // With a null stream the body reads nothing and valeur keeps its initializer, -1, which is how
    // the tests tell a default object from one that was read.
    explicit Objet(std::string id, CObjectStream* s) : id_(std::move(id)) {
        if (s) ReadData(*s);
    }
    void ReadData(CObjectStream& s) override { valeur = s.ReadLong(); }
    void WriteData(CObjectStream& s) const override { s.WriteLong(valeur); }
    std::string GetClassID() const override { return id_; }
    int32_t valeur = -1;

private:
    std::string id_;
};

CObjectCreator::Constructeur Fabrique(const std::string& id) {
    // The name is captured by value, so the maker stays valid after the caller's string is gone.
    return [id](CObjectStream* s) { return std::make_shared<Objet>(id, s); };
}

} // namespace

TEST(CObjectCreator, TheFortyThreeNamesInTableOrder) {
    const std::vector<std::string> attendus = {
        "CElementSchema", "CBlocTest", "CSegment", "CAngle", "CPosition", "CRectangle", "CLitteral", "CResistance",
        "CInterrupteur", "CDiode", "CLED", "CSourceTension", "CSourceCourant", "CAmpliOp", "CTransistor",
        "CPotentiometre", "CVoltmetre", "CAmperemetre", "CEtiquettePoint", "CEtiquettePotentiel", "CMasse",
        "CSourceTensionCommandee", "CSourceCourantCommandee", "CCadre", "CElement2D", "CFormatTexte",
        "CElementTexte2D", "CPageDoc2D", "CDocument2D", "CGroupeElements2D", "CDonneesGrandeur", "CStrap",
        "CLitteralComplexe", "CSourceTensionSinus", "CSourceCourantSinus", "CSourceTensionCommandeeSinus",
        "CSourceCourantCommandeeSinus", "CAmperemetreSinus", "CVoltmetreSinus", "CEtiquettePotentielSinus",
        "CAmpliLineaire", "CCondensateur", "CInductance"};
    EXPECT_EQ(CObjectCreator::NomsDeClasses(), attendus);
    // The set drops duplicates, so a size of 43 shows that no name is listed twice.
    std::set<std::string> distincts(attendus.begin(), attendus.end());
    EXPECT_EQ(distincts.size(), 43u);
    for (const auto& n : attendus) EXPECT_TRUE(CObjectCreator::EstNomConnu(n)) << n;
}

TEST(CObjectCreator, UnknownOrMiswrittenClassIDsAreRefused) {
    CObjectCreator f;
    ASSERT_TRUE(f.Enregistrer("CResistance", Fabrique("CResistance")));
    // A maker for CResistance is registered, so a lookup that ignored case or trimmed blanks would
    // return an object for some of these.
    for (const char* id : {"CBloc", "CComposant", "", "cresistance", "CRESISTANCE", "CResistance ", " CResistance",
                           "CAppareilMesure", "CEtiquette"}) {
        EXPECT_FALSE(CObjectCreator::EstNomConnu(id)) << id;
        EXPECT_FALSE(f.Enregistrer(id, Fabrique(id))) << id;
        EXPECT_EQ(f.NewObject(id, nullptr), nullptr) << id;
    }
    // A known name with an empty maker is refused too, and must leave no entry behind.
    EXPECT_FALSE(f.Enregistrer("CDiode", nullptr));
    EXPECT_FALSE(f.EstEnregistre("CDiode"));
}

TEST(CObjectCreator, KnownButUnregisteredClassGivesNothing) {
    CObjectCreator f;
    EXPECT_EQ(f.NewObject("CDiode", nullptr), nullptr);
    EXPECT_FALSE(f.EstEnregistre("CDiode"));
}

TEST(CObjectCreator, RefusalReadsNothingFromTheStream) {
    CObjectCreator f;
    ASSERT_TRUE(f.Enregistrer("CResistance", Fabrique("CResistance")));
    CObjectStream w;
    w.WriteLong(7);
    w.Close();
    CObjectStream r(w.GetStreamText());
    EXPECT_EQ(f.NewObject("CBloc", &r), nullptr);
    EXPECT_EQ(f.NewObject("cresistance", &r), nullptr);
    // Getting 7 here shows that neither refused call moved the reading position.
    EXPECT_EQ(r.ReadLong(), 7);
    EXPECT_FALSE(r.AnErrorOccurred());
}

TEST(CObjectCreator, RegisteredClassIsBuiltFromTheStreamOrByDefault) {
    CObjectCreator f;
    ASSERT_TRUE(f.Enregistrer("CCadre", Fabrique("CCadre")));
    CObjectStream w;
    w.WriteLong(42);
    w.Close();
    CObjectStream r(w.GetStreamText());
    auto lu = std::dynamic_pointer_cast<Objet>(f.NewObject("CCadre", &r));
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->GetClassID(), "CCadre");
    EXPECT_EQ(lu->valeur, 42);
    auto defaut = std::dynamic_pointer_cast<Objet>(f.NewObject("CCadre", nullptr));
    ASSERT_NE(defaut, nullptr);
    EXPECT_EQ(defaut->valeur, -1);
}

TEST(CObjectCreator, StreamRecordOfAnUnknownClassFailsTheReading) {
    // ReadObject is handed no creator, so the one it needs is installed in App before reading.
    App::createurObjet = std::make_shared<CObjectCreator>();
    ASSERT_TRUE(App::createurObjet->Enregistrer("CCadre", Fabrique("CCadre")));
    for (const char* id : {"CCadre", "CBloc"}) {
        Objet o(id, nullptr);
        o.valeur = 5;
        CObjectStream w;
        w.WriteObject(&o);
        w.Close();
        CObjectStream r(w.GetStreamText());
        auto lu = r.ReadObject("");
        if (std::string(id) == "CCadre") {
            ASSERT_NE(lu, nullptr);
            EXPECT_EQ(std::dynamic_pointer_cast<Objet>(lu)->valeur, 5);
            EXPECT_FALSE(r.AnErrorOccurred());
        } else {
            EXPECT_EQ(lu, nullptr);
            EXPECT_TRUE(r.AnErrorOccurred());
        }
    }
}
