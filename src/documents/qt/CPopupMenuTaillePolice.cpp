/*
 * Fills a combo box from kTailles and, in the same loop, a map from size to row, so that 12 is
 * found at row 3 while a size such as 15 gives -1, which deselects.
 */
#include "documents/qt/CPopupMenuTaillePolice.h"

CPopupMenuTaillePolice::CPopupMenuTaillePolice(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    Event_Open();
}

void CPopupMenuTaillePolice::Event_Open() {
    indexTaillesPolice.clear();
    clear();
    for (size_t i = 0; i < kTailles.size(); ++i) {
        addItem(QString::number(kTailles[i]));
        indexTaillesPolice[kTailles[i]] = static_cast<int32_t>(i);
    }
}

int32_t CPopupMenuTaillePolice::IndexTaillePolice(int32_t taille) const {
    const auto it = indexTaillesPolice.find(taille);
    return it == indexTaillesPolice.end() ? -1 : it->second;
}

void CPopupMenuTaillePolice::Afficher(int32_t taille) { setCurrentIndex(IndexTaillePolice(taille)); }
