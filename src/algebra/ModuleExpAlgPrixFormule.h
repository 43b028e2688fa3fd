#pragma once
// The price of a formula: what the expression builders will do for the reductions
// the parser is about to make, priced before they are made, so that a short typed
// text that would ask for millions of terms is refused instead of built.
#include "algebra/CExpAlg.h"

namespace ModuleExpAlgPrixFormule {

// What the price of a builder call needs to know of a tree.
struct Forme {
    double termes = 1;       // terms of a top sum, else 1
    double noeuds = 1;       // nodes of the whole tree
    double noeudsTerme = 1;  // nodes of its largest term (the tree itself when not a sum)
    // Nodes of the largest monomial that its terms' distinct factors can make: a number
    // times each factor to some power, or to the inverse of some power.
    double noeudsMonome = 1;
    bool somme = false;
    // Inverses of sums among the factors of one term (at most), and the shape of the
    // largest of those sums. Two such factors that meet in a product of monomials are
    // gathered into the inverse of a power of the sum, which the power builder expands.
    double inverses = 0;
    double invTermes = 1;
    double invNoeudsTerme = 1;
    double invMonome = 1;
};

struct Prix {
    double travail = 0;  // work of the call
    double pic = 0;      // nodes alive at once during the call, besides the other tokens
    Forme resultat;      // upper bounds on the shape of the result
};

double NombreDeNoeuds(const CExpAlg& e);
Forme FormeDe(const CExpAlg& e);
// ExpProduit of trees of shapes a and b.
Prix PrixProduit(const Forme& a, const Forme& b);
// ExpPuissance of `base` to the whole exponent n.
Prix PrixPuissance(const CExpAlg& base, double n);
// ExpInverse of e.
Prix PrixInverse(const CExpAlg& e);
// ExpSomme (or the difference) of trees of shapes a and b.
Prix PrixSomme(const Forme& a, const Forme& b, bool difference);

// The budget of the formula being parsed: started with the nodes of its tokens.
void gDebutFormule(double noeuds);
// Adds the price of a builder call; false with error 8 when the formula passes its budget.
bool gPayer(const Prix& p);
// After a reduction: the nodes of the tokens change by `difference`.
void gRecompter(double difference);

} // namespace ModuleExpAlgPrixFormule
