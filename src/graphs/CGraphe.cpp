/*
 * Holds the axes, background, grid and series of a graph in one drawing group, and converts
 * between picture pixels, pixels counted from the origin, and axis values. The axes own the origin
 * and the scales; the other parts are brought into step from them. Where both run, PlacementAxes
 * comes before MiseAJourFondEtQuadrillage. Series already added take new scales through
 * ChangementEchellesSeries. The parameter axis is drawn in a separate group with its own band.
 */
#include "graphs/CGraphe.h"

#include <algorithm>
#include <cmath>

#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CCarteObstacles.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCouleurs.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

using namespace ModuleCourbes;

namespace {
template <typename T>
std::shared_ptr<T> Verifie(std::shared_ptr<T> p) {
    // Returns the checked pointer so that creation and check fit in one expression.
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}
// Uses TexteEgal, as NotationModifiee does, so that both agree on when two notations are the same.
bool Contient(const std::vector<std::string>& liste, const std::string& n) {
    return std::any_of(liste.begin(), liste.end(), [&](const std::string& e) { return platform::TexteEgal(e, n); });
}
} // namespace

// The axes leave 36 pixels free at the left and right and 20 at the top and bottom, the margins
// that PlacementAxes and the title limits count with. A width of 400 gives an axis of 328.
CGraphe::CGraphe(int32_t W, int32_t H, int32_t Hp) {
    axeHorizontal = Verifie(std::make_shared<CAxeHorizontal>(W - 72));
    axeVertical = Verifie(std::make_shared<CAxeVertical>(H - 40));
    axeParametre = Verifie(std::make_shared<CAxeParametre>());
    fond = Verifie(std::make_shared<CFondGraphe>(W, H));
    // The picture is never cleared: the background must cover all of it, its edge rows
    // and columns included, or what a moved curve drew there would stay.
    fond->SetLargeur(W);
    fond->SetHauteur(H);
    quadrillage = Verifie(std::make_shared<CQuadrillageGraphe>());
    graphe2D = Verifie(std::make_shared<platform::Group2D>());
    // These four items must keep indexes 0 to 3: ResetDesSeries removes whatever stands from index
    // 4 on. The background goes first so that the rest is drawn over it.
    graphe2D->Append(fond->fond2D);
    graphe2D->Append(quadrillage->quadrillage2D);
    graphe2D->Append(axeHorizontal->axe2D);
    graphe2D->Append(axeVertical->axe2D);
    parametre2D = Verifie(std::make_shared<platform::Group2D>());
    auto bande = Verifie(std::make_shared<platform::RectShape>());
    bande->SetX(W / 2.0);
    bande->SetY(Hp / 2.0);
    bande->Width = W;
    bande->Height = Hp;
    bande->Border = 0;
    bande->BorderColor = platform::Color(0xAA, 0xAA, 0xAA);
    bande->Fill = 100;
    bande->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
    // The band must stay item 0, since ChangementDimensions finds it by that index and casts it to
    // a rectangle.
    parametre2D->Append(bande);
    parametre2D->Append(axeParametre->axe2D);
}

// The graph keeps ownership of the axis returned; an unknown type gives null, which callers have
// to test.
CAxe* CGraphe::Axe(int32_t type) const {
    switch (type) {
    case Horizontal: return axeHorizontal.get();
    case Vertical: return axeVertical.get();
    case Parametre: return axeParametre.get();
    default: return nullptr;
    }
}

std::shared_ptr<CPosition> CGraphe::PositionOrigine() const {
    return Verifie(std::make_shared<CPosition>(axeHorizontal->PositionOrigine(), axeVertical->PositionOrigine()));
}

std::shared_ptr<CPosition> CGraphe::PixelGrapheToPixelImage(const CPosition& p) const {
    return Verifie(std::make_shared<CPosition>(p.i + axeHorizontal->PositionOrigine(), p.j + axeVertical->PositionOrigine()));
}

std::shared_ptr<CPosition> CGraphe::PixelImageToPixelGraphe(const CPosition& p) const {
    return Verifie(std::make_shared<CPosition>(p.i - axeHorizontal->PositionOrigine(), p.j - axeVertical->PositionOrigine()));
}

