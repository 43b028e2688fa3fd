#pragma once
// What the tests of polynomial forms share: literals a, b, c, x, y, R, C, L with
// increasing IDs, a form built from a literal list and terms, and a compact
// description of a form's fields to compare against.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ErrExpTestSupport.h"
#include "LitterauxTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "platform/Texte.h"

namespace formes_test {

using testsupport::ErrExpApres;

inline CLitteralPtr Lit(const std::string& notation, int32_t id, CodeGrandeur grandeur = 10,
                        double valeur = 1.0) {
    auto l = std::make_shared<CLitteral>(notation, valeur, grandeur, 1);
    l->ID = id;
    return l;
}

// An unknown of a linear system: a literal of nature 3.
inline CLitteralPtr Inconnue(const std::string& notation, int32_t id) {
    auto l = Lit(notation, id);
    l->nature = 3;
    return l;
}

struct TermeDef {
    double v;
    std::vector<int32_t> p;
};

// A form over the variables (in the given order, which must be by ID), its terms
// added with AjouterTerme, and an optional factored part.
inline PFormePolynomiale Forme(const std::vector<CLitteralPtr>& vars, std::initializer_list<TermeDef> termes,
                               const std::vector<std::pair<CLitteralPtr, int32_t>>& facteurs = {}) {
    auto f = std::make_shared<CFormePolynomiale>();
    f->x = vars;
    f->DimDegre();
    for (const auto& td : termes) {
        CTermeFP t(td.v, *f);
        t.p = td.p;
        f->AjouterTerme(std::move(t));
    }
    for (const auto& [l, e] : facteurs) {
        f->facteur.push_back(l);
        f->exposantFacteur.push_back(e);
    }
    return f;
}

// "x=[a,b] d=[2,1] t=[2(2,1) -1(1,0)] f=[R^2]": variables, degrees, terms with their
// coefficients and exponents, factors with exponents, in stored order.
inline std::string Decrire(const CFormePolynomiale& f) {
    std::string s = "x=[";
    for (size_t i = 0; i < f.x.size(); ++i) s += (i ? "," : "") + f.x[i]->Notation();
    s += "] d=[";
    for (size_t i = 0; i < f.d.size(); ++i) s += (i ? "," : "") + std::to_string(f.d[i]);
    s += "] t=[";
    for (size_t k = 0; k < f.t.size(); ++k) {
        s += (k ? " " : "") + platform::TexteDouble(f.t[k].v) + "(";
        for (size_t i = 0; i < f.t[k].p.size(); ++i) s += (i ? "," : "") + std::to_string(f.t[k].p[i]);
        s += ")";
    }
    s += "]";
    if (!f.facteur.empty()) {
        s += " f=[";
        for (size_t i = 0; i < f.facteur.size(); ++i)
            s += (i ? "," : "") + f.facteur[i]->Notation() + "^" + std::to_string(f.exposantFacteur[i]);
        s += "]";
    }
    return s;
}

// Literals with increasing IDs: a < b < c < x < y < R < C < L.
class FormesTest : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        ModuleExpAlg::errExp = 1;
    }
    CLitteralPtr a = Lit("a", 1), b = Lit("b", 2), c = Lit("c", 3), x = Lit("x", 4), y = Lit("y", 5),
                 R = Lit("R", 6), C = Lit("C", 7), L = Lit("L", 8);
};

// Tree builders for readable test cases.
inline PExpAlg N(double v) { return ModuleExpAlg::ExpNombre(v); }
inline PExpAlg E(const CLitteralPtr& l) { return ModuleExpAlg::ExpLitteral(l); }
inline PExpAlg S(PExpAlg p, PExpAlg q) { return ModuleExpAlg::ExpSomme(std::move(p), std::move(q)); }
inline PExpAlg Dif(PExpAlg p, PExpAlg q) {
    return ModuleExpAlg::ExpDifference(std::move(p), std::move(q));
}
inline PExpAlg P(PExpAlg p, PExpAlg q) { return ModuleExpAlg::ExpProduit(std::move(p), std::move(q)); }
inline PExpAlg Pw(PExpAlg base, double e) { return ModuleExpAlg::ExpPuissance(std::move(base), N(e)); }
inline PExpAlg Opp(PExpAlg p) { return ModuleExpAlg::ExpOpposee(std::move(p)); }

} // namespace formes_test
