#pragma once
// The decades of a logarithmic frequency axis chosen in two menus of the twelve
// decades from 1 mHz to 100 MHz. The verdict line tells the number of decades, or in
// red why the choice cannot be drawn; it blocks nothing. OK stores a changed choice
// through the limits object, which may still refuse it; Cancel clears its flag.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLimitesAxeLogFrequence;
class CRectangle;
class QComboBox;
class QLabel;
class QPushButton;

class DialogueSelectionLimitesAxeLogFrequence : public QDialog {
public:
    static constexpr const char* kTitre = "Frequency logarithmic scale";
    static constexpr const char* kInfSup = "Minimum frequency should be less than maximum frequency";
    static constexpr const char* kTropDeDecades = "Axis is not long enough to display all the decades";
    static constexpr const char* kNombre = "Number of decades : ";
    static constexpr int kLargeur = 300, kHauteur = 165;

    explicit DialogueSelectionLimitesAxeLogFrequence(QWidget* parent = nullptr);

    // Keeps the limits, places the dialog under the clicked rectangle (screen pixels)
    // or left of it near the bottom of the screen, and presets both menus.
    void Initialisation(std::shared_ptr<CLimitesAxeLogFrequence> limites, const CRectangle& rectangle);
    // The position for a rectangle on a screen whose available area is given.
    static QPoint Position(const CRectangle& rectangle, const QRect& disponible);
    void VerificationLimites();
    void PushButtonOK_Action();
    void PushButtonAnnuler_Action();

    QPushButton* PushButtonOK = nullptr;
    QPushButton* PushButtonAnnuler = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticTextNombreDecades = nullptr;
    QComboBox* PopupMenuFrequenceMin = nullptr;
    QComboBox* PopupMenuFrequenceMax = nullptr;

    std::shared_ptr<CLimitesAxeLogFrequence> limites;
    int32_t limiteInf = 0;
    int32_t limiteSup = 0;
    std::vector<std::string> texteMenuFrequence;
};
