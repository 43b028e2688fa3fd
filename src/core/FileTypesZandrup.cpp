/*
 * Declares the file types as constants and recognises them by the extension of a path. Extension
 * isolates that text, TypeDuFichier and AvecExtension compare it with the types while ignoring
 * letter case, and FiltreDialogue only formats. The references and pointers handed out designate
 * static objects, which callers must not delete.
 */
#include "core/FileTypesZandrup.h"

#include "platform/Texte.h"

namespace FileTypesZandrup {

namespace {

const platform::FileType pCircuitZandrup{"Circuit Zandrup", "zqn", "zqnM", "Zqpw"};
const platform::FileType pExerciceZandrup{"Exercice Zandrup", "zqv", "zqvM", "Zqpw"};
const platform::FileType pDocumentProfZandrup{"Document Prof Zandrup", "zqr", "zqrP", "Zqpw"};
const platform::FileType pRapportZandrup{"Rapport Zandrup", "zqk", "zqkM", "Zqpw"};

// The extension of the last component of a path (text after its last "."), or empty.
std::string Extension(const std::string& chemin) {
    size_t slash = chemin.find_last_of("/\\");
    size_t debut = (slash == std::string::npos) ? 0 : slash + 1;
    size_t point = chemin.rfind('.');
    // A dot before the last separator belongs to a folder name: "v1.2/plan" has no extension,
    // while "v1.2/plan.zqn" gives "zqn".
    if (point == std::string::npos || point < debut) return {};
    return chemin.substr(point + 1);
}

} // namespace

const platform::FileType& CircuitZandrup() { return pCircuitZandrup; }
const platform::FileType& RapportZandrup() { return pRapportZandrup; }

const std::vector<const platform::FileType*>& TypesDeclares() {
    // Holds addresses, not copies, so a result of TypeDuFichier can be compared by pointer with
    // &CircuitZandrup().
    static const std::vector<const platform::FileType*> types = {&pCircuitZandrup, &pExerciceZandrup,
                                                                 &pDocumentProfZandrup, &pRapportZandrup};
    return types;
}

const platform::FileType* TypeDuFichier(const std::string& chemin) {
    std::string ext = Extension(chemin);
    if (ext.empty()) return nullptr;
    for (const platform::FileType* t : TypesDeclares())
        if (platform::TexteEgal(ext, t->Extensions)) return t;
    return nullptr;
}

std::string FiltreDialogue(const platform::FileType& type) {
    return type.Name + " (*." + type.Extensions + ")";
}

std::string AvecExtension(const std::string& chemin, const platform::FileType& type) {
    // Another extension is kept and not replaced: for the circuit type, "plan.txt" becomes
    // "plan.txt.zqn" and "plan.ZQN" stays unchanged.
    if (platform::TexteEgal(Extension(chemin), type.Extensions)) return chemin;
    return chemin + "." + type.Extensions;
}

} // namespace FileTypesZandrup
