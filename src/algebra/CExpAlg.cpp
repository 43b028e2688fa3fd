#include "algebra/CExpAlg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "algebra/CDimensionFormuleAC.h"
#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionFP.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CIImpedance.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;

namespace {

const char* const kIncorrecte = "Incorrect expression";
const char* const kErreur = " erreur ";

// Name of an operator from the engine's table.
const std::string& NomOperateur(int32_t code) {
    static const std::string vide;
    if (code < 0 || static_cast<size_t>(code) >= texteOperateur.size()) return vide;
    return texteOperateur[static_cast<size_t>(code)];
}

bool EstComplexe(const CLitteral* l) { return dynamic_cast<const CLitteralComplexe*>(l) != nullptr; }

// A coefficient product: a product whose first factor is a number.
bool EstProduitCoefficient(const CExpAlg& n) {
    return n.operateur == kProduit && !n.operande.empty() && n.operande[0]->nature == kNombre;
}

// Positions in an operand array are counted from 1 in the gathering algorithms.
inline PExpAlg& Op(CExpAlg& n, int k) { return n.operande[static_cast<size_t>(k - 1)]; }
inline void Retirer(CExpAlg& n, int k) {
    n.operande.erase(n.operande.begin() + (k - 1));
}

// The first run of operands of operator `operateur` among the n first operands of a
// sorted operation: its position and its length; false when there is none.
bool PremiereSuite(CExpAlg& e, int n, int32_t operateur, int& debut, int& longueur) {
    debut = 1;
    while (debut <= n && Op(e, debut)->operateur != operateur) ++debut;
    if (debut > n) return false;
    longueur = 0;
    while (debut + longueur <= n && Op(e, debut + longueur)->operateur == operateur) ++longueur;
    return true;
}

// A new literal node for j. The node stands for a factor in j of the same tree, so
// j is an admitted literal here and the table is not asked again.
PExpAlg NouveauJ() {
    PExpAlg j = NouveauNoeud(kLitteral, kAucun);
    j->litteral = leNombreJ;
    errExp = 1;
    return j;
}

// A function node made directly, without the folding rules of ExpFonction.
PExpAlg NoeudFonction(int32_t code, PExpAlg argument) {
    PExpAlg f = NouveauNoeud(kOperation, code);
    argument->estClassee = false;
    f->operande.push_back(std::move(argument));
    return f;
}

// The walk shared by the substitutions: numbers copied, literals by `feuille`,
// sums and products refolded pairwise from the first two operands, a power's base
// substituted and its exponent copied, opposites and inverses rebuilt by their
// builders, functions rebuilt directly (not simplified), other natures by `autre`.
// A leaf that gives no node (a literal the current table refuses, errExp 4) gives
// no tree: the walk stops there and returns nullptr with errExp as it was left.
template <typename Feuille, typename Autre>
PExpAlg Substituer(const CExpAlg& n, Feuille& feuille, Autre& autre) {
    switch (n.nature) {
    case kNombre: return n.Clone();
    case kLitteral: return feuille(n);
    case kOperation: break;
    default: return autre(n);
    }
    if (n.operande.empty()) return n.Clone();
    PExpAlg premier = Substituer(*n.operande[0], feuille, autre);
    if (!premier) return nullptr;
    switch (n.operateur) {
    case kSomme:
    case kProduit: {
        const bool somme = n.operateur == kSomme;
        PExpAlg r = std::move(premier);
        for (size_t k = 1; k < n.operande.size(); ++k) {
            if (k >= 2) platform::Cede();
            PExpAlg t = Substituer(*n.operande[k], feuille, autre);
            if (!t) return nullptr;
            r = somme ? ExpSomme(std::move(r), std::move(t)) : ExpProduit(std::move(r), std::move(t));
        }
        return r;
    }
    case kPuissance: return ExpPuissance(std::move(premier), n.operande[1]->Clone());
    case kOpposee: return ExpOpposee(std::move(premier));
    case kInverse: return ExpInverse(std::move(premier));
    default: return NoeudFonction(n.operateur, std::move(premier));
    }
}

// Structural identity and canonical order. The node's operations of the same names
// call these; the recursion stays here, without a virtual call per node, since no
// derived class changes either.
bool Identiques(const CExpAlg& a, const CExpAlg& b) {
    if (a.nature != b.nature) return false;
    switch (a.nature) {
    case kNombre: return a.nombre == b.nombre;
    case kLitteral: return a.litteral.get() == b.litteral.get();
    case kOperation:
        if (a.operateur != b.operateur || a.operande.size() != b.operande.size()) return false;
        for (size_t k = 0; k < a.operande.size(); ++k)
            if (!Identiques(*a.operande[k], *b.operande[k])) return false;
        return true;
    default: ExpAlgErreurFatale(2);
    }
}

int32_t Comparer(const CExpAlg& r, const CExpAlg& autre) {
    if (r.nature < autre.nature) return -1;
    if (r.nature > autre.nature) return 1;
    switch (r.nature) {
    case kNombre: return 0;
    case kLitteral:
        if (r.litteral.get() == autre.litteral.get()) return 0;
        return r.litteral->ID < autre.litteral->ID ? -1 : 1;
    case kOperation: {
        if (r.operateur < autre.operateur) return -1;
        if (r.operateur > autre.operateur) return 1;
        if (r.operateur == kPuissance) {
            const int32_t c = Comparer(*r.operande[0], *autre.operande[0]);
            if (c != 0) return c;
            const int32_t d = ExposantEntier(r.operande[1]->nombre - autre.operande[1]->nombre);
            return d == 0 ? 0 : (d < 0 ? -1 : 1);
        }
        const size_t n = std::min(r.operande.size(), autre.operande.size());
        for (size_t k = 0; k < n; ++k) {
            const int32_t c = Comparer(*r.operande[k], *autre.operande[k]);
            if (c != 0) return c;
        }
        if (r.operande.size() == autre.operande.size()) return 0;
        return r.operande.size() < autre.operande.size() ? -1 : 1;
    }
    default: ExpAlgErreurFatale(2);
    }
}

PExpAlg CopieNoeud(const CExpAlg& s) {
    PExpAlg c = NouveauNoeud(s.nature, kAucun);
    c->estOrdonnee = s.estOrdonnee;
    c->estClassee = s.estClassee;
    switch (s.nature) {
    case kOperation:
        c->operateur = s.operateur;
        c->operande.reserve(s.operande.size());
        for (const auto& o : s.operande) c->operande.push_back(CopieNoeud(*o));
        break;
    case kLitteral:
        if (!s.litteral) ExpAlgErreurFatale(3);
        c->litteral = s.litteral;
        break;
    case kNombre:
        c->nombre = s.nombre;
        break;
    default:
        break;
    }
    return c;
}

} // namespace

