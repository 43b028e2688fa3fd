// The report window through its real widgets: title and size limits, pages from its
// Report menu, the modified mark, saving (first save proposes "Report", the next one
// writes without asking), the report file read back byte for byte, the question on
// close, and a failed save that keeps the window open and modified.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ImagesEssai.h"
#include "FenetreRapportTestSupport.h"
#include "FenetreTestSupport.h"
#include "app/CPlacementFenetres.h"
#include "app/DialoguePreferences.h"
#include "app/FenetreRapport.h"
#include "app/MenuBarApp.h"
#include "core/CObjectStream.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"

using namespace fenetre_test;
using namespace rapport_test;

namespace {

class FenetreRapportTest : public AvecRapports<FenetreTest> {
protected:
    FenetreRapport* Nouvelle() { return Garder(new FenetreRapport); }
    static std::string Octets(const std::string& chemin) {
        std::ifstream in(chemin, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void AjouterImage(ConteneurDoc2D& c, double x, double y) {
        auto g = std::make_shared<platform::Group2D>();
        auto r = std::make_shared<platform::RectShape>();
        r->Width = 40;
        r->Height = 30;
        r->SetX(20);
        r->SetY(15);
        g->Append(r);
        CPoint p(x, y);
        ASSERT_TRUE(c.Document().AjouterElement(std::make_shared<CElement2D>(g, CCadre(0, 0, 40, 30)), p,
                                                c.NumeroPageCourante()));
    }
};

TEST_F(FenetreRapportTest, NumberedTitleLimitsAndPageCommands) {
    const int32_t avant = FenetreRapport::NombreFenetresOuvertes();
    auto* f = Nouvelle();
    auto* g = Nouvelle();
    EXPECT_EQ(f->windowTitle(), QString("Report %1[*]").arg(avant + 1));
    EXPECT_EQ(g->windowTitle(), QString("Report %1[*]").arg(avant + 2));
    auto* c = f->Conteneur();
    EXPECT_EQ(f->maximumWidth(), 596);   // no outline: page and scroll bar
    EXPECT_EQ(f->minimumWidth(), 300);
    EXPECT_FALSE(f->isWindowModified());
    EXPECT_FALSE(Lancer(f, "RapportSupprimerPage"));   // one page: not offered
    EXPECT_FALSE(Lancer(f, "RapportImprimer"));        // nothing to print
    EXPECT_TRUE(Lancer(f, "RapportNouvellePage"));
    EXPECT_EQ(c->Document().NombreDePages(), 2);
    EXPECT_EQ(c->NumeroPageCourante(), 2);
    EXPECT_TRUE(f->isWindowModified());
    EXPECT_TRUE(Lancer(f, "RapportSupprimerPage"));
    EXPECT_EQ(c->Document().NombreDePages(), 1);
    AjouterImage(*c, 40, 40);
    c->update();
    const QImage g2 = f->grab().toImage();
    testsupport::GarderImage(g2, "fenetrerapport.png");
    // The page's picture shows in the canvas at its place.
    const QPoint o = c->Canvas()->mapTo(f, QPoint(60, 55));
    EXPECT_LT(qGray(g2.pixel(o)), 128);
}

// The report window answers only some items of the application's bar: the others
// (Copy graph, Paste graph, the circuit window's Save, Save as and Export, the
// instruments' commands) show disabled there, while its own, the application's and
// the circuit document's New, Open and Import stay offered and work.
TEST_F(FenetreRapportTest, ItemsThatTheWindowDoesNotAnswerShowDisabled) {
    auto* f = Nouvelle();
    AjouterImage(*f->Conteneur(), 40, 40);
    Remplir();   // the circuit window would offer Save and Save as
    for (bool selection : {false, true}) {
        if (selection) f->Conteneur()->Canvas()->_EditSelectAll_Action();
        f->Event_EnableMenuItems();
        for (const char* nom : {"EditionCopierLaCourbe", "EditionCollerLaCourbe", "FichierEnregistrer",
                                "FichierEnregistrerSous", "FichierEXporter", "MenuSolution", "MenuCourbe"}) {
            QAction* a = f->Item(nom);
            ASSERT_NE(a, nullptr) << nom;
            EXPECT_FALSE(a->isEnabled()) << nom;
        }
        for (const char* nom : {"NouveauRapport", "RapportOuvrir", "EditPreferences", "FileQuit", "DocumentationAide",
                                "RapportNouvellePage", "FichierNouveau", "FichierOuvrir", "FichierImporter"}) {
            QAction* a = f->Item(nom);
            ASSERT_NE(a, nullptr) << nom;
            EXPECT_TRUE(a->isEnabled()) << nom;
        }
    }
    // The Windows menu lists the open windows, this one included, and brings one forward.
    QMenu* fenetres = MenuBarApp::Menu(f->menuBar(), "MenuFenetre");
    ASSERT_NE(fenetres, nullptr);
    emit fenetres->aboutToShow();
    QStringList titres;
    for (QAction* a : fenetres->actions()) {
        titres << a->text();
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    QString titre = f->windowTitle();
    titre.remove("[*]");
    EXPECT_TRUE(titres.contains(titre)) << titres.join(", ").toStdString();
    // Preferences opens the preferences window from here too.
    ASSERT_EQ(DialoguePreferences::Instance(), nullptr);
    f->Item("EditPreferences")->trigger();
    QApplication::processEvents();
    DialoguePreferences* d = DialoguePreferences::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    d->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Showing the outline widens the window by the list's width and hiding it narrows the
// window by as much, so that the page area changes by the separator's width only; the
// window's limits follow the view's, and a window placed on the screen stays inside
// its available area.
TEST_F(FenetreRapportTest, TheOutlineButtonWidensAndNarrowsTheWindowByTheListsWidth) {
    auto* f = Nouvelle();
    auto* c = f->Conteneur();
    CBoutonOutil* plan = c->BoutonPlan();
    auto cliquer = [&] {
        QTest::mouseClick(plan, Qt::LeftButton);
        QApplication::processEvents();
    };
    ASSERT_FALSE(c->PlanAffiche());   // a new report has no title
    // The report opens as wide as its page allows.
    const int largeur = f->width();
    ASSERT_EQ(largeur, f->maximumWidth());
    const int page = c->Canvas()->width();
    EXPECT_EQ(page, 580);
    testsupport::GarderImage(f->grab(), "rapport_plan_masque.png");
    cliquer();
    ASSERT_TRUE(c->PlanAffiche());
    EXPECT_EQ(c->ListBoxPlan()->width(), 150);
    EXPECT_EQ(f->width(), largeur + 150);
    EXPECT_EQ(c->width(), f->width());
    EXPECT_EQ(c->Canvas()->width(), page - 10);
    EXPECT_EQ(f->minimumWidth(), 460);
    EXPECT_EQ(f->maximumWidth(), 756);
    testsupport::GarderImage(f->grab(), "rapport_plan_affiche.png");
    cliquer();
    EXPECT_FALSE(c->PlanAffiche());
    EXPECT_EQ(f->width(), largeur);
    EXPECT_EQ(c->Canvas()->width(), page);
    EXPECT_EQ(f->minimumWidth(), 300);
    EXPECT_EQ(f->maximumWidth(), 596);

    // A list widened with its separator: the window gains and loses its new width.
    cliquer();
    ASSERT_TRUE(c->DragSeparateurVertical(40));
    EXPECT_EQ(f->width(), largeur + 150);
    cliquer();
    EXPECT_EQ(f->width(), largeur + 150 - 190);
    EXPECT_EQ(c->Canvas()->width(), largeur + 150 - 190 - 16);
    cliquer();
    EXPECT_EQ(f->width(), largeur + 150);
    EXPECT_EQ(f->maximumWidth(), 796);

    // At its widest the window shows the list and the whole page; hiding the list
    // leaves it as wide as the page alone allows.
    f->resize(f->maximumWidth(), f->height());
    QApplication::processEvents();
    ASSERT_EQ(f->width(), 796);
    cliquer();
    EXPECT_EQ(f->width(), 596);
    EXPECT_EQ(c->Canvas()->width(), 580);

    // Against the right edge of the screen's area, the window widens leftwards.
    const QRect zone = CPlacementFenetres::ZoneDisponible(f);
    f->move(zone.right() + 1 - f->frameGeometry().width(), zone.top() + 20);
    QApplication::processEvents();
    cliquer();
    EXPECT_EQ(f->width(), 786);
    EXPECT_LE(f->frameGeometry().right(), zone.right());
    EXPECT_GE(f->frameGeometry().left(), zone.left());
}

TEST_F(FenetreRapportTest, SaveReopenByteForByteAndTheCloseQuestion) {
    auto* f = Nouvelle();
    auto* c = f->Conteneur();
    AjouterImage(*c, 50, 60);
    c->NouvellePage();
    AjouterImage(*c, 200, 300);
    ASSERT_TRUE(c->documentModifie());
    // The first save proposes "Report"; the window then bears the file's name.
    fichiers = {Chemin("essai.zqk")};
    EXPECT_TRUE(Lancer(f, "RapportEnregistrer"));
    ASSERT_EQ(nomsProposes.size(), 1u);
    EXPECT_EQ(nomsProposes[0], "Report");
    EXPECT_EQ(f->windowTitle(), "essai.zqk[*]");
    EXPECT_FALSE(f->isWindowModified());
    const std::string octets = Octets(Chemin("essai.zqk"));
    EXPECT_EQ(octets, f->TexteFichier());
    // The record: header, then the document object with its byte count up to the end.
    CObjectStream flux(octets);
    const std::string entete = flux.ReadText();
    EXPECT_EQ(entete.substr(entete.size() - 16), "----------------");
    EXPECT_EQ(flux.ReadText(), "CDocument2D");
    EXPECT_EQ(static_cast<size_t>(flux.ReadLong()), octets.size() - (4 + entete.size() + 4 + 11 + 4));
    EXPECT_EQ(flux.ReadLong(), 580);
    EXPECT_EQ(flux.ReadLong(), 825);
    EXPECT_EQ(flux.ReadLong(), 2);

    // Reopened, it writes the same bytes (a copy of the file: the file itself is
    // shown already, and opening it would bring this window forward).
    {
        std::ofstream copie(Chemin("copie.zqk"), std::ios::binary);
        copie << octets;
    }
    auto* g = FenetreRapport::OuvrirRapport(Chemin("copie.zqk"));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g, f);
    g->setAttribute(Qt::WA_DeleteOnClose, false);
    rapports.push_back(g);
    g->show();
    EXPECT_EQ(g->windowTitle(), "copie.zqk[*]");
    EXPECT_EQ(g->Conteneur()->Document().NombreDePages(), 2);
    EXPECT_EQ(g->TexteFichier(), octets);

    // A second save writes without asking; Save as always asks, with no name.
    c->NouvellePage();
    EXPECT_TRUE(Lancer(f, "RapportEnregistrer"));
    EXPECT_EQ(nomsProposes.size(), 1u);
    EXPECT_NE(Octets(Chemin("essai.zqk")), octets);
    fichiers = {Chemin("autre.zqk")};
    EXPECT_TRUE(Lancer(f, "RapportEnregistrerSous"));
    ASSERT_EQ(nomsProposes.size(), 2u);
    EXPECT_EQ(nomsProposes[1], "");

    // A clean window closes without a question; a modified one asks.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(questions.empty());
    g->Conteneur()->NouvellePage();
    reponses = {"Annuler"};
    EXPECT_FALSE(g->close());
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(g->isVisible());
    reponses = {"NePasEnregistrer"};
    EXPECT_TRUE(g->close());
}

TEST_F(FenetreRapportTest, AFailedSaveKeepsTheWindowOpenAndModified) {
    auto* f = Nouvelle();
    AjouterImage(*f->Conteneur(), 50, 60);
    f->Conteneur()->NouvellePage();
    // Save in the question, to a folder that does not exist: the message, and the
    // window stays open with its changes.
    reponses = {"Enregistrer"};
    fichiers = {Chemin("absent/rapport.zqk")};
    EXPECT_FALSE(f->close());
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0], FenetreRapport::kErreurEnregistrement);
    EXPECT_TRUE(f->Conteneur()->documentModifie());
    EXPECT_TRUE(f->isWindowModified());
    EXPECT_TRUE(f->Fichier().empty());
    // Cancelling the file choice keeps it open too.
    reponses = {"Enregistrer"};
    fichiers = {""};
    EXPECT_FALSE(f->close());
    // A sound file then closes it.
    reponses = {"Enregistrer"};
    fichiers = {Chemin("bon.zqk")};
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(f->Conteneur()->documentModifie());
}

// A report is not saved over the file that another window shows (that window's next
// save would undo it): Save as, Save and the close question's Save each say so and
// write nothing, the window kept open with its changes; its own file is written again.
TEST_F(FenetreRapportTest, NoReportIsSavedOverTheFileThatAnotherWindowShows) {
    auto* f = Nouvelle();
    AjouterImage(*f->Conteneur(), 50, 60);
    fichiers = {Chemin("montre.zqk")};
    ASSERT_TRUE(Lancer(f, "RapportEnregistrer"));
    const std::string octets = Octets(Chemin("montre.zqk"));
    ASSERT_FALSE(octets.empty());
    auto* g = Nouvelle();
    AjouterImage(*g->Conteneur(), 200, 300);
    g->Conteneur()->NouvellePage();
    // The same file, spelt through another path.
    const std::string detour = Chemin("sous/../montre.zqk");
    std::filesystem::create_directory(Chemin("sous"));
    for (const char* commande : {"RapportEnregistrerSous", "RapportEnregistrer"}) {
        SCOPED_TRACE(commande);
        boites.clear();
        fichiers = {detour};
        Lancer(g, commande);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0], FenetreRapport::kFichierOuvertAilleurs);
        // Refused before anything asks whether to replace it.
        EXPECT_TRUE(remplacements.empty());
        EXPECT_EQ(Octets(Chemin("montre.zqk")), octets);
        EXPECT_TRUE(g->Fichier().empty());
        EXPECT_TRUE(g->isWindowModified());
    }
    boites.clear();
    reponses = {"Enregistrer"};
    fichiers = {Chemin("montre.zqk")};
    EXPECT_FALSE(g->close());
    EXPECT_TRUE(g->isVisible());
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(Octets(Chemin("montre.zqk")), octets);
    // Its own window saves it again; once that window is closed, the other may take
    // the name.
    f->Conteneur()->NouvellePage();
    boites.clear();
    ASSERT_TRUE(Lancer(f, "RapportEnregistrer"));
    EXPECT_TRUE(boites.empty());
    EXPECT_NE(Octets(Chemin("montre.zqk")), octets);
    ASSERT_TRUE(f->close());
    EXPECT_TRUE(remplacements.empty());
    fichiers = {Chemin("montre.zqk")};
    ASSERT_TRUE(Lancer(g, "RapportEnregistrerSous"));
    EXPECT_TRUE(boites.empty());
    // Then, the file being there, the question is asked once.
    EXPECT_EQ(remplacements, std::vector<std::string>{Chemin("montre.zqk")});
    EXPECT_EQ(Octets(Chemin("montre.zqk")), g->TexteFichier());
    EXPECT_FALSE(g->isWindowModified());
}

