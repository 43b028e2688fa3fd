// Circuit files through the window's File menu: New, Open, Save, Save as, Import and
// Export in both regimes, the file header, damaged and refused files, and a save
// that fails without losing the old file.
#include <QFile>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <random>

#include "FenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "circuit/CComposant.h"
#include "circuit/CSchemaAC.h"
#include "core/CObjectCreator.h"
#include "core/CVersionApplication.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CRectangle.h"

using namespace fenetre_test;

namespace {

const std::string kCR = "\r";

std::string EnTete(const std::string& version, const std::string& type = "Circuit Zandrup") {
    return "Application:Zandrup" + kCR + "Version:" + version + kCR + "Langue:En" + kCR + "Type fichier:" + type + kCR +
           "----------------";
}

// A file of the given header and body Longs.
std::string Fichier(const std::string& entete, std::initializer_list<int32_t> longs, const std::string& reste = "") {
    CObjectStream f("");
    f.WriteText(entete);
    for (int32_t v : longs) f.WriteLong(v);
    f.Close();
    return f.GetStreamText() + reste;
}

void Ecrire(const std::string& chemin, const std::string& contenu) {
    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu.data(), static_cast<qint64>(contenu.size()));
}

} // namespace

class FichiersCircuitTest : public FenetreTest {};

TEST_F(FichiersCircuitTest, SaveNewOpenRoundTripInBothRegimes) {
    for (int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        if (regime == 1) {
            ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        }
        Remplir();
        ASSERT_EQ(NombreElements(), 4);
        const std::string donnees = Donnees();
        const std::string nom = regime ? "ac.zqn" : "dc.zqn";
        // Save with no file yet is Save as, proposing the document's name.
        fichiers = {Chemin(nom)};
        nomsProposes.clear();
        ASSERT_TRUE(Choisir("FichierEnregistrer"));
        EXPECT_EQ(nomsProposes.size(), 1u);
        EXPECT_EQ(Titre(), QString::fromStdString("Zandrup : " + nom));
        EXPECT_FALSE(fenetre->EstModifiee());
        // The file: header, three geometry Longs, the regime twice, the circuit record.
        const std::string octets = Lire(Chemin(nom));
        CObjectStream f(octets);
        EXPECT_EQ(f.ReadText(), EnTete("2.5"));
        EXPECT_EQ(f.ReadLong(), fenetre->centralWidget()->width());
        EXPECT_EQ(f.ReadLong(), fenetre->centralWidget()->height());
        EXPECT_EQ(f.ReadLong(), fenetre->SeparateurVertical()->x());
        EXPECT_EQ(f.ReadLong(), regime);
        EXPECT_EQ(f.ReadLong(), regime);
        if (regime == 0) {
            EXPECT_EQ(octets.substr(octets.size() - donnees.size()), donnees);
        }
        // New: empty, untitled, same regime.
        const int numero = pilote->NumeroDocument();
        ASSERT_TRUE(Choisir("FichierNouveau"));
        EXPECT_TRUE(pilote->Schema().SchemaVide());
        EXPECT_EQ(Titre(), QString("Zandrup : Circuit %1").arg(numero + 1));
        EXPECT_EQ(pilote->RegimeDeFoctionnement(), regime);
        // Open gives the same circuit back, unmodified.
        fichiers = {Chemin(nom)};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(Donnees(), donnees);
        EXPECT_EQ(NombreElements(), 4);
        EXPECT_EQ(Titre(), QString::fromStdString("Zandrup : " + nom));
        EXPECT_FALSE(fenetre->EstModifiee());
        // Save again writes the same bytes; Save as elsewhere binds the new file.
        fichiers = {Chemin("copie" + nom)};
        ASSERT_TRUE(pilote->EnregistrerSous());
        EXPECT_EQ(Lire(Chemin("copie" + nom)), octets);
        EXPECT_EQ(pilote->Fichier(), Chemin("copie" + nom));
    }
    EXPECT_TRUE(boites.empty());
}

