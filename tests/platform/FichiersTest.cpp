// Preferences folder, bounded reading, safe save, desktop colour and screen size.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/Fichiers.h"
#include "platform/Systeme.h"

namespace {

// Reads through the raw stream buffer, so no byte is skipped or translated. A file that cannot be
// opened also gives an empty string: a comparison with "" alone does not prove that the file
// exists.
std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces whatever the file held. The stream closes when the function returns, so the bytes are
// in the file before the caller's next step.
void Ecrire(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary);
    f << contenu;
}

// Names of the entries of a folder, hidden ones included.
QStringList Entrees(const QString& dossier) {
    // Hidden entries matter here: a temporary file left behind under a dot name would otherwise go
    // unnoticed. Sorting by name lets the result be compared with a literal list.
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// Each test gets its own fixture, hence a new empty folder that is deleted with its content when
// the test ends. That is why a test can compare the folder's whole listing.
class Fichiers : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Chemin(const std::string& nom) { return platform::CheminDans(dir.path().toStdString(), nom); }
};

} // namespace

TEST_F(Fichiers, SafeSaveCreatesThenReplacesWithExactBytesAndLeavesNoTemporary) {
    ASSERT_TRUE(dir.isValid());
    const std::string cible = Chemin("Zandrup 2.5 Prefs");
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would stop after the 5 bytes that precede it. The line ending and the two bytes above
    // 127 would show any text conversion.
    const std::string octets("a:b\r\n\0\xff\xfe end", 12);
    ASSERT_TRUE(platform::EnregistrerFichier(cible, octets));
    EXPECT_EQ(Lire(cible), octets);
    ASSERT_TRUE(platform::EnregistrerFichier(cible, "short"));
    EXPECT_EQ(Lire(cible), "short");
    ASSERT_TRUE(platform::EnregistrerFichier(cible, ""));
    EXPECT_EQ(Lire(cible), "");
    // This also completes the empty save above, since Lire gives "" for a missing file too: the
    // name must still be listed.
    EXPECT_EQ(Entrees(dir.path()), QStringList{"Zandrup 2.5 Prefs"});
}

TEST_F(Fichiers, SafeSaveRefusesAMissingFolder) {
    const std::string cible = Chemin("absent/file");
    EXPECT_FALSE(platform::EnregistrerFichier(cible, "x"));
    // The missing parent folder has not been created by the attempt either.
    EXPECT_TRUE(Entrees(dir.path()).isEmpty());
}

TEST_F(Fichiers, FailedRenameLeavesTheTargetAndNoTemporary) {
    // The target is a folder: the temporary file is written, the rename fails.
    const std::string cible = Chemin("target");
    ASSERT_TRUE(QDir(dir.path()).mkdir("target"));
    // The file inside shows that the folder standing in the way is neither emptied nor replaced.
    Ecrire(cible + "/inside", "kept");
    EXPECT_FALSE(platform::EnregistrerFichier(cible, "new content"));
    EXPECT_EQ(Lire(cible + "/inside"), "kept");
    EXPECT_EQ(Entrees(dir.path()), QStringList{"target"});
    EXPECT_EQ(Entrees(QString::fromStdString(cible)), QStringList{"inside"});
}

