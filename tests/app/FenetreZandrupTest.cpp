// The circuit window as the user meets it: start-up, menus and their enabling, the
// toolbar, the regime change, the save question on each path and the size rules.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "editor/CBoutonPalette.h"
#include "editor/PaletteEditionSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurMessages.h"
#include "app/DialogueSauverAvantDeFermer.h"
#include "app/RessourcesZandrup.h"
#include "editor/ConteneurMessages.h"

using namespace fenetre_test;

namespace {

QStringList Boutons(QToolBar* barre) {
    QStringList r;
    for (QAction* a : barre->actions()) r << a->objectName();
    return r;
}

} // namespace

TEST_F(FenetreTest, StartsAsAnEmptyDirectCurrentCircuit) {
    EXPECT_EQ(Titre(), "Zandrup : Circuit 1");
    EXPECT_FALSE(fenetre->isWindowModified());
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(Boutons(fenetre->BarreOutil()),
              QStringList({"boutonRegime", "boutonONOFF", "boutonSolution", "boutonVerificationEquation",
                           "boutonEditionFormules", "boutonCourbes", "boutonDipoleEquivalent"}));
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Direct current");
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");
    for (QAction* a : fenetre->BarreOutil()->actions()) EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    // The menus, in order, and a few items with their exact texts and shortcuts.
    QStringList menus;
    for (QAction* a : fenetre->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"File", "Edit", "Circuit", "Instruments", "Report", "Windows", "Documentation"}));
    struct Cas { const char* nom; const char* texte; const char* raccourci; };
    for (const Cas& c : {Cas{"FichierNouveau", "New", "Ctrl+N"}, Cas{"FichierOuvrir", "Open...", "Ctrl+O"},
                         Cas{"FichierEnregistrer", "Save", "Ctrl+S"}, Cas{"FichierEnregistrerSous", "Save as...", ""},
                         Cas{"FichierEXporter", "Export", ""}, Cas{"EditPreferences", "Preferences", ""},
                         Cas{"RapportOuvrir", "Open report ...", ""}, Cas{"RapportEnregistrerSous", "Save report as ...", ""},
                         Cas{"FileQuit", "Quit", "Ctrl+Q"}, Cas{"EditSelectAll", "Select all", "Ctrl+A"}}) {
        QAction* a = fenetre->Item(c.nom);
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), c.texte);
        EXPECT_EQ(a->shortcut().toString(), c.raccourci) << c.nom;
    }
    // The export handler is found whatever the letter case of its name.
    EXPECT_EQ(fenetre->Item("FichierExporter"), fenetre->Item("FichierEXporter"));
    // The two column containers are in place for the editors.
    EXPECT_EQ(fenetre->ConteneurSchema()->objectName(), "conteneurSchema");
    EXPECT_EQ(fenetre->ConteneurNomenclature()->objectName(), "conteneurNomenclature");
    EXPECT_GE(fenetre->ConteneurSchema()->height(), FenetreZandrup::kHauteurMinSchema);
    EXPECT_GE(fenetre->Colonne(2)->largeur, 310);
    // 900 x 640 at most, within the screen; column 2 takes 38 % of the width (310 at least).
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(fenetre->width(), std::min(900, ecran.width()));
    EXPECT_EQ(fenetre->height(), std::min(640, ecran.height() - 24));
    EXPECT_EQ(fenetre->Colonne(2)->largeur, std::max(static_cast<int>(0.38 * fenetre->width()), 310));
    fenetre->grab().save(QString::fromStdString(Chemin("fenetre.png")));
    testsupport::GarderImage(fenetre->grab(), "fenetre.png");
}