CExpAlg::~CExpAlg() = default;

bool CExpAlg::EstLeNombreJ() const {
    return nature == kLitteral && litteral && litteral.get() == leNombreJ.get();
}

// ------------------------------------------------------------ node basics

PExpAlg CExpAlg::Clone() const {
    PExpAlg c = CopieNoeud(*this);
    errExp = 1;
    return c;
}

std::string CExpAlg::TexteBrut() const {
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

bool CExpAlg::EstIdentiqueA(const CExpAlg& autre) const { return Identiques(*this, autre); }

bool CExpAlg::EstLeNombre(double x) const { return nature == kNombre && nombre == x; }

// -------------------------------------------------------------- evaluation

double CExpAlg::ValeurNumerique() const {
    switch (nature) {
    case kNombre: return nombre;
    case kLitteral:
        if (!litteral) break;
        return litteral->valeur;
    case kOperation: {
        if (operande.empty()) break;
        double x = operande[0]->ValeurNumerique();
        if (errExp != 1) return 0;
        switch (operateur) {
        case kSomme:
        case kProduit:
            for (size_t k = 1; k < operande.size(); ++k) {
                const double v = operande[k]->ValeurNumerique();
                if (errExp != 1) return 0;
                x = operateur == kSomme ? x + v : x * v;
            }
            return x;
        case kOpposee: return -x;
        case kInverse:
            if (x == 0) {
                errExp = 7;
                return 0;
            }
            return 1.0 / x;
        case kPuissance:
            if (operande.size() != 2) break;
            return std::pow(x, operande[1]->nombre);
        case kSin: return std::sin(x);
        case kCos: return std::cos(x);
        case kTan: return std::tan(x);
        case kAtn: return std::atan(x);
        case kLn:
            if (!(x > 0)) {
                errExp = 12;
                return 0;
            }
            return std::log(x);
        case kExp: return std::exp(x);
        case kRacine:
            if (x < 0) {
                errExp = 11;
                return 0;
            }
            return std::sqrt(x);
        case kAbs: return std::fabs(x);
        default: break;
        }
        break;
    }
    default: break;
    }
    errExp = 2;
    return 0;
}

double CExpAlg::ValeurNumeriqueValide() const {
    errExp = 1;
    const double v = ValeurNumerique();
    if (errExp != 1) ExpAlgErreurFatale(errExp);
    // An infinite value is too large a number; a value that is no number is refused
    // the same way rather than handed on.
    if (!std::isfinite(v)) ExpAlgErreurFatale(17);
    return v;
}

// ---------------------------------------------------------- canonical order

int32_t CExpAlg::Comparaison(const CExpAlg& autre) const { return Comparer(*this, autre); }

void CExpAlg::OrdonnerOperandes() {
    if (estOrdonnee || operande.size() <= 1) return;
    platform::Cede();
    // The unclassed operands leave the array; the classed ones keep their order.
    // Comparaison builds nothing, so one scratch list per thread serves every call.
    thread_local std::vector<PExpAlg> nouveaux;
    nouveaux.clear();
    size_t garde = 0;
    for (size_t k = 0; k < operande.size(); ++k) {
        if (operande[k]->estClassee) {
            if (garde != k) operande[garde] = std::move(operande[k]);
            ++garde;
        } else {
            nouveaux.push_back(std::move(operande[k]));
        }
    }
    operande.resize(garde);
    size_t premier = 0;
    if (operande.empty()) {
        operande.push_back(std::move(nouveaux[0]));
        premier = 1;
    }
    // Each one goes in by bisection, after every operand found to come before it.
    for (size_t k = premier; k < nouveaux.size(); ++k) {
        const CExpAlg& p = *nouveaux[k];
        size_t lo = 0;
        size_t hi = operande.size() + 1;
        while (lo + 1 < hi) {
            const size_t mid = (lo + hi) / 2;
            const int32_t c = Comparer(p, *operande[mid - 1]);
            if (c == 0) {
                hi = mid;
                break;
            }
            if (c < 0) hi = mid;
            else lo = mid;
        }
        operande.insert(operande.begin() + static_cast<std::ptrdiff_t>(hi - 1), std::move(nouveaux[k]));
    }
    nouveaux.clear();
    for (auto& o : operande) o->estClassee = true;
    estOrdonnee = true;
}

// ------------------------------------------------------ sums: cancellation

void CExpAlg::ReductionSommeOperandesOpposes() {
    int n = NombreOperandes();
    int p = 0, k = 0;
    if (!PremiereSuite(*this, n, kOpposee, p, k)) return;
    int i = p;
    while (k > 0) {
        const CExpAlg& x = *Op(*this, i)->operande[0];
        int trouve = 0;
        if (x.nature == kLitteral) {
            for (int j = 1; j < p; ++j)
                if (Op(*this, j)->EstIdentiqueA(x)) {
                    trouve = j;
                    break;
                }
            if (trouve) {
                Retirer(*this, i);
                Retirer(*this, trouve);
                --i;
                --p;
                n -= 2;
            } else {
                ++i;
            }
        } else {
            for (int j = i + k; j <= n; ++j)
                if (Op(*this, j)->EstIdentiqueA(x)) {
                    trouve = j;
                    break;
                }
            if (trouve) {
                Retirer(*this, trouve);
                Retirer(*this, i);
                n -= 2;
            } else {
                ++i;
            }
        }
        --k;
    }
}

// -------------------------------------------------- sums: like terms gathered

namespace {

// The part of a term that must match: its operands from the second on, for a
// coefficient product P of size m, against a product Q of size m - 1.
bool ResteEgalProduit(const CExpAlg& p, const CExpAlg& q) {
    if (q.operateur != kProduit || q.operande.size() + 1 != p.operande.size()) return false;
    for (size_t j = 0; j < q.operande.size(); ++j)
        if (!q.operande[j]->EstIdentiqueA(*p.operande[j + 1])) return false;
    return true;
}

// Two coefficient products of the same size whose operands from the second on match.
bool Semblables(const CExpAlg& a, const CExpAlg& b) {
    if (a.operande.size() != b.operande.size()) return false;
    for (size_t j = 1; j < a.operande.size(); ++j)
        if (!a.operande[j]->EstIdentiqueA(*b.operande[j])) return false;
    return true;
}

} // namespace

void CExpAlg::FactorisationNumeriqueSomme() {
    int n = NombreOperandes();
    // Phase 1: identical neighbours are doubled.
    for (int i = 2; i <= n; ++i) {
        if (!Op(*this, i - 1)->EstIdentiqueA(*Op(*this, i))) continue;
        PExpAlg deux = ExpNombre(2.0);
        Op(*this, i - 1)->estClassee = false;
        PExpAlg double_ = ExpProduit(std::move(deux), std::move(Op(*this, i - 1)));
        Op(*this, i - 1) = std::move(double_);
        Retirer(*this, i);
        --n;
        estOrdonnee = false;
        Op(*this, i - 1)->estClassee = false;
    }
    // Phase 2: the doubled terms go to their places.
    OrdonnerOperandes();
    if (n < 2) return;
    // Phase 3: the run of coefficient products, positions s to e.
    int s = 1;
    while (s <= n && !EstProduitCoefficient(*Op(*this, s))) ++s;
    if (s > n) return;
    int e = s;
    while (e < n && EstProduitCoefficient(*Op(*this, e + 1))) ++e;
    // Phase 4: like neighbours within the run fold into the leftmost.
    if (s < e) {
        int i = s;
        while (i < e) {
            CExpAlg& a = *Op(*this, i);
            const CExpAlg& b = *Op(*this, i + 1);
            if (!Semblables(a, b)) {
                ++i;
                continue;
            }
            CExpAlg& coef = *a.operande[0];
            coef.nombre = NombreReplie(coef.nombre + b.operande[0]->nombre);
            if (coef.nombre == 0) {
                Retirer(*this, i + 1);
                Retirer(*this, i);
                e -= 2;
                n -= 2;
            } else {
                Retirer(*this, i + 1);
                --e;
                --n;
            }
        }
    }
    if (n < 2) return;
    // Phase 5: a single term before or after the run folds into its member.
    int i = s;
    while (i <= e) {
        CExpAlg& p = *Op(*this, i);
        const double c = p.operande[0]->nombre;
        const int m = p.NombreOperandes();
        int q = 0;
        double nouveau = 0;
        if (m == 2) {
            const CExpAlg& r = *p.operande[1];
            for (int k = 1; k < s && !q; ++k) {
                const CExpAlg& t = *Op(*this, k);
                if (t.operateur == kOpposee && t.operande[0]->EstIdentiqueA(r)) q = k;
            }
            if (q) {
                nouveau = c - 1;
            } else {
                const bool avant = r.nature == kLitteral || r.operateur == kOpposee;
                const int de = avant ? 1 : e + 1;
                const int a = avant ? s - 1 : n;
                for (int k = de; k <= a && !q; ++k)
                    if (Op(*this, k)->EstIdentiqueA(r)) q = k;
                nouveau = c + 1;
            }
        } else {
            for (int k = 1; k < s && !q; ++k) {
                const CExpAlg& t = *Op(*this, k);
                if (t.operateur == kOpposee && ResteEgalProduit(p, *t.operande[0])) q = k;
            }
            if (q) {
                nouveau = c - 1;
            } else {
                for (int k = e + 1; k <= n && !q; ++k) {
                    const CExpAlg& t = *Op(*this, k);
                    if (t.operateur > kProduit) break;
                    if (t.operateur < kProduit) ExpAlgErreurFatale(2);
                    if (ResteEgalProduit(p, t)) q = k;
                }
                nouveau = c + 1;
            }
        }
        if (!q) {
            ++i;
            continue;
        }
        p.operande[0]->nombre = NombreReplie(nouveau);
        const bool nul = p.operande[0]->nombre == 0;
        if (q < s) {
            if (nul) {
                Retirer(*this, i);
                Retirer(*this, q);
                e -= 2;
                n -= 2;
                --i;
            } else {
                Retirer(*this, q);
                --e;
                --n;
            }
            --s;
        } else {
            if (nul) {
                Retirer(*this, q);
                Retirer(*this, i);
                --e;
                n -= 2;
            } else {
                Retirer(*this, q);
                --n;
                ++i;
            }
        }
    }
}

// -------------------------------------------------- products: inverses cancelled

void CExpAlg::ReductionProduitOperandesInverses() {
    int n = NombreOperandes();
    int f = 0, longueur = 0;
    if (!PremiereSuite(*this, n, kInverse, f, longueur)) return;
    int p = f;
    for (int t = 0; t < longueur; ++t) {
        const CExpAlg& u = *Op(*this, p)->operande[0];
        int trouve = 0;
        if (u.nature == kLitteral) {
            for (int k = 1; k < f && !trouve; ++k)
                if (Op(*this, k)->EstIdentiqueA(u)) trouve = k;
            if (trouve) {
                Retirer(*this, p);
                Retirer(*this, trouve);
                --f;
                --p;
                n -= 2;
            } else {
                ++p;
            }
        } else {
            int fin = p;
            while (fin < n && Op(*this, fin + 1)->operateur == kInverse) ++fin;
            for (int k = fin + 1; k <= n && !trouve; ++k)
                if (Op(*this, k)->EstIdentiqueA(u)) trouve = k;
            if (trouve) {
                Retirer(*this, trouve);
                Retirer(*this, p);
                n -= 2;
            } else {
                ++p;
            }
        }
    }
}

// ------------------------------------------------ products: like factors gathered

namespace {

bool EstPuissanceDeLitteral(const CExpAlg& n) {
    return n.operateur == kPuissance && n.operande[0]->nature == kLitteral;
}
bool EstInverseDePuissance(const CExpAlg& n) {
    return n.operateur == kInverse && n.operande[0]->operateur == kPuissance;
}
bool EstLitteralDe(const CExpAlg& n, const CLitteral* l) {
    return n.nature == kLitteral && n.litteral.get() == l;
}
bool EstInverseDeLitteralDe(const CExpAlg& n, const CLitteral* l) {
    return n.operateur == kInverse && EstLitteralDe(*n.operande[0], l);
}

} // namespace

void CExpAlg::FactorisationNumeriqueProduit() {
    int n = NombreOperandes();
    // Pass 1: identical neighbours that are literals or inverses are squared.
    int i = 1;
    while (i < n) {
        CExpAlg& a = *Op(*this, i);
        if (!a.EstIdentiqueA(*Op(*this, i + 1))) {
            ++i;
            continue;
        }
        if (a.nature == kLitteral) {
            Op(*this, i) = ExpPuissance(std::move(Op(*this, i)), ExpNombre(2));
        } else if (a.operateur == kInverse) {
            a.operande[0] = ExpPuissance(std::move(a.operande[0]), ExpNombre(2));
        } else {
            ++i;
            continue;
        }
        Retirer(*this, i + 1);
        Op(*this, i)->estClassee = false;
        estOrdonnee = false;
        --n;
    }
    if (n == 1) return;
    // Pass 2: neighbouring powers of one base add their exponents.
    OrdonnerOperandes();
    i = 1;
    while (i < n) {
        CExpAlg& a = *Op(*this, i);
        const CExpAlg& b = *Op(*this, i + 1);
        if (a.operateur == kPuissance && b.operateur == kPuissance &&
            a.operande[0]->EstIdentiqueA(*b.operande[0])) {
            a.operande[1]->nombre += b.operande[1]->nombre;
        } else if (EstInverseDePuissance(a) && EstInverseDePuissance(b) &&
                   a.operande[0]->operande[0]->EstIdentiqueA(*b.operande[0]->operande[0])) {
            a.operande[0]->operande[1]->nombre += b.operande[0]->operande[1]->nombre;
        } else {
            ++i;
            continue;
        }
        Retirer(*this, i + 1);
        --n;
    }
    if (n == 1) return;
    FactorisationNumeriqueExposants();
    OrdonnerOperandes();
    FactorisationNumeriqueExposantsInverses();
    OrdonnerOperandes();
}

void CExpAlg::FactorisationNumeriqueExposants() {
    const int n0 = NombreOperandes();
    int f = 1;
    while (f <= n0 && Op(*this, f)->operateur != kPuissance) ++f;
    if (f > n0) return;
    int g = f;
    while (g < n0 && Op(*this, g + 1)->operateur == kPuissance) ++g;
    for (int p = f; p <= g; ++p) {
        CExpAlg& puissance = *Op(*this, p);
        if (!EstPuissanceDeLitteral(puissance)) continue;
        const CLitteral* l = puissance.operande[0]->litteral.get();
        double& a = puissance.operande[1]->nombre;
        int q = 0;
        for (int k = 1; k < f && !q; ++k) {
            CExpAlg& cand = *Op(*this, k);
            if (EstLitteralDe(cand, l)) {
                // x^a * x
                a += 1;
                q = k;
            } else if (EstInverseDeLitteralDe(cand, l)) {
                // x^a * 1/x
                const int32_t d = ExposantEntier(a - 1);
                if (d < 2) Op(*this, p) = std::move(cand.operande[0]);
                else a -= 1;
                q = k;
            } else if (cand.operateur == kInverse && EstPuissanceDeLitteral(*cand.operande[0]) &&
                       EstLitteralDe(*cand.operande[0]->operande[0], l)) {
                // x^a * 1/x^b. The converted difference decides the case; the
                // exponent kept is the real difference, which a saturated conversion
                // of huge exponents would not give back.
                CExpAlg& interieure = *cand.operande[0];
                double& b = interieure.operande[1]->nombre;
                const int32_t d = ExposantEntier(a - b);
                if (d == 0) continue;
                if (d >= 2) {
                    a -= b;
                } else if (d == 1) {
                    Op(*this, p) = std::move(puissance.operande[0]);
                } else if (d == -1) {
                    PExpAlg q_ = Op(*this, k);
                    q_->operande[0] = std::move(puissance.operande[0]);
                    Op(*this, p) = std::move(q_);
                } else {
                    b -= a;
                    PExpAlg q_ = Op(*this, k);
                    Op(*this, p) = std::move(q_);
                }
                q = k;
            }
        }
        if (!q) continue;
        Op(*this, p)->estClassee = false;
        estOrdonnee = false;
        Retirer(*this, q);
        --f;
        --g;
        --p;
    }
}

void CExpAlg::FactorisationNumeriqueExposantsInverses() {
    const int n0 = NombreOperandes();
    int f = 1;
    while (f <= n0 && !EstInverseDePuissance(*Op(*this, f))) ++f;
    if (f > n0) return;
    int g = f;
    while (g < n0 && EstInverseDePuissance(*Op(*this, g + 1))) ++g;
    for (int p = f; p <= g; ++p) {
        CExpAlg& inverse = *Op(*this, p);
        CExpAlg& puissance = *inverse.operande[0];
        if (puissance.operande[0]->nature != kLitteral) continue;
        const CLitteral* l = puissance.operande[0]->litteral.get();
        double& a = puissance.operande[1]->nombre;
        int q = 0;
        for (int k = 1; k < f && !q; ++k) {
            CExpAlg& cand = *Op(*this, k);
            if (EstLitteralDe(cand, l)) {
                // x * 1/x^a
                const int32_t d = ExposantEntier(a - 1);
                if (d < 2) {
                    PExpAlg x = Op(*this, k);
                    x->estClassee = false;
                    inverse.operande[0] = std::move(x);
                } else {
                    a -= 1;
                }
                q = k;
            } else if (EstInverseDeLitteralDe(cand, l)) {
                // 1/x * 1/x^a
                a += 1;
                q = k;
            }
        }
        if (!q) continue;
        inverse.estClassee = false;
        estOrdonnee = false;
        Retirer(*this, q);
        --f;
        --g;
        --p;
    }
}

// ------------------------------------------------------------ listing text

std::string CExpAlg::Texte(bool compact) const {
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
        std::string t = "(" + operande[0]->Texte(false);
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kOpposee && o.operande.size() == 1) t += "-" + o.operande[0]->Texte(false);
            else t += "+" + o.Texte(false);
        }
        return t + ")";
    }
    case kOpposee:
        if (n != 1) return kErreur;
        return "-" + operande[0]->Texte(false);
    case kProduit: {
        if (n < 2) return kIncorrecte;
        std::string t = operande[0]->Texte(false);
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kInverse && o.operande.size() == 1) t += "/" + o.operande[0]->Texte(false);
            else t += (compact ? " " : "*") + o.Texte(false);
        }
        return t;
    }
    case kInverse:
        if (n != 1) return kErreur;
        return "1/" + operande[0]->Texte(false);
    case kPuissance:
        if (n != 2) return kIncorrecte;
        return operande[0]->Texte(false) + NomOperateur(kPuissance) + operande[1]->Texte(false);
    default: return kIncorrecte;
    }
}