#ifdef __linux__
TEST_F(Fichiers, FailedWriteKeepsTheOldFile) {
    // A file-size limit makes the writes of a large content fail (even for root).
    const std::string cible = Chemin("doc");
    Ecrire(cible, "old content");
    struct rlimit ancienne {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    // Going past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error that the save can report.
    auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = ancienne;
    // Only the soft limit is lowered; the hard one stays as copied, so an ordinary user may raise
    // the soft limit again. The 100000 bytes saved below far exceed 4096.
    petite.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    // The result is kept and checked only once the limit and the signal are back, because both
    // apply to the whole process, including anything the test program itself writes to a file.
    bool ok = platform::EnregistrerFichier(cible, std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancienSignal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Lire(cible), "old content");
    EXPECT_EQ(Entrees(dir.path()), QStringList{"doc"});
}
#endif

#ifdef __linux__
// A file whose mode has no write bit is not replaced, though its folder would let the
// rename do it, for the superuser too: its bytes, its mode and the folder stay as they
// were. The same through a link to it. A writable file keeps its own mode.
TEST_F(Fichiers, SafeSaveRefusesAReadOnlyFile) {
    using std::filesystem::perms;
    const std::string cible = Chemin("lu.zqn");
    const std::string lien = Chemin("lien.zqn");
    Ecrire(cible, "old content");
    std::filesystem::permissions(cible, perms::owner_read | perms::group_read | perms::others_read);
    std::filesystem::create_symlink(cible, lien);
    // The target is read-only on both passes; the second reaches it through the link, which must
    // neither be replaced by a plain file nor hide the target's mode.
    for (const std::string& chemin : {cible, lien}) {
        SCOPED_TRACE(chemin);
        EXPECT_FALSE(platform::EnregistrerFichier(chemin, "new content"));
        EXPECT_EQ(Lire(cible), "old content");
        EXPECT_EQ(std::filesystem::status(cible).permissions(), perms::owner_read | perms::group_read | perms::others_read);
        EXPECT_TRUE(std::filesystem::is_symlink(lien));
        EXPECT_EQ(Entrees(dir.path()), (QStringList{"lien.zqn", "lu.zqn"}));
    }
    // Writable by its group only, as the superuser: written, the mode kept.
    const perms groupe = perms::owner_read | perms::group_read | perms::group_write;
    std::filesystem::permissions(cible, groupe);
    // The owner has no write bit in this mode, only the group has. The outcome is checked for the
    // superuser alone; for another user the test expects nothing.
    if (::geteuid() == 0) {
        ASSERT_TRUE(platform::EnregistrerFichier(cible, "new content"));
        EXPECT_EQ(Lire(cible), "new content");
        EXPECT_EQ(std::filesystem::status(cible).permissions(), groupe);
    }
    // With the owner's write bit back, the save must succeed for any user, and the mode must still
    // be the one set here, not that of a newly created file.
    std::filesystem::permissions(cible, perms::owner_read | perms::owner_write);
    ASSERT_TRUE(platform::EnregistrerFichier(cible, "third"));
    EXPECT_EQ(Lire(cible), "third");
    EXPECT_EQ(std::filesystem::status(cible).permissions(), perms::owner_read | perms::owner_write);
}
#endif

TEST_F(Fichiers, SafeSaveThroughALinkKeepsTheLink) {
    const std::string vrai = Chemin("real");
    const std::string lien = Chemin("link");
    Ecrire(vrai, "old");
    std::filesystem::create_symlink(vrai, lien);
    // A rename onto the link's own path would turn the link into a plain file and leave "old" in
    // the real one. The two checks below catch each half of that.
    ASSERT_TRUE(platform::EnregistrerFichier(lien, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(lien));
    EXPECT_EQ(Lire(vrai), "new");
}

TEST_F(Fichiers, ReadingIsBoundedAndExact) {
    const std::string chemin = Chemin("f");
    const std::string octets("12345\0\n", 7);
    Ecrire(chemin, octets);
    // Starts non-empty to show that a read replaces the string instead of appending to it.
    std::string lu = "garbage";
    EXPECT_TRUE(platform::LireFichier(chemin, lu, 7));
    EXPECT_EQ(lu, octets);
    // The limit is inclusive: 7 bytes pass with a limit of 7 and fail with 6. A refused read
    // empties the output, so no truncated content remains.
    EXPECT_FALSE(platform::LireFichier(chemin, lu, 6));
    EXPECT_EQ(lu, "");
    EXPECT_FALSE(platform::LireFichier(Chemin("missing"), lu, 100));
    EXPECT_FALSE(platform::LireFichier(dir.path().toStdString(), lu, 100));   // a folder
}

// The memory taken is the file's own size: a limit far beyond any memory still
// reads a small file, and a file of several read chunks comes back exact.
TEST_F(Fichiers, ReadingTakesTheFileSizeNotTheLimit) {
    const std::string petit = Chemin("petit");
    Ecrire(petit, "abc");
    std::string lu;
    // The limit is 2^44 bytes, 16 TiB: reserving that much before reading would fail.
    EXPECT_TRUE(platform::LireFichier(petit, lu, std::size_t{1} << 44));
    EXPECT_EQ(lu, "abc");
    // 3145745 bytes: the 17 beyond three times 2^20 leave a partial last piece for any chunk size
    // that is a power of two.
    std::string grand(3 * (1 << 20) + 17, '\0');
    // The values run 0, 131, 11 and so on, repeating every 251 bytes. As 251 divides no power of
    // two, chunks of such a size that were swapped or read twice would not match.
    for (std::size_t k = 0; k < grand.size(); ++k) grand[k] = static_cast<char>((k * 131) % 251);
    const std::string chemin = Chemin("grand");
    Ecrire(chemin, grand);
    EXPECT_TRUE(platform::LireFichier(chemin, lu, std::size_t{1} << 44));
    EXPECT_EQ(lu, grand);
    EXPECT_TRUE(platform::LireFichier(chemin, lu, grand.size()));
    EXPECT_EQ(lu.size(), grand.size());
    EXPECT_FALSE(platform::LireFichier(chemin, lu, grand.size() - 1));
    EXPECT_TRUE(lu.empty());
}

// File dialogs start in the documents folder, then in the folder of the last file
// chosen while it exists.
TEST_F(Fichiers, DialogsStartInTheDocumentsFolderThenTheLastOne) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Must be read before a folder is retained below, as the retained one then takes precedence.
    // The value serves again at the end as the expected fallback.
    const std::string depart = platform::DossierDepartDialogues();
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) EXPECT_EQ(QString::fromStdString(depart), documents);
    else EXPECT_EQ(QString::fromStdString(depart), QDir::homePath());
    EXPECT_NE(QString::fromStdString(depart), QDir::currentPath());
    QDir(dir.path()).mkdir("sous");
    const std::string dossier = Chemin("sous");
    // A file's path is passed and its folder is what is retained. The file itself is never
    // created, so it need not exist.
    platform::RetenirDossierDialogues(platform::CheminDans(dossier, "circuit.zqn"));
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(QFileInfo(QString::fromStdString(platform::DossierDepartDialogues())).canonicalFilePath(),
              QFileInfo(QString::fromStdString(dossier)).canonicalFilePath());
    // Gone: back to the documents folder.
    QDir(QString::fromStdString(dossier)).removeRecursively();
    EXPECT_EQ(platform::DossierDepartDialogues(), depart);
}

