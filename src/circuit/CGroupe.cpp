/*
 * Keeps elements under their IDs and runs every group operation as a loop over ElementNumero, from
 * 1 to Count. Frames and drawings are gathered from the elements on demand and nothing of them is
 * kept here. The vector and bitmap pictures both start from GetCadre and Representation2D, the
 * bitmap going through ElementVectorielDuGroupe. Since elements are shared references, moving them
 * or renaming their notations shows in every other group that holds them.
 */
#include "circuit/CGroupe.h"

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/ModuleCircuit.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleEncombrement2D.h"
#include "geometry/CRectangle.h"
#include "platform/Cede.h"
#include "platform/Dictionary.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Texte.h"

void CGroupe::EcrireDonnees(CObjectStream& stream) const {
    const int n = Count();
    stream.WriteLong(n);
    for (int k = 1; k <= n; ++k) {
        stream.WriteObject(ElementNumero(k).get());
        platform::Cede();
    }
}

void CGroupe::LireDonnees(CObjectStream* stream) {
    CAssertion::CodeCorrect(stream != nullptr, CodeAssertion::kPrecondition);
    const int32_t n = stream->ReadLong();
    // The count is tested for a read error before it drives the loop, so a failed read adds
    // nothing.
    if (stream->AnErrorOccurred()) return;
    for (int32_t k = 1; k <= n; ++k) {
        auto o = stream->ReadObject("");
        // Elements added before the stop stay in the group: with a count of 5 and a third record
        // that yields nothing, the group has gained the first two.
        if (o == nullptr) break;
        auto e = std::dynamic_pointer_cast<CElementSchema>(o);
        // A record of another kind of object (a literal, a position) has no place in a
        // group: the group record is damaged, and is refused like any other damage.
        if (e == nullptr) {
            stream->SignalerErreur();
            break;
        }
        Ajouter(e);
        platform::Cede();
    }
}

void CGroupe::Ajouter(const CElementSchemaPtr& e) {
    // The ID is the key, so two elements with the same ID cannot both be in the group. Null is
    // ignored, which also lets the merge of another group pass on whatever ElementNumero returns.
    if (e != nullptr) SetValue(e->ID(), e);
}

void CGroupe::Retirer(const CElementSchemaPtr& e) {
    if (e != nullptr) Remove(e->ID());
}

CElementSchemaPtr CGroupe::ElementNumero(int n) const {
    if (n < 1 || n > Count()) return nullptr;
    // Numbers start at 1 but the dictionary's positions at 0: element 1 is ValueAt(0).
    return ValueAt(n - 1);
}

bool CGroupe::Contient(const CElementSchemaPtr& e) const { return e != nullptr && HasKey(e->ID()); }

bool CGroupe::Contient(int32_t id) const { return HasKey(id); }

void CGroupe::Reset() { Clear(); }

CElementSchemaPtr CGroupe::Element(int32_t id) const { return Lookup(id, nullptr); }

CElementSchemaPtr CGroupe::ElementExistant(int32_t id) const {
    auto e = Element(id);
    CAssertion::ObjetExistant(e, "0310051");
    return e;
}

std::shared_ptr<CRectangle> CGroupe::GetCadre(bool avecTexte) const {
    if (Count() == 0) return nullptr;
    auto cadre = ElementNumero(1)->GetCadre(avecTexte);
    for (int k = 2; k <= Count(); ++k) {
        auto r = ElementNumero(k)->GetCadre(avecTexte);
        // An element may have no frame. The first frame found starts the union and later nulls are
        // skipped, so the result is null only when no element gives one.
        if (cadre == nullptr) cadre = r;
        else if (r != nullptr) cadre = cadre->UnionAvecRectangle(*r);
        platform::Cede();
    }
    return cadre;
}

void CGroupe::Ajouter(const CGroupe* autre) {
    if (autre == nullptr) return;
    for (int k = 1; k <= autre->Count(); ++k) Ajouter(autre->ElementNumero(k));
}

std::shared_ptr<CGroupe> CGroupe::Copie() const {
    auto g = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    // Only references are added: the copy can gain or lose elements without changing this group,
    // but a change to an element is seen through both.
    g->Ajouter(this);
    return g;
}

void CGroupe::DeplacerDe(const CPosition& d) {
    for (int k = 1; k <= Count(); ++k) {
        ElementNumero(k)->DeplacerDe(d);
        platform::Cede();
    }
}

// ==================================================================== pictures

namespace {

std::shared_ptr<platform::Picture> ImageVide(bool transparent) {
    auto image = platform::Picture::NewPicture(10, 10, 0);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    if (transparent) image->Transparent = 1;
    return image;
}

} // namespace

std::shared_ptr<platform::Picture> CGroupe::ImageDuGroupe(int echelle, bool transparent) const {
    if (Count() == 0) return ImageVide(transparent);
    auto cadre = GetCadre(true);
    CAssertion::ObjetExistant(cadre, "19100520");
    if (cadre == nullptr) return ImageVide(transparent);
    // The margin is added before scaling, so it is one grid step and not one pixel. At a scale of
    // 10, a frame of 6 x 4 steps grows to 8 x 6 and gives a picture of 80 x 60.
    cadre->Gonfler(1);
    cadre->NouvelleEchelle(echelle);
    auto image = platform::Picture::NewPicture(static_cast<int>(cadre->largeur()), static_cast<int>(cadre->hauteur()), 0);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    if (image == nullptr) return ImageVide(transparent);
    if (transparent) image->Transparent = 1;
    image->Objects = Representation2D();
    // The drawing is shifted by the opposite of the frame's corner, which brings that corner to
    // the picture's origin: a left edge at -30 moves everything 30 to the right.
    image->Objects->SetX(-static_cast<double>(cadre->gauche()));
    image->Objects->SetY(-static_cast<double>(cadre->haut()));
    return image;
}

