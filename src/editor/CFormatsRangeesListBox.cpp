/*
 * Builds one format object per class named in either order string and serves them by name. The
 * constructor does all the filling; afterwards FormatClassID only looks up.
 */
#include "editor/CFormatsRangeesListBox.h"

#include "core/CAssertion.h"
#include "platform/Texte.h"

namespace {

const char* const kOrdreDC =
    "CResistance,CPotentiometre,CInterrupteur,CDiode,CLED,CSourceTension,CSourceTensionCommandee,CSourceCourant,"
    "CSourceCourantCommandee,CTransistor,CAmpliOp,CVoltmetre,CAmperemetre,CEtiquettePotentiel,CEtiquettePoint";
// "Ccondensateur" finds the table's "CCondensateur" because the format search ignores letter case.
const char* const kOrdreAC =
    "CResistance,CPotentiometre,CInterrupteur,CInductance,Ccondensateur,CSourceTensionSinus,"
    "CSourceTensionCommandeeSinus,CSourceCourantSinus,CSourceCourantCommandeeSinus,CAmpliLineaire,CVoltmetreSinus,"
    "CAmperemetreSinus,CEtiquettePotentielSinus,CEtiquettePoint";

} // namespace

CFormatsRangeesListBox::CFormatsRangeesListBox() {
    for (const char* ordre : {kOrdreDC, kOrdreAC})
        for (const std::string& classe : platform::Split(ordre, ",")) {
            // CResistance, for one, is in both orders: its first format is kept.
            if (HasKey(classe)) continue;
            auto format = std::make_shared<CFormatRangeeListBox>(classe);
            CAssertion::ObjetExistant(format, "0000002");
            SetValue(classe, format);
        }
}

const CFormatRangeeListBox* CFormatsRangeesListBox::FormatClassID(const std::string& classe) const {
    // The dictionary keeps ownership; callers must not delete the result.
    return Lookup(classe, nullptr).get();
}
