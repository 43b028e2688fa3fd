// The graph instrument's view services: pictures, hot rectangles, calibres, limits,
// origin drags, resizes, coordinates and the legend.
#include "analysis/CCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CCarteObstacles.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/CGrapheur.h"
#include "graphs/IConteneurGraphe.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/GardeBoiteAOutils.h"

std::vector<std::shared_ptr<CRectangle>> CGrapheur::RectanglesDesTextes() const {
    return graphe ? graphe->RectanglesDesTextes() : std::vector<std::shared_ptr<CRectangle>>{};
}

std::shared_ptr<const CCarteObstacles> CGrapheur::CarteDesObstacles() const {
    if (!graphe || !imageGraphe) return nullptr;
    // The map is kept between requests and made again when the picture's size no longer matches. A
    // redraw at the same size would not show here, which is why RedessinerLesImages drops the map
    // itself.
    if (!carteObstacles || carteObstacles->Largeur() != imageGraphe->Width() ||
        carteObstacles->Hauteur() != imageGraphe->Height())
        carteObstacles = graphe->CarteDesObstacles(imageGraphe->Width(), imageGraphe->Height());
    return carteObstacles;
}

std::vector<std::shared_ptr<CRectangle>> CGrapheur::RectanglesDeSelectionGraphe() const {
    auto r = graphe->RectanglesDeSelection();
    for (auto& rect : r) {
        // The corner is converted once, before either side is set: converting again after
        // SetGauche would start from a rectangle already half moved.
        auto p = graphe->PixelGrapheToPixelImage(*rect->CoinSuperieurGauche());
        rect->SetGauche(p->i);
        rect->SetHaut(p->j);
        platform::Cede();
    }
    return r;
}

std::shared_ptr<CGrandeurCalibree> CGrapheur::CalibreAxe(int32_t typeAxe) const { return graphe->CalibreAxe(typeAxe); }

std::shared_ptr<CRectangle> CGrapheur::RectangleEtiquetteEchelle(int32_t typeAxe) const {
    auto r = graphe->RectangleEtiquetteEchelle(typeAxe);
    // An axis may have no scale label; the null pointer is then passed on to the caller.
    if (r) {
        auto p = graphe->PixelGrapheToPixelImage(*r->CoinSuperieurGauche());
        r->SetGauche(p->i);
        r->SetHaut(p->j);
    }
    return r;
}

// The graph takes the new calibre first, then Actualisation brings the rest up to date with it.
void CGrapheur::ChangementCalibreAxe(int32_t typeAxe, const CGrandeurCalibree& calibre) {
    graphe->ChangementCalibreAxe(typeAxe, calibre);
    Actualisation();
}