TEST_F(FenetreTest, MenusFollowTheDocument) {
    // Unmodified: nothing to save or export, no recent file.
    EXPECT_FALSE(Active("FichierEnregistrer"));
    EXPECT_FALSE(Active("FichierEnregistrerSous"));
    EXPECT_FALSE(Active("FichierEXporter"));
    EXPECT_FALSE(Active("FichierOuvrirRecent"));
    EXPECT_TRUE(Active("FichierNouveau"));
    EXPECT_TRUE(Active("FichierImporter"));
    // DC instruments.
    for (const char* n : {"MenuSolution", "menuEquations", "MenuFormules", "MenuCourbe", "MenuDipoleEquivalent"})
        EXPECT_TRUE(Active(n)) << n;
    for (const char* n : {"MenuOscillo", "MenuFonctionTransfert", "MenuReponseEnFrequence"}) EXPECT_FALSE(Active(n)) << n;
    EXPECT_TRUE(fenetre->Item("menuRegimeContinu")->isChecked());
    EXPECT_FALSE(fenetre->Item("menuRegimeSinusoidal")->isChecked());
    // Without a resolution installed, the circuit cannot be switched on.
    EXPECT_FALSE(Active("menuMarcheArret"));
    EXPECT_EQ(fenetre->Item("menuMarcheArret")->text(), "Switch on");

    // A change without a selection: Save and Save as; with a selection: Export too.
    Remplir();
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_TRUE(Active("FichierEnregistrer"));
    EXPECT_TRUE(Active("FichierEnregistrerSous"));
    EXPECT_FALSE(Active("FichierEXporter"));
    pilote->Schema().ToutSelectionner();
    EXPECT_TRUE(Active("FichierEXporter"));

    // Saved: disabled again although the selection stays; the file is listed as recent
    // once the document leaves it.
    fichiers = {Chemin("a.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    EXPECT_FALSE(Active("FichierEnregistrer"));
    EXPECT_FALSE(Active("FichierEXporter"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    EXPECT_TRUE(Active("FichierOuvrirRecent"));
    QMenu* recents = fenetre->Item("FichierOuvrirRecent")->menu();
    ASSERT_EQ(recents->actions().size(), 1);
    EXPECT_EQ(recents->actions()[0]->text(), "a.zqn");
    // Choosing it opens the file (nothing modified: no question).
    recents->actions()[0]->trigger();
    EXPECT_EQ(Titre(), "Zandrup : a.zqn");
    EXPECT_TRUE(questions.empty());
}

TEST_F(FenetreTest, ShortcutsNeverRunADisabledCommand) {
    fenetre->activateWindow();
    fenetre->setFocus();
    // Unmodified: Ctrl+S does nothing (no dialog asked).
    QTest::keyClick(fenetre, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(titresDialogues.empty());
    // Modified since the last refresh of the menus: the shortcut's own refresh enables
    // Save, so Ctrl+S saves.
    Remplir();
    fichiers = {Chemin("b.zqn")};
    QTest::keyClick(fenetre, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(titresDialogues, std::vector<std::string>{"Save as"});
    EXPECT_TRUE(platform::FichierExiste(Chemin("b.zqn")));
    EXPECT_FALSE(fenetre->EstModifiee());
}

TEST_F(FenetreTest, ToolbarAndRegimeChange) {
    // DC -> AC from the Circuit menu on an unmodified document: no question.
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(pilote->Schema().Regime(), 1);
    EXPECT_EQ(Boutons(fenetre->BarreOutil()),
              QStringList({"boutonRegime", "boutonONOFF", "boutonSolution", "boutonVerificationEquation",
                           "boutonCourbes", "boutonDipoleEquivalent", "boutonOscillo", "boutonFonctionTransfert",
                           "boutonReponseEnFrequence"}));
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Alternating current");
    EXPECT_TRUE(fenetre->Item("menuRegimeSinusoidal")->isChecked());
    for (const char* n : {"MenuSolution", "MenuCourbe", "MenuDipoleEquivalent", "MenuOscillo", "MenuFonctionTransfert",
                          "MenuReponseEnFrequence"})
        EXPECT_TRUE(Active(n)) << n;
    for (const char* n : {"menuEquations", "MenuFormules"}) EXPECT_FALSE(Active(n)) << n;
    EXPECT_TRUE(questions.empty());
    // Choosing the regime in force does nothing.
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);

    // A modified AC document: the toolbar's regime button asks first; Cancel keeps all.
    Remplir();
    const std::string avant = Donnees();
    reponses = {"Annuler"};
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonRegime"));
    EXPECT_EQ(questions, std::vector<bool>{true});
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(Donnees(), avant);
    EXPECT_TRUE(fenetre->EstModifiee());
    // "Don't save": back to an empty DC document with the DC toolbar.
    reponses = {"NePasEnregistrer"};
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonRegime"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_TRUE(pilote->Schema().SchemaVide());
    EXPECT_FALSE(fenetre->EstModifiee());
    EXPECT_EQ(Boutons(fenetre->BarreOutil()).size(), 7);
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Direct current");
    // A caption outside the two known ones sends nothing.
    fenetre->Bouton("boutonRegime")->setText("?");
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonRegime"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
}

// Each answer of the save question, before New.
TEST_F(FenetreTest, SaveQuestionPaths) {
    struct Cas {
        const char* nom;
        std::deque<std::string> reponses;
        std::deque<std::string> fichiers;
        bool continue_;   // New went on
        bool fichierEcrit;
    };
    const Cas cas[] = {
        {"cancel", {"Annuler"}, {}, false, false},
        {"dont save", {"NePasEnregistrer"}, {}, true, false},
        {"save, dialog cancelled", {"Enregistrer"}, {""}, false, false},
        {"save", {"Enregistrer"}, {"q.zqn"}, true, true},
        {"save fails", {"Enregistrer"}, {"dossier.zqn"}, false, false},
    };
    QDir(dossier.path()).mkdir("dossier.zqn");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Choisir("FichierNouveau"));   // unmodified: no question
        Remplir();
        const std::string avant = Donnees();
        const int numero = pilote->NumeroDocument();
        questions.clear();
        boites.clear();
        reponses = c.reponses;
        fichiers.clear();
        for (const auto& f : c.fichiers) fichiers.push_back(f.empty() ? f : Chemin(f));
        ASSERT_TRUE(Choisir("FichierNouveau"));
        EXPECT_EQ(questions, std::vector<bool>{true});
        if (c.continue_) {
            EXPECT_TRUE(pilote->Schema().SchemaVide());
            EXPECT_EQ(pilote->NumeroDocument(), numero + 1);
            EXPECT_FALSE(fenetre->EstModifiee());
        } else {
            EXPECT_EQ(Donnees(), avant);
            EXPECT_EQ(pilote->NumeroDocument(), numero);
            EXPECT_TRUE(fenetre->EstModifiee());
        }
        if (c.fichierEcrit) {
            EXPECT_FALSE(Lire(Chemin("q.zqn")).empty());
            QFile::remove(QString::fromStdString(Chemin("q.zqn")));
        }
        if (std::string(c.nom) == "save fails") {
            EXPECT_EQ(boites, std::vector<std::string>{"An error occurred. The file is not saved."});
        }
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
    }
}

// Closing the window asks the question too; quitting offers no Cancel.
TEST_F(FenetreTest, CloseAsksTheQuestion) {
    Remplir();
    reponses = {"Annuler"};
    EXPECT_FALSE(fenetre->close());
    EXPECT_EQ(pilote->Fenetre(), fenetre);
    EXPECT_EQ(questions, std::vector<bool>{true});
    reponses = {"NePasEnregistrer"};
    fenetre->Quitter();
    EXPECT_EQ(questions, (std::vector<bool>{true, false}));
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog itself: three answers, Cancel hidden on request, Escape only with Cancel.
TEST_F(FenetreTest, SaveQuestionDialog) {
    for (const char* bouton : {"BoutonEnregistrer", "BoutonNePasEnregistrer", "BoutonAnnuler"}) {
        DialogueSauverAvantDeFermer d(fenetre);
        EXPECT_EQ(d.StaticTextNomApplication()->text(), "Zandrup");
        EXPECT_EQ(d.size(), QSize(404, 109));
        QTimer::singleShot(0, &d, [&d, bouton] { d.findChild<QPushButton*>(bouton)->click(); });
        d.exec();
        const std::string attendu = std::string(bouton) == "BoutonEnregistrer"      ? "Enregistrer"
                                    : std::string(bouton) == "BoutonNePasEnregistrer" ? "NePasEnregistrer"
                                                                                      : "Annuler";
        EXPECT_EQ(d.choixUtilisateur, attendu);
    }
    DialogueSauverAvantDeFermer d(fenetre);
    d.BoutonAnnuler()->setVisible(false);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.choixUtilisateur, "");
    testsupport::GarderImage(d.grab(), "question.png");
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.choixUtilisateur, "Enregistrer");
}

// Dragging the splitters never squeezes column 1 under its minimum width nor the
// schematic panel under its minimum (365 where the screen allows); the window's minimum size follows each drag.
TEST_F(FenetreTest, MinimumSizeFollowsSplitterDrags) {
    QWidget* poignee = fenetre->SeparateurVertical();
    ASSERT_NE(poignee, nullptr);
    auto glisser = [](QWidget* w, QPoint de) {
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(5 + de.x(), 5 + de.y()),
                              w->mapToGlobal(QPointF(5 + de.x(), 5 + de.y())), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w, &mouvement);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5 + de.x(), 5 + de.y()));
        QApplication::processEvents();
    };
    for (int dx : {-150, -400, 200, 600}) {
        SCOPED_TRACE(dx);
        const int avant1 = fenetre->Colonne(1)->largeur;
        const int avant2 = fenetre->Colonne(2)->largeur;
        glisser(poignee, QPoint(dx, 0));
        // A move that keeps both columns at 310 or more is made whole, any other is refused whole.
        const bool accepte = avant1 + dx >= 310 && avant2 - dx >= 310;
        EXPECT_EQ(fenetre->Colonne(1)->largeur, accepte ? avant1 + dx : avant1);
        EXPECT_EQ(fenetre->Colonne(2)->largeur, accepte ? avant2 - dx : avant2);
        EXPECT_EQ(poignee->x(), fenetre->Colonne(1)->largeur);
        const int c2 = fenetre->Colonne(2)->largeur;
        const int cadre = fenetre->width() - fenetre->centralWidget()->width();
        EXPECT_EQ(fenetre->minimumWidth(), 310 + 10 + c2 + cadre);
        // At its minimum size, every panel keeps its minimum and none overlaps.
        fenetre->resize(fenetre->minimumSize());
        QApplication::processEvents();
        EXPECT_EQ(fenetre->Colonne(1)->largeur, 310);
        EXPECT_EQ(fenetre->ConteneurSchema()->width(), 310);
        EXPECT_GE(fenetre->ConteneurSchema()->height(), fenetre->HauteurMinimumSchema());
        EXPECT_GE(fenetre->ConteneurNomenclature()->y(),
                  fenetre->ConteneurSchema()->y() + fenetre->ConteneurSchema()->height());
        fenetre->resize(900, 640);
        QApplication::processEvents();
    }
    // Dragging the list's splitter up past the schematic panel's minimum is refused.
    QWidget* poignee1 = fenetre->Colonne(1)->separateur.front();
    glisser(poignee1, QPoint(0, -500));
    EXPECT_GE(fenetre->ConteneurSchema()->height(), fenetre->HauteurMinimumSchema());
    fenetre->resize(fenetre->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(fenetre->ConteneurSchema()->height(), fenetre->HauteurMinimumSchema());
    EXPECT_GE(fenetre->ConteneurNomenclature()->height(), FenetreZandrup::kHauteurMinNomenclature);
}

