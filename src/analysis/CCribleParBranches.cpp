/*
 * Screens one circuit state in floating point from pieces kept between states, so that a state
 * made of known branch states needs no formula written again. Examiner looks up each branch's
 * entry by its models' local states, then each equation's by the definitions of its branches. When
 * a piece is missing, Completer has the circuit write its formulas, stores what is missing and
 * erases them, and Examiner looks again. Calculer then assembles the stored numbers, solves,
 * spreads the potentials and lets the models test their states. Once utilisable_ is false nothing
 * here sets it back, and Examiner leaves the states to their exact solve.
 */
#include "analysis/CCribleParBranches.h"

#include <algorithm>
#include <cmath>

#include "algebra/CExpAlg.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CCribleEtat.h"
#include "analysis/CDipoleModeleAnalyse.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CMaille.h"
#include "analysis/CStructure.h"
#include "platform/Thread.h"

namespace {

// The value of a tree, false when it does not evaluate to a finite number.
bool Evaluer(const CExpAlg* e, double& v) {
    // An absent tree counts as zero, not as a failure, so an absent constant in a linear form adds
    // nothing to its equation.
    if (!e) {
        v = 0.0;
        return true;
    }
    // errExp is shared by all evaluations: it is set to 1 first so that an earlier error is not
    // blamed on this tree, and again afterwards so that this tree's error does not reach the next
    // reader.
    ModuleExpAlg::errExp = 1;
    v = e->ValeurNumerique();
    const bool bon = ModuleExpAlg::errExp == 1 && std::isfinite(v);
    ModuleExpAlg::errExp = 1;
    return bon;
}

} // namespace

// Null means either that the group's present states give no key or that this local state has not
// been met. Callers treat both as a missing piece.
const CCribleParBranches::Branche* CCribleParBranches::PartieBranche::Trouver() const {
    uint64_t cle = 0;
    if (!CEtatsLocaux::Cle(groupe, cle)) return nullptr;
    const auto it = vu.find(cle);
    return it == vu.end() ? nullptr : &it->second;
}

// Packs the definition numbers of the equation's multi-state branches into one key, each at the
// offset the constructor gave it. With offsets 0 and 2 and numbers 3 and 1, the key is 3 | (1 <<
// 2) = 7. An equation without such a branch has key 0 in every state, hence a single entry. A
// missing branch entry gives no key.
bool CCribleParBranches::PartieEquation::Cle(const std::vector<const Branche*>& b, uint64_t& cle) const {
    cle = 0;
    for (const auto& [i, decalage] : branches) {
        const Branche* br = b[static_cast<std::size_t>(i)];
        if (!br) return false;
        cle |= (noeud ? br->definitionI : br->definitionU) << decalage;
    }
    return true;
}

// Two local states with the same natures and identical trees get the same number, so they share
// the equations built from it. The number is the index in the list: entries may be added at the
// end but not moved or removed, since stored keys contain these numbers.
uint64_t CCribleParBranches::Numero(std::vector<std::pair<int, std::shared_ptr<const CExpAlg>>>& connues,
                                    int natures, const CExpAlg& arbre) {
    for (std::size_t k = 0; k < connues.size(); ++k)
        if (connues[k].first == natures && connues[k].second->EstIdentiqueA(arbre)) return k;
    // A copy is kept because the tree belongs to a literal whose formula is erased after each
    // completion.
    connues.emplace_back(natures, arbre.Clone());
    return connues.size() - 1;
}

