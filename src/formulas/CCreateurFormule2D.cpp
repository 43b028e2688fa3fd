#include "formulas/CCreateurFormule2D.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/CAssertion.h"
#include "documents/CElement2D.h"
#include "formulas/CFormuleExponentielle2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/CFormuleRacine2D.h"
#include "formulas/CParenthese2D.h"
#include "formulas/CSignePuissance2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleEncombrement2D.h"
#include "platform/Fonts.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

int32_t CCreateurFormule2D::nombreInstances = 0;
bool CCreateurFormule2D::initialise = false;
std::shared_ptr<CAlphabet2D> CCreateurFormule2D::alphabet;

namespace {
const char32_t kCarRacine = U'\u221A';
bool EstChiffre(char32_t c) { return c >= U'0' && c <= U'9'; }
// How far around a formula's frame its drawing is looked at for glyphs reaching past it.
constexpr double kMargeEncre = 12.0;
// Farther than any glyph, bracket, bar or sign of an item inks past the item's box (two
// lines): beyond it an item inks nothing that the ink measure looks at.
constexpr int32_t kPorteeEncre = 30;

// The drawing of x as Representation2D draws it, with only the leaves whose box,
// widened by kPorteeEncre, meets the zone; nullptr when none does. (ox, oy): the
// origin of x's holder in the drawing's coordinates.
platform::Object2DPtr DessinDansLaZone(CItemFormule2D& x, int32_t ox, int32_t oy, const CCadre& zone) {
    const double gauche = ox + x.Gauche() - kPorteeEncre, haut = oy + x.Haut() - kPorteeEncre;
    const double droit = ox + x.Droite() + kPorteeEncre, bas = oy + x.Bas() + kPorteeEncre;
    if (droit < zone.gauche() || gauche > zone.droit() || bas < zone.haut() || haut > zone.bas()) return nullptr;
    auto* f = dynamic_cast<CFormule2D*>(&x);
    if (!f) return x.Representation2D();
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(CFormule2D::Item0Rep2D());
    for (int32_t k = 1; k <= f->NombreItems(); ++k)
        if (auto y = DessinDansLaZone(*f->GetItem(k), ox + f->posX, oy + f->posY, zone)) g->Append(y);
    g->SetX(f->posX);
    g->SetY(f->posY);
    return g;
}

bool EstFeuille(const CFormule2D& f, int32_t k, int32_t type) {
    return k >= 1 && k <= f.NombreItems() && !f.GetItem(k)->EstUneFormule() && f.GetItem(k)->type == type;
}

bool EstSigne(const std::string& c) { return c == "+" || c == "-"; }

// Whether a digit right after item k of f is one of a name's, drawn as a subscript: a
// name is a letter and the letters and digits after it (R12 is one name, R₁₂), so the
// digit follows a letter, or a digit of a name. `lettreDeNombre`: item k is the e or E
// of a number's exponent, which begins no name (2E12 is a number, its digits on the line).
bool ChiffreDeNom(const CFormule2D& f, int32_t k, bool lettreDeNombre) {
    if (k < 1 || k > f.NombreItems()) return false;
    const CItemFormule2D& x = *f.ItemEn(k);
    if (x.EstUneFormule()) return false;
    if (x.type == kLettre) return !lettreDeNombre;
    return x.type == kChiffre && x.placement == PlacementItemFormule::kIndice;
}

// The last position (from 1) of what the formula-text reader takes for a number at
// `debut`, a digit: digits, a decimal separator and digits, then an e or E, a sign or
// none and digits; `bienEcrit` false when it stops at a character that breaks the
// number (2e+x is read up to its sign), `exposant` whether it has an e or E.
int32_t FinNombreLu(int32_t debut, const std::u32string& texte, bool& bienEcrit, bool& exposant) {
    const int32_t n = static_cast<int32_t>(texte.size());
    int etat = 1;
    int32_t j = debut;
    bienEcrit = true;
    exposant = false;
    for (;; ++j) {
        const char32_t d = j <= n ? texte[static_cast<size_t>(j - 1)] : U'\0';
        const int suivant = ModuleExpAlg::gEtatNombreSuivant(etat, d);
        if (suivant == -1) bienEcrit = false;
        if (suivant <= 0) break;
        if (suivant == 4) exposant = true;
        etat = suivant;
    }
    return j - 1;
}

// Whether the character is a letter or a digit to the formula-text reader: a name goes
// on over both.
bool EstAlphanumeriqueLu(char32_t c) { return EstChiffre(c) || ModuleExpAlg::EstUneLettre(platform::EncodeUtf8(c)); }

// A power's exponent written as a number with an exponent of its own ("x^2E1", which
// the reader takes to the power 20): the whole number of that value written with its
// digits, so that the exponent drawn is the one read. Exponents that are no whole
// number of at least 0 the reader refuses, and they are left as they are.
void ExposantsEnChiffres(std::u32string& texte) {
    for (size_t i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != U'^' || !EstChiffre(texte[i + 1])) continue;
        bool bienEcrit = false, exposant = false;
        const int32_t fin = FinNombreLu(static_cast<int32_t>(i + 2), texte, bienEcrit, exposant);
        if (!bienEcrit || !exposant) continue;
        std::string nombre;
        for (size_t k = i + 1; k < static_cast<size_t>(fin); ++k) nombre += texte[k] == U',' ? '.' : static_cast<char>(texte[k]);
        const double valeur = platform::Val(nombre);
        if (!(valeur >= 0 && valeur <= ModuleExpAlg::kExposantMax) || valeur != std::round(valeur)) continue;
        const std::string chiffres = std::to_string(static_cast<int32_t>(valeur));
        texte.replace(i + 1, static_cast<size_t>(fin) - (i + 1), std::u32string(chiffres.begin(), chiffres.end()));
    }
}
} // namespace

