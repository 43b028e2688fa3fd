// The waiting window installed for a window test: each wait that shows it is counted,
// and while `arreter` is set its Stop is clicked as soon as it shows (`appuye` then
// says so). Taken back when the object goes.
#pragma once

#include <QTest>
#include <QPushButton>

#include <atomic>
#include <memory>

#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"

namespace fenetre_test {

class AttenteComptee {
public:
    AttenteComptee() : attente(std::make_shared<FenetreAttenteResolution>()) {
        attente->surAffichage = [this](FenetreAttenteResolution& a) {
            ++fenetres;
            if (arreter && a.BoutonArret()) {
                QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
                appuye = true;
            }
        };
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    }
    ~AttenteComptee() { ModuleCalculSimulateur::InstallerFenetreAttente(nullptr); }
    AttenteComptee(const AttenteComptee&) = delete;
    AttenteComptee& operator=(const AttenteComptee&) = delete;

    std::shared_ptr<FenetreAttenteResolution> attente;
    int fenetres = 0;
    bool arreter = false;
    std::atomic<bool> appuye{false};
};

} // namespace fenetre_test