CCribleParBranches::CCribleParBranches(CStructure& structure,
                                       const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat,
                                       std::function<void()> effacerFormules)
    : structure_(structure), effacerFormules_(std::move(effacerFormules)), locaux_(structure, multiEtat) {
    // A controlled dipole's definitions name its pilot, another branch's quantity.
    if (!structure.IDdipoleCommande.empty()) utilisable_ = false;
    // A model of another type leaves a null in multiEtat_. That pointer is not reached, because
    // the sieve is turned off at the same time.
    for (const auto& d : multiEtat) {
        const auto* m = dynamic_cast<const CDipoleModeleAnalyse*>(d.get());
        if (!m) utilisable_ = false;
        multiEtat_.push_back(m);
    }
    const std::size_t nb = structure.branche.size();
    branches_.resize(nb);
    for (std::size_t i = 0; i < nb; ++i) {
        branches_[i].groupe = locaux_.DeBranche(i);
        const auto& b = *structure.branche[i];
        if (!b.intensite || !b.tension) utilisable_ = false;
        // Numbers the possible unknowns: the current of branch i is 2i and its voltage 2i + 1, so
        // branch 3 has 6 and 7. The equations' terms and Calculer's columns both use this
        // numbering.
        calcules_[b.intensite.get()] = static_cast<int>(2 * i);
        calcules_[b.tension.get()] = static_cast<int>(2 * i + 1);
    }
    for (const auto& p : branches_) utilisable_ = utilisable_ && p.groupe.size() <= CEtatsLocaux::kModelesParCle;
    // A branch of m multi-state models has fewer than 4^m definitions of each kind:
    // 2m bits of the key hold its number.
    auto equation = [this](const std::vector<const CBranche*>& bs, bool noeud) {
        PartieEquation p;
        p.noeud = noeud;
        int decalage = 0;
        for (const CBranche* b : bs) {
            const int i = locaux_.Position(b);
            // A branch that the structure does not list has no entry to read, so no key could tell
            // its states apart.
            if (i < 0) {
                utilisable_ = false;
                continue;
            }
            const int bits = 2 * static_cast<int>(branches_[static_cast<std::size_t>(i)].groupe.size());
            // A branch without multi-state models has the same definitions in every state and
            // needs no bits.
            if (bits == 0) continue;
            // A branch met twice in one equation keeps its first offset, since its number is the
            // same both times. Branches of one and two models take offsets 0 and 2, for 6 bits in
            // all.
            if (std::find_if(p.branches.begin(), p.branches.end(), [i](const auto& x) { return x.first == i; }) !=
                p.branches.end())
                continue;
            p.branches.emplace_back(i, decalage);
            decalage += bits;
        }
        // Past 64 bits two different sets of definitions could fall on one key, and one state
        // would be given another's equation.
        if (decalage > 64) utilisable_ = false;
        equations_.push_back(std::move(p));
    };
    // The last node is left out, as its law follows from the others. Nodes come first in
    // equations_, loops after them, and FaireEquation finds its source by this same order and
    // count. Writing k + 1 < size() also keeps an empty list from wrapping below zero.
    for (std::size_t k = 0; k + 1 < structure.noeud.size(); ++k) {
        const auto& n = *structure.noeud[k];
        std::vector<const CBranche*> bs;
        for (std::size_t j = 0; j < n.dipole.size(); ++j)
            if (n.dipole[j] && n.EntreeCompteDansLoiDesNoeuds(j)) bs.push_back(n.dipole[j]->branche);
        equation(bs, true);
    }
    for (const auto& m : structure.maille) {
        std::vector<const CBranche*> bs;
        for (const auto& b : m->branche) bs.push_back(b.get());
        equation(bs, false);
    }

    std::unordered_map<const CEquipotentielle*, int> position;
    for (std::size_t k = 0; k < structure.equipotentielle.size(); ++k) {
        const auto& e = structure.equipotentielle[k];
        position.emplace(e.get(), static_cast<int>(k));
        // Potentials are marked -1: computed quantities, which no definition may name, but not
        // unknowns of the system.
        if (!e->potentiel) utilisable_ = false;
        else calcules_[e->potentiel.get()] = -1;
    }
    auto positionDe = [&position](const CEquipotentielle* e) {
        const auto it = position.find(e);
        return it == position.end() ? -1 : it->second;
    };
    // The spreading starts at the reference, so its position must be known before any state is
    // examined.
    reference_ = positionDe(structure.EquipotentielleDeReference());
    if (reference_ < 0) utilisable_ = false;
    // Each equipotential lists the dipoles that touch it, in its own order. This order decides
    // which dipole gives a potential first when several could.
    arcs_.resize(structure.equipotentielle.size());
    for (std::size_t k = 0; k < structure.equipotentielle.size(); ++k) {
        for (const auto& d : structure.equipotentielle[k]->dipole) {
            if (!d) continue;
            Arc a;
            a.branche = locaux_.Position(d->branche);
            a.extremite1 = positionDe(d->equipotentielle[0]);
            a.extremite2 = positionDe(d->equipotentielle[1]);
            if (a.branche < 0 || a.extremite1 < 0 || a.extremite2 < 0) {
                utilisable_ = false;
                continue;
            }
            const auto& modeles = structure.branche[static_cast<std::size_t>(a.branche)]->dipole;
            // The dipole's place in its branch is also its index in Branche::modeles, which
            // FaireBranche fills in the same order. A dipole its branch does not list gets the
            // list's size and turns the sieve off.
            a.position = static_cast<int>(std::find(modeles.begin(), modeles.end(), d) - modeles.begin());
            if (a.position >= static_cast<int>(modeles.size())) utilisable_ = false;
            arcs_[k].push_back(a);
        }
    }
    // These sizes are read once, and the entries' numbers are not computed again either: the
    // circuit's numeric values must stay the same for as long as this object serves.
    CCribleEtat::EchellesDesValeurs(structure.litteraux.get(), tensionsDesValeurs_, intensitesDesValeurs_);
}

