// Files handed to the program (by the desktop, through the command line), dispatched
// by their type: a circuit file opens in the circuit window, a report file in a report
// window, any other file opens nothing; without a circuit document yet, one is made
// first, from the circuit file or empty. A bad file gets its reader's message, and a
// file of the command line that does not exist the message of its kind's reader.
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "FenetreTestSupport.h"
#include "app/FenetreRapport.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"

using namespace fenetre_test;

namespace {

class DocumentsRemisTest : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        // A circuit of four components, and a report of two pages, saved; then an empty
        // document again.
        Remplir();
        ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("circuit.zqn")));
        ASSERT_TRUE(Choisir("FichierNouveau"));
        ASSERT_EQ(NombreElements(), 0);
        {
            FenetreRapport r;
            r.Conteneur()->NouvellePage();
            ASSERT_TRUE(r.EnregistrerFichierDans(Chemin("rapport.zqk")));
        }
        Ecrire("notes.txt", "some notes");
        Ecrire("abime.zqn", "not a circuit");
        Ecrire("abime.zqk", "not a report");
        boites.clear();
        questions.clear();
    }
    void TearDown() override {
        for (FenetreRapport* r : Rapports()) delete r;
        FenetreTest::TearDown();
    }
    void Ecrire(const std::string& nom, const std::string& contenu) {
        QFile f(QString::fromStdString(Chemin(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu.data(), static_cast<qint64>(contenu.size()));
    }
    static std::vector<FenetreRapport*> Rapports() {
        std::vector<FenetreRapport*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreRapport*>(w); f != nullptr && f->isVisible()) r.push_back(f);
        return r;
    }
    // The maker of a controller, for the dispatch without one: it notes what it was
    // given and how many reports were open then, and hands the fixture's controller.
    AppZandrup::FabriquePilote Fabrique() {
        return [this](const std::string& fichier) {
            fabrications.push_back(fichier);
            rapportsALaFabrication.push_back(Rapports().size());
            if (!fichier.empty()) pilote->OuvrirRecent(fichier);
            return pilote.get();
        };
    }
    std::vector<std::string> fabrications;
    std::vector<size_t> rapportsALaFabrication;
};

} // namespace

// With the circuit document there, on the command line as from the desktop.
TEST_F(DocumentsRemisTest, DispatchByFileType) {
    struct Cas {
        const char* fichier;
        int elements;                 // components in the circuit window after
        const char* titreRapport;     // the report window opened, or none
        std::string message;          // the message shown, or none
    };
    const std::string erreur = std::string(FenetreRapport::kErreurOuverture) + "\nError ";
    const Cas cas[] = {
        {"circuit.zqn", 4, nullptr, ""},
        {"rapport.zqk", 0, "rapport.zqk", ""},
        {"notes.txt", 0, nullptr, ""},
        {"abime.zqn", 0, nullptr, std::string(CMarquot::kFichierCorrompu) + "\nError 1709053"},
        {"abime.zqk", 0, nullptr, std::string(FenetreRapport::kFichierCorrompu) + "\nError 0104063"},
        {"absent.zqn", 0, nullptr, erreur + AppZandrup::kCodeCircuitIntrouvable},
        {"absent.zqk", 0, nullptr, erreur + AppZandrup::kCodeRapportIntrouvable},
        {"absent", 0, nullptr, erreur + AppZandrup::kCodeCircuitIntrouvable},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        AppZandrup::OuvrirFichierLigneDeCommande(Chemin(c.fichier), pilote.get(), Fabrique());
        EXPECT_TRUE(fabrications.empty());
        EXPECT_EQ(NombreElements(), c.elements);
        const std::vector<FenetreRapport*> rapports = Rapports();
        if (c.titreRapport != nullptr) {
            ASSERT_EQ(rapports.size(), 1u);
            EXPECT_EQ(rapports[0]->windowTitle().remove("[*]").toStdString(), c.titreRapport);
            EXPECT_EQ(rapports[0]->Conteneur()->Document().NombreDePages(), 2);
        } else {
            EXPECT_TRUE(rapports.empty());
        }
        if (c.message.empty()) EXPECT_TRUE(boites.empty());
        else EXPECT_EQ(boites, std::vector<std::string>{c.message});
        // The desktop's own hand-over of a file that does not exist does nothing.
        boites.clear();
        AppZandrup::OuvrirDocumentRemis(Chemin(c.fichier), pilote.get(), Fabrique());
        if (std::string(c.fichier).rfind("absent", 0) == 0) {
            EXPECT_TRUE(boites.empty());
        }
        boites.clear();
        for (FenetreRapport* r : Rapports()) delete r;
        ASSERT_TRUE(Choisir("FichierNouveau"));
    }
}

// A circuit handed over while the document has changes asks the save question first;
// Cancel keeps the document.
TEST_F(DocumentsRemisTest, ACircuitHandedOverAsksBeforeReplacingChanges) {
    Placer("CResistance", 20, 20);
    ASSERT_TRUE(fenetre->EstModifiee());
    reponses = {"Annuler"};
    AppZandrup::OuvrirDocumentRemis(Chemin("circuit.zqn"), pilote.get(), Fabrique());
    EXPECT_EQ(questions, std::vector<bool>{true});
    EXPECT_EQ(NombreElements(), 1);
    reponses = {"NePasEnregistrer"};
    AppZandrup::OuvrirDocumentRemis(Chemin("circuit.zqn"), pilote.get(), Fabrique());
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_EQ(pilote->Fichier(), Chemin("circuit.zqn"));
}

// Without a circuit document: the circuit file makes it; a report, or any other file,
// gets an empty circuit document first, and the report opens after it.
TEST_F(DocumentsRemisTest, WithoutACircuitDocumentOneIsMadeFirst) {
    struct Cas {
        const char* fichier;
        const char* donneAuPilote;
        size_t rapports;
    };
    const Cas cas[] = {
        {"circuit.zqn", "circuit.zqn", 0},
        {"rapport.zqk", "", 1},
        {"notes.txt", "", 0},
        {"absent.zqk", "", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        fabrications.clear();
        rapportsALaFabrication.clear();
        AppZandrup::OuvrirFichierLigneDeCommande(Chemin(c.fichier), nullptr, Fabrique());
        ASSERT_EQ(fabrications.size(), 1u);
        EXPECT_EQ(fabrications[0], *c.donneAuPilote ? Chemin(c.donneAuPilote) : std::string());
        // The circuit document came before any report window.
        EXPECT_EQ(rapportsALaFabrication[0], 0u);
        EXPECT_EQ(Rapports().size(), c.rapports);
        for (FenetreRapport* r : Rapports()) delete r;
        ASSERT_TRUE(Choisir("FichierNouveau"));
    }
    EXPECT_EQ(boites.size(), 1u);   // the report that does not exist
}