std::shared_ptr<platform::Group2D> CGroupe::Representation2D() const {
    auto groupe = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    for (int k = 1; k <= Count(); ++k) {
        // Copies go into the new group, so a caller can shift the result as a whole while the
        // elements' own drawings stay where they are.
        groupe->Append(ElementNumero(k)->CopieRep2D());
        platform::Cede();
    }
    return groupe;
}

std::shared_ptr<CGroupe::ElementVectoriel> CGroupe::ElementVectorielDuGroupe(int echelle) const {
    auto rectangle = GetCadre(true);
    // Null also covers a group whose elements give no frame; ImageBitMapDuGroupe turns it into a
    // blank picture.
    if (rectangle == nullptr) return nullptr;
    rectangle->NouvelleEchelle(echelle);
    // Here scaling comes first, so the margin is 2 pixels: at a scale of 10, a frame of 6 x 4
    // steps becomes 60 x 40, then 64 x 44.
    rectangle->Gonfler(2);
    auto element = std::make_shared<ElementVectoriel>();
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    element->dessin = Representation2D();
    // The grid frame misses what the drawings show beyond it (the signs of a source
    // standing on its frame's edge, the glyphs of a notation): the frame grows to
    // hold them, so that the picture cuts nothing.
    element->cadre =
        ModuleEncombrement2D::gCadreTenantLeDessin(*element->dessin, *rectangle->Cadre(), 2.0 * echelle + 8, 1);
    CAssertion::ObjetExistant(element->cadre, CodeAssertion::kCreation);
    // The shifts must be taken from the frame before its left and top are set to 0 below, or the
    // drawing would not move.
    element->dessin->SetX(-element->cadre->gauche());
    element->dessin->SetY(-element->cadre->haut());
    element->cadre->SetGauche(0);
    element->cadre->SetHaut(0);
    return element;
}

std::shared_ptr<platform::Picture> CGroupe::ImageBitMapDuGroupe(int echelle) const {
    auto element = ElementVectorielDuGroupe(echelle);
    if (element == nullptr) return ImageVide(false);
    auto image = platform::Picture::NewPicture(static_cast<int>(element->cadre->largeur()),
                                               static_cast<int>(element->cadre->hauteur()), 32);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    if (image == nullptr) return ImageVide(false);
    image->Transparent = 1;
    // Without a graphics object the picture is still returned, only with nothing drawn on it.
    if (auto g = image->NewGraphics()) g->DrawObject(*element->dessin, 0, 0);
    return image;
}

// ==================================================================== notations

void CGroupe::ResolutionConflitsNotationsAvec(const CGroupe& autre) {
    // The notations a block takes part with: its literal alone for an amplifier.
    auto notationsDe = [](const CBloc& b) {
        auto n = b.NotationsUtilisees();
        if (ModuleCircuit::EstUnAmpliOp(&b) && n.size() > 1) n.resize(1);
        return n;
    };
    std::vector<std::string> utilisees;
    for (int k = 1; k <= autre.Count(); ++k) {
        if (auto b = std::dynamic_pointer_cast<CBloc>(autre.ElementNumero(k))) {
            auto n = notationsDe(*b);
            utilisees.insert(utilisees.end(), n.begin(), n.end());
        }
        platform::Cede();
    }
    // Each key is an original notation and its value the name now proposed. Both start equal, so
    // the first conflict test runs on the unchanged names.
    platform::Dictionary<std::string> table;
    for (int k = 1; k <= Count(); ++k) {
        if (auto b = std::dynamic_pointer_cast<CBloc>(ElementNumero(k)))
            for (const auto& n : notationsDe(*b)) table.SetValue(n, n);
        platform::Cede();
    }
    // The table is captured by reference, so each call tests the names proposed by the latest
    // pass.
    auto conflit = [&] {
        for (int k = 0; k < table.Count(); ++k)
            for (const auto& u : utilisees)
                if (platform::TexteEgal(table.ValueAt(k), u)) return true;
        return false;
    };
    bool suffixe = false;
    for (int k = 1; conflit(); ++k) {
        // The suffix is put on the key and not on the last value, so suffixes do not pile up. If
        // this group uses R1 and C1 and the other R1 and R11, pass 1 proposes R11 and C11, which
        // still clash; pass 2 gives R12 and C12. All names take the same suffix, even those
        // without a clash.
        for (int n = 0; n < table.Count(); ++n) table.ValueAt(n) = table.Key(n) + platform::TexteEntier(k);
        suffixe = true;
    }
    // Without a clash the blocks are left alone; otherwise each block gets the whole table, from
    // original to new notation.
    if (!suffixe) return;
    for (int k = 1; k <= Count(); ++k) {
        if (auto b = std::dynamic_pointer_cast<CBloc>(ElementNumero(k))) b->MiseAJourNotations(table);
        platform::Cede();
    }
}

std::shared_ptr<CBloc> CGroupe::BlocUtilisantLeLitteral(const std::shared_ptr<CLitteral>& l) const {
    if (l == nullptr) return nullptr;
    for (int k = 1; k <= Count(); ++k) {
        auto b = std::dynamic_pointer_cast<CBloc>(ElementNumero(k));
        // Identity is compared, not text: another literal with the same notation does not match.
        if (b != nullptr && b->GetLitteral() == l) return b;
    }
    return nullptr;
}
