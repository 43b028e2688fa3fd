/*
 * Holds the settings as text and moves them between the preferences file, the fields and the
 * application. Construction runs Ouverture, which sets the defaults and then either feeds each
 * file line to InitialisationPreference or creates the file from LignesFichier; destruction runs
 * Fermeture, which writes the same kind of lines back. Getters parse the stored text at each call,
 * while the setters of the twelve values store text and then notify through Appliquer. Reading the
 * file assigns the fields directly and so notifies nothing.
 */
#include "core/CPreferencesZandrup.h"

#include <cmath>

#include "platform/Cede.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// The numeric value of a text as an integer, its fraction dropped; 0 when the text
// starts with no number.
int EntierDe(const std::string& texte) {
    double v = platform::Val(texte);
    // NaN is tested first because both comparisons below are false for it. The range is cut before
    // the cast, since converting a double that does not fit in an int is undefined behaviour.
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

bool Egal(const std::string& a, const char* b) { return platform::TexteEgal(a, b); }

} // namespace

CPreferencesZandrup::CPreferencesZandrup() { Ouverture(std::string(), std::string()); }

CPreferencesZandrup::CPreferencesZandrup(const std::string& nomEtVersion) {
    Ouverture(nomEtVersion, platform::DossierPreferences());
}

CPreferencesZandrup::CPreferencesZandrup(const std::string& nomEtVersion, const std::string& dossier) {
    Ouverture(nomEtVersion, dossier);
}

// The write must start here: once the base destructor runs, these fields are gone and a virtual
// call reaches the base EcritureFichier, which would leave the file empty.
CPreferencesZandrup::~CPreferencesZandrup() { Fermeture(); }

void CPreferencesZandrup::Appliquer(const std::string& cle) {
    // Calling an empty std::function throws std::bad_function_call; the test lets the setters work
    // while no listener is attached.
    if (appliquerPreference) appliquerPreference(cle);
}

// Any text other than "true", in whatever letter case, counts as false, so an unreadable value in
// the file turns the option off.
bool CPreferencesZandrup::LireBooleen(const std::string& texte) const { return Egal(texte, "true"); }

void CPreferencesZandrup::EcrireBooleen(std::string& champ, bool v, const char* cle) {
    // Compares meanings rather than texts: a field read from the file as "TRUE" or "yes" keeps
    // that spelling when v agrees with it, and nothing is notified.
    if (v == LireBooleen(champ)) return;
    champ = v ? "true" : "false";
    Appliquer(cle);
}

void CPreferencesZandrup::EcrireCouleur(std::string& champ, platform::Color c, const char* cle) {
    std::string t = ColorToString(c);
    // Here the texts are compared, not the colours: a field read as "0232,239,245" differs from
    // "232,239,245", so it is rewritten and notified although the colour is the same.
    if (platform::TexteEgal(t, champ)) return;
    champ = t;
    Appliquer(cle);
}

// ---- values ----

std::string CPreferencesZandrup::normeSchema() const { return pNormeSchema; }

void CPreferencesZandrup::SetNormeSchema(const std::string& v) {
    if (platform::TexteEgal(v, pNormeSchema)) return;
    // The test above looks at v before this fallback, so an unknown name is notified even if
    // "normeUS" was already in force. A known name is stored in the caller's letter case, so code
    // that reads it back has to ignore case.
    pNormeSchema = (Egal(v, "normeEU") || Egal(v, "normeUS")) ? v : std::string("normeUS");
    Appliquer("normeSchema");
}

bool CPreferencesZandrup::quadrillageSchema() const { return LireBooleen(pQuadrillageSchema); }
void CPreferencesZandrup::SetQuadrillageSchema(bool v) { EcrireBooleen(pQuadrillageSchema, v, "quadrillageSchema"); }

platform::Color CPreferencesZandrup::couleurQuadrillageSchema() const { return StringToColor(pCouleurQuadrillageSchema); }
void CPreferencesZandrup::SetCouleurQuadrillageSchema(platform::Color c) {
    EcrireCouleur(pCouleurQuadrillageSchema, c, "couleurQuadrillageSchema");
}

std::string CPreferencesZandrup::representationMesure() const { return pRepresentationMesure; }

void CPreferencesZandrup::SetRepresentationMesure(const std::string& v) {
    if (platform::TexteEgal(v, pRepresentationMesure)) return;
    pRepresentationMesure = (Egal(v, "Appareil") || Egal(v, "Fleche")) ? v : std::string("Appareil");
    Appliquer("representationMesure");
}

