#pragma once
// The pop-up menu of the units of one quantity kind, with every SI prefix the kind
// allows, in increasing order of the prefix ("mHz", "Hz", "kHz", "MHz" ...).
#include <QMenu>

#include <cstdint>
#include <string>
#include <vector>

class CMenuSelectionUnite : public QMenu {
public:
    explicit CMenuSelectionUnite(int32_t grandeur, QWidget* parent = nullptr);
    // The item texts, in the menu's order.
    static std::vector<std::string> Textes(int32_t grandeur);
};
