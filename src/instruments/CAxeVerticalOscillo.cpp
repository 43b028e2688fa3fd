/*
 * Draws one vertical screen axis whose divisions have a fixed pixel size and whose calibre gives
 * the value of a division. The drawing group holds the line at index 0, the title at index 1 and
 * the ticks and labels after them, and the methods rely on that order. Rebuilding the graduation
 * brings the group back to the left edge, so any offset has to be applied afterwards through
 * Decalage.
 */
#include "instruments/CAxeVerticalOscillo.h"

#include <cstdlib>

#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/Format.h"

using namespace ModuleCourbes;

namespace {

// The two blank-separated fields of a calibre text.
void Champs(const std::string& texte, std::string& mantisse, std::string& prefixe) {
    // "1 m" gives "1" and "m", "1 " gives "1" and an empty prefix, and a text without a blank is
    // all mantissa.
    const auto b = texte.find(' ');
    mantisse = texte.substr(0, b);
    prefixe = b == std::string::npos ? "" : texte.substr(b + 1);
}

void Opacite(platform::Object2D& o, double v) {
    o.Border = v;
    o.Fill = v;
}

} // namespace

CAxeVerticalOscillo::CAxeVerticalOscillo(int32_t p, bool tensions) : CAxeVertical(8 * p) {
    type = Vertical;
    longueur = 8 * p;
    pOrigine = 4 * p;
    axeDesTensions = tensions;
    placement = EPlaceAxe::Zero;
    grandeur = tensions ? 4 : 1;
    unite = tensions ? "V" : "A";
    notation = tensions ? "U" : "I";
    pPlaceADroite = !tensions;
    pasEnPixels = p;
    calibre = tensions ? "1 " : "1 m";
    prefixeUnite = tensions ? "" : "m";
    const double v = tensions ? 1 : 0.001;
    // valeurPas counts in the prefixed unit, while echelle and the limits use the bare one: at 1
    // mA per division the step is 1, the maximum 0.004 and, for p = 40, the scale 40000 pixels per
    // ampere.
    valeurPas = 1;
    echelle = p / v;
    valeurMaximum = 4 * v;
    valeurMinimum = -4 * v;
    index1ereGraduation = -3;
    // y grows downwards, so division -3 lies 3p below the origin.
    position1ereGraduation = 3 * p;
    indexDerniereGraduation = 3;
    pVisible = true;
    etiquetteTitre->Set(" ", 0, -4 * p, EPlaceEtiquette::Dessus);
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationGraduation();
}

void CAxeVerticalOscillo::MiseAJourRepresentationTitre() {
    etiquetteTitre->SetTexte(" (" + prefixeUnite + unite + ")");
    etiquetteTitre->SetPosition(static_cast<int32_t>(axe2D->X()), -pOrigine);
    // The old title copy is removed before the new one takes index 1, leaving the ticks behind it
    // in place.
    if (axe2D->Count() > 1) axe2D->Remove(1);
    auto copie = ModuleAxes::CopieDansGroupe(*etiquetteTitre, *axe2D);
    Opacite(*copie, pVisible ? 100 : 0);
    axe2D->Insert(1, copie);
}