void CCreateurFormule2D::Initialisation(const std::string& police, const std::string& alphabetTexte) {
    CAssertion::CodeCorrect(nombreInstances == 0, "1904061");
    CAssertion::CodeCorrect(!police.empty(), "1904063");
    CItemFormule2D::police2D = police;
    alphabet = std::make_shared<CAlphabet2D>(alphabetTexte, police);
    CAssertion::ObjetExistant(alphabet, CodeAssertion::kCreation);
    initialise = true;
}

CCreateurFormule2D::CCreateurFormule2D() {
    CAssertion::CodeCorrect(initialise, "1704062");
    formule = std::make_shared<CFormule2D>();
    CAssertion::ObjetExistant(formule, CodeAssertion::kCreation);
    curseur = CPositionDansFormule2D::NouvellePosition(formule, 0);
    CAssertion::ObjetExistant(curseur, "2504069");
    // Counted once made: a construction that the memory refuses leaves no instance
    // counted (the destructor, which counts it down, does not run then).
    ++nombreInstances;
}

CCreateurFormule2D::~CCreateurFormule2D() {
    --nombreInstances;
    if (formule) formule->Menage();
}

bool CCreateurFormule2D::FormuleVide() const { return formule->NombreItems() == 0; }

PFormule2D CCreateurFormule2D::Formule2D(const std::string& texteDonne) {
    PFormule2D formuleGardee = formule;
    std::shared_ptr<CPositionDansFormule2D> curseurGarde = curseur;
    formule = std::make_shared<CFormule2D>();
    CAssertion::ObjetExistant(formule, CodeAssertion::kCreation);
    curseur = CPositionDansFormule2D::NouvellePosition(formule, 0);
    CAssertion::ObjetExistant(curseur, "25040610");
    std::vector<char32_t> v = platform::CodePoints(texteDonne);
    std::u32string texte(v.begin(), v.end());
    if (!textesDuProgramme && !commeTape) ExposantsEnChiffres(texte);
    std::optional<CFormule2D::ParenthesesDifferees> differees;
    if (differerParentheses) differees.emplace();
    for (size_t i = 1; i <= texte.size(); ++i) {
        const char32_t c = texte[i - 1];
        if (textesDuProgramme) {
            if (const int32_t fin = FinNombreAExposant(static_cast<int32_t>(i), texte)) {
                InsererNombre(texte.substr(i - 1, static_cast<size_t>(fin) - i + 1));
                i = static_cast<size_t>(fin);
                continue;
            }
        }
        InsererCaractere(platform::EncodeUtf8(c));
        if (c == U'/' || c == kCarRacine) {
            const int32_t e =
                i + 1 > texte.size() ? 0 : FinOperande(static_cast<int32_t>(i + 1), texte, c == kCarRacine);
            if (e == 0) {
                curseur->PositionSuivante();
            } else {
                std::u32string operande = texte.substr(i, static_cast<size_t>(e) - i);
                if (operande.size() >= 2 && operande.front() == U'(' && operande.back() == U')')
                    operande = operande.substr(1, operande.size() - 2);
                texte = texte.substr(0, i) + operande + kCaractereCurseurSuivant + texte.substr(static_cast<size_t>(e));
            }
        } else if (c == U'^') {
            const int32_t r = IndexFinNombre(static_cast<int32_t>(i + 1), texte);
            if (r == 0) curseur->PositionSuivante();
            else texte.insert(static_cast<size_t>(r), 1, kCaractereCurseurSuivant);
        }
    }
    // A fraction or a power takes items away from those before them: each number of
    // the tree is drawn anew as the reader reads it where it now stands.
    if (!textesDuProgramme) RevoirNombres(*formule);
    if (differees) {
        differees.reset();
        formule->AjustementParenthesesDeLArbre();
    }
    PFormule2D resultat = formule;
    formule = formuleGardee;
    curseur = curseurGarde;
    return resultat;
}

