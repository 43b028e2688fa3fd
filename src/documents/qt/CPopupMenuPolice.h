#pragma once
// The font menu of the format palette: one row per installed font, in the system's
// order, with a table from font name (case ignored) to row, so that the palette
// selects the row of a font without searching the rows.
#include <QComboBox>

#include <cstdint>
#include <string>

#include "platform/Dictionary.h"

class CPopupMenuPolice : public QComboBox {
public:
    explicit CPopupMenuPolice(QWidget* parent = nullptr);
    // Fills the rows from the installed fonts (done once, on creation).
    void Event_Open();
    // The row of the font; -1 for a font that is not installed.
    int32_t IndexPolice(const std::string& nom) const;
    // Selects the font's row; for a name that is not a row, the row of the family the
    // system draws that font with; no row for a font that is not installed.
    void Afficher(const std::string& nom);
    // The family a text in that font is drawn with; empty for a font not installed.
    static std::string PoliceDessinee(const std::string& nom);

private:
    platform::Dictionary<int32_t> indexPolices;
};
