#include "analysis/CCribleEtat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleModeleAnalyse.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CStructure.h"

namespace {

// The box around a value: this fraction of the largest value of its kind, added to
// its own size.
constexpr double kLargeurBoite = 1e-9;
// A pivot under this fraction of the matrix's largest entry: not solved here.
constexpr double kPivotMinimal = 1e-12;
// A residual over this fraction of the system's size: not solved here.
constexpr double kResiduMaximal = 1e-8;
// A model whose test reads more values than this is not boxed (2^n corners).
constexpr std::size_t kLuesMaximales = 8;

// An evaluation that did not go well: the state is left to its exact solve.
struct Echec {};

double Evaluer(const CExpAlg* e) {
    if (!e) return 0.0;
    ModuleExpAlg::errExp = 1;
    const double v = e->ValeurNumerique();
    const bool bon = ModuleExpAlg::errExp == 1 && std::isfinite(v);
    ModuleExpAlg::errExp = 1;
    if (!bon) throw Echec{};
    return v;
}

// One step of the spreading of the potentials: `cible` takes the potential of `voisin`
// plus (vers l'extrémité 1) or minus the model's voltage.
struct Pas {
    CLitteral* cible = nullptr;
    CLitteral* voisin = nullptr;
    bool versE1 = false;
    PExpAlg tension;
};

class Crible {
public:
    Crible(const CStructure& s, const std::vector<PFormeLineaire>& equations) : structure_(s), equations_(equations) {}

    bool Preparer();
    // Solves and spreads at the literals' present values (throws Echec).
    void Calculer();
    double EchelleIntensites() const { return echelleI_; }
    double EchelleTensions() const { return echelleV_; }

private:
    int Inconnue(CLitteral* l) {
        auto it = numero_.find(l);
        return it == numero_.end() ? -1 : it->second;
    }

