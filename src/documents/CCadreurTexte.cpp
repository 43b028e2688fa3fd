#include "documents/CCadreurTexte.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Texte.h"

namespace {

constexpr char32_t kCR = 13;
constexpr char32_t kEspace = 32;

void AjouterUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) AjouterUtf8(out, c);
    return out;
}

// CR LF, LF and CR each become one CR.
std::string FinsDeLigneCR(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r') {
            r += '\r';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            r += '\r';
        } else {
            r += c;
        }
    }
    return r;
}

std::u32string Codes(const std::string& s) {
    std::vector<char32_t> v = platform::CodePoints(s);
    return std::u32string(v.begin(), v.end());
}

int32_t Tronque(double v) { return static_cast<int32_t>(v); }

} // namespace

// What one line's layout has read of the text: the farthest character index (from
// 1; the length + 1 stands for the end of the text).
struct CCadreurTexte::Lecture {
    int32_t portee = 0;
    std::vector<std::pair<int32_t, double>> mesures;   // prefix lengths measured, with their widths
    void Lire(int32_t index) { portee = std::max(portee, index); }
    bool Mesure(int32_t k, double& largeur) const {
        for (const auto& [n, w] : mesures)
            if (n == k) {
                largeur = w;
                return true;
            }
        return false;
    }
};

CCadreurTexte::CCadreurTexte() {
    CLigneTexte premiere;
    premiere.indexDebutLigne = 1;
    ligne.push_back(premiere);
    portee_.push_back(1);
    ChangerPolice();
    NouvelleImage();
    parametresCorrects = true;
}

CCadreurTexte::~CCadreurTexte() = default;

bool CCadreurTexte::Initialisation(int32_t largeur, int32_t hauteur, const CFormatTexte& format,
                                   const std::string& texteInitial) {
    largeurCadre = largeur;
    hauteurCadre = hauteur;
    texte = texteInitial;
    texteCourant_ = Codes(texte);
    formatTexte.Recopier(format);
    parametresCorrects = VerificationFormat();
    NouvelleImage();
    OublierMiseEnForme();
    texteCadre = false;
    imageDessinee = false;
    return parametresCorrects;
}

void CCadreurTexte::SetTexte(const std::string& nouveauTexte) {
    if (parametresCorrects) ModificationTexte(nouveauTexte, 1);
}

void CCadreurTexte::ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne) {
    texte = FinsDeLigneCR(nouveauTexte);
    texteCourant_ = Codes(texte);
    // Bytes that are not UTF-8 were read as Latin-1 characters: the text holds them so.
    if (std::any_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        std::string propre = Utf8(texteCourant_);
        if (propre != texte) texte = std::move(propre);
    }
    if (numeroLigne == 0) numeroLigne = 1;
    MiseEnFormeLignesTexte(numeroLigne);
    texteCadre = true;
    imageDessinee = false;
}

bool CCadreurTexte::SetFormat(const CFormatTexte& format) {
    CFormatTexte ancien;
    ancien.Recopier(formatTexte);
    formatTexte.Recopier(format);
    parametresCorrects = VerificationFormat();
    if (!parametresCorrects) {
        formatTexte.Recopier(ancien);
        ChangerPolice();
        return false;
    }
    OublierMiseEnForme();
    if (imageTexte) {
        // An opaque format after a transparent one makes the picture opaque again, so
        // that a white background is not dropped when the picture is drawn.
        imageTexte->Transparent = formatTexte.transparent ? 1 : 0;
        if (platform::Graphics* g = imageTexte->Graphics()) formatTexte.Appliquer(*g);
    }
    SetTexte(texte);
    return true;
}

bool CCadreurTexte::SetCadre(int32_t largeur, int32_t hauteur) {
    int32_t ancienneLargeur = largeurCadre;
    int32_t ancienneHauteur = hauteurCadre;
    largeurCadre = largeur;
    hauteurCadre = hauteur;
    NouvelleImage();
    parametresCorrects = VerificationFormat();
    if (!parametresCorrects) {
        largeurCadre = ancienneLargeur;
        hauteurCadre = ancienneHauteur;
        NouvelleImage();
        return false;
    }
    OublierMiseEnForme();
    SetTexte(texte);
    return true;
}