std::shared_ptr<CPoint> CGraphe::PixelImageToPointGraphe(const CPosition& p) const {
    if (!axeHorizontal->EstDefini() || !axeVertical->EstDefini()) return nullptr;
    const double eH = axeHorizontal->GetEchelle(), eV = axeVertical->GetEchelle();
    // An axis too short to be graduated has no scale: no value stands for its pixels.
    if (!(eH > 0) || !(eV > 0)) return nullptr;
    // Rows grow downward and values upward, hence the minus sign: with the origin at row 200 and
    // 50 pixels per unit, row 100 gives -(100 - 200) / 50 = 2.
    return Verifie(std::make_shared<CPoint>((p.i - axeHorizontal->PositionOrigine()) / eH,
                                            -(p.j - axeVertical->PositionOrigine()) / eV));
}

// The inverse of PixelImageToPointGraphe, null while either axis is undefined. The casts drop the
// fraction, so 100.9 becomes pixel 100 and a round trip may not return the exact value.
std::shared_ptr<CPosition> CGraphe::PointGrapheToPixelImage(const CPoint& pt) const {
    if (!axeHorizontal->EstDefini() || !axeVertical->EstDefini()) return nullptr;
    const double i = pt.x * axeHorizontal->GetEchelle() + axeHorizontal->PositionOrigine();
    const double j = -pt.y * axeVertical->GetEchelle() + axeVertical->PositionOrigine();
    return Verifie(std::make_shared<CPosition>(static_cast<int32_t>(i), static_cast<int32_t>(j)));
}

bool CGraphe::PixelDansLesLimites(const CPosition& p) const {
    const auto l = GetValeursLimites(false);
    // Entries 0 to 3 are the horizontal minimum and maximum, then the vertical ones. The two
    // points are opposite corners, and the vertical minimum has the larger row, so the test below
    // sorts each pair.
    auto bas = PointGrapheToPixelImage(CPoint(l[0], l[2])), haut = PointGrapheToPixelImage(CPoint(l[1], l[3]));
    if (!bas || !haut) return false;
    return std::min(bas->i, haut->i) <= p.i && p.i <= std::max(bas->i, haut->i) && std::min(bas->j, haut->j) <= p.j &&
           p.j <= std::max(bas->j, haut->j);
}

// Keeps each axis within the drawing when the other's zero is out of view. With a width of 400 the
// horizontal axis is 328 long: an origin at 0 gives d = -36 and a shift of 36 to its left end; an
// origin at 400 gives d = 364 and a shift of -36 to its right end.
void CGraphe::PlacementAxes() {
    const int32_t d = axeHorizontal->PositionOrigine() - 36, lH = axeHorizontal->GetLongueur();
    if (d < 0) axeVertical->Decalage(-d);
    else if (d > lH) axeVertical->Decalage(lH - d);
    else axeVertical->Decalage(0);
    const int32_t e = axeVertical->PositionOrigine() - 20, lV = axeVertical->GetLongueur();
    if (e < 0) axeHorizontal->Decalage(-e);
    else if (e > lV) axeHorizontal->Decalage(lV - e);
    else axeHorizontal->Decalage(0);
}

// Reads the origins and lengths afresh, so it has to run after the axes have changed, not before.
void CGraphe::MiseAJourFondEtQuadrillage() {
    const int32_t oH = axeHorizontal->PositionOrigine(), oV = axeVertical->PositionOrigine();
    const int32_t lH = axeHorizontal->GetLongueur(), lV = axeVertical->GetLongueur();
    fond->SetHOrigine(oH);
    fond->SetVOrigine(oV);
    quadrillage->ConstruireRepresentation(axeHorizontal->PositionsDeQuadrillage(), axeVertical->PositionsDeQuadrillage());
    // The title limits are the ends of the other axis counted from the origin: with a length of
    // 260 and the origin at row 150, they are -130 and 130.
    axeHorizontal->AjusterPositionTitreEntre(20 - oV, 20 - oV + lV);
    axeVertical->AjusterPositionTitreEntre(36 - oH, 36 - oH + lH);
}

