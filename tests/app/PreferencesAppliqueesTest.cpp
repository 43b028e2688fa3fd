// A changed preference is applied at once: each key reaches the schema (through the
// resolution driver when the circuit is on), the schematic palette, the component
// list, the window and every open measuring instrument, as far as the key concerns
// them; a change of frequency reaches the message panel and the instruments.
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "app/RessourcesZandrup.h"
#include "circuit/CAppareilMesure.h"
#include "core/CAssertion.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "InstrumentsEssai.h"
#include "editor/CMessagerUtilisateur.h"

using namespace fenetre_test;

namespace {

// The tests share one pattern: put a known state in place, change one preference, then look at the
// part that should have followed. The window, the driver and the placing of components come from
// the base fixture.
class PreferencesAppliquees : public FenetreTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the next line already uses the window. The
        // events are then processed so that the new size is in effect before a test grabs a
        // picture.
        FenetreTest::SetUp();
        fenetre->resize(1100, 760);
        QApplication::processEvents();
    }
    // An open measuring instrument that records the keys it is told.
    instruments_test::InstrumentEssai* OuvrirEspion() {
        // The factories must exist before the launch below, which asks for an instrument by the
        // same name. They are held in a member so that they outlive this method. The result can be
        // null, so callers assert on it first.
        fabriques = std::make_unique<instruments_test::FabriquesEssai>(std::vector<std::string>{"CGrapheur"});
        auto i = pilote->Configuration().LancerInstrumentDeMesure("CGrapheur", std::any());
        return instruments_test::Comme<instruments_test::InstrumentEssai>(i);
    }

    QImage Canvas() {
        // Pending events are run first, so that a repaint requested by a preference is in the
        // picture and two grabs can be compared.
        QApplication::processEvents();
        return fenetre->EditeurSchema()->canvasSchema->grab().toImage();
    }
    PaletteEditionSchema* Palette() const { return fenetre->EditeurSchema()->palette; }

    // The picture a palette button makes of an application picture.
    static QImage Preparee(const QPixmap& image) {
        // The host widget owns the button and destroys it on return, so the picture is handed back
        // by value. Tests compare against this prepared picture because a palette button does not
        // show the raw pixmap.
        QWidget hote;
        auto* b = new CBoutonPalette(&hote);
        b->imageInitiale = image;
        b->Event_Open();
        return b->ImageBouton();
    }

    std::unique_ptr<instruments_test::FabriquesEssai> fabriques;
};

// Keeps only the digits, so that the size of the result counts them whatever the separator, sign
// or unit: "4.70 k" gives "470", size 3. Digits of an exponent would be counted too.
std::string Chiffres(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

} // namespace

TEST_F(PreferencesAppliquees, EachKeyReachesWhatItConcerns) {
    auto* espion = OuvrirEspion();
    ASSERT_NE(espion, nullptr);
    // A reference to the spy's own list, not a copy: clearing it here resets the recording, and
    // later keys show up in it directly.
    std::vector<std::string>& clesInstruments = espion->preferences;
    Placer("CResistance", 20, 20);
    Placer("CVoltmetre", 40, 20);
    fenetre->EditeurNomenclature()->MAJAffichage();
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    ASSERT_EQ(liste->TexteCellule(0, 1), "CResistance");
    CPreferencesZandrup& p = *App::preferences;
    // The test needs this starting norm: the switch to "normeEU" below must be a real change.
    ASSERT_EQ(p.normeSchema(), "normeUS");

    // The drawing norm: the palette's pictures and the symbols on the canvas.
    const QImage us = Preparee(RessourcesZandrup::ImageBoutonResistanceUS());
    const QImage eu = Preparee(RessourcesZandrup::ImageBoutonResistanceEU());
    // If both pictures were equal, the palette checks below would pass even with a palette that
    // never changed.
    ASSERT_NE(us, eu);
    EXPECT_EQ(Palette()->GetBouton(11)->ImageBouton(), us);
    testsupport::GarderImage(Palette()->grab(), "palette-us.png");
    QImage avant = Canvas();
    p.SetNormeSchema("normeEU");
    EXPECT_EQ(Palette()->GetBouton(11)->ImageBouton(), eu);
    EXPECT_EQ(Palette()->GetBouton(13)->ImageBouton(), Preparee(RessourcesZandrup::ImageBoutonDiodeEU()));
    EXPECT_NE(Canvas(), avant);
    testsupport::GarderImage(Palette()->grab(), "palette-eu.png");

    // The meters' representation.
    auto appareil = std::dynamic_pointer_cast<CAppareilMesure>(pilote->Schema().ElementUniqueALaPosition(CPosition(40, 20)));
    ASSERT_NE(appareil, nullptr);
    EXPECT_FALSE(appareil->RepresenteParUneFleche());
    p.SetRepresentationMesure("Fleche");
    EXPECT_TRUE(appareil->RepresenteParUneFleche());

    // The schema's grid.
    EXPECT_FALSE(pilote->Schema().quadrillage());
    p.SetQuadrillageSchema(true);
    EXPECT_TRUE(pilote->Schema().quadrillage());

    // The terminals of the components.
    avant = Canvas();
    // The value is inverted rather than set, so it changes whatever the default is. The reference
    // picture was taken again just before, since the norm, the meter arrow and the grid had
    // already altered the canvas.
    p.SetDessinerBornesComposants(!p.dessinerBornesComposants());
    EXPECT_NE(Canvas(), avant);

    // The component list's values.
    const std::string valeur = liste->TexteCellule(0, 3);
    p.SetNombreChiffresSignificatifs(p.nombreChiffresSignificatifs() + 2);
    // Two more significant digits must give two more digits in the cell, for instance three
    // becoming five, so trailing zeros have to be kept.
    EXPECT_EQ(Chiffres(liste->TexteCellule(0, 3)).size(), Chiffres(valeur).size() + 2) << valeur;

    // Graph and oscilloscope keys go to the instruments only.
    clesInstruments.clear();
    p.SetQuadrillageGraphe(!p.quadrillageGraphe());
    p.SetCouleurQuadrillageGraphe({1, 2, 3});
    p.SetQuadrillageOscillo(!p.quadrillageOscillo());
    p.SetCouleurQuadrillageOscillo({4, 5, 6});
    p.SetCouleurFondOscillo({7, 8, 9});
    p.SetCouleurQuadrillageSchema({10, 11, 12});
    p.SetAnglesAffichesEnDegre(!p.anglesAffichesEnDegre());
    pilote->AppliquerPreference("cleInconnue");
    // Eight calls, six keys: the schematic grid colour and the unknown key are absent. Comparing
    // whole lists also checks the order and that no key is told twice.
    EXPECT_EQ(clesInstruments,
              (std::vector<std::string>{"quadrillageGraphe", "couleurQuadrillageGraphe", "quadrillageOscillo",
                                        "couleurQuadrillageOscillo", "couleurFondOscillo", "anglesAffichesEnDegre"}));
}

