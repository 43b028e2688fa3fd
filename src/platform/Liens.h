#pragma once
// Links opened with the system: a web page in the browser, a new mail message in the
// mail program. Only the program's own links go here (fixed addresses it holds), never
// a text typed by the user or read from a file.
#include <functional>
#include <string>

namespace platform {

// Asks the system to open `lien`: an "http:" or "https:" address with a host, or a
// "mailto:" link to one address (a query of subject and body may follow). Anything
// else is refused: False, and nothing is asked. True once the request is handed to
// the system, whether or not the system manages it.
bool OuvrirLien(const std::string& lien);

// True when `lien` is a link that OuvrirLien would hand over.
bool LienAcceptable(const std::string& lien);

// Replaces the system's opening of an accepted link (tests record the links); an
// empty function brings the system's back. Returns the previous one.
std::function<void(const std::string& lien)> SetOuvreurLiens(std::function<void(const std::string& lien)> ouvreur);

} // namespace platform
