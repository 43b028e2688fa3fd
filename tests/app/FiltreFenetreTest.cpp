// The frequency-response instruments through the circuit window in AC: the
// "Transfer function" command opens the filter description of a switched-on RC
// filter, which names the filter and fits its height to the document; switching the
// circuit off changes the document to say so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "../analysis/DessinCircuit.h"
#include "FenetreTestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/CGrapheur.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"

using namespace fenetre_test;

namespace {

class FiltreFenetre : public FenetreTest {
protected:
    void SetUp() override {
        avant = CConfigurationMarquot::Fabriques();
        ModuleAnalyse::EnregistrerClasses();
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        CConfigurationMarquot::EnregistrerInstrumentsDisponibles();
        FenetreTest::SetUp();
        CCreateurFormule2D::Initialisation(App::policeApplication, ModuleFormules2D::gAlphabet2DStandard());
        fenetre->resize(1280, 900);
        QApplication::processEvents();
    }
    void TearDown() override {
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
        CGrapheur::fabriqueConteneur = nullptr;
        CDescripteurFiltre::fabriqueConteneur = nullptr;
        CConfigurationMarquot::Fabriques() = avant;
        CPressePapierZandrup::pressePapier.reset();
    }
    // In AC: a source, R then C to ground, a voltmeter across C.
    void FiltreRC(bool allumer) {
        pilote->ChangerRegime(1);
        QApplication::processEvents();
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTensionSinus", 0, 1);
        R = d.Dipole("CResistance", 1, 2);
        C = d.Dipole("CCondensateur", 2, 0);
        V = d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
        R->GetLitteral()->valeur = 1000;
        C->GetLitteral()->valeur = 1e-7;
        if (!allumer) return;
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    }
    QList<ConteneurDescriptionFiltre*> Descriptions() const {
        return fenetre->findChildren<ConteneurDescriptionFiltre*>();
    }
    static std::string PremierTexte(ConteneurDescriptionFiltre* p) {
        auto e = std::dynamic_pointer_cast<CElementTexte2D>(p->ConteneurDocFiltre2D->Document().Elements().ElementNumero(1));
        return e ? e->GetTexte() : "";
    }

    std::map<std::string, CConfigurationMarquot::Fabrique> avant;
    std::shared_ptr<CSolveurSimulateur> solveur;
    std::shared_ptr<CBloc> E, R, C, V;
};

} // namespace

TEST_F(FiltreFenetre, TransferFunctionCommandDescribesTheSwitchedOnRcFilter) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    ASSERT_EQ(Descriptions().size(), 1);
    ConteneurDescriptionFiltre* p = Descriptions().front();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    EXPECT_EQ(p->StaticTextSolution->text().toStdString(), "Transfer function");
    EXPECT_EQ(PremierTexte(p), "Low-pass filter");
    // The panel takes the height of one whole page.
    EXPECT_EQ(p->height(), p->HauteurVoulue());
    EXPECT_EQ(p->HauteurVoulue(),
              std::max(95, p->ConteneurDocFiltre2D->Document().HauteurDesPages() + 16) + 26 + 16);
    QApplication::processEvents();
    p->grab().save("/tmp/bode_description_filtre.png");
    fenetre->grab().save("/tmp/bode_fenetre_description.png");

    // The command again: the same instrument and panel.
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    EXPECT_EQ(Descriptions().size(), 1);

    // Switched off: the document says the circuit is not on.
    fenetre->Event_EnableMenuItems();
    fenetre->Bouton("boutonONOFF")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_NE(PremierTexte(p).find(CProprietesFiltre::kCircuitEteint), std::string::npos) << PremierTexte(p);
}

TEST_F(FiltreFenetre, OpeningWhileOffSwitchesTheCircuitOn) {
    FiltreRC(false);
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_EQ(Descriptions().size(), 1);
    EXPECT_EQ(PremierTexte(Descriptions().front()), "Low-pass filter");
}
