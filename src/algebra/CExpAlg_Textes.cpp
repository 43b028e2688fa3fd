// The texts of a tree: the raw listing with the node flags, the listing text, and the
// linear formula texts (fractions, roots, j and 1/(2π) prefixes).
#include "algebra/CExpAlg.h"

#include <string>
#include <utility>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlgInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleTextesBornes.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;
using namespace CExpAlgInterne;

namespace {

const char* const kIncorrecte = "Incorrect expression";
const char* const kErreur = " erreur ";

// Name of an operator from the engine's table.
const std::string& NomOperateur(int32_t code) {
    static const std::string vide;
    if (code < 0 || static_cast<size_t>(code) >= texteOperateur.size()) return vide;
    return texteOperateur[static_cast<size_t>(code)];
}

bool CommenceParMoins(const std::string& t) { return !t.empty() && t.front() == '-'; }

// A sum of two terms or more writes its own brackets.
bool EstSommeEcrite(const CExpAlg& e) {
    return e.nature == kOperation && e.operateur == kSomme && e.operande.size() >= 2;
}

// What stands as a power's base as it is written: a single literal, a number without
// its sign, a sum (it brings its own brackets) or a function (its argument bracketed,
// read with it before the power).
bool BaseSansParentheses(const CExpAlg& e) {
    return e.nature == kLitteral || (e.nature == kNombre && !(e.nombre < 0)) || EstSommeEcrite(e) ||
           (e.nature == kOperation && EstUnOperateurDeFonction(e.operateur));
}

// What follows a quotient sign as it is written: a base as above or a power, which
// binds closer than the quotient; a product, an inverse, an opposite or a negative
// number is bracketed.
bool DenominateurSansParentheses(const CExpAlg& e) {
    return BaseSansParentheses(e) || (e.nature == kOperation && e.operateur == kPuissance);
}

std::string EntreParenthesesSi(bool parentheses, const std::string& t) { return parentheses ? "(" + t + ")" : t; }

// The text of the opposite of a node written t: a text that begins with its own minus
// sign is bracketed, never written after another.
std::string Opposee(const std::string& t) { return "-" + EntreParenthesesSi(CommenceParMoins(t), t); }

// A term after the first of a sum: a term written with its minus sign is subtracted.
std::string TermeSuivant(const std::string& t) { return CommenceParMoins(t) ? t : "+" + t; }

} // namespace

// ------------------------------------------------------------- raw listing

std::string CExpAlg::TexteBrut() const {
    CDepassementPile::Garde garde;
    std::string t = " [";
    t += estOrdonnee ? "T" : "F";
    t += estClassee ? "T" : "F";
    t += ":";
    switch (nature) {
    case kNombre: t += platform::TexteDouble(nombre); break;
    case kLitteral: t += litteral ? litteral->Notation() : std::string(); break;
    case kOperation:
        if (operande.empty()) {
            t += kErreur;
        } else if (operande.size() == 1) {
            t += NomOperateur(operateur) + operande[0]->TexteBrut();
        } else {
            t += operande[0]->TexteBrut();
            for (size_t k = 1; k < operande.size(); ++k)
                t += NomOperateur(operateur) + operande[k]->TexteBrut();
        }
        break;
    default: t += kErreur; break;
    }
    return t + "] ";
}

// ------------------------------------------------------------ listing text

