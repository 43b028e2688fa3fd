#pragma once
// The transfer function H = U / E of a filter: the solved reading U of its output
// divided by the literal E of its source's emf, as a complex fraction free of E.
#include <memory>

class CFractionComplexe;
class CFractionFP;
class CLitteral;
class CLitteralComplexe;

namespace ModuleFonctionTransfert {

// H from U's fraction: both sides' common variables factored out and cancelled, E
// divided out of the numerator, then split into its complex parts. nullptr when U is
// not proportional to E or H is undefined.
std::shared_ptr<CFractionComplexe> ParLaFraction(const CFractionFP& u, const CLitteral* e);

// The same H from the complex parts that the reading U already has (made from its
// fraction `u.formuleFraction`): a copy of them, E divided out of the numerator's.
// Given only where that is certainly what ParLaFraction makes (no factor that both
// sides would share, j a factor of neither): nullptr elsewhere.
std::shared_ptr<CFractionComplexe> ParLesParties(const CLitteralComplexe& u, const CLitteral* e);

// A reading of the same notation and kind holding u's engine's fraction and fraction of
// forms, when u keeps its result exact; nullptr otherwise.
std::unique_ptr<CLitteralComplexe> EnFormes(const CLitteralComplexe& u);

// ParLesParties, else ParLaFraction; nullptr as ParLaFraction.
//
// A reading that keeps its result exact (no formuleFraction, a CFractionComplexeExacte)
// is read as the reading of its forms (EnFormes), made for the call.
std::shared_ptr<CFractionComplexe> FonctionTransfert(const CLitteralComplexe& u, const CLitteral* e);

} // namespace ModuleFonctionTransfert