// Through the real save dialog, the name typed into it: Save report as onto the file
// that another window shows is refused with its message before any question whether to
// replace the file (neither the dialog's nor the program's); onto a file that no window
// shows, the replacement is asked once, after the dialog, and a No writes nothing.
TEST_F(FenetreRapportTest, SaveAsOntoAFileAnotherWindowShowsIsRefusedBeforeAnyReplaceQuestion) {
    auto* f = Nouvelle();
    AjouterImage(*f->Conteneur(), 50, 60);
    fichiers = {Chemin("montre.zqk")};
    ASSERT_TRUE(Lancer(f, "RapportEnregistrer"));
    const std::string octets = Octets(Chemin("montre.zqk"));
    ASSERT_FALSE(octets.empty());
    std::ofstream(Chemin("autre.zqk"), std::ios::binary) << "old";
    // The Qt save dialog; the messages and the program's question stay the test's.
    {
        auto boite = ModuleDialogues::gBoiteMessage;
        auto remplacer = ModuleDialogues::gQuestionRemplacer;
        ModuleDialogues::Defauts();
        ModuleDialogues::gBoiteMessage = boite;
        ModuleDialogues::gQuestionRemplacer = remplacer;
    }
    // The name is typed into the dialog and Return pressed; a message box the dialog
    // opens over itself (its own overwrite question) is counted and answered Yes. Each
    // key or click is sent once the look has returned, so that what it opens is looked
    // at again.
    std::string tape;
    int dialogues = 0, questionsDuDialogue = 0;
    QTimer repondeur;
    QObject::connect(&repondeur, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* boite = qobject_cast<QMessageBox*>(m); boite != nullptr && boite->isVisible()) {
            ++questionsDuDialogue;
            QPointer<QAbstractButton> oui = boite->button(QMessageBox::Yes);
            QTimer::singleShot(0, [oui] {
                if (oui) QTest::mouseClick(oui, Qt::LeftButton);
            });
        } else if (auto* d = qobject_cast<QFileDialog*>(m); d != nullptr && d->isVisible() && !tape.empty()) {
            auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
            if (nom == nullptr) return;
            ++dialogues;
            nom->setText(QString::fromStdString(tape));
            tape.clear();
            QTimer::singleShot(0, nom, [nom] { QTest::keyClick(nom, Qt::Key_Return); });
        }
    });
    repondeur.start(5);
    auto* g = Nouvelle();
    AjouterImage(*g->Conteneur(), 200, 300);
    struct Cas {
        const char* nom;
        bool remplacer;               // the program's answer
        std::vector<std::string> messages;
        std::vector<std::string> questions;
        bool ecrit;
    };
    const Cas cas[] = {
        {"montre.zqk", true, {FenetreRapport::kFichierOuvertAilleurs}, {}, false},
        {"autre.zqk", false, {}, {Chemin("autre.zqk")}, false},
        {"autre.zqk", true, {}, {Chemin("autre.zqk")}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + (c.remplacer ? " replaced" : " kept"));
        boites.clear();
        remplacements.clear();
        questionsDuDialogue = dialogues = 0;
        ModuleDialogues::gQuestionRemplacer = [this, &c](const std::string& chemin) {
            remplacements.push_back(chemin);
            return c.remplacer;
        };
        const std::string avant = Octets(Chemin(c.nom));
        tape = Chemin(c.nom);
        Lancer(g, "RapportEnregistrerSous");
        EXPECT_EQ(dialogues, 1);
        EXPECT_EQ(questionsDuDialogue, 0);
        EXPECT_EQ(boites, c.messages);
        EXPECT_EQ(remplacements, c.questions);
        EXPECT_EQ(Octets(Chemin(c.nom)), c.ecrit ? g->TexteFichier() : avant);
        EXPECT_EQ(g->Fichier(), c.ecrit ? Chemin(c.nom) : std::string());
    }
    EXPECT_EQ(Octets(Chemin("montre.zqk")), octets);
}