std::string CExpAlg::Texte(bool compact) const {
    CDepassementPile::Garde garde;
    switch (nature) {
    case kNombre: return platform::TexteDouble(nombre);
    case kLitteral: return litteral ? litteral->Notation() : std::string();
    case kOperation: break;
    default: return kErreur;
    }
    const size_t n = operande.size();
    if (EstUnOperateurDeFonction(operateur)) {
        if (n != 1) return kIncorrecte;
        return NomOperateur(operateur) + "(" + operande[0]->Texte(false) + ")";
    }
    switch (operateur) {
    case kSomme: {
        if (n < 2) return kIncorrecte;
        ModuleTextesBornes::VerifierSomme(static_cast<long long>(n));
        std::string t = "(" + operande[0]->Texte(false);
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kOpposee && o.operande.size() == 1) t += Opposee(o.operande[0]->Texte(false));
            else t += TermeSuivant(o.Texte(false));
        }
        return t + ")";
    }
    case kOpposee:
        if (n != 1) return kErreur;
        return Opposee(operande[0]->Texte(false));
    case kProduit: {
        if (n < 2) return kIncorrecte;
        std::string t = operande[0]->Texte(false);
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kInverse && o.operande.size() == 1) {
                const CExpAlg& d = *o.operande[0];
                t += "/" + EntreParenthesesSi(!DenominateurSansParentheses(d), d.Texte(false));
            } else {
                const std::string f = o.Texte(false);
                t += (compact ? " " : "*") + EntreParenthesesSi(CommenceParMoins(f), f);
            }
        }
        return t;
    }
    case kInverse:
        if (n != 1) return kErreur;
        return "1/" + EntreParenthesesSi(!DenominateurSansParentheses(*operande[0]), operande[0]->Texte(false));
    case kPuissance:
        if (n != 2) return kIncorrecte;
        return EntreParenthesesSi(!BaseSansParentheses(*operande[0]), operande[0]->Texte(false)) +
               NomOperateur(kPuissance) + operande[1]->Texte(false);
    default: return kIncorrecte;
    }
}

// ------------------------------------------------------- linear formula text

std::string CExpAlg::Texte2Dp() const {
    CDepassementPile::Garde garde;
    switch (nature) {
    case kNombre: return platform::TexteDouble(nombre);
    case kLitteral: return litteral ? litteral->Notation() : std::string();
    case kOperation: break;
    default: return std::string();
    }
    const size_t n = operande.size();
    switch (operateur) {
    case kSomme: {
        if (n < 2) return kIncorrecte;
        ModuleTextesBornes::VerifierSomme(static_cast<long long>(n));
        std::string t = "(" + operande[0]->Texte2Dp();
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kOpposee && !o.operande.empty()) t += Opposee(o.operande[0]->Texte2Dp());
            else t += TermeSuivant(o.Texte2Dp());
            platform::CedeParPas();
        }
        return t + ")";
    }
    case kOpposee:
        if (n != 1) return kErreur;
        return Opposee(operande[0]->Texte2Dp());
    case kProduit: {
        if (n < 2) return kIncorrecte;
        std::string num;
        std::string den;
        size_t k = 0;
        // A single denominator that is a sum is written in its own brackets, which the
        // fraction's take the place of.
        bool denominateurSomme = false;
        for (size_t i = 0; i < n; ++i) {
            const CExpAlg& f = *operande[i];
            // A factor after another, written with its minus sign, is bracketed: the
            // sign would read as a subtraction.
            if (f.operateur == kInverse && !f.operande.empty()) {
                const std::string d = f.operande[0]->Texte2Dp();
                den += EntreParenthesesSi(CommenceParMoins(d), d) + " ";
                denominateurSomme = EstSommeEcrite(*f.operande[0]);
                ++k;
            } else if (i == 0 && f.nature == kNombre) {
                if (f.nombre == -1) num = "- ";
                else if (f.nombre != 1) num += platform::TexteDouble(f.nombre) + " ";
            } else {
                const std::string t = f.Texte2Dp();
                num += EntreParenthesesSi(!num.empty() && CommenceParMoins(t), t) + " ";
            }
            platform::CedeParPas();
        }
        if (!num.empty()) num.pop_back();
        if (!den.empty()) den.pop_back();
        if (k == 1 && denominateurSomme) den = den.substr(1, den.size() - 2);
        if (k == 0) return num;
        // A numerator of nothing but a leading 1 or -1 is written as one over the
        // denominator, with the sign in front.
        if (k == n || num.empty()) return "1/(" + den + ")";
        if (num == "-") return "-1/(" + den + ")";
        return "(" + num + ")/(" + den + ")";
    }
    case kInverse:
        if (n != 1) return kErreur;
        return "1/" + EntreParenthesesSi(!DenominateurSansParentheses(*operande[0]), operande[0]->Texte2Dp());
    case kPuissance:
        if (n != 2) return kIncorrecte;
        return EntreParenthesesSi(!BaseSansParentheses(*operande[0]), operande[0]->Texte2Dp()) +
               NomOperateur(kPuissance) + operande[1]->Texte2Dp();
    case kRacine:
        if (n != 1) return kIncorrecte;
        return "√(" + operande[0]->Texte2Dp() + ")";
    default:
        if (!EstUnOperateurDeFonction(operateur) || n != 1) return kIncorrecte;
        return NomOperateur(operateur) + "(" + operande[0]->Texte2Dp() + ")";
    }
}