// The axes take their new lengths first, because the background then reads their origins and the
// series their scales. The parameter band follows the width only.
void CGraphe::ChangementDimensions(int32_t W, int32_t H) {
    axeHorizontal->SetLongueur(W - 72);
    axeVertical->SetLongueur(H - 40);
    RedimensionnerFond(W, H);
    auto bande = parametre2D->Item(0);
    bande->SetX(W / 2.0);
    std::static_pointer_cast<platform::RectShape>(bande)->Width = W - 2;
    ChangementEchellesSeries();
}

void CGraphe::RedimensionnerFond(int32_t W, int32_t H) {
    fond->SetLargeur(W);
    fond->SetHauteur(H);
    // Set after the size, since the background's centre is computed from the current width and
    // height.
    fond->SetHOrigine(axeHorizontal->PositionOrigine());
    fond->SetVOrigine(axeVertical->PositionOrigine());
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

void CGraphe::ChangementEchellesSeries() {
    const double eH = axeHorizontal->GetEchelle(), eV = axeVertical->GetEchelle();
    for (auto& s : serie) {
        // AjouterSeries registers a colour for each reference, and ResetDesSeries clears the
        // colours and the series together, so a missing one is a programming error.
        CAssertion::CodeCorrect(couleursSeries.HasKey(s->GetReference()), "0000001");
        s->ChangementEchelles(eH, eV, couleursSeries.Value(s->GetReference()));
    }
}

// The signs differ because moving the origin right brings lower values into view, while moving it
// down brings higher ones.
void CGraphe::DeplacementPositionOrigine(int32_t dx, int32_t dy) {
    axeHorizontal->TranslationEtendue(-dx);
    axeVertical->TranslationEtendue(dy);
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

std::vector<std::shared_ptr<CRectangle>> CGraphe::RectanglesDeSelection() const {
    auto r = axeHorizontal->RectanglesDeSelection();
    for (auto& v : axeVertical->RectanglesDeSelection()) r.push_back(v);
    return r;
}

namespace {

// The box of every text shape drawn by `o` moved by (dx, dy), turned by its own
// rotation about its position (the groups of a graph drawing only move their items).
void AjouterRectanglesDesTextes(const platform::Object2D& o, double dx, double dy, int profondeur,
                                std::vector<std::shared_ptr<CRectangle>>& r) {
    // Bounds the recursion, so a group nested in itself cannot descend without end.
    if (profondeur > 64) return;
    if (const auto* g = dynamic_cast<const platform::Group2D*>(&o)) {
        for (int i = 0; i < g->Count(); ++i)
            if (auto item = g->Item(i)) AjouterRectanglesDesTextes(*item, dx + g->X(), dy + g->Y(), profondeur + 1, r);
        return;
    }
    const auto* s = dynamic_cast<const platform::StringShape*>(&o);
    // A text with zero fill draws nothing and gets no box; CEtiquetteGraphe::SetVisible hides
    // labels that way.
    if (s == nullptr || s->Text.empty() || !(s->Fill > 0)) return;
    const platform::FontSpec f{s->TextFont, s->TextSize > 0 ? s->TextSize : 12.0, s->Bold, s->Italic, s->Underline};
    const double w = platform::StringWidth(s->Text, f), a = platform::TextAscent(f), d = platform::TextDescent(f);
    // The four corners are turned about the text's position and the box encloses them. A text 40
    // wide, 8 above the baseline and 2 below, turned a quarter, runs from -2 to 8 across and from
    // -20 to 20 down.
    const double c = std::cos(s->Rotation), sn = std::sin(s->Rotation);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool premier = true;
    for (double u : {-w / 2, w / 2})
        for (double v : {-a, d}) {
            const double x = u * c - v * sn, y = u * sn + v * c;
            x0 = premier ? x : std::min(x0, x);
            x1 = premier ? x : std::max(x1, x);
            y0 = premier ? y : std::min(y0, y);
            y1 = premier ? y : std::max(y1, y);
            premier = false;
        }
    const double X = dx + s->X(), Y = dy + s->Y();
    // Rounded outward so that partly touched pixels count: edges at 10.3 and 20.2 give a left of
    // 10 and a width of 21 - 10 + 1 = 12.
    const auto gauche = static_cast<int32_t>(std::floor(X + x0)), haut = static_cast<int32_t>(std::floor(Y + y0));
    r.push_back(Verifie(std::make_shared<CRectangle>(gauche, haut, static_cast<int32_t>(std::ceil(X + x1)) - gauche + 1,
                                                     static_cast<int32_t>(std::ceil(Y + y1)) - haut + 1)));
}

} // namespace

std::vector<std::shared_ptr<CRectangle>> CGraphe::RectanglesDesTextes() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    auto o = PositionOrigine();
    // Starting from the origin gives the boxes in picture pixels, since the group is drawn there.
    if (graphe2D) AjouterRectanglesDesTextes(*graphe2D, o->i, o->j, 0, r);
    return r;
}

// Marks the map in two passes: the pixels really drawn, then the whole box of each text, so that
// the gaps between letters count as occupied too. With no area to draw on, the map is returned
// unmarked.
std::shared_ptr<CCarteObstacles> CGraphe::CarteDesObstacles(int32_t W, int32_t H) const {
    auto carte = Verifie(std::make_shared<CCarteObstacles>(W, H));
    if (!graphe2D || W <= 0 || H <= 0) return carte;
    // The drawing without its background and grid, on white: what is not white is ink.
    auto dessin = Verifie(std::make_shared<platform::Group2D>(*graphe2D));
    // The copy takes over the group's own settings; emptying it lets the wanted items be added
    // without touching graphe2D.
    dessin->Clear();
    for (int i = 0; i < graphe2D->Count(); ++i) {
        auto item = graphe2D->Item(i);
        // The background and grid are recognised by pointer, so these must be the very shapes
        // appended by the constructor.
        if (!item || item == fond->fond2D || item == quadrillage->quadrillage2D) continue;
        dessin->Append(item);
    }
    // If no picture can be made, the text boxes below are still marked.
    if (auto image = platform::Picture::NewPicture(W, H, 32)) {
        auto o = PositionOrigine();
        if (auto g = image->NewGraphics()) g->DrawObject(*dessin, o->i, o->j);
        carte->MarquerEncre(*image);
    }
    for (const auto& r : RectanglesDesTextes())
        if (r) carte->MarquerRectangle(*r);
    return carte;
}

std::vector<std::shared_ptr<CRectangle>> CGraphe::RectanglesDeSelectionParametre() const {
    return axeParametre->RectanglesDeSelection();
}

std::shared_ptr<CRectangle> CGraphe::RectangleEtiquetteEchelle(int32_t type) const {
    if (type == Horizontal) return axeHorizontal->RectangleEtiquetteEchelle();
    if (type == Vertical) return axeVertical->RectangleEtiquetteEchelle();
    return nullptr;
}

std::shared_ptr<CGrandeurCalibree> CGraphe::CalibreAxe(int32_t type) const {
    // Anything other than Horizontal would reach the vertical axis below, so the parameter axis is
    // refused first.
    CAssertion::CodeCorrect(type != Parametre, "2707068");
    return type == Horizontal ? axeHorizontal->CalibreAxe() : axeVertical->CalibreAxe();
}

void CGraphe::ChangementCalibreAxe(int32_t type, const CGrandeurCalibree& calibre) {
    if (type == Horizontal) axeHorizontal->ChangementCalibre(calibre);
    else if (type == Vertical) axeVertical->ChangementCalibre(calibre);
    MiseAJourFondEtQuadrillage();
}

void CGraphe::SetQuadrillage(bool visible) { quadrillage->SetInvisible(!visible); }

void CGraphe::SetCouleurQuadrillage(platform::Color c) { quadrillage->SetCouleur(c); }

std::shared_ptr<CCadre> CGraphe::CadreDuGraphe() const { return fond->CadreDuGraphe(); }

std::vector<double> CGraphe::GetEchelles() const { return {axeHorizontal->GetEchelle(), axeVertical->GetEchelle()}; }

bool CGraphe::ChangementUniteAngle(const std::string& unite) {
    bool change = axeHorizontal->ChangementUniteAngle(unite);
    // The call stands before the "or" so that it runs even when an earlier axis has changed; the
    // other way round, the remaining axes would keep their old unit.
    change = axeVertical->ChangementUniteAngle(unite) || change;
    change = axeParametre->ChangementUniteAngle(unite) || change;
    if (!change) return false;
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
    return true;
}

// ---------------------------------------------------------------- definition and series

bool CGraphe::DefinirNotationAxe(int32_t type, const std::string& notation, int32_t grandeur, const std::string& unite) {
    CAxe* a = Axe(type);
    if (!a) return false;
    const bool change = a->ChangementDefinition(notation, grandeur, unite);
    // An unchanged definition and an unknown type both give false and leave the drawing as it was.
    if (change) {
        PlacementAxes();
        MiseAJourFondEtQuadrillage();
    }
    return change;
}

void CGraphe::DefinitionGraphe(const CDonneesAxe* x, const CDonneesAxe* y, const CDonneesAxe* p) {
    axeHorizontal->ChangementDonnees(x);
    axeVertical->ChangementDonnees(y);
    axeParametre->ChangementDonnees(p);
    // Done once, after the three axes have their data, because each axis is placed from the
    // other's origin.
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

bool CGraphe::EstDefini() const {
    // The parameter axis counts only while the graph is parametric.
    return axeHorizontal->EstDefini() && axeVertical->EstDefini() && (!grapheParametre || axeParametre->EstDefini());
}

// The graph is parametric when both axes are defined and neither shows a parameter: with t as the
// parameter, y against x is parametric and y against t is not. Leaving that state empties the
// parameter axis; entering it leaves the axis as it is.
void CGraphe::DefinirParametrageGraphe(const std::vector<std::string>& parametres) {
    const bool h = axeHorizontal->EstDefini() && !Contient(parametres, axeHorizontal->GetNotation());
    const bool v = axeVertical->EstDefini() && !Contient(parametres, axeVertical->GetNotation());
    const bool avant = grapheParametre;
    grapheParametre = h && v;
    if (avant && !grapheParametre) axeParametre->Reset();
}

std::vector<std::string> CGraphe::GetNotationsAxes() const {
    return {axeHorizontal->GetNotation(), axeVertical->GetNotation(), axeParametre->GetNotation()};
}

std::shared_ptr<CDonneesAxe> CGraphe::GetDonneesAxe(int32_t type) const {
    CAxe* a = Axe(type);
    return a ? a->GetDonnees() : nullptr;
}

// Changes the axis alone; the placement, the grid and the series are not refreshed here. An
// unknown type is ignored.
void CGraphe::ChangementLimitesAxe(const CDonneesAxe& d) {
    if (CAxe* a = Axe(d.typeAxe)) a->ChangementLimites(d.valeurMinimum, d.valeurMaximum);
}

bool CGraphe::ChangementNotations(const std::vector<std::string>& disponibles) {
    bool retire = false;
    // The casts give the list a single pointer type, which the three axis classes would not give
    // by themselves.
    for (CAxe* a : {static_cast<CAxe*>(axeHorizontal.get()), static_cast<CAxe*>(axeVertical.get()),
                    static_cast<CAxe*>(axeParametre.get())}) {
        // An axis that is already empty is skipped, so it does not count as withdrawn.
        if (!a->GetNotation().empty() && !Contient(disponibles, a->GetNotation())) {
            a->ChangementDefinition("", 0, "");
            retire = true;
        }
    }
    if (retire) {
        // The series belong to the former axes, so the loss of one notation drops them all.
        ResetDesSeries();
        PlacementAxes();
        MiseAJourFondEtQuadrillage();
    }
    return retire;
}

// Goes on after a match, since several axes may bear the same notation. The series are kept, as
// only the name changes.
bool CGraphe::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    bool r = false;
    for (CAxe* a : {static_cast<CAxe*>(axeHorizontal.get()), static_cast<CAxe*>(axeVertical.get()),
                    static_cast<CAxe*>(axeParametre.get())}) {
        if (platform::TexteEgal(a->GetNotation(), ancienne)) {
            a->NotationModifiee(nouvelle);
            r = true;
        }
    }
    return r;
}

// Gives six values, minimum then maximum for the horizontal, vertical and parameter axes;
// PixelDansLesLimites depends on this order. In radians, an axis from 0 to 180 degrees gives 0 to
// about 3.14159, and axes not in degrees are unchanged.
std::vector<double> CGraphe::GetValeursLimites(bool enRadians) const {
    std::vector<double> l;
    for (CAxe* a : {static_cast<CAxe*>(axeHorizontal.get()), static_cast<CAxe*>(axeVertical.get()),
                    static_cast<CAxe*>(axeParametre.get())}) {
        double mn = a->GetValeurMinimum(), mx = a->GetValeurMaximum();
        if (enRadians && a->AxeEnDegre()) {
            mn = ModuleExpAlg::gConversionDegreEnRadian(mn);
            mx = ModuleExpAlg::gConversionDegreEnRadian(mx);
        }
        l.push_back(mn);
        l.push_back(mx);
    }
    return l;
}

// The values are converted in place, in the caller's own series objects. Adding one of them again
// on an axis in degrees would multiply it a second time.
void CGraphe::AjouterSeries(const std::vector<CSeriePtr>& series) {
    const bool degP = axeParametre->AxeEnDegre(), degX = axeHorizontal->AxeEnDegre(), degY = axeVertical->AxeEnDegre();
    const double k = ModuleExpAlg::gConversionRadianEnDegre(1);
    for (const auto& s : series) {
        if (!s) continue;
        if (degP) s->ConversionP(k);
        if (degX) s->ConversionX(k);
        if (degY) s->ConversionY(k);
        serie.push_back(s);
        const int32_t ref = s->GetReference();
        // Series with the same reference share a colour, and a new reference takes the next
        // number: references 3, 3, 5 get colours 1, 1, 2.
        if (!couleursSeries.HasKey(ref)) couleursSeries.SetValue(ref, ModuleCouleurs::gCouleurNumero(couleursSeries.Count() + 1));
        // Comes after the conversions, because the scales apply to values in the unit shown on the
        // axes.
        s->ConstruireRepresentation2D(axeHorizontal->GetEchelle(), axeVertical->GetEchelle(), couleursSeries.Value(ref));
        graphe2D->Append(s->serie2D);
    }
}

// Removes item 4 again and again, as the later items move down: with three series the count goes
// from 7 to 4. Clearing the colours makes their numbering start again at 1.
void CGraphe::ResetDesSeries() {
    while (graphe2D->Count() >= 5) graphe2D->Remove(4);
    serie.clear();
    couleursSeries.Clear();
}

std::string CGraphe::TexteCoordonneesDuPoint(const CPoint& pt) const {
    return axeHorizontal->TexteCoordonnee(pt.x) + platform::EndOfLine + axeVertical->TexteCoordonnee(pt.y);
}

// The text is empty when the pixel has no value, with an axis undefined or without a scale.
std::string CGraphe::TexteCoordonneesDuPixelDansImage(const CPosition& p) const {
    auto pt = PixelImageToPointGraphe(p);
    return pt ? TexteCoordonneesDuPoint(*pt) : "";
}

CLegendeGraphePtr CGraphe::GetLegende(const std::vector<std::string>& textes) const {
    std::vector<std::string> t;
    std::vector<platform::Color> c;
    auto listes = Verifie(std::make_shared<platform::OrderedDictionary<int32_t, bool>>());
    const int32_t borne = static_cast<int32_t>(textes.size());
    if (borne >= 1) {
        for (const auto& s : serie) {
            const int32_t e = s->GetReference();
            // A reference is a position in the texts counted from 1, and only its first series
            // makes an entry. References 2, 1, 2 with the texts "a" and "b" give "b" then "a"; a
            // reference outside the texts is left out.
            if (!listes->HasKey(e) && e >= 1 && e <= borne && couleursSeries.HasKey(e)) {
                t.push_back(textes[static_cast<size_t>(e - 1)]);
                c.push_back(couleursSeries.Value(e));
                listes->SetValue(e, true);
            }
        }
    }
    // A legend is returned even when no entry was found, then with empty lists.
    return Verifie(std::make_shared<CLegendeGraphe>(t, c, fond->largeur(), fond->hauteur()));
}
