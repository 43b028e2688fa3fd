/*
 * Files shared elements under their own IDs in the inherited ordered dictionary and works on the
 * group as a whole by position. The title search, the frame, moving and writing go through
 * ElementNumero, counting from 1, and the first three of these step over a null entry. WriteData
 * and ReadData share one format, a count followed by that many element records, so they must
 * change together.
 */
#include "documents/CGroupeElements2D.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"

CGroupeElements2D::CGroupeElements2D(CObjectStream* stream) {
    // Inside a constructor, virtual calls stop at this class: ReadData and the Ajouter it calls
    // are the ones defined here, whatever type is being built.
    if (stream) ReadData(*stream);
}

void CGroupeElements2D::Ajouter(const CElement2DPtr& element) {
    if (element) SetValue(element->GetID(), element);
}

CElement2DPtr CGroupeElements2D::Element(int32_t id) const { return Lookup(id, nullptr); }

void CGroupeElements2D::Retirer(int32_t id) {
    if (HasKey(id)) Remove(id);
}

std::shared_ptr<CGroupeElements2D> CGroupeElements2D::Copie() const {
    auto copie = std::make_shared<CGroupeElements2D>(nullptr);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    for (const CElement2DPtr& e : Values()) copie->Ajouter(e);
    return copie;
}

CElement2DPtr CGroupeElements2D::ElementNumero(int n) const {
    if (n < 1 || n > Count()) return nullptr;
    return ValueAt(n - 1);
}

bool CGroupeElements2D::ContientUnTitre() const {
    for (int n = 1; n <= Count(); ++n) {
        CElement2DPtr e = ElementNumero(n);
        if (e && e->EstUnTitre()) return true;
    }
    return false;
}

std::shared_ptr<CCadre> CGroupeElements2D::Cadre() const {
    if (Count() == 0) return nullptr;
    // The bounds start inside out so that the first element replaces all four. Elements at left
    // 10, width 30 and left 25, width 40 give gauche 10 and droit 65, hence a frame 55 wide.
    double gauche = 2147483647.0, haut = 2147483647.0;
    double droit = -2147483647.0, bas = -2147483647.0;
    for (int n = 1; n <= Count(); ++n) {
        CElement2DPtr e = ElementNumero(n);
        if (!e) continue;
        gauche = std::min(gauche, e->Gauche());
        haut = std::min(haut, e->Haut());
        droit = std::max(droit, e->Gauche() + e->Largeur());
        bas = std::max(bas, e->Haut() + e->Hauteur());
    }
    auto c = std::make_shared<CCadre>(gauche, haut, droit - gauche, bas - haut);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

void CGroupeElements2D::DeplacerDe(const CPoint& d) {
    for (int n = 1; n <= Count(); ++n)
        if (CElement2DPtr e = ElementNumero(n)) e->DeplacerDe(d);
}

void CGroupeElements2D::WriteData(CObjectStream& stream) const {
    stream.WriteLong(Count());
    for (int n = 1; n <= Count(); ++n) stream.WriteObject(ElementNumero(n).get());
}

// Adds to what the group already holds; a record whose ID is already present replaces that entry.
void CGroupeElements2D::ReadData(CObjectStream& stream) {
    const int32_t c = stream.ReadLong();
    // Every element record takes more than 8 bytes: a count the bytes left cannot
    // hold, or a negative one, marks the record as damaged.
    if (c < 0 || c > stream.BytesLeft() / 8) {
        stream.SignalerErreur();
        return;
    }
    // An error ends the loop, and the elements added before it stay in the group.
    for (int32_t i = 0; i < c && !stream.AnErrorOccurred(); ++i) {
        CElement2DPtr e = ModuleDocuments::LireElement(stream);
        if (e) Ajouter(e);
    }
}
