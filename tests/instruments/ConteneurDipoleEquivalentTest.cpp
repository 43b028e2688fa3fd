// The equivalent-dipole panel through its real widgets on the offscreen platform: the
// pole menus and their messages, the equivalent-circuit button, the model document
// with the Thevenin/Norton toggle, a structure change and a renamed label, the height
// asked of the window, and the toggle button's own behaviour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <random>

#include "common/NouveauRefusable.h"
#include "common/ImagesEssai.h"
#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CPageDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "editor/IFenetreInstruments.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/qt/CBoutonTheveninNorton.h"
#include "instruments/qt/ConteneurDipoleEquivalent.h"
#include "instruments/qt/ModuleDipoleQt.h"
#include "platform/Cede.h"
#include "platform/Group2D.h"
#include "platform/Thread.h"

using namespace dipole_test;
using Panneau = ConteneurDipoleEquivalent;

namespace {

// A window that holds the panel and grants or refuses its height changes.
class FenetreHote : public QWidget, public IFenetreInstruments {
public:
    bool InstallerConteneur(CConteneurInstrument*) override { return true; }
    void SuppressionConteneur(CConteneurInstrument*) override {}
    bool AjustementHauteurConteneur(CConteneurInstrument* p, int difference) override {
        demandes.push_back(difference);
        if (!accepter) return false;
        p->resize(p->width(), p->height() + difference);
        return true;
    }
    void DonneesModifiees() override {}
    std::vector<int> demandes;
    bool accepter = true;
};

class PanneauDipole : public ::testing::Test {
public:
    void SetUp() override {
        Initialiser();
        ModuleDipoleQt::Installer();
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        nouveau_refusable::Desarmer();
        hote.reset();
        modeliseur.reset();
        CModeliseurDipole::fabriqueConteneur = nullptr;
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // A 12 V divider with labels on the middle point and the ground (A and B), and on
    // the source's + side when asked (C).
    void Diviseur(bool troisPoles = false) {
        circuit = std::make_unique<CircuitDessine>(false);
        circuit->D("CSourceTension", 0, 1, 12);
        circuit->D("CResistance", 1, 2, 1000);
        circuit->D("CResistance", 0, 2, 2000);
        std::vector<int> nets = {2, 0};
        if (troisPoles) nets.push_back(1);
        circuit->Construire(nets);
    }
    Panneau* Ouvrir() {
        modeliseur = std::make_shared<CModeliseurDipole>(circuit->schema);
        auto* p = dynamic_cast<Panneau*>(modeliseur->NouveauConteneur());
        hote = std::make_unique<FenetreHote>();
        hote->resize(500, 400);
        p->setParent(hote.get());
        p->setGeometry(0, 0, 345, 300);
        hote->show();
        QApplication::processEvents();
        return p;
    }
    static std::string Message(Panneau* p) { return p->EditFieldMessage->toPlainText().toStdString(); }
    static std::string Legende(Panneau* p, int k) { return p->boutonNomPole[static_cast<size_t>(k)]->text().toStdString(); }
    static void Choisir(Panneau* p, int k, const std::string& nom) {
        for (QAction* a : p->menuNomPole[static_cast<size_t>(k)]->actions())
            if (a->text().toStdString() == nom) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no row " << nom;
    }
    // The element pictures of the drawing shown (the document's first element).
    static int ElementsDuDessin(Panneau* p) {
        auto doc = p->ConteneurDocModele->DocumentPartage();
        if (!doc || !doc->Page(1) || doc->Page(1)->element.empty()) return -1;
        // The element's picture: its frame picture first, then the drawing's group.
        auto g = doc->Page(1)->element[0]->GetRep2D();
        if (!g || g->Count() != 2) return -1;
        auto dessin = std::dynamic_pointer_cast<platform::Group2D>(g->Item(1));
        return dessin ? dessin->Count() : -1;
    }

    // The pixels of the rectangle darker than a light grey.
    static int PixelsSombres(const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.valid(x, y) && qGray(image.pixel(x, y)) < 160) ++n;
        return n;
    }

