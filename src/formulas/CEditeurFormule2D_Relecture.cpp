// The formula editor's guard on the text that leaves it: whether the linear text of the
// formula, or of a selected range as Copy writes it, reads back as the formula shown,
// and when it does not, why. The keys put every item where the caret is, so a part may
// hold a bracket whose partner stands outside it, or a digit may follow a power: the
// student sees them, but the text says another formula.
#include <algorithm>
#include <vector>

#include "formulas/CEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

namespace {

std::string FormeLue(const CFormule2D& f, int32_t premier, int32_t dernier);

// A part as its text gives it back: a numerator, denominator or radicand written bare
// without its outer pair (the reader drops it), a base written in an added pair with it.
std::string PartieLue(const CItemFormule2D& x) {
    const auto* p = dynamic_cast<const CFormule2D*>(&x);
    if (!p) return "?";
    const int32_t n = p->NombreItems();
    if (p->type == kBase) return p->EcriteSansParentheses() ? FormeLue(*p, 1, n) : "(" + FormeLue(*p, 1, n) + ")";
    if ((p->type == kNumerateur || p->type == kDenominateur || p->type == kRadicande) && p->EcriteSansParentheses())
        return FormeLue(*p, 2, n - 1);
    return FormeLue(*p, 1, n);
}

bool EstFraction(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && f.GetItem(k)->EstUneFormule() && f.GetItem(k)->type == kFraction;
}

bool EstPuissance(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && f.GetItem(k)->EstUneFormule() && f.GetItem(k)->type == kPuissance;
}

bool EstRacine(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && f.GetItem(k)->EstUneFormule() && f.GetItem(k)->type == kRacine;
}

bool EstLettreE(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && !f.GetItem(k)->EstUneFormule() &&
           (f.GetItem(k)->caractere == "e" || f.GetItem(k)->caractere == "E");
}

// The formula as far as its text keeps it: the leaves by their character (the
// complex-notation marker and the digits' placement are not written) and the nodes by
// their parts. A space between two fractions is left out: the reader puts one between
// fractions that the text writes side by side; so is one between a power and an e or
// E, which the text writes to keep the letter out of the exponent's number, and one
// before a root, which the text writes to keep its letters out of a name before it.
std::string FormeLue(const CFormule2D& f, int32_t premier, int32_t dernier) {
    std::string t;
    for (int32_t i = premier; i <= dernier; ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (!x->EstUneFormule()) {
            const bool espaceEntreFractions = x->type == kEspace && i > premier && i < dernier &&
                                              EstFraction(f, i - 1) && EstFraction(f, i + 1);
            const bool espaceApresPuissance =
                x->type == kEspace && i > premier && i < dernier && EstPuissance(f, i - 1) && EstLettreE(f, i + 1);
            const bool espaceAvantRacine = x->type == kEspace && i > premier && i < dernier && EstRacine(f, i + 1);
            if (!espaceEntreFractions && !espaceApresPuissance && !espaceAvantRacine) t += x->caractere;
            continue;
        }
        const auto& s = static_cast<const CFormule2D&>(*x);
        switch (s.type) {
        case kFraction: t += "F{" + PartieLue(*s.GetItem(1)) + "|" + PartieLue(*s.GetItem(3)) + "}"; break;
        case kPuissance: t += "P{" + PartieLue(*s.GetItem(1)) + "|" + PartieLue(*s.GetItem(3)) + "}"; break;
        case kRacine: t += "R{" + PartieLue(*s.GetItem(2)) + "}"; break;
        default: t += "S{" + FormeLue(s, 1, s.NombreItems()) + "}"; break;
        }
    }
    return t;
}

// The formula of a text as the editor's paste reads it ("sqrt" is the root sign).
PFormule2D Relu(const std::string& texte) {
    CCreateurFormule2D lecteur;
    return lecteur.Formule2D(CEditeurFormule2D::TexteLu(texte));
}

// Whether each bracket of the part is closed in it by one of its own kind. The reader
// finds a numerator or a base by counting round and square brackets alike, and the end
// of a denominator or a radicand by counting round ones only: a part whose brackets
// pair up both ways is read back whole.
bool ParenthesesAppariees(const CFormule2D& p) {
    std::vector<std::string> ouvertes;
    for (int32_t i = 1; i <= p.NombreItems(); ++i) {
        const PItemFormule2D x = p.GetItem(i);
        if (x->EstUneFormule()) continue;
        if (x->type == kParentheseOuvrante) {
            ouvertes.push_back(x->caractere == "[" ? "]" : ")");
        } else if (x->type == kParentheseFermante) {
            if (ouvertes.empty() || ouvertes.back() != x->caractere) return false;
            ouvertes.pop_back();
        }
    }
    return ouvertes.empty();
}

// Whether items k .. k + 3 of f, among items premier .. dernier, are the letters s, q,
// r, t (in any case) as a name of their own, which the reader takes for a root sign:
// after a letter or a lowered digit, or before a letter or a digit, they are part of a
// longer name (Psqrt, R1sqrt, sqrtx), read as such.
bool LettresRacine(const CFormule2D& f, int32_t k, int32_t premier, int32_t dernier) {
    static const char* const lettres[4] = {"s", "q", "r", "t"};
    if (k + 3 > dernier) return false;
    for (int32_t j = 0; j < 4; ++j) {
        const PItemFormule2D x = f.GetItem(k + j);
        if (x->EstUneFormule() || x->type != kLettre || !platform::TexteEgal(x->caractere, lettres[j])) return false;
    }
    auto feuille = [&f](int32_t j) -> const CItemFormule2D* {
        const PItemFormule2D x = f.GetItem(j);
        return x && !x->EstUneFormule() ? x.get() : nullptr;
    };
    if (k > premier)
        if (const CItemFormule2D* avant = feuille(k - 1))
            if (avant->type == kLettre || (avant->type == kChiffre && avant->placement == PlacementItemFormule::kIndice))
                return false;
    if (k + 4 <= dernier)
        if (const CItemFormule2D* apres = feuille(k + 4))
            if (apres->type == kLettre || apres->type == kChiffre) return false;
    return true;
}

enum class Cause { Aucune, Parenthese, Chiffre, LettresRacine };

// The first cause met in reading order among items premier .. dernier of f. A power
// written in a pair of its own (Copy writes every node so) keeps a digit after it apart.
Cause CauseDans(const CFormule2D& f, int32_t premier, int32_t dernier, bool noeudsEntoures) {
    for (int32_t i = premier; i <= dernier; ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (!x->EstUneFormule()) {
            if (LettresRacine(f, i, premier, dernier)) return Cause::LettresRacine;
            continue;
        }
        const auto& s = static_cast<const CFormule2D&>(*x);
        if (s.type == kPuissance && !noeudsEntoures && i < dernier && !f.GetItem(i + 1)->EstUneFormule() &&
            f.GetItem(i + 1)->type == kChiffre)
            return Cause::Chiffre;
        for (int32_t k = 1; k <= s.NombreItems(); ++k) {
            const auto* p = dynamic_cast<const CFormule2D*>(s.GetItem(k).get());
            if (!p) continue;
            const bool partie = p->type == kNumerateur || p->type == kDenominateur || p->type == kBase ||
                                p->type == kRadicande;
            if (partie && !ParenthesesAppariees(*p)) return Cause::Parenthese;
        }
        const Cause c = CauseDans(s, 1, s.NombreItems(), false);
        if (c != Cause::Aucune) return c;
    }
    return Cause::Aucune;
}

CEditeurFormule2D::DefautTexte Defaut(Cause c) {
    using E = CEditeurFormule2D;
    switch (c) {
    case Cause::Parenthese: return {E::kParentheseSansPartenaire, E::kConseilParenthese};
    case Cause::Chiffre: return {E::kChiffreApresPuissance, E::kConseilChiffre};
    case Cause::LettresRacine: return {E::kLettresRacine, E::kConseilLettresRacine};
    case Cause::Aucune: break;
    }
    return {E::kTexteInfidele, E::kConseilTexteInfidele};
}

} // namespace

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DiagnosticTexte(const CFormule2D& f) {
    PFormule2D relu = Relu(f.Texte());
    const bool fidele = FormeLue(*relu, 1, relu->NombreItems()) == FormeLue(f, 1, f.NombreItems());
    relu->Menage();
    if (fidele) return {};
    return Defaut(CauseDans(f, 1, f.NombreItems(), false));
}

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DiagnosticTextePartiel(const CFormule2D& f, int32_t premier,
                                                                         int32_t dernier) {
    premier = std::max(premier, 1);
    dernier = std::min(dernier, f.NombreItems());
    if (premier > dernier) return {};
    PFormule2D relu = Relu(f.TextePartiel(premier, dernier));
    // The range comes back with each of its nodes in a pair of brackets.
    std::string attendu;
    for (int32_t i = premier; i <= dernier; ++i) {
        if (f.GetItem(i)->EstUneFormule()) attendu += "(" + FormeLue(f, i, i) + ")";
        else attendu += f.GetItem(i)->caractere;
    }
    const bool fidele = FormeLue(*relu, 1, relu->NombreItems()) == attendu;
    relu->Menage();
    if (fidele) return {};
    return Defaut(CauseDans(f, premier, dernier, true));
}

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DefautTexteFormule() const { return DiagnosticTexte(*formule); }

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DefautTexteSelection() const {
    if (selection->EstVide() || !selection->GetFormule()) return {};
    return DiagnosticTextePartiel(*selection->GetFormule(), selection->IndexPremierItem(),
                                  selection->IndexDernierItem());
}
