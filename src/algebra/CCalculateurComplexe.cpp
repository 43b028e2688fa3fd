#include "algebra/CCalculateurComplexe.h"

#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

CCalculateurComplexe::CCalculateurComplexe(std::shared_ptr<CListeLitteraux> table)
    : litteraux(std::move(table)) {}

CCalculateurComplexe::CCalculateurComplexe() = default;

bool CCalculateurComplexe::CalculerFormules() {
    if (!litteraux) return true;
    // The table also holds the partners of the complex literals and every other
    // literal of the circuit: only the complex literals are treated.
    const int32_t n = litteraux->NombreLitteraux();
    for (int32_t i = 1; i <= n; ++i) {
        auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(litteraux->LitteralNumero(i));
        if (complexe && !CalculFormulesDuLitteralComplexe(*complexe)) return false;
        platform::CederOuArreter();
    }
    return true;
}

bool CCalculateurComplexe::CalculFormulesDuLitteralComplexe(CLitteralComplexe& l) {
    // A reading whose complex fraction was made from its exact fraction (and holds no
    // engine's fraction) keeps it when it is defined.
    if (!l.formuleFraction) {
        const auto* e = dynamic_cast<const CFractionComplexeExacte*>(l.fractionComplexe.get());
        return e && e->EstExacte() && e->EstDefinie();
    }
    // The complex fraction changes the fraction it is built from: it gets a copy, so
    // that the literal's own result stays as it was.
    PFractionFP copie = l.formuleFraction->Clone();
    if (!copie || !copie->num) return false;
    auto c = std::make_shared<CFractionComplexe>(copie, denominateur_);
    if (!c->EstDefinie()) return false;
    l.fractionComplexe = c;
    return true;
}

bool CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(CLitteralComplexe& l) {
    CCalculateurComplexe calculateur;
    return calculateur.CalculFormulesDuLitteralComplexe(l);
}
