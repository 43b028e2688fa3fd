// The texts of a form: the linear formula text, its product by j, its square, and
// the old listing text.
#include "algebra/CFormePolynomiale.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleTextesBornes.h"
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
// 20, 2E1 too, and 2Ex no number at all); where the first factor is raised to a power,
// the typesetter would take the coefficient into the power's base (2R1^2 is set as
// (2R1)^2): a blank keeps the two apart.
std::string CoefficientEtFacteurs(const std::string& coefficient, const std::string& facteurs) {
    if (coefficient.empty() || facteurs.empty()) return coefficient + facteurs;
    const bool puissance = facteurs.substr(0, facteurs.find(' ')).find('^') != std::string::npos;
    if (!puissance && facteurs.front() != 'e' && facteurs.front() != 'E') return coefficient + facteurs;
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
        platform::CedeParPas();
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

// ------------------------------------------------- texts read without a copy

// What PiecesTexte finds in a copy of the form, the form itself only read: the copy's
// factoring (FactoriserVariables: each variable that every term holds taken out to its
// smallest exponent, the last term's for the first variable, and dropped from the
// variables when that was its degree; the factored part then merged with the form's
// own), its sign, and the pieces but the sum.
struct CFormePolynomiale::Lecture {
    Pieces pc;
    std::vector<int32_t> sortis;  // per variable, the exponent taken out
    std::vector<char> gardee;     // per variable, still a variable of the copy
    bool somme = false;           // a sum of terms follows the pieces (EcrireSomme)
    bool parentheses = true;
    bool negatif = false;         // the copy's coefficients are the opposites of the form's
};

CFormePolynomiale::Lecture CFormePolynomiale::Lire(bool parenthesesToujours, bool oppose) const {
    Lecture l;
    Pieces& pc = l.pc;
    const size_t nv = x.size();
    l.sortis.assign(nv, 0);
    l.gardee.assign(nv, 1);
    // The copy's factoring.
    CFormePolynomiale sortis;
    if (!t.empty()) {
        std::vector<int32_t> minimum(t.back().p.begin(), t.back().p.begin() + static_cast<std::ptrdiff_t>(nv));
        bool reste = false;
        for (size_t m = 1; m < nv; ++m) reste = reste || minimum[m] > 0;
        for (size_t k = 0; reste && k + 1 < t.size(); ++k) {
            platform::CedeParPas();
            const int32_t* p = t[k].p.data();
            for (size_t m = 1; m < nv; ++m)
                if (p[m] < minimum[m]) minimum[m] = p[m];
        }
        for (size_t m = nv; m-- > 0;) {
            const int32_t e = minimum[m];
            if (e <= 0) continue;
            sortis.facteur.push_back(x[m]);
            sortis.exposantFacteur.push_back(e);
            l.sortis[m] = e;
            if (d[m] - e == 0) l.gardee[m] = 0;
        }
    }
    CFormePolynomiale facteurs;
    facteurs.facteur = facteur;
    facteurs.exposantFacteur = exposantFacteur;
    facteurs.MultiplierParFacteursDe(sortis);
    if (EstUneFPIdentiquementNulle()) {
        pc.nul = true;
        return l;
    }
    bool variables = false;
    for (size_t m = 0; m < nv && !variables; ++m) variables = l.gardee[m] != 0;
    if (!variables && t.size() == 1 && facteurs.facteur.empty()) {
        pc.nombre = true;
        pc.coefficient = platform::TexteDouble(oppose ? -t.front().v : t.front().v);
        return l;
    }
    for (int i = facteurs.NombreFacteurs(); i >= 1; --i)
        if (facteurs.exposantFacteur[Z(i)] > 0)
            pc.facteurs += TextePuissance(*facteurs.facteur[Z(i)], facteurs.exposantFacteur[Z(i)]);
    if (t.size() == 1) {
        double c = oppose ? -t.front().v : t.front().v;
        if (c < 0) {
            pc.signe = "-";
            c = -c;
        }
        const int32_t* p = t.front().p.data();
        for (size_t m = 0; m < nv; ++m) {
            if (!l.gardee[m]) continue;
            const int32_t e = p[m] - l.sortis[m];
            if (e > 0) pc.facteurs += TextePuissance(*x[m], e);
        }
        if (!(c == 1.0 && !pc.facteurs.empty())) pc.coefficient = platform::TexteDouble(c);
        return l;
    }
    // The copy's negative coefficients: the form's positive ones for its opposite.
    int negatifs = 0;
    for (const CTermeFP& terme : t) {
        platform::CedeParPas();
        if (oppose ? terme.v > 0.0 : terme.v < 0.0) ++negatifs;
    }
    l.negatif = oppose;
    if (NombreTermes() - negatifs < negatifs) {
        pc.signe = "-";
        l.negatif = !oppose;
    } else if (pc.facteurs.empty() && !parenthesesToujours) {
        l.parentheses = false;
    }
    l.somme = true;
    return l;
}

namespace {
thread_local std::size_t tTermesEcrits = SIZE_MAX;
} // namespace

CFormePolynomiale::TexteBorne::TexteBorne(std::size_t termes) : precedente_(tTermesEcrits) { tTermesEcrits = termes; }

CFormePolynomiale::TexteBorne::~TexteBorne() { tTermesEcrits = precedente_; }

std::size_t CFormePolynomiale::TexteBorne::Termes() { return tTermesEcrits; }

void CFormePolynomiale::VerifierSommeBornee() const {
    const int auPlus = ModuleTextesBornes::TermesAuPlus();
    if (auPlus <= 0 || t.size() <= static_cast<size_t>(auPlus)) return;
    long long termes = 0;
    for (const CTermeFP& terme : t)
        if (terme.v != 0.0) ++termes;
    ModuleTextesBornes::VerifierSomme(termes);
}

void CFormePolynomiale::EcrireSomme(const Lecture& l, std::string& s) const {
    VerifierSommeBornee();
    const size_t nv = x.size();
    // The variables that the copy keeps and their texts, made once for all the terms.
    std::vector<size_t> gardees;
    std::vector<std::string> textes;
    for (size_t m = 0; m < nv; ++m) {
        if (!l.gardee[m]) continue;
        gardees.push_back(m);
        textes.push_back(TexteLitteral(*x[m]));
    }
    if (l.parentheses) s += '(';
    bool premier = true;
    std::size_t ecrits = 0;
    const std::size_t borne = tTermesEcrits;
    for (const CTermeFP& terme : t) {
        platform::CedeParPas();
        double c = l.negatif ? -terme.v : terme.v;
        if (c == 0.0) continue;
        if (ecrits++ == borne) break;
        if (c > 0) {
            if (!premier) s += "+ ";
        } else {
            s += "- ";
            c = -c;
        }
        premier = false;
        const int32_t* p = terme.p.data();
        // The coefficient, unless it is 1 before a monomial; then the monomial.
        bool variable = false;
        for (size_t g = 0; g < gardees.size() && !variable; ++g) variable = p[gardees[g]] - l.sortis[gardees[g]] > 0;
        if (!variable || c != 1.0) {
            s += platform::TexteDouble(c);
            s += ' ';
        }
        for (size_t g = 0; g < gardees.size(); ++g) {
            const int32_t e = p[gardees[g]] - l.sortis[gardees[g]];
            if (e <= 0) continue;
            s += textes[g];
            if (e > 1) {
                s += '^';
                s += platform::TexteEntier(e);
            }
            s += ' ';
        }
    }
    if (!premier && !s.empty() && s.back() == ' ') s.pop_back();
    if (l.parentheses) s += ')';
}

void CFormePolynomiale::EcrireTexte(std::string& s, bool oppose) const {
    const Lecture l = Lire(false, oppose);
    if (l.pc.nul) {
        s += '0';
        return;
    }
    if (l.pc.nombre) {
        s += l.pc.coefficient;
        return;
    }
    s += l.pc.signe;
    s += CoefficientEtFacteurs(l.pc.coefficient, l.pc.facteurs);
    if (l.somme) EcrireSomme(l, s);
}

void CFormePolynomiale::AjouterTexte(std::string& s, bool oppose) const {
    // A sum that no page shows is given up before its kept text is looked for.
    VerifierSommeBornee();
    MemoireValeur* m = memoire_.p.get();
    // A text cut short is not kept, nor the kept one read for it.
    if (!m || t.size() > tTermesEcrits) {
        EcrireTexte(s, oppose);
        return;
    }
    // The kept text serves while the literals keep the notations it was written with.
    std::vector<std::string> notations;
    notations.reserve(x.size() + facteur.size());
    for (const auto& v : x) notations.push_back(TexteLitteral(*v));
    for (const auto& f : facteur) notations.push_back(TexteLitteral(*f));
    MemoireValeur::Texte& garde = m->textes[oppose ? 1 : 0];
    {
        std::lock_guard<std::mutex> verrou(m->verrou);
        if (garde.fait && garde.notations == notations) {
            s += garde.texte;
            return;
        }
    }
    std::string texte;
    EcrireTexte(texte, oppose);
    s += texte;
    std::lock_guard<std::mutex> verrou(m->verrou);
    garde.notations = std::move(notations);
    garde.texte = std::move(texte);
    garde.fait = true;
}

std::string CFormePolynomiale::Texte() const {
    std::string s;
    AjouterTexte(s);
    return s;
}

std::string CFormePolynomiale::TexteProduitParJ() const {
    // Read as Texte is: printing never changes the form.
    const Lecture l = Lire(true, false);
    const Pieces& pc = l.pc;
    if (pc.nul) return "0";
    if (pc.nombre) return pc.coefficient + " " + NotationJ();
    std::string s = pc.signe + pc.coefficient;
    if (!s.empty()) s += " ";
    s += NotationJ();
    if (!pc.facteurs.empty() || l.somme) {
        s += " " + pc.facteurs;
        if (l.somme) EcrireSomme(l, s);
    }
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
    std::string s = "(";
    AjouterTexte(s);
    return s + ")^2";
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
        platform::CedeParPas();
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
