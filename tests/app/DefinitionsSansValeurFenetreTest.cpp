// Switching on, in the window, a divider whose user definitions include one that
// divides by a reading that is 0 whatever the values (an ammeter in series with a
// voltmeter): the circuit goes on, the message panel names that definition and why,
// and the other definition has its value. A child process runs it, so that a fatal
// path would end only the child.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/ProcessusEnfant.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "circuit/CDonneesGrandeur.h"
#include "core/ConstantesApp.h"

namespace {

class DefinitionsSansValeurFenetre : public fenetre_test::FenetreInstrumentsTest {
protected:
    // What goes wrong, empty when everything holds.
    std::string AllumerEtLire() {
        std::shared_ptr<CBloc> e, u, i0;
        {
            dessin_test::Dessin d(pilote->Schema());
            e = d.Dipole("CSourceTension", 0, 1);
            auto r1 = d.Dipole("CResistance", 1, 2);
            auto r2 = d.Dipole("CResistance", 2, 0);
            u = d.Dipole("CVoltmetre", 0, 2);
            i0 = d.Dipole("CAmperemetre", 2, 3);
            d.Dipole("CVoltmetre", 0, 3);
            d.Masse(0);
            d.Construire();
            e->GetLitteral()->valeur = 10;
            r1->GetLitteral()->valeur = 1000;
            r2->GetLitteral()->valeur = 1000;
        }
        auto n = [](const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); };
        for (auto [notation, texte, unite] : {std::tuple<std::string, std::string, std::string>{"P", "sqrt(" + n(u) + "/" + n(e) + ")", ""},
                                              {"Q", n(u) + "/" + n(i0), ConstantesApp::gOhm}}) {
            CDonneesGrandeur d;
            d.notation = notation;
            d.texteFormule = texte;
            d.unite = unite;
            if (!pilote->Schema().NouvelleDefinitionGrandeur(&d)) return "refused: " + d.msgErreur;
        }
        QAction* b = fenetre->Bouton("boutonONOFF");
        if (!b) return "no switch";
        fenetre->Event_EnableMenuItems();
        b->trigger();
        QApplication::processEvents();
        if (!pilote->LeCircuitEstAllume()) return "off: " + fenetre->TexteMessage().toStdString();
        std::string faux;
        const std::string message = fenetre->TexteMessage().toStdString();
        if (message != "The formula of Q has no value: Division by 0") faux += "message \"" + message + "\"\n";
        auto p = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral("P");
        if (!p || std::fabs(p->valeur - std::sqrt(0.5)) > 1e-12) faux += "P reads " + (p ? std::to_string(p->valeur) : "nothing") + "\n";
        return faux;
    }
};

} // namespace

TEST_F(DefinitionsSansValeurFenetre, TheSwitchOnNamesTheDefinitionWithoutAValue) {
    processus_enfant::SansFaute([this] { return AllumerEtLire(); });
}
