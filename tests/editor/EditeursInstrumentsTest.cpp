// The schematic editor and the component-list editor as instruments: their panels,
// the schema they hand only to their own canvas and list, a change of regime with and
// without a shown panel, and the list's consistency check.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>

#include <functional>

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "editor/CEditeurNomenclature.h"
#include "editor/CEditeurSchema.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/CBoutonPalette.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CPosition.h"

namespace {

std::string CodeEchec(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionEchouee& e) {
        return e.Code();
    }
    return std::string();
}

class EditeursTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        schema = std::make_shared<CSchema>();
        hote = std::make_unique<QWidget>();
        hote->resize(400, 800);
    }
    // Places the panel in the host, shown.
    template <class P>
    P* Placer(P* panneau) {
        panneau->setParent(hote.get());
        panneau->show();
        return panneau;
    }
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<QWidget> hote;
};

} // namespace

TEST_F(EditeursTest, ClassIDsAndKinds) {
    CEditeurSchema editeur(schema);
    CEditeurNomenclature liste(schema);
    EXPECT_EQ(editeur.GetClassID(), "CEditeurSchema");
    EXPECT_EQ(liste.GetClassID(), "CEditeurNomenclature");
    // Only the schematic editor answers as a measuring instrument.
    EXPECT_TRUE(editeur.EstUnInstrumentDeMesure());
    EXPECT_FALSE(liste.EstUnInstrumentDeMesure());
    EXPECT_EQ(CodeEchec([] { CEditeurSchema e(nullptr); }), "0000001");
    EXPECT_EQ(CodeEchec([] { CEditeurNomenclature e(nullptr); }), "0000001");
}

