/*
 * Keeps the axis as one group read by index: item 0 is the line with its arrow, item 1 the title,
 * then come the graduations. y grows downwards, so the top end is at -pOrigine and graduations
 * climb by subtracting pixels. Shapes are relative to the group and labels hold graph positions,
 * which is why Decalage moves both. AjusterPositionTitreEntre reads the graduation texts and the
 * group's offset, so it belongs after the graduation update and the shift.
 */
#include "graphs/CAxeVertical.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/Format.h"
#include "platform/StringShape.h"

using namespace ModuleCourbes;

CAxeVertical::CAxeVertical(int32_t L) {
    type = Vertical;
    longueur = L;
    placement = EPlaceAxe::Zero;
    pOrigine = static_cast<int32_t>(L / 2.0);
    const int32_t p = pOrigine;
    axe2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(axe2D, CodeAssertion::kCreation);
    axe2D->Append(ModuleAxes::GroupeLigne(0, -p, 0, L - p, -4, 4, 4, 4));
    etiquetteTitre = std::make_shared<CEtiquetteGraphe>();
    CAssertion::ObjetExistant(etiquetteTitre, CodeAssertion::kCreation);
    etiquetteTitre->Set("?", 0, -p, EPlaceEtiquette::Dessus);
    axe2D->Append(etiquetteTitre->rep2D);
}

void CAxeVertical::MiseAJourRepresentationAxe() {
    axe2D->SetX(0);
    auto ligne = std::static_pointer_cast<platform::Group2D>(axe2D->Item(0));
    // Length 300 with pOrigine 100 runs the line from y = -100 at the arrow to y = 200.
    const double t = -pOrigine;
    auto trait = std::static_pointer_cast<platform::CurveShape>(ligne->Item(0));
    trait->SetY(t);
    trait->Y2 = t + longueur;
    ligne->Item(1)->SetY(t);
    ligne->Item(2)->SetY(t);
}

void CAxeVertical::MiseAJourRepresentationTitre() {
    const std::string u = prefixeUnite + unite;
    const std::string t = notation.empty() ? "?" : (u.empty() ? notation : notation + " (" + u + ")");
    etiquetteTitre->SetTexte(t);
    etiquetteTitre->SetPosition(static_cast<int32_t>(axe2D->X()), -pOrigine);
    // The title goes back at index 1, since the collision test looks for graduation texts from
    // index 2 on.
    if (axe2D->Count() > 1) axe2D->Remove(1);
    axe2D->Insert(1, ModuleAxes::CopieDansGroupe(*etiquetteTitre, *axe2D));
}

void CAxeVertical::MiseAJourRepresentationGraduation() {
    ModuleAxes::RetirerGraduations(*axe2D);
    axe2D->SetX(0);
    int32_t y = position1ereGraduation;
    CEtiquetteGraphe etiquette;
    etiquette.Set("0", -2, y, EPlaceEtiquette::Gauche);
    const std::string motif = valeurPas < 1 ? "-######.0#####" : "-######";
    etiquetteEchelle.reset();
    const int32_t k = index1ereGraduation > 0 ? index1ereGraduation : (indexDerniereGraduation < 0 ? indexDerniereGraduation : 1);
    for (int32_t i = index1ereGraduation; i <= indexDerniereGraduation; ++i) {
        if (i != 0) {
            axe2D->Append(ModuleAxes::Trait(-2, y, 2, y));
            // Each value is index times step, 3 times 0.5 being 1.5, so rounding does not pile up
            // along the axis as it could with a running sum.
            etiquette.SetTexte(platform::Format(i * valeurPas, motif));
            etiquette.SetPosition(-2, y);
            axe2D->Append(etiquette.CopieRep2D());
            // A clone is kept because this one label is moved and rewritten for each graduation.
            if (i == k) etiquetteEchelle = etiquette.Clone();
        }
        y -= pasEnPixels;
        platform::Cede();
    }
    CAssertion::CodeCorrect(etiquetteEchelle != nullptr, "2607062");
}

void CAxeVertical::Decalage(int32_t d) {
    axe2D->SetX(d);
    if (etiquetteEchelle) etiquetteEchelle->SetPosition(d - 2, etiquetteEchelle->GetPositionY());
    etiquetteTitre->SetPosition(d, etiquetteTitre->GetPositionY());
}

void CAxeVertical::AjusterPositionTitreEntre(int32_t min, int32_t max) {
    // Each call starts from the title's own place above the arrow.
    etiquetteTitre->SetPosition(etiquetteTitre->GetPositionX(), -pOrigine);
    auto r = etiquetteTitre->GetRectangle();
    int32_t d = 0;
    // When the title is wider than the range the left edge wins, as it is tested first.
    if (r->gauche() < min) d = min - r->gauche();
    else if (r->droit() > max) d = max - r->droit();
    // The sideways move precedes the rise because only texts sharing the title's final x range
    // count as met.
    etiquetteTitre->DeplacerDe(d, 0);
    // A graduation at the top end stands level with the title's foot: the title rises
    // until a pixel row parts their texts, as far as the picture's top edge allows
    // (20 pixels above the arrow).
    const int32_t leve = std::min(HauteurLibereePourLeTitre(), etiquetteTitre->GetRectangle()->haut() + pOrigine + 20);
    // With the title's top 14 pixels above the arrow, 6 remain: a needed rise of 9 is cut to 6,
    // and a negative remainder moves nothing.
    if (leve > 0) etiquetteTitre->DeplacerDe(0, -leve);
    if (auto titre = axe2D->Item(1)) {
        titre->SetX(etiquetteTitre->GetPositionX() - axe2D->X());
        if (etiquetteTitre->rep2D) titre->SetY(etiquetteTitre->rep2D->Y() - axe2D->Y());
    }
}

int32_t CAxeVertical::HauteurLibereePourLeTitre() const {
    // The texts' boxes as labels measure them (their ascent from the top, 10 pixels
    // high), without the labels' margin; the graduation texts are the axis drawing's
    // text shapes after its title.
    const double a = gAscentTexteGraphe;
    auto boite = [a](double x, double y, int32_t w) {
        return CRectangle(static_cast<int32_t>(x - w / 2.0), static_cast<int32_t>(y - a), w, 10);
    };
    if (!etiquetteTitre->rep2D) return 0;
    const CRectangle titre = boite(etiquetteTitre->rep2D->X(), etiquetteTitre->rep2D->Y(), etiquetteTitre->GetLargeur());
    int32_t leve = 0;
    for (int i = 2; i < axe2D->Count(); ++i) {
        auto t = std::dynamic_pointer_cast<platform::StringShape>(axe2D->Item(i));
        if (!t || t->Text.empty()) continue;
        // Adding the group's offset brings the text into graph positions, where the title's box
        // already is.
        const CRectangle n = boite(t->X() + axe2D->X(), t->Y() + axe2D->Y(), ModuleCourbes::LargeurTexte(t->Text));
        if (n.gauche() > titre.droit() || titre.gauche() > n.droit() || n.haut() > titre.bas() + 1) continue;
        // A title foot at -150 and a text top at -151 ask for 3: the foot lands on -153 and row
        // -152 stays empty.
        leve = std::max(leve, titre.bas() + 2 - n.haut());
    }
    return leve;
}

std::shared_ptr<CRectangle> CAxeVertical::CadreAxe() const {
    auto r = std::make_shared<CRectangle>(-2, -pOrigine, 5, longueur);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}
