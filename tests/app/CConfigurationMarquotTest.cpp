// The instrument configuration of a circuit document, with small fake instruments in
// place of the measuring instruments: the class table and the one-instance rule, the
// launch and removal of instruments, and which instrument each notification reaches.
#include <gtest/gtest.h>

#include <functional>

#include "InstrumentsEssai.h"
#include "app/CConfigurationMarquot.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CAssertion.h"
#include "editor/CEditeurNomenclature.h"
#include "editor/CEditeurSchema.h"
#include "editor/CMessagerUtilisateur.h"

using namespace instruments_test;

namespace {

std::string CodeEchec(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionEchouee& e) {
        return e.Code();
    }
    return std::string();
}

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        schema = std::make_shared<CSchema>();
        configuration = std::make_unique<CConfigurationMarquot>(schema);
    }
    std::shared_ptr<CInstrument> Lancer(const std::string& id) {
        return configuration->LancerInstrumentDeMesure(id, std::any(id));
    }
    // The class IDs of the open instruments, in order.
    std::vector<std::string> Ouverts() const {
        std::vector<std::string> r;
        for (const auto& i : configuration->instrumentMesure) r.push_back(i->GetClassID());
        return r;
    }
    FabriquesEssai fabriques;
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CConfigurationMarquot> configuration;
};

} // namespace

TEST_F(ConfigurationTest, MadeWithItsEditorsItsMessengerAndTheClassTable) {
    ASSERT_NE(configuration->editeurSchema, nullptr);
    ASSERT_NE(configuration->editeurNomenclature, nullptr);
    ASSERT_NE(configuration->messager, nullptr);
    EXPECT_EQ(configuration->editeurSchema->GetClassID(), "CEditeurSchema");
    EXPECT_EQ(configuration->editeurNomenclature->GetClassID(), "CEditeurNomenclature");
    EXPECT_EQ(configuration->messager->GetClassID(), "CMessagerUtilisateur");
    EXPECT_TRUE(configuration->instrumentMesure.empty());
    const auto& d = configuration->plusieursOccurencesInstrumentPermises;
    const std::vector<std::string> ordre = {
        "CEditeurSchema",    "CEditeurNomenclature", "CMessagerUtilisateur", "CAfficheurSolution",
        "CVerificateurEquation", "CEditeurGrandeur", "CGrapheur",            "CModeliseurDipole",
        "CModeliseurDipoleAC", "COscilloscope",      "CDescripteurFiltre",   "CGrapheurBode"};
    ASSERT_EQ(d.Count(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(d.Key(k), ordre[static_cast<size_t>(k)]);
        EXPECT_EQ(d.ValueAt(k), ordre[static_cast<size_t>(k)] == "CGrapheur") << ordre[static_cast<size_t>(k)];
    }
    // The editors and the messenger are never searched as measuring instruments.
    for (const char* id : {"CEditeurSchema", "CEditeurNomenclature", "CMessagerUtilisateur"})
        EXPECT_EQ(configuration->InstrumentDeMesureExistant(id), nullptr) << id;
    EXPECT_EQ(configuration->TestConformiteSchema(), "aucune erreur");
}

TEST_F(ConfigurationTest, OneInstrumentOfAClassGraphsExcepted) {
    auto solution = Lancer("CAfficheurSolution");
    ASSERT_NE(solution, nullptr);
    EXPECT_EQ(Lancer("CAfficheurSolution"), solution);
    auto g1 = Lancer("CGrapheur");
    auto g2 = Lancer("CGrapheur");
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    EXPECT_NE(g1, g2);
    // The Bode plots go by their own class ID: one, beside any number of graphs.
    auto bode = Lancer("CGrapheurBode");
    ASSERT_NE(bode, nullptr);
    EXPECT_NE(bode, g1);
    EXPECT_EQ(Lancer("CGrapheurBode"), bode);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{"CAfficheurSolution", "CGrapheur", "CGrapheur", "CGrapheurBode"}));
    // Each maker received its data object.
    EXPECT_EQ(std::any_cast<std::string>(Comme<InstrumentEssai>(solution)->donnee), "CAfficheurSolution");

    // With three graphs the earliest one still open is found.
    auto g3 = Lancer("CGrapheur");
    EXPECT_EQ(configuration->InstrumentDeMesureExistant("CGrapheur"), g1);
    configuration->InstrumentDeMesureSupprime(g1.get());
    EXPECT_EQ(configuration->InstrumentDeMesureExistant("CGrapheur"), g2);
    EXPECT_EQ(configuration->InstrumentDeMesureExistant("cgrapheur"), g2);   // the case is ignored
    // Removing one graph keeps the others; an instrument that is not open changes nothing.
    configuration->InstrumentDeMesureSupprime(g1.get());
    auto ailleurs = std::make_shared<InstrumentEssai>("CAfficheurSolution", std::any());
    configuration->InstrumentDeMesureSupprime(ailleurs.get());
    configuration->InstrumentDeMesureSupprime(nullptr);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{"CAfficheurSolution", "CGrapheur", "CGrapheurBode", "CGrapheur"}));

    // Once the only solution display is gone, the next launch makes a new one.
    configuration->InstrumentDeMesureSupprime(solution.get());
    EXPECT_EQ(configuration->InstrumentDeMesureExistant("CAfficheurSolution"), nullptr);
    auto nouvelle = Lancer("CAfficheurSolution");
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_NE(nouvelle, solution);
    EXPECT_EQ(Ouverts().back(), "CAfficheurSolution");
}

