// Links opened through QtGui's desktop services.
#include <QDesktopServices>
#include <QUrl>

#include "platform/Liens.h"

namespace platform {

namespace {

// A function-local static is built on the first call, so another file's static initialiser can
// already use it. It stays empty until SetOuvreurLiens fills it.
std::function<void(const std::string&)>& Ouvreur() {
    static std::function<void(const std::string&)> o;
    return o;
}

} // namespace

bool LienAcceptable(const std::string& lien) {
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(lien), QUrl::StrictMode);
    // The blank test reads the raw text, before any URL parsing could change it.
    if (!url.isValid() || lien.find_first_of(" \t\r\n") != std::string::npos) return false;
    const QString schema = url.scheme();
    if (schema == "http" || schema == "https") return !url.host().isEmpty() && url.userInfo().isEmpty();
    if (schema != "mailto") return false;
    // One address: a local part, "@", a domain; no second recipient.
    const QString adresse = url.path();
    const qsizetype a = adresse.indexOf('@');
    // For the path "a@b", a is 1 and the size 3, so it passes; a missing "@" gives -1 and fails
    // the first test.
    return a > 0 && a == adresse.lastIndexOf('@') && a < adresse.size() - 1 && !adresse.contains(',') &&
           !adresse.contains(';') && url.host().isEmpty();
}

bool OuvrirLien(const std::string& lien) {
    if (!LienAcceptable(lien)) return false;
    if (const auto& o = Ouvreur()) o(lien);
    else QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(lien), QUrl::StrictMode));
    // True means the link was accepted and passed on, not that it opened.
    return true;
}

// Returns the previous opener so a caller can put it back; an empty function brings back the
// desktop services.
std::function<void(const std::string&)> SetOuvreurLiens(std::function<void(const std::string&)> ouvreur) {
    auto ancien = std::move(Ouvreur());
    Ouvreur() = std::move(ouvreur);
    return ancien;
}

} // namespace platform
