/*
 * Lets a test describe a small circuit once and get two results from that description. The test
 * fills a Reseau through Ajouter and Lit, and sets further fields on the stored elements where a
 * model needs them. Construire then turns the list into the branches, nodes and meshes of a
 * CStructure, while Oracle solves the same list numerically without using that structure. Both
 * work on the same model objects, and Oracle reads their `etat` at the time of the call, so a
 * state changed in between alters its answer.
 */
#pragma once
// What the solver tests share: a circuit described as a list of dipole models between
// numbered equipotentials, turned into the structure the analyser leaves (branches
// through the two-end equipotentials, nodes, independent meshes, reference, the ID
// lists), and an independent modified nodal analysis in doubles for a given choice
// of component states.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnalyseTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipoleCollecteurEmetteur.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CTrajet.h"
#include "circuit/CComposant.h"

namespace solveur_test {

// A multi-state component as the analyser lists it: its models and its states.
class ComposantTest : public CComposant {
public:
    ComposantTest(std::string nom, int etats, std::vector<CDipoleModelePtr> modeles)
        : nom_(std::move(nom)), etats_(etats), modeles_(std::move(modeles)) {
        // Called from the body, once the members are filled: virtual calls made from here reach
        // the overrides of this class, which a call from the base constructor could not do.
        Modelisation();
    }
    std::vector<CDipoleModelePtr> ConstruireModele() override { return modeles_; }
    int NombreEtatsPossibles() const override { return etats_; }
    std::string TexteEtat(int etat) const override { return "state " + std::to_string(etat); }
    std::string GetNom() const override { return nom_; }

private:
    std::string nom_;
    int etats_;
    std::vector<CDipoleModelePtr> modeles_;
};

// Oracle description of one model.
enum class Genre { R, E, I, Ouvert, Amperemetre, VCVS, CCCS, AOSortie };

struct Element {
    CDipoleModeleAnalysePtr modele;
    int a = 0, b = 0;  // end 1 at a, end 2 at b
    Genre genre = Genre::R;
    // Evaluated anew at each Oracle call. Left empty it counts as 0, which Oracle cannot use for
    // an R because it divides by it.
    std::function<double()> valeur;  // R, E, I, gain
    int c1 = -1, c2 = -1;            // VCVS: controlling nodes; AO: + and - inputs
    int commande = -1;               // CCCS: index of the controlling ammeter
    // For multi-state models: the oracle genre per state (1-based), and its value.
    std::function<Genre(int etat, double& v)> selonEtat;
};

struct Reseau {
    int nbNoeuds = 0;
    int masse = 0;
    std::vector<Element> elements;
    std::map<int, std::vector<std::string>> etiquettes;
    std::vector<CLitteralPtr> litteraux;
    std::vector<std::shared_ptr<CComposant>> composants;

    // Returns the position in `elements`, which is the index `commande` expects and the way to
    // reach the fields not set here. The node count follows the highest end seen: ends 0 and 3
    // give 4 nodes. Setting c1 or c2 later does not raise it, so those must be nodes within the
    // range already reached.
    int Ajouter(const CDipoleModeleAnalysePtr& m, int a, int b, Genre g, std::function<double()> v = {}) {
        Element e;
        e.modele = m;
        e.a = a;
        e.b = b;
        e.genre = g;
        e.valeur = std::move(v);
        elements.push_back(e);
        nbNoeuds = std::max({nbNoeuds, a + 1, b + 1});
        return static_cast<int>(elements.size()) - 1;
    }
    // Keeps the literal as well as returning it, so that Construire can list it in the structure.
    CLitteralPtr Lit(const std::string& n, double v, int32_t g) {
        auto l = analyse_test::Lit(n, v, g, 1);
        litteraux.push_back(l);
        return l;
    }