TEST_F(ConfigurationTest, UnknownClassIsAnInternalErrorAClassWithoutMakerGivesNothing) {
    for (const char* id : {"CInconnu", "CEditeurSchema", "CMessagerUtilisateur", ""})
        EXPECT_EQ(CodeEchec([&] { Lancer(id); }), "0403061") << id;
    EXPECT_EQ(CodeEchec([] { CConfigurationMarquot::EnregistrerFabrique("CInconnu", nullptr); }), "0403061");
    // A class of the table whose instrument is not built: nothing, and nothing kept.
    CConfigurationMarquot::EnregistrerFabrique("COscilloscope", nullptr);
    EXPECT_EQ(Lancer("COscilloscope"), nullptr);
    EXPECT_TRUE(configuration->instrumentMesure.empty());
}

// Which instrument a refresh reaches, for each combination of the three flags. The
// open instruments: a solution display, a graph that keeps its axes, a graph that
// loses one, a filter description and an equation checker.
TEST_F(ConfigurationTest, RefreshAfterACircuitChangeFollowsTheFlags) {
    struct Cas {
        bool marche, effaces, schema;
        // Expected refreshes of: solution, graph kept, graph losing an axis, filter, checker.
        std::vector<int> actualisations;
        bool verifieGraphes;
    };
    const Cas cas[] = {
        {false, false, false, {0, 0, 0, 1, 0}, false},
        {false, false, true, {0, 0, 0, 1, 0}, true},
        {false, true, true, {1, 1, 0, 1, 1}, true},
        {false, true, false, {1, 1, 1, 1, 1}, false},
        {true, false, false, {1, 1, 1, 1, 1}, false},
        {true, false, true, {1, 1, 0, 1, 1}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.marche << c.effaces << c.schema);
        CConfigurationMarquot conf(schema);
        auto solution = conf.LancerInstrumentDeMesure("CAfficheurSolution", {});
        auto garde = conf.LancerInstrumentDeMesure("CGrapheur", {});
        auto perd = conf.LancerInstrumentDeMesure("CGrapheur", {});
        auto filtre = conf.LancerInstrumentDeMesure("CDescripteurFiltre", {});
        auto verif = conf.LancerInstrumentDeMesure("CVerificateurEquation", {});
        Comme<GrapheEssai>(perd)->perdAxe = true;
        conf.ActualisationInstruments(c.marche, c.effaces, c.schema);
        std::vector<int> vu;
        for (const auto& i : {solution, garde, perd, filtre, verif}) vu.push_back(Comme<InstrumentEssai>(i)->actualisations);
        EXPECT_EQ(vu, c.actualisations);
        EXPECT_EQ(Comme<GrapheEssai>(garde)->verifications, c.verifieGraphes ? 1 : 0);
        EXPECT_EQ(Comme<GrapheEssai>(perd)->verifications, c.verifieGraphes ? 1 : 0);
    }
}

