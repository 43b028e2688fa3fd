/*
 * Files each model under the notation its impedance literal bears at that moment, and skips a
 * model whose GetImpedance() gives no literal.
 */
#include "algebra/CGroupeImpedances.h"

void CGroupeImpedances::AjouterImpedance(const std::shared_ptr<CIImpedance>& impedance) {
    const std::shared_ptr<CLitteral> l = impedance->GetImpedance();
    if (l) SetValue(l->Notation(), impedance);
}

bool CGroupeImpedances::Contient(const std::string& notation) const { return HasKey(notation); }

std::shared_ptr<CIImpedance> CGroupeImpedances::Impedance(const std::string& notation) const {
    return Lookup(notation, nullptr);
}
