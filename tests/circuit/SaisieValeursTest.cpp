// Values typed in the component list's cells, through the schema's property change: a
// number, then a prefix of the kind's unit menu or its unit, read as one correctly
// rounded decimal; anything else refused with a message that names the unit in force,
// even when a careless reading would have given the value already held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CircuitTestSupport.h"
#include "circuit/CComposant.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchemaAC.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// The line with some fields replaced (fields from 0).
std::string AvecChamps(const std::string& ligne, const std::vector<std::pair<size_t, std::string>>& champs) {
    auto f = platform::Split(ligne, ConstantesApp::gTAB);
    for (const auto& [k, v] : champs) f.at(k) = v;
    std::string t;
    for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
    return t;
}

// The literal whose value the value cell edits.
CLitteral& Valeur(const CBlocPtr& b) {
    if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(b->GetLitteral())) return *c->leModule;
    return *b->GetLitteral();
}

} // namespace

TEST(SaisieValeurs, TypedValueTextsInTheComponentList) {
    Initialiser();
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        const char* classe;
        size_t champValeur;
        std::string unite;      // the unit cell, the next field ("" for a value without one)
        std::string avant;      // a value typed first, in that unit ("" for none)
        std::string saisie;     // what is then typed in the value cell
        const char* oracle;     // the value as an exponent text; nullptr: refused
        std::string message;
    };
    const std::string refusKOhm = "Incorrect number (unit k" + ohm + ")";
    const Cas cas[] = {
        {"CResistance", 3, "k" + ohm, "", "1M", "1e6", ""},
        {"CResistance", 3, "k" + ohm, "", "2.2k", "2.2e3", ""},
        {"CResistance", 3, "k" + ohm, "", "4.7", "4.7e3", ""},
        {"CResistance", 3, "k" + ohm, "", "470 " + ohm, "470", ""},
        {"CResistance", 3, "k" + ohm, "", "5 ohm", nullptr, refusKOhm},
        {"CResistance", 3, "k" + ohm, "", "1,5", nullptr, refusKOhm},
        {"CResistance", 3, "k" + ohm, "", "1G", nullptr, refusKOhm},
        // Read carelessly, these would give the value held, and pass unnoticed.
        {"CResistance", 3, "k" + ohm, "1", "1 ohm", nullptr, refusKOhm},
        {"CResistance", 3, "k" + ohm, "5", "5 ohm", nullptr, refusKOhm},
        {"CResistance", 3, "k" + ohm, "1", "1,5", nullptr, refusKOhm},
        {"CSourceTension", 3, "V", "", "700 m", "700e-3", ""},
        {"CSourceTension", 3, "mV", "", "700", "700e-3", ""},
        {"CSourceTension", 3, "V", "", "0.1", "0.1", ""},
        {"CSourceTension", 3, "V", "", "12 volts", nullptr, "Incorrect number (unit V)"},
        {"CSourceTensionSinus", 4, "V", "", "10" "\u00B5", "10e-6", ""},
        {"CSourceTensionSinus", 4, "V", "", "230 V", "230", ""},
        {"CSourceTensionCommandee", 3, "", "", "2.5", "2.5", ""},
        {"CSourceTensionCommandee", 3, "", "", "1k", nullptr, "Incorrect number"},
        {"CPotentiometre", 3, "k" + ohm, "", "10k", "10e3", ""},
        {"CCondensateur", 3, "nF", "", "4.7" "\u00B5", "4.7e-6", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.classe) + " [" + c.saisie + "]");
        PiloteInstalle pilote;
        CSchemaAC ac;
        CSchema dc;
        CSchema& schema = ModuleCircuit::ClasseDuRegime(c.classe, CodeRegime::DC) ? dc : static_cast<CSchema&>(ac);
        auto b = BlocDeClasse(schema, c.classe, 20, 20);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(schema.InsertionElement(b));
        CElementSchemaPtr element;
        bool complete = false;
        auto taper = [&](const std::string& nombre) {
            std::vector<std::pair<size_t, std::string>> champs = {{c.champValeur, nombre}};
            if (!c.unite.empty()) champs.push_back({c.champValeur + 1, c.unite});
            return schema.ChangementProprietesElement(b->ID(), AvecChamps(b->Nomenclature(), champs), element, complete);
        };
        if (!c.avant.empty()) {
            ASSERT_TRUE(taper(c.avant));
        }
        const double tenue = Valeur(b).valeur;
        const bool accepte = taper(c.saisie);
        if (c.oracle != nullptr) {
            EXPECT_TRUE(accepte);
            EXPECT_EQ(Valeur(b).valeur, std::strtod(c.oracle, nullptr));
            EXPECT_TRUE(pilote.pilote.messages.empty());
        } else {
            EXPECT_FALSE(accepte);
            EXPECT_EQ(Valeur(b).valeur, tenue);
            ASSERT_EQ(pilote.pilote.messages.size(), 1u);
            EXPECT_EQ(pilote.pilote.messages[0], c.message);
        }
        EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    }
}

// A value read back from the text the list shows for it is the value held: a line whose
// value cells are left as they are changes no value, whatever else it changes.
TEST(SaisieValeurs, AValueLeftAsShownIsNoChange) {
    Initialiser();
    PiloteInstalle pilote;
    for (const char* saisie : {"0.7", "0.1", "2.2", "4.7", "0.3", "33"}) {
        SCOPED_TRACE(saisie);
        CSchema schema;
        SimulateurEspion simulateur;
        schema.SetSimulateur(&simulateur);
        auto e = BlocDeClasse(schema, "CSourceTension", 20, 20);
        ASSERT_TRUE(schema.InsertionElement(e));
        CElementSchemaPtr element;
        bool complete = false;
        ASSERT_TRUE(schema.ChangementProprietesElement(e->ID(), AvecChamps(e->Nomenclature(), {{3, saisie}, {4, "V"}}),
                                                       element, complete));
        EXPECT_EQ(e->GetLitteral()->valeur, std::strtod(saisie, nullptr));
        simulateur.valeurs.clear();
        // Renamed, with the value cells as the list shows them ("700", "mV" ...).
        ASSERT_TRUE(schema.ChangementProprietesElement(e->ID(), AvecChamps(e->Nomenclature(), {{2, "Eg"}}), element,
                                                       complete));
        EXPECT_EQ(e->GetLitteral()->Notation(), "Eg");
        EXPECT_EQ(e->GetLitteral()->valeur, std::strtod(saisie, nullptr));
        EXPECT_TRUE(simulateur.valeurs.empty());
    }
    EXPECT_TRUE(pilote.pilote.messages.empty());
}
