/*
 * Builds one line of text from up to three items in a group: the fixed heading, the title, and the
 * limits, which are present only while the parameter has a notation. The limits are placed from
 * the title's measured width, so the title has to be updated before them. Requests for a calibre
 * or for grid lines go to an assertion that is handed false.
 */
#include "graphs/CAxeParametre.h"

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Texte.h"

using namespace ModuleCourbes;

CAxeParametre::CAxeParametre() {
    type = Parametre;
    placement = EPlaceAxe::Zero;
    axe2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(axe2D, CodeAssertion::kCreation);
    CEtiquetteGraphe intitule;
    intitule.Set("Parameter : ", 5, 10, EPlaceEtiquette::Droite);
    axe2D->Append(intitule.rep2D);
    etiquetteTitre = std::make_shared<CEtiquetteGraphe>();
    CAssertion::ObjetExistant(etiquetteTitre, CodeAssertion::kCreation);
    etiquetteTitre->Set("?", intitule.GetLargeur() + 5, 10, EPlaceEtiquette::Droite);
    axe2D->Append(etiquetteTitre->rep2D);
}

void CAxeParametre::MiseAJourRepresentationTitre() { etiquetteTitre->SetTexte(notation.empty() ? "?" : notation); }

void CAxeParametre::MiseAJourRepresentationAxe() {
    // Both the drawn text and its label go first, so a parameter that has lost its notation keeps
    // neither a stale range on screen nor a selection rectangle for it.
    if (axe2D->Count() > 2) axe2D->Remove(2);
    etiquetteLimites.reset();
    if (!EstDefini()) return;
    // Three significant digits serve when there are no preferences.
    const int32_t n = App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
    auto texte = [&](double v) {
        return platform::ReplaceAllExact(ModuleExpAlg::gConvertirValeurEnPropriete(v, n, grandeur, unite),
                                         ConstantesApp::gTAB, " ");
    };
    etiquetteLimites = std::make_shared<CEtiquetteGraphe>();
    CAssertion::ObjetExistant(etiquetteLimites, CodeAssertion::kCreation);
    // A title at x = 70 that is 20 wide puts the limits at x = 98.
    etiquetteLimites->Set("from " + texte(valeurMinimum) + " to " + texte(valeurMaximum),
                          etiquetteTitre->GetPositionX() + etiquetteTitre->GetLargeur() + 8, 10, EPlaceEtiquette::Droite);
    axe2D->Append(etiquetteLimites->rep2D);
}

std::vector<std::shared_ptr<CRectangle>> CAxeParametre::RectanglesDeSelection() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    auto t = etiquetteTitre->GetRectangle();
    t->reference = 8;
    r.push_back(t);
    // Code 9 is offered only while the limits are drawn; code 8, the title, is there even for "?".
    if (etiquetteLimites) {
        auto l = etiquetteLimites->GetRectangle();
        l->reference = 9;
        r.push_back(l);
    }
    return r;
}

std::shared_ptr<CGrandeurCalibree> CAxeParametre::CalibreAxe() const {
    CAssertion::CodeCorrect(false, "1808061");
    return nullptr;
}

void CAxeParametre::ChangementCalibre(const CGrandeurCalibree&) { CAssertion::CodeCorrect(false, "1808062"); }

platform::Group2DPtr CAxeParametre::TraitsDeQuadrillage(int32_t, int32_t, platform::Color) {
    CAssertion::CodeCorrect(false, "0309061");
    return nullptr;
}

void CAxeParametre::Reset() {
    etiquetteLimites.reset();
    CAxe::Reset();
}