    const CStructure& structure_;
    const std::vector<PFormeLineaire>& equations_;
    std::unordered_map<CLitteral*, int> numero_;
    std::vector<CLitteral*> inconnues_;
    // The branch literals that a definition gives, in the branches' order.
    std::vector<CLitteral*> definies_;
    std::vector<Pas> pas_;
    CLitteral* reference_ = nullptr;
    double echelleI_ = 0.0;
    double echelleV_ = 0.0;
};

bool Crible::Preparer() {
    for (const auto& f : equations_) {
        if (!f) return false;
        for (const auto& x : f->x) {
            if (!x) return false;
            if (numero_.emplace(x.get(), static_cast<int>(inconnues_.size())).second) inconnues_.push_back(x.get());
        }
    }
    if (inconnues_.size() != equations_.size()) return false;
    for (const auto& b : structure_.branche) {
        for (CLitteral* l : {b->intensite.get(), b->tension.get()}) {
            if (!l) return false;
            if (l->nature == 3) {
                if (Inconnue(l) < 0) return false;
            } else if (l->nature == 1 || l->nature == 2) {
                definies_.push_back(l);
            } else {
                return false;
            }
        }
    }
    // The spreading of the exact solve, step for step: a model that exactly one of
    // its ends has reached and whose voltage can be written, taken in the order the
    // ends are reached. The models write their voltages from the formulas the exact
    // solve has given by then (every branch current, the unknown voltages): each of
    // these stands for itself meanwhile.
    struct FormulesProvisoires {
        std::vector<CLitteral*> l;
        ~FormulesProvisoires() {
            for (CLitteral* x : l) x->formule = nullptr;
        }
    } provisoires;
    for (const auto& b : structure_.branche)
        for (const auto& x : {b->intensite, b->tension})
            if (!x->formule && (x == b->intensite || x->nature == 3)) {
                provisoires.l.push_back(x.get());
                x->formule = ModuleExpAlg::ExpLitteral(x);
            }
    CEquipotentielle* ref = structure_.EquipotentielleDeReference();
    if (!ref || !ref->potentiel) return false;
    reference_ = ref->potentiel.get();
    std::vector<const CEquipotentielle*> atteintes{ref};
    auto atteinte = [&atteintes](const CEquipotentielle* e) {
        return e && std::find(atteintes.begin(), atteintes.end(), e) != atteintes.end();
    };
    auto propageable = [&atteinte](const CDipoleModeleAnalyse& d) {
        return atteinte(d.equipotentielle[0]) != atteinte(d.equipotentielle[1]) && d.TensionCalculable();
    };
    std::vector<CDipoleModeleAnalyse*> file;
    auto enfiler = [&](const CEquipotentielle* e) {
        for (const auto& d : e->dipole)
            if (d && propageable(*d)) file.push_back(d.get());
    };
    enfiler(ref);
    for (std::size_t tete = 0; tete < file.size(); ++tete) {
        CDipoleModeleAnalyse* d = file[tete];
        CEquipotentielle* e1 = d->equipotentielle[0];
        CEquipotentielle* e2 = d->equipotentielle[1];
        if (atteinte(e1) == atteinte(e2)) continue;
        std::shared_ptr<CLitteral> grandeur;
        std::function<PExpAlg(PExpAlg)> f;
        PExpAlg u = d->TensionDepuisGrandeur(grandeur, f) ? (grandeur ? f(ModuleExpAlg::ExpLitteral(grandeur)) : nullptr)
                                                          : d->FormuleTension();
        if (!u) continue;
        const bool versE1 = !atteinte(e1);
        CEquipotentielle* e = versE1 ? e1 : e2;
        CEquipotentielle* v = versE1 ? e2 : e1;
        if (!e->potentiel || !v->potentiel) return false;
        pas_.push_back({e->potentiel.get(), v->potentiel.get(), versE1, std::move(u)});
        atteintes.push_back(e);
        enfiler(e);
    }
    for (const auto& e : structure_.equipotentielle)
        if (!atteinte(e.get())) return false;
    return true;
}

void Crible::Calculer() {
    const std::size_t n = inconnues_.size();
    std::vector<double> a(n * n, 0.0);
    std::vector<double> b(n, 0.0);
    double plusGrand = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CFormeLineaire& f = *equations_[i];
        b[i] = -Evaluer(f.c.get());
        for (std::size_t j = 0; j < f.x.size(); ++j) {
            const double c = Evaluer(f.a[j].get());
            a[i * n + static_cast<std::size_t>(Inconnue(f.x[j].get()))] += c;
            plusGrand = std::max(plusGrand, std::fabs(c));
        }
    }
    std::vector<double> x;
    if (!CCribleEtat::ResolutionNumerique(n, a, b, plusGrand, x)) throw Echec{};
    for (std::size_t i = 0; i < n; ++i) inconnues_[i]->valeur = x[i];
    for (CLitteral* l : definies_) l->valeur = Evaluer(l->formuleDefinition.get());
    reference_->valeur = 0.0;
    for (const auto& p : pas_) {
        const double u = Evaluer(p.tension.get());
        p.cible->valeur = p.versE1 ? p.voisin->valeur + u : p.voisin->valeur - u;
        if (!std::isfinite(p.cible->valeur)) throw Echec{};
    }
    echelleI_ = echelleV_ = 0.0;
    for (const auto& br : structure_.branche) echelleI_ = std::max(echelleI_, std::fabs(br->intensite->valeur));
    for (const auto& e : structure_.equipotentielle) echelleV_ = std::max(echelleV_, std::fabs(e->potentiel->valeur));
}

// The values a model's test reads.
std::vector<CLitteral*> Lues(const CDipoleModeleAnalyse& d) {
    std::vector<const CLitteral*> l;
    d.LitterauxLusParEtatAcceptable(l);
    std::vector<CLitteral*> r;
    for (const CLitteral* x : l)
        if (x && std::find(r.begin(), r.end(), x) == r.end()) r.push_back(const_cast<CLitteral*>(x));
    return r;
}

// The model refuses its state at its values and at every corner of their box.
bool RefuseDansLaBoite(const CDipoleModeleAnalyse& d, double echelleI, double echelleV) {
    if (d.EtatAcceptable()) return false;
    const auto lues = Lues(d);
    if (lues.size() > kLuesMaximales) return false;
    std::vector<double> centre;
    std::vector<double> largeur;
    for (CLitteral* l : lues) {
        centre.push_back(l->valeur);
        const bool intensite = l->grandeur == 1 || l->grandeur == 2;
        largeur.push_back(kLargeurBoite * (std::fabs(l->valeur) + (intensite ? echelleI : echelleV)));
    }
    bool refuse = true;
    for (uint32_t coin = 0; refuse && coin < (1u << lues.size()); ++coin) {
        for (std::size_t k = 0; k < lues.size(); ++k)
            lues[k]->valeur = centre[k] + ((coin >> k) & 1u ? largeur[k] : -largeur[k]);
        refuse = !d.EtatAcceptable();
    }
    for (std::size_t k = 0; k < lues.size(); ++k) lues[k]->valeur = centre[k];
    return refuse;
}

