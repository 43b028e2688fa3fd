/*
 * Builds the unit menu of one quantity kind by joining each allowed prefix to the kind's unit from
 * the tables of ModuleExpAlg; an unknown kind or one without a unit gives an empty menu.
 */
#include "editor/CMenuSelectionUnite.h"

#include "algebra/ModuleExpAlg.h"

std::vector<std::string> CMenuSelectionUnite::Textes(int32_t grandeur) {
    std::vector<std::string> textes;
    if (grandeur < 0 || static_cast<size_t>(grandeur) >= ModuleExpAlg::gUnite.size()) return textes;
    const std::string unite = ModuleExpAlg::gUnite[static_cast<size_t>(grandeur)];
    if (unite.empty()) return textes;
    const int32_t min = ModuleExpAlg::gExposantPrefixeUniteMin[static_cast<size_t>(grandeur)];
    const int32_t max = ModuleExpAlg::gExposantPrefixeUniteMax[static_cast<size_t>(grandeur)];
    // Exponents go by threes, both ends included: from -3 to 6 they are -3, 0, 3 and 6, hence four
    // texts.
    for (int32_t e = min; e <= max; e += 3) textes.push_back(ModuleExpAlg::gTexteDuPrefixe(e) + unite);
    return textes;
}

CMenuSelectionUnite::CMenuSelectionUnite(int32_t grandeur, QWidget* parent) : QMenu(parent) {
    for (const std::string& t : Textes(grandeur)) addAction(QString::fromStdString(t));
}