// ------------------------------------------------------------------ queries

bool CExpAlg::ContientUnInverse() const {
    if (nature != kOperation) return false;
    if (operateur == kInverse) return true;
    for (const auto& o : operande)
        if (o->ContientUnInverse()) return true;
    return false;
}

bool CExpAlg::ContientUneFonctionMath() const {
    if (nature != kOperation) return false;
    if (EstUnOperateurDeFonction(operateur)) return true;
    for (const auto& o : operande)
        if (o->ContientUneFonctionMath()) return true;
    return false;
}

bool CExpAlg::ContientLeLitteral(const std::shared_ptr<CLitteral>& l) const {
    if (nature == kLitteral) return litteral.get() == l.get();
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientLeLitteral(l)) return true;
    return false;
}

bool CExpAlg::ContientUnLitteralDeNatureVarInconnue() const {
    if (nature == kLitteral) return litteral && litteral->nature == 3;
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralDeNatureVarInconnue()) return true;
    return false;
}

int32_t CExpAlg::Longueur() const {
    if (nature != kOperation) return 1;
    return static_cast<int32_t>(operande.size()) + 1;
}

int32_t CExpAlg::Complexite() const {
    if (nature == kNombre) return 1;
    if (nature == kLitteral) return 2;
    return static_cast<int32_t>(operande.size()) + 3;
}