TEST_F(FenetreTest, MessagesShowInColumnTwo) {
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
    pilote->AfficherMessage("Hello", 2, true);
    EXPECT_EQ(fenetre->TexteMessage(), "Hello");
    // A caution: its icon in the message panel at the bottom of column 2.
    ASSERT_NE(fenetre->Messager()->Panneau(), nullptr);
    EXPECT_EQ(fenetre->Messager()->Panneau()->iconeMessage, 2);
    EXPECT_GT(fenetre->Colonne(2)->NumeroConteneur(fenetre->Messager()->Panneau()), 0);
    testsupport::GarderImage(fenetre->grab(), "message.png");
    ASSERT_TRUE(Choisir("FichierNouveau"));
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
}

// Column 2 takes an instrument panel above the filler when it has room for it.
TEST_F(FenetreTest, InstrumentPanelsGoToColumnTwo) {
    auto* panneau = new QWidget;
    panneau->setMinimumSize(200, 150);
    ASSERT_TRUE(fenetre->InstallerConteneur(panneau));
    QApplication::processEvents();
    EXPECT_EQ(fenetre->Colonne(2)->NumeroConteneur(panneau), static_cast<int>(fenetre->Colonne(2)->conteneur.size()));
    EXPECT_EQ(panneau->parentWidget(), fenetre->ZoneColonnes());
    EXPECT_GE(panneau->height(), 150);
    auto* tropHaut = new QWidget;
    tropHaut->setMinimumSize(200, 5000);
    EXPECT_FALSE(fenetre->InstallerConteneur(tropHaut));
    EXPECT_EQ(fenetre->Colonne(2)->NumeroConteneur(tropHaut), 0);
    delete tropHaut;
    auto* tropLarge = new QWidget;
    tropLarge->setMinimumSize(3000, 10);
    EXPECT_FALSE(fenetre->InstallerConteneur(tropLarge));
    delete tropLarge;
    // New closes the instruments.
    ASSERT_TRUE(Choisir("FichierNouveau"));
    QApplication::processEvents();
    EXPECT_TRUE(fenetre->Colonne(2)->EstVide());   // the message panel is made on demand
}

