// The filter analysis's numeric application: the characteristic values and their lines,
// the transfer function as a numeric fraction of the frequency, the default phase window.
#include <cmath>
#include <memory>
#include <string>

#include "algebra/CFormuleDifferee.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CSchemaAC.h"
#include "core/ConstantesApp.h"
#include "instruments/CAnalyseurFiltre.h"

using namespace ModuleExpAlg;

namespace {

bool AUneFormule(const std::shared_ptr<CLitteral>& l) { return l->formule != nullptr; }

// A formula kept as its recipe is never a number (one that is stays a tree): nothing is
// built to say so.
bool EstUnNombre(const CFormuleDifferee& f) { return !f.EstDifferee() && f->EstUnNombre(); }
bool EstLeNombre(const CFormuleDifferee& f, double x) { return !f.EstDifferee() && f->EstLeNombre(x); }

} // namespace

// ================================================================= numeric application

std::string CAnalyseurFiltre::TexteFrequence(double f) const {
    return gConvertirValeurEnTexte(f, AffichageCourant().chiffres, 22, "");
}

void CAnalyseurFiltre::ApplicationNumerique() {
    // 1. H at the circuit frequency.
    fonctionTransfert->ApplicationNumerique();
    texteValeursFonctionDeTransfert = fonctionTransfert->leModule->Notation() + " = " +
                                      fonctionTransfert->leModule->TexteValeur() + "   " +
                                      fonctionTransfert->argument->Notation() + " = " +
                                      fonctionTransfert->argument->TexteValeur() + "   " + "when" + " " +
                                      schema->TexteFrequence();

    // 2. Hmax, evaluated whenever it has a formula; its value line under the formula line.
    if (AUneFormule(Tmax)) {
        Tmax->ApplicationNumerique();
        if (!textesTmax.empty()) {
            const bool valeur = !EstUnNombre(Tmax->formule);
            const bool frequence = AUneFormule(pulsationTMax) && !EstLeNombre(pulsationTMax->formule, 0);
            std::string ligne = Tmax->Notation();
            if (valeur) ligne += " = " + Tmax->TexteValeur();
            if (frequence) {
                pulsationTMax->ApplicationNumerique();
                ligne += std::string("   ") + "when" + "   " + "f" + " = " +
                         TexteFrequence(pulsationTMax->valeur / ConstantesApp::g2Pi);
            }
            if (valeur || frequence) {
                if (textesTmax.size() == 1) textesTmax.emplace_back();
                textesTmax[1] = ligne;
            }
        }
    }

    // 3. The cut-off frequencies.
    double f1 = 0.0, f2 = 0.0;
    if (AUneFormule(pulsationCoupure1)) {
        pulsationCoupure1->ApplicationNumerique();
        f1 = pulsationCoupure1->valeur / ConstantesApp::g2Pi;
    }
    if (AUneFormule(pulsationCoupure2)) {
        pulsationCoupure2->ApplicationNumerique();
        f2 = pulsationCoupure2->valeur / ConstantesApp::g2Pi;
    }
    if (nature == 1 || nature == 2) {
        if (AUneFormule(pulsationCoupure1)) textesFrequenceCoupure[1] = "fc = " + TexteFrequence(f1);
    } else if (nature == 3 || nature == 4) {
        textesFrequenceCoupure[1] = "fc1 = " + TexteFrequence(f1 - f2 / 2);
        textesFrequenceCoupure[3] = "fc2 = " + TexteFrequence(f1 + f2 / 2);
    }

    // 4 and 6. The characteristic angular frequency and the centre frequency.
    valeurFrequenceCentrale = 0.0;
    if (AUneFormule(pulsationCaracteristique)) {
        pulsationCaracteristique->ApplicationNumerique();
        const double v = pulsationCaracteristique->valeur;
        if (errExp == 1 && std::isfinite(v) && v > 0) valeurFrequenceCentrale = v / 2 / ConstantesApp::gPi;
        errExp = 1;
    }

    // 5. H as a numeric fraction of the frequency in hertz.
    fonctionTransfertNumerique.reset();
    auto a = fta->PolynomeNumerique(), b = ftb->PolynomeNumerique();
    auto c = ftc->PolynomeNumerique(), d = ftd->PolynomeNumerique();
    auto frequence = std::make_shared<CLitteral>("frequence", 0.0, 22, 0);
    for (const auto& p : {a, b, c, d}) p->VariableProportionnelle(frequence, 1 / ConstantesApp::g2Pi);
    errExp = 1;
    fonctionTransfertNumerique = std::make_shared<CFractionComplexeNumerique>(a, b, c, d);

    // 7. The default phase window: a first-order low- or high-pass turns by a quarter
    // turn centred on its phase at the cut-off frequency; anything else gets a full turn.
    valeurPhiMax = ConstantesApp::gPi;
    valeurPhiMin = -ConstantesApp::gPi;
    if ((nature == 1 || nature == 2) && ordre == 1 && valeurFrequenceCentrale > 0) {
        fonctionTransfertNumerique->ApplicationNumerique(valeurFrequenceCentrale);
        if (fonctionTransfertNumerique->valeursDefinies) {
            const double phi = fonctionTransfertNumerique->valeurArgument;
            valeurPhiMax = phi + ConstantesApp::gPi / 4;
            valeurPhiMin = phi - ConstantesApp::gPi / 4;
        }
    }
}
