#pragma once
// The size menu of the format palette: the eleven sizes 9 to 48, with a table from
// size to row.
#include <QComboBox>

#include <array>
#include <cstdint>
#include <map>

class CPopupMenuTaillePolice : public QComboBox {
public:
    static constexpr std::array<int32_t, 11> kTailles = {9, 10, 11, 12, 13, 14, 16, 18, 24, 36, 48};

    explicit CPopupMenuTaillePolice(QWidget* parent = nullptr);
    // Fills the eleven rows (done once, on creation).
    void Event_Open();
    // The row of the size; -1 for a size that is not offered.
    int32_t IndexTaillePolice(int32_t taille) const;
    // Selects the size's row, or no row for a size that is not offered.
    void Afficher(int32_t taille);

private:
    std::map<int32_t, int32_t> indexTaillesPolice;
};