// The Windows menu lists the open windows by title at each opening.
TEST_F(FenetreTest, WindowsMenuListsTheOpenWindows) {
    QMenu* menu = fenetre->Item("MenuFenetre")->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty());
    QWidget autre;
    autre.setWindowTitle("Other");
    autre.show();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList titres;
    for (QAction* a : menu->actions()) titres << a->text();
    EXPECT_TRUE(titres.contains("Zandrup : Circuit 1"));
    EXPECT_TRUE(titres.contains("Other"));
    // Choosing an item brings that window forward.
    autre.hide();
    for (QAction* a : menu->actions())
        if (a->text() == "Other") a->trigger();
    EXPECT_TRUE(autre.isVisible());
}

// On the smallest screen start-up accepts (630 x 549 free), the window opens at 630 x
// 525 and its minimum size is no larger, so it fits; at that minimum every panel
// keeps its own minimum and none overlaps another.
TEST_F(FenetreTest, FitsTheSmallestScreenStartUpAccepts) {
    delete pilote->Fenetre();
    pilote.reset();
    struct Ecran {
        std::function<QSize()> ancien = FenetreZandrup::tailleEcranDisponible;
        Ecran() {
            FenetreZandrup::tailleEcranDisponible = [] {
                return QSize(AppZandrup::kLargeurEcranMin, AppZandrup::kHauteurEcranMin);
            };
        }
        ~Ecran() { FenetreZandrup::tailleEcranDisponible = ancien; }
    };
    {
        Ecran petit;
        pilote = std::make_unique<CMarquot>();
    }
    fenetre = pilote->Fenetre();
    ASSERT_NE(fenetre, nullptr);
    fenetre->show();
    QApplication::processEvents();
    EXPECT_EQ(fenetre->size(), QSize(630, 525));
    EXPECT_LE(fenetre->minimumHeight(), 525);
    EXPECT_LE(fenetre->minimumWidth(), 630);
    for (const QSize taille : {fenetre->size(), fenetre->minimumSize()}) {
        SCOPED_TRACE(taille.height());
        fenetre->resize(taille);
        QApplication::processEvents();
        EXPECT_EQ(fenetre->size(), taille);
        QWidget* schema = fenetre->ConteneurSchema();
        QWidget* liste = fenetre->ConteneurNomenclature();
        EXPECT_GE(schema->height(), fenetre->HauteurMinimumSchema());
        EXPECT_GE(schema->height(), FenetreZandrup::kHauteurMinSchemaPetitEcran);
        EXPECT_GE(liste->height(), FenetreZandrup::kHauteurMinListe);
        EXPECT_GE(liste->y(), schema->y() + schema->height() + FenetreZandrup::kLargeurSeparateur);
        EXPECT_EQ(liste->y() + liste->height(), fenetre->centralWidget()->height());
        EXPECT_GE(fenetre->Colonne(1)->largeur, 310);
        EXPECT_GE(fenetre->Colonne(2)->largeur, 310);
    }
    fenetre->resize(630, 525);
    QApplication::processEvents();
    // The palette is taller than its panel here: the wheel over it slides it so that
    // its last tools come into reach, and back.
    ::ConteneurSchema* panneau = fenetre->EditeurSchema();
    QWidget* dernier = panneau->palette->GetBouton(19);
    ASSERT_NE(dernier, nullptr);
    auto bas = [&] { return dernier->mapTo(panneau, QPoint(0, dernier->height())).y(); };
    ASSERT_GT(bas(), panneau->height());
    auto molette = [&](int crans) {
        const QPointF p(10, 10);
        QWheelEvent e(p, panneau->palette->mapToGlobal(p), QPoint(), QPoint(0, 120 * crans), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panneau->palette, &e);
    };
    molette(-5);
    EXPECT_LE(bas(), panneau->height());
    EXPECT_EQ(panneau->DecalagePalette(), std::min(5 * ::ConteneurSchema::kPasPalette, 363 - panneau->height()));
    testsupport::GarderImage(fenetre->grab(), "zandrup-petit-ecran-palette.png");
    molette(8);
    EXPECT_EQ(panneau->DecalagePalette(), 0);
    EXPECT_EQ(panneau->palette->y(), 0);
    fenetre->grab().save(QString::fromStdString(Chemin("petit-ecran.png")));
    testsupport::GarderImage(fenetre->grab(), "zandrup-petit-ecran.png");
}
