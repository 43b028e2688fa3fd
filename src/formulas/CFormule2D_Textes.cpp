// The formula node's brackets, its linear text, its operand scans and its hit test.
#include <algorithm>
#include <cctype>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "formulas/CFormule2D.h"
#include "formulas/CParenthese2D.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

void CFormule2D::AjustementParentheses() {
    const int32_t hautBase = (numeroLigneDeBase - 1) * kHauteurLigne;
    const int32_t basBase = hautBase + kHauteurLigne;
    struct Ouverte { int32_t index, haut, bas; };
    std::vector<Ouverte> pile;
    auto placer = [](CItemFormule2D& x, int32_t lignes, int32_t haut) {
        if (auto p = dynamic_cast<CParenthese2D*>(&x)) p->SetNombreDeLignes(std::max(1, lignes));
        x.DeplacerDe(0, haut - x.Haut());
    };
    const int32_t n = NombreItems();
    for (int32_t i = 1; i <= n; ++i) {
        CItemFormule2D& x = *item[static_cast<size_t>(i - 1)];
        if (x.type == kParentheseOuvrante) {
            pile.push_back({i, hautBase, basBase});
        } else if (x.type == kParentheseFermante) {
            if (pile.empty()) {
                if (i == 1) {
                    placer(x, 1, hautBase);
                } else {
                    const CItemFormule2D& avant = *item[static_cast<size_t>(i - 2)];
                    placer(x, avant.Hauteur() / kHauteurLigne, avant.Haut());
                }
            } else {
                Ouverte o = pile.back();
                pile.pop_back();
                const int32_t lignes = (o.bas - o.haut) / kHauteurLigne;
                placer(*item[static_cast<size_t>(o.index - 1)], lignes, o.haut);
                placer(x, lignes, o.haut);
                if (!pile.empty()) {
                    pile.back().haut = std::min(pile.back().haut, o.haut);
                    pile.back().bas = std::max(pile.back().bas, o.bas);
                }
            }
        } else if (!pile.empty()) {
            pile.back().haut = std::min(pile.back().haut, x.Haut());
            pile.back().bas = std::max(pile.back().bas, x.Bas());
        }
    }
    while (!pile.empty()) {
        Ouverte o = pile.back();
        pile.pop_back();
        placer(*item[static_cast<size_t>(o.index - 1)], (o.bas - o.haut) / kHauteurLigne, o.haut);
    }
}

void CFormule2D::AjustementParenthesesDeLArbre() {
    if (nombreParentheses > 0) AjustementParentheses();
    for (auto& x : item)
        if (x->EstUneFormule()) static_cast<CFormule2D&>(*x).AjustementParenthesesDeLArbre();
}

void CFormule2D::EtendueSansParentheses(int32_t& haut, int32_t& bas) const {
    haut = (numeroLigneDeBase - 1) * kHauteurLigne;
    bas = haut + kHauteurLigne;
    for (const auto& y : item) {
        if (y->type == kParentheseOuvrante || y->type == kParentheseFermante) continue;
        haut = std::min(haut, y->Haut());
        bas = std::max(bas, y->Bas());
    }
}

bool CFormule2D::EstEntreParentheses() const {
    const int32_t n = NombreItems();
    if (n < 2 || item.front()->type != kParentheseOuvrante || item.back()->type != kParentheseFermante) return false;
    // The first bracket must be the one the last closes: the depth stays above 0 until then.
    int32_t profondeur = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t t = item[static_cast<size_t>(i - 1)]->type;
        if (t == kParentheseOuvrante) ++profondeur;
        else if (t == kParentheseFermante) --profondeur;
        if (profondeur <= 0 && i < n) return false;
    }
    return profondeur == 0;
}

bool CFormule2D::EcriteSansParentheses() const {
    if (type == kBase) return EstEntreParentheses();
    if (type != kNumerateur && type != kDenominateur && type != kRadicande) return true;
    // The pairs of round brackets that enclose the part one inside the other. The text
    // scans of the reader count round brackets only, so a square one is no such pair.
    int32_t premier = 1;
    int32_t dernier = NombreItems();
    int32_t paires = 0;
    auto ronde = [&](int32_t i, const char* c) { return item[static_cast<size_t>(i - 1)]->caractere == c; };
    while (dernier - premier >= 1 && ronde(premier, "(") && ronde(dernier, ")") &&
           item[static_cast<size_t>(premier - 1)]->type == kParentheseOuvrante &&
           item[static_cast<size_t>(dernier - 1)]->type == kParentheseFermante) {
        // The two must close each other: the depth stays above 0 in between.
        int32_t profondeur = 0;
        bool paire = true;
        for (int32_t i = premier; i <= dernier && paire; ++i) {
            const int32_t t = item[static_cast<size_t>(i - 1)]->type;
            if (t == kParentheseOuvrante) ++profondeur;
            else if (t == kParentheseFermante) --profondeur;
            if (profondeur <= 0 && i < dernier) paire = false;
        }
        if (!paire || profondeur != 0) break;
        ++paires;
        ++premier;
        --dernier;
    }
    return paires % 2 == 1;
}