namespace {

// The text of one over the root of u: a sum keeps its own brackets.
std::string UnSurRacine(const CExpAlg& u) {
    const std::string t = u.Texte2Dp();
    return EstSommeEcrite(u) ? "1/(√" + t + ")" : "1/(√(" + t + "))";
}

// The canonical product of the operands of the factors of a product that holds only
// inverses, or nullptr when a factor is not an inverse.
PExpAlg ProduitDesDenominateurs(const CExpAlg& produit) {
    PExpAlg p = ExpNombre(1);
    for (const auto& f : produit.operande) {
        if (f->operateur != kInverse || f->operande.empty()) return nullptr;
        p = ExpProduit(std::move(p), f->operande[0]->Clone());
        platform::Cede();
    }
    return p;
}

} // namespace

std::string CExpAlg::Texte2D() const {
    if (!EstOperation(kRacine) || operande.size() != 1) return Texte2Dp();
    const CExpAlg& x = *operande[0];
    if (x.EstOperation(kInverse) && !x.operande.empty()) return UnSurRacine(*x.operande[0]);
    if (x.EstOperation(kProduit)) {
        PExpAlg p = ProduitDesDenominateurs(x);
        if (!p) return Texte2Dp();
        return UnSurRacine(*p);
    }
    const std::string t = x.Texte2Dp();
    return EstSommeEcrite(x) ? "√" + t : "√(" + t + ")";
}

std::string CExpAlg::TextePlusJExp() const {
    if (Signe(*this) != '-') return "+ j " + Texte2Dp();
    return "- j " + ExpOpposee(Clone())->Texte2Dp();
}

std::string CExpAlg::TexteMoinsJExp() const {
    if (Signe(*this) != '-') return "- j " + Texte2Dp();
    return "+ j " + ExpOpposee(Clone())->Texte2Dp();
}

std::string CExpAlg::Texte1Sur2PiFoisExp() const {
    const std::string& pi = ConstantesApp::gCaracterePi;
    auto general = [this, &pi]() { return "1/(2" + pi + ")  *  " + Texte2D(); };
    if (EstOperation(kInverse) && !operande.empty())
        return "1/(2" + pi + " " + operande[0]->Texte2D() + ")";
    if (EstOperation(kProduit)) {
        PExpAlg p = ProduitDesDenominateurs(*this);
        if (!p) return general();
        std::string t = p->Texte2D();
        if (p->EstOperation(kSomme) && (t.empty() || t.front() != '(')) t = "(" + t + ")";
        return "1/(2" + pi + " " + t + ")";
    }
    if (EstOperation(kRacine)) {
        const std::string t = Texte2D();
        if (platform::Left(t, 3) == "1/(" && !t.empty() && t.back() == ')')
            return "1/(2" + pi + " " + t.substr(3, t.size() - 4) + ")";
    }
    return general();
}