// NonResolu means that a branch refuses its formulas or an equation contradicts itself, Differe
// that a model clearly refuses its state, and AResoudre that the exact solve must tell.
CCribleParBranches::Issue CCribleParBranches::Examiner() {
    if (!utilisable_) return Issue::AResoudre;
    std::vector<const Branche*> branches(branches_.size(), nullptr);
    std::vector<const Equation*> equations(equations_.size(), nullptr);
    bool complet = Trouver(branches, equations);
    // Tested before completeness: a refused branch stops Completer before it makes any equation,
    // so such a state stays incomplete, and testing completeness first would write its formulas
    // again at each visit.
    for (const Branche* b : branches)
        if (b && !b->formules) return Issue::NonResolu;
    if (!complet) {
        Completer();
        if (!utilisable_) return Issue::AResoudre;
        // The first search left null pointers for what was missing, so both lists are filled again
        // from the completed entries.
        complet = Trouver(branches, equations);
        for (const Branche* b : branches)
            if (b && !b->formules) return Issue::NonResolu;
        if (!complet) return Issue::AResoudre;
    }
    // All entries are present here, so the pointers can be followed without a test.
    for (const Equation* e : equations)
        if (e->sorte == Equation::Echec) return Issue::NonResolu;
    return Calculer(branches, equations);
}

// Branches come first because the equations' keys are made from their entries. The search goes on
// after a missing piece, since Examiner still looks for a refused branch in an incomplete list.
bool CCribleParBranches::Trouver(std::vector<const Branche*>& branches,
                                 std::vector<const Equation*>& equations) const {
    bool complet = true;
    for (std::size_t i = 0; i < branches_.size(); ++i) {
        branches[i] = branches_[i].Trouver();
        complet = complet && branches[i] != nullptr;
    }
    for (std::size_t k = 0; k < equations_.size(); ++k) {
        uint64_t cle = 0;
        equations[k] = nullptr;
        if (equations_[k].Cle(branches, cle)) {
            const auto it = equations_[k].vu.find(cle);
            if (it != equations_[k].vu.end()) equations[k] = &it->second;
        }
        complet = complet && equations[k] != nullptr;
    }
    return complet;
}

