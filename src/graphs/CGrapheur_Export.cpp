// The graph instrument's export of its graph as a 2D document element.
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/CElement2D.h"
#include "documents/CGroupeElements2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/ModuleEncombrement2D.h"
#include "graphs/CGrapheur.h"
#include "graphs/IConteneurGraphe.h"
#include "platform/Picture.h"

namespace {

// How far around the graph's frame its picture is looked at for what it shows beyond.
constexpr double kMargeEncre = 128.0;

std::string TexteDe(const IStreamObject& objet) {
    auto s = std::make_shared<CObjectStream>();
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    s->WriteObject(&objet);
    s->Close();
    return s->AnErrorOccurred() ? std::string() : s->GetStreamText();
}

} // namespace

std::shared_ptr<CElement2D> CGrapheur::Element2DGraphe() {
    auto o = graphe->PositionOrigine();
    auto cadre = graphe->CadreDuGraphe();
    cadre->Gonfler(5);
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(graphe->graphe2D);
    IConteneurGraphe* p = Panneau();
    const bool legendeAffichee = p ? p->LegendeAffichee() : true;
    if (legendeAffichee && LegendeContenueDansGraphe()) {
        auto legende = GetLegende();
        auto dessin = legende->legende2D;
        auto position = p ? p->PositionLegende() : nullptr;
        if (!position) {
            dessin->SetX(dessin->X() - o->i);
            dessin->SetY(dessin->Y() - o->j);
        } else {
            dessin->SetX(position->i - o->i);
            dessin->SetY(position->j - o->j);
        }
        g->Append(dessin);
    }
    if (p)
        if (auto etiquettes = p->Rep2DEtiquettesCoordonnees(o->i, o->j)) g->Append(etiquettes);
    // The value labels at the axes' ends, the axes' names and pinned labels may stand
    // beyond the graph's frame: the element's frame grows to hold them.
    cadre = ModuleEncombrement2D::gCadreTenantLeDessin(*g, *cadre, kMargeEncre, 1);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    auto element = std::make_shared<CElement2D>(g, *cadre);
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    return element;
}

std::string CGrapheur::DonneesElement2DGraphe() {
    auto e = Element2DGraphe();
    return TexteDe(*e);
}

std::string CGrapheur::DonneesGroupeElement2DGraphe() {
    auto e = Element2DGraphe();
    auto groupe = std::make_shared<CGroupeElements2D>(nullptr);
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    groupe->Ajouter(e);
    return TexteDe(*groupe);
}

std::shared_ptr<platform::Picture> CGrapheur::ImageDuGraphe() { return Element2DGraphe()->ImageBitMap(); }
