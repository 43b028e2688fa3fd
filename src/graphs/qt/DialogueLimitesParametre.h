#pragma once
// The range of the graph's parameter, changed without the whole definition: OK checks
// the limits and writes them into the record; Cancel and the close box leave it.
#include <QDialog>

#include <memory>

class CDonneesAxe;
class ConteneurSelecteurLimitesAxe;
class QPushButton;

class DialogueLimitesParametre : public QDialog {
public:
    explicit DialogueLimitesParametre(QWidget* parent = nullptr);

    void Initialisation(std::shared_ptr<CDonneesAxe> donnees);
    void PushButtonOK_Action();

    ConteneurSelecteurLimitesAxe* selecteurLimitesParametre = nullptr;
    QPushButton* PushButtonOK = nullptr;
    QPushButton* PushButtonAnnuler = nullptr;
};