bool CExpAlg::ContientUnLitteralAvecFraction() const {
    if (nature == kLitteral) return litteral && litteral->formuleFraction != nullptr;
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralAvecFraction()) return true;
    return false;
}

int32_t CExpAlg::NombreLitteraux() const {
    if (nature == kLitteral) return 1;
    int32_t total = 0;
    if (nature == kOperation)
        for (const auto& o : operande) total += o->NombreLitteraux();
    return total;
}

std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>>
CExpAlg::LitterauxContenusDansExpression() const {
    auto d = std::make_shared<platform::Dictionary<std::shared_ptr<CLitteral>>>();
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    AjouterLitterauxDansListe(*d);
    return d;
}

void CExpAlg::AjouterLitterauxDansListe(
    platform::Dictionary<std::shared_ptr<CLitteral>>& liste) const {
    if (nature == kLitteral) {
        if (litteral) liste.SetValue(litteral->Notation(), litteral);
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->AjouterLitterauxDansListe(liste);
    }
}

bool CExpAlg::ContientUnLitteralDeLaListe(const CListeLitteraux& liste) const {
    if (nature == kLitteral) return liste.Contient(litteral);
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralDeLaListe(liste)) return true;
    return false;
}

void CExpAlg::LitterauxDeNatureVarInconnueDansExpression(CListeLitteraux& liste) const {
    if (nature == kLitteral) {
        if (litteral && litteral->nature == 3) liste.Ajouter(litteral, true);
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->LitterauxDeNatureVarInconnueDansExpression(liste);
    }
}

