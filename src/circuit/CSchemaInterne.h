#pragma once
// What the files of CSchema share: its texts and the grid steps of its scales.
#include <cstddef>
#include <cstdint>

namespace CSchemaInterne {

const char* const kLabelDefinitions = "schema donnees grandeurs";
const char* const kErreurLecture = "Error while reading circuit data\"";
const char* const kErreurImportation =
    "Sorry, the elements of imported file could not be added to current circuit. Click an empty location in the "
    "circuit and try agian to import the file.";
const char* const kAucuneErreur = "aucune erreur";
const char* const kErreurRegime =
    "Sorry, these elements belong to the other regime (DC or AC) and cannot be added to this circuit.";

// How many notations of left-out labels a caution names.
constexpr std::size_t kNomsEcartesCites = 8;

// Grid steps of the four scale numbers.
constexpr int32_t kPasEchelle[] = {10, 12, 14, 16};


} // namespace CSchemaInterne