TEST_F(FenetreRapportTest, UnsoundReportFilesAreRefusedWithAMessage) {
    const std::string chemin = Chemin("mauvais.zqk");
    for (const std::string& contenu : {std::string("garbage"), std::string("\0\0\0\x05hello", 9), std::string()}) {
        std::ofstream(chemin, std::ios::binary) << contenu;
        boites.clear();
        EXPECT_EQ(FenetreRapport::OuvrirRapport(chemin), nullptr);
        EXPECT_EQ(boites, std::vector<std::string>{"Corrupted file\nError 0104063"});
    }
    // A circuit header is not a report.
    auto ecrire = [&](const std::string& entete, const std::string& suite) {
        CObjectStream flux("");
        flux.WriteText(entete);
        flux.Close();
        std::ofstream(chemin, std::ios::binary | std::ios::trunc) << flux.GetStreamText() + suite;
    };
    ecrire(AppZandrup::EnTeteFichier("Circuit Zandrup"), "");
    boites.clear();
    EXPECT_EQ(FenetreRapport::OuvrirRapport(chemin), nullptr);
    EXPECT_EQ(boites, std::vector<std::string>{"Corrupted file\nError 0104063"});
    // A later version.
    std::string entete = AppZandrup::EnTeteFichier(FenetreRapport::kNomTypeRapport);
    const auto v = entete.find("Version:");
    ASSERT_NE(v, std::string::npos);
    entete.replace(v, entete.find('\r', v) - v, "Version:99.0");
    ecrire(entete, "");
    boites.clear();
    EXPECT_EQ(FenetreRapport::OuvrirRapport(chemin), nullptr);
    EXPECT_EQ(boites, std::vector<std::string>{
                          "The file was saved with a later version of the application. It can't be opened\nError 0104064"});
    // A report header followed by no document.
    ecrire(AppZandrup::EnTeteFichier(FenetreRapport::kNomTypeRapport), std::string("\0\0\0\x0B" "CDocument2D", 15));
    boites.clear();
    EXPECT_EQ(FenetreRapport::OuvrirRapport(chemin), nullptr);
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 0104065"});
    // A document that reads but that the view refuses (pages 3000 wide): the window
    // stays open with its empty report.
    CDocument2D grand(2000, 825);
    CObjectStream doc;
    doc.WriteObject(&grand);
    doc.Close();
    std::string large = doc.GetStreamText();
    const std::string l2000("\0\0\x07\xD0", 4), l3000("\0\0\x0B\xB8", 4);
    for (size_t i = large.find(l2000); i != std::string::npos; i = large.find(l2000, i + 4)) large.replace(i, 4, l3000);
    ecrire(AppZandrup::EnTeteFichier(FenetreRapport::kNomTypeRapport), large);
    boites.clear();
    FenetreRapport* vide = FenetreRapport::OuvrirRapport(chemin);
    ASSERT_NE(vide, nullptr);
    rapports.push_back(vide);
    EXPECT_EQ(boites, std::vector<std::string>{"Corrupted file\nError 0104066"});
    EXPECT_EQ(vide->Conteneur()->Document().LargeurDesPages(), 580);
    EXPECT_TRUE(vide->windowTitle().startsWith("Report "));
    // No file.
    boites.clear();
    EXPECT_EQ(FenetreRapport::OuvrirRapport(Chemin("absent.zqk")), nullptr);
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 0104062"});
}

} // namespace

