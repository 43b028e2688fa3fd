#include "documents/qt/CPopupMenuPolice.h"

#include "platform/Fonts.h"

CPopupMenuPolice::CPopupMenuPolice(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    Event_Open();
}

void CPopupMenuPolice::Event_Open() {
    indexPolices.Clear();
    clear();
    // The system's order, doubles kept: a name listed twice keeps its later row.
    const std::vector<std::string> polices = platform::FontNames();
    for (size_t i = 0; i < polices.size(); ++i) {
        addItem(QString::fromStdString(polices[i]));
        indexPolices.SetValue(polices[i], static_cast<int32_t>(i));
    }
}

int32_t CPopupMenuPolice::IndexPolice(const std::string& nom) const {
    return indexPolices.HasKey(nom) ? indexPolices.Value(nom) : -1;
}

void CPopupMenuPolice::Afficher(const std::string& nom) { setCurrentIndex(IndexPolice(nom)); }