// No clamping is done on reading. The defaults, the setter and InitialisationPreference each keep
// the stored number within 3 to 6, and any new code that writes this field must do the same.
int CPreferencesZandrup::nombreChiffresSignificatifs() const { return EntierDe(pNombreChiffresSignificatifs); }

void CPreferencesZandrup::SetNombreChiffresSignificatifs(int n) {
    if (n < 3) n = 3;
    if (n > 6) n = 6;
    // The clamped number is stored without comparing it with the old one: 9 becomes "6" and is
    // notified even if 6 was already in force.
    pNombreChiffresSignificatifs = platform::TexteEntier(n);
    Appliquer("nombreChiffresSignificatifs");
}

bool CPreferencesZandrup::quadrillageGraphe() const { return LireBooleen(pQuadrillageGraphe); }
void CPreferencesZandrup::SetQuadrillageGraphe(bool v) { EcrireBooleen(pQuadrillageGraphe, v, "quadrillageGraphe"); }

platform::Color CPreferencesZandrup::couleurQuadrillageGraphe() const { return StringToColor(pCouleurQuadrillageGraphe); }
void CPreferencesZandrup::SetCouleurQuadrillageGraphe(platform::Color c) {
    EcrireCouleur(pCouleurQuadrillageGraphe, c, "couleurQuadrillageGraphe");
}

bool CPreferencesZandrup::dessinerBornesComposants() const { return LireBooleen(pDessinerBornesComposants); }
void CPreferencesZandrup::SetDessinerBornesComposants(bool v) {
    EcrireBooleen(pDessinerBornesComposants, v, "dessinerBornesComposants");
}

bool CPreferencesZandrup::anglesAffichesEnDegre() const { return LireBooleen(pAnglesAffichesEnDegre); }
void CPreferencesZandrup::SetAnglesAffichesEnDegre(bool b) {
    EcrireBooleen(pAnglesAffichesEnDegre, b, "anglesAffichesEnDegre");
}

bool CPreferencesZandrup::quadrillageOscillo() const { return LireBooleen(pQuadrillageOscillo); }
void CPreferencesZandrup::SetQuadrillageOscillo(bool v) { EcrireBooleen(pQuadrillageOscillo, v, "quadrillageOscillo"); }

platform::Color CPreferencesZandrup::couleurQuadrillageOscillo() const { return StringToColor(pCouleurQuadrillageOscillo); }
void CPreferencesZandrup::SetCouleurQuadrillageOscillo(platform::Color c) {
    EcrireCouleur(pCouleurQuadrillageOscillo, c, "couleurQuadrillageOscillo");
}

platform::Color CPreferencesZandrup::couleurFondOscillo() const { return StringToColor(pCouleurFondOscillo); }
void CPreferencesZandrup::SetCouleurFondOscillo(platform::Color c) {
    EcrireCouleur(pCouleurFondOscillo, c, "couleurFondOscillo");
}

// ---- defaults, file ----

void CPreferencesZandrup::InitialisationPreferencesParDefaut() {
    // A key missing from the file keeps the text given here, which is why the defaults are set
    // before reading. The recent paths are not touched.
    pNormeSchema = "normeUS";
    pQuadrillageSchema = "false";
    pCouleurQuadrillageSchema = ColorToString(kCouleurQuadrillageDefaut);
    pRepresentationMesure = "Appareil";
    pNombreChiffresSignificatifs = "3";
    pQuadrillageGraphe = "true";
    pCouleurQuadrillageGraphe = ColorToString(kCouleurQuadrillageDefaut);
    pDessinerBornesComposants = "true";
    pAnglesAffichesEnDegre = "true";
    pQuadrillageOscillo = "true";
    pCouleurQuadrillageOscillo = ColorToString(kCouleurQuadrillageOscilloDefaut);
    pCouleurFondOscillo = ColorToString(kCouleurFondOscilloDefaut);
}

