#pragma once
// The four kinds of document file of the program. Circuits and reports are read
// and written; exercises and teacher documents are only declared.
#include <string>
#include <vector>

#include "platform/FileType.h"

namespace FileTypesZandrup {

// The circuit type ("Circuit Zandrup", zqn) and the report type ("Rapport Zandrup",
// zqk); the same object at every call.
const platform::FileType& CircuitZandrup();
const platform::FileType& RapportZandrup();

// The four declared types, in declaration order: circuit, exercise, teacher
// document, report.
const std::vector<const platform::FileType*>& TypesDeclares();

// The declared type of a file, found by its extension (letter case ignored), or
// nullptr when the file is of none of the four kinds.
const platform::FileType* TypeDuFichier(const std::string& chemin);

// The name filter of open and save dialogs: "Circuit Zandrup (*.zqn)".
std::string FiltreDialogue(const platform::FileType& type);

// The path with the type's extension added when it does not already end with it.
std::string AvecExtension(const std::string& chemin, const platform::FileType& type);

} // namespace FileTypesZandrup
