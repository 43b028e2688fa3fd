// The DC model record on its own: the drawing of each model type (elements, pole
// sides, source orientation, rendered and compared pixel by pixel), the sign rule of
// the sources, the formula and value lines, and the model document's layout.
#include <gtest/gtest.h>

#include "DipoleTestSupport.h"
#include "common/EncreTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "circuit/CSchema.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "documents/CPageDoc2D.h"
#include "geometry/CCadre.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"

using namespace dipole_test;
namespace T = TypeModeleBipolaire;

namespace {

class ModeleBipolaire : public ::testing::Test {
public:
    void SetUp() override {
        Initialiser();
        schema = std::make_shared<CSchema>();
        modele = std::make_unique<CModeleBipolaire>(*schema);
        modele->nomPole[1] = "A";
        modele->nomPole[2] = "B";
        table = std::make_shared<CListeLitteraux>(0);
        x = std::make_shared<CLitteral>("x", 1.0, 0, 1);
        table->Ajouter(x, true);
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // The number of element pictures in the drawing.
    int Elements(bool thevenin, bool gauche = true) const {
        auto g = modele->SchemaEquivalent2D(thevenin, gauche);
        if (g->Count() == 0) return 0;
        auto dessin = std::dynamic_pointer_cast<platform::Group2D>(g->Item(0));
        return dessin ? dessin->Count() : -1;
    }
    // The drawing rendered in its frame.
    std::vector<platform::Color> Rendu(bool thevenin, bool gauche) const {
        auto g = modele->SchemaEquivalent2D(thevenin, gauche);
        platform::Picture p(192, 96);
        p.Graphics()->DrawObject(*g);
        std::vector<platform::Color> pixels;
        for (int y = 0; y < 96; ++y)
            for (int i = 0; i < 192; ++i) pixels.push_back(p.Pixel(i, y));
        return pixels;
    }
    // The literal's fraction made k·x (x = 1).
    void Fraction(CLitteral& l, double k) {
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
        l.formuleFraction =
            std::make_shared<CFractionFP>(*ModuleExpAlg::ExpProduit(ModuleExpAlg::ExpNombre(k), ModuleExpAlg::ExpLitteral(x)));
        ModuleExpAlg::FinUtilisationCExpAlg();
    }
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CModeleBipolaire> modele;
    std::shared_ptr<CListeLitteraux> table;
    std::shared_ptr<CLitteral> x;
};

TEST_F(ModeleBipolaire, DrawingHoldsTheElementsOfEachType) {
    EXPECT_EQ(modele->SchemaEquivalent2D(true, true)->Count(), 0);  // not correct
    modele->correct = true;
    const std::vector<std::pair<int, int>> attendus = {{0, 2}, {1, 3}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    for (auto [type, n] : attendus) {
        modele->typeModele = type;
        EXPECT_EQ(Elements(true), n) << type;
        EXPECT_EQ(Elements(false), n) << type;
    }
    modele->typeModele = T::kSourceEtResistance;
    EXPECT_EQ(Elements(true), 4);
    EXPECT_EQ(Elements(false), 8);
    auto cadre = modele->CadreSchemaEquivalent();
    EXPECT_EQ(cadre->gauche(), 0);
    EXPECT_EQ(cadre->haut(), 0);
    EXPECT_EQ(cadre->largeur(), 192);
    EXPECT_EQ(cadre->hauteur(), 96);
}

// A source is turned once for pole 1 on the right and once for a changed sign; the two
// cancel. The names follow the sides.
TEST_F(ModeleBipolaire, SourceOrientationAndPoleSides) {
    modele->correct = true;
    for (int type : {T::kSourceTensionSeule, T::kSourceCourantSeule}) {
        SCOPED_TRACE(type);
        modele->typeModele = type;
        bool& drapeau = type == T::kSourceTensionSeule ? modele->sourceTensionModelePermutee
                                                        : modele->sourceCourantModelePermutee;
        // Symmetric names, so that only the source tells the sides apart.
        modele->nomPole[1] = modele->nomPole[2] = "P";
        drapeau = false;
        const auto normal = Rendu(true, true);
        const auto retourne = Rendu(true, false);
        EXPECT_NE(normal, retourne);
        drapeau = true;
        EXPECT_EQ(Rendu(true, false), normal);
        EXPECT_EQ(Rendu(true, true), retourne);
        drapeau = false;
        modele->nomPole[1] = "A";
        modele->nomPole[2] = "B";
    }
    // The other kind's flag plays no part.
    modele->typeModele = T::kSourceTensionSeule;
    const auto avant = Rendu(true, true);
    modele->sourceCourantModelePermutee = true;
    EXPECT_EQ(Rendu(true, true), avant);
    // Pole 1 on the right: the names are swapped.
    modele->typeModele = T::kResistanceSeule;
    const auto ab = Rendu(true, false);
    modele->nomPole[1] = "B";
    modele->nomPole[2] = "A";
    EXPECT_EQ(Rendu(true, true), ab);
}

TEST_F(ModeleBipolaire, SourcesAreKeptNonNegative) {
    modele->correct = true;
    modele->typeModele = T::kSourceTensionSeule;
    Fraction(*modele->fem, -5);
    modele->CalculValeursNumeriquesDesElements();
    EXPECT_EQ(modele->fem->valeur, 5);
    EXPECT_TRUE(modele->sourceTensionModelePermutee);
    modele->CalculValeursNumeriquesDesElements();
    EXPECT_EQ(modele->fem->valeur, 5);
    EXPECT_TRUE(modele->sourceTensionModelePermutee);
    // A later value that makes the stored fraction negative turns it back.
    x->valeur = -1;
    modele->CalculValeursNumeriquesDesElements();
    EXPECT_EQ(modele->fem->valeur, 5);
    EXPECT_FALSE(modele->sourceTensionModelePermutee);
    x->valeur = 1;

    modele->Reset();
    EXPECT_FALSE(modele->fem->formuleFraction);
    EXPECT_EQ(modele->fem->Notation(), "Eeq");
    modele->correct = true;
    modele->typeModele = T::kSourceEtResistance;
    Fraction(*modele->fem, -6);
    Fraction(*modele->resistance, 3);
    Fraction(*modele->intensiteCourtCircuit, -2);
    modele->CalculValeursNumeriquesDesElements();
    EXPECT_EQ(modele->fem->valeur, 6);
    EXPECT_EQ(modele->intensiteCourtCircuit->valeur, 2);
    EXPECT_TRUE(modele->sourceTensionModelePermutee);
    EXPECT_TRUE(modele->sourceCourantModelePermutee);

    // A negative resistance: only Ieq changes sign.
    modele->Reset();
    modele->correct = true;
    modele->typeModele = T::kSourceEtResistance;
    Fraction(*modele->fem, 6);
    Fraction(*modele->resistance, -3);
    Fraction(*modele->intensiteCourtCircuit, -2);
    modele->CalculValeursNumeriquesDesElements();
    EXPECT_EQ(modele->fem->valeur, 6);
    EXPECT_EQ(modele->resistance->valeur, -3);
    EXPECT_EQ(modele->intensiteCourtCircuit->valeur, 2);
    EXPECT_FALSE(modele->sourceTensionModelePermutee);
    EXPECT_TRUE(modele->sourceCourantModelePermutee);
    EXPECT_EQ(modele->Listing().rfind("type : 6\n", 0), 0u);
}

TEST_F(ModeleBipolaire, FormulaAndValueLinesByType) {
    modele->correct = true;
    Fraction(*modele->fem, 6);
    Fraction(*modele->resistance, 3);
    Fraction(*modele->intensiteCourtCircuit, 2);
    modele->CalculValeursNumeriquesDesElements();
    auto lignes = [this](int type, bool thevenin) {
        modele->typeModele = type;
        return modele->TexteDesFormulesEtValeurs(thevenin);
    };
    EXPECT_EQ(lignes(T::kCourtCircuit, true), std::vector<std::string>{""});
    EXPECT_EQ(lignes(T::kCircuitOuvert, false), std::vector<std::string>{""});
    const std::string fE = modele->fem->formuleFraction->Texte();
    const std::string fR = modele->resistance->formuleFraction->Texte();
    const std::string fI = modele->intensiteCourtCircuit->formuleFraction->Texte();
    const std::string vE = modele->fem->Texte(), vR = modele->resistance->Texte(), vI = modele->intensiteCourtCircuit->Texte();
    EXPECT_EQ(vE.find('\t'), std::string::npos);
    EXPECT_EQ(vR.rfind("Req = ", 0), 0u);
    for (bool t : {true, false}) {
        EXPECT_EQ(lignes(T::kResistanceSeule, t), (std::vector<std::string>{"", "Req = " + fR, vR}));
        EXPECT_EQ(lignes(T::kSourceTensionSeule, t), (std::vector<std::string>{"", "Eeq = " + fE, vE}));
        EXPECT_EQ(lignes(T::kSourceCourantSeule, t), (std::vector<std::string>{"", "Ieq = " + fI, vI}));
    }
    EXPECT_EQ(lignes(T::kSourceEtResistance, true), (std::vector<std::string>{"", "Eeq = " + fE, vE, "Req = " + fR, vR}));
    EXPECT_EQ(lignes(T::kSourceEtResistance, false), (std::vector<std::string>{"", "Ieq = " + fI, vI, "Req = " + fR, vR}));
}

// The document of a computed divider: the drawing centred in 310 pixels at the top,
// then one formula a line with 12 pixels between them.
TEST(ModeleDocument, LayoutOfTheModelDocument) {
    Initialiser();
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    c.Construire({2, 0});
    CModeliseurDipole m(c.schema);
    EXPECT_EQ(m.Document2DModele(true), nullptr);  // no model yet
    ASSERT_EQ(m.CalculModele(c.poles[2], c.poles[0]), CodeResultatModelisation::kModeleCalcule);
    auto doc = m.Document2DModele(true);
    ASSERT_TRUE(doc);
    auto page = doc->Page(1);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->element.size(), 5u);
    const auto& dessin = page->element[0];
    EXPECT_EQ(dessin->Gauche(), 59);
    EXPECT_EQ(dessin->Haut(), 12);
    double y = 120, largeur = 251;
    for (size_t k = 1; k < page->element.size(); ++k) {
        const auto& e = page->element[k];
        EXPECT_GE(e->Haut(), y + 12) << k;
        y = static_cast<int32_t>(y + e->Hauteur() + 12);
        largeur = std::max(largeur, static_cast<double>(static_cast<int32_t>(e->Largeur())));
    }
    EXPECT_EQ(doc->LargeurDesPages(), static_cast<int32_t>(largeur) + 24);
    EXPECT_EQ(doc->HauteurDesPages(), std::max<int32_t>(static_cast<int32_t>(y) + 1, CDocument2D::kHauteurMin));
    // The Norton form of the same model: the same number of lines.
    auto norton = m.Document2DModele(false);
    ASSERT_TRUE(norton);
    EXPECT_EQ(norton->Page(1)->element.size(), 5u);
    // An engine held elsewhere gives no document and stays held.
    auto autre = std::make_shared<CListeLitteraux>(0);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(autre, true));
    EXPECT_EQ(m.Document2DModele(true), nullptr);
    EXPECT_TRUE(ModuleExpAlg::utilisationCExpAlgEnCours);
    ModuleExpAlg::FinUtilisationCExpAlg();
}

} // namespace

