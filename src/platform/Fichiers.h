#pragma once
// Files: the user's preferences folder, whole-file reading with a size limit and a
// safe save that never loses the old file. Paths are UTF-8 texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The folder where the user's preferences live (created when missing); empty when
// the system gives none.
std::string DossierPreferences();

// The path of an item named `nom` directly inside the folder `dossier`.
std::string CheminDans(const std::string& dossier, const std::string& nom);

// True when the path names an existing regular file.
bool FichierExiste(const std::string& chemin);

// Last modification of a file, in whole seconds since 1970-01-01 UTC; nothing when
// the file does not exist.
std::optional<int64_t> DateModification(const std::string& chemin);

// Reads the whole file into `contenu`, taking memory for the file's own size (never
// for the whole limit). False (and `contenu` empty) when the file is missing,
// unreadable, or larger than `tailleMax` bytes.
bool LireFichier(const std::string& chemin, std::string& contenu, std::size_t tailleMax);

// The folder a file dialog starts in: the folder of the last file chosen in one
// (RetenirDossierDialogues) while it exists, else the user's documents folder (the
// home folder when the system names none).
std::string DossierDepartDialogues();
void RetenirDossierDialogues(const std::string& cheminFichier);

// Replaces the file's content by `contenu` without ever losing the old file: the
// bytes go to a temporary file beside the target, every write is checked, the file
// is flushed to disk, then renamed over the target. False on any failure, and then
// the old file (if any) is untouched and no temporary file is left. A file whose mode
// makes it read-only for this process is refused, for the superuser too (a file with
// no write bit at all).
bool EnregistrerFichier(const std::string& chemin, const std::string& contenu);

} // namespace platform
