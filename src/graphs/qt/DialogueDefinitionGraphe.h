#pragma once
// The definition of a graph: the quantity of each axis and the swept parameter, with
// their limits, in three axis panels. It edits the records it is given in place and
// keeps copies for Cancel (the close box is Cancel too). The parameter panel is shown
// only when neither axis quantity can itself be swept.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CDonneesAxe;
class ConteneurDefinitionAxe;
class QLabel;
class QPushButton;

class DialogueDefinitionGraphe : public QDialog {
public:
    explicit DialogueDefinitionGraphe(QWidget* parent = nullptr);

    static constexpr int kHauteurAvecParametre = 433;
    static constexpr int kHauteurPanneau = 125;

    void Initialisation(std::shared_ptr<CDonneesAxe> x, std::shared_ptr<CDonneesAxe> y,
                        std::shared_ptr<CDonneesAxe> p, const std::vector<std::string>& notationsXY,
                        const std::vector<std::string>& notationsParametre,
                        const platform::Dictionary<int32_t>& grandeurs,
                        const platform::Dictionary<std::string>& unites);
    void MiseAjourConteneurParametre();
    void boutonOK_Action();
    void boutonAnnuler_Action();

    // Asked after the panels found their data correct: False (with the reason) keeps
    // the dialog open with the user's choice, after a beep.
    std::function<bool(std::string& raison)> validation;

    ConteneurDefinitionAxe* ConteneurDefinitionAxeHorizontal = nullptr;
    ConteneurDefinitionAxe* ConteneurDefinitionAxeVertical = nullptr;
    ConteneurDefinitionAxe* ConteneurDefinitionAxeParametre = nullptr;
    QPushButton* boutonAnnuler = nullptr;
    QPushButton* boutonOK = nullptr;
    // Why the instrument refused the definition (empty otherwise).
    QLabel* StaticTextRefus = nullptr;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ChangerHauteur(int hauteur);

    std::shared_ptr<CDonneesAxe> donneesAxeX, donneesAxeY, donneesAxeP;
};