bool CFormule2D::DansUnExposant() const {
    for (const CFormule2D* f = this; f; f = f->formuleParente)
        if (f->type == kExposant) return true;
    return false;
}

namespace {

// Whether the text ends with a name as the formula-text reader cuts it: the last run of
// letters, digits and separators, less the number it may begin with, is not empty.
// Letters written right after it would join that name.
bool FinitParUnNom(const std::string& t) {
    size_t debut = t.size();
    auto dansUnMot = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == ',' || c >= 0x80; };
    while (debut > 0 && dansUnMot(static_cast<unsigned char>(t[debut - 1]))) --debut;
    if (debut == t.size()) return false;
    if (!std::isdigit(static_cast<unsigned char>(t[debut]))) return true;
    size_t i = debut;
    for (int etat = 1; i < t.size(); ++i) {
        etat = ModuleExpAlg::gEtatNombreSuivant(etat, static_cast<unsigned char>(t[i]));
        if (etat <= 0) break;
    }
    return i < t.size();
}

} // namespace

std::string CFormule2D::Texte() const {
    std::string t;
    for (size_t i = 0; i < item.size(); ++i) {
        const auto& x = item[i];
        const auto* f = dynamic_cast<const CFormule2D*>(x.get());
        // The root sign is written in letters, which a name before it would take in
        // (E1sqrt(x) reads as one unknown name): a blank keeps them apart, as drawn.
        if (f && f->type == kRacine && FinitParUnNom(t)) t += " ";
        if (!f) t += x->caractere;
        else if (f->EcriteSansParentheses()) t += f->Texte();
        else t += "(" + f->Texte() + ")";
        // The reader would read the digits of an exponent and an e or E after them as
        // one number (x^2E1 is x to the power 20): a blank keeps them apart.
        if (f && f->type == kPuissance && !t.empty() && t.back() >= '0' && t.back() <= '9' && i + 1 < item.size() &&
            !item[i + 1]->EstUneFormule() && (item[i + 1]->caractere == "e" || item[i + 1]->caractere == "E"))
            t += " ";
    }
    return t;
}

