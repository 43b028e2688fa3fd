// The preferences file and the application preferences, always in a temporary folder.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/CPreferencesZandrup.h"
#include "platform/Texte.h"

namespace {

// The file name is this name followed by " Prefs", as Fichier() below spells it out.
const char* const kNom = "Zandrup 2.5";

// The order is part of what is tested: these lines are compared with the whole file and with
// LignesFichier(), and several tests replace an entry by its index (4 is the digit count, 5 the
// graph grid, 8 the angle unit). Recent paths come after these twelve.
const std::vector<std::string> kLignesParDefaut = {
    "normeSchema:normeUS",
    "quadrillageSchema:false",
    "couleurQuadrillageSchema:232,239,245",
    "representationMesure:Appareil",
    "nombreChiffresSignificatifs:3",
    "quadrillageGraphe:true",
    "couleurQuadrillageGraphe:232,239,245",
    "dessinerBornesComposants:true",
    "anglesAffichesEnDegre:true",
    "quadrillageOscillo:true",
    "couleurQuadrillageOscillo:192,192,192",
    "couleurFondOscillo:250,254,254",
};

// Puts a line end after each line, the last included, so the result can be compared with the file
// byte for byte.
std::string Texte(const std::vector<std::string>& lignes) {
    std::string t;
    for (const auto& l : lignes) t += l + "\n";
    return t;
}

// The test framework builds a new fixture for each test, so each one starts with its own empty
// folder, deleted with the fixture.
class Preferences : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Dossier() const { return dir.path().toStdString(); }
    std::string Fichier() const { return Dossier() + "/Zandrup 2.5 Prefs"; }
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // text rather than a failure.
    std::string Lire() const {
        std::ifstream f(Fichier(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Opening for output truncates, so the former content is replaced. The stream is closed on
    // return, and the text is therefore on disk before a preferences object is built to read it.
    void Ecrire(const std::string& contenu) const {
        std::ofstream f(Fichier(), std::ios::binary);
        f << contenu;
    }
};

// Records the keys a preferences object notifies.
struct Ecoute {
    std::vector<std::string> cles;
    // The callback keeps a pointer to this object, which must stay in place as long as p can
    // notify. It replaces whatever callback p had.
    void Brancher(CPreferencesZandrup& p) {
        p.appliquerPreference = [this](const std::string& c) { cles.push_back(c); };
    }
};

} // namespace

TEST_F(Preferences, MissingFileIsCreatedAtOnceWithTheDefaults) {
    ASSERT_TRUE(dir.isValid());
    CPreferencesZandrup p(kNom, Dossier());
    EXPECT_EQ(p.FichierPrefs(), Fichier());
    // Read while p is still alive, so the file has to come from the constructor and not from the
    // writing done at destruction.
    EXPECT_EQ(Lire(), Texte(kLignesParDefaut));
    EXPECT_EQ(p.normeSchema(), "normeUS");
    EXPECT_FALSE(p.quadrillageSchema());
    EXPECT_EQ(p.couleurQuadrillageSchema(), platform::Color(232, 239, 245));
    EXPECT_EQ(p.representationMesure(), "Appareil");
    EXPECT_EQ(p.nombreChiffresSignificatifs(), 3);
    EXPECT_TRUE(p.quadrillageGraphe());
    EXPECT_EQ(p.couleurQuadrillageGraphe(), platform::Color(232, 239, 245));
    EXPECT_TRUE(p.dessinerBornesComposants());
    EXPECT_TRUE(p.anglesAffichesEnDegre());
    EXPECT_TRUE(p.quadrillageOscillo());
    EXPECT_EQ(p.couleurQuadrillageOscillo(), platform::Color(192, 192, 192));
    EXPECT_EQ(p.couleurFondOscillo(), platform::Color(250, 254, 254));
    EXPECT_TRUE(p.GetCheminsAccesFichiersRecents().empty());
}

TEST_F(Preferences, WithoutFolderTheDefaultsStayAndNothingIsWritten) {
    {
        // With neither name nor folder there is no file path, but the setters still work on the
        // values in memory.
        CPreferencesZandrup p;
        EXPECT_TRUE(p.FichierPrefs().empty());
        EXPECT_EQ(p.nombreChiffresSignificatifs(), 3);
        p.SetNombreChiffresSignificatifs(5);
        EXPECT_EQ(p.nombreChiffresSignificatifs(), 5);
    }
    EXPECT_TRUE(dir.isValid());
    EXPECT_FALSE(std::filesystem::exists(Fichier()));
}

// Each line shows one tolerance of the reader. Where the expected value differs from the default,
// as for the two grid flags, it also proves that the line was read and not skipped.
TEST_F(Preferences, LenientReading) {
    Ecrire(
        "representationMesure:Gauge\r\n"
        "QUADRILLAGESCHEMA:true\r\n"
        "quadrillageGraphe:yes\n"
        "normeSchema: normeEU\n"
        "garbage\n"
        "\n"
        ":value of no key\n"
        "unknownKey:1\n"
        "couleurFondOscillo:1,2\n"
        "couleurQuadrillageOscillo:300,-5,7.9\n"
        "CouleurQuadrillageSchema:a,b,c\n"
        "anglesAffichesEnDegre:TRUE\n"
        "dessinerBornesComposants:false\n"
        "dessinerBornesComposants:true\n"
        "fichierRecent:Disk:Folder:File\n"
        "FICHIERRECENT:/home/u/b.zqn\n"
        "fichierRecent:/home/u/c.zqn");   // last line without a line end
    CPreferencesZandrup p(kNom, Dossier());
    // A text that is neither of the two known representations falls back to the default one.
    EXPECT_EQ(p.representationMesure(), "Appareil");
    // The key matches whatever its case, and the carriage return before the line end is not taken
    // as part of "true".
    EXPECT_TRUE(p.quadrillageSchema());
    // The default is true; any text other than "true", here "yes", turns the flag off.
    EXPECT_FALSE(p.quadrillageGraphe());
    // The space after the colon belongs to the value, and an unknown standard is kept as read,
    // unlike one passed to SetNormeSchema.
    EXPECT_EQ(p.normeSchema(), " normeEU");
    // Two components instead of three give black, not the default colour 250,254,254.
    EXPECT_EQ(p.couleurFondOscillo(), platform::Color(0, 0, 0));
    // Each component is bounded to 0..255 and loses its fraction: 300 becomes 255, -5 becomes 0
    // and 7.9 becomes 7.
    EXPECT_EQ(p.couleurQuadrillageOscillo(), platform::Color(255, 0, 7));
    EXPECT_EQ(p.couleurQuadrillageSchema(), platform::Color(0, 0, 0));
    EXPECT_TRUE(p.anglesAffichesEnDegre());
    EXPECT_TRUE(p.dessinerBornesComposants());   // the later line wins
    // Repeated lines add up here instead of replacing each other, in file order. The line is cut
    // at its first colon, so the others stay in the path.
    EXPECT_EQ(p.GetCheminsAccesFichiersRecents(),
              (std::vector<std::string>{"Disk:Folder:File", "/home/u/b.zqn", "/home/u/c.zqn"}));
}

TEST_F(Preferences, DigitCountFromTheFileIsKeptWithinThreeToSix) {
    // The number is cut to an integer, then held within 3..6: 4.7 gives 4, 12 gives 6, and a text
    // that is no number gives 3. 1e300 must be bounded before any conversion to int, which cannot
    // hold it. Unlike in the standard's name, a leading space does no harm.
    struct Cas { const char* valeur; int attendu; };
    for (const Cas& c : {Cas{"12", 6}, Cas{"1", 3}, Cas{"abc", 3}, Cas{"5", 5}, Cas{"4.7", 4}, Cas{"-4", 3},
                         Cas{"", 3}, Cas{"nan", 3}, Cas{"1e300", 6}, Cas{" 6", 6}}) {
        // The object of the previous turn has already written its file back when the loop body
        // ended, so this text replaces it.
        Ecrire(std::string("nombreChiffresSignificatifs:") + c.valeur + "\n");
        CPreferencesZandrup p(kNom, Dossier());
        EXPECT_EQ(p.nombreChiffresSignificatifs(), c.attendu) << c.valeur;
    }
}

TEST_F(Preferences, RepresentationFromTheFile) {
    // "fleche" is accepted as a match that ignores case, and is given back in the case of the
    // file.
    for (const char* v : {"Fleche", "Appareil", "fleche"}) {
        Ecrire(std::string("representationMesure:") + v + "\n");
        CPreferencesZandrup p(kNom, Dossier());
        EXPECT_EQ(p.representationMesure(), v);
    }
}

TEST_F(Preferences, WrittenBackOnDestructionInKeyOrderWithUnknownLinesGone) {
    Ecrire("fichierRecent:/a\nunknown:1\nquadrillageGraphe:yes\nnombreChiffresSignificatifs:12\n");
    {
        // The inner block ends the object's life, and with it comes the writing that the rest of
        // the test reads.
        CPreferencesZandrup p(kNom, Dossier());
        p.SetCheminsAccesFichiersRecents({"/x/one.zqn", "/x/two:three.zqn"});
        p.SetAnglesAffichesEnDegre(false);
    }
    std::vector<std::string> attendu = kLignesParDefaut;
    // The 12 in the file was brought down to 6 on reading, so the bounded value is what gets
    // written.
    attendu[4] = "nombreChiffresSignificatifs:6";
    attendu[5] = "quadrillageGraphe:yes";   // unchanged by any setter, so written as read
    attendu[8] = "anglesAffichesEnDegre:false";
    // The list passed to the setter replaces the one read, so "/a" is gone.
    attendu.push_back("fichierRecent:/x/one.zqn");
    attendu.push_back("fichierRecent:/x/two:three.zqn");
    EXPECT_EQ(Lire(), Texte(attendu));
}

TEST_F(Preferences, EmptyFileGivesDefaultsAndIsRewrittenWithEveryKey) {
    Ecrire("");
    {
        CPreferencesZandrup p(kNom, Dossier());
        EXPECT_EQ(p.nombreChiffresSignificatifs(), 3);
        EXPECT_EQ(Lire(), "");   // read, not rewritten, at start-up
    }
    // Destruction writes the complete set of keys even though no setter was called.
    EXPECT_EQ(Lire(), Texte(kLignesParDefaut));
}

// A file copied from another machine or touched under a wrong clock may bear a date
// in the future: the changes of the run are written back all the same.
TEST_F(Preferences, FileDatedInTheFutureIsWrittenBackAllTheSame) {
    // One hour covers a small clock error, the other value about thirty years.
    for (auto decalage : {std::chrono::hours(1), std::chrono::hours(24 * 365 * 30)}) {
        Ecrire("nombreChiffresSignificatifs:4\n");
        // This has to follow Ecrire, since writing the file sets its date to the present.
        std::filesystem::last_write_time(Fichier(), std::filesystem::file_time_type::clock::now() + decalage);
        {
            CPreferencesZandrup p(kNom, Dossier());
            EXPECT_EQ(p.nombreChiffresSignificatifs(), 4);
            p.SetNombreChiffresSignificatifs(5);
        }
        std::vector<std::string> attendu = kLignesParDefaut;
        attendu[4] = "nombreChiffresSignificatifs:5";
        EXPECT_EQ(Lire(), Texte(attendu));
        // A second object checks that the file written is also read back, not just that its text
        // is right.
        CPreferencesZandrup relu(kNom, Dossier());
        EXPECT_EQ(relu.nombreChiffresSignificatifs(), 5);
    }
}

TEST_F(Preferences, FileRemovedDuringTheRunIsNotRecreated) {
    {
        CPreferencesZandrup p(kNom, Dossier());
        // The removal must come after construction, because a file missing at that moment is
        // created.
        std::filesystem::remove(Fichier());
    }
    EXPECT_FALSE(std::filesystem::exists(Fichier()));
}

TEST_F(Preferences, FileTooLargeToReadIsLeftAlone) {
    // The valid first line puts the file 30 bytes over the limit.
    std::string gros = "nombreChiffresSignificatifs:5\n" + std::string(CPreferences::kTailleMaxFichier, 'x');
    Ecrire(gros);
    {
        CPreferencesZandrup p(kNom, Dossier());
        // The default and not 5: a file over the limit is ignored as a whole, its valid first line
        // included.
        EXPECT_EQ(p.nombreChiffresSignificatifs(), 3);
    }
    // The object has been destroyed by now, and its default values did not overwrite the content
    // it could not read.
    EXPECT_EQ(Lire(), gros);
}

TEST_F(Preferences, RecentPathWithALineEndIsNotWritten) {
    {
        CPreferencesZandrup p(kNom, Dossier());
        // Written as it stands, the second path would split into two lines, and the next start
        // would take the second one as a setting of the standard.
        p.SetCheminsAccesFichiersRecents({"/a.zqn", "/b\nnormeSchema:normeEU", "/c.zqn"});
        // The list in memory keeps the path; it is dropped when the file is written.
        EXPECT_EQ(p.GetCheminsAccesFichiersRecents().size(), 3u);
    }
    CPreferencesZandrup relu(kNom, Dossier());
    EXPECT_EQ(relu.normeSchema(), "normeUS");
    EXPECT_EQ(relu.GetCheminsAccesFichiersRecents(), (std::vector<std::string>{"/a.zqn", "/c.zqn"}));
}

TEST(PreferencesValeurs, SettersNotifyOnlyRealChanges) {
    CPreferencesZandrup p;
    Ecoute e;
    e.Brancher(p);
    p.SetQuadrillageSchema(false);                       // already false
    p.SetCouleurQuadrillageSchema({232, 239, 245});      // already that colour
    // The comparison ignores case for both text settings, so the value and the listener are left
    // alone.
    p.SetNormeSchema("NORMEUS");                         // equal, ignoring case
    p.SetRepresentationMesure("appareil");
    EXPECT_TRUE(e.cles.empty());

    p.SetQuadrillageSchema(true);
    p.SetCouleurFondOscillo({1, 2, 3});
    p.SetNormeSchema("normeEU");
    p.SetRepresentationMesure("Fleche");
    p.SetDessinerBornesComposants(false);
    p.SetQuadrillageGraphe(false);
    p.SetCouleurQuadrillageGraphe({4, 5, 6});
    p.SetAnglesAffichesEnDegre(false);
    p.SetQuadrillageOscillo(false);
    p.SetCouleurQuadrillageOscillo({7, 8, 9});
    p.SetCouleurQuadrillageSchema({10, 11, 12});
    // Keys are compared in the order of the calls: each setter notifies once, under the same key
    // as in the file.
    EXPECT_EQ(e.cles, (std::vector<std::string>{"quadrillageSchema", "couleurFondOscillo", "normeSchema",
                                                "representationMesure", "dessinerBornesComposants",
                                                "quadrillageGraphe", "couleurQuadrillageGraphe",
                                                "anglesAffichesEnDegre", "quadrillageOscillo",
                                                "couleurQuadrillageOscillo", "couleurQuadrillageSchema"}));
    EXPECT_TRUE(p.quadrillageSchema());
    EXPECT_EQ(p.couleurFondOscillo(), platform::Color(1, 2, 3));
    EXPECT_EQ(p.normeSchema(), "normeEU");
    EXPECT_EQ(p.representationMesure(), "Fleche");
    EXPECT_FALSE(p.anglesAffichesEnDegre());
    EXPECT_EQ(p.couleurQuadrillageSchema(), platform::Color(10, 11, 12));
}

TEST(PreferencesValeurs, DigitCountSetterClampsAndAlwaysNotifies) {
    CPreferencesZandrup p;
    Ecoute e;
    e.Brancher(p);
    struct Cas { int n, attendu; };
    // The first case sets the 3 already in force and still counts, hence five notifications for
    // five calls. 9 is brought down to 6, while 0 and -100 are raised to 3.
    for (const Cas& c : {Cas{3, 3}, Cas{9, 6}, Cas{0, 3}, Cas{-100, 3}, Cas{4, 4}}) {
        p.SetNombreChiffresSignificatifs(c.n);
        EXPECT_EQ(p.nombreChiffresSignificatifs(), c.attendu) << c.n;
    }
    EXPECT_EQ(e.cles.size(), 5u);
    for (const auto& c : e.cles) EXPECT_EQ(c, "nombreChiffresSignificatifs");
}

TEST(PreferencesValeurs, StandardOutsideTheTwoBecomesUSAndIsApplied) {
    CPreferencesZandrup p;
    Ecoute e;
    e.Brancher(p);
    // The text given is not the one in force, so the key is notified, although the fallback leaves
    // normeUS as it was. The representation below behaves the same way.
    p.SetNormeSchema("normeFR");
    EXPECT_EQ(p.normeSchema(), "normeUS");
    EXPECT_EQ(e.cles, std::vector<std::string>{"normeSchema"});
    p.SetRepresentationMesure("Gauge");
    EXPECT_EQ(p.representationMesure(), "Appareil");
    EXPECT_EQ(e.cles.back(), "representationMesure");
}

TEST(PreferencesValeurs, ResetAppliesOnlyWhatChangesAndAlwaysTheDigitCount) {
    CPreferencesZandrup p;
    Ecoute e;
    e.Brancher(p);
    p.ResetPreferencesParDefaut();
    // Nothing differs from the defaults here, and the digit count goes through although it is
    // already 3.
    EXPECT_EQ(e.cles, std::vector<std::string>{"nombreChiffresSignificatifs"});

    p.SetQuadrillageSchema(true);
    p.SetCouleurFondOscillo({0, 0, 0});
    p.SetRepresentationMesure("Fleche");
    p.SetAnglesAffichesEnDegre(false);
    p.SetNormeSchema("normeEU");
    p.SetCheminsAccesFichiersRecents({"/r.zqn"});
    // Forgets the keys notified by the setters above, so that what follows comes from the reset
    // alone.
    e.cles.clear();
    p.ResetPreferencesParDefaut();
    // The order is that of the reset, not of the setters above. Settings still at their default,
    // such as the graph grid, are absent, and the digit count appears though it was not changed.
    EXPECT_EQ(e.cles, (std::vector<std::string>{"normeSchema", "quadrillageSchema", "couleurFondOscillo",
                                                "representationMesure", "nombreChiffresSignificatifs",
                                                "anglesAffichesEnDegre"}));
    std::vector<std::string> attendu = kLignesParDefaut;
    attendu.push_back("fichierRecent:/r.zqn");   // the recent paths stay
    EXPECT_EQ(p.LignesFichier(), attendu);
    EXPECT_EQ(p.GetCheminsAccesFichiersRecents(), std::vector<std::string>{"/r.zqn"});
}

TEST(PreferencesValeurs, RecentPathsAreCopies) {
    CPreferencesZandrup p;
    std::vector<std::string> l = {"/a", "/b"};
    p.SetCheminsAccesFichiersRecents(l);
    // Neither a change to the list passed in nor one to the list returned reaches the object.
    l.push_back("/c");
    std::vector<std::string> lus = p.GetCheminsAccesFichiersRecents();
    lus.clear();
    EXPECT_EQ(p.GetCheminsAccesFichiersRecents(), (std::vector<std::string>{"/a", "/b"}));
}

TEST(PreferencesFichier, LineSplitting) {
    CPreferencesZandrup p;
    struct Cas { const char* ligne; const char* cle; const char* valeur; };
    // A line without a colon gives its whole text as both key and value; otherwise the first colon
    // separates them and spaces are kept.
    for (const Cas& c : {Cas{"couleurQuadrillageSchema:232,239,245", "couleurQuadrillageSchema", "232,239,245"},
                         Cas{"fichierRecent:Disk:Folder:File", "fichierRecent", "Disk:Folder:File"},
                         Cas{"normeSchema", "normeSchema", "normeSchema"}, Cas{":x", "", "x"},
                         Cas{"normeSchema: normeEU", "normeSchema", " normeEU"}, Cas{"", "", ""},
                         Cas{"k:", "k", ""}}) {
        EXPECT_EQ(p.NomDeLaPreference(c.ligne), c.cle) << c.ligne;
        EXPECT_EQ(p.ValeurDeLaPreference(c.ligne), c.valeur) << c.ligne;
    }
}

TEST(PreferencesFichier, ColourTexts) {
    CPreferencesZandrup p;
    EXPECT_EQ(p.ColorToString({0, 0, 0}), "0,0,0");
    EXPECT_EQ(p.ColorToString({250, 254, 254}), "250,254,254");
    EXPECT_EQ(p.StringToColor("250,254,254"), platform::Color(250, 254, 254));
    // Exactly three components are needed; a fourth spoils the colour just as a missing third
    // does.
    for (const char* t : {"1,2", "1,2,3,4", "", "a,b,c"}) EXPECT_EQ(p.StringToColor(t), platform::Color()) << t;
    // Components are read one by one: 7.9 is cut to 7, "x" counts as 0 without spoiling its
    // neighbours, and 1e9 is bounded to 255.
    EXPECT_EQ(p.StringToColor("7.9,x,1e9"), platform::Color(7, 0, 255));
}