// The Windows menu names each window by its title: the modified mark that the title
// bar shows beside it is the window system's, not part of the title, so a report saved
// as rep.zqk is "rep.zqk" whether modified or not, and so is the circuit window;
// choosing the modified report's item brings that report to the front.
TEST_F(FenetreRapportTest, TheWindowsMenuNamesWindowsByTheirTitles) {
    auto* f = Nouvelle();
    auto* c = f->Conteneur();
    AjouterImage(*c, 50, 60);
    fichiers = {Chemin("rep.zqk")};
    ASSERT_TRUE(Lancer(f, "RapportEnregistrer"));
    QMenu* menu = MenuBarApp::Menu(f->menuBar(), "MenuFenetre");
    ASSERT_NE(menu, nullptr);
    auto titres = [menu] {
        emit menu->aboutToShow();
        QStringList t;
        for (QAction* a : menu->actions()) t << a->text();
        return t;
    };
    const QString circuit = Titre();
    struct Cas {
        const char* etat;
        bool rapportModifie, circuitModifie;
    };
    for (const Cas& e : {Cas{"both saved", false, false}, Cas{"the report modified", true, false},
                         Cas{"both modified", true, true}, Cas{"the report saved again", false, true}}) {
        SCOPED_TRACE(e.etat);
        if (e.rapportModifie && !f->isWindowModified()) c->NouvellePage();
        if (!e.rapportModifie && f->isWindowModified()) {
            ASSERT_TRUE(Lancer(f, "RapportEnregistrer"));
        }
        if (e.circuitModifie) fenetre->DonneesModifiees();
        ASSERT_EQ(f->isWindowModified(), e.rapportModifie);
        ASSERT_EQ(fenetre->isWindowModified(), e.circuitModifie);
        const QStringList t = titres();
        EXPECT_EQ(t.count("rep.zqk"), 1) << t.join(", ").toStdString();
        EXPECT_EQ(t.count(circuit), 1) << t.join(", ").toStdString();
        for (const QString& n : t) EXPECT_FALSE(n.contains("*")) << n.toStdString();
    }
    // The modified report's item brings it to the front.
    c->NouvellePage();
    QApplication::setActiveWindow(fenetre);
    fenetre->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(titres().contains("rep.zqk"));
    for (QAction* a : menu->actions())
        if (a->text() == "rep.zqk") a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), f);
}