TEST_F(Fichiers, ExistenceAndModificationDate) {
    const std::string chemin = Chemin("f");
    EXPECT_FALSE(platform::FichierExiste(chemin));
    EXPECT_FALSE(platform::DateModification(chemin).has_value());
    Ecrire(chemin, "x");
    EXPECT_TRUE(platform::FichierExiste(chemin));
    EXPECT_FALSE(platform::FichierExiste(dir.path().toStdString()));
    // Two hours ahead, the date cannot be confused with the moment the file was written.
    auto future = std::filesystem::file_time_type::clock::now() + std::chrono::hours(2);
    std::filesystem::last_write_time(chemin, future);
    auto date = platform::DateModification(chemin);
    ASSERT_TRUE(date.has_value());
    auto maintenant =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The file clock and the system clock may count from different origins, so this checks the
    // conversion to seconds since the Unix epoch. The 5 seconds absorb rounding and the time
    // between the two clock readings.
    EXPECT_NEAR(static_cast<double>(*date - maintenant), 7200.0, 5.0);
}

TEST_F(Fichiers, PreferencesFolderIsTheUserConfigurationFolder) {
    QByteArray ancien = qgetenv("XDG_CONFIG_HOME");
    QString dossier = dir.path() + "/config";
    qputenv("XDG_CONFIG_HOME", dossier.toUtf8());
    std::string d = platform::DossierPreferences();
    // A null value means the variable was not set, which differs from set but empty, so it is
    // removed rather than set to "". This is done before the checks so that later tests find the
    // environment unchanged.
    if (ancien.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", ancien);
    EXPECT_EQ(d, dossier.toStdString());
    EXPECT_TRUE(QDir(dossier).exists());   // created when missing
}

TEST(Systeme, HighlightColourFollowsThePalette) {
    QPalette ancienne = QGuiApplication::palette();
    // Two colours, set one after the other, rule out a fixed answer or one remembered from the
    // first call.
    for (QColor c : {QColor(10, 20, 30), QColor(200, 100, 50)}) {
        QPalette p = ancienne;
        p.setColor(QPalette::Highlight, c);
        QGuiApplication::setPalette(p);
        EXPECT_EQ(platform::CouleurSurlignage(), platform::Color(static_cast<uint8_t>(c.red()),
                                                                 static_cast<uint8_t>(c.green()),
                                                                 static_cast<uint8_t>(c.blue())));
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    QGuiApplication::setPalette(ancienne);
}

TEST(Systeme, AvailableScreenSizeIsThePrimaryScreens) {
    platform::TailleEcran t = platform::TailleEcranDisponible();
    QRect r = QGuiApplication::primaryScreen()->availableGeometry();
    // Rules out an equality that would hold merely because both widths are zero.
    EXPECT_GT(t.largeur, 0);
    EXPECT_EQ(t.largeur, r.width());
    EXPECT_EQ(t.hauteur, r.height());
}