void CCreateurFormule2D::InsererCaractere(const std::string& c) {
    if (c == kMarqueurNotationComplexe) {
        modificateurCaractere = c;
        return;
    }
    const int cp = platform::Asc(c);
    if (cp == static_cast<int>(kCaractereCurseurSuivant)) {
        modificateurCaractere.clear();
        curseur->PositionSuivante();
        return;
    }
    if (cp == static_cast<int>(kCaractereCurseurPrecedent)) {
        modificateurCaractere.clear();
        curseur->PositionPrecedente();
        return;
    }
    const int32_t t = alphabet->Type(c);
    const int32_t w = alphabet->LargeurCaractere(c);
    PFormule2D f = curseur->GetFormule();
    // An exponent holds one line: a fraction or a root goes nowhere in it, neither
    // into the exponent itself nor into a part of a power that it holds (a text may
    // lead the cursor there with its cursor-move characters).
    if ((c == "/" || c == kCaractereRacine) && f->DansUnExposant()) {
        modificateurCaractere.clear();
        return;
    }
    const int32_t k = curseur->GetIndex() + 1;
    PItemFormule2D x;
    switch (t) {
    case kLettre:
    case kSeparateurDecimal:
    case kEspace: x = std::make_shared<CItemFormule2D>(c, w, t, 0, modificateurCaractere); break;
    case kChiffre:
        x = std::make_shared<CItemFormule2D>(
            c, w, kChiffre,
            ChiffreDeNom(*f, k - 1, !textesDuProgramme && f->LettreDExposant(k - 1)) ? PlacementItemFormule::kIndice
                                                                                       : PlacementItemFormule::kNormal,
            std::string());
        break;
    case kOperateur:
        if (EstSigne(c) && !textesDuProgramme && f->LettreDExposant(k - 1))
            x = Operateur(c, true);
        else if (c == "+" || c == "-" || c == "*" || c == ">" || c == "<" || c == "=")
            x = Operateur(c, false);
        else if (c == "/") InsertionFractionDansFormule();
        else if (c == "^") InsertionExponentielleDansFormule();
        else CAssertion::CodeCorrect(false, "2104061");
        break;
    case kParentheseOuvrante:
    case kParentheseFermante: x = std::make_shared<CParenthese2D>(t, c); break;
    default:
        if (c == kCaractereRacine) InsertionRacineDansFormule();
        break;
    }
    if (x) {
        f->InsererItem(k, x);
        curseur->PositionSuivante();
    }
    modificateurCaractere.clear();
}

void CCreateurFormule2D::InsererNombre(const std::u32string& nombre) {
    int32_t largeur = 0;
    std::string texte;
    for (char32_t c : nombre) {
        const std::string car = platform::EncodeUtf8(c);
        largeur += alphabet->LargeurCaractere(car);
        texte += car;
    }
    PFormule2D f = curseur->GetFormule();
    f->InsererItem(curseur->GetIndex() + 1,
                   std::make_shared<CItemFormule2D>(texte, largeur, kChiffre, PlacementItemFormule::kNormal, std::string()));
    curseur->PositionSuivante();
    modificateurCaractere.clear();
}

PItemFormule2D CCreateurFormule2D::Operateur(const std::string& c, bool signeDeNombre) {
    if (signeDeNombre)
        return std::make_shared<CItemFormule2D>(c, alphabet->LargeurCaractere(c), kOperateur, 0, std::string(), true);
    return std::make_shared<CItemFormule2D>(c, kLargeurSigne, kOperateur, 0, std::string());
}