    std::unique_ptr<CircuitDessine> circuit;
    std::shared_ptr<CModeliseurDipole> modeliseur;
    std::unique_ptr<FenetreHote> hote;
};

TEST_F(PanneauDipole, WithoutPointLabelsThePanelAsksForThem) {
    circuit = std::make_unique<CircuitDessine>(false);
    circuit->D("CSourceTension", 0, 1, 12);
    circuit->D("CResistance", 0, 1, 10);
    circuit->Construire({});
    Panneau* p = Ouvrir();
    EXPECT_EQ(p->HauteurMinimum(), 180);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), "Equivalent circuit");
    EXPECT_EQ(p->StaticTextBornesDipole->text().toStdString(), "Terminals");
    EXPECT_EQ(Legende(p, 0), "?");
    EXPECT_EQ(Legende(p, 1), "?");
    EXPECT_TRUE(p->menuNomPole[0]->actions().isEmpty());
    EXPECT_EQ(Message(p), Panneau::kDeuxPoles);
    EXPECT_TRUE(p->EditFieldMessage->isVisible());
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->isVisible());
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    EXPECT_EQ(modeliseur->resultatModelisation, CodeResultatModelisation::kAucunCalcul);
    EXPECT_EQ(Message(p), Panneau::kDeuxPoles);
}

TEST_F(PanneauDipole, ChooseComputeAndToggle) {
    Diviseur(true);
    Panneau* p = Ouvrir();
    const std::string a = circuit->poles[2], b = circuit->poles[0], c = circuit->poles[1];
    EXPECT_EQ(Legende(p, 0), a);
    EXPECT_EQ(Legende(p, 1), b);
    EXPECT_EQ(p->menuNomPole[1]->actions().size(), 3);
    EXPECT_EQ(Message(p), Panneau::kCliquer);

    // The same name twice: nothing is computed.
    Choisir(p, 0, b);
    EXPECT_EQ(Message(p), Panneau::kPolesEgaux);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    EXPECT_EQ(modeliseur->resultatModelisation, CodeResultatModelisation::kAucunCalcul);
    Choisir(p, 0, a);
    EXPECT_EQ(Message(p), Panneau::kCliquer);

    hote->demandes.clear();
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p->resultatModelisation, CodeResultatModelisation::kModeleCalcule);
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->EditFieldMessage->isVisible());
    EXPECT_TRUE(p->boutonTypeModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->Value());
    EXPECT_EQ(ElementsDuDessin(p), 4);  // Thevenin: source, resistor, two labels
    EXPECT_EQ(p->ConteneurDocModele->DocumentPartage()->Page(1)->element.size(), 5u);
    // The window was asked for the height of a whole page.
    ASSERT_FALSE(hote->demandes.empty());
    EXPECT_EQ(p->ConteneurDocModele->height(),
              std::max(180 - p->ConteneurDocModele->y(), p->ConteneurDocModele->HauteurPourPageEntiere()));
    testsupport::GarderImage(p->grab(), "panneau_dipole_thevenin.png");

    // The toggle swaps the form without a new computation.
    QTest::mouseClick(p->boutonTypeModele, Qt::LeftButton);
    EXPECT_TRUE(p->boutonTypeModele->Value());
    EXPECT_EQ(p->boutonTypeModele->toolTip().toStdString(), "Show Thevenin equivalent circuit");
    EXPECT_EQ(ElementsDuDessin(p), 8);  // Norton: two blocks, four wires, two labels
    testsupport::GarderImage(p->grab(), "panneau_dipole_norton.png");
    // A new computation keeps the form the toggle asks for.
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    EXPECT_EQ(ElementsDuDessin(p), 8);
    QTest::mouseClick(p->boutonTypeModele, Qt::LeftButton);
    EXPECT_EQ(ElementsDuDessin(p), 4);

    // A menu choice hides the model and shows the check's message.
    Choisir(p, 1, c);
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->isVisible());
    EXPECT_EQ(Message(p), Panneau::kCliquer);
}

