// The dialogs that a report window or the help window shows for its own commands (the
// file choices of Save report, Save report as and Open report, the message of a save
// or an opening refused, the question before closing, the About window) belong to that
// window, not to the circuit window, and that window is the active one again once they
// have closed. The circuit window's own dialogs stay its own.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FenetreRapportTestSupport.h"
#include "FenetreTestSupport.h"
#include "app/DialogueSauverAvantDeFermer.h"
#include "app/FenetreAProposDeZandrup.h"
#include "app/FenetreDocumentation.h"
#include "app/MenuBarApp.h"
#include "app/RessourcesZandrup.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Fichiers.h"

using namespace fenetre_test;

namespace {

struct Vu {
    std::string sorte;   // "file", "message", "question", "about", or the class name
    QWidget* fenetre;    // the window the dialog belongs to
};

class ParentsDialogues : public rapport_test::AvecRapports<FenetreTest> {
protected:
    void SetUp() override {
        rapport_test::AvecRapports<FenetreTest>::SetUp();
        // The program's own dialogs, closed by the test as the user would.
        ModuleDialogues::Defauts();
    }
    void TearDown() override {
        delete aide.data();
        rapport_test::AvecRapports<FenetreTest>::TearDown();
    }
    static void Activer(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // Runs `geste` and closes each modal dialog it shows once shown: the question before
    // closing is answered Save, every other dialog is cancelled or dismissed. The
    // dialogs met, with the window each belonged to.
    static std::vector<Vu> Dialogues(const std::function<void()>& geste) {
        std::vector<Vu> vus;
        QWidget* dernier = nullptr;
        QTimer attente;
        attente.setInterval(5);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d == nullptr || d == dernier || !d->isVisible()) return;
            dernier = d;
            std::string sorte = d->metaObject()->className();
            if (qobject_cast<QFileDialog*>(d)) sorte = "file";
            else if (qobject_cast<QMessageBox*>(d)) sorte = "message";
            else if (dynamic_cast<DialogueSauverAvantDeFermer*>(d)) sorte = "question";
            else if (dynamic_cast<FenetreAProposDeZandrup*>(d)) sorte = "about";
            vus.push_back({sorte, d->parentWidget() ? d->parentWidget()->window() : nullptr});
            if (auto* q = dynamic_cast<DialogueSauverAvantDeFermer*>(d)) q->BoutonEnregistrer()->click();
            else d->done(QDialog::Rejected);
        });
        attente.start();
        geste();
        attente.stop();
        QApplication::processEvents();
        return vus;
    }
    static bool Lancer(QMainWindow* w, const char* item) {
        if (auto* r = dynamic_cast<FenetreRapport*>(w)) return rapport_test::Lancer(r, item);
        auto* d = static_cast<FenetreDocumentation*>(w);
        d->Event_EnableMenuItems();
        QAction* a = d->Item(item);
        if (a == nullptr || !a->isEnabled()) return false;
        a->trigger();
        QApplication::processEvents();
        return true;
    }
    // A file that is no report.
    std::string FichierCorrompu() {
        const std::string chemin = Chemin("corrompu.zqk");
        EXPECT_TRUE(platform::EnregistrerFichier(chemin, "not a report"));
        return chemin;
    }

    QPointer<FenetreDocumentation> aide;
};

} // namespace

