#pragma once
// The application's twelve preferences and the recent file paths. Each value is held
// as the text it has in the preferences file and converted on each read; every text
// comparison ignores letter case. A setter that changes a value (and the digit-count
// setter on every call) notifies its key through `appliquerPreference`.
#include <functional>
#include <string>
#include <vector>

#include "core/CPreferences.h"
#include "platform/Color.h"

class CPreferencesZandrup : public CPreferences {
public:
    // The defaults, with no file: nothing is read or written.
    CPreferencesZandrup();
    // The file "<nomEtVersion> Prefs" in the user's preferences folder.
    explicit CPreferencesZandrup(const std::string& nomEtVersion);
    // The file "<nomEtVersion> Prefs" in `dossier` (no file when `dossier` is empty).
    CPreferencesZandrup(const std::string& nomEtVersion, const std::string& dossier);
    // Writes the file back (see CPreferences).
    ~CPreferencesZandrup() override;

    // Told the key of each value a setter changes; the application passes it on to the
    // open document. Not called while the file is read.
    std::function<void(const std::string& cle)> appliquerPreference;

    // Drawing standard of component symbols: "normeEU" or "normeUS".
    std::string normeSchema() const;
    void SetNormeSchema(const std::string& v);
    bool quadrillageSchema() const;
    void SetQuadrillageSchema(bool v);
    platform::Color couleurQuadrillageSchema() const;
    void SetCouleurQuadrillageSchema(platform::Color c);
    // How meters are drawn: "Appareil" or "Fleche".
    std::string representationMesure() const;
    void SetRepresentationMesure(const std::string& v);
    // Significant digits of displayed values, kept within 3 to 6.
    int nombreChiffresSignificatifs() const;
    void SetNombreChiffresSignificatifs(int n);
    bool quadrillageGraphe() const;
    void SetQuadrillageGraphe(bool v);
    platform::Color couleurQuadrillageGraphe() const;
    void SetCouleurQuadrillageGraphe(platform::Color c);
    bool dessinerBornesComposants() const;
    void SetDessinerBornesComposants(bool v);
    // True when angles and phases are shown in degrees.
    bool anglesAffichesEnDegre() const;
    void SetAnglesAffichesEnDegre(bool b);
    bool quadrillageOscillo() const;
    void SetQuadrillageOscillo(bool v);
    platform::Color couleurQuadrillageOscillo() const;
    void SetCouleurQuadrillageOscillo(platform::Color c);
    platform::Color couleurFondOscillo() const;
    void SetCouleurFondOscillo(platform::Color c);

    void InitialisationPreferencesParDefaut() override;
    void InitialisationPreference(const std::string& ligne) override;
    void EcritureFichier() override;
    // Every value back to its default through the setters (each change is notified).
    virtual void ResetPreferencesParDefaut();
    // A copy of the recent file paths, most recent first (index from 0).
    virtual std::vector<std::string> GetCheminsAccesFichiersRecents() const;
    // Replaces the recent paths by a copy of the given list, unchecked.
    virtual void SetCheminsAccesFichiersRecents(const std::vector<std::string>& chemins);

    // The lines the file holds for the values in force, in file order.
    std::vector<std::string> LignesFichier() const;

    // Default colours.
    static constexpr platform::Color kCouleurQuadrillageDefaut{232, 239, 245};
    static constexpr platform::Color kCouleurQuadrillageOscilloDefaut{192, 192, 192};
    static constexpr platform::Color kCouleurFondOscilloDefaut{250, 254, 254};

private:
    void Appliquer(const std::string& cle);
    bool LireBooleen(const std::string& texte) const;
    void EcrireBooleen(std::string& champ, bool v, const char* cle);
    void EcrireCouleur(std::string& champ, platform::Color c, const char* cle);

    std::string pNormeSchema;
    std::string pQuadrillageSchema;
    std::string pRepresentationMesure;
    std::string pNombreChiffresSignificatifs;
    std::string pQuadrillageGraphe;
    std::string pCouleurQuadrillageOscillo;
    std::string pCouleurQuadrillageSchema;
    std::string pDessinerBornesComposants;
    std::string pAnglesAffichesEnDegre;
    std::string pQuadrillageOscillo;
    std::string pCouleurFondOscillo;
    std::string pCouleurQuadrillageGraphe;
    std::vector<std::string> fichiersRecents;
};
