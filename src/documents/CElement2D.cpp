/*
 * Keeps an element's frame in page coordinates (cadre) in step with its picture (rep2D), a group
 * with its own position and scale. Item 0 of that group is the frame picture built by Cadre2D, a
 * background rectangle followed by four handles; selection, colours and resizing reach it by
 * index, so the order must hold, and ReadData rejects a picture without it. Moves and scalings
 * change both cadre and rep2D. The bitmap and the record are made through DessinSansMarques, which
 * puts in a frame picture free of selection marks.
 */
#include "documents/CElement2D.h"

#include <cmath>

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "geometry/CDuplicateurObjetVectoriel.h"
#include "geometry/CPoint.h"
#include "geometry/ModuleEncombrement2D.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"

namespace {

constexpr const char* kCodeImageCadre = "1703031";
constexpr platform::Color kGrisPoignee = ModuleDocuments::Couleur(0xAAAAAA);
constexpr platform::Color kBordPoignee = ModuleDocuments::Couleur(0x888888);
constexpr platform::Color kBlanc = ModuleDocuments::Couleur(0xFFFFFF);
// How far around its frame a drawing is looked at for what it shows beyond it.
constexpr double kMargeEncre = 24.0;

template <typename T, typename... A>
std::shared_ptr<T> Nouveau(A&&... a) {
    auto p = std::make_shared<T>(std::forward<A>(a)...);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

// Parts are hidden by setting them to 0 rather than by removing the shape, so the indexes in the
// frame picture never shift.
void Montrer(platform::RectShape& r, bool fond, bool bord) {
    r.Fill = fond ? 100.0 : 0.0;
    r.Border = bord ? 100.0 : 0.0;
}

// A frame record is usable when it could stand on a page that a record may hold: its
// values finite, its size not negative and no larger than such a page, its corner
// within a reasonable distance of the page.
bool CadreAcceptable(const CCadre& c) {
    constexpr double kTailleMax = 32767.0, kPositionMax = 1.0e6;
    // The corner may be negative, up to a million units either way; a size of zero passes, a
    // negative one does not.
    return std::isfinite(c.gauche()) && std::isfinite(c.haut()) && std::isfinite(c.largeur()) &&
           std::isfinite(c.hauteur()) && c.largeur() >= 0 && c.hauteur() >= 0 && c.largeur() <= kTailleMax &&
           c.hauteur() <= kTailleMax && std::fabs(c.gauche()) <= kPositionMax && std::fabs(c.haut()) <= kPositionMax;
}

} // namespace

int32_t CElement2D::IDcourant = 0;

// IDcourant holds the last number given, so the first element gets 1.
int32_t CElement2D::NouvelID() { return ++IDcourant; }

// Leaves rep2D null for the constructors that delegate here, which supply it themselves. Cadre2D
// allows for that by taking page coordinates as local ones.
CElement2D::CElement2D(SansPicture)
    : ID(NouvelID()), couleurBordCadre(kGrisPoignee), couleurFondCadre(kBlanc) {
    cadre = Nouveau<CCadre>(0.0, 0.0, 0.0, 0.0);
}

CElement2D::CElement2D(std::shared_ptr<platform::Group2D> picture, const CCadre& c)
    : ID(NouvelID()), rep2D(std::move(picture)), couleurBordCadre(kGrisPoignee), couleurFondCadre(kBlanc) {
    CAssertion::ObjetExistant(rep2D, CodeAssertion::kPrecondition);
    // The frame, the transparency flag and rep2D must all be in place before Cadre2D is called,
    // since it reads all three.
    cadre = c.Clone();
    pFondTransparent = true;
    // Inserted at 0, ahead of the drawing's own items, which move up by one.
    rep2D->Insert(0, Cadre2D());
}

CElement2D::CElement2D(CObjectStream* stream) : CElement2D(SansPicture{}) {
    if (stream) ReadData(*stream);
    // ReadData leaves rep2D null when the recorded picture is damaged, and without a stream it is
    // not called at all; an otherwise empty group with its frame picture keeps the rest of the
    // class working.
    if (!rep2D) {
        rep2D = Nouveau<platform::Group2D>();
        rep2D->Append(Cadre2D());
    }
}

CElement2D::CElement2D(const platform::Picture& p) : CElement2D(SansPicture{}) {
    // The 12 is a border of 6 on each side: a picture of 100 x 50 gets a frame of 112 x 62 and is
    // drawn at (6, 6).
    cadre = Nouveau<CCadre>(0.0, 0.0, p.Width() + 12.0, p.Height() + 12.0);
    pFondTransparent = true;
    rep2D = Nouveau<platform::Group2D>();
    rep2D->Insert(0, Cadre2D());
    const int w = ModuleGeometrie::PartieEntiere(cadre->largeur());
    const int h = ModuleGeometrie::PartieEntiere(cadre->hauteur());
    auto image = platform::Picture::NewPicture(w, h, 32);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    image->Transparent = 1;
    if (platform::Graphics* g = image->Graphics()) g->DrawPicture(p, 6, 6);
    auto pixmap = Nouveau<platform::PixmapShape>(image);
    // A pixmap is placed by its centre, as the rectangles in Cadre2D are.
    pixmap->SetX(cadre->largeur() / 2.0);
    pixmap->SetY(cadre->hauteur() / 2.0);
    rep2D->Append(pixmap);
}

// ---- placing and sizing ----

double CElement2D::XLocal(double xPage) const {
    // Undoes the group's own placing, local * Scale + X: with X at 10 and a scale of 2, page
    // position 130 is local 60.
    return rep2D ? (xPage - rep2D->X()) / rep2D->Scale : xPage;
}

double CElement2D::YLocal(double yPage) const {
    return rep2D ? (yPage - rep2D->Y()) / rep2D->Scale : yPage;
}

double CElement2D::LongueurLocale(double longueur) const { return rep2D ? longueur / rep2D->Scale : longueur; }

std::shared_ptr<platform::Group2D> CElement2D::Cadre2D() const {
    auto groupe = Nouveau<platform::Group2D>();
    auto rect = Nouveau<platform::RectShape>();
    // The frame is kept in page units but these shapes live inside rep2D, whose offset and scale
    // are applied on top; without the conversion they would be moved and scaled twice.
    const double l = XLocal(cadre->gauche()), t = YLocal(cadre->haut());
    const double w = LongueurLocale(cadre->largeur()), h = LongueurLocale(cadre->hauteur());
    rect->Width = w;
    rect->Height = h;
    rect->SetX(l + w / 2.0);
    rect->SetY(t + h / 2.0);
    rect->BorderColor = couleurBordCadre;
    rect->FillColor = couleurFondCadre;
    // A transparent frame shows neither background nor border until it is selected.
    Montrer(*rect, !pFondTransparent, !pFondTransparent);
    groupe->Append(rect);
    // Handles 1 to 4: top-left, top-right, bottom-right, bottom-left, 6 x 6 inside the corners.
    const double xs[4] = {l + 3.0, l + w - 3.0, l + w - 3.0, l + 3.0};
    // These are centres, 3 units in from the edges: in a frame from 0 to 100 the handles sit at 3
    // and 97.
    const double ys[4] = {t + 3.0, t + 3.0, t + h - 3.0, t + h - 3.0};
    for (int i = 0; i < 4; ++i) {
        auto poignee = Nouveau<platform::RectShape>();
        poignee->Width = 6.0;
        poignee->Height = 6.0;
        poignee->FillColor = kGrisPoignee;
        poignee->BorderColor = kBordPoignee;
        // Handles start hidden; Selectionner shows them on request.
        Montrer(*poignee, false, false);
        poignee->SetX(xs[i]);
        poignee->SetY(ys[i]);
        groupe->Append(poignee);
    }
    return groupe;
}

void CElement2D::PlacerAuPoint(const CPoint& p) {
    DeplacerDe(p.x - cadre->gauche(), p.y - cadre->haut());
}

void CElement2D::DeplacerDe(const CPoint& d) { DeplacerDe(d.x, d.y); }

// Only the group's origin moves, so the local coordinates of the shapes inside it stay as they
// are.
void CElement2D::DeplacerDe(double dx, double dy) {
    rep2D->SetX(rep2D->X() + dx);
    rep2D->SetY(rep2D->Y() + dy);
    cadre->DeplacerDe(dx, dy);
}

// A copy is returned, so a caller that changes it cannot part the frame from the picture.
std::shared_ptr<CCadre> CElement2D::GetCadre() const { return cadre->Clone(); }

void CElement2D::ChangementEchelle(double f) {
    // The picture is scaled about the page origin, as the frame is: its own origin may
    // stand off the frame's corner (a schematic's picture is drawn from the board's
    // origin), and the drawing must stay in its frame.
    rep2D->Scale *= f;
    rep2D->SetX(rep2D->X() * f);
    rep2D->SetY(rep2D->Y() * f);
    cadre->NouvelleEchelle(f);
}

void CElement2D::NouvelleEchelle(double f) {
    // A scale of 0 is ignored: no later multiplication could bring the size back, and XLocal would
    // divide by zero.
    if (f == 0.0) return;
    rep2D->Scale *= f;
    rep2D->SetX(rep2D->X() * f);
    rep2D->SetY(rep2D->Y() * f);
    cadre->NouvelleEchelle(f);
}

bool CElement2D::ContientLePoint(const CPoint& p) const { return cadre->ContientLePoint(p); }

double CElement2D::Gauche() const { return cadre->gauche(); }
double CElement2D::Haut() const { return cadre->haut(); }
double CElement2D::Largeur() const { return cadre->largeur(); }
double CElement2D::Hauteur() const { return cadre->hauteur(); }
double CElement2D::GetEchelle() const { return rep2D->Scale; }

// ---- selection and frame colours ----

std::shared_ptr<platform::Group2D> CElement2D::ImageCadre() const {
    // The cast gives null when the first item is not a group, which callers take as having no
    // frame picture.
    return rep2D ? std::dynamic_pointer_cast<platform::Group2D>(rep2D->Item(0)) : nullptr;
}

std::shared_ptr<platform::RectShape> CElement2D::RectangleCadre(int i) const {
    auto cadre2D = ImageCadre();
    return cadre2D ? std::dynamic_pointer_cast<platform::RectShape>(cadre2D->Item(i)) : nullptr;
}

void CElement2D::Selectionner(bool poignees) {
    pSelectionne = true;
    CAssertion::CodeCorrect(ImageCadre() != nullptr, kCodeImageCadre);
    if (auto rect = RectangleCadre(0)) {
        // The border is shown even on a transparent frame. Its usual colour is not lost: it stays
        // in couleurBordCadre, from which Deselectionner restores it.
        rect->Border = 100.0;
        rect->BorderColor = kGrisPoignee;
    }
    if (poignees) {
        for (int i = 1; i <= 4; ++i)
            if (auto p = RectangleCadre(i)) Montrer(*p, true, true);
        poigneesVisibles = true;
    }
}

void CElement2D::Deselectionner() {
    pSelectionne = false;
    CAssertion::CodeCorrect(ImageCadre() != nullptr, kCodeImageCadre);
    if (auto rect = RectangleCadre(0)) {
        rect->Border = pFondTransparent ? 0.0 : 100.0;
        rect->BorderColor = couleurBordCadre;
    }
    // The flag remembers whether handles were shown, since an element can be selected without
    // them.
    if (poigneesVisibles) {
        for (int i = 1; i <= 4; ++i)
            if (auto p = RectangleCadre(i)) Montrer(*p, false, false);
        poigneesVisibles = false;
    }
}

int32_t CElement2D::NumeroPoigneeAuPoint(const CPoint& p) const {
    if (!pSelectionne || !poigneesVisibles) return 0;
    // Handles are 6 local units wide, so on the page they grow with the scale: 12 at a scale of 2.
    const double s = 6.0 * GetEchelle();
    const double l = cadre->gauche(), t = cadre->haut(), w = cadre->largeur(), h = cadre->hauteur();
    auto carre = Nouveau<CCadre>(l, t, s, s);
    if (carre->ContientLePoint(p)) return 1;
    // One square is slid round the corners clockwise, each step relative to the last: with the
    // frame at 0, a width of 100 and a side of 6, it goes to 94 and later back to 0. If the frame
    // is so small that handles overlap, the lowest number wins.
    carre->SetGauche(carre->gauche() + w - s);
    if (carre->ContientLePoint(p)) return 2;
    carre->SetHaut(carre->haut() + h - s);
    if (carre->ContientLePoint(p)) return 3;
    carre->SetGauche(carre->gauche() - w + s);
    if (carre->ContientLePoint(p)) return 4;
    return 0;
}

void CElement2D::ChangementFormatCadre(platform::Color fond, platform::Color bord) {
    if (auto rect = RectangleCadre(0)) {
        rect->FillColor = fond;
        rect->BorderColor = bord;
    }
    // The colours are stored as well as shown, because Cadre2D builds later frame pictures from
    // them and Deselectionner restores the border from them.
    couleurBordCadre = bord;
    couleurFondCadre = fond;
}

void CElement2D::SetFondTransparent(bool v) {
    pFondTransparent = v;
    if (auto rect = RectangleCadre(0)) Montrer(*rect, !v, !v);
}

// ---- frame and drawing ----

void CElement2D::AjustementCadreAuDessin() {
    // A single item is the frame picture alone, so there is no drawing to measure.
    if (!rep2D || rep2D->Count() < 2) return;
    // The drawing without its frame picture, placed as the element places it.
    platform::Group2D dessin(*rep2D);
    // Removed from the copy only; rep2D keeps its frame picture.
    dessin.Remove(0);
    auto tenant = ModuleEncombrement2D::gCadreTenantLeDessin(dessin, *cadre, kMargeEncre, 0);
    // An unchanged frame returns early and spares the rebuild below.
    if (!tenant || (tenant->gauche() == cadre->gauche() && tenant->haut() == cadre->haut() &&
                    tenant->largeur() == cadre->largeur() && tenant->hauteur() == cadre->hauteur()))
        return;
    // The new frame is stored first, as Cadre2D reads it. The rebuilt picture has hidden handles
    // and its normal border, so the handle flag is cleared to match and the selection is then
    // applied again as it stood.
    cadre = tenant;
    const bool selectionne = pSelectionne, poignees = poigneesVisibles;
    poigneesVisibles = false;
    rep2D->SetItem(0, Cadre2D());
    if (selectionne) Selectionner(poignees);
}

// ---- the drawing without the editor's marks ----

std::shared_ptr<platform::Group2D> CElement2D::ImageCadreSansMarques() const {
    auto source = ImageCadre();
    if (!source) return nullptr;
    CDuplicateurObjetVectoriel duplicateur;
    // The frame picture is duplicated before being altered; changing the original would wipe the
    // marks of an element still selected on the page.
    auto copie = duplicateur.CopieGroupe2D(*source);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    if (auto rect = std::dynamic_pointer_cast<platform::RectShape>(copie->Item(0))) {
        rect->Border = pFondTransparent ? 0.0 : 100.0;
        rect->BorderColor = couleurBordCadre;
    }
    for (int i = 1; i <= 4; ++i)
        if (auto p = std::dynamic_pointer_cast<platform::RectShape>(copie->Item(i))) Montrer(*p, false, false);
    return copie;
}

std::shared_ptr<platform::Group2D> CElement2D::DessinSansMarques() const {
    auto dessin = Nouveau<platform::Group2D>(*rep2D);
    // The frame picture is exchanged in the copied group, so rep2D itself goes on showing its
    // marks.
    if (auto cadre2D = ImageCadreSansMarques()) dessin->SetItem(0, cadre2D);
    return dessin;
}

// ---- bitmap ----

std::shared_ptr<platform::Picture> CElement2D::ImageBitMap() const {
    const int w = ModuleGeometrie::PartieEntiere(cadre->largeur());
    const int h = ModuleGeometrie::PartieEntiere(cadre->hauteur());
    // A bitmap too large to be made is no fault of the program (the element may come
    // from a file): the caller gets none.
    auto image = platform::Picture::NewPicture(w, h, 32);
    if (!image) return nullptr;
    if (pFondTransparent) image->Transparent = 1;
    // Drawn shifted back by the frame's corner: an element at (40, 25) is offset by (-40, -25),
    // which puts its corner on the bitmap's first pixel.
    if (platform::Graphics* g = image->Graphics())
        g->DrawObject(*DessinSansMarques(), -ModuleGeometrie::PartieEntiere(cadre->gauche()),
                      -ModuleGeometrie::PartieEntiere(cadre->haut()));
    return image;
}

// ---- record ----

void CElement2D::WriteData(CObjectStream& stream) const {
    // The order of these writes is the record's format: ReadData takes frame, border colour,
    // background colour, transparency and picture in the same sequence, so the two must change
    // together.
    stream.WriteObject(cadre.get());
    stream.WriteColor(couleurBordCadre);
    stream.WriteColor(couleurFondCadre);
    stream.WriteBoolean(pFondTransparent);
    // A record is read as an unselected element: it is written without the marks of
    // the editor, whatever the element's state now.
    stream.WriteGroup2D(ModuleDocuments::CopieAplatie(*DessinSansMarques()));
}

void CElement2D::ReadData(CObjectStream& stream) {
    auto lu = stream.ReadObjectOf({"CCadre"});
    auto c = std::dynamic_pointer_cast<CCadre>(lu);
    // An unusable frame is reported on the stream, but reading goes on, so the fields after it are
    // still taken from their proper places.
    if (c && !CadreAcceptable(*c)) {
        stream.SignalerErreur();
        c = nullptr;
    }
    // A missing or rejected frame is replaced by a 100 x 100 one at (100, 100), so cadre is not
    // left null.
    cadre = c ? c : Nouveau<CCadre>(100.0, 100.0, 100.0, 100.0);
    couleurBordCadre = stream.ReadColor();
    couleurFondCadre = stream.ReadColor();
    pFondTransparent = stream.ReadBoolean();
    auto image = stream.ReadGroup2D();
    // The picture must begin with a frame picture of five rectangles, which selection
    // and resizing rely on: a record without one is damaged.
    bool valide = image != nullptr;
    if (valide) {
        auto cadre2D = std::dynamic_pointer_cast<platform::Group2D>(image->Item(0));
        // The count is checked before the loop asks for items 0 to 4; more than five items are
        // accepted. The loop ends at the first one that is not a rectangle.
        valide = cadre2D != nullptr && cadre2D->Count() >= 5;
        for (int i = 0; valide && i < 5; ++i)
            valide = std::dynamic_pointer_cast<platform::RectShape>(cadre2D->Item(i)) != nullptr;
    }
    if (!valide) {
        stream.SignalerErreur();
        image = nullptr;
    }
    // A rejected picture leaves rep2D as it was, which is null when called from the stream
    // constructor, and that constructor then builds a fresh one.
    if (image) rep2D = image;
}
