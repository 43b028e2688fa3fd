/*
 * Rebuilds the class tables for 14 AC classes after the base constructor has filled them with the
 * DC order.
 */
#include "circuit/CNomenclatureAC.h"

CNomenclatureAC::CNomenclatureAC() {
    nbClassID = 14;
    Initialisation(kOrdreClassesNomenclature);
}
