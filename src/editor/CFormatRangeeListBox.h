#pragma once
// The row format of one component class in the component list: per cell, the list's
// cell type (0 default, 1 normal, 3 editable), the unit menu (−2 NPN/PNP, −1 none,
// else the quantity kind), the help text, whether it holds a notation; and whether
// the notation of the first property cell is that of a complex quantity.
#include <cstdint>
#include <string>
#include <vector>

class CFormatRangeeListBox {
public:
    // The format of the class (letter case ignored); a class without one fails "1411051".
    explicit CFormatRangeeListBox(const std::string& classe);
    static bool ExistePour(const std::string& classe);

    std::vector<int32_t> typeCellule;
    std::vector<int32_t> grandeurMenuUnite;
    int32_t indexDerniereCellule = 0;
    std::vector<std::string> tagCellule;
    std::vector<bool> celluleContenantUneNotation;
    bool grandeur1Complexe = false;
};
