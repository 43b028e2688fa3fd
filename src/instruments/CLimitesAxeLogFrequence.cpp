/*
 * Checks and stores the decade range of a frequency axis; creation and later changes apply
 * different tests.
 */
#include "instruments/CLimitesAxeLogFrequence.h"

std::shared_ptr<CLimitesAxeLogFrequence> CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(int32_t inf,
                                                                                                  int32_t sup,
                                                                                                  int32_t nMax) {
    // The span is not compared with nMax here, unlike in ChangementDesLimites.
    if (inf < -3 || sup > 8 || sup <= inf || nMax < 1 || nMax > 11) return nullptr;
    return std::make_shared<CLimitesAxeLogFrequence>(inf, sup, nMax);
}

CLimitesAxeLogFrequence::CLimitesAxeLogFrequence(int32_t inf, int32_t sup, int32_t nMax)
    : indexLimiteSup(sup), nombreMaxDecades(nMax), indexLimiteInf(inf) {}

std::shared_ptr<CLimitesAxeLogFrequence> CLimitesAxeLogFrequence::Clone() const {
    // The copy starts with modifiees false.
    return NouvellesLimitesAxeLogFrequence(indexLimiteInf, indexLimiteSup, nombreMaxDecades);
}

bool CLimitesAxeLogFrequence::IdentiquesA(const CLimitesAxeLogFrequence& l) const {
    return indexLimiteInf == l.indexLimiteInf && indexLimiteSup == l.indexLimiteSup &&
           nombreMaxDecades == l.nombreMaxDecades;
}

bool CLimitesAxeLogFrequence::ChangementDesLimites(int32_t inf, int32_t sup) {
    // Both indexes are checked before either is stored, so a refusal leaves the old range: with
    // nombreMaxDecades 4, 1 to 6 is refused for its span of 5.
    if (inf < -3 || inf > 7 || sup < -2 || sup > 8 || sup <= inf || sup - inf > nombreMaxDecades) return false;
    indexLimiteInf = inf;
    indexLimiteSup = sup;
    return true;
}