void CCribleParBranches::Completer() {
    // The branch formulas as the solver writes them, in the branches' order, up to the
    // first branch whose models refuse them.
    std::size_t etablies = 0;
    bool toutes = true;
    for (; etablies < structure_.branche.size(); ++etablies) {
        // On a refusal, etablies stays at the index of the refusing branch. The branches before it
        // are still recorded below, for other states that share them.
        if (!structure_.branche[etablies]->EtablirFormulesIntensiteTension()) {
            toutes = false;
            break;
        }
        platform::CederOuArreter();
    }
    // The provisional formulas through which the models write their voltages, as the
    // floating-point sieve of one state gives them: each quantity stands for itself.
    for (std::size_t i = 0; i < etablies; ++i) {
        auto& b = *structure_.branche[i];
        if (!b.intensite->formule) b.intensite->formule = ModuleExpAlg::ExpLitteral(b.intensite);
        if (b.tension->nature == 3 && !b.tension->formule) b.tension->formule = ModuleExpAlg::ExpLitteral(b.tension);
    }
    std::vector<const Branche*> entrees(branches_.size(), nullptr);
    for (std::size_t i = 0; i < etablies; ++i) {
        uint64_t cle = 0;
        auto& partie = branches_[i];
        // Without a key the branch stays null in entrees, and the equations that depend on it get
        // no key either and are passed over.
        if (!CEtatsLocaux::Cle(partie.groupe, cle)) continue;
        auto it = partie.vu.find(cle);
        if (it == partie.vu.end()) it = partie.vu.emplace(cle, FaireBranche(i)).first;
        // Bounds the memory: a part that meets more local states than this turns the sieve off for
        // all later states.
        if (partie.vu.size() > kPartiesGardees) utilisable_ = false;
        entrees[i] = &it->second;
        platform::CederOuArreter();
    }
    if (!toutes) {
        uint64_t cle = 0;
        auto& partie = branches_[etablies];
        // An entry that FaireBranche has not filled stands for the refusal, so Examiner answers
        // NonResolu whenever this local state comes back, whatever the other branches do.
        if (CEtatsLocaux::Cle(partie.groupe, cle) && !partie.vu.count(cle)) partie.vu.emplace(cle, Branche{});
    } else if (utilisable_) {
        // No definition names another bound quantity (checked with each branch): the
        // solver's replacement of the bound quantities in one another's changes nothing.
        for (std::size_t k = 0; k < equations_.size(); ++k) {
            uint64_t cle = 0;
            auto& partie = equations_[k];
            if (partie.Cle(entrees, cle) && !partie.vu.count(cle)) partie.vu.emplace(cle, FaireEquation(k));
            if (partie.vu.size() > kPartiesGardees) utilisable_ = false;
            platform::CederOuArreter();
        }
    }
    // Reached whether or not a branch refused, so the formulas of this state do not stay in the
    // literals for the next one. The entries keep only numbers and copied trees.
    effacerFormules_();
}

// An entry is found by its own branch's states alone, so its value must not depend on a quantity
// computed elsewhere. Besides i and u, only literals outside calcules_, whose values are not
// results of the solve, may appear.
bool CCribleParBranches::SeulementPermis(const CExpAlg& e, const CLitteral* i, const CLitteral* u) const {
    const auto litteraux = e.LitterauxContenusDansExpression();
    for (int k = 0; k < litteraux->Count(); ++k) {
        const CLitteral* l = litteraux->ValueAt(k).get();
        if (l == i || l == u) continue;
        if (calcules_.count(l)) return false;
    }
    return true;
}

// Reads u0 + u1·i from two evaluations, at i = 0 and i = 1: for 5 + 100·i they give 5 and 105,
// hence u0 = 5 and u1 = 100. The tree must be affine in i, which is not checked here. The
// literal's own value is put back even after a failure.
bool CCribleParBranches::Affine(const CExpAlg& e, CLitteral* i, double& u0, double& u1) const {
    const double avant = i->valeur;
    i->valeur = 0.0;
    bool bon = Evaluer(&e, u0);
    double v1 = u0;
    if (bon) {
        i->valeur = 1.0;
        bon = Evaluer(&e, v1);
    }
    i->valeur = avant;
    u1 = v1 - u0;
    return bon;
}