    // The structure as the analyser builds it.
    void Construire(CStructure& s) const;
    // Node potentials and element currents (end 1 to end 2 through the model) of the
    // modified nodal analysis, with the multi-state models in their current `etat`.
    bool Oracle(std::vector<double>& v, std::vector<double>& i) const;
};

// Appends to the lists of `s`, so it expects a fresh structure, and at least one element since
// `masse` indexes the equipotentials. The order matters: equipotentials come first, the branch
// walk follows them, and both the outgoing flags and the meshes read the finished branches.
inline void Reseau::Construire(CStructure& s) const {
    s.litteraux = std::make_shared<CListeLitteraux>(0);
    for (auto& l : litteraux) s.litteraux->Ajouter(l, true);
    for (auto& e : elements) {
        s.dipoles->Ajouter(e.modele);
        auto& m = e.modele;
        if (std::dynamic_pointer_cast<CDipoleAmperemetre>(m)) s.IDamperemetre.push_back(m->IDmodele);
        if (std::dynamic_pointer_cast<CDipoleVoltmetre>(m)) s.IDvoltmetre.push_back(m->IDmodele);
        if (std::dynamic_pointer_cast<CDipoleSortieAO>(m)) s.IDSortieAO.push_back(m->IDmodele);
        if (std::dynamic_pointer_cast<CDipoleSourceCourantCommandee>(m) ||
            std::dynamic_pointer_cast<CDipoleSourceTensionCommandee>(m) ||
            std::dynamic_pointer_cast<CDipoleCollecteurEmetteur>(m))
            s.IDdipoleCommande.push_back(m->IDmodele);
        if (auto p = std::dynamic_pointer_cast<CDipolePartiePotentiometre>(m); p && p->GetNumero() == 2)
            s.IDpartie2Potentiometre.push_back(m->IDmodele);
    }
    s.composantMultiEtat = composants;
    for (int n = 0; n < nbNoeuds; ++n) {
        std::vector<CDipoleModeleAnalysePtr> d;
        std::vector<bool> sortant;
        for (auto& e : elements) {
            // Two separate tests, not an either-or: a model with both ends on one equipotential is
            // listed there twice, once outgoing and once incoming.
            if (e.a == n) { d.push_back(e.modele); sortant.push_back(true); }
            if (e.b == n) { d.push_back(e.modele); sortant.push_back(false); }
        }
        auto it = etiquettes.find(n);
        s.equipotentielle.push_back(std::make_shared<CEquipotentielle>(
            d, sortant, it == etiquettes.end() ? std::vector<std::string>{} : it->second));
    }
    s.SetEquipotentielleDeReference(s.equipotentielle[static_cast<size_t>(masse)].get());
    bool avecNoeud = false;
    for (auto& e : s.equipotentielle) avecNoeud = avecNoeud || e->EstUnNoeud();
    // Branches: from each node (or from the reference when there is none), along the
    // chains of two-end equipotentials.
    std::vector<CDipoleModele*> utilises;
    auto utilise = [&](CDipoleModele* m) { return std::find(utilises.begin(), utilises.end(), m) != utilises.end(); };
    for (auto& eq : s.equipotentielle) {
        // A circuit that is one plain ring has no node to start from, so the walk leaves the
        // reference and comes back to it, giving a single branch.
        if (avecNoeud ? !eq->EstUnNoeud() : eq.get() != s.EquipotentielleDeReference()) continue;
        for (auto& d0 : eq->dipole) {
            // A branch between two nodes is met again from its far end; this test keeps it from
            // being built twice.
            if (utilise(d0.get())) continue;
            auto br = std::make_shared<CBranche>();
            CEquipotentielle* c = eq.get();
            CDipoleModeleAnalysePtr d = d0;
            while (true) {
                utilises.push_back(d.get());
                // Must be read before `c` moves on: it tells whether the walk enters the model by
                // its end 1.
                const bool direct = d->Equipotentielle(1) == c;
                br->AjouterDipole(d, direct);
                c = d->AutreEquipotentielle(c);
                // The branch ends on returning to its start, at a node, or at a dead end where
                // just one model is attached.
                if (c == eq.get() || c->EstUnNoeud() || c->NombreDeBranches() != 2) break;
                CDipoleModeleAnalysePtr suivant;
                for (auto& x : c->dipole)
                    if (x.get() != d.get()) suivant = x;
                if (!suivant || utilise(suivant.get())) break;
                d = suivant;
            }
            br->extremite = {eq.get(), c};
            br->estUneBoucle = br->dipole.size() == 1 && c == eq.get();
            s.branche.push_back(br);
        }
    }
    for (auto& eq : s.equipotentielle) {
        eq->brancheSortante.assign(eq->dipole.size(), false);
        for (size_t i = 0; i < eq->dipole.size(); ++i) {
            auto* b = eq->dipole[i]->branche;
            // True just for the model that opens a branch, at the equipotential the branch starts
            // from; at the arrival end the flag stays false.
            eq->brancheSortante[i] = b && b->dipole.front() == eq->dipole[i] && b->Extremite(1) == eq.get();
        }
        if (eq->EstUnNoeud()) s.noeud.push_back(eq);
    }
    // Independent meshes: the fundamental cycles of a spanning tree of the branches.
    std::map<CEquipotentielle*, CBranchePtr> parent;
    std::map<CEquipotentielle*, CEquipotentielle*> pere;
    // Breadth-first walk over the branches, starting at end 1 of the first one. `file` grows while
    // it is read, hence the loop by index. `pere` doubles as the visited mark, and the root's null
    // father stops the climb in `montee`. The circuit has to be connected for the tree to span it.
    std::vector<CEquipotentielle*> file{s.branche.empty() ? nullptr : s.branche[0]->Extremite(1)};
    std::vector<CBranchePtr> arbre;
    pere[file[0]] = nullptr;
    for (size_t k = 0; k < file.size(); ++k)
        for (auto& b : s.branche) {
            CEquipotentielle* x = nullptr;
            if (b->Extremite(1) == file[k]) x = b->Extremite(2);
            else if (b->Extremite(2) == file[k]) x = b->Extremite(1);
            if (x && !pere.count(x)) {
                pere[x] = file[k];
                parent[x] = b;
                arbre.push_back(b);
                file.push_back(x);
            }
        }
    auto montee = [&](CEquipotentielle* x) {
        std::vector<CEquipotentielle*> r{x};
        while (pere[r.back()]) r.push_back(pere[r.back()]);
        return r;
    };
    for (auto& b : s.branche) {
        // Each branch left out of the tree closes one mesh: three branches between two nodes give
        // one tree branch and two meshes.
        if (std::find(arbre.begin(), arbre.end(), b) != arbre.end()) continue;
        CTrajet t(b);
        auto mv = montee(b->Extremite(2));
        auto mu = montee(b->Extremite(1));
        // Drops the shared part of the two climbs but keeps their meeting point. With mv = D, B, A
        // and mu = C, B, A, the root A goes and both lists end at B. The mesh is then the branch
        // from C to D, the one joining D to B, and the one joining B to C.
        while (mv.size() > 1 && mu.size() > 1 && mv[mv.size() - 2] == mu[mu.size() - 2]) {
            mv.pop_back();
            mu.pop_back();
        }
        // A branch that returns to its own start, such as the single ring, is already a whole
        // mesh.
        if (b->Extremite(1) != b->Extremite(2)) {
            for (size_t k = 0; k + 1 < mv.size(); ++k) t.branche.push_back(parent[mv[k]]);
            // Runs down from the meeting point, so in reverse order of the climb. The test comes
            // before the decrement, which lets the unsigned index stop cleanly when `mu` holds one
            // entry.
            for (size_t k = mu.size() - 1; k-- > 0;) t.branche.push_back(parent[mu[k]]);
        }
        // The branches were pushed directly into the path, so its end is set by hand to close it.
        t.arrivee = t.depart;
        s.maille.push_back(std::make_shared<CMaille>(t));
        s.mailleCircuit.push_back(s.maille.back());
    }
    s.analysee = true;
    s.correcte = true;
    s.resetDonneesEffectue = false;
}

// Dense Gaussian elimination with partial pivoting.
inline bool ResoudreDense(std::vector<std::vector<double>> m, std::vector<double> b, std::vector<double>& x) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
        // No usable pivot means no unique solution, and `x` is left untouched. The threshold is
        // absolute, not scaled to the matrix.
        if (std::fabs(m[p][c]) < 1e-12) return false;
        std::swap(m[p], m[c]);
        std::swap(b[p], b[c]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = m[r][c] / m[c][c];
            for (size_t k = c; k < n; ++k) m[r][k] -= f * m[c][k];
            b[r] -= f * b[c];
        }
    }
    x.resize(n);
    for (size_t r = 0; r < n; ++r) x[r] = b[r] / m[r][r];
    return true;
}

