#include "analysis/CEtatCircuit.h"

#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CFractionComplexe.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"

CEtatCircuit::CEtatCircuit(int32_t idSchema)
    : litterauxCalcules(std::make_shared<CListeLitteraux>(idSchema)),
      litterauxMesures(std::make_shared<CListeLitteraux>(idSchema)) {}

CEtatCircuit::~CEtatCircuit() = default;

void CEtatCircuit::MiseAJourFormulesLitterauxCircuit(CListeLitteraux& table) {
    notationLitteralACalculer.clear();
    for (const auto* liste : {litterauxCalcules.get(), litterauxMesures.get()}) {
        if (!liste) continue;
        for (int32_t i = 1; i <= liste->Count(); ++i) {
            auto source = liste->LitteralNumero(i);
            if (!source) continue;
            auto cible = table.GetLitteral(source->Notation());
            CAssertion::ObjetExistant(cible, "1802062");
            cible->formule = source->formule ? source->formule->Clone() : nullptr;
            cible->formuleFraction = source->formuleFraction ? source->formuleFraction->Clone() : nullptr;
            auto cs = std::dynamic_pointer_cast<CLitteralComplexe>(source);
            auto cc = std::dynamic_pointer_cast<CLitteralComplexe>(cible);
            if (cs && cc)
                cc->fractionComplexe = cs->fractionComplexe ? std::make_shared<CFractionComplexe>(*cs->fractionComplexe)
                                                            : nullptr;
            if (cible->formule || cible->formuleFraction) notationLitteralACalculer.push_back(cible->Notation());
            platform::Cede();
        }
    }
}

std::string CEtatCircuit::Listing() const {
    std::string s = "Etat : " + texteEtat + "   resolu : " + (etatResolu ? "true" : "false") + "\n";
    if (litterauxCalcules) s += litterauxCalcules->Listing();
    if (litterauxMesures) s += litterauxMesures->Listing();
    return s;
}
