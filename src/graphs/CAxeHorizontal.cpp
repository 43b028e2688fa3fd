/*
 * Keeps the axis as one drawing group whose item order the updates rely on: item 0 is the line
 * with its arrow, item 1 the title, and graduations are appended behind them. Shapes are placed
 * relative to the group, with x = 0 at the origin, while the labels keep graph positions, so a
 * vertical shift must reach both. The axis and graduation updates put the group back at y = 0, so
 * Decalage has to come after them.
 */
#include "graphs/CAxeHorizontal.h"

#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/Format.h"

using namespace ModuleCourbes;

CAxeHorizontal::CAxeHorizontal(int32_t L) {
    type = Horizontal;
    longueur = L;
    placement = EPlaceAxe::Zero;
    pOrigine = static_cast<int32_t>(L / 2.0);
    const int32_t p = pOrigine;
    axe2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(axe2D, CodeAssertion::kCreation);
    axe2D->Append(ModuleAxes::GroupeLigne(p, 0, p - L, 0, -4, 4, -4, -4));
    etiquetteTitre = std::make_shared<CEtiquetteGraphe>();
    CAssertion::ObjetExistant(etiquetteTitre, CodeAssertion::kCreation);
    etiquetteTitre->Set("?", p, 0, EPlaceEtiquette::Droite);
    axe2D->Append(etiquetteTitre->rep2D);
}

void CAxeHorizontal::MiseAJourRepresentationAxe() {
    axe2D->SetY(0);
    auto ligne = std::static_pointer_cast<platform::Group2D>(axe2D->Item(0));
    // Length 300 with pOrigine 100 draws the line from x = 200 to -100; both arrow strokes follow
    // the right end.
    const double e = longueur - pOrigine;
    auto trait = std::static_pointer_cast<platform::CurveShape>(ligne->Item(0));
    trait->SetX(e);
    trait->X2 = -pOrigine;
    ligne->Item(1)->SetX(e);
    ligne->Item(2)->SetX(e);
}

void CAxeHorizontal::MiseAJourRepresentationTitre() {
    const std::string u = prefixeUnite + unite;
    const std::string t = notation.empty() ? "?" : (u.empty() ? notation : notation + " (" + u + ")");
    etiquetteTitre->SetTexte(t);
    etiquetteTitre->SetPosition(longueur - pOrigine, static_cast<int32_t>(axe2D->Y()));
    PlacerCopieTitre();
}

void CAxeHorizontal::PlacerCopieTitre() {
    if (axe2D->Count() > 1) axe2D->Remove(1);
    auto copie = ModuleAxes::CopieDansGroupe(*etiquetteTitre, *axe2D);
    // A title 36 pixels wide stays flat and one of 37 turns upright; the flag then tells the
    // selection and adjustment methods which rectangle to use.
    if (etiquetteTitre->GetLargeur() <= 36) {
        titreVertical = false;
    } else {
        copie->SetX(etiquetteTitre->GetPositionX() + 12 - axe2D->X());
        copie->SetY(copie->Y() - gAscentTexteGraphe / 2.0);
        copie->Rotation = 4.712385;
        titreVertical = true;
    }
    axe2D->Insert(1, copie);
}

std::string CAxeHorizontal::TexteDeGraduation(int32_t index, const std::string& motif) const {
    return platform::Format(index * valeurPas, motif);
}

void CAxeHorizontal::MiseAJourRepresentationGraduation() {
    ModuleAxes::RetirerGraduations(*axe2D);
    axe2D->SetY(0);
    int32_t x = position1ereGraduation;
    CEtiquetteGraphe etiquette;
    etiquette.Set("0", x, 2, EPlaceEtiquette::Dessous);
    const std::string motif = valeurPas < 1 ? "-######.0#####" : "-######";
    etiquetteEchelle.reset();
    // The scale label copies the numbered graduation closest to the origin, preferring the
    // positive side: 4 to 9 gives 4, -9 to -4 gives -4, and -3 to 5 gives 1.
    const int32_t k = index1ereGraduation > 0 ? index1ereGraduation : (indexDerniereGraduation < 0 ? indexDerniereGraduation : 1);
    for (int32_t i = index1ereGraduation; i <= indexDerniereGraduation; ++i) {
        // The origin gets no tick or text, yet x still advances past it to keep the later
        // graduations in place.
        if (i != 0) {
            axe2D->Append(ModuleAxes::Trait(x, 2, x, -2));
            etiquette.SetTexte(TexteDeGraduation(i, motif));
            etiquette.SetPosition(x, 2);
            axe2D->Append(etiquette.CopieRep2D());
            if (i == k) etiquetteEchelle = etiquette.Clone();
        }
        x += pasEnPixels;
        platform::Cede();
    }
    CAssertion::CodeCorrect(etiquetteEchelle != nullptr, "2607061");
}

void CAxeHorizontal::Decalage(int32_t d) {
    axe2D->SetY(d);
    if (etiquetteEchelle) etiquetteEchelle->SetPosition(etiquetteEchelle->GetPositionX(), d + 2);
    etiquetteTitre->SetPosition(etiquetteTitre->GetPositionX(), d);
}

void CAxeHorizontal::AjusterPositionTitreEntre(int32_t min, int32_t max) {
    auto r = titreVertical ? etiquetteTitre->GetRectangleVertical() : etiquetteTitre->GetRectangle();
    int32_t d;
    // The top edge is tested first, so a title taller than the range is aligned on min: with min =
    // -100 and a top at -112 it moves down 12.
    if (r->haut() < min) d = min - r->haut();
    else if (r->bas() > max) d = max - r->bas();
    else return;
    etiquetteTitre->DeplacerDe(0, d);
    if (auto titre = axe2D->Item(1))
        titre->SetY((titreVertical ? etiquetteTitre->GetPositionY() : etiquetteTitre->GetPositionY() + 2) - axe2D->Y());
}

std::shared_ptr<CRectangle> CAxeHorizontal::CadreAxe() const {
    auto r = std::make_shared<CRectangle>(-pOrigine, -2, longueur, 5);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

std::vector<std::shared_ptr<CRectangle>> CAxeHorizontal::RectanglesDeSelection() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    auto t = titreVertical ? etiquetteTitre->GetRectangleVertical() : etiquetteTitre->GetRectangle();
    t->reference = 1;
    r.push_back(t);
    // Code 3 is the title's code plus 2; an axis without notation offers no scale label.
    if (etiquetteEchelle && !notation.empty()) {
        auto e = etiquetteEchelle->GetRectangle();
        e->reference = 3;
        r.push_back(e);
    }
    return r;
}

void CAxeHorizontal::Reset() {
    titreVertical = false;
    CAxe::Reset();
}