void CExpAlg::ReferencesLitterauxComposes(platform::Dictionary<std::string>* references) const {
    if (!references) return;
    if (nature == kLitteral) {
        if (dynamic_cast<const CLitteralCompose*>(litteral.get()))
            references->SetValue(litteral->Notation(), litteral->Notation());
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->ReferencesLitterauxComposes(references);
    }
}

bool CExpAlg::ContientUnLitteralComposeAvecUniteInconnue(bool ac) const {
    if (nature == kLitteral) {
        const auto* compose = dynamic_cast<const CLitteralCompose*>(litteral.get());
        if (!compose) return false;
        return ac ? !CDimensionFormuleAC::UniteConnue(compose->unite)
                  : !CDimensionFormuleCC::UniteConnue(compose->unite);
    }
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralComposeAvecUniteInconnue(ac)) return true;
    return false;
}

bool CExpAlg::ContientUnLitteralComplexe() const {
    if (nature == kLitteral) return EstComplexe(litteral.get());
    if (nature != kOperation) return false;
    for (const auto& o : operande) {
        if (o->ContientUnLitteralComplexe()) return true;
        platform::Cede();
    }
    return false;
}

std::shared_ptr<CLitteral> CExpAlg::ContientUnLitteralAbsentDeLaListe(
    const CListeLitteraux& liste) const {
    if (nature == kLitteral) return liste.Contient(litteral) ? nullptr : litteral;
    if (nature != kOperation) return nullptr;
    for (const auto& o : operande) {
        if (auto l = o->ContientUnLitteralAbsentDeLaListe(liste)) return l;
        platform::Cede();
    }
    return nullptr;
}

std::shared_ptr<CLitteral> CExpAlg::LitteralDeGrandeurDonneeDansExpression(int32_t grandeur) const {
    if (nature == kLitteral)
        return litteral && litteral->grandeur == grandeur ? litteral : nullptr;
    if (nature != kOperation) return nullptr;
    for (const auto& o : operande) {
        if (auto l = o->LitteralDeGrandeurDonneeDansExpression(grandeur)) return l;
        platform::Cede();
    }
    return nullptr;
}

// --------------------------------------------------- dimensional homogeneity

namespace {

void DimensionDeLUnite(const std::string& unite, CDimensionFormuleCC& d) {
    // Siemens is told from seconds by its exact capital.
    if (platform::TexteEgal(unite, "A")) d.SetIntensite();
    else if (platform::TexteEgal(unite, "V")) d.SetTension();
    else if (platform::TexteEgal(unite, ConstantesApp::gOhm)) d.SetResistance();
    else if (unite == "S") d.SetSiemens();
    else if (platform::TexteEgal(unite, "W")) d.SetWatt();
    else d.SetSansDimension();
}

} // namespace

bool CExpAlg::EstHomogeneA(CDimensionFormuleCC& d) const {
    d.SetSansDimension();
    if (nature == kNombre) return true;
    if (nature == kLitteral) {
        DimensionDeLUnite(litteral ? litteral->unite : std::string(), d);
        return true;
    }
    auto e = std::make_shared<CDimensionFormuleCC>();
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    if (EstUnOperateurDeFonction(operateur)) {
        if (operande.size() == 1 && operande[0]->EstHomogeneA(*e) && e->EstSansDimension()) {
            d.SetSansDimension();
            return true;
        }
        return false;
    }
    switch (operateur) {
    case kSomme: {
        CAssertion::CodeCorrect(!operande.empty(), CodeAssertion::kPrecondition);
        if (!operande[0]->EstHomogeneA(*e)) return false;
        d.Copier(*e);
        for (size_t k = 1; k < operande.size(); ++k)
            if (!operande[k]->EstHomogeneA(*e) || !d.IdentiqueA(*e)) return false;
        return true;
    }
    case kOpposee:
        if (operande.empty() || !operande[0]->EstHomogeneA(*e)) return false;
        d.Copier(*e);
        return true;
    case kProduit:
        for (const auto& o : operande) {
            if (!o->EstHomogeneA(*e)) return false;
            d.MultiplierPar(*e);
        }
        return true;
    case kInverse:
        if (operande.empty() || !operande[0]->EstHomogeneA(*e)) return false;
        e->Inverser();
        d.Copier(*e);
        return true;
    case kPuissance:
        if (operande.size() != 2 || !operande[0]->EstHomogeneA(*e)) return false;
        e->EleverALaPuissance(ExposantEntier(operande[1]->nombre));
        d.Copier(*e);
        return true;
    default:
        CAssertion::CodeCorrect(false, CodeAssertion::kPrecondition);
        return false;
    }
}