void CCadreurTexte::VariationCadre(int32_t variationLargeur, int32_t variationHauteur) {
    largeurCadre += variationLargeur;
    hauteurCadre += variationHauteur;
    NouvelleImage();
    OublierMiseEnForme();
    SetTexte(texte);
}

// A frame that is not positive gets a picture of one pixel on that side.
void CCadreurTexte::NouvelleImage() {
    imageTexte = platform::Picture::NewPicture(std::max(1, largeurCadre), std::max(1, hauteurCadre), 32);
    imageDessinee = false;
    if (!imageTexte) return;
    if (formatTexte.transparent) imageTexte->Transparent = 1;
    if (platform::Graphics* g = imageTexte->Graphics()) formatTexte.Appliquer(*g);
}

// The format is measured as it will be used: the new one, not the one the picture
// carried before.
bool CCadreurTexte::VerificationFormat() {
    ChangerPolice();
    if (formatTexte.marge < 0 || formatTexte.interligne < 0) return false;
    if (Tronque(platform::StringWidth("m", police_)) > largeurCadre - 2 * formatTexte.marge) return false;
    if (!formatTexte.PoliceDisponible(formatTexte.police)) return false;
    return formatTexte.taillePolice >= 0;
}

int32_t CCadreurTexte::GetHauteurTexte() const {
    return static_cast<int32_t>(ligne.size()) * formatTexte.HauteurLigne() + 2 * formatTexte.marge;
}

int32_t CCadreurTexte::GetNombreDeLignes() const { return static_cast<int32_t>(ligne.size()); }

std::string CCadreurTexte::GetTexteDeLaLigne(int32_t numero) const {
    if (numero < 1 || numero > GetNombreDeLignes()) return std::string();
    return ligne[numero - 1].texte;
}

bool CCadreurTexte::TexteVisibleEnEntier() const { return GetHauteurTexte() <= hauteurCadre; }

std::string CCadreurTexte::GetTexte() const {
    return platform::ReplaceAllExact(texte, "\r", platform::EndOfLine);
}

int32_t CCadreurTexte::GetLargeurTexte() const {
    int32_t largeur = 0;
    for (const CLigneTexte& l : ligne) largeur = std::max(largeur, l.largeurEnPixels);
    return largeur;
}

int32_t CCadreurTexte::GetHauteurTexteSansMarges() const {
    if (ligne.empty()) return 0;
    return ligne.back().y - formatTexte.marge;
}

void CCadreurTexte::ChangerPolice() {
    police_ = platform::FontSpec{formatTexte.police, static_cast<double>(formatTexte.taillePolice),
                                 formatTexte.gras, formatTexte.italique, formatTexte.souligne};
    avancesAscii_.fill(-1);
    avances_.clear();
}

double CCadreurTexte::LargeurChaine(const std::string& s) const { return platform::StringWidth(s, police_); }

double CCadreurTexte::Largeur(std::u32string_view s) const { return platform::StringWidth(Utf8(s), police_); }

int32_t CCadreurTexte::LargeurDebutLigne(int32_t numeroLigne, int32_t n) const {
    if (numeroLigne < 1 || numeroLigne > GetNombreDeLignes() || n <= 0) return 0;
    return Tronque(LargeurChaine(platform::Left(ligne[numeroLigne - 1].texte, n)));
}

void CCadreurTexte::PlacerLigne(CLigneTexte& l, int32_t numero) const {
    switch (formatTexte.alignement) {
    case kAlignementCentre: l.x = (largeurCadre - l.largeurEnPixels) / 2; break;
    case kAlignementDroite: l.x = largeurCadre - formatTexte.marge - l.largeurEnPixels; break;
    default: l.x = formatTexte.marge; break;
    }
    l.y = formatTexte.marge + formatTexte.taillePolice + (numero - 1) * formatTexte.HauteurLigne();
}

