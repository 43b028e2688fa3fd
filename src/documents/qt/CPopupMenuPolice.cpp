#include "documents/qt/CPopupMenuPolice.h"

#include <QFontInfo>

#include "platform/Fonts.h"
#include "platform/qt/QtFonts.h"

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

std::string CPopupMenuPolice::PoliceDessinee(const std::string& nom) {
    if (!platform::FontExists(nom)) return std::string();
    platform::FontSpec spec;
    spec.name = nom;
    return QFontInfo(platform::MakeQFont(spec)).family().toStdString();
}

void CPopupMenuPolice::Afficher(const std::string& nom) {
    int32_t index = IndexPolice(nom);
    // A name the system draws with another family (the application's "System" font,
    // or a metric-compatible stand-in such as Liberation Sans for Arial) shows the
    // family the text is drawn with.
    if (index < 0) {
        const std::string dessinee = PoliceDessinee(nom);
        if (!dessinee.empty()) index = IndexPolice(dessinee);
    }
    setCurrentIndex(index);
}