// ------------------------------------------------------------- substitutions

PExpAlg CExpAlg::RemplacerVariableLieeParFormuleDefinition(const std::shared_ptr<CLitteral>& l) const {
    auto feuille = [&l](const CExpAlg& n) -> PExpAlg {
        if (n.litteral.get() != l.get()) return n.Clone();
        CAssertion::CodeCorrect(l->formuleDefinition != nullptr, CodeAssertion::kPrecondition);
        return l->formuleDefinition->Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(*this, feuille, autre);
}

namespace {

// Bound variables are followed through their formulas; `chaine` holds the ones being
// followed, so that a formula leading back to one of them leaves that leaf as it is.
PExpAlg RemplacerParFormules(const CExpAlg& racine, std::vector<const CLitteral*>& chaine) {
    auto feuille = [&chaine](const CExpAlg& n) -> PExpAlg {
        const CLitteral* l = n.litteral.get();
        if (l && l->nature == 2 && l->formule) {
            for (const CLitteral* c : chaine)
                if (c == l) return n.Clone();
            chaine.push_back(l);
            PExpAlg r = RemplacerParFormules(*l->formule, chaine);
            chaine.pop_back();
            return r;
        }
        if (l && l->nature == 3 && l->formule) return l->formule->Clone();
        return n.Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(racine, feuille, autre);
}

} // namespace

PExpAlg CExpAlg::RemplacerVariablesParFormules() const {
    std::vector<const CLitteral*> chaine;
    return RemplacerParFormules(*this, chaine);
}

PExpAlg CExpAlg::RemplacerVariablesLieesParFormulesOld() const { return nullptr; }

PExpAlg CExpAlg::RemplacerInconnuesParFormules() const {
    auto feuille = [](const CExpAlg& n) -> PExpAlg {
        const CLitteral& l = *n.litteral;
        if (l.nature == 1) return n.Clone();
        if (l.nature == 3) {
            CAssertion::CodeCorrect(l.formule != nullptr, "16020621");
            return l.formule->Clone();
        }
        CAssertion::CodeCorrect(false, "16020620");
        return nullptr;
    };
    auto autre = [](const CExpAlg&) -> PExpAlg {
        CAssertion::CodeCorrect(false, "16020622");
        return nullptr;
    };
    return Substituer(*this, feuille, autre);
}

PExpAlg CExpAlg::RemplacerImpedancesParFormules(const CGroupeImpedances& groupe) const {
    auto feuille = [&groupe](const CExpAlg& n) -> PExpAlg {
        if (n.litteral && groupe.Contient(n.litteral->Notation()))
            return groupe.Impedance(n.litteral->Notation())->FormuleImpedance();
        return n.Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(*this, feuille, autre);
}

PExpAlg CExpAlg::RemplacerLitterauxComplexesParModule() const {
    auto feuille = [](const CExpAlg& n) -> PExpAlg {
        const auto* c = dynamic_cast<const CLitteralComplexe*>(n.litteral.get());
        if (!c) return n.Clone();
        CAssertion::CodeCorrect((c->leModule && c->grandeur == 5) || c->grandeur == 2, "0511071");
        // A modulus the current table lacks: nullptr and errExp 4, handed up the walk.
        return ExpLitteral(c->leModule);
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(*this, feuille, autre);
}

// -------------------------------------------------------------- derivative

namespace {

PExpAlg Derivee(const CExpAlg& t, const CLitteral* v) {
    switch (t.nature) {
    case kNombre: return ExpNombre(0);
    case kLitteral: return ExpNombre(t.litteral.get() == v ? 1 : 0);
    case kOperation: break;
    default: ExpAlgErreurFatale(2);
    }
    CAssertion::CodeCorrect(!t.operande.empty(), "3108067");
    const CExpAlg& u = *t.operande[0];
    switch (t.operateur) {
    case kSomme: {
        PExpAlg d = Derivee(u, v);
        for (size_t k = 1; k < t.operande.size(); ++k) {
            platform::Cede();
            d = ExpSomme(std::move(d), Derivee(*t.operande[k], v));
        }
        return d;
    }
    case kOpposee: return ExpOpposee(Derivee(u, v));
    case kProduit: {
        // The product rule: one term per factor, that factor derived, the others copied.
        // A factor of derivative 0 gives no term.
        PExpAlg somme;
        for (size_t i = 0; i < t.operande.size(); ++i) {
            PExpAlg di = Derivee(*t.operande[i], v);
            platform::Cede();
            if (di->EstLeNombre(0)) continue;
            PExpAlg terme;
            for (size_t j = 0; j < t.operande.size(); ++j) {
                PExpAlg f = j == i ? std::move(di) : t.operande[j]->Clone();
                terme = terme ? ExpProduit(std::move(terme), std::move(f)) : std::move(f);
            }
            somme = somme ? ExpSomme(std::move(somme), std::move(terme)) : std::move(terme);
        }
        return somme ? somme : ExpNombre(0);
    }
    default: break;
    }
    // Every remaining rule is a product with the operand's derivative (chain rule).
    PExpAlg du = Derivee(u, v);
    if (du->EstLeNombre(0)) return ExpNombre(0);
    switch (t.operateur) {
    case kInverse:
        // -u'/u^2
        return ExpOpposee(ExpRapport(std::move(du), ExpPuissance(u.Clone(), ExpNombre(2))));
    case kPuissance: {
        // n u^(n-1) u'
        const CExpAlg& n = *t.operande[1];
        PExpAlg puissance = ExpPuissance(u.Clone(), ExpDifference(n.Clone(), ExpNombre(1)));
        return ExpProduit(ExpProduit(n.Clone(), std::move(du)), std::move(puissance));
    }
    case kSin: return ExpProduit(NoeudFonction(kCos, u.Clone()), std::move(du));
    case kCos: return ExpOpposee(ExpProduit(NoeudFonction(kSin, u.Clone()), std::move(du)));
    case kTan:
        // u'/cos(u)^2
        return ExpRapport(std::move(du), ExpPuissance(NoeudFonction(kCos, u.Clone()), ExpNombre(2)));
    case kAtn:
        // u'/(1+u^2)
        return ExpRapport(std::move(du),
                          ExpSomme(ExpNombre(1), ExpPuissance(u.Clone(), ExpNombre(2))));
    case kLn: return ExpRapport(std::move(du), u.Clone());
    case kExp: return ExpProduit(t.Clone(), std::move(du));
    case kRacine:
        // u'/(2 sqrt(u))
        return ExpRapport(std::move(du), ExpProduit(ExpNombre(2), t.Clone()));
    case kAbs:
        // u' |u|/u
        return ExpRapport(ExpProduit(std::move(du), t.Clone()), u.Clone());
    default: ExpAlgErreurFatale(2);
    }
}

} // namespace

PExpAlg CExpAlg::DeriveeParRapportA(const std::shared_ptr<CLitteral>& variable) const {
    return Derivee(*this, variable.get());
}

// --------------------------------------------------------------- j in products

void CExpAlg::ReductionNombreJDansProduit() {
    auto changerSigne = [this]() {
        if (!operande.empty() && operande[0]->nature == kNombre) operande[0]->nombre = -operande[0]->nombre;
        else operande.insert(operande.begin(), ExpNombre(-1));
    };
    const int n = NombreOperandes();
    for (int i = 1; i <= n; ++i) {
        const CExpAlg& f = *Op(*this, i);
        if (f.litteral && f.litteral.get() == leNombreJ.get()) return;
        if (f.operateur == kInverse && f.operande[0]->EstLeNombreJ()) {
            Op(*this, i) = NouveauJ();
            changerSigne();
            OrdonnerOperandes();
            return;
        }
        int k = -1;
        if (f.operateur == kPuissance && f.operande[0]->EstLeNombreJ()) {
            k = ResteExposant(f.operande[1]->nombre, 4);
        } else if (f.operateur == kInverse && f.operande[0]->operateur == kPuissance &&
                   f.operande[0]->operande[0]->EstLeNombreJ()) {
            k = ResteExposant(f.operande[0]->operande[1]->nombre, 4);
            if (k == 1) k = 3;
            else if (k == 3) k = 1;
        }
        switch (k) {
        case 0:
            Retirer(*this, i);
            if (operande.empty()) operande.push_back(ExpNombre(1));
            return;
        case 1:
            Op(*this, i) = NouveauJ();
            OrdonnerOperandes();
            return;
        case 2:
            Retirer(*this, i);
            if (operande.empty()) operande.push_back(ExpNombre(-1));
            else changerSigne();
            return;
        case 3:
            Op(*this, i) = NouveauJ();
            changerSigne();
            OrdonnerOperandes();
            return;
        default:
            platform::Cede();
            break;
        }
    }
}

bool CExpAlg::EstConformeEnJ() const {
    if (nature == kNombre || nature == kLitteral) return true;
    if (nature != kOperation) return false;
    switch (operateur) {
    case kPuissance:
    case kInverse: return operande.empty() || !operande[0]->EstLeNombreJ();
    case kSomme:
    case kOpposee:
    case kProduit:
        for (const auto& o : operande) {
            if (!o->EstConformeEnJ()) return false;
            platform::Cede();
        }
        return true;
    default: return false;
    }
}

PExpAlg CExpAlg::ExpressionSimplifieeEnJ() const {
    if (nature == kNombre || nature == kLitteral) return Clone();
    if (nature != kOperation) {
        CAssertion::CodeCorrect(false, "2305082");
        return nullptr;
    }
    switch (operateur) {
    case kPuissance: {
        if (!operande[0]->EstLeNombreJ()) return Clone();
        const int32_t k = ResteExposant(operande[1]->nombre, 4);
        switch (k) {
        case 0: return ExpNombre(1);
        case 1: return operande[0]->Clone();
        case 2: return ExpNombre(-1);
        default: return ExpOpposee(operande[0]->Clone());
        }
    }
    case kInverse:
        if (operande[0]->EstLeNombreJ()) return ExpOpposee(operande[0]->Clone());
        return ExpRapport(ExpNombre(1), operande[0]->ExpressionSimplifieeEnJ());
    case kProduit:
    case kSomme: {
        PExpAlg r = operande[0]->ExpressionSimplifieeEnJ();
        for (size_t k = 1; k < operande.size(); ++k) {
            PExpAlg s = operande[k]->ExpressionSimplifieeEnJ();
            r = operateur == kProduit ? ExpProduit(std::move(r), std::move(s))
                                      : ExpSomme(std::move(r), std::move(s));
            platform::Cede();
        }
        return r;
    }
    case kOpposee: return ExpOpposee(operande[0]->ExpressionSimplifieeEnJ());
    default:
        CAssertion::CodeCorrect(false, "2305081");
        return nullptr;
    }
}

// ---------------------------------------------------------- sign and soundness

namespace {

char Signe(const CExpAlg& t) {
    switch (t.nature) {
    case kNombre: return t.nombre < 0 ? '-' : '+';
    case kLitteral: {
        const CLitteral* l = t.litteral.get();
        if (!l || EstComplexe(l)) return '?';
        const auto& positifs = gGrandeurSaisieAValeursPositivesSeulement;
        if (l->grandeur >= 0 && static_cast<size_t>(l->grandeur) < positifs.size() &&
            positifs[static_cast<size_t>(l->grandeur)])
            return '+';
        return '?';
    }
    case kOperation: break;
    default: return '?';
    }
    if (t.operande.empty()) return '?';
    switch (t.operateur) {
    case kSomme: {
        const char s1 = Signe(*t.operande[0]);
        if (s1 == '?') return '?';
        for (size_t k = 1; k < t.operande.size(); ++k) {
            if (Signe(*t.operande[k]) != s1) return '?';
            platform::Cede();
        }
        return s1;
    }
    case kOpposee: {
        const char s = Signe(*t.operande[0]);
        return s == '+' ? '-' : (s == '-' ? '+' : '?');
    }
    case kProduit: {
        char s = Signe(*t.operande[0]);
        if (s == '?') return '?';
        for (size_t k = 1; k < t.operande.size(); ++k) {
            const char u = Signe(*t.operande[k]);
            if (u == '?') return '?';
            s = u == s ? '+' : '-';
            platform::Cede();
        }
        return s;
    }
    case kInverse: return Signe(*t.operande[0]);
    case kPuissance:
        if (t.operande.size() != 2) return '?';
        if (ResteExposant(t.operande[1]->nombre, 2) == 0) return '+';
        return Signe(*t.operande[0]);
    case kExp:
    case kRacine:
    case kAbs: return '+';
    default: return '?';
    }
}

} // namespace

std::string CExpAlg::SigneDeLaValeurNumerique() const { return std::string(1, Signe(*this)); }

bool CExpAlg::EstCorrecte() const {
    if (nature == kOperation)
        for (const auto& o : operande) {
            o->EstCorrecte();
            platform::Cede();
        }
    return true;
}

// ------------------------------------------------------- linear formula text

namespace {

bool EntreParentheses(const std::string& t) {
    return !t.empty() && t.front() == '(' && t.back() == ')';
}

} // namespace

std::string CExpAlg::Texte2Dp() const {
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
        std::string t = "(" + operande[0]->Texte2Dp();
        for (size_t k = 1; k < n; ++k) {
            const CExpAlg& o = *operande[k];
            if (o.operateur == kOpposee && !o.operande.empty()) t += "-" + o.operande[0]->Texte2Dp();
            else t += "+" + o.Texte2Dp();
            platform::Cede();
        }
        return t + ")";
    }
    case kOpposee:
        if (n != 1) return kErreur;
        return "-" + operande[0]->Texte2Dp();
    case kProduit: {
        if (n < 2) return kIncorrecte;
        std::string num;
        std::string den;
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            const CExpAlg& f = *operande[i];
            if (f.operateur == kInverse && !f.operande.empty()) {
                den += f.operande[0]->Texte2Dp() + " ";
                ++k;
            } else if (i == 0 && f.nature == kNombre) {
                if (f.nombre == -1) num = "- ";
                else if (f.nombre != 1) num += platform::TexteDouble(f.nombre) + " ";
            } else {
                num += f.Texte2Dp() + " ";
            }
            platform::Cede();
        }
        if (!num.empty()) num.pop_back();
        if (!den.empty()) den.pop_back();
        if (k == 1 && EntreParentheses(den)) den = den.substr(1, den.size() - 2);
        if (k == 0) return num;
        // A numerator of nothing but a leading 1 or -1 is written as one over the
        // denominator, with the sign in front.
        if (k == n || num.empty()) return "1/(" + den + ")";
        if (num == "-") return "-1/(" + den + ")";
        return "(" + num + ")/(" + den + ")";
    }
    case kInverse:
        if (n != 1) return kErreur;
        return "1/" + operande[0]->Texte2Dp();
    case kPuissance:
        if (n != 2) return kIncorrecte;
        return operande[0]->Texte2Dp() + NomOperateur(kPuissance) + operande[1]->Texte2Dp();
    case kRacine:
        if (n != 1) return kIncorrecte;
        return "√(" + operande[0]->Texte2Dp() + ")";
    default:
        if (!EstUnOperateurDeFonction(operateur) || n != 1) return kIncorrecte;
        return NomOperateur(operateur) + "(" + operande[0]->Texte2Dp() + ")";
    }
}

namespace {

// The text of one over the root of t: t already bracketed keeps its brackets.
std::string UnSurRacine(const std::string& t) {
    return EntreParentheses(t) ? "1/(√" + t + ")" : "1/(√(" + t + "))";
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
    if (x.EstOperation(kInverse) && !x.operande.empty()) return UnSurRacine(x.operande[0]->Texte2Dp());
    if (x.EstOperation(kProduit)) {
        PExpAlg p = ProduitDesDenominateurs(x);
        if (!p) return Texte2Dp();
        return UnSurRacine(p->Texte2Dp());
    }
    const std::string t = x.Texte2Dp();
    return EntreParentheses(t) ? "√" + t : "√(" + t + ")";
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

// ------------------------------------------------ zero test and linear forms

bool CExpAlg::EstIdentiquementNulle() const { return CFractionFP::ExpressionIdentiquementNulle(*this); }

std::shared_ptr<CFormeLineaire> CExpAlg::FormeLineaire() const {
    std::vector<PTermeFormeLineaire> termes;
    if (EstOperation(kSomme)) {
        termes.reserve(operande.size());
        for (const auto& o : operande) {
            PTermeFormeLineaire t = o->TermeDeFormeLineaire();
            if (!t) return nullptr;
            termes.push_back(std::move(t));
            platform::Cede();
        }
    } else {
        PTermeFormeLineaire t = TermeDeFormeLineaire();
        if (!t) return nullptr;
        termes.push_back(std::move(t));
    }
    auto forme = std::make_shared<CFormeLineaire>(termes);
    CAssertion::ObjetExistant(forme, CodeAssertion::kCreation);
    return forme;
}

std::shared_ptr<CTermeFormeLineaire> CExpAlg::TermeDeFormeLineaire() const {
    switch (nature) {
    case kNombre: return CTermeFormeLineaire::CreerTerme(nombre);
    case kLitteral: return CTermeFormeLineaire::CreerTerme(litteral);
    case kOperation: break;
    default: return nullptr;
    }
    if (operateur == kOpposee) {
        CAssertion::CodeCorrect(operande.size() == 1, CodeAssertion::kPrecondition);
        PTermeFormeLineaire t = operande[0]->TermeDeFormeLineaire();
        if (t) t->ChangerEnTermeOppose();
        return t;
    }
    if (operateur != kProduit) return nullptr;
    // The distinct unknowns of the product, anywhere in it.
    auto inconnues = std::make_shared<CListeLitteraux>(0);
    CAssertion::ObjetExistant(inconnues, CodeAssertion::kCreation);
    LitterauxDeNatureVarInconnueDansExpression(*inconnues);
    const int32_t k = inconnues->NombreLitteraux();
    if (k >= 2) return nullptr;
    if (k == 0) return CTermeFormeLineaire::CreerTerme(Clone(), nullptr);
    // One unknown x: the coefficient is the product over x, which still holds x when x
    // is not a plain factor of exponent one (and the factory then refuses it).
    CLitteralPtr x = inconnues->LitteralNumero(1);
    PExpAlg noeud = ExpLitteral(x);
    if (!noeud) return nullptr;
    return CTermeFormeLineaire::CreerTerme(ExpRapport(Clone(), std::move(noeud)), x);
}