// The toggle in the panel draws its picture one pixel in from its top left corner, in a
// picture two pixels smaller than the button: the first row and column of that picture
// stay clear and the picture is cut at the right and at the bottom.
TEST_F(PanneauDipole, ToggleDrawsItsPictureOnePixelInCutAtTheRightAndBottom) {
    Diviseur();
    Panneau* p = Ouvrir();
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    CBoutonTheveninNorton* b = p->boutonTypeModele;
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->geometry(), QRect(269, 37, 27, 27));
    // The real picture: its first row and column are clear.
    const QImage reelle = b->ImageBouton();
    ASSERT_EQ(reelle.size(), QSize(25, 25));
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(qAlpha(reelle.pixel(k, 0)), 0) << k;
        EXPECT_EQ(qAlpha(reelle.pixel(0, k)), 0) << k;
    }
    testsupport::GarderImage(b->grab().scaled(108, 108), "bouton_thevenin_norton.png");
    // A plain black picture shows where the picture lands on the button: from (2, 2) to
    // the button's last column and row but one.
    QPixmap noire(40, 40);
    noire.fill(Qt::black);
    b->SetImage(noire);
    b->Event_MouseExit();
    const QImage vue = b->grab().toImage();
    auto noir = [&](int x, int y) { return (vue.pixel(x, y) & 0xFFFFFF) == 0; };
    for (int k = 2; k <= 25; ++k) {
        EXPECT_TRUE(noir(k, 13)) << k;
        EXPECT_TRUE(noir(13, k)) << k;
    }
    for (int k : {0, 1, 26}) {
        EXPECT_FALSE(noir(k, 13)) << k;
        EXPECT_FALSE(noir(13, k)) << k;
    }
}

// A structure change that leaves the labels alone asks for a new computation; a label
// taken away refills the menus; a renamed label follows in menus, captions and model.
TEST_F(PanneauDipole, StructureChangeAndRenamedLabel) {
    Diviseur(true);
    Panneau* p = Ouvrir();
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    ASSERT_TRUE(p->ConteneurDocModele->isVisible());
    modeliseur->ChangementStructureSchema(false);
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_EQ(Message(p), Panneau::kCliquer);
    EXPECT_EQ(modeliseur->resultatModelisation, CodeResultatModelisation::kAucunCalcul);

    // Through the schema: the third label leaves.
    EXPECT_EQ(p->menuNomPole[0]->actions().size(), 3);
    circuit->schema->ExtractionElement(circuit->etiquettes[1]);
    EXPECT_EQ(modeliseur->nombrePolesSchema, 2);
    EXPECT_EQ(p->menuNomPole[0]->actions().size(), 2);
    EXPECT_EQ(Message(p), Panneau::kCliquer);

    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    ASSERT_TRUE(p->ConteneurDocModele->isVisible());
    // The label of pole 2 renamed in the schema, then told by the controller.
    const std::string ancien = circuit->poles[0];
    auto l = circuit->etiquettes[0]->GetLitteral();
    ASSERT_TRUE(circuit->schema->ChangementNotationLitteral(l, "Q"));
    modeliseur->NotationModifiee(ancien, "Q");
    EXPECT_EQ(Legende(p, 1), "Q");
    EXPECT_EQ(p->menuNomPole[0]->actions()[1]->text().toStdString(), "Q");
    EXPECT_EQ(Legende(p, 0), circuit->poles[2]);
    EXPECT_EQ(modeliseur->nomPole[2], "Q");
    EXPECT_EQ(modeliseur->modele->nomPole[2], "Q");
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
}

// The same panel on an AC circuit: a source with an RC divider; the document holds the
// complex formulas with moduli and arguments, eight lines in the Thevenin form.
TEST_F(PanneauDipole, ACModelInTheSamePanel) {
    circuit = std::make_unique<CircuitDessine>(true);
    circuit->D("CSourceTensionSinus", 0, 1, 5);
    circuit->D("CResistance", 1, 2, 1000);
    circuit->D("CCondensateur", 0, 2, 1e-7);
    circuit->Construire({2, 0});
    modeliseur = std::make_shared<CModeliseurDipoleAC>(circuit->schema);
    auto* p = dynamic_cast<Panneau*>(modeliseur->NouveauConteneur());
    hote = std::make_unique<FenetreHote>();
    hote->resize(500, 600);
    p->setParent(hote.get());
    p->setGeometry(0, 0, 420, 300);
    hote->show();
    QApplication::processEvents();
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
    EXPECT_TRUE(p->boutonTypeModele->isVisible());
    EXPECT_EQ(p->ConteneurDocModele->DocumentPartage()->Page(1)->element.size(), 9u);
    EXPECT_EQ(ElementsDuDessin(p), 4);
    testsupport::GarderImage(p->grab(), "panneau_dipole_ac.png");
}

