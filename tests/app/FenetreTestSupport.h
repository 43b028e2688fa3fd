#pragma once
// A circuit window driven as a user would, with every dialog answered by the test:
// the file dialogs return the paths queued in `fichiers` (an empty text cancels), the
// save question returns the answers queued in `reponses`, message boxes are recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/CSeparateurHorizontal.h"
#include "app/CSeparateurVertical.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CPosition.h"
#include "platform/Fichiers.h"

namespace fenetre_test {

class FenetreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        App::createurObjet = AppZandrup::NouveauCreateurObjet();
        App::versionZandrup = App::NouvelleVersionZandrup();
        App::preferences = std::make_shared<CPreferencesZandrup>();
        App::preferences->appliquerPreference = [this](const std::string& cle) {
            clesAppliquees.push_back(cle);
            if (CMarquot* p = CMarquot::GetPiloteActif()) p->AppliquerPreference(cle);
        };
        ModuleExpAlg::InitialisationModuleExpAlg();
        ModuleDialogues::gChoisirFichierEnregistrement = [this](const std::string& titre, const std::string& nom,
                                                                const std::string&) {
            titresDialogues.push_back(titre);
            nomsProposes.push_back(nom);
            return Suivant(fichiers);
        };
        ModuleDialogues::gChoisirFichierOuverture = [this](const std::string& titre, const std::string&) {
            titresDialogues.push_back(titre);
            return Suivant(fichiers);
        };
        ModuleDialogues::gBoiteMessage = [this](const std::string& t) { boites.push_back(t); };
        // A file written over is replaced, the question counted.
        ModuleDialogues::gQuestionRemplacer = [this](const std::string& chemin) {
            remplacements.push_back(chemin);
            return true;
        };
        ModuleDialogues::gQuestionSauver = [this](QWidget* parent, bool annulable, const std::string& nom) {
            questions.push_back(annulable);
            nomsQuestions.push_back(nom);
            parentsQuestions.push_back(parent);
            return Suivant(reponses);
        };
        ASSERT_TRUE(dossier.isValid());
        pilote = std::make_unique<CMarquot>();
        fenetre = pilote->Fenetre();
        ASSERT_NE(fenetre, nullptr);
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        QApplication::processEvents();
    }

    void TearDown() override {
        if (pilote && pilote->Fenetre()) delete pilote->Fenetre();
        pilote.reset();
        QApplication::processEvents();
        ModuleDialogues::Defauts();
    }

    static std::string Suivant(std::deque<std::string>& file) {
        if (file.empty()) return std::string();
        std::string r = file.front();
        file.pop_front();
        return r;
    }

    std::string Chemin(const std::string& nom) const { return QDir(dossier.path()).filePath(QString::fromStdString(nom)).toStdString(); }

    // Chooses a menu item as the user does: the menus are refreshed, then the item runs
    // when it is enabled.
    bool Choisir(const char* nom) {
        fenetre->Event_EnableMenuItems();
        QAction* a = fenetre->Item(nom);
        EXPECT_NE(a, nullptr) << nom;
        if (a == nullptr || !a->isEnabled()) return false;
        a->trigger();
        QApplication::processEvents();
        return true;
    }

    bool Active(const char* nom) {
        fenetre->Event_EnableMenuItems();
        return fenetre->Item(nom)->isEnabled();
    }

    QString Titre() const { return fenetre->windowTitle().remove("[*]"); }

    // The Switch on/off button pressed, as the tool bar's click does it, and the
    // events that it leaves behind run.
    void Presser() {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
    }

    // Places a block of the class at (x, y) in the document's schema.
    void Placer(const std::string& classe, int x, int y) {
        CSchema& s = pilote->Schema();
        auto b = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema(classe));
        ASSERT_NE(b, nullptr) << classe;
        b->DeplacerALaPosition(CPosition(x, y));
        ASSERT_TRUE(s.InsertionElement(b)) << classe;
    }

    // A circuit of several components of the document's regime.
    void Remplir() {
        const bool ac = pilote->RegimeDeFoctionnement() == 1;
        Placer("CResistance", 20, 20);
        Placer("CResistance", 40, 20);
        Placer(ac ? "CCondensateur" : "CDiode", 20, 40);
        Placer(ac ? "CSourceTensionSinus" : "CSourceTension", 40, 40);
    }

    // The schema's circuit record, as the file holds it.
    std::string Donnees() const {
        CObjectStream flux("");
        pilote->Schema().EcrireDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    }

    int NombreElements() const {
        CSchema& s = pilote->Schema();
        s.ToutSelectionner();
        const int n = s.NombreElementsSelectionnes();
        s.ViderSelection();
        return n;
    }

    static std::string Lire(const std::string& chemin) {
        std::string c;
        platform::LireFichier(chemin, c, 1 << 26);
        return c;
    }

    QTemporaryDir dossier;
    std::unique_ptr<CMarquot> pilote;
    FenetreZandrup* fenetre = nullptr;
    std::deque<std::string> fichiers;
    std::deque<std::string> reponses;
    std::vector<std::string> boites;
    // The files whose replacement was asked, in order.
    std::vector<std::string> remplacements;
    std::vector<bool> questions;
    std::vector<std::string> nomsQuestions;
    std::vector<QWidget*> parentsQuestions;
    std::vector<std::string> titresDialogues;
    std::vector<std::string> nomsProposes;
    std::vector<std::string> clesAppliquees;
};

} // namespace fenetre_test