void CGrapheur::DeplacementPositionOrigine(int32_t dx, int32_t dy, bool final) {
    if (!graphe->EstDefini()) return;
    // A step that does not move is dropped during a drag, but the final one goes through even at
    // 0, 0. A drag by 10, 5 released without further movement still needs that last call, since it
    // is the one that recomputes.
    if (dx == 0 && dy == 0 && !final) return;
    graphe->DeplacementPositionOrigine(dx, dy);
    // Intermediate steps rebuild the graph without asking for a recalculation; the last step asks
    // for it.
    ConstructionGraphe(final);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

std::vector<std::shared_ptr<CRectangle>> CGrapheur::RectanglesDeSelectionParametre() const {
    return graphe->RectanglesDeSelectionParametre();
}

bool CGrapheur::GrapheParametre() const { return graphe->EstParametre(); }

std::shared_ptr<CDonneesAxe> CGrapheur::GetDonneesAxe(int32_t typeAxe) const { return graphe->GetDonneesAxe(typeAxe); }

void CGrapheur::ChangementLimitesAxe(const CDonneesAxe& donnees) {
    graphe->ChangementLimitesAxe(donnees);
    Actualisation();
}

void CGrapheur::ChangementDimensions(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre) {
    if (!graphe) return;
    graphe->ChangementDimensions(largeur, hauteurGraphe);
    // Pictures are replaced only while a panel is shown; otherwise just the graph takes the new
    // size. They are drawn before the panel receives them, so it is not handed blank ones.
    if (auto* p = Panneau()) {
        imageGraphe = platform::Picture::NewPicture(largeur, hauteurGraphe, 32);
        CAssertion::ObjetExistant(imageGraphe, CodeAssertion::kCreation);
        imageParametre = platform::Picture::NewPicture(largeur, hauteurParametre, 32);
        CAssertion::ObjetExistant(imageParametre, CodeAssertion::kCreation);
        RedessinerLesImages();
        platform::AppelBoiteAOutils([&] { p->SetImagesGrapheEtParametre(imageGraphe, imageParametre); });
    }
}

void CGrapheur::RedessinerLesImages() {
    // Forgotten before the early return, so that no old map survives even when there is nothing to
    // draw on.
    carteObstacles.reset();
    if (!imageGraphe || !imageParametre || !graphe) return;
    auto o = graphe->PositionOrigine();
    auto* g = imageGraphe->Graphics();
    // The graph's shapes are placed relative to its origin, hence the offset; the parameter strip
    // below is drawn from 0, 0.
    g->DrawObject(*graphe->graphe2D, o->i, o->j);
    // Must follow the graph's drawing, or the graph would cover the text.
    DessinerEtatCalcul();
    imageParametre->Graphics()->DrawObject(*graphe->parametre2D, 0, 0);
}

void CGrapheur::DessinerEtatCalcul() {
    if (!imageGraphe || (!calculReporte && !calculArrete)) return;
    auto* g = imageGraphe->Graphics();
    // If both flags are set, the postponed text wins.
    const char* texte = calculReporte ? kCalculReporte : kCalculArrete;
    g->TextFont = App::Police();
    g->TextSize = 12;
    g->ForeColor = platform::Color(0xAA, 0, 0);
    const double w = g->StringWidth(texte);
    // Centred across the picture: in one 400 pixels wide, a text of 100 starts at 150. The
    // vertical position is a baseline, so the ascent is added to keep the whole text below the top
    // margin.
    g->DrawString(texte, (imageGraphe->Width() - w) / 2, 20 + g->TextAscent() + 4);
}

bool CGrapheur::GrapheDefini() const { return graphe->EstDefini(); }

// A circuit with a single state counts as having no legend, even if one was built.
bool CGrapheur::LegendeDefinie() const {
    return legendeGraphe && !legendeGraphe->estVide && circuit && !circuit->CircuitAUnSeulEtat();
}

// LegendeDefinie comes first because it also guards the access to legendeGraphe.
bool CGrapheur::LegendeContenueDansGraphe() const { return LegendeDefinie() && legendeGraphe->estContenueDansCadre; }

std::string CGrapheur::TexteCoordonneesDuPixelDansImage(const CPosition& p) const {
    return graphe->TexteCoordonneesDuPixelDansImage(p);
}

std::shared_ptr<CPoint> CGrapheur::PixelImageToPointGraphe(const CPosition& p) const {
    return graphe->PixelImageToPointGraphe(p);
}

std::shared_ptr<CPosition> CGrapheur::PointGrapheToPixelImage(const CPoint& p) const {
    return graphe->PointGrapheToPixelImage(p);
}

// Answers false without a graph, whereas the conversions above need one to exist.
bool CGrapheur::PixelDansLesLimites(const CPosition& p) const { return graphe && graphe->PixelDansLesLimites(p); }

// Does not return the member legendeGraphe: the graph is asked with the circuit's present state
// texts. Element2DGraphe repositions the drawing it gets from here. Both the graph and the circuit
// must exist.
CLegendeGraphePtr CGrapheur::GetLegende() const { return graphe->GetLegende(circuit->TextesDesEtatsDuCircuit()); }

std::vector<std::string> CGrapheur::GetNotationsAxes() const { return graphe->GetNotationsAxes(); }
