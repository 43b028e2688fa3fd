#pragma once
// The About window: the program's picture, its description, its version, the credit
// line, the release date and two links; OK closes it.
#include <QDialog>

class FenetreAProposDeZandrup : public QDialog {
    Q_OBJECT
public:
    explicit FenetreAProposDeZandrup(QWidget* parent = nullptr);
};