// Needs the branch's formulas in place, with the provisional ones set by Completer. A definition
// that names a forbidden quantity turns the whole sieve off, whereas a value that does not
// evaluate only sends the states using this entry to the exact solve.
CCribleParBranches::Branche CCribleParBranches::FaireBranche(std::size_t k) {
    const CBranche& b = *structure_.branche[k];
    Branche r;
    r.formules = true;
    CLitteral* i = b.intensite.get();
    CLitteral* u = b.tension.get();
    r.natureI = i->nature;
    r.natureU = u->nature;
    // A nature of 3 marks an unknown of the system. The definitions may name the current only
    // then; a null here permits no exception for it.
    CLitteral* inconnueI = r.natureI == 3 ? i : nullptr;
    if (!i->formuleDefinition || !u->formuleDefinition ||
        !SeulementPermis(*i->formuleDefinition, inconnueI, nullptr) ||
        !SeulementPermis(*u->formuleDefinition, inconnueI, r.natureU == 3 ? u : nullptr)) {
        utilisable_ = false;
        return r;
    }
    // What the equations read of the branch: its definitions, with the natures of the
    // quantities they name.
    r.definitionI = Numero(branches_[k].intensites, r.natureI, *i->formuleDefinition);
    // The voltage's definition can name the current, so both natures enter the comparison: 3 and 2
    // give 4·3 + 2 = 14.
    r.definitionU = Numero(branches_[k].tensions, 4 * r.natureI + r.natureU, *u->formuleDefinition);
    if (r.natureI != 3 && !Evaluer(i->formuleDefinition.get(), r.i0)) r.numerique = false;
    if (r.natureU != 3 && !Affine(*u->formuleDefinition, i, r.u0, r.u1)) r.numerique = false;
    for (const auto& d : b.dipole) {
        Modele m;
        m.calculable = d->TensionCalculable();
        if (m.calculable) {
            std::shared_ptr<CLitteral> grandeur;
            std::function<PExpAlg(PExpAlg)> f;
            PExpAlg t;
            if (d->TensionDepuisGrandeur(grandeur, f)) {
                // The voltage is stored as a function of the branch current, the one value that
                // Calculer gives it, so a model that depends on another quantity cannot be kept.
                if (grandeur && grandeur.get() != i) utilisable_ = false;
                else if (grandeur) t = f(ModuleExpAlg::ExpLitteral(grandeur));
            } else {
                t = d->FormuleTension();
            }
            if (t) {
                m.tension = true;
                if (!SeulementPermis(*t, i, nullptr)) utilisable_ = false;
                else if (!Affine(*t, i, m.u0, m.u1)) r.numerique = false;
            }
        }
        // Added even when the model gives no voltage, since the arcs find their model by its
        // position.
        r.modeles.push_back(m);
    }
    return r;
}

// Indexes below noeuds are nodes and the rest loops, as the constructor laid them out. The entry
// keeps only unknown numbers and coefficients, so it can be used after the formulas are gone.
CCribleParBranches::Equation CCribleParBranches::FaireEquation(std::size_t k) {
    const std::size_t noeuds = structure_.noeud.empty() ? 0 : structure_.noeud.size() - 1;
    const PExpAlg e = k < noeuds ? structure_.noeud[k]->EquationDeNoeud() : structure_.maille[k - noeuds]->EquationDeMaille();
    Equation r;
    // The solver's verdict on the equation, step for step.
    if (!e) return r;
    const auto forme = e->FormeLineaire();
    if (!forme) return r;
    // Without unknowns the equation reads c = 0. A zero constant makes it empty and it drops out
    // of the system; any other, such as 5 = 0, can hold for no solution.
    if (forme->NombreInconnues() == 0) {
        r.sorte = (!forme->c || forme->c->EstLeNombre(0) || forme->c->EstIdentiquementNulle()) ? Equation::Vide
                                                                                             : Equation::Echec;
        return r;
    }
    r.sorte = Equation::Forme;
    for (std::size_t j = 0; j < forme->x.size(); ++j) {
        const auto it = calcules_.find(forme->x[j].get());
        // A term must be a branch current or voltage. A potential, marked -1, or a literal outside
        // the table has no column in the system.
        if (it == calcules_.end() || it->second < 0) {
            utilisable_ = false;
            return r;
        }
        double c = 0.0;
        if (!Evaluer(forme->a[j].get(), c)) r.numerique = false;
        r.termes.emplace_back(it->second, c);
        r.plusGrand = std::max(r.plusGrand, std::fabs(c));
    }
    if (!Evaluer(forme->c.get(), r.constante)) r.numerique = false;
    return r;
}

