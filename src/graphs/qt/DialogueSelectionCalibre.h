#pragma once
// The calibre of one axis chosen with a slider over the calibres its quantity allows.
// OK writes the choice into the quantity given; Cancel and the close box leave it, and
// so does OK while the slider has not moved: the calibre shown at the opening stays,
// even one outside the range the slider offers (which puts the slider at an end).
#include <QDialog>

#include <string>

class CGrandeurCalibree;
class QLabel;
class QPushButton;
class QSlider;

class DialogueSelectionCalibre : public QDialog {
public:
    explicit DialogueSelectionCalibre(QWidget* parent = nullptr);

    // Keeps the quantity, sets the title (the notation and "axis scale" when `titre`
    // is empty), the slider's range and position and the calibre text.
    void Initialisation(CGrandeurCalibree& quantite, const std::string& titre = "");
    void PushButtonOK_Action();
    void SliderCalibre_ValueChanged(int valeur);

    QLabel* StaticTextCalibre = nullptr;
    QSlider* SliderCalibre = nullptr;
    QPushButton* PushButtonAnnuler = nullptr;
    QPushButton* PushButtonOK = nullptr;

private:
    CGrandeurCalibree* calibre = nullptr;
    // The slider was moved since the opening: the text shows its calibre.
    bool curseurDeplace = false;
};