// Laying out from a line. The lines the change of the text cannot reach are kept: a
// line is kept when every character its layout looked at is unchanged, and once a
// new line starts where an old one started (shifted by the change of length) after
// the changed characters, the old lines from there on are the new ones shifted.
void CCadreurTexte::MiseEnFormeLignesTexte(int32_t numeroLigne) {
    const int32_t N = GetNombreDeLignes();
    if (numeroLigne < 1 || numeroLigne > N) return;
    const std::u32string& t = texteCourant_;
    const int32_t ln = static_cast<int32_t>(t.size());

    int32_t premier = 0;      // index (from 0) of the first line laid out again
    int32_t suffixe = 0;      // characters common to the ends of the old and new texts
    int32_t delta = 0;
    std::vector<CLigneTexte> anciennes;
    std::vector<int32_t> porteesAnciennes;
    if (miseEnFormeConnue_) {
        const std::u32string& o = texteMisEnForme_;
        const int32_t lo = static_cast<int32_t>(o.size());
        const int32_t borne = std::min(lo, ln);
        int32_t prefixe = 0;
        while (prefixe < borne && o[prefixe] == t[prefixe]) ++prefixe;
        while (suffixe < borne - prefixe && o[lo - 1 - suffixe] == t[ln - 1 - suffixe]) ++suffixe;
        delta = ln - lo;
        premier = N - 1;
        for (int32_t i = 0; i < N; ++i)
            if (portee_[i] > prefixe) {
                premier = i;
                break;
            }
    } else {
        suffixe = -1;   // no old line to join
    }
    int32_t pos = premier == 0 ? 1 : ligne[premier].indexDebutLigne;
    if (miseEnFormeConnue_) {
        anciennes.assign(std::make_move_iterator(ligne.begin() + premier), std::make_move_iterator(ligne.end()));
        porteesAnciennes.assign(portee_.begin() + premier, portee_.end());
    }
    ligne.resize(premier);
    portee_.resize(premier);

    size_t prochaineAncienne = 0;
    bool finParCR = false;
    while (true) {
        Lecture lecture;
        int32_t len = LongueurPremiereLigne(t, pos, lecture);
        CLigneTexte l;
        l.indexDebutLigne = pos;
        int32_t nb = len;
        finParCR = len > 0 && t[pos + len - 2] == kCR;
        if (finParCR) --nb;
        l.texte = Utf8(std::u32string_view(t).substr(pos - 1, nb));
        l.termineeParEndOfLine = finParCR;
        double largeur;
        if (!lecture.Mesure(nb, largeur)) largeur = Largeur(std::u32string_view(t).substr(pos - 1, nb));
        l.largeurEnPixels = Tronque(largeur);
        PlacerLigne(l, static_cast<int32_t>(ligne.size()) + 1);
        ligne.push_back(std::move(l));
        portee_.push_back(lecture.portee);
        pos += len;
        if (pos > ln) break;
        if (suffixe >= 0 && pos >= ln - suffixe + 1) {
            int32_t q = pos - delta;
            while (prochaineAncienne < anciennes.size() && anciennes[prochaineAncienne].indexDebutLigne < q)
                ++prochaineAncienne;
            if (prochaineAncienne < anciennes.size() && anciennes[prochaineAncienne].indexDebutLigne == q) {
                for (size_t j = prochaineAncienne; j < anciennes.size(); ++j) {
                    CLigneTexte& a = anciennes[j];
                    a.indexDebutLigne += delta;
                    PlacerLigne(a, static_cast<int32_t>(ligne.size()) + 1);
                    ligne.push_back(std::move(a));
                    portee_.push_back(porteesAnciennes[j] + delta);
                }
                texteMisEnForme_ = t;
                miseEnFormeConnue_ = true;
                return;
            }
        }
    }
    if (finParCR) {
        CLigneTexte vide;
        vide.indexDebutLigne = pos;
        PlacerLigne(vide, static_cast<int32_t>(ligne.size()) + 1);
        ligne.push_back(std::move(vide));
        portee_.push_back(ln + 1);
    }
    texteMisEnForme_ = t;
    miseEnFormeConnue_ = true;
}