// Takes complete lists without a failed equation, as Examiner ensures. Any doubt on the way
// returns AResoudre, and only the models' final test can give Differe.
CCribleParBranches::Issue CCribleParBranches::Calculer(const std::vector<const Branche*>& branches,
                                                       const std::vector<const Equation*>& equations) {
    const std::size_t nb = branches.size();
    for (const Branche* b : branches)
        if (!b->numerique) return Issue::AResoudre;
    // The unknowns in the order the equations name them.
    std::vector<int> colonne(2 * nb, -1);
    std::size_t n = 0, lignes = 0;
    double plusGrand = 0.0;
    for (const Equation* e : equations) {
        if (e->sorte != Equation::Forme) continue;
        if (!e->numerique) return Issue::AResoudre;
        ++lignes;
        plusGrand = std::max(plusGrand, e->plusGrand);
        for (const auto& [inconnue, c] : e->termes)
            if (colonne[static_cast<std::size_t>(inconnue)] < 0) colonne[static_cast<std::size_t>(inconnue)] = static_cast<int>(n++);
    }
    // Elimination needs as many equations as unknowns: three equations that name four unknowns go
    // to the exact solve.
    if (n != lignes) return Issue::AResoudre;
    for (std::size_t i = 0; i < nb; ++i) {
        // Each unknown must have a column and each known quantity none. Without this check a
        // column of -1 would later be used as an index into the solution.
        if ((branches[i]->natureI == 3) != (colonne[2 * i] >= 0)) return Issue::AResoudre;
        if ((branches[i]->natureU == 3) != (colonne[2 * i + 1] >= 0)) return Issue::AResoudre;
    }
    std::vector<double> a(n * n, 0.0), b(n, 0.0), x;
    std::size_t ligne = 0;
    for (const Equation* e : equations) {
        if (e->sorte != Equation::Forme) continue;
        // The form reads a·x + c = 0, so the constant changes sign on the right-hand side.
        b[ligne] = -e->constante;
        for (const auto& [inconnue, c] : e->termes)
            a[ligne * n + static_cast<std::size_t>(colonne[static_cast<std::size_t>(inconnue)])] += c;
        ++ligne;
    }
    platform::CederOuArreter();
    // A system whose elimination had to tell a small pivot from cancelled terms gives,
    // beside its solution, how far that stands from the exact one.
    std::vector<double> correction;
    if (!CCribleEtat::ResolutionNumerique(n, a, b, plusGrand, x, &correction)) return Issue::AResoudre;

    // The branch currents and voltages, then the potentials spread from the reference.
    struct Remise {
        CCribleParBranches& c;
        // The destructor clears the literals on every return from here on, so one state's
        // floating-point values are not left for the next reader.
        ~Remise() { c.RemettreAZero(); }
    } remise{*this};
    const std::size_t ne = arcs_.size();
    auto modele = [&branches](const Arc& arc) -> const Modele& {
        return branches[static_cast<std::size_t>(arc.branche)]->modeles[static_cast<std::size_t>(arc.position)];
    };
    struct Valeurs {
        std::vector<double> courant, tension, potentiel;
    };
    // The values of a solution; false for a potential that is not reached or not finite.
    auto valeurs = [&](const std::vector<double>& solution, Valeurs& v) {
        // Works on local vectors and not on the literals, because it also runs on the corrected
        // solution, whose values are only compared with the first ones.
        v.courant.assign(nb, 0.0);
        v.tension.assign(nb, 0.0);
        for (std::size_t i = 0; i < nb; ++i) {
            const Branche& br = *branches[i];
            const double iv = br.natureI == 3 ? solution[static_cast<std::size_t>(colonne[2 * i])] : br.i0;
            v.courant[i] = iv;
            v.tension[i] = br.natureU == 3 ? solution[static_cast<std::size_t>(colonne[2 * i + 1])] : br.u0 + br.u1 * iv;
        }
        v.potentiel.assign(ne, 0.0);
        std::vector<char> atteinte(ne, 0);
        atteinte[static_cast<std::size_t>(reference_)] = 1;
        std::vector<const Arc*> file;
        auto enfiler = [&](int k) {
            // Only a dipole with exactly one end reached can give a new potential. The same dipole
            // may be queued more than once; the loop below tests it again.
            for (const Arc& arc : arcs_[static_cast<std::size_t>(k)])
                if (atteinte[static_cast<std::size_t>(arc.extremite1)] != atteinte[static_cast<std::size_t>(arc.extremite2)] &&
                    modele(arc).calculable)
                    file.push_back(&arc);
        };
        enfiler(reference_);
        // The queue grows while it is read, so it is walked by index: an iterator would be lost
        // when the vector reallocates.
        for (std::size_t tete = 0; tete < file.size(); ++tete) {
            const Arc& arc = *file[tete];
            const bool a1 = atteinte[static_cast<std::size_t>(arc.extremite1)] != 0;
            // The other end may have been reached after this dipole was queued; the first
            // potential found is kept.
            if (a1 == (atteinte[static_cast<std::size_t>(arc.extremite2)] != 0)) continue;
            const Modele& m = modele(arc);
            if (!m.tension) continue;
            const double u = m.u0 + m.u1 * v.courant[static_cast<std::size_t>(arc.branche)];
            const int cible = a1 ? arc.extremite2 : arc.extremite1;
            const int voisin = a1 ? arc.extremite1 : arc.extremite2;
            // The dipole's voltage is the potential of end 1 minus that of end 2. With u = 2, end
            // 1 at 5 V puts end 2 at 3 V, and end 2 at 3 V puts end 1 at 5 V.
            const double p = a1 ? v.potentiel[static_cast<std::size_t>(voisin)] - u
                                : v.potentiel[static_cast<std::size_t>(voisin)] + u;
            if (!std::isfinite(p)) return false;
            v.potentiel[static_cast<std::size_t>(cible)] = p;
            atteinte[static_cast<std::size_t>(cible)] = 1;
            enfiler(cible);
        }
        for (std::size_t k = 0; k < ne; ++k)
            if (!atteinte[k]) return false;
        return true;
    };
    Valeurs v;
    if (!valeurs(x, v)) return Issue::AResoudre;
    double echelleI = 0.0, echelleV = 0.0;
    // The models read their quantities from the literals, so currents, voltages and potentials
    // must all be written before the test.
    for (std::size_t i = 0; i < nb; ++i) {
        structure_.branche[i]->intensite->valeur = v.courant[i];
        structure_.branche[i]->tension->valeur = v.tension[i];
        echelleI = std::max(echelleI, std::fabs(v.courant[i]));
    }
    for (std::size_t k = 0; k < ne; ++k) {
        structure_.equipotentielle[k]->potentiel->valeur = v.potentiel[k];
        echelleV = std::max(echelleV, std::fabs(v.potentiel[k]));
    }
    // The sizes from the circuit's own values set a floor, so that a state whose computed currents
    // are all zero can still have a box.
    echelleI = std::max(echelleI, intensitesDesValeurs_);
    echelleV = std::max(echelleV, tensionsDesValeurs_);
    if (!correction.empty()) {
        // The boxes hold every value the models read as the corrected solution makes
        // it: a kind's box is widened to twice the largest move of its values.
        std::vector<double> corrigee(n);
        // The corrected solution passes through the same definitions and the same spreading, so
        // the moves measured include what the potentials gather along a chain of dipoles.
        for (std::size_t k = 0; k < n; ++k) corrigee[k] = x[k] + correction[k];
        Valeurs w;
        if (!valeurs(corrigee, w)) return Issue::AResoudre;
        double ecartI = 0.0, ecartV = 0.0;
        for (std::size_t i = 0; i < nb; ++i) {
            ecartI = std::max(ecartI, std::fabs(w.courant[i] - v.courant[i]));
            ecartV = std::max(ecartV, std::fabs(w.tension[i] - v.tension[i]));
        }
        for (std::size_t k = 0; k < ne; ++k) ecartV = std::max(ecartV, std::fabs(w.potentiel[k] - v.potentiel[k]));
        if (!std::isfinite(ecartI) || !std::isfinite(ecartV)) return Issue::AResoudre;
        // A size can only grow here. A largest move of 0.01 V asks for a box of 0.02 V on each
        // side, and a size already wide enough is kept.
        echelleI = std::max(echelleI, CCribleEtat::EchelleDeLEcart(ecartI));
        echelleV = std::max(echelleV, CCribleEtat::EchelleDeLEcart(ecartV));
    }
    // The answer is taken while the literals still hold this state's values, before the destructor
    // clears them on return.
    const bool refuse = CCribleEtat::UnModeleRefuseClairement(multiEtat_, echelleI, echelleV);
    return refuse ? Issue::Differe : Issue::AResoudre;
}

// Clears what Calculer writes, whatever was there before. The pointers are not tested: the
// constructor turns the sieve off when one is absent, and Calculer is then not reached.
void CCribleParBranches::RemettreAZero() {
    for (const auto& b : structure_.branche) {
        b->intensite->valeur = 0.0;
        b->tension->valeur = 0.0;
    }
    for (const auto& e : structure_.equipotentielle) e->potentiel->valeur = 0.0;
}