inline bool Reseau::Oracle(std::vector<double>& v, std::vector<double>& i) const {
    const size_t nn = static_cast<size_t>(nbNoeuds);
    std::vector<Genre> g(elements.size());
    std::vector<double> val(elements.size(), 0);
    std::vector<int> aux(elements.size(), -1);
    size_t n = nn;
    // Unknowns are the node potentials, then one current for each element whose current does not
    // follow from its potentials: 3 nodes, a source and an ammeter make 5, with currents at 3 and
    // 4. Numbering them all before any equation is written lets a CCCS refer to an ammeter placed
    // later in the list.
    for (size_t k = 0; k < elements.size(); ++k) {
        const auto& e = elements[k];
        g[k] = e.genre;
        if (e.valeur) val[k] = e.valeur();
        // Runs after `valeur`, so a state may keep that value or overwrite it through the
        // reference.
        if (e.selonEtat) g[k] = e.selonEtat(e.modele->etat, val[k]);
        if (g[k] == Genre::E || g[k] == Genre::Amperemetre || g[k] == Genre::VCVS || g[k] == Genre::AOSortie)
            aux[k] = static_cast<int>(n++);
    }
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0));
    std::vector<double> b(n, 0);
    for (size_t k = 0; k < elements.size(); ++k) {
        const auto& e = elements[k];
        const size_t a = static_cast<size_t>(e.a), c = static_cast<size_t>(e.b);
        switch (g[k]) {
        case Genre::R:
            // Each node row sums the currents leaving the node through the models; `b` holds what
            // is injected into it.
            m[a][a] += 1 / val[k]; m[c][c] += 1 / val[k]; m[a][c] -= 1 / val[k]; m[c][a] -= 1 / val[k];
            break;
        case Genre::I:
            b[a] += val[k]; b[c] -= val[k];
            break;
        case Genre::CCCS: {  // drives k * (ammeter current) out of end 1
            // `commande` must designate an element that received a current unknown, otherwise this
            // index is -1 converted to unsigned.
            const size_t j = static_cast<size_t>(aux[static_cast<size_t>(e.commande)]);
            m[a][j] -= val[k]; m[c][j] += val[k];
            break;
        }
        case Genre::E:
        case Genre::Amperemetre:
        case Genre::VCVS:
        case Genre::AOSortie: {
            const size_t j = static_cast<size_t>(aux[k]);
            m[a][j] += 1; m[c][j] -= 1;
            // An amplifier output fixes no potential of its own: its extra row demands equal
            // inputs, and its output current is whatever achieves that.
            if (g[k] == Genre::AOSortie) {
                m[j][static_cast<size_t>(e.c1)] += 1; m[j][static_cast<size_t>(e.c2)] -= 1;
            } else {
                m[j][a] += 1; m[j][c] -= 1;
                if (g[k] == Genre::E) b[j] = val[k];
                if (g[k] == Genre::VCVS) {
                    m[j][static_cast<size_t>(e.c1)] -= val[k]; m[j][static_cast<size_t>(e.c2)] += val[k];
                }
            }
            break;
        }
        case Genre::Ouvert:
            break;
        }
    }
    // The reference potential is 0: its equation is replaced.
    const size_t r = static_cast<size_t>(masse);
    // Done after all the contributions, which would otherwise add to this row. The node rows sum
    // to zero, so the dropped current balance follows from the others.
    std::fill(m[r].begin(), m[r].end(), 0.0);
    m[r][r] = 1;
    b[r] = 0;
    std::vector<double> x;
    if (!ResoudreDense(m, b, x)) return false;
    v.assign(x.begin(), x.begin() + static_cast<long>(nn));
    i.assign(elements.size(), 0);
    for (size_t k = 0; k < elements.size(); ++k) {
        const auto& e = elements[k];
        switch (g[k]) {
        case Genre::R: i[k] = (v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]) / val[k]; break;
        // Negative because the source pushes its value into end 1, while currents are reported
        // from end 1 to end 2.
        case Genre::I: i[k] = -val[k]; break;
        case Genre::CCCS: i[k] = -val[k] * x[static_cast<size_t>(aux[static_cast<size_t>(e.commande)])]; break;
        case Genre::Ouvert: i[k] = 0; break;
        // The solved unknown already has the reported direction. A 10 V source across 5 ohms, both
        // with end 1 at node 1 and end 2 at the reference, gives 2 A in the resistor and -2 A in
        // the source.
        default: i[k] = x[static_cast<size_t>(aux[k])];
        }
    }
    return true;
}

} // namespace solveur_test