void CAxeVerticalOscillo::MiseAJourRepresentationGraduation() {
    ModuleAxes::RetirerGraduations(*axe2D);
    axe2D->SetX(0);
    const int32_t ancre = AncreLabels();
    const int32_t place = pPlaceADroite ? EPlaceEtiquette::Droite : EPlaceEtiquette::Gauche;
    CEtiquetteGraphe etiquette;
    etiquette.SetVisible(pVisible);
    etiquette.Set("0", ancre, position1ereGraduation, place);
    const std::string motif = valeurPas < 1 ? "-######.0#####" : "-######";
    etiquetteEchelle.reset();
    // The scale label is the one for +1 when the range spans zero, else the graduated division
    // nearest to zero.
    const int32_t k = index1ereGraduation > 0 ? index1ereGraduation : (indexDerniereGraduation < 0 ? indexDerniereGraduation : 1);
    int32_t y = position1ereGraduation;
    for (int32_t i = index1ereGraduation; i <= indexDerniereGraduation; ++i) {
        if (i != 0) {
            auto trait = ModuleAxes::Trait(-2, y, 2, y);
            trait->Border = pVisible ? 100 : 0;
            axe2D->Append(trait);
            etiquette.SetTexte(platform::Format(valeurPas * i, motif));
            etiquette.SetPosition(ancre, y);
            axe2D->Append(etiquette.CopieRep2D());
            if (i == k) etiquetteEchelle = etiquette.Clone();
        }
        // y moves on for division 0 too, although nothing is drawn there.
        y -= pasEnPixels;
        platform::Cede();
    }
    CAssertion::CodeCorrect(etiquetteEchelle != nullptr, "2607062");
    // The title stays over the line wherever the graduation leaves the drawing.
    etiquetteTitre->SetPosition(0, -pOrigine);
}

// The text is checked before any field changes. For "200 m", worth 0.2, the step becomes 200, the
// prefix "m" and the limits -0.8 and 0.8.
bool CAxeVerticalOscillo::ChangementCalibre(const std::string& t) {
    const double v = CGrandeurCalibree::ValeurDuCalibre(t);
    if (!(v > 0)) return false;
    std::string m, p;
    Champs(t, m, p);
    calibre = t;
    prefixeUnite = p;
    valeurPas = std::strtod(m.c_str(), nullptr);
    echelle = pasEnPixels / v;
    valeurMaximum = 4 * v;
    valeurMinimum = -4 * v;
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationGraduation();
    return true;
}

void CAxeVerticalOscillo::ChangementNombreDePixelsParDivisions(int32_t p) {
    pasEnPixels = p;
    longueur = 8 * p;
    pOrigine = 4 * p;
    position1ereGraduation = -p * index1ereGraduation;
    const double v = CGrandeurCalibree::ValeurDuCalibre(calibre);
    if (v > 0) echelle = p / v;
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    // SetPlaceADroite rebuilds the graduation itself and then restores the offset for the new
    // division size.
    if (pPlaceADroite) SetPlaceADroite(true);
    else MiseAJourRepresentationGraduation();
}

void CAxeVerticalOscillo::SetVisible(bool b) {
    pVisible = b;
    if (!axe2D || axe2D->Count() == 0) return;
    const double v = b ? 100 : 0;
    // The line is itself a group, so the opacity is set on its parts.
    if (auto ligne = std::dynamic_pointer_cast<platform::Group2D>(axe2D->Item(0)))
        for (int i = 0; i < ligne->Count(); ++i) Opacite(*ligne->Item(i), v);
    for (int i = 1; i < axe2D->Count(); ++i) Opacite(*axe2D->Item(i), v);
    if (etiquetteEchelle) etiquetteEchelle->SetVisible(b);
    etiquetteTitre->SetVisible(b);
}

void CAxeVerticalOscillo::SetPlaceADroite(bool b) {
    pPlaceADroite = b;
    MiseAJourRepresentationGraduation();
    // The offset comes last because the graduation has just reset X to 0; for 40 pixels per
    // division it is 400.
    Decalage(b ? 10 * pasEnPixels : 0);
}

// d is an absolute position, not an increment, so repeated calls do not add up.
void CAxeVerticalOscillo::Decalage(int32_t d) {
    axe2D->SetX(d);
    // The scale label stands where its copy is drawn, against the line at d.
    if (etiquetteEchelle) etiquetteEchelle->SetPosition(d + AncreLabels(), etiquetteEchelle->GetPositionY());
    etiquetteTitre->SetPosition(d, etiquetteTitre->GetPositionY());
}

std::vector<std::shared_ptr<CRectangle>> CAxeVerticalOscillo::RectanglesDeSelection() const {
    return RectangleEchelleSeul(axeDesTensions ? 10 : 11, false);
}
