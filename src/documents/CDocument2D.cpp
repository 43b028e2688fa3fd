/*
 * Holds a document as an ordered list of pages, and keeps two other views of the same content in
 * step with it: elements, which gathers the elements of the pages, and plan, which follows the
 * titles and the page numbers. An operation that adds or removes elements or pages therefore
 * updates the page, elements and, where titles or page numbers are concerned, plan. Page numbers
 * start at 1, so page n is page[n - 1], and calls with a number out of range do nothing or return
 * an empty result. Only the pages, their size and the title formats are recorded; the stream
 * constructor rebuilds the rest.
 */
#include "documents/CDocument2D.h"

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/CFormatTexte.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/Group2D.h"

namespace {

template <typename T, typename... A>
std::shared_ptr<T> Nouveau(A&&... a) {
    auto p = std::make_shared<T>(std::forward<A>(a)...);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

// The smallest record of a page or a format takes more than 8 bytes.
constexpr int64_t kOctetsEnregistrementMin = 8;

} // namespace

// The order matters: NouvellePage builds the page with the size already clamped and reports it to
// plan, so both must be set before it. On the empty list it gives page number 1.
CDocument2D::CDocument2D(int32_t largeur, int32_t hauteur) {
    plan = Nouveau<CPlanDoc2D>();
    ConstructionFormatsTitresParDefaut();
    largeurPage = std::min(std::max(largeur, kLargeurMin), kLargeurMax);
    hauteurPage = std::min(std::max(hauteur, kHauteurMin), kHauteurMax);
    elements = Nouveau<CGroupeElements2D>(nullptr);
    NouvellePage(1);
}

// Pages are renumbered from their place in the list, whatever number they were read with. With
// nullptr nothing is read, and elements and plan are still created.
CDocument2D::CDocument2D(CObjectStream* stream) {
    if (stream) ReadData(*stream);
    elements = Nouveau<CGroupeElements2D>(nullptr);
    for (int32_t i = 1; i <= NombreDePages(); ++i) {
        page[static_cast<size_t>(i - 1)]->NouveauNumero(i);
        for (const CElement2DPtr& e : page[static_cast<size_t>(i - 1)]->element) elements->Ajouter(e);
    }
    plan = Nouveau<CPlanDoc2D>();
    plan->nbPagesDoc = NombreDePages();
    // Titles are found by walking elements, filled just above page by page, so they reach plan in
    // page order and, within a page, in the order of its elements.
    for (int32_t n = 1; n <= elements->Count(); ++n) {
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(elements->ElementNumero(n));
        if (t && t->EstUnTitre()) plan->AjouterTitre(t);
    }
}

void CDocument2D::ConstructionFormatsTitresParDefaut() {
    struct Niveau {
        int32_t taille, interligne;
        uint32_t couleur;
    };
    static constexpr Niveau kNiveaux[4] = {{18, 5, 0x09A87C}, {16, 4, 0x008ACD}, {14, 3, 0x2232B9}, {12, 3, 0x566992}};
    // The index is the level less one: level 1 is the 18 size entry, level 4 the 12 size one.
    formatTitre.clear();
    for (const Niveau& n : kNiveaux) {
        auto f = Nouveau<CFormatTexte>();
        f->taillePolice = n.taille;
        f->interligne = n.interligne;
        f->gras = true;
        f->couleurTexte = ModuleDocuments::Couleur(n.couleur);
        formatTitre.push_back(f);
    }
}

// Clears the title marks held by a text element and leaves other elements alone. The plan is not
// told, so this serves elements that are about to enter the document as plain content.
void CDocument2D::OterTitre(const CElement2DPtr& element) {
    if (auto t = std::dynamic_pointer_cast<CElementTexte2D>(element)) {
        t->indexTitre = 0;
        t->niveauTitre = 0;
    }
}

// ---- elements ----

bool CDocument2D::AjouterElement(const CElement2DPtr& element, CPoint& point, int32_t n) {
    CAssertion::ObjetExistant(element, CodeAssertion::kPrecondition);
    if (!EnPlage(n)) return false;
    auto cadre = element->GetCadre();
    // A side that is zero, infinite or not a number would make the ratios below meaningless, so it
    // is refused before any division.
    if (!std::isfinite(cadre->largeur()) || !std::isfinite(cadre->hauteur()) || cadre->largeur() <= 0 ||
        cadre->hauteur() <= 0)
        return false;
    // An element larger than the page is scaled into it, whatever its size.
    const double rw = largeurPage / cadre->largeur();
    // For a page of 600 x 800 and an element of 1200 x 400, rw is 0.5 and rh is 2; the smaller
    // one, 0.5, is applied to both sides and gives 600 x 200.
    const double rh = hauteurPage / cadre->hauteur();
    if (rw < 1.0 || rh < 1.0) {
        // The frame's sides are multiplied by the factor; rounded, a side may come out a
        // hair larger than the page: the factor is lowered to the next double until it
        // does not.
        double f = std::min(rw, rh);
        while (f > 0.0 && (cadre->largeur() * f > largeurPage || cadre->hauteur() * f > hauteurPage))
            f = std::nextafter(f, 0.0);
        element->ChangementEchelle(f);
        cadre = element->GetCadre();
        // An element that does not scale (a text) and stays larger is refused.
        if (cadre->largeur() > largeurPage || cadre->hauteur() > hauteurPage) return false;
    }
    // The element is pushed back inside the page: on a page 600 wide, an element 200 wide asked at
    // x = 500 goes to x = 400. The point belongs to the caller, who thus gets the position really
    // used.
    if (point.x < 0) point.x = 0;
    else if (point.x + cadre->largeur() > largeurPage) point.x = largeurPage - cadre->largeur();
    if (point.y < 0) point.y = 0;
    else if (point.y + cadre->hauteur() > hauteurPage) point.y = hauteurPage - cadre->hauteur();
    element->PlacerAuPoint(point);
    OterTitre(element);
    page[static_cast<size_t>(n - 1)]->AjouterElement(element);
    elements->Ajouter(element);
    return true;
}

// Unlike AjouterElement, this neither moves nor scales: a text whose frame crosses a page edge is
// refused and left untouched. A frame that just touches the edges is accepted.
bool CDocument2D::AjouterElementTexte(const CElementTexte2DPtr& element, int32_t n) {
    CAssertion::ObjetExistant(element, CodeAssertion::kPrecondition);
    if (!EnPlage(n)) return false;
    auto c = element->GetCadre();
    if (c->gauche() < 0 || c->droit() > largeurPage || c->haut() < 0 || c->bas() > hauteurPage) return false;
    OterTitre(element);
    page[static_cast<size_t>(n - 1)]->AjouterElement(element);
    elements->Ajouter(element);
    return true;
}

// The elements keep their position and their title marks, and those marked as titles enter the
// plan again; the two other ways of adding clear the marks instead. Neither size nor position is
// checked here, so the caller must supply elements that suit the page.
void CDocument2D::AjouterGroupe(const CGroupeElements2D* groupe, int32_t n) {
    if (!groupe || groupe->Count() == 0 || !EnPlage(n)) return;
    for (int32_t i = 1; i <= groupe->Count(); ++i) {
        CElement2DPtr e = groupe->ElementNumero(i);
        if (!e) continue;
        page[static_cast<size_t>(n - 1)]->AjouterElement(e);
        elements->Ajouter(e);
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
        if (t && t->EstUnTitre()) plan->AjouterTitre(t);
    }
}

void CDocument2D::SupprimerElementsDansLaPage(const CGroupeElements2D& groupe, int32_t n) {
    if (!EnPlage(n)) return;
    // The group may be the caller's selection, which the removal must not change.
    const std::vector<CElement2DPtr> aRetirer = groupe.Values();
    for (const CElement2DPtr& e : aRetirer) {
        if (!e) continue;
        // The plan is handled while the element still carries its title marks, since EstUnTitre
        // decides whether it has to be told.
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
        if (t && t->EstUnTitre()) plan->SupprimerTitre(t);
        elements->Retirer(e->GetID());
        page[static_cast<size_t>(n - 1)]->SupprimerElement(e);
    }
}

CElement2DPtr CDocument2D::ElementAuPoint(const CPoint& p, int32_t n) const {
    return EnPlage(n) ? page[static_cast<size_t>(n - 1)]->ElementAuPoint(p) : nullptr;
}

std::vector<CElement2DPtr> CDocument2D::ElementsContenusDansRectangle(const CCadre* cadre, int32_t n) const {
    std::vector<CElement2DPtr> r;
    if (!cadre || !EnPlage(n)) return r;
    for (const CElement2DPtr& e : page[static_cast<size_t>(n - 1)]->element)
        if (cadre->ContientLeCadre(*e->GetCadre())) r.push_back(e);
    return r;
}

// ---- pages ----

std::shared_ptr<platform::Group2D> CDocument2D::RepresentationVectoriellePage(int32_t n) const {
    return EnPlage(n) ? page[static_cast<size_t>(n - 1)]->RepresentationVectorielle() : nullptr;
}

std::shared_ptr<platform::Group2D> CDocument2D::CopieRepresentationVectoriellePage(int32_t n) const {
    return EnPlage(n) ? page[static_cast<size_t>(n - 1)]->CopieRepresentationVectorielle() : nullptr;
}

std::shared_ptr<platform::Group2D> CDocument2D::CopieRepresentationImprimeePage(int32_t n) const {
    return EnPlage(n) ? page[static_cast<size_t>(n - 1)]->CopieRepresentationImprimee() : nullptr;
}

void CDocument2D::NouvellePage(int32_t n) {
    // A number below 1 inserts at the front and one past the end appends: with 3 pages, 9 becomes
    // 4.
    const int32_t k = n < 1 ? 1 : (n <= NombreDePages() ? n : NombreDePages() + 1);
    auto nouvelle = Nouveau<CPageDoc2D>(k, largeurPage, hauteurPage);
    // Renumbering runs from the last page down, so that two pages never share a number on the way:
    // inserting at 2 among 3 pages turns 3 into 4, then 2 into 3, and frees 2.
    for (int32_t i = NombreDePages(); i >= k; --i) page[static_cast<size_t>(i - 1)]->NouveauNumero(i + 1);
    page.insert(page.begin() + (k - 1), nouvelle);
    plan->AjoutNouvellePage(k);
}

bool CDocument2D::SupprimerPage(int32_t n) {
    if (!EnPlage(n) || NombreDePages() <= 1) return false;
    // The plan is told first, while the page is still in the list with its elements. The last
    // remaining page cannot be removed, which keeps at least one page in the document.
    plan->SuppressionPage(n);
    CPageDoc2DPtr p = page[static_cast<size_t>(n - 1)];
    for (const CElement2DPtr& e : p->element) elements->Retirer(e->GetID());
    p->element.clear();
    page.erase(page.begin() + (n - 1));
    // The page that followed now sits at place n, so the loop starts there: removing page 2 of 4
    // turns pages 3 and 4 into 2 and 3.
    for (int32_t i = n; i <= NombreDePages(); ++i) page[static_cast<size_t>(i - 1)]->NouveauNumero(i);
    return true;
}

void CDocument2D::ChangementFormatPage(int32_t n, platform::Color fond, platform::Color bord) {
    if (EnPlage(n)) page[static_cast<size_t>(n - 1)]->ChangementFormat(fond, bord);
}

int32_t CDocument2D::GetIDPage(int32_t n) const { return EnPlage(n) ? page[static_cast<size_t>(n - 1)]->GetID() : 0; }

bool CDocument2D::EstVide() const {
    return std::all_of(page.begin(), page.end(), [](const CPageDoc2DPtr& p) { return p->EstVide(); });
}

// ---- titles ----

void CDocument2D::AjouterTitre(const CElementTexte2DPtr& element, int32_t niveau) {
    if (!element) return;
    // The level is set first, so that the plan receives an element that already carries it.
    element->niveauTitre = niveau;
    plan->AjouterTitre(element);
}

void CDocument2D::SupprimerTitre(const CElementTexte2DPtr& element) { plan->SupprimerTitre(element); }

std::string CDocument2D::ListingTitresDuPlan() const { return plan->ListingTitres(); }

void CDocument2D::TitresDeplacesDansLaPage(int32_t n) { plan->ActualisationTitresDeLaPage(n); }

void CDocument2D::ChangementNiveauTitre(const CElementTexte2DPtr& element, int32_t niveau) {
    if (element) element->niveauTitre = niveau;
}

CElementTexte2DPtr CDocument2D::GetTitre(int32_t index) const { return plan->GetTitre(index); }

std::shared_ptr<CFormatTexte> CDocument2D::GetFormatTitre(int32_t niveau, const CFormatTexte* modele) {
    // The caller gets a copy: changing it does not alter the document's format, which is replaced
    // through ModificationFormatTitre.
    if (niveau >= 1 && niveau <= NombreDeNiveauxDeTitre()) return formatTitre[static_cast<size_t>(niveau - 1)]->Clone();
    if (niveau == 0) return Nouveau<CFormatTexte>();
    std::shared_ptr<CFormatTexte> base = Nouveau<CFormatTexte>();
    base->Recopier(modele);
    // Asking for a level beyond the last one creates the missing levels from the model: with 4
    // levels, asking for 6 adds 5 and 6, each with its own copy. A negative level skips the loop
    // and only returns a copy of the model.
    for (int32_t i = NombreDeNiveauxDeTitre() + 1; i <= niveau; ++i) formatTitre.push_back(base->Clone());
    return base->Clone();
}

void CDocument2D::ModificationFormatTitre(int32_t niveau, const CFormatTexte& format) {
    if (niveau >= 1 && niveau <= NombreDeNiveauxDeTitre()) formatTitre[static_cast<size_t>(niveau - 1)] = format.Clone();
}

platform::Color CDocument2D::GetCouleurTitre(int32_t niveau) const {
    if (niveau >= 1 && niveau <= NombreDeNiveauxDeTitre()) return formatTitre[static_cast<size_t>(niveau - 1)]->couleurTexte;
    return platform::Color(0, 0, 0);
}

// ---- record ----

void CDocument2D::WriteData(CObjectStream& stream) const {
    // ReadData reads these fields in the same order, each count ahead of its records; a change
    // here must be made there too.
    stream.WriteLong(largeurPage);
    stream.WriteLong(hauteurPage);
    stream.WriteLong(NombreDePages());
    for (const CPageDoc2DPtr& p : page) stream.WriteObject(p.get());
    stream.WriteLong(NombreDeNiveauxDeTitre());
    for (const auto& f : formatTitre) stream.WriteObject(f.get());
}

void CDocument2D::ReadData(CObjectStream& stream) {
    largeurPage = stream.ReadLong();
    hauteurPage = stream.ReadLong();
    // The size is taken as stored, within what a page picture can be.
    if (largeurPage < 1 || largeurPage > kTaillePageLue || hauteurPage < 1 || hauteurPage > kTaillePageLue)
        stream.SignalerErreur();
    const int32_t n = stream.ReadLong();
    // The count is checked against the bytes left before any page is read: with 80 bytes left,
    // more than 10 pages cannot be genuine. An error stops the loop through AnErrorOccurred.
    page.clear();
    // A document has at least one page.
    if (n < 1 || n > stream.BytesLeft() / kOctetsEnregistrementMin) stream.SignalerErreur();
    for (int32_t i = 0; i < n && !stream.AnErrorOccurred(); ++i) {
        auto p = stream.ReadObjectAs<CPageDoc2D>("CPageDoc2D");
        if (!p) continue;
        // Every page of a document has the document's size.
        if (p->Largeur() != largeurPage || p->Hauteur() != hauteurPage) {
            stream.SignalerErreur();
            break;
        }
        page.push_back(p);
    }
    const int32_t m = stream.ReadLong();
    formatTitre.clear();
    // Unlike the page count, zero is accepted: GetFormatTitre creates levels on demand.
    if (m < 0 || m > stream.BytesLeft() / kOctetsEnregistrementMin) stream.SignalerErreur();
    for (int32_t i = 0; i < m && !stream.AnErrorOccurred(); ++i) {
        auto f = stream.ReadObjectAs<CFormatTexte>("CFormatTexte");
        if (f) formatTitre.push_back(f);
    }
}