TEST_F(PreferencesAppliquees, TheInstrumentsAreToldOfEveryKeyTheirRowsName) {
    auto* espion = OuvrirEspion();
    ASSERT_NE(espion, nullptr);
    std::vector<std::string>& clesInstruments = espion->preferences;
    // Key, and whether the open instruments hear it.
    const std::pair<const char*, bool> cles[] = {
        {"normeSchema", true},           {"representationMesure", true},    {"quadrillageSchema", false},
        {"couleurQuadrillageSchema", false}, {"quadrillageGraphe", true},   {"couleurQuadrillageGraphe", true},
        {"quadrillageOscillo", true},    {"couleurQuadrillageOscillo", true}, {"couleurFondOscillo", true},
        {"nombreChiffresSignificatifs", true}, {"anglesAffichesEnDegre", true}, {"dessinerBornesComposants", true},
        {"NORMESCHEMA", false},          {"", false},
    };
    for (const auto& [cle, entendue] : cles) {
        clesInstruments.clear();
        // The key is applied directly, without changing its value, so the routing alone is tested.
        // The upper-case and empty entries show that a key must match exactly.
        pilote->AppliquerPreference(cle);
        EXPECT_EQ(clesInstruments.size(), entendue ? 1u : 0u) << cle;
    }
    // A closed instrument is told nothing any more, and nothing fails.
    clesInstruments.clear();
    pilote->Configuration().InstrumentDeMesureSupprime(espion);
    ASSERT_TRUE(pilote->Configuration().instrumentMesure.empty());
    pilote->AppliquerPreference("quadrillageGraphe");
    EXPECT_TRUE(clesInstruments.empty());
}

TEST_F(PreferencesAppliquees, TheDefaultsButtonAppliesEveryChangedKey) {
    App::preferences->SetNormeSchema("normeEU");
    App::preferences->SetQuadrillageSchema(true);
    // Makes sure that the reset has something to undo; otherwise the check after it would prove
    // nothing.
    ASSERT_TRUE(pilote->Schema().quadrillage());
    App::preferences->ResetPreferencesParDefaut();
    EXPECT_FALSE(pilote->Schema().quadrillage());
    EXPECT_EQ(Palette()->GetBouton(11)->ImageBouton(), Preparee(RessourcesZandrup::ImageBoutonResistanceUS()));
}

TEST_F(PreferencesAppliquees, FrequenceChangeClosesTheMessagesOrShowsTheSaturation) {
    // This local object hides the fixture's member of the same name, which stays empty here. It
    // gives access to the instruments built, through the list read below.
    instruments_test::FabriquesEssai fabriques({"COscilloscope"});
    // Must come before the command below: the call is refused in the starting regime and accepted
    // once the regime is 1.
    EXPECT_THROW(pilote->FrequenceModifiee(false), AssertionEchouee);   // DC
    pilote->ExecuterCommande(8);
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    ASSERT_NE(pilote->Configuration().LancerInstrumentDeMesure("COscilloscope", std::any()), nullptr);
    auto* oscillo = instruments_test::Comme<instruments_test::FrequenceEssai>(fabriques.faits.at(0));
    ASSERT_NE(oscillo, nullptr);
    pilote->AfficherMessage("Something to read", 1, false);
    QApplication::processEvents();
    ASSERT_EQ(fenetre->TexteMessage(), "Something to read");
    pilote->FrequenceModifiee(false);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->Messager()->Conteneur(), nullptr);
    EXPECT_EQ(oscillo->frequences, 1);
    // The same call with true shows the saturation message instead of closing the panel. The
    // instrument is told in both cases, so its count goes from 1 to 2.
    pilote->FrequenceModifiee(true);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->TexteMessage(), CMarquot::kMessageAOSature);
    EXPECT_EQ(oscillo->frequences, 2);
    EXPECT_EQ(instruments_test::Journal().back(), "COscilloscope#" + std::to_string(oscillo->numero) + ":FrequenceModifiee off");
}
