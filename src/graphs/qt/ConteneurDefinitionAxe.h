#pragma once
// One axis of a graph definition: the notation on it, chosen from a menu of the
// notations the instrument allows there, and its limits below. It edits the caller's
// record in place; a new notation brings the default limits of its unit.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CDonneesAxe;
class ConteneurSelecteurLimitesAxe;
class QLabel;
class QMenu;

class ConteneurDefinitionAxe : public QWidget {
public:
    explicit ConteneurDefinitionAxe(QWidget* parent = nullptr);

    static constexpr const char* kSansNotation = "  ?  ";

    void Initialisation(std::shared_ptr<CDonneesAxe> donnees, std::vector<std::string> notations,
                        platform::Dictionary<int32_t> grandeursNotations,
                        platform::Dictionary<std::string> unitesNotations);
    // True when there is no notation, else the limits selector's verdict; a record
    // already marked modified stays so.
    bool DonneesCorrectes();
    // Opens the notation menu (a beep when there is nothing to offer).
    void CanvasNotationChoisie_MouseDown();
    void menuNotationAxe_Action(const std::string& texte);

    // Raised after the user chose another notation.
    std::function<void()> NotationAxeModifee;

    std::shared_ptr<CDonneesAxe> donneesAxe;
    std::vector<std::string> notationUtilisable;
    platform::Dictionary<int32_t> grandeurs;
    platform::Dictionary<std::string> unites;
    bool canvasNotationSurvole = false;

    QLabel* StaticTextTitreAxe = nullptr;
    QLabel* StaticTextNotation = nullptr;
    QWidget* CanvasNotationChoisie = nullptr;
    QMenu* menuNotationAxe = nullptr;
    ConteneurSelecteurLimitesAxe* SelecteurLimitesAxe = nullptr;

    std::string TexteChoisi() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DimensionnerChoix();
};