// A pivot is a value of the system when it stands above this fraction of the sizes of
// the terms that made it (no more than eight digits lost in cancelling).
constexpr double kPivotSuivi = 1e-8;

// Gaussian elimination with partial pivoting of the n x n system in place: `lu` (a copy
// of the matrix) receives the eliminated rows on and above its diagonal and the
// multipliers below it, `x` (a copy of the right-hand side) the eliminated right-hand
// side, `echange` the row taken as pivot row at each step. A circuit's equations name
// few unknowns each: a row is updated only at the pivot row's non-zero entries (the
// others would leave it as it is). With kSuivre, each entry of `taille` (the sizes of
// the matrix's entries) follows the size of what was added into it, the sum of the
// sizes of its terms. `accepte(pivot, taille of the pivot)` says whether a step's pivot
// may be taken: the elimination stops at the first it refuses, false.
template <bool kSuivre, class Accepte>
bool Eliminer(std::size_t n, std::vector<double>& lu, std::vector<double>& x, std::vector<double>& taille,
              std::vector<std::size_t>& echange, Accepte accepte) {
    echange.assign(n, 0);
    std::vector<std::size_t> nonNuls;
    nonNuls.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(lu[i * n + k]) > std::fabs(lu[p * n + k])) p = i;
        if (!accepte(lu[p * n + k], kSuivre ? taille[p * n + k] : 0.0)) return false;
        echange[k] = p;
        if (p != k) {
            for (std::size_t j = 0; j < n; ++j) {
                std::swap(lu[k * n + j], lu[p * n + j]);
                if constexpr (kSuivre) std::swap(taille[k * n + j], taille[p * n + j]);
            }
            std::swap(x[k], x[p]);
        }
        nonNuls.clear();
        for (std::size_t j = k + 1; j < n; ++j)
            if (lu[k * n + j] != 0.0) nonNuls.push_back(j);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double m = lu[i * n + k] / lu[k * n + k];
            lu[i * n + k] = m;
            if (m == 0.0) continue;
            for (const std::size_t j : nonNuls) {
                lu[i * n + j] -= m * lu[k * n + j];
                if constexpr (kSuivre) taille[i * n + j] += std::fabs(m) * taille[k * n + j];
            }
            x[i] -= m * x[k];
        }
    }
    return true;
}

// The back substitution over the rows that Eliminer left: false at the first value
// that is not finite.
bool Remonter(std::size_t n, const std::vector<double>& lu, std::vector<double>& v) {
    for (std::size_t k = n; k-- > 0;) {
        double s = v[k];
        for (std::size_t j = k + 1; j < n; ++j) s -= lu[k * n + j] * v[j];
        v[k] = s / lu[k * n + k];
        if (!std::isfinite(v[k])) return false;
    }
    return true;
}

