// The records of every source and active class: written and read back in each of their
// states, every truncation refused, and the damaged fields each class checks (the
// amplifiers' inputs and angle, the sinusoidal sources' complex literal).
#include <gtest/gtest.h>

#include "SourcesTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceTensionCommandee.h"
#include "platform/Texte.h"

using namespace circuit_test;
using namespace sources_test;

namespace {

const std::vector<std::pair<const char*, bool>> kClasses = {
    {"CSourceTension", false}, {"CSourceCourant", false}, {"CSourceTensionSinus", true},
    {"CSourceCourantSinus", true}, {"CSourceTensionCommandee", false}, {"CSourceCourantCommandee", false},
    {"CSourceTensionCommandeeSinus", true}, {"CSourceCourantCommandeeSinus", true}, {"CAmpliOp", false},
    {"CAmpliLineaire", true}, {"CTransistor", false}, {"CPotentiometre", false}, {"CPotentiometre", true}};

std::string Long(int32_t v) {
    std::string s(4, '\0');
    for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(v) >> (24 - 8 * k)) & 0xFF);
    return s;
}

// The element read from a record, with the stream's error state.
IStreamObjectPtr Lire(const std::string& record, bool& erreur) {
    CObjectStream s(record);
    auto o = s.ReadObject("");
    erreur = s.AnErrorOccurred();
    return o;
}

class SourcesEnregistrementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        dc = std::make_unique<CSchema>();
        ac = std::make_unique<CSchemaAC>();
    }
    CBlocPtr Nouveau(const std::string& classe, bool enAC) {
        return Composant<CBloc>(enAC ? static_cast<CSchema&>(*ac) : *dc, classe, 20, 20);
    }
    std::unique_ptr<CSchema> dc;
    std::unique_ptr<CSchemaAC> ac;
    PiloteInstalle pilote;
};

} // namespace

// Each class, new, turned by one to three quarter turns, reversed, with a negative value
// and a control notation: the record read back is the same record, the element is drawn
// and has a new ID.
TEST_F(SourcesEnregistrementsTest, EveryClassReadsBackInEachState) {
    for (auto [classe, enAC] : kClasses) {
        SCOPED_TRACE(classe);
        auto b = Nouveau(classe, enAC);
        ASSERT_NE(b, nullptr);
        auto verifier = [&](const std::string& etat) {
            bool erreur = true;
            const std::string record = Ecrire(*b);
            auto relu = std::dynamic_pointer_cast<CBloc>(Lire(record, erreur));
            EXPECT_FALSE(erreur) << etat;
            ASSERT_NE(relu, nullptr) << etat;
            EXPECT_EQ(relu->GetClassID(), classe);
            EXPECT_EQ(Ecrire(*relu), record) << etat;
            EXPECT_EQ(relu->Nomenclature().substr(relu->Nomenclature().find('\t')),
                      b->Nomenclature().substr(b->Nomenclature().find('\t')))
                << etat;
            EXPECT_NE(relu->ID(), b->ID());
            EXPECT_GT(relu->GetRep2D()->Count(), 0) << etat;
        };
        verifier("new");
        if (std::dynamic_pointer_cast<CSourceTensionCommandee>(b) != nullptr ||
            std::dynamic_pointer_cast<CSourceCourantCommandee>(b) != nullptr) {
            auto k = b;
            bool d = false, p = false, v = false;
            auto f = platform::Split(k->Nomenclature(), ConstantesApp::gTAB);
            f.back() = "U7";
            std::string t;
            for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
            ASSERT_TRUE(k->ChangementProprietes(t, enAC ? static_cast<CSchema&>(*ac) : *dc, d, p, v));
            verifier("controlled by U7");
        }
        if (auto l = b->GetLitteral(); !enAC && (l->grandeur == 5 || l->grandeur == 2)) {
            l->valeur = -l->valeur;
            b->AccorderAuLitteral();
            verifier("negative");
        }
        for (int tour = 1; tour <= 3; ++tour) {
            CAngle a(1);
            b->Rotation(a);
            verifier("turned " + std::to_string(tour));
        }
        b->Permutation();
        verifier("reversed");
    }
}

// A record cut anywhere puts the stream in error and yields no element, for every class.
TEST_F(SourcesEnregistrementsTest, EveryTruncatedRecordIsRefused) {
    for (auto [classe, enAC] : kClasses) {
        const std::string record = Ecrire(*Nouveau(classe, enAC));
        for (size_t n = 0; n < record.size(); ++n) {
            bool erreur = false;
            IStreamObjectPtr o;
            EXPECT_NO_THROW(o = Lire(record.substr(0, n), erreur)) << classe << " " << n;
            EXPECT_TRUE(erreur) << classe << " " << n;
            EXPECT_EQ(o, nullptr) << classe << " " << n;
        }
    }
}