// The first line of the text from `debut` (from 1). The paragraph t runs to the next
// CR or the end. It stays whole when it fits; a character wider than the room makes
// a line of its own; otherwise the line holds the most characters whose width, in
// whole pixels, is within the room, and is ended where a break is acceptable.
//
// The count is searched on measured widths of prefixes, as a bisection between a
// count that fits and one that does not; the bracket starts at the count that the
// characters' own advances predict, so that a line costs a few measures and a long
// paragraph is never measured whole at each of its lines.
int32_t CCadreurTexte::LongueurPremiereLigne(std::u32string_view s, int32_t debut, Lecture& lecture) const {
    const int32_t n = static_cast<int32_t>(s.size());
    if (debut > n) {
        lecture.Lire(n + 1);
        return 0;
    }
    const double W = Disponible();
    const char32_t* base = s.data() + (debut - 1);

    // Paragraph length m, known once its end has been read; -1 until then.
    int32_t m = -1;
    int32_t lus = 0;
    auto explorer = [&](int32_t jusqua) {
        while (m < 0 && lus < jusqua) {
            int32_t index = debut + lus;
            lecture.Lire(index);
            if (index > n || s[index - 1] == kCR) m = lus;
            else ++lus;
        }
    };
    auto largeurDebut = [&](int32_t k) {
        lecture.Lire(debut + k - 1);
        double w;
        if (!lecture.Mesure(k, w)) {
            w = Largeur(std::u32string_view(base, k));
            lecture.mesures.emplace_back(k, w);
        }
        return w;
    };
    auto fitsWhole = [&]() { return debut + m <= n ? m + 1 : m; };

    explorer(1);
    if (m == 0) return 1;

    // Predicted widths: the sum of the characters' advances, read until well past the room.
    const double marge = 0.1 * std::max(0.0, W) + 20;
    double somme = 0;
    int32_t predit = 0;   // characters whose predicted width is within the room
    int32_t somme_n = 0;
    while (true) {
        explorer(somme_n + 1);
        if (m >= 0 && somme_n >= m) break;
        somme += Avance(base[somme_n]);
        ++somme_n;
        if (somme <= W) predit = somme_n;
        if (somme > W + marge) break;
    }
    bool tropLargeVerifie = false;   // the whole paragraph measured wider than the room
    if (m >= 0 && somme_n >= m) {
        if (largeurDebut(m) <= W) return fitsWhole();
        tropLargeVerifie = true;
    }

    if (W <= Avance(base[0])) return 1;

    // A bracket [bas, haut]: bas fits (in whole pixels), haut does not or is the
    // paragraph's length, from which the search never takes its result.
    int32_t bas = 1;
    int32_t haut = -1;
    auto finParagraphe = [&](int32_t k) {
        explorer(k + 1);
        return m >= 0 && k >= m;
    };
    auto fixerHautAuParagraphe = [&]() -> bool {   // true when the paragraph fits after all
        haut = m;
        if (!tropLargeVerifie) {
            tropLargeVerifie = true;
            if (largeurDebut(m) <= W) return true;
        }
        return false;
    };
    int32_t k0 = std::max<int32_t>(1, predit);
    if (k0 > 1) {
        if (finParagraphe(k0)) {
            if (fixerHautAuParagraphe()) return fitsWhole();
        } else if (Tronque(largeurDebut(k0)) <= W) {
            bas = k0;
        } else {
            haut = k0;
        }
    }
    if (haut < 0) {
        // Up from bas until a count does not fit or the paragraph ends.
        for (int32_t pas = 1;; pas *= 2) {
            int32_t essai = bas + pas;
            if (finParagraphe(essai)) {
                if (fixerHautAuParagraphe()) return fitsWhole();
                break;
            }
            if (Tronque(largeurDebut(essai)) > W) {
                haut = essai;
                break;
            }
            bas = essai;
        }
    } else {
        // Down from haut until a count fits.
        for (int32_t pas = 1;; pas *= 2) {
            int32_t essai = haut - pas;
            if (essai <= bas) break;
            if (Tronque(largeurDebut(essai)) <= W) {
                bas = essai;
                break;
            }
            haut = essai;
        }
    }
    while (bas + 1 < haut) {
        int32_t milieu = (bas + haut) / 2;
        if (Tronque(largeurDebut(milieu)) <= W) bas = milieu;
        else haut = milieu;
    }

    // An acceptable break (the characters read here lie within the bracket).
    const int32_t k = bas;
    lecture.Lire(debut + k);
    if (base[k - 1] == kEspace || base[k] == kEspace) return k;
    for (int32_t i = k - 1; i >= 1; --i)
        if (base[i - 1] == kEspace) return i;
    return k;
}