void CCreateurFormule2D::RevoirNombres(CFormule2D& f) {
    const int32_t n = f.NombreItems();
    // The numbers are cut only in a node that holds an e or E, or a sign drawn in a
    // number that may be one no longer.
    bool aRevoir = false;
    for (int32_t i = 1; i <= n; ++i) {
        CItemFormule2D& x = *f.ItemEn(i);
        if (x.EstUneFormule()) RevoirNombres(static_cast<CFormule2D&>(x));
        else if (x.signeDeNombre || x.caractere == "e" || x.caractere == "E") aRevoir = true;
    }
    std::vector<bool> lettres(static_cast<size_t>(n) + 1, false);
    if (aRevoir) {
        std::vector<bool> signes(static_cast<size_t>(n) + 1, false);
        for (const CFormule2D::NombreLu& nombre : f.NombresLus()) {
            if (nombre.lettre != 0) lettres[static_cast<size_t>(nombre.lettre)] = true;
            if (nombre.signe != 0) signes[static_cast<size_t>(nombre.signe)] = true;
        }
        for (int32_t i = 1; i <= n; ++i) {
            const PItemFormule2D x = f.GetItem(i);
            if (x->EstUneFormule()) continue;
            if (x->type == kOperateur && EstSigne(x->caractere) && x->signeDeNombre != signes[static_cast<size_t>(i)]) {
                // Another item in its place: its width changes with its look.
                f.ExtraireItem(i);
                f.InsererItem(i, Operateur(x->caractere, signes[static_cast<size_t>(i)]));
            }
        }
    }
    // Each digit is a subscript in a name and on the line anywhere else, as the reader
    // cuts the row: after a letter that is not a number's e or E, and after a digit of
    // a name (R12, R1e5, E1 after 2.5e-1); on the line after a number's e or E (2E12).
    if (f.type == kExposant) return;
    for (int32_t i = 1; i <= n; ++i) {
        if (!EstFeuille(f, i, kChiffre)) continue;
        f.ItemEn(i)->ModifierPlacement(ChiffreDeNom(f, i - 1, lettres[static_cast<size_t>(i - 1)])
                                           ? PlacementItemFormule::kIndice
                                           : PlacementItemFormule::kNormal);
    }
}

int32_t CCreateurFormule2D::FinNombreAExposant(int32_t debut, const std::u32string& texte) {
    const int32_t n = static_cast<int32_t>(texte.size());
    if (debut < 1 || debut > n) return 0;
    auto at = [&](int32_t k) { return texte[static_cast<size_t>(k - 1)]; };
    if (!EstChiffre(at(debut))) return 0;
    if (debut > 1) {
        const char32_t p = at(debut - 1);
        // A digit after a letter is a subscript; one after a digit or a separator is
        // inside a number that began earlier.
        if (EstChiffre(p) || p == U'.' || p == U',') return 0;
        if (alphabet && alphabet->Type(platform::EncodeUtf8(p)) == kLettre) return 0;
    }
    int32_t k = debut;
    while (k <= n && EstChiffre(at(k))) ++k;
    if (k <= n && (at(k) == U'.' || at(k) == U',')) {
        ++k;
        while (k <= n && EstChiffre(at(k))) ++k;
    }
    // The program writes its exponents with a small e; a capital E after a number's
    // digits is a notation that the number multiplies (2E1 is 2 times E1).
    if (k > n || at(k) != U'e') return 0;
    ++k;
    if (k <= n && (at(k) == U'-' || at(k) == U'+')) ++k;
    if (k > n || !EstChiffre(at(k))) return 0;
    while (k <= n && EstChiffre(at(k))) ++k;
    return k - 1;
}