// The amplifiers' inputs must be 1 and 2 in some order and their angle 0 or 2.
TEST_F(SourcesEnregistrementsTest, AmplifierInputsAndAngleAreChecked) {
    for (auto [classe, enAC] : {std::pair{"CAmpliOp", false}, {"CAmpliLineaire", true}}) {
        SCOPED_TRACE(classe);
        auto a = std::dynamic_pointer_cast<CAmpliOp>(Nouveau(classe, enAC));
        ASSERT_NE(a, nullptr);
        const std::string bon = Ecrire(*a);
        // The two input numbers stand just before the class ID of the minus sign's position.
        const size_t apres = bon.find("VsatL");
        ASSERT_NE(apres, std::string::npos);
        const size_t k = bon.find(Long(9) + "CPosition", apres) - 8;
        const std::string entrees = bon.substr(k, 8);
        ASSERT_TRUE(entrees == Long(1) + Long(2) || entrees == Long(2) + Long(1));
        for (auto [moins, plus, accepte] : {std::tuple{1, 2, true}, {2, 1, true}, {1, 1, false}, {2, 2, false},
                                            {0, 1, false}, {3, 2, false}}) {
            std::string t = bon;
            t.replace(k, 8, Long(moins) + Long(plus));
            bool erreur = false;
            auto o = Lire(t, erreur);
            EXPECT_EQ(o != nullptr, accepte) << moins << plus;
            EXPECT_EQ(erreur, !accepte) << moins << plus;
        }
        // The angle: the Long after the "CAngle" class ID and the record's length.
        const size_t angle = bon.find("CAngle") + 6 + 4;
        ASSERT_EQ(bon.substr(angle, 4), Long(0));
        for (int32_t alpha : {0, 1, 2, 3, -1}) {
            std::string t = bon;
            t.replace(angle, 4, Long(alpha));
            bool erreur = false;
            auto o = Lire(t, erreur);
            const bool accepte = alpha == 0 || alpha == 2;
            EXPECT_EQ(o != nullptr, accepte) << alpha;
            EXPECT_EQ(erreur, !accepte) << alpha;
        }
        // Turned by a half turn, the record reads back at angle 2.
        CAngle demi(2);
        a->Rotation(demi);
        bool erreur = true;
        auto relu = std::dynamic_pointer_cast<CBloc>(Lire(Ecrire(*a), erreur));
        ASSERT_NE(relu, nullptr);
        EXPECT_FALSE(erreur);
        EXPECT_EQ(relu->GetPositionAngulaire().alpha(), 2);
    }
}

// A sinusoidal source keeps its modulus and argument through its record, the modulus
// with its value; the phase, which nothing sets, reads as 0 whatever the record holds.
// A record holding a plain literal, or read with the other class's kind, is refused.
TEST_F(SourcesEnregistrementsTest, SinusoidalRecordsKeepModulusAndArgument) {
    for (const char* classe : {"CSourceTensionSinus", "CSourceCourantSinus"}) {
        SCOPED_TRACE(classe);
        auto e = Nouveau(classe, true);
        ASSERT_NE(e, nullptr);
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(e->GetLitteral());
        ASSERT_NE(c, nullptr);
        c->leModule->valeur = 0.25;
        c->argument->valeur = -1.2;
        bool erreur = true;
        auto relu = std::dynamic_pointer_cast<CBloc>(Lire(Ecrire(*e), erreur));
        EXPECT_FALSE(erreur);
        ASSERT_NE(relu, nullptr);
        auto rc = std::dynamic_pointer_cast<CLitteralComplexe>(relu->GetLitteral());
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->Notation(), c->Notation());
        EXPECT_EQ(rc->leModule->Notation(), c->leModule->Notation());
        EXPECT_EQ(rc->argument->Notation(), c->argument->Notation());
        EXPECT_DOUBLE_EQ(rc->leModule->valeur, 0.25);
        EXPECT_EQ(rc->argument->valeur, 0.0);
        EXPECT_EQ(rc->leModule->grandeur, c->leModule->grandeur);
        // The list shows the phase the results use.
        EXPECT_EQ(platform::Split(relu->Nomenclature(), "\t")[7],
                  platform::Split(Nouveau(classe, true)->Nomenclature(), "\t")[7]);
        // A plain literal in its place.
        auto faux = Nouveau(classe, true);
        faux->SetLitteral(std::make_shared<CLitteral>("E9", 5, c->grandeur, 1));
        EXPECT_EQ(Lire(Ecrire(*faux), erreur), nullptr);
        EXPECT_TRUE(erreur);
    }
    // A current source's record under the voltage source's class ID (same length).
    std::string t = Ecrire(*Nouveau("CSourceCourantSinus", true));
    t.replace(t.find("CSourceCourantSinus"), 19, "CSourceTensionSinus");
    bool erreur = false;
    EXPECT_EQ(Lire(t, erreur), nullptr);
    EXPECT_TRUE(erreur);
}