void CPreferencesZandrup::InitialisationPreference(const std::string& ligne) {
    // Only the first colon separates key and value, so "fichierRecent:C:/a.zqn" keeps the colon of
    // its path. A line without a colon gives its whole text for both: "quadrillageSchema" alone
    // stores that word, which then reads as false.
    const std::string cle = NomDeLaPreference(ligne);
    const std::string valeur = ValeurDeLaPreference(ligne);
    // An unknown key falls through the whole chain and is dropped, so its line disappears at the
    // next write. When a key is repeated the last line wins, except for fichierRecent, whose lines
    // add up.
    if (Egal(cle, "normeSchema")) pNormeSchema = valeur;
    else if (Egal(cle, "quadrillageSchema")) pQuadrillageSchema = valeur;
    else if (Egal(cle, "couleurQuadrillageSchema")) pCouleurQuadrillageSchema = valeur;
    else if (Egal(cle, "quadrillageGraphe")) pQuadrillageGraphe = valeur;
    else if (Egal(cle, "couleurQuadrillageGraphe")) pCouleurQuadrillageGraphe = valeur;
    else if (Egal(cle, "dessinerBornesComposants")) pDessinerBornesComposants = valeur;
    else if (Egal(cle, "anglesAffichesEnDegre")) pAnglesAffichesEnDegre = valeur;
    else if (Egal(cle, "quadrillageOscillo")) pQuadrillageOscillo = valeur;
    else if (Egal(cle, "couleurQuadrillageOscillo")) pCouleurQuadrillageOscillo = valeur;
    else if (Egal(cle, "couleurFondOscillo")) pCouleurFondOscillo = valeur;
    else if (Egal(cle, "representationMesure"))
        pRepresentationMesure = (Egal(valeur, "Appareil") || Egal(valeur, "Fleche")) ? valeur : std::string("Appareil");
    else if (Egal(cle, "nombreChiffresSignificatifs")) {
        // The range is checked on the parsed number but an accepted text is kept as written: "4.7"
        // parses to 4 and stays "4.7" in the field and in the file. A text with no number parses
        // to 0 and becomes "3".
        int n = EntierDe(valeur);
        pNombreChiffresSignificatifs = n < 3 ? std::string("3") : (n > 6 ? std::string("6") : valeur);
    } else if (Egal(cle, "fichierRecent"))
        fichiersRecents.push_back(valeur);
}

std::vector<std::string> CPreferencesZandrup::LignesFichier() const {
    // Each key must match one tested in InitialisationPreference, or its value would be written
    // and then ignored at the next start. The order of these twelve lines does not matter for
    // reading.
    std::vector<std::string> l = {
        "normeSchema:" + pNormeSchema,
        "quadrillageSchema:" + pQuadrillageSchema,
        "couleurQuadrillageSchema:" + pCouleurQuadrillageSchema,
        "representationMesure:" + pRepresentationMesure,
        "nombreChiffresSignificatifs:" + pNombreChiffresSignificatifs,
        "quadrillageGraphe:" + pQuadrillageGraphe,
        "couleurQuadrillageGraphe:" + pCouleurQuadrillageGraphe,
        "dessinerBornesComposants:" + pDessinerBornesComposants,
        "anglesAffichesEnDegre:" + pAnglesAffichesEnDegre,
        "quadrillageOscillo:" + pQuadrillageOscillo,
        "couleurQuadrillageOscillo:" + pCouleurQuadrillageOscillo,
        "couleurFondOscillo:" + pCouleurFondOscillo,
    };
    // One line per path under the same key needs no count; reading appends them one by one, so the
    // order of the list survives a round trip.
    for (const std::string& chemin : fichiersRecents) {
        // A path holding a line end cannot be written as one line: written, it would
        // be read back as a cut path and a stray line that may set another key.
        if (chemin.find_first_of("\r\n") != std::string::npos) continue;
        l.push_back("fichierRecent:" + chemin);
        platform::Cede();
    }
    return l;
}

void CPreferencesZandrup::EcritureFichier() {
    // EcrireLignes refuses an empty path as well; leaving here avoids building the lines for
    // nothing.
    if (FichierPrefs().empty()) return;
    EcrireLignes(LignesFichier());
}

void CPreferencesZandrup::ResetPreferencesParDefaut() {
    // Values already at their default stay silent, except the digit count, so one reset sends
    // between one and twelve notifications. The recent paths are kept, and the file is not written
    // here.
    SetNormeSchema("normeUS");
    SetQuadrillageSchema(false);
    SetQuadrillageGraphe(true);
    SetCouleurQuadrillageGraphe(kCouleurQuadrillageDefaut);
    SetCouleurQuadrillageSchema(kCouleurQuadrillageDefaut);
    SetQuadrillageOscillo(true);
    SetCouleurQuadrillageOscillo(kCouleurQuadrillageOscilloDefaut);
    SetCouleurFondOscillo(kCouleurFondOscilloDefaut);
    SetRepresentationMesure("Appareil");
    SetNombreChiffresSignificatifs(3);
    SetDessinerBornesComposants(true);
    SetAnglesAffichesEnDegre(true);
}

std::vector<std::string> CPreferencesZandrup::GetCheminsAccesFichiersRecents() const { return fichiersRecents; }

void CPreferencesZandrup::SetCheminsAccesFichiersRecents(const std::vector<std::string>& chemins) {
    // Nothing is notified or written at this point; the list reaches the file at the next
    // EcritureFichier.
    fichiersRecents = chemins;
}