namespace {

// The pictures of the model document hold everything they draw: the equivalent
// circuit with the signs of its source and its notations at the edges, and every
// formula line, clear of their edges, in both forms and with the poles either way.
TEST(ModeleDocument, ThePicturesHoldTheirInk) {
    Initialiser();
    for (bool source : {true, false}) {
        SCOPED_TRACE(source ? "source and resistance" : "resistance alone");
        CircuitDessine c(false);
        if (source) c.D("CSourceTension", 0, 1, 12);
        else c.D("CResistance", 0, 1, 470);
        c.D("CResistance", 1, 2, 1000);
        c.D("CResistance", 0, 2, 2000);
        c.Construire({2, 0});
        CModeliseurDipole m(c.schema);
        ASSERT_EQ(m.CalculModele(c.poles[2], c.poles[0]), CodeResultatModelisation::kModeleCalcule);
        for (bool gauche : {false, true})
            for (bool thevenin : {true, false}) {
                SCOPED_TRACE(testing::Message() << (thevenin ? "Thevenin" : "Norton") << (gauche ? ", pole 1 left" : ""));
                m.pole1AGauche = gauche;
                auto doc = m.Document2DModele(thevenin);
                ASSERT_TRUE(doc);
                const auto& elements = doc->Page(1)->element;
                ASSERT_GE(elements.size(), 2u);
                for (size_t k = 0; k < elements.size(); ++k) {
                    SCOPED_TRACE(k);
                    EXPECT_TRUE(encre_test::ElementTientSonDessin(*elements[k]));
                }
                // The circuit is drawn where the layout puts it, centred in 310 pixels.
                EXPECT_EQ(elements[0]->GetRep2D()->X(), 59);
                EXPECT_EQ(elements[0]->GetRep2D()->Y(), 12);
                // The page holds the frames.
                for (const auto& e : elements) {
                    EXPECT_GE(e->Gauche(), 0);
                    EXPECT_LE(e->Gauche() + e->Largeur(), doc->LargeurDesPages());
                    EXPECT_LE(e->Haut() + e->Hauteur(), doc->HauteurDesPages());
                }
            }
    }
}

} // namespace