// The elimination of CCribleEtat::ResolutionNumerique again, each entry followed by
// the size of what was added into it (the sum of the sizes of its terms), its
// multipliers and exchanges kept. A pivot is taken however small against the matrix
// when it stands well above the rounding of its own making: a value of the system (the
// currents and voltages of a chain of amplifier stages, a hundred times larger stage
// after stage, leave such pivots), not what cancelling terms left, which marks a
// singular system. The solution is kept when its residual passes the same test;
// `correction` receives one step of refinement (the residual in extended precision,
// solved with the same factors): how far each value stands from the solution, which
// the caller weighs against its values' boxes.
bool ResolutionSuivie(std::size_t n, const std::vector<double>& a, const std::vector<double>& b,
                      std::vector<double>& x, std::vector<double>& correction) {
    std::vector<double> lu = a, taille(n * n);
    for (std::size_t k = 0; k < n * n; ++k) taille[k] = std::fabs(a[k]);
    x = b;
    std::vector<std::size_t> echange;
    const auto valeurDuSysteme = [](double pivot, double taillePivot) {
        return std::fabs(pivot) > kPivotSuivi * taillePivot && std::isfinite(pivot);
    };
    if (!Eliminer<true>(n, lu, x, taille, echange, valeurDuSysteme) || !Remonter(n, lu, x)) return false;
    // The residual, as ResolutionNumerique tests it, and in extended precision.
    double normeA = 0.0, normeX = 0.0, normeB = 0.0, residu = 0.0;
    correction.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i])) return false;
        long double e = b[i];
        double ligne = 0.0, ri = -b[i];
        for (std::size_t j = 0; j < n; ++j) {
            const double c = a[i * n + j];
            if (c == 0.0) continue;
            ri += c * x[j];
            e -= static_cast<long double>(c) * static_cast<long double>(x[j]);
            ligne += std::fabs(c);
        }
        correction[i] = static_cast<double>(e);
        normeA = std::max(normeA, ligne);
        normeX = std::max(normeX, std::fabs(x[i]));
        normeB = std::max(normeB, std::fabs(b[i]));
        residu = std::max(residu, std::fabs(ri));
    }
    if (!(std::isfinite(residu) && residu <= kResiduMaximal * (normeA * normeX + normeB))) return false;
    // The residual through the same exchanges and factors.
    for (std::size_t k = 0; k < n; ++k) {
        if (echange[k] != k) std::swap(correction[k], correction[echange[k]]);
        for (std::size_t i = k + 1; i < n; ++i) correction[i] -= lu[i * n + k] * correction[k];
    }
    return Remonter(n, lu, correction);
}

} // namespace

bool CCribleEtat::ResolutionNumerique(std::size_t n, const std::vector<double>& a, const std::vector<double>& b,
                                      double plusGrand, std::vector<double>& x, std::vector<double>* correction) {
    if (correction) correction->clear();
    // Gaussian elimination with partial pivoting, on copies; the originals give the
    // residual.
    std::vector<double> lu = a;
    x = b;
    std::vector<double> sansTailles;
    std::vector<std::size_t> echange;
    // A small pivot may be a value of the system or what cancelling terms left: the
    // elimination again, followed, tells which, for a caller that weighs the correction.
    const auto assezGrand = [plusGrand](double pivot, double) { return std::fabs(pivot) > kPivotMinimal * plusGrand; };
    if (!Eliminer<false>(n, lu, x, sansTailles, echange, assezGrand))
        return correction && ResolutionSuivie(n, a, b, x, *correction);
    if (!Remonter(n, lu, x)) return false;
    // The normwise backward error: the residual against the sizes of the matrix, the
    // solution and the right-hand side (the zero entries add nothing).
    double normeA = 0.0, normeX = 0.0, normeB = 0.0, residu = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double r = -b[i];
        double ligne = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            const double c = a[i * n + j];
            if (c == 0.0) continue;
            r += c * x[j];
            ligne += std::fabs(c);
        }
        normeA = std::max(normeA, ligne);
        normeX = std::max(normeX, std::fabs(x[i]));
        normeB = std::max(normeB, std::fabs(b[i]));
        residu = std::max(residu, std::fabs(r));
    }
    return std::isfinite(residu) && residu <= kResiduMaximal * (normeA * normeX + normeB);
}

double CCribleEtat::EchelleDeLEcart(double ecart) { return 2.0 * std::fabs(ecart) / kLargeurBoite; }

// The sizes that the circuit's own values give its voltages and currents: its largest
// source, threshold or saturation voltage, and that over its smallest resistance or its
// largest current source. A computed value is boxed by at least these: a current that
// two values cancelling each other leave at the size of the rounding is never taken
// for a sign.
void CCribleEtat::EchellesDesValeurs(const CListeLitteraux* liste, double& tensions, double& intensites) {
    tensions = intensites = 0.0;
    double resistance = 0.0;
    if (!liste) return;
    for (int32_t i = 1; i <= liste->Count(); ++i) {
        const auto l = liste->LitteralNumero(i);
        if (!l || !std::isfinite(l->valeur)) continue;
        const double v = std::fabs(l->valeur);
        switch (l->grandeur) {
        case 1: case 2:
            intensites = std::max(intensites, v);
            break;
        case 4: case 5: case 6: case 7: case 8: case 9: case 18:
            tensions = std::max(tensions, v);
            break;
        case 10:
            if (v > 0.0 && (resistance == 0.0 || v < resistance)) resistance = v;
            break;
        default:
            break;
        }
    }
    if (resistance > 0.0) intensites = std::max(intensites, tensions / resistance);
}

