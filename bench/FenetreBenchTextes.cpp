// What the window shows once a case is done, written to the standard error when
// ZANDRUP_BENCH_TEXTES is set, for a developer comparing two builds: the Solution's
// formulas and values, and an equivalent circuit's elements.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FenetreBench.h"
#include "analysis/CResultatsResolutionAC.h"
#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "formulas/CAfficheurSolution.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"

namespace fenetre_bench {

namespace {

void Ecrire(const char* quoi, const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes) std::fprintf(stderr, "text: %s: %s\n", quoi, l.c_str());
}

} // namespace

void EcrireTextesMontres(CMarquot& p) {
    if (!std::getenv("ZANDRUP_BENCH_TEXTES")) return;
    auto s = std::dynamic_pointer_cast<CAfficheurSolution>(p.Configuration().InstrumentDeMesureExistant("CAfficheurSolution"));
    if (s) {
        if (std::shared_ptr<CResultatsResolution> r = s->ResultatsAffichables()) {
            Ecrire("result", {r->resultatResolution, r->erreurResolution});
            Ecrire("formula", r->formuleGrandeurMesuree);
            Ecrire("value", r->valeurGrandeurMesuree);
            if (auto ac = std::dynamic_pointer_cast<CResultatsResolutionAC>(r)) {
                Ecrire("complex formula", ac->formuleGrandeurComplexeMesuree);
                Ecrire("modulus formula", ac->formuleModuleGrandeurMesuree);
                Ecrire("modulus", ac->valeurModuleGrandeurMesuree);
                Ecrire("argument", ac->valeurArgumentGrandeurMesuree);
            }
        }
    }
    for (const auto& i : p.Configuration().instrumentMesure)
        if (auto* d = dynamic_cast<CModeliseurDipole*>(i.get()); d && d->modele) {
            Ecrire("model (Thevenin)", d->modele->TexteDesFormulesEtValeurs(true));
            Ecrire("model (Norton)", d->modele->TexteDesFormulesEtValeurs(false));
        }
    std::fflush(stderr);
}

} // namespace fenetre_bench