namespace {

// The circuit's own notations taken by the model's usual names: the model's longer
// names ("Eeq1", "Req1", "Ieq1") are pictured whole at the drawing's edges too.
TEST(ModeleDocument, RenamedModelQuantitiesArePicturedWhole) {
    Initialiser();
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 12);
    auto r1 = c.D("CResistance", 1, 2, 1000);
    auto r2 = c.D("CResistance", 0, 2, 2000);
    auto r3 = c.D("CResistance", 2, 3, 3000);
    c.Construire({3, 0});
    for (const auto& [r, nom] : {std::pair{r1, "eeq"}, std::pair{r2, "req"}, std::pair{r3, "ieq"}}) {
        bool d = false, p = false, v = false;
        std::string texte = r->Nomenclature();
        const std::string ancien = r->GetLitteral()->Notation();
        texte.replace(texte.find(ancien), ancien.size(), nom);
        ASSERT_TRUE(r->ChangementProprietes(texte, *c.schema, d, p, v)) << texte;
    }
    CModeliseurDipole m(c.schema);
    ASSERT_EQ(m.CalculModele(c.poles[3], c.poles[0]), CodeResultatModelisation::kModeleCalcule);
    EXPECT_EQ(m.modele->fem->Notation(), "Eeq1");
    for (bool gauche : {false, true})
        for (bool thevenin : {true, false}) {
            SCOPED_TRACE(testing::Message() << (thevenin ? "Thevenin" : "Norton") << (gauche ? ", pole 1 left" : ""));
            m.pole1AGauche = gauche;
            auto doc = m.Document2DModele(thevenin);
            ASSERT_TRUE(doc);
            for (const auto& e : doc->Page(1)->element) EXPECT_TRUE(encre_test::ElementTientSonDessin(*e));
        }
}

} // namespace

