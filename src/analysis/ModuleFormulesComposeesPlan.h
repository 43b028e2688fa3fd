#pragma once
// The plan of a user's definition as ModuleFormulesComposees reads it once: its nodes,
// the readings it names with their exact fractions, and what the value, the tree and
// the estimate of the tree's sums (ModuleFormulesComposees_Sommes.cpp) read of it.
// Internal to the module.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFractionFPDifferee.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"

namespace ModuleFormulesComposees::interne {

using Exacte = CFractionExacte;
using PExacte = std::shared_ptr<const Exacte>;

// A reading: a literal that carries a result fraction, which stands for it.
inline bool EstUneLecture(const CExpAlg& e) {
    return e.nature == NatureExpAlg::kLitteral && e.litteral && e.litteral->formuleFraction;
}

// The exponents to which a rational part is raised exactly (by squarings, each product
// within the limit) and by the builders: whole, from 0 to the largest that the
// formulas' parser takes. Any other power is made as it stands.
inline bool PuissanceEntiere(double x) { return x == std::floor(x) && x >= 0 && x <= ModuleExpAlg::kExposantMax; }

// ------------------------------------------------------------ the definition read

// A reading of the definition, with what stands for it.
struct Lecture {
    const CLitteral* litteral = nullptr;
    PExacte exacte;            // its exact fraction in the plan's context, nullptr when none
    // Its formula and fraction, shared (the fraction's forms made only when its tree
    // is): the tree of a reading without exact fraction, and the value of every reading.
    CFormuleDifferee formule;
    CFractionFPDifferee fraction;
    // The reading's own value, as the reading has it (its fraction's, kept there for the
    // values of the literals it was computed at).
    double Valeur() const { return fraction.AvecNumerateur() ? fraction.ValeurNumerique() : formule.ValeurNumerique(); }
    PExpAlg Arbre() const { return formule ? formule.NouvelArbre() : fraction->ExpressionAlgebrique(); }
};

// One node of the definition as it was read: its operator (kAucun for a leaf), its
// operands (nodes read before it), and what the reading found of it.
struct Noeud {
    int32_t operateur = OperateurExpAlg::kAucun;
    std::vector<int32_t> operandes;
    double nombre = 0;     // a power's exponent
    PExpAlg feuille;       // a leaf: a copy of the definition's node
    int32_t lecture = -1;  // a reading: its place among the plan's readings
    // A rational fraction of the context's literals and of the readings, and its exact
    // value when it was made (kept only where no rational node above holds one).
    bool rationnelle = false;
    PExacte exacte;
    // With the exact fraction: -1 when the fraction that the readings' fractions make,
    // multiplied through as they stand, has num and den of the opposite signs (there no
    // sign is chosen: an inverse puts a numerator below as it stands, a product
    // multiplies the denominators, a sum over one denominator keeps it, the later
    // one's when they differ only by their sign), 1 otherwise.
    int signe = 1;
    // A value known whatever the values of the circuit's quantities.
    bool constante = false;
    double valeurConstante = 0;
    // 1, or the error code of a node that has no value whatever the values.
    int32_t erreur = 1;
};

// The definition read once, its root last, every node after its operands. A sum or a
// product that is not rational holds its rational operands, when they are more than
// one, as one rational node of the same operator, so that they are one fraction.
struct Plan {
    std::vector<Noeud> noeuds;
    std::vector<Lecture> lectures;
    Exacte::PContexte contexte;
    std::shared_ptr<Exacte::Formes> formes;
    int64_t limite = 0;
    int32_t Racine() const { return static_cast<int32_t>(noeuds.size()) - 1; }
};

// The exact fraction of a rational node with its num and den where the readings'
// fractions put them (a constant denominator goes into the numerator).
PExacte Placee(const Noeud& n);

// The number of terms of a sum that the tree of the plan (as its recipe builds it)
// certainly holds, 0 when nothing is known: see ModuleFormulesComposees_Sommes.cpp.
int64_t SommeCertaine(const Plan& p);

} // namespace ModuleFormulesComposees::interne
