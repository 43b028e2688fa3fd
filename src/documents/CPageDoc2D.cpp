/*
 * Keeps a page's element list and its vector picture in step: element[i] is drawn by item i + 1,
 * because the background takes item 0. Adding appends to both sides, removal relies on the offset
 * of one, and hit testing walks the list from its end. ReadData fills only the size and the list,
 * so the reading constructor builds the picture afterwards.
 */
#include "documents/CPageDoc2D.h"

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CDuplicateurObjetVectoriel.h"
#include "geometry/CPoint.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"

int32_t CPageDoc2D::IDcourant = 0;

int32_t CPageDoc2D::NouvelID() { return ++IDcourant; }

CPageDoc2D::CPageDoc2D(int32_t n, int32_t l, int32_t h) : numero(n), largeur(l), hauteur(h) {
    IDpage = NouvelID();
    ConstructionFond();
}

CPageDoc2D::CPageDoc2D(CObjectStream* stream) {
    IDpage = NouvelID();
    // The order matters: the background takes its size from the values just read, and it must
    // enter the picture before the elements to be item 0.
    if (stream) ReadData(*stream);
    ConstructionFond();
    for (const CElement2DPtr& e : element) page2D->Append(e->GetRep2D());
}

void CPageDoc2D::ConstructionFond() {
    page2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(page2D, CodeAssertion::kCreation);
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    // The rectangle is two units smaller than the page each way and placed at its middle: a 600 by
    // 800 page gets 598 by 798 at (300, 400).
    fond->Width = largeur - 2.0;
    fond->Height = hauteur - 2.0;
    fond->SetX(largeur / 2.0);
    fond->SetY(hauteur / 2.0);
    fond->Fill = 100.0;
    fond->Border = 100.0;
    fond->FillColor = ModuleDocuments::Couleur(0xFFFFFF);
    fond->BorderColor = ModuleDocuments::Couleur(0xFFFFFF);
    page2D->Append(fond);
}

void CPageDoc2D::AjouterElement(const CElement2DPtr& e) {
    CAssertion::ObjetExistant(e, CodeAssertion::kPrecondition);
    // Both appends go at the end, which keeps the list and the picture aligned and puts the new
    // element on top of the others.
    element.push_back(e);
    page2D->Append(e->GetRep2D());
    e->numeroPage = numero;
}

void CPageDoc2D::SupprimerElement(const CElement2DPtr& e) {
    for (size_t i = 0; i < element.size(); ++i) {
        if (element[i] != e) continue;
        // Checked before either side changes: with 3 elements the picture must hold 4 items, and
        // removing element[1] then takes out item 2. If the counts differed, the offset would
        // point at another element's picture.
        CAssertion::CodeCorrect(page2D->Count() == static_cast<int>(element.size()) + 1,
                                CodeAssertion::kPrecondition);
        page2D->Remove(static_cast<int>(i) + 1);
        element.erase(element.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

CElement2DPtr CPageDoc2D::ElementAuPoint(const CPoint& p) const {
    // The test reads i before decrementing it, so the body sees size - 1 down to 0 and an empty
    // list is never entered. Going backwards returns the element drawn on top where several
    // overlap.
    for (size_t i = element.size(); i-- > 0;)
        if (element[i]->ContientLePoint(p)) return element[i];
    return nullptr;
}

void CPageDoc2D::NouveauNumero(int32_t n) {
    // The page and its elements change number together, since the outline finds a title's page
    // through the element's numeroPage.
    for (const CElement2DPtr& e : element) e->numeroPage = n;
    numero = n;
}

void CPageDoc2D::ChangementFormat(platform::Color fond, platform::Color bord) {
    auto rect = std::dynamic_pointer_cast<platform::RectShape>(page2D->Item(0));
    CAssertion::CodeCorrect(rect != nullptr, CodeAssertion::kPrecondition);
    rect->FillColor = fond;
    rect->BorderColor = bord;
}

std::shared_ptr<platform::Group2D> CPageDoc2D::CopieRepresentationVectorielle() const {
    auto duplicateur = std::make_shared<CDuplicateurObjetVectoriel>();
    CAssertion::ObjetExistant(duplicateur, CodeAssertion::kCreation);
    return duplicateur->CopieGroupe2D(*page2D);
}

std::shared_ptr<platform::Group2D> CPageDoc2D::CopieRepresentationImprimee() const {
    auto copie = CopieRepresentationVectorielle();
    // Each element's picture is an item of the page's, at the same place in the copy.
    for (int i = 0; copie && i < page2D->Count() && i < copie->Count(); ++i) {
        const auto item = page2D->Item(i);
        // Pictures are matched by identity, not by position. The background matches no element and
        // stays as copied.
        for (const CElement2DPtr& e : element) {
            if (e->GetRep2D() != item) continue;
            auto dessin = std::dynamic_pointer_cast<platform::Group2D>(copie->Item(i));
            auto cadre2D = e->ImageCadreSansMarques();
            // Only the copy's item 0 is replaced, so the picture on display keeps its selection
            // marks.
            if (dessin && cadre2D && dessin->Count() > 0) dessin->SetItem(0, cadre2D);
            break;
        }
    }
    return copie;
}

void CPageDoc2D::WriteData(CObjectStream& stream) const {
    stream.WriteLong(largeur);
    stream.WriteLong(hauteur);
    // The page number is not part of the record; size, count and elements are read back in this
    // same order.
    stream.WriteLong(static_cast<int32_t>(element.size()));
    for (const CElement2DPtr& e : element) stream.WriteObject(e.get());
}

void CPageDoc2D::ReadData(CObjectStream& stream) {
    largeur = stream.ReadLong();
    hauteur = stream.ReadLong();
    const int32_t k = stream.ReadLong();
    // Emptied before the count is checked, so a damaged count leaves the page without elements.
    element.clear();
    // Every element record takes more than 8 bytes: a count the bytes left cannot
    // hold, or a negative one, marks the record as damaged.
    if (k < 0 || k > stream.BytesLeft() / 8) {
        stream.SignalerErreur();
        return;
    }
    for (int32_t i = 0; i < k && !stream.AnErrorOccurred(); ++i) {
        CElement2DPtr e = ModuleDocuments::LireElement(stream);
        // The element's numeroPage is not set here; NouveauNumero gives it once the page is
        // numbered.
        if (e) element.push_back(e);
    }
}