// The width of one character alone, kept per character for the format in force.
double CCadreurTexte::Avance(char32_t c) const {
    if (c < 128) {
        double& a = avancesAscii_[c];
        if (a < 0) a = Largeur(std::u32string_view(&c, 1));
        return a;
    }
    auto it = avances_.find(c);
    if (it != avances_.end()) return it->second;
    double a = Largeur(std::u32string_view(&c, 1));
    avances_.emplace(c, a);
    return a;
}

int32_t CCadreurTexte::LongueurPremiereLigneDe(const std::string& s) {
    Lecture lecture;
    return LongueurPremiereLigne(Codes(s), 1, lecture);
}

int32_t CCadreurTexte::LongueurLigneAvecCesureAcceptable(const std::string& t, int32_t longueur) {
    std::vector<char32_t> c = platform::CodePoints(t);
    const int32_t k = longueur;
    if (k < 1 || k >= static_cast<int32_t>(c.size())) return k;
    if (c[k - 1] == kEspace || c[k] == kEspace) return k;
    for (int32_t i = k - 1; i >= 1; --i)
        if (c[i - 1] == kEspace) return i;
    return k;
}

void CCadreurTexte::DessinerLignes(platform::Picture& image) const {
    platform::Graphics* g = image.Graphics();
    if (!g) return;
    g->ForeColor = formatTexte.couleurTexte;
    g->TextSize = formatTexte.taillePolice;
    g->TextFont = formatTexte.police;
    for (const CLigneTexte& l : ligne) g->DrawString(l.texte, l.x, l.y);
}

void CCadreurTexte::DessinerImageTexte() {
    if (!texteCadre || imageDessinee || !imageTexte) return;
    platform::Graphics* g = imageTexte->Graphics();
    if (!g) return;
    const int W = imageTexte->Width();
    const int H = imageTexte->Height();
    if (formatTexte.transparent) {
        g->ClearRect(0, 0, W, H);
    } else {
        g->ForeColor = formatTexte.couleurFond;
        g->FillRect(0, 0, W, H);
    }
    DessinerLignes(*imageTexte);
    if (imageEncadree) {
        g->ForeColor = platform::RGB(0x2F, 0x55, 0x7C);
        g->DrawRect(0, 0, W - 1, H - 1);
    }
    imageDessinee = true;
}

std::shared_ptr<platform::Picture> CCadreurTexte::GetImageTexte() {
    if (!parametresCorrects) return nullptr;
    DessinerImageTexte();
    return imageTexte;
}

std::shared_ptr<platform::Picture> CCadreurTexte::GetImageTexteAjustee() {
    if (!parametresCorrects || !texteCadre) return nullptr;
    auto image = platform::Picture::NewPicture(largeurCadre, GetHauteurTexte(), 32);
    if (!image || largeurCadre <= 0) return nullptr;
    platform::Graphics* g = image->Graphics();
    if (!g) return nullptr;
    if (formatTexte.transparent) {
        image->Transparent = 1;
    } else {
        g->ForeColor = formatTexte.couleurFond;
        g->FillRect(0, 0, image->Width(), image->Height());
    }
    formatTexte.Appliquer(*g);
    DessinerLignes(*image);
    return image;
}
