#pragma once
// What the graph tests share: the module set-up, the code of a failed internal
// check, an independent solve of the drawn circuits: modified nodal analysis over
// std::complex<double> (DC at omega 0, with capacitors open and inductors shorted),
// the axes of a quantity, and the thresholds of the tree derivative and of the sweep's
// readings held for a scope.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GaussComplexe.h"
#include "common/TestSupport.h"
#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "graphs/CDeriveeParametre.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"

namespace graphes_test {

inline void Initialiser() {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    App::policeApplication = "Arial";
    ModuleCourbes::InitialisationModuleCourbes();
    ModuleCouleurs::InitialisationModuleCouleurs();
}

using testsupport::CodeEchec;

using Complexe = std::complex<double>;

// One element between nets a (end 1) and b (end 2).
struct Element {
    enum Type { R, C, L, E, Ouvert } type = R;
    int a = 0, b = 0;
    double valeur = 0;  // ohms, farads, henries, volts (V(a) − V(b))
};

// Potentials of the nets (the ground at 0) and currents a → b of the elements.
inline bool ResoudreNodal(int nbNoeuds, int masse, double omega, const std::vector<Element>& el,
                          std::vector<Complexe>& v, std::vector<Complexe>& i) {
    const size_t nn = static_cast<size_t>(nbNoeuds);
    std::vector<long> aux(el.size(), -1);
    size_t n = nn;
    for (size_t k = 0; k < el.size(); ++k)
        if (el[k].type == Element::E || (el[k].type == Element::L && omega == 0)) aux[k] = static_cast<long>(n++);
    std::vector<std::vector<Complexe>> m(n, std::vector<Complexe>(n, 0.0));
    std::vector<Complexe> rhs(n, 0.0);
    const Complexe j(0, 1);
    for (size_t k = 0; k < el.size(); ++k) {
        const auto& e = el[k];
        const size_t a = static_cast<size_t>(e.a), b = static_cast<size_t>(e.b);
        Complexe y = 0;
        if (e.type == Element::R) y = 1.0 / e.valeur;
        else if (e.type == Element::C) y = j * omega * e.valeur;
        else if (e.type == Element::L && omega != 0) y = 1.0 / (j * omega * e.valeur);
        if (aux[k] >= 0) {
            const size_t x = static_cast<size_t>(aux[k]);
            m[a][x] += 1.0;
            m[b][x] -= 1.0;
            m[x][a] += 1.0;
            m[x][b] -= 1.0;
            rhs[x] = e.type == Element::E ? e.valeur : 0.0;
        } else {
            m[a][a] += y;
            m[b][b] += y;
            m[a][b] -= y;
            m[b][a] -= y;
        }
    }
    const size_t g = static_cast<size_t>(masse);
    std::fill(m[g].begin(), m[g].end(), Complexe(0.0));
    m[g][g] = 1.0;
    rhs[g] = 0.0;
    std::vector<Complexe> x;
    if (!gauss_complexe::Resoudre(m, rhs, x)) return false;
    v.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(nn));
    i.assign(el.size(), 0.0);
    for (size_t k = 0; k < el.size(); ++k) {
        const auto& e = el[k];
        if (aux[k] >= 0) {
            i[k] = x[static_cast<size_t>(aux[k])];
        } else if (e.type != Element::Ouvert) {
            const Complexe u = v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
            if (e.type == Element::R) i[k] = u / e.valeur;
            else if (e.type == Element::C) i[k] = u * j * omega * e.valeur;
            else if (e.type == Element::L && omega != 0) i[k] = u / (j * omega * e.valeur);
        }
    }
    return true;
}

// Equal within 1e-9 relative (1e-13 absolute near 0).
inline bool Proche(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b) + 1e-13; }

// The literal a quantity is plotted through: its modulus for a complex one.
inline std::shared_ptr<CLitteral> Module(const std::shared_ptr<CLitteral>& l) {
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
    return c ? c->leModule : l;
}

// The axis of type `type` over the quantity l from a to b; without quantity, an axis
// of nothing (the parameter's axis of a graph that sweeps one of its own axes).
inline CDonneesAxe Axe(const std::shared_ptr<CLitteral>& l, int32_t type, double a, double b) {
    CDonneesAxe d;
    d.typeAxe = type;
    if (!l) return d;
    d.notation = l->Notation();
    d.grandeur = l->grandeur;
    d.unite = l->unite;
    d.valeurMinimum = a;
    d.valeurMaximum = b;
    return d;
}

// The thresholds of the tree derivative for the life of the object.
struct Seuils {
    int32_t termes = CDeriveeParametre::termesDeriveeSymbolique;
    int32_t noeuds = CDeriveeParametre::noeudsDeriveeSymbolique;
    Seuils(int32_t t, int32_t n) {
        CDeriveeParametre::termesDeriveeSymbolique = t;
        CDeriveeParametre::noeudsDeriveeSymbolique = n;
    }
    ~Seuils() {
        CDeriveeParametre::termesDeriveeSymbolique = termes;
        CDeriveeParametre::noeudsDeriveeSymbolique = noeuds;
    }
    Seuils(const Seuils&) = delete;
    Seuils& operator=(const Seuils&) = delete;
};

// The shortest polynomial that a sweep reads in its swept literal, for the life of the
// object (0: every one), and, with `lectures` false, sweeps evaluating every polynomial
// term by term as the whole operating point does.
struct SeuilLectures {
    int64_t termes = CFormesDeBalayage::termesMinimum;
    bool enService = CFormeEnUneVariable::enService;
    explicit SeuilLectures(int64_t t, bool lectures = true) {
        CFormesDeBalayage::termesMinimum = t;
        CFormeEnUneVariable::enService = lectures;
    }
    ~SeuilLectures() {
        CFormesDeBalayage::termesMinimum = termes;
        CFormeEnUneVariable::enService = enService;
    }
    SeuilLectures(const SeuilLectures&) = delete;
    SeuilLectures& operator=(const SeuilLectures&) = delete;
};

class GraphesTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace graphes_test