namespace {

// The code points of a text decoded as they are asked for, as platform::CodePoints
// decodes them (a stray byte taken as Latin-1): a scan that stops early in a long text
// decodes only what it reads.
class CodePointsLus {
public:
    explicit CodePointsLus(const std::string& s) : s_(s) {}
    // Decodes up to `n` code points (fewer at the end of the text).
    void Lire(size_t n) {
        const size_t taille = s_.size();
        while (lus_.size() < n && i_ < taille) {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            size_t extra = 0;
            char32_t cp = 0;
            if (c < 0x80) {
                lus_.push_back(c);
                ++i_;
                continue;
            }
            if ((c & 0xE0) == 0xC0) {
                cp = c & 0x1F;
                extra = 1;
            } else if ((c & 0xF0) == 0xE0) {
                cp = c & 0x0F;
                extra = 2;
            } else if ((c & 0xF8) == 0xF0) {
                cp = c & 0x07;
                extra = 3;
            }
            bool ok = extra > 0 && i_ + extra < taille;
            for (size_t k = 1; ok && k <= extra; ++k) {
                const unsigned char cc = static_cast<unsigned char>(s_[i_ + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                else cp = (cp << 6) | (cc & 0x3F);
            }
            if (!ok) {
                lus_.push_back(c);
                ++i_;
                continue;
            }
            lus_.push_back(cp);
            i_ += extra + 1;
        }
    }
    bool Complet() const { return i_ >= s_.size(); }
    const std::u32string& Lus() const { return lus_; }

private:
    const std::string& s_;
    size_t i_ = 0;
    std::u32string lus_;
};

} // namespace

int32_t CCreateurFormule2D::LargeurMinimale(const std::string& texteDonne, int32_t limite) {
    if (!alphabet) return 0;
    // Read ahead of the scan by a margin, and to the end of every number looked at.
    constexpr size_t kAvance = 256;
    CodePointsLus lu(texteDonne);
    lu.Lire(kAvance);
    const std::u32string& v = lu.Lus();
    int32_t plusLarge = 0, suite = 0;
    bool marque = false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i + 2 >= v.size() && !lu.Complet()) lu.Lire(v.size() + kAvance);
        const char32_t c = v[i];
        if (c == kCaractereCurseurSuivant || c == kCaractereCurseurPrecedent) return 0;
        if (c == U'^' && i + 1 < v.size() && EstChiffre(v[i + 1])) {
            // An exponent written with an exponent of its own may be drawn as the
            // digits of its value, fewer than its characters: counted for nothing.
            bool bienEcrit = false, exposant = false;
            int32_t fin = FinNombreLu(static_cast<int32_t>(i + 2), v, bienEcrit, exposant);
            while (static_cast<size_t>(fin) >= v.size() && !lu.Complet()) {
                lu.Lire(2 * v.size() + kAvance);
                fin = FinNombreLu(static_cast<int32_t>(i + 2), v, bienEcrit, exposant);
            }
            if (bienEcrit && exposant) {
                i = static_cast<size_t>(fin) - 1;
                marque = false;
                continue;
            }
        }
        const std::string car = platform::EncodeUtf8(c);
        if (car == kMarqueurNotationComplexe) {
            marque = true;
            continue;
        }
        if (c == U'/') {
            suite = 0;
        } else {
            switch (alphabet->Type(car)) {
            case kLettre:
                suite += alphabet->LargeurCaractere(car) + (marque && ModuleExpAlg::EstUneLettre(car) ? 2 : 0);
                break;
            case kChiffre:
            case kSeparateurDecimal:
            case kEspace: suite += alphabet->LargeurCaractere(car); break;
            case kOperateur:
                if (c == U'*' || c == U'=' || c == U'<' || c == U'>') {
                    suite += kLargeurSigne;
                } else if (c == U'+' || c == U'-') {
                    // The sign of a power-of-ten exponent may be read inside its number,
                    // as wide as the character.
                    const bool exposant = i >= 2 && (v[i - 1] == U'e' || v[i - 1] == U'E') &&
                                          (EstChiffre(v[i - 2]) || v[i - 2] == U'.' || v[i - 2] == U',');
                    suite += exposant ? std::min(kLargeurSigne, alphabet->LargeurCaractere(car)) : kLargeurSigne;
                }
                break;
            default: break;
            }
        }
        marque = false;
        plusLarge = std::max(plusLarge, suite);
        if (plusLarge >= limite) return plusLarge;
    }
    return plusLarge;
}

std::size_t CCreateurFormule2D::TermesAtteignantLaLargeur(int32_t largeur) {
    // k terms write at least k - 1 signs in one run: (k - 1)·kLargeurSigne > largeur.
    return static_cast<std::size_t>(std::max(largeur, 0) / kLargeurSigne) + 2;
}

std::vector<PItemFormule2D> CCreateurFormule2D::Extraire(CFormule2D& f, int32_t i, int32_t j) {
    return f.ExtraireItems(i, j);
}