TEST_F(ConfigurationTest, RefreshGoesInLaunchOrder) {
    auto a = Lancer("CDescripteurFiltre");
    auto b = Lancer("CAfficheurSolution");
    auto c = Lancer("CGrapheur");
    Journal().clear();
    configuration->ActualisationInstruments(true, false, false);
    const std::string fa = "CDescripteurFiltre#" + std::to_string(Comme<InstrumentEssai>(a)->numero);
    const std::string fb = "CAfficheurSolution#" + std::to_string(Comme<InstrumentEssai>(b)->numero);
    const std::string fc = "CGrapheur#" + std::to_string(Comme<InstrumentEssai>(c)->numero);
    EXPECT_EQ(Journal(), (std::vector<std::string>{fa + ":Actualisation", fb + ":Actualisation", fc + ":Actualisation"}));
}

TEST_F(ConfigurationTest, NotationReachesEveryMeasuringInstrumentOnly) {
    configuration->NotationModifiee("R1", "R2");   // nothing open: nothing happens
    EXPECT_TRUE(Journal().empty());
    auto a = Lancer("CAfficheurSolution");
    auto b = Lancer("CGrapheur");
    configuration->NotationModifiee("R1", "R2");
    EXPECT_EQ(Comme<InstrumentEssai>(a)->notations, 1);
    EXPECT_EQ(Comme<InstrumentEssai>(b)->notations, 1);
    EXPECT_EQ(Journal().size(), 2u);
    EXPECT_NE(Journal()[0].find("NotationModifiee R1>R2"), std::string::npos);
}

TEST_F(ConfigurationTest, FrequencyChange) {
    // Told themselves: the oscilloscope and the filter description; refreshed: the
    // solution display, the graphs, the Bode plots and the AC modeller; not told: the
    // equation checker, the formula definitions and the DC modeller.
    const std::vector<std::pair<std::string, std::string>> attendu = {
        {"COscilloscope", "FrequenceModifiee on"},   {"CDescripteurFiltre", "FrequenceModifiee on"},
        {"CAfficheurSolution", "Actualisation"},     {"CGrapheur", "Actualisation"},
        {"CGrapheurBode", "Actualisation"},          {"CModeliseurDipoleAC", "Actualisation"},
        {"CVerificateurEquation", ""},               {"CEditeurGrandeur", ""},
        {"CModeliseurDipole", ""}};
    std::vector<std::shared_ptr<CInstrument>> ouverts;
    for (const auto& [id, quoi] : attendu) ouverts.push_back(Lancer(id));
    Journal().clear();
    configuration->FrequenceModifiee(true);
    std::vector<std::string> attenduJournal;
    for (size_t k = 0; k < attendu.size(); ++k)
        if (!attendu[k].second.empty())
            attenduJournal.push_back(attendu[k].first + "#" + std::to_string(Comme<InstrumentEssai>(ouverts[k])->numero) +
                                     ":" + attendu[k].second);
    EXPECT_EQ(Journal(), attenduJournal);
    Journal().clear();
    configuration->FrequenceModifiee(false);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(),
                        "COscilloscope#" + std::to_string(Comme<InstrumentEssai>(ouverts[0])->numero) +
                            ":FrequenceModifiee off"),
              Journal().end());
}

TEST_F(ConfigurationTest, ResetKeepsTheInstrumentsAndRegimeReachesTheEditors) {
    auto a = Lancer("CAfficheurSolution");
    auto b = Lancer("CGrapheur");
    // No panel exists yet (the document was reset before its window): no failure.
    configuration->Reset();
    EXPECT_EQ(Comme<InstrumentEssai>(a)->resets, 1);
    EXPECT_EQ(Comme<InstrumentEssai>(b)->resets, 1);
    EXPECT_EQ(configuration->instrumentMesure.size(), 2u);

    EXPECT_TRUE(CInstrument::RegimeDC());
    auto ac = std::make_shared<CSchemaAC>();
    auto editeur = configuration->editeurSchema;
    auto liste = configuration->editeurNomenclature;
    auto messager = configuration->messager;
    configuration->NouveauRegime(1, ac);
    EXPECT_TRUE(CInstrument::RegimeAC());
    EXPECT_EQ(configuration->editeurSchema->Regime(), 1);
    // The editors and the messenger stay.
    EXPECT_EQ(configuration->editeurSchema, editeur);
    EXPECT_EQ(configuration->editeurNomenclature, liste);
    EXPECT_EQ(configuration->messager, messager);
    configuration->NouveauRegime(0, schema);
    EXPECT_TRUE(CInstrument::RegimeDC());
}