// The message of each result code; 0, 1 and 8 keep the check's message.
TEST_F(PanneauDipole, MessagesOfTheResultCodes) {
    Diviseur();
    Panneau* p = Ouvrir();
    modeliseur->messageErreurAnalyseStructure = "Two voltage sources in parallel";
    const std::vector<std::pair<int32_t, std::string>> cas = {
        {3, "The circuit contains an amplifier which can't function in linear mode. So it is impossible to compute a "
            "linear equivalent circuit."},
        {2, "The circuit contains a non linear component. So it is impossible to compute a linear equivalent "
            "circuit."},
        {9, "Incorrect circuit\nTwo voltage sources in parallel"},
        {4, "Unable to compute the results"},
        {6, "Unable to compute the results"},
        {7, "Unable to compute the results"},
        {8, "Unable to compute the results"},  // kept from the code before
        {10, "Solving stopped"},
        {11, "The circuit is too large to be solved with the memory available."},
        {5, Panneau::kAffichageImpossible},     // no model in the modeller
        {1, Panneau::kAffichageImpossible},
        {0, Panneau::kAffichageImpossible},
    };
    for (const auto& [code, message] : cas) {
        p->resultatModelisation = code;
        p->MAJAffichage();
        EXPECT_EQ(Message(p), message) << code;
        EXPECT_TRUE(p->EditFieldMessage->isVisible());
        EXPECT_FALSE(p->ConteneurDocModele->isVisible());
        EXPECT_FALSE(p->boutonTypeModele->isVisible());
    }
}

// A diode anywhere: the computation stops before any copy.
TEST_F(PanneauDipole, NonLinearCircuit) {
    circuit = std::make_unique<CircuitDessine>(false);
    circuit->D("CSourceTension", 0, 1, 12);
    circuit->D("CResistance", 1, 2, 1000);
    circuit->D("CDiode", 0, 2, 0);
    circuit->Construire({2, 0});
    Panneau* p = Ouvrir();
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    EXPECT_EQ(p->resultatModelisation, CodeResultatModelisation::kCircuitNonLineaire);
    EXPECT_EQ(Message(p), "The circuit contains a non linear component. So it is impossible to compute a linear "
                          "equivalent circuit.");
}

