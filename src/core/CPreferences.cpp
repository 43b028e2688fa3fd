#include "core/CPreferences.h"

#include <cmath>

#include "platform/Cede.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// The leading number of a text as a colour component: fraction dropped, kept in 0..255.
int Composante(const std::string& texte) {
    double v = platform::Val(texte);
    if (std::isnan(v) || v < 0) return 0;
    if (v > 255) return 255;
    return static_cast<int>(v);
}

} // namespace

void CPreferences::Ouverture(const std::string& nomEtVersion, const std::string& dossier) {
    InitialisationPreferencesParDefaut();
    std::string nom = nomEtVersion + " Prefs";
    fichierPrefs = dossier.empty() ? std::string() : platform::CheminDans(dossier, nom);
    if (fichierPrefs.empty()) return;
    if (FichierPrefsExistant()) LectureFichier();
    else EcritureFichier();
}

void CPreferences::Fermeture() {
    // The file's modification date plays no part: a file copied from another machine
    // or touched under a wrong clock must not make every change of the run be lost.
    if (lectureEchouee || !FichierPrefsExistant()) return;
    EcritureFichier();
}

bool CPreferences::FichierPrefsExistant() const {
    return !fichierPrefs.empty() && platform::FichierExiste(fichierPrefs);
}

bool CPreferences::EcrireLignes(const std::vector<std::string>& lignes) {
    if (fichierPrefs.empty()) return false;
    std::string contenu;
    for (const std::string& l : lignes) {
        contenu += l;
        contenu += platform::EndOfLine;
    }
    return platform::EnregistrerFichier(fichierPrefs, contenu);
}

void CPreferences::EcritureFichier() {
    if (fichierPrefs.empty()) return;
    EcrireLignes({});
}

void CPreferences::LectureFichier() {
    if (!FichierPrefsExistant()) {
        InitialisationPreferencesParDefaut();
        return;
    }
    std::string contenu;
    if (!platform::LireFichier(fichierPrefs, contenu, kTailleMaxFichier)) {
        lectureEchouee = true;
        return;
    }
    // Lines end with LF, CR LF or CR; a last line without a line end still counts.
    size_t i = 0;
    const size_t n = contenu.size();
    while (i < n) {
        size_t fin = contenu.find_first_of("\r\n", i);
        if (fin == std::string::npos) fin = n;
        InitialisationPreference(contenu.substr(i, fin - i));
        platform::Cede();
        i = fin;
        if (i < n) i += (contenu[i] == '\r' && i + 1 < n && contenu[i + 1] == '\n') ? 2 : 1;
    }
}

std::string CPreferences::NomDeLaPreference(const std::string& ligne) const {
    size_t p = ligne.find(':');
    return p == std::string::npos ? ligne : ligne.substr(0, p);
}

std::string CPreferences::ValeurDeLaPreference(const std::string& ligne) const {
    size_t p = ligne.find(':');
    return p == std::string::npos ? ligne : ligne.substr(p + 1);
}

std::string CPreferences::ColorToString(platform::Color c) const {
    return platform::TexteEntier(c.red) + "," + platform::TexteEntier(c.green) + "," + platform::TexteEntier(c.blue);
}

platform::Color CPreferences::StringToColor(const std::string& texte) const {
    std::vector<std::string> champs = platform::Split(texte, ",");
    if (champs.size() != 3) return platform::Color();
    return platform::RGB(Composante(champs[0]), Composante(champs[1]), Composante(champs[2]));
}