// A DC file opened while the document is AC converts the document, and back.
TEST_F(FichiersCircuitTest, OpenTakesTheFileRegime) {
    Remplir();
    fichiers = {Chemin("dc.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    const std::string dc = Donnees();
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    fichiers = {Chemin("dc.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(pilote->Schema().Regime(), 0);
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Direct current");
    EXPECT_EQ(Donnees(), dc);
}

// Cancelled dialogs and missing files change nothing.
TEST_F(FichiersCircuitTest, CancelledDialogsChangeNothing) {
    Remplir();
    const std::string avant = Donnees();
    reponses = {"NePasEnregistrer"};
    fichiers = {""};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Donnees(), avant);
    reponses = {"NePasEnregistrer"};
    fichiers = {Chemin("absent.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Donnees(), avant);
    fichiers = {""};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    EXPECT_TRUE(fenetre->EstModifiee());
    fichiers = {""};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_EQ(Donnees(), avant);
    EXPECT_TRUE(boites.empty());
}

// Every refused file gives its one message with its code and leaves an empty,
// untitled document (Open) or the document as it was (Import).
TEST_F(FichiersCircuitTest, RefusedFilesGiveTheirMessage) {
    auto v = App::versionZandrup;
    const std::string corrompu = "Corrupted file\nError 1709053";
    const std::string posterieur =
        "The file was saved with a later version of the application. It can't be opened\nError 1709054";
    const std::string lecture = "An error occurred when opening file.\nError 1709052";
    // A sound DC circuit body to graft under other headers.
    Remplir();
    fichiers = {Chemin("bon.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    std::string bon = Lire(Chemin("bon.zqn"));
    CObjectStream t(bon);
    const std::string entete = t.ReadText();
    const std::string corps = bon.substr(4 + entete.size());
    CObjectStream g("");
    g.WriteText("");
    g.Close();

    struct Cas { const char* nom; std::string contenu; std::string message; };
    const Cas cas[] = {
        {"empty", "", corrompu},
        {"short", "\x00\x00", corrompu},
        {"version without a dot", Fichier(EnTete("25"), {}) + corps.substr(0), corrompu},
        {"version not a number", Fichier(EnTete("x.y"), {}) + corps, corrompu},
        {"later major", Fichier(EnTete("3.0"), {}) + corps, posterieur},
        {"later minor", Fichier(EnTete("2.6"), {}) + corps, posterieur},
        {"other application", Fichier("Application:Autre" + kCR + "Version:2.5" + kCR + "----------------", {}) + corps, corrompu},
        {"no hyphens", Fichier(EnTete("2.5").substr(0, EnTete("2.5").size() - 1), {}) + corps, corrompu},
        {"export file", Fichier(EnTete("2.5", CMarquot::kTypeExport), {}) + corps, CMarquot::kOuvertureExport},
        {"report file", Fichier(EnTete("2.5", "Rapport Zandrup"), {}) + corps, corrompu},
        {"regime 2", Fichier(EnTete("2.5"), {1, 1, 1, 2, 2, 0}), lecture},
        {"regimes differ", Fichier(EnTete("2.5"), {1, 1, 1, 0, 1, 0}), lecture},
        {"truncated in the elements", bon.substr(0, bon.size() / 2), lecture},
    };
    // A body the program's writer wrote from a circuit whose elements cannot stand
    // together (two resistors on the same nodes, put straight into the schema's group),
    // and one whose notation is no UTF-8 text: both are damaged records.
    std::string superposes, nonUtf8;
    {
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        Remplir();
        std::shared_ptr<CGroupe> g;
        std::shared_ptr<CListeLitteraux> l;
        pilote->Schema().DonneesAnalyseStructure(g, l, nullptr);
        auto double_ = std::dynamic_pointer_cast<CBloc>(pilote->Schema().NouvelElementSchema("CResistance"));
        double_->DeplacerALaPosition(CPosition(20, 20));
        g->Ajouter(double_);
        ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("superposes.zqn")));
        g->Retirer(double_);
        superposes = Lire(Chemin("superposes.zqn"));
        auto b = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(1));
        const std::string notation = b->GetLitteral()->Notation();
        b->GetLitteral()->SetNotation("k\x80" "1");
        ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("nonutf8.zqn")));
        b->GetLitteral()->SetNotation(notation);
        nonUtf8 = Lire(Chemin("nonutf8.zqn"));
        ASSERT_NE(nonUtf8.find("k\x80" "1"), std::string::npos);
    }
    std::vector<Cas> tous(std::begin(cas), std::end(cas));
    tous.push_back({"components on the same nodes", superposes, lecture});
    tous.push_back({"a notation that is no UTF-8 text", nonUtf8, lecture});
    for (const Cas& c : tous) {
        SCOPED_TRACE(c.nom);
        Ecrire(Chemin("mauvais.zqn"), c.contenu);
        // The document: a circuit bound to its file with a definition, then edited.
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        Remplir();
        auto d = std::make_shared<CDonneesGrandeur>(nullptr);
        d->notation = "P";
        d->texteFormule = "2";
        d->unite = "W";
        ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(d.get()));
        fichiers = {Chemin("document.zqn")};
        ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
        Placer("CResistance", 60, 20);
        const std::string avant = Donnees();
        const QString titre = Titre();
        const std::string surDisque = Lire(Chemin("document.zqn"));
        ASSERT_TRUE(fenetre->EstModifiee());
        boites.clear();
        reponses = {"NePasEnregistrer"};
        fichiers = {Chemin("mauvais.zqn")};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(boites, std::vector<std::string>{c.message});
        // A file that does not read replaces nothing of the document.
        EXPECT_EQ(Donnees(), avant);
        EXPECT_EQ(pilote->Fichier(), Chemin("document.zqn"));
        EXPECT_EQ(Titre(), titre);
        EXPECT_TRUE(fenetre->EstModifiee());
        EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
        EXPECT_EQ(pilote->Schema().DonneesGrandeursDefinies().size(), 1u);
        // The next save writes the document into its own file, the refused one untouched.
        ASSERT_TRUE(Choisir("FichierEnregistrer"));
        EXPECT_EQ(Lire(Chemin("mauvais.zqn")), c.contenu);
        EXPECT_NE(Lire(Chemin("document.zqn")), surDisque);
        EXPECT_FALSE(fenetre->EstModifiee());
    }
    // The sound file still opens.
    boites.clear();
    fichiers = {Chemin("bon.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(NombreElements(), 4) << fenetre->TexteMessage().toStdString() << " " << pilote->Fichier();
}

TEST_F(FichiersCircuitTest, HeaderVerdicts) {
    struct Cas { std::string entete; const char* verdict; };
    for (const Cas& c : {Cas{EnTete("2.5"), "en tete fichier acceptable"}, Cas{EnTete("2.4"), "en tete fichier acceptable"},
                         Cas{EnTete("1.9.b3"), "en tete fichier acceptable"}, Cas{EnTete("2.6"), "version du fichier non compatible"},
                         Cas{EnTete("10.0"), "version du fichier non compatible"}, Cas{EnTete("2"), "en tete incorrect"},
                         Cas{EnTete(""), "en tete incorrect"}, Cas{EnTete(".5"), "en tete incorrect"},
                         Cas{EnTete("a.5"), "en tete incorrect"}, Cas{"", "en tete incorrect"},
                         Cas{"----------------", "en tete incorrect"},
                         // The application line ignores letter case; the version line's
                         // first 8 characters are not read.
                         Cas{"application:zANDRUP" + kCR + "Version:2.5" + kCR + "----------------", "en tete fichier acceptable"},
                         Cas{"Application: Zandrup" + kCR + "Version:2.5" + kCR + "----------------", "en tete incorrect"},
                         Cas{"Application:Zandrup" + kCR + "Release:2.6" + kCR + "----------------", "version du fichier non compatible"},
                         Cas{"Application:Zandrup" + kCR + "Release:2.5" + kCR + "----------------", "en tete fichier acceptable"},
                         Cas{"Application:Zandrup" + kCR + "Version:2.5" + kCR + "----------------" + kCR, "en tete incorrect"}}) {
        EXPECT_EQ(AppZandrup::EnTeteFichierAcceptable(c.entete), c.verdict) << c.entete;
    }
    EXPECT_EQ(AppZandrup::EnTeteFichier("Circuit Zandrup"), EnTete("2.5"));
    EXPECT_EQ(AppZandrup::TypeEnTete(EnTete("2.5", "X Y")), "X Y");
}

// Export writes the selection; Import adds it to a document of the same regime; a
// file of the other regime, or a circuit file, is refused and changes nothing.
TEST_F(FichiersCircuitTest, ExportImportInBothRegimesAndAcross) {
    std::string exports[2];
    for (int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        if (regime == 1) {
            reponses = {"NePasEnregistrer"};
            ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        }
        Remplir();
        pilote->Schema().ToutSelectionner();
        exports[regime] = Chemin(regime ? "ac.exp.zqn" : "dc.exp.zqn");
        fichiers = {exports[regime]};
        nomsProposes.clear();
        titresDialogues.clear();
        ASSERT_TRUE(Choisir("FichierEXporter"));
        EXPECT_EQ(nomsProposes, std::vector<std::string>{"Untitled"});
        EXPECT_EQ(titresDialogues, std::vector<std::string>{"Export selection"});
        EXPECT_TRUE(fenetre->EstModifiee());   // exporting does not bind the document
        EXPECT_TRUE(pilote->Fichier().empty());
        CObjectStream f(Lire(exports[regime]));
        EXPECT_EQ(f.ReadText(), EnTete("2.5", CMarquot::kTypeExport));
        // Into a new document of the same regime.
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        fichiers = {exports[regime]};
        titresDialogues.clear();
        ASSERT_TRUE(Choisir("FichierImporter"));
        EXPECT_EQ(titresDialogues, std::vector<std::string>{"Import"});
        EXPECT_EQ(NombreElements(), 4);
        EXPECT_TRUE(boites.empty());
        // An export file is not a circuit file.
        boites.clear();
        reponses = {"NePasEnregistrer"};
        fichiers = {exports[regime]};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(boites, std::vector<std::string>{CMarquot::kOuvertureExport});
        EXPECT_EQ(NombreElements(), 4);   // the document as it was
        boites.clear();
    }
    // Now AC: a DC export is refused with a caution; the document is unchanged.
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    Remplir();
    const std::string avant = Donnees();
    fichiers = {exports[0]};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_EQ(Donnees(), avant);
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kImportAutreRegime);
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    // And a circuit file is not an export file.
    fichiers = {Chemin("c.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    fichiers = {Chemin("c.zqn")};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_EQ(boites, std::vector<std::string>{CMarquot::kImportCircuitEntier});
    EXPECT_EQ(Donnees(), avant);
    EXPECT_EQ(pilote->Fichier(), Chemin("c.zqn"));
    // Back to DC: the AC export is refused too.
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeContinu"));
    fichiers = {exports[1]};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_TRUE(pilote->Schema().SchemaVide());
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kImportAutreRegime);
}

// Import puts the imported elements around the grid point last clicked in the
// schematic canvas: the frame of the imported group is centred on it.
TEST_F(FichiersCircuitTest, ImportIsCentredOnTheLastClickInTheCanvas) {
    fenetre->resize(1280, 900);
    QApplication::processEvents();
    Remplir();
    pilote->Schema().ToutSelectionner();
    const std::string exportation = Chemin("centre.exp.zqn");
    fichiers = {exportation};
    ASSERT_TRUE(Choisir("FichierEXporter"));
    CCanvasSchema* canvas = fenetre->EditeurSchema()->canvasSchema;
    CBoutonPalette* selection = fenetre->EditeurSchema()->palette->GetBouton(1);
    ASSERT_TRUE(canvas && selection);
    const int pas = pilote->Schema().GetPasGrille();
    std::mt19937 gen(1712);
    for (int essai = 0; essai < 3; ++essai) {
        SCOPED_TRACE(essai);
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        QApplication::processEvents();
        // A click on an empty grid point with the selection tool.
        QTest::mouseClick(selection, Qt::LeftButton);
        const int x0 = canvas->xImageCourant(), y0 = canvas->yImageCourant();
        std::uniform_int_distribution<int> di(x0 / pas + 16, std::max(x0 / pas + 16, (x0 + canvas->width()) / pas - 2));
        std::uniform_int_distribution<int> dj(y0 / pas + 16, std::max(y0 / pas + 16, (y0 + canvas->height()) / pas - 2));
        const int i = di(gen), j = dj(gen);
        ASSERT_LT(i * pas - x0, canvas->width());
        ASSERT_LT(j * pas - y0, canvas->height());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(i * pas - x0, j * pas - y0));
        fichiers = {exportation};
        ASSERT_TRUE(Choisir("FichierImporter"));
        ASSERT_EQ(NombreElements(), 4);
        CSchema& s = pilote->Schema();
        s.ToutSelectionner();
        const auto cadre = s.CadreSelection();
        s.ViderSelection();
        ASSERT_NE(cadre, nullptr);
        EXPECT_EQ(static_cast<int>(std::floor(cadre->gauche() + cadre->largeur() / 2.0)), i);
        EXPECT_EQ(static_cast<int>(std::floor(cadre->haut() + cadre->hauteur() / 2.0)), j);
    }
}

// A save that cannot create its temporary file (a name that leaves no room for the
// temporary name beside it) or whose target is a folder says so, and keeps the old
// file, the document's file and its modified mark.
TEST_F(FichiersCircuitTest, FailedSaveKeepsTheOldFile) {
    Remplir();
    fichiers = {Chemin("court.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    const std::string longue = Chemin(std::string(245, 'n') + ".zqn");
    ASSERT_TRUE(QFile::rename(QString::fromStdString(Chemin("court.zqn")), QString::fromStdString(longue)));
    const std::string ancien = Lire(longue);
    ASSERT_FALSE(ancien.empty());
    fichiers = {longue};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    ASSERT_EQ(pilote->Fichier(), longue);
    pilote->Schema().ToutSelectionner();
    pilote->Schema().SupprimerSelection();
    ASSERT_TRUE(fenetre->EstModifiee());
    const QString titre = Titre();

    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred. The file is not saved."});
    EXPECT_EQ(Lire(longue), ancien);
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_EQ(pilote->Fichier(), longue);
    EXPECT_EQ(Titre(), titre);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Save as onto a folder: the same message, nothing changes.
    QDir(dossier.path()).mkdir("dossier.zqn");
    boites.clear();
    fichiers = {Chemin("dossier.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred. The file is not saved."});
    EXPECT_EQ(pilote->Fichier(), longue);
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_EQ(Lire(longue), ancien);
}

// A circuit opened from a file marked read-only in a writable folder, changed and
// saved (Save, then Save as onto the same file): refused with the save-error box, as
// for the superuser too; the file's bytes and mode stay, the document stays modified
// and bound to its file, and no temporary file is left.
TEST_F(FichiersCircuitTest, SaveOntoAReadOnlyFileIsRefused) {
    using std::filesystem::perms;
    const perms lecture = perms::owner_read | perms::group_read | perms::others_read;
    Remplir();
    const std::string chemin = Chemin("lu.zqn");
    fichiers = {chemin};
    ASSERT_TRUE(pilote->EnregistrerSous());
    std::filesystem::permissions(chemin, lecture);
    const std::string ancien = Lire(chemin);
    fichiers = {chemin};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    ASSERT_EQ(pilote->Fichier(), chemin);
    pilote->Schema().ToutSelectionner();
    pilote->Schema().SupprimerSelection();
    ASSERT_TRUE(fenetre->EstModifiee());
    const QString titre = Titre();
    boites.clear();

    for (const char* commande : {"FichierEnregistrer", "FichierEnregistrerSous"}) {
        SCOPED_TRACE(commande);
        fichiers = {chemin};
        ASSERT_TRUE(Choisir(commande));
        EXPECT_EQ(boites, std::vector<std::string>{"An error occurred. The file is not saved."});
        EXPECT_EQ(Lire(chemin), ancien);
        EXPECT_EQ(std::filesystem::status(chemin).permissions(), lecture);
        EXPECT_TRUE(fenetre->EstModifiee());
        EXPECT_EQ(pilote->Fichier(), chemin);
        EXPECT_EQ(Titre(), titre);
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lu.zqn"});
        boites.clear();
    }
    // Writable again, the same Save writes it.
    std::filesystem::permissions(chemin, lecture | perms::owner_write);
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    EXPECT_TRUE(boites.empty());
    EXPECT_NE(Lire(chemin), ancien);
    EXPECT_FALSE(fenetre->EstModifiee());
}

namespace {

// The object factory of the program, counting the objects it reads from a stream.
class CreateurCompteur : public CObjectCreator {
public:
    explicit CreateurCompteur(std::shared_ptr<CObjectCreator> vrai) : vrai_(std::move(vrai)) {}
    IStreamObjectPtr NewObject(const std::string& classID, CObjectStream* stream) const override {
        if (stream != nullptr) ++lus;
        return vrai_->NewObject(classID, stream);
    }
    mutable int lus = 0;

private:
    std::shared_ptr<CObjectCreator> vrai_;
};

} // namespace

// Open reads a good file's circuit once: it reads as many objects as one reading of its
// circuit record alone, in both regimes; the document then holds that circuit.
TEST_F(FichiersCircuitTest, OpenReadsTheCircuitOnce) {
    for (const int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        reponses = {"NePasEnregistrer"};
        if (regime == 1) {
            ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        }
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), regime);
        Remplir();
        Placer("CEtiquettePoint", 60, 40);
        const std::string donnees = Donnees();
        const std::string chemin = Chemin("une" + std::to_string(regime) + ".zqn");
        fichiers = {chemin};
        ASSERT_TRUE(pilote->EnregistrerSous());

        auto compteur = std::make_shared<CreateurCompteur>(App::createurObjet);
        const auto vrai = App::createurObjet;
        App::createurObjet = compteur;
        {
            std::shared_ptr<CSchema> seul = regime == 1 ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
            CObjectStream flux(donnees);
            seul->LireDonnees(flux);
            EXPECT_FALSE(flux.AnErrorOccurred());
        }
        CComposant::NouveauRegime(pilote->Schema());
        const int uneLecture = compteur->lus;
        compteur->lus = 0;
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        fichiers = {chemin};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        App::createurObjet = vrai;
        EXPECT_GT(uneLecture, 5);
        EXPECT_EQ(compteur->lus, uneLecture);
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(pilote->Fichier(), chemin);
        EXPECT_EQ(pilote->RegimeDeFoctionnement(), regime);
        EXPECT_EQ(Donnees(), donnees);
        EXPECT_FALSE(fenetre->EstModifiee());
        EXPECT_EQ(pilote->TestConformiteSchema(), "aucune erreur");
    }
}
