// Files through QtCore. The safe save writes a sibling temporary file and renames it
// over the target, so that a failure at any step leaves the old file as it was.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include "platform/Fichiers.h"

namespace platform {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::filesystem::path CheminFs(const QString& q) { return std::filesystem::path(q.toStdU16String()); }

// Forces the file's bytes to the disk, so that the rename never publishes a file
// whose content is still only in memory.
bool SynchroniserDisque(QFile& f) {
#ifdef Q_OS_UNIX
    return ::fsync(f.handle()) == 0;
#else
    (void)f;
    return true;
#endif
}

// Makes the rename itself durable (POSIX: sync the folder's entry list).
void SynchroniserDossier(const QString& dossier) {
#ifdef Q_OS_UNIX
    int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)dossier;
#endif
}

// Whether the file's mode lets no one this process counts as write it: the class
// that applies to the process (owner, group or others) has no write bit. The
// superuser, whom the system lets write anything, is held to the mode too: a file
// with no write bit at all is read-only for it.
bool LectureSeule(const QFileInfo& fichier) {
    const QFile::Permissions p = fichier.permissions();
#ifdef Q_OS_UNIX
    const uid_t uid = ::geteuid();
    if (uid == 0) return !(p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    if (fichier.ownerId() == uid) return !(p & QFile::WriteOwner);
    bool duGroupe = fichier.groupId() == ::getegid();
    if (!duGroupe) {
        const int n = ::getgroups(0, nullptr);
        std::vector<gid_t> groupes(static_cast<std::size_t>(std::max(n, 0)));
        const int m = n > 0 ? ::getgroups(n, groupes.data()) : 0;
        for (int k = 0; k < m && !duGroupe; ++k) duGroupe = groupes[static_cast<std::size_t>(k)] == fichier.groupId();
    }
    return !(p & (duGroupe ? QFile::WriteGroup : QFile::WriteOther));
#else
    return !(p & QFile::WriteUser);
#endif
}

// The folder of the last file chosen in a file dialog, for the session.
QString& DernierDossier() {
    static QString d;
    return d;
}

} // namespace

std::string DossierPreferences() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (d.isEmpty()) return {};
    if (!QDir().mkpath(d)) return {};
    return d.toStdString();
}

std::string CheminDans(const std::string& dossier, const std::string& nom) {
    if (dossier.empty()) return nom;
    return QDir(Q(dossier)).filePath(Q(nom)).toStdString();
}

bool FichierExiste(const std::string& chemin) {
    QFileInfo fi(Q(chemin));
    return fi.exists() && fi.isFile();
}

std::optional<int64_t> DateModification(const std::string& chemin) {
    QFileInfo fi(Q(chemin));
    if (!fi.exists()) return std::nullopt;
    return static_cast<int64_t>(fi.lastModified().toSecsSinceEpoch());
}

bool LireFichier(const std::string& chemin, std::string& contenu, std::size_t tailleMax) {
    contenu.clear();
    QFile f(Q(chemin));
    QFileInfo fi(f);
    if (!fi.exists() || !fi.isFile()) return false;
    if (static_cast<uint64_t>(fi.size()) > tailleMax) return false;
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The file's own size, plus one byte: a file that grew since the size check shows
    // it, and is refused once past the limit. Memory follows what is really read.
    QByteArray b;
    b.reserve(static_cast<qsizetype>(fi.size()) + 1);
    constexpr qint64 kMorceau = 1 << 20;
    for (;;) {
        const qint64 reste = static_cast<qint64>(tailleMax) + 1 - static_cast<qint64>(b.size());
        if (reste <= 0) return false;
        QByteArray morceau = f.read(std::min(kMorceau, std::max<qint64>(reste, 1)));
        if (f.error() != QFileDevice::NoError) return false;
        if (morceau.isEmpty()) break;
        b.append(morceau);
        if (static_cast<std::size_t>(b.size()) > tailleMax) return false;
    }
    contenu.assign(b.constData(), static_cast<std::size_t>(b.size()));
    return true;
}

std::string DossierDepartDialogues() {
    if (!DernierDossier().isEmpty() && QFileInfo(DernierDossier()).isDir()) return DernierDossier().toStdString();
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QFileInfo(d).isDir()) d = QDir::homePath();
    return d.toStdString();
}

void RetenirDossierDialogues(const std::string& cheminFichier) {
    if (cheminFichier.empty()) return;
    const QString dossier = QFileInfo(Q(cheminFichier)).absolutePath();
    if (QFileInfo(dossier).isDir()) DernierDossier() = dossier;
}

bool EnregistrerFichier(const std::string& chemin, const std::string& contenu) {
    QString cible = Q(chemin);
    // A link is followed, so that the file it names gets the new content and the link stays.
    if (QFileInfo(cible).isSymLink() && QFileInfo(cible).exists()) cible = QFileInfo(cible).canonicalFilePath();
    QFileInfo infoCible(cible);
    if (infoCible.fileName().isEmpty()) return false;
    const QString dossier = infoCible.absolutePath();
    if (!QFileInfo(dossier).isDir()) return false;
    // A file marked read-only is not replaced, though the rename in its folder could.
    if (infoCible.isFile() && LectureSeule(infoCible)) return false;

    // A fresh, unique temporary name beside the target (same folder, so the rename
    // stays on one file system and is atomic).
    QFile temp;
    bool ouvert = false;
    for (int essai = 0; essai < 16 && !ouvert; ++essai) {
        QString nom = QStringLiteral(".%1.%2.tmp")
                          .arg(infoCible.fileName())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        temp.setFileName(QDir(dossier).filePath(nom));
        ouvert = temp.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!ouvert) return false;

    auto abandon = [&temp]() {
        temp.close();
        temp.remove();
        return false;
    };

    const char* p = contenu.data();
    qint64 reste = static_cast<qint64>(contenu.size());
    while (reste > 0) {
        qint64 n = temp.write(p, reste);
        if (n <= 0) return abandon();
        p += n;
        reste -= n;
    }
    if (!temp.flush() || !SynchroniserDisque(temp)) return abandon();
    temp.close();
    if (temp.error() != QFileDevice::NoError) return abandon();

    // The new file keeps the mode bits of the one it replaces, exactly (Qt's own
    // permissions would add the owner's the process has).
    if (infoCible.isFile()) {
        std::error_code em;
        const auto mode = std::filesystem::status(CheminFs(cible), em).permissions();
        if (!em) std::filesystem::permissions(CheminFs(temp.fileName()), mode, em);
    }

    // The rename replaces a file atomically; it fails (and the target stays as it
    // was) when the target is a folder or cannot be replaced.

    std::error_code ec;
    std::filesystem::rename(CheminFs(temp.fileName()), CheminFs(cible), ec);
    if (ec) {
        temp.remove();
        return false;
    }
    SynchroniserDossier(dossier);
    return true;
}

} // namespace platform
