#pragma once
// The last resort of a lack of memory that lasts (platform::SecoursSansMemoire). First
// what the program can make again is given back: the switched-on results, with what
// the instruments made of them (the circuit switched off). When the memory still does
// not come back, every modified document (the circuit, each report) is written as Save
// writes it to a recovery copy beside its file, never over it (an untitled document,
// or one whose folder refuses the copy: in the preferences folder); the copies are
// listed in the preferences folder, and a window says so where one can still be
// shown. At the next start each copy listed is offered: reopened, it is the document
// as it was left, unsaved and modified; reopened or discarded, the copy is removed.
#include <string>
#include <vector>

#include "platform/FileType.h"

class CMarquot;

namespace ModuleCopiesDeSecours {

// The window of the end, with copies written or none.
inline constexpr const char* kFinAvecCopies =
    "Zandrup has run out of memory and must quit. Your unsaved changes have been kept in recovery copies, which "
    "Zandrup will offer to reopen the next time it starts.";
inline constexpr const char* kFinSansCopie = "Zandrup has run out of memory and must quit.";
// The offer of the next start (%1: the document's name), and its two buttons.
inline constexpr const char* kOffreReouverture =
    "Zandrup had to quit for lack of memory while \"%1\" had unsaved changes. They were kept in a recovery copy. "
    "Do you want to reopen it?";
inline constexpr const char* kBoutonReouvrir = "Reopen";
inline constexpr const char* kBoutonAbandonner = "Discard";
// The name a copy takes after the document's own, before its extension.
inline constexpr const char* kSuffixeCopie = " (recovery copy";
// The list of the copies, in the preferences folder.
inline constexpr const char* kNomListe = "Zandrup recovery copies";

// A recovery copy written: its kind ("circuit" or "report"), its path, the file of its
// document (empty: an untitled one) and the document's name.
struct Copie {
    std::string genre;
    std::string copie;
    std::string original;
    std::string nom;
};

// Installs the last resort, on the window's thread at the start (the preferences
// folder is looked up now, not in the shortage).
void Installer();

// The three steps of the last resort. gLiberer gives back the circuit's results on
// the window's thread when no computation is under way there (true when it did).
bool gLiberer();
void gSauver();
void gDire();

// The path of the list of copies; empty when the system gives no preferences folder.
std::string gCheminListe();
// The first free path of a recovery copy of the document of `fichier` (empty: an
// untitled document named `nom`), of the file type `type`, in `dossier` (empty: the
// document's folder). Never an existing file.
std::string gCheminCopie(const std::string& fichier, const std::string& nom, const platform::FileType& type,
                         const std::string& dossier = std::string());
// The copies listed.
std::vector<Copie> gCopiesListees();

// The next start: each copy listed that still exists is offered in a message box;
// Reopen reads it into the circuit document `pilote` (after the save question when
// that one is modified) or into a new report window, Discard removes it. A copy
// reopened is removed; the list then keeps only the copies that are left.
void gProposerReouverture(CMarquot* pilote);

} // namespace ModuleCopiesDeSecours
