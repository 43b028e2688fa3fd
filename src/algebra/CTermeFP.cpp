/*
 * Builds one term of a polynomial form, a coefficient v with one exponent for each variable of the
 * form, and answers questions on its sign and constancy. The other constructors start from the one
 * that zeroes the exponents, so p has its full length before P writes to it.
 */
#include "algebra/CTermeFP.h"

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

CTermeFP::CTermeFP(double coefficient, const CFormePolynomiale& forme)
    : p(forme.x.size(), 0), v(coefficient) {}

CTermeFP::CTermeFP(int position, double coefficient, int32_t exposant,
                   const CFormePolynomiale& forme)
    : CTermeFP(coefficient, forme) {
    P(position) = exposant;
}

CTermeFP::CTermeFP(int32_t /*codeOperateur*/, const CExpAlg& produit,
                   const CFormePolynomiale& forme)
    : CTermeFP(1.0, forme) {
    size_t premier = 0;
    // Only a leading number becomes the coefficient, which otherwise stays 1; a number further on
    // ends in error 25. With variables x and y, 3·x·y^2 gives v = 3 and exponents 1 and 2.
    if (!produit.operande.empty() && produit.operande[0]->EstUnNombre()) {
        v = produit.operande[0]->nombre;
        premier = 1;
    }
    for (size_t k = premier; k < produit.operande.size(); ++k) {
        platform::CedeParPas();
        const CExpAlg& f = *produit.operande[k];
        // A factor sets its exponent: the canonical product holds each literal once.
        // A literal that is not a variable of the form (position 0) gets none.
        if (f.EstUnLitteral()) {
            const int i = forme.IndexDeVariable(f.litteral.get());
            if (i > 0) P(i) = 1;
        } else if (f.EstOperation(OperateurExpAlg::kPuissance) && f.operande.size() == 2 &&
                   f.operande[0]->EstUnLitteral()) {
            const int i = forme.IndexDeVariable(f.operande[0]->litteral.get());
            if (i > 0) P(i) = ModuleExpAlg::ExposantEntier(f.operande[1]->nombre);
        } else {
            ModuleExpAlg::ExpAlgErreurFatale(25);
        }
    }
}

bool CTermeFP::EstUnTermeConstant() const {
    for (int32_t e : p)
        if (e > 0) return false;
    return true;
}

std::string CTermeFP::SigneDesValeursNumeriques(const std::vector<int>& positions) const {
    for (int i : positions) {
        platform::Cede();
        // An odd power can take either sign, an even one is never negative: for -2·x^2·y, x alone
        // gives "-", x and y give "?".
        if (P(i) % 2 != 0) return "?";
    }
    return v < 0 ? "-" : "+";
}
