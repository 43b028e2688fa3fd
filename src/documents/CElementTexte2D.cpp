/*
 * Keeps the picture of a text element in step with its text, format and frame. Nothing here breaks
 * text into lines: callers hand in lines already laid out, and each becomes a text shape whose
 * position in the picture is its line number. Positions are worked out in page pixels from the
 * frame and the format, then turned into the picture's own coordinates by XLocal and YLocal. The
 * constructors set the format and frame first, since the frame picture, the highlight and the line
 * shapes are all computed from them. Later changes update the stored format or frame before the
 * shapes that depend on it.
 */
#include "documents/CElementTexte2D.h"

#include <algorithm>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/CFormatTexte.h"
#include "documents/CPositionCaractere.h"
#include "geometry/CCadre.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"

namespace {

// Makes a shared object and passes it through the creation assertion before anyone uses it.
template <typename T, typename... A>
std::shared_ptr<T> Nouveau(A&&... a) {
    auto p = std::make_shared<T>(std::forward<A>(a)...);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

// Index of the highlight group in the frame picture.
constexpr int kIndexZoneSelection = 5;

} // namespace

// Needs cadre and formatTexte already set. The colours come before Cadre2D(), which draws with
// them, and the frame picture must be item 0 before the highlight is built, because the highlight
// is appended inside it.
void CElementTexte2D::ConstructionCommune() {
    rep2D = Nouveau<platform::Group2D>();
    pFondTransparent = true;
    couleurBordCadre = platform::Color(0xAA, 0xAA, 0xAA);
    couleurFondCadre = platform::Color(0xFF, 0xFF, 0xFF);
    rep2D->Insert(0, Cadre2D());
    ConstructionZoneTexteSelectionne2D();
}

CElementTexte2D::CElementTexte2D(const std::string& t, const std::vector<CLigneTexte>& lignes,
                                 const CFormatTexte* format, const CCadre& c)
    : CElement2D(SansPicture{}), texte(t) {
    formatTexte = Nouveau<CFormatTexte>();
    // The format starts with default values, and Recopier ignores a null source, so a null
    // argument leaves those defaults in place.
    formatTexte->Recopier(format);
    cadre = c.Clone();
    ConstructionCommune();
    for (const CLigneTexte& l : lignes) rep2D->Append(Representation2DLigne(l));
}

CElementTexte2D::CElementTexte2D(int32_t x, int32_t y, int32_t largeur, int32_t hauteur)
    : CElement2D(SansPicture{}) {
    formatTexte = Nouveau<CFormatTexte>();
    const double l = largeur == 0 ? 250.0 : largeur;
    const double h = hauteur == 0 ? 50.0 : hauteur;
    // Works back from the baseline to the frame's corner: left by one margin, up by the font size
    // and one margin. With size 12 and margin 6, a baseline start at (100, 80) gives a frame at
    // (94, 62).
    cadre = Nouveau<CCadre>(static_cast<double>(x) - formatTexte->marge,
                            static_cast<double>(y) - formatTexte->taillePolice - formatTexte->marge, l, h);
    ConstructionCommune();
}

CElementTexte2D::CElementTexte2D(CObjectStream* stream) : CElement2D(SansPicture{}) {
    formatTexte = Nouveau<CFormatTexte>();
    if (stream) ReadData(*stream);
    // There is no picture when no stream was given or when ReadData rejected the one it read; the
    // element then gets a new frame picture and highlight, without line shapes.
    if (!rep2D) {
        ConstructionCommune();
        return;
    }
    auto cadre2D = ImageCadre();
    // A frame picture read with only its rectangle and four handles, items 0 to 4, gets its
    // highlight here as item 5, where ZoneSelectionTexte2D looks for it.
    if (cadre2D && cadre2D->Count() <= kIndexZoneSelection) ConstructionZoneTexteSelectionne2D();
}

// ---- record ----

void CElementTexte2D::WriteData(CObjectStream& stream) const {
    CElement2D::WriteData(stream);
    stream.WriteObject(formatTexte.get());
    stream.WriteText(texte);
    stream.WriteLong(indexTitre);
    stream.WriteLong(niveauTitre);
}

// Reads in the exact order WriteData writes: the base part, the format, the text, then the two
// title numbers.
void CElementTexte2D::ReadData(CObjectStream& stream) {
    CElement2D::ReadData(stream);
    // Beyond the frame picture a text element's picture holds line shapes only, and
    // its frame picture at most the highlight group of three rectangles besides the
    // frame rectangle and the handles: anything else is a damaged record.
    if (rep2D) {
        bool valide = true;
        for (int i = 1; valide && i < rep2D->Count(); ++i)
            valide = std::dynamic_pointer_cast<platform::StringShape>(rep2D->Item(i)) != nullptr;
        auto cadre2D = ImageCadre();
        if (valide && cadre2D->Count() > kIndexZoneSelection + 1) valide = false;
        if (valide && cadre2D->Count() == kIndexZoneSelection + 1) {
            auto zone = std::dynamic_pointer_cast<platform::Group2D>(cadre2D->Item(kIndexZoneSelection));
            // RectangleSelection asks for rectangles 0 to 2 of this group and asserts that they
            // exist, so the group is accepted only with exactly three.
            valide = zone != nullptr && zone->Count() == 3;
            for (int i = 0; valide && i < 3; ++i)
                valide = std::dynamic_pointer_cast<platform::RectShape>(zone->Item(i)) != nullptr;
        }
        // A rejected picture is dropped but the remaining fields are still read; the stream
        // constructor then sees the null picture and builds a new one.
        if (!valide) {
            stream.SignalerErreur();
            rep2D = nullptr;
        }
    }
    auto format = stream.ReadObjectAs<CFormatTexte>("CFormatTexte");
    // Without a format in the record a default one is used, so formatTexte is never left null for
    // the methods that read it directly.
    formatTexte = format ? format : Nouveau<CFormatTexte>();
    texte = stream.ReadText();
    indexTitre = stream.ReadLong();
    niveauTitre = stream.ReadLong();
}

// ---- line shapes ----

std::shared_ptr<platform::StringShape> CElementTexte2D::Representation2DLigne(const CLigneTexte& l) const {
    auto s = Nouveau<platform::StringShape>();
    s->Text = l.texte;
    s->TextFont = formatTexte->police;
    s->TextSize = formatTexte->taillePolice;
    s->FillColor = formatTexte->couleurTexte;
    s->Bold = formatTexte->gras;
    s->Italic = formatTexte->italique;
    s->Underline = formatTexte->souligne;
    s->SetY(YLocal(cadre->haut() + l.y));
    // A text shape is placed by the middle of its line: with the frame's left at 100, l.x at 6 and
    // a width of 80, the page x is 146.
    s->SetX(XLocal(cadre->gauche() + l.x + l.largeurEnPixels / 2.0));
    return s;
}

void CElementTexte2D::ChangementTexte(const std::string& t, const std::vector<CLigneTexte>& lignes,
                                      int32_t premiereLigne) {
    texte = t;
    const int n = static_cast<int>(lignes.size());
    const int c = rep2D->Count();
    // Lines are brought up to date from the first line asked, at most from the first
    // line not shown yet, so that shape k always stays line k.
    const int debut = std::clamp(premiereLigne, 1, c);
    for (int k = debut; k <= n; ++k) {
        const CLigneTexte& l = lignes[static_cast<size_t>(k - 1)];
        auto s = std::dynamic_pointer_cast<platform::StringShape>(rep2D->Item(k));
        if (k > rep2D->Count() - 1) {
            rep2D->Append(Representation2DLigne(l));
        } else if (!s) {
            rep2D->SetItem(k, Representation2DLigne(l));
        } else {
            s->Text = l.texte;
            // Only the text and x are refreshed; y stays, which relies on line k keeping its
            // height. A format change, which can alter line heights, goes through ChangementFormat
            // and makes new shapes.
            s->SetX(XLocal(cadre->gauche() + l.x + l.largeurEnPixels / 2.0));
        }
    }
    while (rep2D->Count() > n + 1) rep2D->Remove(n + 1);
}

void CElementTexte2D::ChangementFormat(const CFormatTexte& format, const std::vector<CLigneTexte>& lignes) {
    // The new format must be stored first, because Representation2DLigne reads font, size and
    // colours from it. Item 0 survives the removal, so the frame picture stays.
    formatTexte->Recopier(format);
    while (rep2D->Count() >= 2) rep2D->Remove(1);
    for (const CLigneTexte& l : lignes) rep2D->Append(Representation2DLigne(l));
}

void CElementTexte2D::ChangementCadre(double dl, double dh, const std::vector<CLigneTexte>& lignes) {
    cadre->SetLargeur(cadre->largeur() + dl);
    cadre->SetHauteur(cadre->hauteur() + dh);
    MiseAJourCadreEtPoignees2D();
    ChangementTexte(texte, lignes, 1);
}

void CElementTexte2D::AjustementCadre(double largeur, double hauteur) {
    cadre->SetLargeur(std::max(largeur, 20.0));
    cadre->SetHauteur(std::max(hauteur, 12.0));
    MiseAJourCadreEtPoignees2D();
}

void CElementTexte2D::MiseAJourCadreEtPoignees2D() {
    if (auto rect = RectangleCadre(0)) {
        rect->Width = cadre->largeur();
        rect->Height = cadre->hauteur();
        // Shapes are placed by their centre, so a change of size also moves the rectangle: left
        // 100 and width 200 put its centre at x 200.
        rect->SetX(XLocal(cadre->gauche() + cadre->largeur() / 2.0));
        rect->SetY(YLocal(cadre->haut() + cadre->hauteur() / 2.0));
    }
    // Handle 1 is left alone because the top-left corner does not move. Handle 2 follows the right
    // edge, 4 the bottom edge, and 3 takes its x from 2 and its y from 4, so it must come last.
    // With the right edge at 300, handles 2 and 3 sit at x 297.
    auto p2 = RectangleCadre(2), p3 = RectangleCadre(3), p4 = RectangleCadre(4);
    if (p2) p2->SetX(XLocal(cadre->droit() - 3.0));
    if (p4) p4->SetY(YLocal(cadre->bas() - 3.0));
    if (p3 && p2 && p4) {
        p3->SetX(p2->X());
        p3->SetY(p4->Y());
    }
}

void CElementTexte2D::AffichageCadre(bool visible) {
    if (auto rect = RectangleCadre(0)) rect->Border = visible ? 100.0 : 0.0;
}

// Changes made to the returned copy do not reach the drawing; they take effect through
// ChangementFormat.
std::shared_ptr<CFormatTexte> CElementTexte2D::GetFormatTexte() const { return formatTexte->Clone(); }

// ---- selection highlight ----

void CElementTexte2D::ConstructionZoneTexteSelectionne2D() {
    auto zone = Nouveau<platform::Group2D>();
    const double h = formatTexte->HauteurLigne();
    const double m = formatTexte->marge;
    const platform::Color couleur = App::CouleurSelection();
    for (int i = 0; i < 3; ++i) {
        auto r = Nouveau<platform::RectShape>();
        r->Width = Largeur() - 2.0 * m;
        r->Height = h;
        r->SetX(XLocal(Gauche() + Largeur() / 2.0));
        // The three bands start out stacked on the first three lines, hidden by a fill of 0 until
        // AfficherSelectionTexte places them. With top 50, margin 6 and line height 15, their
        // centres are at 63.5, 78.5 and 93.5.
        r->SetY(YLocal(Haut() + m + h / 2.0 + i * h));
        r->FillColor = couleur;
        r->Border = 0.0;
        r->Fill = 0.0;
        zone->Append(r);
    }
    auto cadre2D = ImageCadre();
    CAssertion::CodeCorrect(cadre2D != nullptr, CodeAssertion::kPrecondition);
    cadre2D->Append(zone);
}

std::shared_ptr<platform::Group2D> CElementTexte2D::ZoneSelectionTexte2D() const {
    auto cadre2D = ImageCadre();
    CAssertion::CodeCorrect(cadre2D != nullptr && cadre2D->Count() > kIndexZoneSelection,
                            CodeAssertion::kPrecondition);
    return std::dynamic_pointer_cast<platform::Group2D>(cadre2D->Item(kIndexZoneSelection));
}

std::shared_ptr<platform::RectShape> CElementTexte2D::RectangleSelection(int i) const {
    auto zone = ZoneSelectionTexte2D();
    auto r = zone ? std::dynamic_pointer_cast<platform::RectShape>(zone->Item(i)) : nullptr;
    CAssertion::CodeCorrect(r != nullptr, CodeAssertion::kPrecondition);
    return r;
}

std::shared_ptr<platform::Group2D> CElementTexte2D::ImageCadreSansMarques() const {
    auto cadre2D = CElement2D::ImageCadreSansMarques();
    if (auto zone = cadre2D ? std::dynamic_pointer_cast<platform::Group2D>(cadre2D->Item(kIndexZoneSelection)) : nullptr)
        for (int i = 0; i < zone->Count(); ++i)
            if (auto r = std::dynamic_pointer_cast<platform::RectShape>(zone->Item(i))) {
                // The base class supplies new shapes here, so hiding these bands leaves the
                // highlight of the element's own picture as it is.
                r->Fill = 0.0;
                r->Border = 0.0;
            }
    return cadre2D;
}

// Sizes and positions are kept, since AfficherSelectionTexte sets them again for each band it
// shows.
void CElementTexte2D::MasquerSelectionTexte() {
    for (int i = 0; i < 3; ++i) RectangleSelection(i)->Fill = 0.0;
}

void CElementTexte2D::AfficherSelectionTexte(const CPositionCaractere& debut, const CPositionCaractere& fin) {
    const double h = formatTexte->HauteurLigne();
    const double m = formatTexte->marge;
    const double L = Largeur(), G = Gauche(), T = Haut();
    auto r0 = RectangleSelection(0), r1 = RectangleSelection(1), r2 = RectangleSelection(2);
    // A band of the given page rectangle, placed by its centre.
    auto placer = [this](platform::RectShape& r, double gauche, double haut, double largeur, double hauteur) {
        r.Width = largeur;
        r.Height = hauteur;
        r.SetX(XLocal(gauche + largeur / 2.0));
        r.SetY(YLocal(haut + hauteur / 2.0));
        r.Fill = 100.0;
    };
    // Line numbers count from 1 and x is measured from the frame's left edge, margin included.
    // Bands 1 and 2 are hidden explicitly, as an earlier selection may have left them showing.
    if (debut.numLigne == fin.numLigne) {
        const int k = fin.numLigne;
        placer(*r0, G + debut.x, T + m + (k - 1) * h, static_cast<double>(fin.x - debut.x), h);
        r1->Fill = 0.0;
        r2->Fill = 0.0;
        return;
    }
    const int a = debut.numLigne, b = fin.numLigne;
    placer(*r0, G + debut.x, T + m + (a - 1) * h, L - m - debut.x, h);
    placer(*r2, G + m, T + m + (b - 1) * h, static_cast<double>(fin.x) - m, h);
    // On adjacent lines the middle band would have height 0, so it is hidden instead.
    if (b == a + 1) r1->Fill = 0.0;
    else placer(*r1, G + m, T + m + a * h, L - 2.0 * m, (b - a - 1) * h);
}
