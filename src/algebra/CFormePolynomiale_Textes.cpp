// The texts of a form: the linear formula text, its product by j, its square, and
// the old listing text.
#include "algebra/CFormePolynomiale.h"

#include <cmath>
#include <string>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace ModuleExpAlg;
using namespace CFormePolynomialeInterne;

namespace {

// The literal as written in linear formula text: a complex quantity carries its marker.
std::string TexteLitteral(const CLitteral& l) {
    if (dynamic_cast<const CLitteralComplexe*>(&l)) return l.NotationMiseEnForme();
    return l.Notation();
}

// Power text: the literal, "^e" when e > 1, and one blank.
std::string TextePuissance(const CLitteral& l, int32_t e) {
    std::string s = TexteLitteral(l);
    if (e > 1) s += "^" + platform::TexteEntier(e);
    return s + " ";
}

// The coefficient and the factors that follow it. Where the first factor's notation
// begins with e or E, the reader would take it for the coefficient's exponent (2e1 is
// 20, 2E1 too, and 2Ex no number at all): a blank keeps the two apart.
std::string CoefficientEtFacteurs(const std::string& coefficient, const std::string& facteurs) {
    if (coefficient.empty() || facteurs.empty() || (facteurs.front() != 'e' && facteurs.front() != 'E'))
        return coefficient + facteurs;
    return coefficient + " " + facteurs;
}

const std::string& NotationJ() {
    static const std::string j = "j";
    return gNombreJ() ? gNombreJ()->Notation() : j;
}

} // namespace

// ==================================================================== texts

CFormePolynomiale::Pieces CFormePolynomiale::PiecesTexte(bool parenthesesToujours) {
    Pieces pc;
    if (!estFactorisee) FactoriserVariables();
    if (EstUneFPIdentiquementNulle()) {
        pc.nul = true;
        return pc;
    }
    double valeur = 0;
    if (EstUneFPNombre(valeur)) {
        pc.nombre = true;
        pc.coefficient = platform::TexteDouble(valeur);
        return pc;
    }
    for (int i = NombreFacteurs(); i >= 1; --i) {
        platform::Cede();
        if (exposantFacteur[Z(i)] > 0) pc.facteurs += TextePuissance(*facteur[Z(i)], exposantFacteur[Z(i)]);
    }
    // The variables' texts made once for all the terms; a term's monomial is its
    // powers' texts (TextePuissance) one after the other.
    std::vector<std::string> variables(x.size());
    for (size_t m = 0; m < x.size(); ++m) variables[m] = TexteLitteral(*x[m]);
    auto ajouterMonome = [this, &variables](const CTermeFP& terme, std::string& s) {
        for (size_t m = 0; m < x.size(); ++m) {
            const int32_t e = terme.p[m];
            if (e <= 0) continue;
            s += variables[m];
            if (e > 1) {
                s += '^';
                s += platform::TexteEntier(e);
            }
            s += ' ';
        }
    };
    auto monome = [&ajouterMonome](const CTermeFP& terme) {
        std::string s;
        ajouterMonome(terme, s);
        return s;
    };
    bool parentheses = true;
    if (t.size() == 1) {
        double c = t.front().v;
        if (c < 0) {
            pc.signe = "-";
            c = -c;
        }
        // A single term normally has no exponent left after the factoring; one that
        // was marked factored without it keeps its monomial after the factors.
        pc.facteurs += monome(t.front());
        if (!(c == 1.0 && !pc.facteurs.empty())) pc.coefficient = platform::TexteDouble(c);
        return pc;
    }
    if (TermesNegatifsMajoritaires()) {
        pc.signe = "-";
        ChangerDeSigne();
    } else if (pc.facteurs.empty() && !parenthesesToujours) {
        parentheses = false;
    }
    std::string somme;
    for (const CTermeFP& terme : t) {
        platform::Cede();
        double c = terme.v;
        if (c == 0.0) continue;
        if (c > 0) {
            somme += "+ ";
        } else {
            somme += "- ";
            c = -c;
        }
        // The coefficient, unless it is 1 before a monomial; then the monomial.
        bool variable = false;
        for (size_t m = 0; m < x.size() && !variable; ++m) variable = terme.p[m] > 0;
        if (!variable || c != 1.0) {
            somme += platform::TexteDouble(c);
            somme += ' ';
        }
        ajouterMonome(terme, somme);
    }
    if (!somme.empty() && somme.front() == '+') somme.erase(0, 1);
    if (!somme.empty() && somme.front() == ' ') somme.erase(0, 1);
    if (!somme.empty() && somme.back() == ' ') somme.pop_back();
    pc.somme = parentheses ? "(" + somme + ")" : somme;
    return pc;
}

std::string CFormePolynomiale::Texte1() {
    Pieces pc = PiecesTexte(false);
    if (pc.nul) return "0";
    if (pc.nombre) return pc.coefficient;
    return pc.signe + CoefficientEtFacteurs(pc.coefficient, pc.facteurs) + pc.somme;
}

std::string CFormePolynomiale::Texte() const { return Clone()->Texte1(); }

std::string CFormePolynomiale::TexteProduitParJ() const {
    // Written from a copy, as Texte is: printing never changes the form.
    Pieces pc = Clone()->PiecesTexte(true);
    if (pc.nul) return "0";
    if (pc.nombre) return pc.coefficient + " " + NotationJ();
    std::string s = pc.signe + pc.coefficient;
    if (!s.empty()) s += " ";
    s += NotationJ();
    if (!pc.facteurs.empty() || !pc.somme.empty()) s += " " + pc.facteurs + pc.somme;
    return s;
}

std::string CFormePolynomiale::TexteDuCarre() const {
    const size_t n = t.size(), f = facteur.size(), m = x.size();
    if (m == 0 && n == 1 && f == 0) {
        const double c = t.front().v;
        return platform::TexteDouble(c * c);
    }
    if (EstUneFPIdentiquementNulle()) return "0";
    if (n == 1 && std::fabs(t.front().v) == 1.0) {
        if (f == 1 && m == 0 && exposantFacteur[0] > 0)
            return facteur[0]->Notation() + "^" + platform::TexteEntier(2LL * exposantFacteur[0]);
        if (f == 0 && m == 1 && t.front().p[0] > 0)
            return x[0]->Notation() + "^" + platform::TexteEntier(2LL * t.front().p[0]);
    }
    // Written from a copy, as Texte is: printing never changes the form.
    return "(" + Clone()->Texte1() + ")^2";
}

std::string CFormePolynomiale::TexteOld() const {
    std::string s;
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        s += facteur[i]->Notation();
        if (exposantFacteur[i] > 1) s += "^" + platform::TexteEntier(exposantFacteur[i]);
        s += " ";
    }
    s += "(";
    for (size_t k = 0; k < t.size(); ++k) {
        platform::Cede();
        const CTermeFP& terme = t[k];
        const bool variable = !terme.EstUnTermeConstant();
        if (variable && terme.v == -1.0) {
            s += "- ";
        } else if (variable && terme.v == 1.0) {
            if (k > 0) s += "+ ";
        } else if (terme.v < 0) {
            s += "- " + platform::TexteDouble(-terme.v) + " ";
        } else {
            s += "+ " + platform::TexteDouble(terme.v) + " ";
        }
        for (size_t j = 0; j < x.size(); ++j) {
            if (terme.p[j] > 0) {
                s += x[j]->Notation();
                if (terme.p[j] > 1) s += "^" + platform::TexteEntier(terme.p[j]);
                s += " ";
            }
        }
    }
    return s + ")";
}
