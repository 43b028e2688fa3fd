#pragma once
// The recent files of one document type: at most 10 existing files, most recent
// first, kept in the preferences between runs.
#include <cstdint>
#include <string>
#include <vector>

class QMenu;

class CFichiersRecents {
public:
    static constexpr int kNombreMax = 10;

    // Takes the recent paths kept in the preferences that name an existing file of
    // the type (by extension), and writes the kept paths back.
    CFichiersRecents(const std::string& extension, int32_t idPilote);

    // An existing file of the list's type goes to the head (an older entry with the
    // same absolute path is dropped); other files are ignored.
    void AjouterFichier(const std::string& chemin);
    // The absolute paths of the listed files that still exist, in list order.
    std::vector<std::string> CheminsAccesValides() const;
    // Refills the submenu with one entry per recent file (its name as text); choosing
    // an entry opens it through the controller of this list. True when not empty.
    bool ConstruireMenuFichierRecent(QMenu* menu);

private:
    void Actualiser();
    std::string extension;
    int32_t idPilote;
    std::vector<std::string> fichiers;
};
