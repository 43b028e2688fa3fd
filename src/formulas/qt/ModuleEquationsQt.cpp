/*
 * Connects the formula code to its Qt panels by filling in factory functions held as static
 * members of other classes. Installer has to run before those factories are used.
 */
#include "formulas/qt/ModuleEquationsQt.h"

#include "circuit/CDonneesGrandeur.h"
#include "documents/CElement2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurEquation.h"

namespace ModuleEquationsQt {

void Installer() {
    CVerificateurEquation::fabriqueConteneur = [](CVerificateurEquation& v) -> IConteneurEquation* {
        return new ConteneurEquation(v);
    };
    CEditeurGrandeur::fabriqueConteneur = [](CEditeurGrandeur& e) -> IConteneurEditeurGrandeur* {
        return new ConteneurEditeurGrandeur(e.Schema());
    };
    // Unlike the two factories above, which each call replaces, a typesetter already set is kept.
    if (!CDonneesGrandeur::gCreateurFormule2D)
        CDonneesGrandeur::gCreateurFormule2D = [](const std::string& notation,
                                                  const std::string& formule) -> std::shared_ptr<CElement2D> {
            // The notation as a name; the formula as the definition dialog's editor draws
            // it, a root as its sign.
            if (!CCreateurFormule2D::alphabet) return nullptr;
            // The alphabet is tested at each call, not at installation, so it may be set after
            // Installer; until then the result is nullptr.
            return CEditeurFormule2D::ElementDefinition2DLu(notation, formule);
        };
}

} // namespace ModuleEquationsQt