bool CCribleEtat::UnModeleRefuseClairement(const std::vector<const CDipoleModeleAnalyse*>& modeles, double echelleI,
                                           double echelleV) {
    if (!(echelleI > 0.0) || !(echelleV > 0.0)) return false;
    for (const auto* m : modeles)
        if (RefuseDansLaBoite(*m, echelleI, echelleV)) return true;
    return false;
}

bool CCribleEtat::EtatClairementRefuse(const CStructure& structure, const std::vector<PFormeLineaire>& equations,
                                       const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat) {
    std::vector<const CDipoleModeleAnalyse*> modeles;
    for (const auto& d : multiEtat) {
        const auto* m = dynamic_cast<const CDipoleModeleAnalyse*>(d.get());
        if (!m) return false;
        modeles.push_back(m);
    }
    Crible crible(structure, equations);
    if (modeles.empty() || !crible.Preparer()) return false;
    try {
        crible.Calculer();
        double tensions = 0.0, intensites = 0.0;
        EchellesDesValeurs(structure.litteraux.get(), tensions, intensites);
        return UnModeleRefuseClairement(modeles, std::max(crible.EchelleIntensites(), intensites),
                                        std::max(crible.EchelleTensions(), tensions));
    } catch (const Echec&) {
        return false;
    }
}

bool CCribleEtat::EntreeRefuseeExactement(const CStructure& structure, CSystemeLineaireEquations& systeme,
                                          const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat) {
    CEquipotentielle* ref = structure.EquipotentielleDeReference();
    if (!ref || !ref->potentiel) return false;
    // The saturated inputs that the floating-point values refuse.
    std::vector<const CDipoleEntreeAO*> saturees, candidates;
    for (const auto& d : multiEtat)
        if (const auto* e = dynamic_cast<const CDipoleEntreeAO*>(d.get()); e && (e->etat == 1 || e->etat == 2))
            saturees.push_back(e);
    if (saturees.empty()) return false;
    Crible crible(structure, systeme.equation);
    if (!crible.Preparer()) return false;
    try {
        crible.Calculer();
    } catch (const Echec&) {
        return false;
    }
    for (const CDipoleEntreeAO* e : saturees)
        if (!e->EtatAcceptable()) candidates.push_back(e);
    int essayees = 0;
    for (const CDipoleEntreeAO* e : candidates) {
        if (essayees == kEntreesEssayees) break;
        const CBranche* b = e->branche;
        if (!b || b->dipole.size() != 1 || !b->tension || b->tension->nature != 3) continue;
        // The other end's potential, as the exact solve takes it from the branch
        // voltage U = V(end 1) - V(end 2): U itself, or its opposite.
        CEquipotentielle* autre = nullptr;
        bool oppose = false;
        if (b->Extremite(2) == ref && b->Extremite(1) != ref) {
            autre = b->Extremite(1);
        } else if (b->Extremite(1) == ref && b->Extremite(2) != ref) {
            autre = b->Extremite(2);
            oppose = true;
        }
        if (!autre || !autre->potentiel) continue;
        ++essayees;
        const auto u = systeme.ResolutionInconnue(*b->tension);
        // A system that it does not solve: nor would it for another input.
        if (!u) return false;
        CFractionExacte potentiel(*u);
        if (oppose) potentiel.ChangerDeSigne();
        ModuleExpAlg::errExp = 1;
        const double v = potentiel.ValeurNumerique();
        const bool bon = ModuleExpAlg::errExp == 1 && std::isfinite(v);
        ModuleExpAlg::errExp = 1;
        if (!bon) continue;
        // The model's test at the exact solve's potentials (the reference's is 0).
        const double avantRef = ref->potentiel->valeur, avantAutre = autre->potentiel->valeur;
        ref->potentiel->valeur = 0.0;
        autre->potentiel->valeur = v;
        const bool refuse = !e->EtatAcceptable();
        ref->potentiel->valeur = avantRef;
        autre->potentiel->valeur = avantAutre;
        if (refuse) return true;
    }
    return false;
}