TEST_F(ParentsDialogues, AReportWindowsDialogsAreItsOwnAndItStaysInFront) {
    FenetreRapport* r = Rapport();
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        const char* item;
        std::vector<std::string> attendus;
    };
    const std::vector<Cas> cas = {
        {"save as, cancelled", [] {}, "RapportEnregistrerSous", {"file"}},
        {"save, cancelled", [] {}, "RapportEnregistrer", {"file"}},
        {"save refused",
         [this] {
             ModuleDialogues::gChoisirFichierEnregistrement = [this](const std::string&, const std::string&,
                                                                     const std::string&) {
                 return Chemin("absent/rapport.zqk");
             };
         },
         "RapportEnregistrer",
         {"message"}},
        {"save as refused",
         [this] {
             ModuleDialogues::gChoisirFichierEnregistrement = [this](const std::string&, const std::string&,
                                                                     const std::string&) {
                 return Chemin("absent/rapport.zqk");
             };
         },
         "RapportEnregistrerSous",
         {"message"}},
        {"open, cancelled", [] {}, "RapportOuvrir", {"file"}},
        {"open refused",
         [this] {
             const std::string chemin = FichierCorrompu();
             ModuleDialogues::gChoisirFichierOuverture = [chemin](const std::string&, const std::string&) {
                 return chemin;
             };
         },
         "RapportOuvrir",
         {"message"}},
        {"about", [] {}, "DocumentationAProposDeZandrup", {"about"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ModuleDialogues::Defauts();
        c.preparer();
        Activer(r);
        ASSERT_EQ(QApplication::activeWindow(), r);
        const auto vus = Dialogues([&] { ASSERT_TRUE(Lancer(r, c.item)); });
        ASSERT_EQ(vus.size(), c.attendus.size());
        for (size_t k = 0; k < vus.size(); ++k) {
            EXPECT_EQ(vus[k].sorte, c.attendus[k]);
            EXPECT_EQ(vus[k].fenetre, r);
        }
        EXPECT_EQ(QApplication::activeWindow(), r);
    }
    // Closing the modified report: the question, Save, the file choice cancelled: both
    // belong to the report, which stays open and in front.
    ModuleDialogues::Defauts();
    r->Conteneur()->NouvellePage();
    ASSERT_TRUE(r->Conteneur()->documentModifie());
    Activer(r);
    bool ferme = true;
    const auto vus = Dialogues([&] { ferme = r->close(); });
    EXPECT_FALSE(ferme);
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0].sorte, "question");
    EXPECT_EQ(vus[1].sorte, "file");
    for (const Vu& v : vus) EXPECT_EQ(v.fenetre, r);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), r);
}

TEST_F(ParentsDialogues, TheHelpWindowsDialogsAreItsOwn) {
    aide = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), AppZandrup::kTitreAide, "");
    ASSERT_NE(aide, nullptr);
    aide->show();
    for (const char* item : {"RapportOuvrir", "DocumentationAProposDeZandrup"}) {
        SCOPED_TRACE(item);
        Activer(aide);
        ASSERT_EQ(QApplication::activeWindow(), aide.data());
        const auto vus = Dialogues([&] { ASSERT_TRUE(Lancer(aide, item)); });
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].fenetre, aide.data());
        EXPECT_EQ(QApplication::activeWindow(), aide.data());
    }
    // An opening refused from the help window: its message too.
    const std::string chemin = FichierCorrompu();
    ModuleDialogues::gChoisirFichierOuverture = [chemin](const std::string&, const std::string&) { return chemin; };
    Activer(aide);
    const auto vus = Dialogues([&] { ASSERT_TRUE(Lancer(aide, "RapportOuvrir")); });
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].sorte, "message");
    EXPECT_EQ(vus[0].fenetre, aide.data());
    EXPECT_EQ(QApplication::activeWindow(), aide.data());
}

// The circuit window's own commands keep their dialogs, also with a report window open,
// and the circuit window stays in front; so do the circuit's commands chosen in a
// report window, which bring the circuit window forward to ask.
TEST_F(ParentsDialogues, TheCircuitWindowKeepsItsOwnDialogs) {
    FenetreRapport* r = Rapport();
    for (const char* item : {"RapportOuvrir", "FichierOuvrir", "DocumentationAProposDeZandrup"}) {
        SCOPED_TRACE(item);
        Activer(fenetre);
        const auto vus = Dialogues([&] { ASSERT_TRUE(Choisir(item)); });
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].fenetre, fenetre);
        EXPECT_EQ(QApplication::activeWindow(), fenetre);
    }
    Activer(r);
    const auto vus = Dialogues([&] { ASSERT_TRUE(rapport_test::Lancer(r, "FichierOuvrir")); });
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].sorte, "file");
    EXPECT_EQ(vus[0].fenetre, fenetre);
    EXPECT_EQ(QApplication::activeWindow(), fenetre);
}
