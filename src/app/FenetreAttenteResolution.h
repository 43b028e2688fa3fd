#pragma once
// The modal waiting window of a resolution on the resolution thread: "Solving ..."
// with a Stop button. It is made on the GUI thread before the thread starts; the
// thread's end reaches it as a queued call, so the worker never touches a widget.
#include <QObject>

#include <functional>

#include "analysis/ModuleCalculSimulateur.h"

class QDialog;
class QPushButton;

class FenetreAttenteResolution : public QObject, public ModuleCalculSimulateur::IFenetreAttente {
    Q_OBJECT
public:
    static constexpr const char* kTexte = "Solving ...";
    static constexpr const char* kBoutonArret = "Stop";

    FenetreAttenteResolution();
    ~FenetreAttenteResolution() override;

    void Preparer(std::function<void()> arret) override;
    void SignalerFin() override;
    void Attendre() override;
    void Abandonner() override;

    // The window while it exists (tests).
    QDialog* Fenetre() const { return fenetre; }
    QPushButton* BoutonArret() const { return boutonArret; }
    // Called on the GUI thread after the window is shown (tests).
    std::function<void(FenetreAttenteResolution&)> surAffichage;

signals:
    void finSignalee();

private:
    void Fin();
    void Detruire();
    // Calls surAffichage once per wait.
    void Affiche();

    QDialog* fenetre = nullptr;
    QPushButton* boutonArret = nullptr;
    bool fin = false;
    bool affichageSignale = false;
};