namespace {

// Leaf k of f as the reader's cut sees it: its character when it is one ASCII
// character, kAutreLettre for another letter (omega, beta), 0 for anything else (a
// node, an item of several characters, a symbol) and outside the node.
constexpr char kAutreLettre = 1;

char CodeLu(const CFormule2D& f, int32_t k) {
    if (k < 1 || k > f.NombreItems()) return 0;
    const CItemFormule2D& x = *f.GetItem(k);
    if (x.EstUneFormule()) return 0;
    const std::string& c = x.caractere;
    if (c.size() == 1) return static_cast<unsigned char>(c[0]) < 0x80 ? c[0] : 0;
    return platform::Len(c) == 1 && ModuleExpAlg::EstUneLettre(c) ? kAutreLettre : 0;
}

bool EstLettreLue(char c) { return c == kAutreLettre || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EstChiffreLu(char c) { return c >= '0' && c <= '9'; }

// Whether leaf k of f is an e or E after a digit or a decimal separator: the only
// letter that may be a number's, looked at before the node's numbers are cut.
bool EApresChiffre(const CFormule2D& f, int32_t k) {
    const char e = CodeLu(f, k);
    if (e != 'e' && e != 'E') return false;
    const char c = CodeLu(f, k - 1);
    return EstChiffreLu(c) || c == '.' || c == ',';
}

} // namespace

std::vector<CFormule2D::NombreLu> CFormule2D::NombresLus() const {
    std::vector<NombreLu> nombres;
    const int32_t n = NombreItems();
    std::vector<char> codes(static_cast<size_t>(n) + 2, 0);
    for (int32_t k = 1; k <= n; ++k) codes[static_cast<size_t>(k)] = CodeLu(*this, k);
    int32_t i = 1;
    while (i <= n) {
        const char c = codes[static_cast<size_t>(i)];
        if (EstLettreLue(c)) {
            // A name: its letters and digits.
            for (++i; i <= n && (EstLettreLue(codes[static_cast<size_t>(i)]) || EstChiffreLu(codes[static_cast<size_t>(i)]));)
                ++i;
            continue;
        }
        if (!EstChiffreLu(c)) {
            ++i;
            continue;
        }
        // The reader's states: 1 integer part, 2 just after the separator, 3 decimal
        // part, 4 just after the e, 5 just after the exponent's sign, 6 its digits.
        NombreLu nombre;
        nombre.premier = i;
        int etat = 1;
        int32_t j = i;
        for (;; ++j) {
            // The codes of other letters are no number's characters.
            const char d = codes[static_cast<size_t>(j)];
            const int suivant = ModuleExpAlg::gEtatNombreSuivant(etat, static_cast<unsigned char>(d));  // 0 end, -1 badly written
            if (suivant == -1) {
                nombre.bienEcrit = false;
                nombre.faute = j;
                break;
            }
            if (suivant == 0) break;
            if (suivant == 4) nombre.lettre = j;
            if (suivant == 5) nombre.signe = j;
            etat = suivant;
        }
        nombre.dernier = j - 1;
        nombres.push_back(nombre);
        i = j;
    }
    return nombres;
}

bool CFormule2D::LettreDExposant(int32_t k) const {
    if (!EApresChiffre(*this, k)) return false;
    for (const NombreLu& nombre : NombresLus())
        if (nombre.lettre == k) return true;
    return false;
}

std::string CFormule2D::TextePartiel(int32_t premier, int32_t dernier) const {
    const int32_t n = NombreItems();
    if (premier > n) return std::string();
    premier = std::max(premier, 1);
    if (dernier < 1) return std::string();
    dernier = std::min(dernier, n);
    std::string t;
    for (int32_t i = premier; i <= dernier; ++i) {
        const auto& x = item[static_cast<size_t>(i - 1)];
        if (const auto* f = dynamic_cast<const CFormule2D*>(x.get())) t += "(" + f->Texte() + ")";
        else t += x->caractere;
    }
    return t;
}

int32_t CFormule2D::IndexLimiteExpression(int32_t k, bool versLeDebut) const {
    const int32_t r = IndexLimiteOperande(k, versLeDebut);
    if (r == 0) return 0;
    if (versLeDebut) {
        const int32_t f = DebutFonctionAvant(r);
        return f != 0 ? f : r;
    }
    // Forward: a run that ends with a function's name takes the operand after it.
    if (!FinitParUneFonction(k, r)) return r;
    const int32_t n = NombreItems();
    int32_t j = r + 1;
    while (j <= n && !item[static_cast<size_t>(j - 1)]->EstUneFormule() && item[static_cast<size_t>(j - 1)]->type == kEspace)
        ++j;
    if (j > n) return r;
    const int32_t e = IndexLimiteExpression(j, false);
    return e != 0 ? e : r;
}

namespace {

// The character that leaf k of f gives to a name or a number of the reader, or 0.
char32_t CaractereDeMot(const CFormule2D& f, int32_t k) {
    if (k < 1 || k > f.NombreItems()) return 0;
    const CItemFormule2D& x = *f.GetItem(k);
    if (x.EstUneFormule()) return 0;
    const std::vector<char32_t> c = platform::CodePoints(x.caractere);
    return c.size() == 1 && gDansUnMot(c[0]) ? c[0] : 0;
}

} // namespace

bool CFormule2D::FinitParUneFonction(int32_t debut, int32_t fin) const {
    if (CaractereDeMot(*this, fin) == 0) return false;
    int32_t a = fin;
    while (a > debut && CaractereDeMot(*this, a - 1) != 0) --a;
    std::vector<char32_t> mot;
    for (int32_t i = a; i <= fin; ++i) mot.push_back(CaractereDeMot(*this, i));
    return gDebutFonctionFinale(mot) >= 0;
}

bool CFormule2D::EstUneFonctionEtSonOperande() const {
    const int32_t n = NombreItems();
    std::vector<char32_t> mot;
    for (int32_t i = 1; i <= n && CaractereDeMot(*this, i) != 0; ++i) mot.push_back(CaractereDeMot(*this, i));
    const int32_t a = static_cast<int32_t>(mot.size());
    return a > 0 && a < n && gDebutFonctionFinale(mot) == 0 && IndexLimiteExpression(1, false) == n;
}

int32_t CFormule2D::DebutFonctionAvant(int32_t k) const {
    int32_t j = k - 1;
    while (j >= 1 && !item[static_cast<size_t>(j - 1)]->EstUneFormule() && item[static_cast<size_t>(j - 1)]->type == kEspace)
        --j;
    if (CaractereDeMot(*this, j) == 0) return 0;
    // The whole run of letters and digits before it, as the reader cuts it from its start.
    int32_t a = j;
    while (CaractereDeMot(*this, a - 1) != 0) --a;
    std::vector<char32_t> mot;
    for (int32_t i = a; i <= j; ++i) mot.push_back(CaractereDeMot(*this, i));
    const int32_t d = gDebutFonctionFinale(mot);
    return d >= 0 ? a + d : 0;
}

int32_t CFormule2D::IndexLimiteOperande(int32_t k, bool versLeDebut) const {
    const int32_t n = NombreItems();
    const int32_t pas = versLeDebut ? -1 : 1;
    const int32_t ouvre = versLeDebut ? kParentheseFermante : kParentheseOuvrante;
    const int32_t ferme = versLeDebut ? kParentheseOuvrante : kParentheseFermante;
    if (k < 1 || k > n) return 0;
    auto at = [&](int32_t i) -> const CItemFormule2D& { return *item[static_cast<size_t>(i - 1)]; };
    while (at(k).type == kEspace) {
        k += pas;
        if (k == 0) return 1;
        if (k == n + 1) return n;
    }
    if (at(k).EstUneFormule()) return k;
    const int32_t t = at(k).type;
    if (t == ouvre) {
        int32_t profondeur = 1;
        for (;;) {
            k += pas;
            if (k == 0 || k == n + 1) return 0;
            if (at(k).type == ouvre) ++profondeur;
            else if (at(k).type == ferme && --profondeur == 0) return k;
        }
    }
    if (t == ferme) return 0;
    // A number's exponent is part of the number: the run holds its sign (2.5e-1). The
    // node's numbers are cut only for a sign that follows an e or E after a digit.
    std::vector<bool> signes;
    auto signe = [&](int32_t j) {
        if (at(j).EstUneFormule() || at(j).type != kOperateur || (at(j).caractere != "+" && at(j).caractere != "-"))
            return false;
        if (j < 3 || at(j - 1).EstUneFormule() || (at(j - 1).caractere != "e" && at(j - 1).caractere != "E") ||
            at(j - 2).EstUneFormule() || (at(j - 2).type != kChiffre && at(j - 2).type != kSeparateurDecimal))
            return false;
        if (signes.empty()) {
            signes.assign(static_cast<size_t>(n) + 1, false);
            for (const NombreLu& nombre : NombresLus())
                if (nombre.signe != 0) signes[static_cast<size_t>(nombre.signe)] = true;
        }
        return static_cast<bool>(signes[static_cast<size_t>(j)]);
    };
    if (t != kLettre && t != kChiffre && !signe(k)) return 0;
    for (;;) {
        const int32_t u = at(k).type;
        if ((u != kLettre && u != kChiffre && u != kSeparateurDecimal && !signe(k)) || at(k).EstUneFormule())
            return k - pas;
        k += pas;
        if (k == 0) return 1;
        if (k == n + 1) return n;
    }
}

int32_t CFormule2D::IndexFinNombreEntier(int32_t k) const {
    const int32_t n = NombreItems();
    if (k < 1 || k > n || item[static_cast<size_t>(k - 1)]->type != kChiffre) return 0;
    while (k < n && item[static_cast<size_t>(k)]->type == kChiffre) ++k;
    return k;
}

void CFormule2D::PositionCliquee(int32_t x, int32_t y, CFormule2D*& formule, int32_t& indexItem, int32_t& indexCurseur) {
    if (!ContientLePoint(x, y)) {
        formule = nullptr;
        indexItem = 0;
        return;
    }
    for (int32_t i = 1; i <= NombreItems(); ++i) {
        CItemFormule2D& it = *item[static_cast<size_t>(i - 1)];
        const int32_t xi = x - it.Gauche();
        const int32_t yi = y - it.Haut();
        if (!it.ContientLePoint(xi, yi)) continue;
        if (auto f = dynamic_cast<CFormule2D*>(&it)) {
            f->PositionCliquee(xi, yi, formule, indexItem, indexCurseur);
            return;
        }
        indexItem = i;
        indexCurseur = x <= it.Gauche() + it.largeur / 2.0 ? i - 1 : i;
        formule = this;
        return;
    }
    indexItem = 0;
    formule = this;
}