PFormule2D CCreateurFormule2D::Formule2D(std::vector<PItemFormule2D>& items) {
    if (items.size() == 1 && items[0]->type == kFormule && items[0]->EstUneFormule()) {
        items[0]->ResetPosition();
        return std::static_pointer_cast<CFormule2D>(items[0]);
    }
    auto f = std::make_shared<CFormule2D>();
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    for (size_t k = 0; k < items.size(); ++k) f->InsererItem(static_cast<int32_t>(k + 1), items[k]);
    return f;
}

void CCreateurFormule2D::InsertionFractionDansFormule() {
    PFormule2D f = curseur->GetFormule();
    const int32_t c = curseur->GetIndex();
    const int32_t p = c + 1;
    curseur->Reset();
    const int32_t e = f->IndexLimiteExpression(p, false);
    std::vector<PItemFormule2D> apres = e != 0 ? Extraire(*f, p, e) : std::vector<PItemFormule2D>();
    PFormule2D denominateur = Formule2D(apres);
    const int32_t s = f->IndexLimiteExpression(c, true);
    int32_t q = p;
    std::vector<PItemFormule2D> avant;
    if (s != 0) {
        avant = Extraire(*f, s, c);
        q = s;
    }
    PFormule2D numerateur = Formule2D(avant);
    auto noeud = std::make_shared<CFormuleFraction2D>(numerateur, denominateur);
    CAssertion::ObjetExistant(noeud, CodeAssertion::kCreation);
    f->InsererItem(q, noeud);
    auto espace = [] {
        return std::make_shared<CItemFormule2D>(" ", alphabet->LargeurCaractere(" "), kEspace, 0, std::string());
    };
    if (q < f->NombreItems() && dynamic_cast<CFormuleFraction2D*>(f->GetItem(q + 1).get())) f->InsererItem(q + 1, espace());
    if (q > 1 && dynamic_cast<CFormuleFraction2D*>(f->GetItem(q - 1).get())) f->InsererItem(q, espace());
    curseur->Set(denominateur, 0);
}

