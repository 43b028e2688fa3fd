#pragma once
// The modal waiting window of a resolution on the resolution thread: "Solving ..."
// with a Stop button. It is made on the GUI thread before the thread starts; the
// thread's end reaches it as a queued call, so the worker never touches a widget.
// Only a click on Stop, or the window's close box, stops the resolution: while the
// window is up, every key typed (to it or to a window it holds) is refused with a beep.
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

protected:
    bool eventFilter(QObject* cible, QEvent* e) override;

private:
    void Fin();
    void Detruire();
    // Calls surAffichage once per wait.
    void Affiche();

    QDialog* fenetre = nullptr;
    QPushButton* boutonArret = nullptr;
    bool fin = false;
    bool affichageSignale = false;
    // The window is being closed by the end of the resolution.
    bool fermetureParLaFin = false;
};