namespace {

// The model document shows a formula line exactly when the line typeset whole fits the
// page (narrower than 1976 pixels), whether the line is known too wide from its text or
// only once typeset: resistor ladders of 1 to 7 sections seen from their last node,
// whose lines grow from a few terms to far more than a page; the lines typeset whole
// here are the oracle.
TEST(ModeleDocument, AFormulaLineIsShownExactlyWhenItFitsThePage) {
    Initialiser();
    int montrees = 0, refusees = 0;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        CircuitDessine c(false);
        c.D("CSourceTension", 0, 1, 10);
        // The series resistors first, every other one on a row.
        for (int premier : {2, 1})
            for (int k = premier; k <= n; k += 2) c.D("CResistance", k, k + 1, 100.0 * k);
        for (int k = 1; k <= n; ++k) c.D("CResistance", 0, k + 1, 1000.0 * k);
        c.Construire({n + 1, 0});
        CModeliseurDipole m(c.schema);
        ASSERT_EQ(m.CalculModele(c.poles[n + 1], c.poles[0]), CodeResultatModelisation::kModeleCalcule);
        for (bool thevenin : {true, false}) {
            std::vector<double> attendues;
            {
                std::shared_ptr<CListeLitteraux> litts;
                m.schemaOriginal->DonneesModeliseurDipole(litts, &m);
                ModuleExpAlg::UtilisationCExpAlg moteur(litts, true);
                ASSERT_TRUE(moteur.Acquise());
                const auto textes = m.modele->TexteDesFormulesEtValeurs(thevenin);
                CCreateurFormule2D createur;
                createur.textesDuProgramme = true;
                for (size_t k = 1; k < textes.size(); ++k) {
                    auto e = createur.ElementFormule2D(textes[k]);
                    ASSERT_LT(e->Hauteur(), 2000);
                    if (e->Largeur() < 1976) attendues.push_back(e->Largeur());
                    (e->Largeur() < 1976 ? montrees : refusees)++;
                }
            }
            auto doc = m.Document2DModele(thevenin);
            ASSERT_TRUE(doc);
            const auto& elements = doc->Page(1)->element;
            ASSERT_GE(elements.size(), 1u);
            std::vector<double> formules;
            for (size_t k = 1; k < elements.size(); ++k) formules.push_back(elements[k]->Largeur());
            EXPECT_EQ(formules, attendues) << (thevenin ? "Thevenin" : "Norton");
        }
    }
    EXPECT_GT(montrees, 10);
    EXPECT_GT(refusees, 4);
}

} // namespace
