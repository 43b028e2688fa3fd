#pragma once
// What the tests of expression trees share: a literal table claimed by the engine
// for the length of each test, short builders for literal nodes and raw nodes, and
// the capture of fatal stops.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "ErrExpTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

namespace expalg_test {

using testsupport::ErrExpApres;

using namespace ModuleExpAlg;

// The engine code left by a fatal stop of `f`, or 0 when it did not stop.
inline int CodeFatal(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "Error in algebraic expression computation");
        return errExp;
    }
    return 0;
}

using testsupport::CodeEchec;

// A table of literals claimed by the engine. The IDs follow the table's numbering
// (first letters j, I, C, L, R, U, E, then the others): j, I, C, L, R, R1, R2, U, E,
// a, b, f, g, s, t, x, y. Kinds: I current, C capacitance, L inductance, R
// resistances, U voltage, E source voltage; the small letters have kind 0.
class ExpAlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        InitialisationModuleExpAlg();
        table_ = std::make_shared<CListeLitteraux>(0);
        table_->Ajouter(leNombreJ, true);
        Ajouter("I", 1, 0.5);
        Ajouter("C", 26, 1e-6);
        Ajouter("L", 27, 0.1);
        Ajouter("R", 10, 100);
        Ajouter("R1", 10, 1000);
        Ajouter("R2", 10, 2000);
        Ajouter("U", 4, 5);
        Ajouter("E", 5, 10);
        for (const char* n : {"a", "b", "f", "g", "s", "t", "x", "y"}) Ajouter(n, 0, 2);
        ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    }

    std::shared_ptr<CLitteral> Ajouter(const std::string& n, int grandeur, double valeur) {
        auto l = std::make_shared<CLitteral>(n, valeur, grandeur, 1);
        table_->Ajouter(l, true);
        return l;
    }
    std::shared_ptr<CLitteral> Lit(const std::string& n) const { return table_->GetLitteral(n); }

    // A fresh literal node of a literal of the table.
    PExpAlg V(const std::string& n) const { return ExpLitteral(Lit(n)); }
    static PExpAlg N(double x) { return ExpNombre(x); }
    PExpAlg J() const { return ExpLitteral(leNombreJ); }

    // A raw operation node over the operands as given, not simplified.
    static PExpAlg Brut(int32_t op, std::initializer_list<PExpAlg> operandes) {
        PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, op);
        for (const auto& o : operandes) n->operande.push_back(o);
        return n;
    }

    static std::string T(const PExpAlg& e) { return e ? e->Texte(false) : "<nil>"; }

    std::shared_ptr<CListeLitteraux> table_;
};

} // namespace expalg_test
