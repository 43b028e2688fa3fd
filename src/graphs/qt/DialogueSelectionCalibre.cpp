/*
 * Lets the user pick a numbered calibre with a slider and see its text at once. Initialisation
 * binds the quantity and loads the slider; each move then changes only the label and sets a flag.
 * OK reads that flag to decide whether the quantity is written at all.
 */
#include "graphs/qt/DialogueSelectionCalibre.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "graphs/CGrandeurCalibree.h"

DialogueSelectionCalibre::DialogueSelectionCalibre(QWidget* parent) : QDialog(parent) {
    setFixedSize(226, 124);
    StaticTextCalibre = new QLabel(this);
    StaticTextCalibre->setGeometry(63, 14, 100, 20);
    StaticTextCalibre->setAlignment(Qt::AlignCenter);
    SliderCalibre = new QSlider(Qt::Horizontal, this);
    SliderCalibre->setGeometry(32, 46, 162, 16);
    SliderCalibre->setRange(0, 100);
    SliderCalibre->setSingleStep(1);
    SliderCalibre->setPageStep(20);
    SliderCalibre->setTracking(true);
    PushButtonAnnuler = new QPushButton("Cancel", this);
    PushButtonAnnuler->setGeometry(20, 84, 80, 20);
    // Return presses OK alone, even with the focus on Cancel (Escape is Cancel).
    PushButtonAnnuler->setAutoDefault(false);
    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setGeometry(126, 84, 80, 20);
    PushButtonOK->setDefault(true);
    connect(PushButtonOK, &QPushButton::clicked, this, [this] { PushButtonOK_Action(); });
    connect(PushButtonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(SliderCalibre, &QSlider::valueChanged, this, [this](int v) { SliderCalibre_ValueChanged(v); });
}

void DialogueSelectionCalibre::Initialisation(CGrandeurCalibree& quantite, const std::string& titre) {
    // Only the address is kept, so the quantity must outlive the use of the dialog.
    calibre = &quantite;
    setWindowTitle(QString::fromStdString(titre.empty() ? quantite.notation + " axis scale" : titre));
    // Setting the range and value can emit valueChanged, which would mark the slider as moved and
    // replace the quantity's own text.
    const QSignalBlocker bloque(SliderCalibre);
    SliderCalibre->setMaximum(quantite.numeroMaxCalibre);
    SliderCalibre->setMinimum(quantite.numeroMinCalibre);
    // QSlider clamps the value to its range: number 12 in a range of 3 to 9 puts the slider at 9,
    // while the label still shows the quantity's calibre.
    SliderCalibre->setValue(quantite.numeroCalibre);
    curseurDeplace = false;
    StaticTextCalibre->setText(QString::fromStdString(quantite.calibre + quantite.unite));
}

void DialogueSelectionCalibre::SliderCalibre_ValueChanged(int valeur) {
    if (calibre == nullptr) return;
    // Stays set even if the slider returns to its first position, so OK then writes that
    // position's calibre.
    curseurDeplace = true;
    StaticTextCalibre->setText(QString::fromStdString(CGrandeurCalibree::GetCalibreNumero(valeur) + calibre->unite));
}

void DialogueSelectionCalibre::PushButtonOK_Action() {
    // An unmoved slider stands for the calibre the text still shows, the quantity's own.
    if (calibre != nullptr && curseurDeplace) {
        // Number and text are written together so that they keep naming the same calibre.
        calibre->numeroCalibre = SliderCalibre->value();
        calibre->calibre = CGrandeurCalibree::GetCalibreNumero(calibre->numeroCalibre);
    }
    accept();
}