namespace {

// A power's base that is a function with its operand is drawn in brackets, (ln x)^2 and
// (ln(x))^2, as its text writes it: the power is the function's, not its operand's.
void EntourerBaseFonction(CFormule2D& base) {
    if (!base.EstUneFonctionEtSonOperande()) return;
    auto ouvrante = std::make_shared<CParenthese2D>(kParentheseOuvrante, "(");
    auto fermante = std::make_shared<CParenthese2D>(kParentheseFermante, ")");
    CAssertion::ObjetExistant(ouvrante, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(fermante, CodeAssertion::kCreation);
    base.InsererItem(1, ouvrante);
    base.InsererItem(base.NombreItems() + 1, fermante);
}

} // namespace

void CCreateurFormule2D::InsertionExponentielleDansFormule() {
    PFormule2D f = curseur->GetFormule();
    const int32_t c = curseur->GetIndex();
    const int32_t p = c + 1;
    curseur->Reset();
    const int32_t e = f->IndexFinNombreEntier(p);
    std::vector<PItemFormule2D> apres = e != 0 ? Extraire(*f, p, e) : std::vector<PItemFormule2D>();
    PFormule2D exposant = Formule2D(apres);
    const int32_t s = f->IndexLimiteExpression(c, true);
    int32_t q = p;
    std::vector<PItemFormule2D> avant;
    if (s != 0) {
        avant = Extraire(*f, s, c);
        q = s;
    }
    PFormule2D base = Formule2D(avant);
    EntourerBaseFonction(*base);
    auto signe = std::make_shared<CSignePuissance2D>(alphabet->LargeurCaractere("^"));
    CAssertion::ObjetExistant(signe, CodeAssertion::kCreation);
    auto noeud = std::make_shared<CFormuleExponentielle2D>(base, signe, exposant);
    CAssertion::ObjetExistant(noeud, CodeAssertion::kCreation);
    f->InsererItem(q, noeud);
    curseur->Set(exposant, 0);
}

void CCreateurFormule2D::InsertionRacineDansFormule() {
    PFormule2D f = curseur->GetFormule();
    const int32_t c = curseur->GetIndex();
    const int32_t p = c + 1;
    curseur->Reset();
    const int32_t e = f->IndexLimiteExpression(p, false);
    std::vector<PItemFormule2D> apres = e != 0 ? Extraire(*f, p, e) : std::vector<PItemFormule2D>();
    PFormule2D radicande = Formule2D(apres);
    auto noeud = std::make_shared<CFormuleRacine2D>(radicande);
    CAssertion::ObjetExistant(noeud, CodeAssertion::kCreation);
    f->InsererItem(p, noeud);
    curseur->Set(radicande, 0);
}

int32_t CCreateurFormule2D::IndexDernierCaractereExpression(int32_t debut, const std::u32string& texte) const {
    return FinOperande(debut, texte, false);
}

int32_t CCreateurFormule2D::FinOperande(int32_t debut, const std::u32string& texte, bool radicande) const {
    const int32_t n = static_cast<int32_t>(texte.size());
    CAssertion::CodeCorrect(debut >= 1 && debut <= n, "25040611");
    auto at = [&](int32_t k) { return texte[static_cast<size_t>(k - 1)]; };
    auto classe = [&](int32_t k) { return alphabet->Type(platform::EncodeUtf8(at(k))); };
    int32_t k = debut;
    while (classe(k) == kEspace) {
        ++k;
        if (k == n + 1) return n;
    }
    if (at(k) == kCaractereCurseurSuivant) return k == debut ? 0 : k;
    if (at(k) == kCarRacine) {
        if (k == n) return 0;
        const int32_t r = FinOperande(k + 1, texte, true);
        // A power of the root belongs to this operand too, as the algebra reads it.
        if (!radicande && r != 0 && r + 1 < n && at(r + 1) == U'^') {
            const int32_t e = IndexFinNombre(r + 2, texte);
            if (e != 0) return e;
        }
        return r;
    }
    if (at(k) == U'(') {
        int32_t profondeur = 1;
        for (;;) {
            ++k;
            if (k > n) return n;
            if (at(k) == kCaractereCurseurSuivant) return k - 1;
            if (at(k) == U'(') ++profondeur;
            else if (at(k) == U')' && --profondeur == 0) {
                // A radicand ends at its group: a power after it is the root's.
                if (k > n - 2 || radicande) return k;
                if (at(k + 1) != U'^') return k;
                const int32_t r = IndexFinNombre(k + 2, texte);
                // A "^" without a digit after the group: the operand ends at the group.
                return r != 0 ? r : k;
            }
        }
    }
    int32_t t = classe(k);
    if (t != kLettre && t != kChiffre) return k == debut ? 0 : k - 1;
    while (t == kLettre || t == kChiffre || t == kSeparateurDecimal || (at(k) == U'^' && !radicande)) {
        // A number with its exponent is one item: the operand holds it whole.
        if (textesDuProgramme && t == kChiffre) {
            if (const int32_t fin = FinNombreAExposant(k, texte)) k = fin;
        } else if (t == kChiffre && !textesDuProgramme && (k == debut || !EstAlphanumeriqueLu(at(k - 1)))) {
            // A number as the formula-text reader reads it, its exponent's sign included
            // (1/2.5e-1 has the denominator 2.5e-1).
            bool bienEcrit = false, exposant = false;
            k = FinNombreLu(k, texte, bienEcrit, exposant);
        }
        ++k;
        if (k == n + 1) return n;
        t = classe(k);
    }
    return FinApresFonction(k - 1, texte, radicande);
}

int32_t CCreateurFormule2D::FinApresFonction(int32_t fin, const std::u32string& texte, bool radicande) const {
    const int32_t n = static_cast<int32_t>(texte.size());
    int32_t a = fin;
    while (a > 1 && ModuleFormules2D::gDansUnMot(texte[static_cast<size_t>(a - 2)])) --a;
    if (!ModuleFormules2D::gDansUnMot(texte[static_cast<size_t>(fin - 1)]) ||
        ModuleFormules2D::gDebutFonctionFinale(std::vector<char32_t>(texte.begin() + (a - 1), texte.begin() + fin)) < 0)
        return fin;
    // The function's operand, after the blanks that may stand between them.
    int32_t j = fin + 1;
    while (j <= n && alphabet->Type(platform::EncodeUtf8(texte[static_cast<size_t>(j - 1)])) == kEspace) ++j;
    if (j > n || texte[static_cast<size_t>(j - 1)] == kCaractereCurseurSuivant) return fin;
    const int32_t e = FinOperande(fin + 1, texte, radicande);
    return e >= j ? e : fin;
}

int32_t CCreateurFormule2D::IndexFinNombre(int32_t debut, const std::u32string& texte) const {
    const int32_t n = static_cast<int32_t>(texte.size());
    if (debut < 1 || debut > n || !EstChiffre(texte[static_cast<size_t>(debut - 1)])) return 0;
    int32_t k = debut;
    while (k < n && EstChiffre(texte[static_cast<size_t>(k)])) ++k;
    return k;
}

std::shared_ptr<platform::Group2D> CCreateurFormule2D::Dessin2D(const std::string& texte, CCadre& cadre) {
    PFormule2D f = Formule2D(texte);
    cadre = CCadre(f->Gauche(), f->Haut(), f->largeur, f->Hauteur());
    auto dessin = std::static_pointer_cast<platform::Group2D>(f->Representation2D());
    f->Menage();
    return dessin;
}

std::shared_ptr<CElement2D> CCreateurFormule2D::ElementFormule2D(const std::string& texte) {
    return Element(Formule2D(texte));
}

std::vector<PItemFormule2D> CCreateurFormule2D::ItemsDuNom(const std::string& notation) {
    std::vector<PItemFormule2D> items;
    // A digit is lowered after a letter or after a lowered digit.
    bool dansLeNom = false;
    for (char32_t cp : platform::CodePoints(notation)) {
        const std::string c = platform::EncodeUtf8(cp);
        const int32_t type = alphabet->Type(c);
        int32_t largeur = alphabet->LargeurCaractere(c);
        if (!alphabet->Contient(c)) {
            // A character that no formula holds, measured as the alphabet measures its own.
            platform::FontSpec fonte;
            fonte.name = CItemFormule2D::police2D;
            fonte.size = 12;
            largeur = static_cast<int32_t>(std::ceil(platform::StringWidth(c, fonte))) + 1;
        }
        PItemFormule2D x;
        if (type == kChiffre) {
            x = std::make_shared<CItemFormule2D>(
                c, largeur, kChiffre, dansLeNom ? PlacementItemFormule::kIndice : PlacementItemFormule::kNormal,
                std::string());
        } else {
            dansLeNom = type == kLettre;
            // Signs, brackets and other characters are drawn as written, like a letter.
            const int32_t genre = type == kSeparateurDecimal || type == kEspace ? type : kLettre;
            x = std::make_shared<CItemFormule2D>(c, largeur, genre, PlacementItemFormule::kNormal, std::string());
        }
        CAssertion::ObjetExistant(x, CodeAssertion::kCreation);
        items.push_back(x);
    }
    return items;
}

PFormule2D CCreateurFormule2D::FormuleDefinition2D(const std::string& notation, const std::string& texteFormule) {
    PFormule2D f = Formule2D(texteFormule);
    std::vector<PItemFormule2D> items = ItemsDuNom(notation);
    items.push_back(Operateur("=", false));
    {
        // The formula's brackets are laid out once, the line complete.
        CFormule2D::ParenthesesDifferees differees;
        for (size_t k = 0; k < items.size(); ++k) f->InsererItem(static_cast<int32_t>(k + 1), items[k]);
    }
    f->AjustementParenthesesDeLArbre();
    return f;
}

std::shared_ptr<CElement2D> CCreateurFormule2D::ElementDefinition2D(const std::string& notation,
                                                                     const std::string& texteFormule) {
    return Element(FormuleDefinition2D(notation, texteFormule));
}

std::shared_ptr<CElement2D> CCreateurFormule2D::Element(const PFormule2D& f) {
    const CCadre cadre(f->Gauche(), f->Haut(), f->largeur, f->Hauteur());
    auto dessin = std::static_pointer_cast<platform::Group2D>(f->Representation2D());
    // The formula's frame comes from the advances of its items: a glyph may reach past
    // them (the foot of an "I", the hook of a "j" or an "f" at an end). The element's
    // frame grows around such ink, the drawing keeping its place, so that no picture of
    // the element cuts it. Each band along an edge is looked at in a drawing of the
    // items near it alone.
    auto tenant = ModuleEncombrement2D::gCadreTenantLeDessin(
        [&f](const CCadre& bande) -> std::shared_ptr<const platform::Object2D> {
            return DessinDansLaZone(*f, 0, 0, bande);
        },
        cadre, kMargeEncre, 1);
    f->Menage();
    CAssertion::ObjetExistant(tenant, CodeAssertion::kCreation);
    return std::make_shared<CElement2D>(dessin, *tenant);
}