TEST_F(EditeursTest, SchematicPanelDrawsTheEditorsSchema) {
    CEditeurSchema editeur(schema);
    EXPECT_EQ(editeur.GetDernierePositionCliquee(), nullptr);
    editeur.MAJNormeSchema("normeUS");   // no panel: nothing happens
    editeur.Reset();                     // no panel yet: nothing to reset
    auto* panneau = dynamic_cast<ConteneurSchema*>(editeur.NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    std::unique_ptr<ConteneurSchema> garde(panneau);
    EXPECT_EQ(panneau->instrument, &editeur);
    EXPECT_TRUE(editeur.ConteneurExistant());
    EXPECT_FALSE(editeur.ConteneurAffiche());
    EXPECT_EQ(panneau->HauteurMinimum(), 365);
    EXPECT_EQ(panneau->canvasSchema->GetSchema(), schema);
    // Not shown: no clicked position.
    EXPECT_EQ(editeur.GetDernierePositionCliquee(), nullptr);
    Placer(panneau);
    EXPECT_TRUE(editeur.ConteneurAffiche());
    // Shown but not clicked yet: still none.
    EXPECT_EQ(editeur.GetDernierePositionCliquee(), nullptr);
    // A click with the selection tool records the grid point under the mouse.
    QTest::mouseClick(panneau->palette->GetBouton(1), Qt::LeftButton);
    const int pas = schema->GetPasGrille();
    QTest::mouseClick(panneau->canvasSchema, Qt::LeftButton, {},
                      QPoint(7 * pas - panneau->canvasSchema->xImageCourant(), 5 * pas - panneau->canvasSchema->yImageCourant()));
    ASSERT_NE(editeur.GetDernierePositionCliquee(), nullptr);
    EXPECT_TRUE(editeur.GetDernierePositionCliquee()->ConfondueAvec(CPosition(7, 5)));
    // The schema goes to the panel's canvas only.
    EXPECT_EQ(editeur.GetSchema(panneau->canvasSchema), schema);
    EXPECT_EQ(CodeEchec([&] { editeur.GetSchema(panneau); }), "0110051");
    editeur.Reset();
    // A regime change while shown reaches the palette and the canvas.
    auto ac = std::make_shared<CSchemaAC>();
    editeur.NouveauRegime(1, ac);
    EXPECT_EQ(panneau->canvasSchema->GetSchema(), ac);
    EXPECT_EQ(panneau->palette->Regime(), 1);
    // Hidden: the editor takes the schema, the panel learns nothing.
    panneau->hide();
    EXPECT_FALSE(editeur.ConteneurAffiche());
    editeur.NouveauRegime(0, schema);
    EXPECT_EQ(editeur.GetSchema(panneau->canvasSchema), schema);
    EXPECT_EQ(panneau->canvasSchema->GetSchema(), ac);
    EXPECT_EQ(panneau->palette->Regime(), 1);
    // The panel goes: the editor has none.
    garde.reset();
    EXPECT_FALSE(editeur.ConteneurExistant());
}

TEST_F(EditeursTest, APanelMadeAfterAnACReadOpensInTheACLayout) {
    auto ac = std::make_shared<CSchemaAC>();
    CEditeurSchema editeur(schema);
    CEditeurNomenclature liste(schema);
    // The file was read before the window existed: no panel learnt the regime.
    editeur.NouveauRegime(1, ac);
    liste.NouveauRegime(1, ac);
    std::unique_ptr<CConteneurInstrument> p1(editeur.NouveauConteneur());
    std::unique_ptr<CConteneurInstrument> p2(liste.NouveauConteneur());
    auto* s = static_cast<ConteneurSchema*>(p1.get());
    auto* n = static_cast<ConteneurEditeurNomenclature*>(p2.get());
    EXPECT_EQ(s->canvasSchema->GetSchema(), ac);
    EXPECT_EQ(s->palette->Regime(), 1);
    EXPECT_EQ(n->Regime(), 1);
    Placer(n);
    EXPECT_FALSE(n->ListBoxProprietesCommunes->isHidden());
}

TEST_F(EditeursTest, ComponentListPanelAndConsistencyCheck) {
    auto r = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema("CResistance"));
    ASSERT_NE(r, nullptr);
    r->DeplacerALaPosition(CPosition(10, 10));
    ASSERT_TRUE(schema->InsertionElement(r));
    CEditeurNomenclature liste(schema);
    // Without a shown panel the check passes without the list.
    EXPECT_EQ(liste.TestConformiteSchema(), "aucune erreur");
    auto* panneau = dynamic_cast<ConteneurEditeurNomenclature*>(liste.NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    std::unique_ptr<ConteneurEditeurNomenclature> garde(panneau);
    EXPECT_EQ(panneau->instrument, &liste);
    EXPECT_EQ(panneau->HauteurMinimum(), 150);
    EXPECT_TRUE(panneau->aUneBarreDeTitre);
    EXPECT_FALSE(panneau->caseFermetureVisible);
    EXPECT_EQ(liste.GetSchema(panneau->listBoxNomenclature), schema);
    EXPECT_EQ(CodeEchec([&] { liste.GetSchema(panneau); }), "1311055");
    Placer(panneau);
    panneau->MAJAffichage();
    EXPECT_EQ(liste.TestConformiteSchema(), "aucune erreur");
    // A row that no longer matches the component list is reported.
    ASSERT_EQ(panneau->listBoxNomenclature->rowCount(), 1);
    ASSERT_NE(panneau->listBoxNomenclature->item(0, 2), nullptr);
    // (signals blocked: this is no user edit, which the list would hand to the schema)
    panneau->listBoxNomenclature->blockSignals(true);
    panneau->listBoxNomenclature->item(0, 2)->setText("Rzz");
    panneau->listBoxNomenclature->blockSignals(false);
    EXPECT_NE(liste.TestConformiteSchema(), "aucune erreur");
    // Hidden again: not consulted.
    panneau->hide();
    EXPECT_EQ(liste.TestConformiteSchema(), "aucune erreur");
    // A regime change while hidden leaves the panel's layout alone.
    liste.NouveauRegime(1, std::make_shared<CSchemaAC>());
    EXPECT_EQ(panneau->Regime(), 0);
}