// The equivalent circuit of a ten-section RC ladder between the nodes of sections 1
// and 6, stopped through the window late in its calculation (after nine tenths of the
// looks at the stop that a whole calculation makes, inside the model's own work): the
// panel says "Solving stopped" and shows no model and no toggle; the next click shows
// the model of the oracle.
TEST_F(PanneauDipole, LateStopSaysSolvingStoppedAndTheNextClickShowsTheModel) {
    std::mt19937 gen(5608);
    echelles_modele::Echelle e = echelles_modele::Dessiner(10, true, gen, {2, 7});
    modeliseur = std::make_shared<CModeliseurDipoleAC>(e.schema);
    auto* p = dynamic_cast<Panneau*>(modeliseur->NouveauConteneur());
    hote = std::make_unique<FenetreHote>();
    hote->resize(500, 600);
    p->setParent(hote.get());
    p->setGeometry(0, 0, 420, 300);
    hote->show();
    QApplication::processEvents();
    ASSERT_EQ(Legende(p, 0), e.etiquettes[2]);
    ASSERT_EQ(Legende(p, 1), e.etiquettes[7]);
    auto modele = [this] { return dynamic_cast<CModeliseurDipoleAC&>(*modeliseur).modeleAC; };
    const auto attendu = echelles_modele::OracleAC(e.ac, *e.schema, 2, 7);
    // A whole calculation, then another counting its looks at the stop (the first one
    // also makes what the panel makes once, the formulas' fonts among them).
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
    int appels = 0;
    platform::SetUserCancelledHook([&appels] { return ++appels < 0; });
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    platform::SetUserCancelledHook(nullptr);
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
    echelles_modele::VerifierModeleAC(*modele(), attendu);
    ASSERT_GT(appels, 100);
    const int arret = appels * 9 / 10;
    int vus = 0;
    platform::SetUserCancelledHook([&vus, arret] { return ++vus >= arret; });
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    platform::SetUserCancelledHook(nullptr);
    QApplication::processEvents();
    ASSERT_GE(vus, arret);
    EXPECT_EQ(p->resultatModelisation, CodeResultatModelisation::kCalculArrete);
    EXPECT_EQ(Message(p), "Solving stopped");
    EXPECT_TRUE(p->EditFieldMessage->isVisible());
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->isVisible());
    EXPECT_FALSE(modele()->correct);
    // Below the message's line, where the model's drawing stands when it is shown, the
    // panel is blank.
    const QRect dessin(p->EditFieldMessage->x() + 40, p->EditFieldMessage->y() + 30, 200, 80);
    const QImage image = p->grab().toImage();
    testsupport::GarderImage(image, "panneau_dipole_arrete.png");
    EXPECT_EQ(PixelsSombres(image, dessin), 0);

    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
    EXPECT_FALSE(p->EditFieldMessage->isVisible());
    echelles_modele::VerifierModeleAC(*modele(), attendu);
    EXPECT_GT(PixelsSombres(p->grab().toImage(), dessin), 50);
}

// An allocation the memory refuses during the calculation, then during the drawing of
// the model (the toggle asks for the other form): the panel says the circuit is too
// large and shows no model; the next click, with the memory back, shows it.
TEST_F(PanneauDipole, RefusedAllocationSaysTheCircuitIsTooLarge) {
    Diviseur();
    Panneau* p = Ouvrir();
    const std::string trop = "The circuit is too large to be solved with the memory available.";
    // No yield to the pending paints while armed: the refusal falls in the modeller's
    // own steps, not in a paint that a slower machine happens to let in first.
    std::optional<platform::SansCede> sansCede(std::in_place);
    nouveau_refusable::Armer(40);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    nouveau_refusable::Desarmer();
    sansCede.reset();
    ASSERT_TRUE(nouveau_refusable::Refusee());
    EXPECT_EQ(Message(p), trop);
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->isVisible());

    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
    sansCede.emplace();
    nouveau_refusable::Armer(40);
    QTest::mouseClick(p->boutonTypeModele, Qt::LeftButton);
    nouveau_refusable::Desarmer();
    sansCede.reset();
    ASSERT_TRUE(nouveau_refusable::Refusee());
    EXPECT_EQ(Message(p), trop);
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    EXPECT_FALSE(p->boutonTypeModele->isVisible());
    EXPECT_FALSE(modeliseur->modele->correct);

    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    EXPECT_TRUE(p->ConteneurDocModele->isVisible()) << Message(p);
}

TEST(BoutonTheveninNorton, ClickPressAndReleaseOutside) {
    InstallerImages();
    CBoutonTheveninNorton b;
    int actions = 0;
    b.Action = [&actions] { ++actions; };
    EXPECT_EQ(b.width(), 27);
    EXPECT_EQ(b.height(), 27);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.toolTip().toStdString(), "Show Norton equivalent circuit");
    b.Event_MouseDown(5, 5);
    EXPECT_TRUE(b.Value());  // already the new state before the release
    EXPECT_EQ(b.toolTip().toStdString(), "Show Norton equivalent circuit");
    b.Event_MouseUp(27, 10);  // the right edge counts as inside
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(b.toolTip().toStdString(), "Show Thevenin equivalent circuit");
    b.Event_MouseDown(5, 5);
    b.Event_MouseUp(28, 10);  // outside: the press is cancelled
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(b.Survole());
    EXPECT_EQ(actions, 1);
    b.Clic();
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(actions, 2);
    b.Reset();
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(b.toolTip().toStdString(), "Show Norton equivalent circuit");
}

} // namespace
