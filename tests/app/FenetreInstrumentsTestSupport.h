#pragma once
// A circuit window whose measuring instruments open for real: the analysis classes,
// the simulator's solver, the clipboard and the instruments available are installed
// before the window is made (1280 x 900), and taken back after it is gone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <map>
#include <memory>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "FenetreTestSupport.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/CGrapheurBode.h"

namespace fenetre_test {

class FenetreInstrumentsTest : public FenetreTest {
protected:
    void SetUp() override {
        avant = CConfigurationMarquot::Fabriques();
        ModuleAnalyse::EnregistrerClasses();
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        CConfigurationMarquot::EnregistrerInstrumentsDisponibles();
        AvantFenetre();
        FenetreTest::SetUp();
        ApresFenetre();
        fenetre->resize(1280, 900);
        QApplication::processEvents();
    }
    void TearDown() override {
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
        CConfigurationMarquot::Fabriques() = avant;
        CPressePapierZandrup::pressePapier.reset();
    }
    // What a fixture installs before the window is made, and once it is shown.
    virtual void AvantFenetre() {}
    virtual void ApresFenetre() {}

    // The switch-on button, as the user presses it; the circuit must then be on.
    void Allumer() {
        QAction* b = fenetre->Bouton("boutonONOFF");
        ASSERT_NE(b, nullptr);
        fenetre->Event_EnableMenuItems();
        b->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    }

    // In AC: a sinusoidal source, R and C in series, a voltmeter across C, the source's
    // other pole grounded; drawn, still off.
    void DessinerFiltreRC() {
        pilote->ChangerRegime(1);
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CCondensateur", 2, 0);
        d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
    }
    // The same filter, switched on.
    void FiltreRCAllume() {
        ASSERT_NO_FATAL_FAILURE(DessinerFiltreRC());
        Allumer();
    }

    // Picks the notation n for an axis of the graph definition through its chooser and
    // its menu, as the user does; false when the menu does not offer it.
    static bool ChoisirNotation(ConteneurDefinitionAxe* axe, const std::string& n) {
        QTest::mouseClick(axe->CanvasNotationChoisie, Qt::LeftButton);
        for (QAction* a : axe->menuNotationAxe->actions())
            if (a->text().toStdString() == n) {
                a->trigger();
                axe->menuNotationAxe->hide();
                return true;
            }
        axe->menuNotationAxe->hide();
        return false;
    }

    std::map<std::string, CConfigurationMarquot::Fabrique> avant;
    std::shared_ptr<CSolveurSimulateur> solveur;
};

// The same window where graphs and Bode plots open: the formulas' alphabet, the calibre
// table and the series colours are made as the application's start-up makes them, and
// the panels' factories are taken back after the window is gone.
class FenetreGraphesTest : public FenetreInstrumentsTest {
protected:
    void ApresFenetre() override {
        CCreateurFormule2D::Initialisation(App::policeApplication, ModuleFormules2D::gAlphabet2DStandard());
        ModuleCourbes::InitialisationModuleCourbes();
        ModuleCouleurs::InitialisationModuleCouleurs();
    }
    void TearDown() override {
        FenetreInstrumentsTest::TearDown();
        CGrapheur::fabriqueConteneur = nullptr;
        CGrapheurBode::fabriqueConteneurBode = nullptr;
    }
};

} // namespace fenetre_test
