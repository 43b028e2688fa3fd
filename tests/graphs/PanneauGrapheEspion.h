/*
 * Gives an instrument a panel with no widget behind it, so a test can observe the traffic in both
 * directions. Most notifications append a short name to the single log `appels`, which keeps their
 * order across methods, and the pictures and legend handed over stay in public fields for
 * inspection. Queries simply return what the test has put in the fields, and nothing computes or
 * checks them.
 */
#pragma once
// A graph panel for the tests: shown or not as the test says, it records what the
// instrument asks of it.
#include <memory>
#include <string>
#include <vector>

#include "geometry/CPosition.h"
#include "graphs/CLegendeGraphe.h"
#include "graphs/IConteneurGraphe.h"

namespace graphes_test {

class PanneauGrapheEspion : public IConteneurGraphe {
public:
    CConteneurInstrument* Panneau() override { return nullptr; }
    bool EstAffiche() const override { return affiche; }
    // Kept as a plain pointer, not owned, and not logged in `appels`.
    void AttacherInstrument(CInstrument* i) override { instrument = i; }
    void DebutCalculsGraphe() override { appels.push_back("DebutCalculsGraphe"); }
    void GrapheModifie() override { appels.push_back("GrapheModifie"); }
    void SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture> g, std::shared_ptr<platform::Picture> p) override {
        // Logged under a shorter name than the method's, as is "Redessiner" below; expectations
        // must use these strings.
        appels.push_back("SetImages");
        imageGraphe = std::move(g);
        imageParametre = std::move(p);
    }
    bool LegendeAffichee() const override { return legendeAffichee; }
    void LegendeModifiee(std::shared_ptr<CLegendeGraphe> l) override {
        appels.push_back("LegendeModifiee");
        legende = std::move(l);
    }
    std::shared_ptr<CPosition> PositionLegende() const override { return positionLegende; }
    platform::Group2DPtr Rep2DEtiquettesCoordonnees(int, int) const override { return etiquettes; }
    void RedessinerCanvasGraphe() override { appels.push_back("Redessiner"); }

    bool affiche = true;
    bool legendeAffichee = true;
    CInstrument* instrument = nullptr;
    std::vector<std::string> appels;
    std::shared_ptr<platform::Picture> imageGraphe, imageParametre;
    std::shared_ptr<CLegendeGraphe> legende;
    std::shared_ptr<CPosition> positionLegende;
    platform::Group2DPtr etiquettes;
};

} // namespace graphes_test
