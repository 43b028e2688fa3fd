#pragma once
// The recovery copies of the documents at the process's end, and their offer at the
// next start.
//
// The last resort of a lack of memory that lasts (platform::SecoursSansMemoire). First
// what the program can make again is given back: the switched-on results, with what
// the instruments made of them (the circuit switched off). When the memory still does
// not come back, every modified document (the circuit, each report) is written as Save
// writes it to a recovery copy beside its file, never over it (an untitled document,
// or one whose folder refuses the copy: in the preferences folder); the copies are
// listed in the preferences folder, and a window says so where one can still be
// shown. A failed internal check writes the same copies before its dialog ends the
// process (CGestionErreurFatale::sauver). At the next start each copy listed is
// offered, in words that name why the program quit: reopened, it is the document as
// it was left, unsaved and modified; reopened or discarded, the copy is removed.
//
// The documents are the window's thread's: only that thread writes the copies. Another
// thread that gets to the end asks it and waits for it a bounded time; the window's
// thread takes the request up where it is not in the middle of an operation (not in a
// computation, a yield or a call into the toolkit), so that the copy is the document
// whole; a resolution thread's request at once, since the window's thread then only
// waits for that thread behind the waiting window. A window's thread that does not
// take it up in time (it waits for that very thread's end, or is stuck itself) leaves
// the end without copies. While the copies are written no event runs, and a document
// that a refusal of memory or a failed check stops is given up, the others still
// written.
#include <chrono>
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
// The offer of the next start (%1: the document's name) after a lack of memory and
// after a failed check, and its two buttons.
inline constexpr const char* kOffreReouverture =
    "Zandrup had to quit for lack of memory while \"%1\" had unsaved changes. They were kept in a recovery copy. "
    "Do you want to reopen it?";
inline constexpr const char* kOffreReouvertureErreur =
    "Zandrup had to quit after an internal error while \"%1\" had unsaved changes. They were kept in a recovery "
    "copy. Do you want to reopen it?";
inline constexpr const char* kBoutonReouvrir = "Reopen";
inline constexpr const char* kBoutonAbandonner = "Discard";
// The name a copy takes after the document's own, before its extension.
inline constexpr const char* kSuffixeCopie = " (recovery copy";
// The list of the copies, in the preferences folder.
inline constexpr const char* kNomListe = "Zandrup recovery copies";

// Why the copies were written, as the list says it.
inline constexpr const char* kCauseMemoire = "memory";
inline constexpr const char* kCauseErreur = "check";

// A recovery copy written: its kind ("circuit" or "report"), its path, the file of its
// document (empty: an untitled one), the document's name and why it was written.
struct Copie {
    std::string genre;
    std::string copie;
    std::string original;
    std::string nom;
    std::string cause = kCauseMemoire;
};

// How long a thread that is not the window's waits for the window's thread to take its
// request for the copies up, and then for the copies to be written.
inline constexpr std::chrono::milliseconds kDelaiFilDeLaFenetre{5000};
inline constexpr std::chrono::seconds kDureeEcritureMax{30};

// Installs the last resort, on the window's thread at the start (the preferences
// folder is looked up now, not in the shortage).
void Installer();

// The three steps of the last resort. gLiberer gives back the circuit's results on
// the window's thread when no computation is under way there (true when it did).
// gSauver writes the copies, from any thread (above); nothing once a failed check's
// end has written them.
bool gLiberer();
void gSauver();
void gDire();
// The copies of a failed check's end, from any thread: once in the process, and not
// when a lack of memory's end writes them already.
void gSauverApresErreur();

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
