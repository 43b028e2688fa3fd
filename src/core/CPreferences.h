#pragma once
// Base of the application's preferences: binds named text values to one text file
// in the user's preferences folder. The defaults are put in force, the file is read
// when the object is built (or created with the defaults when there is none) and
// written back when the object is destroyed. A line of the file is a key, ":" and a
// value; a colour is written "red,green,blue". The subclass holds the values, gives
// their defaults, takes in each line read and writes the lines.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Color.h"

class CPreferences {
public:
    // The largest preferences file read; a larger one is left alone.
    static constexpr std::size_t kTailleMaxFichier = 1024 * 1024;

    virtual ~CPreferences() = default;
    CPreferences(const CPreferences&) = delete;
    CPreferences& operator=(const CPreferences&) = delete;

    // True when the preferences file is known and exists.
    virtual bool FichierPrefsExistant() const;
    // Writes the file; the base leaves it empty. The subclass writes its lines.
    virtual void EcritureFichier();
    // Reads the file line by line, handing each line to InitialisationPreference.
    virtual void LectureFichier();
    virtual void InitialisationPreferencesParDefaut() {}
    virtual void InitialisationPreference(const std::string& ligne) { (void)ligne; }
    // The key of a line (text before its first ":"; the whole line when it has none)
    // and its value (text after the first ":"; the whole line when it has none).
    virtual std::string NomDeLaPreference(const std::string& ligne) const;
    virtual std::string ValeurDeLaPreference(const std::string& ligne) const;
    // "232,239,245" for (232, 239, 245); a text without exactly three fields gives black,
    // a field that is no number counts as 0, components are kept within 0 to 255.
    virtual std::string ColorToString(platform::Color c) const;
    virtual platform::Color StringToColor(const std::string& texte) const;

    // The path of the preferences file; empty when there is none.
    const std::string& FichierPrefs() const { return fichierPrefs; }

protected:
    CPreferences() = default;

    // The construction steps. They call the subclass's own operations, so the most
    // derived constructor runs them: defaults, then the file named `nomEtVersion`
    // + " Prefs" in `dossier` is read, or created with the defaults. An empty folder
    // means no file: the defaults stay in force and nothing is written.
    void Ouverture(const std::string& nomEtVersion, const std::string& dossier);
    // The destruction step, run by the most derived destructor: the file is written
    // back (whatever its modification date) when it still exists and was read
    // without failure.
    void Fermeture();
    // Replaces the file's content by these lines, each ended by the platform's line end.
    bool EcrireLignes(const std::vector<std::string>& lignes);

private:
    std::string fichierPrefs;
    // Set when an existing file could not be read: it is then never overwritten.
    bool lectureEchouee = false;
};
