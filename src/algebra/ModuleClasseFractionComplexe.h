#pragma once
// The class of a complex fraction (fpa + j fpb) / (fpc + j fpd) and the canonical
// placement of its four parts, decided once for every way the parts are held: the
// engine's forms (CFractionComplexe) and the parts of an exact fraction
// (CFractionComplexeExacte). The decision moves the parts, changes their signs and
// puts constants in their place; what it asks of a part and does to it is given by
// `Parties`:
//   Num, Den                          the types of a numerator's and a denominator's part
//   bool Nulle(const Num&), Nulle(const Den&)
//   bool NegativeMajoritairement(const Num&), NegativeMajoritairement(const Den&)
//                                     more negative terms than positive ones
//   bool EstLeNombre(const Den&, double)
//   bool PlusCompliquee(const Den&, const Den&)   (CFormePolynomiale::EstPlusCompliqueeQue)
//   Num OpposeNum(Num&)               the opposite; the part given is not read again
//   Den OpposeDen(const Den&)         the opposite (a denominator's part may be shared)
//   Num ZeroNum(), Den ZeroDen(), Den UnDen()
// Classes: 0 undefined (zero denominator), 1 zero, 2 fpa/fpc, 3 j fpb/fpc,
// 4 (fpa + j fpb)/fpc, 5 fpa/(fpc + j fpd), 6 (fpa + j fpb)/(fpc + j fpd), 7 fpa,
// 8 j fpb, 9 fpa + j fpb (in 7 to 9 fpc is the constant 1). The fraction's value is
// kept: the parts change only by moves that multiply both sides by j or -j and by
// changes of sign of both sides.
#include <cstdint>

#include "core/CAssertion.h"

namespace ModuleClasseFractionComplexe {

template <class Parties>
int32_t gClasser(Parties& P, typename Parties::Num& fpa, typename Parties::Num& fpb, typename Parties::Den& fpc,
                 typename Parties::Den& fpd) {
    int32_t type = 0;
    // Real ratio fpa / fpc: signs shown only when both sides are mostly negative.
    auto rapportReel = [&] {
        type = 2;
        if (P.NegativeMajoritairement(fpa) && P.NegativeMajoritairement(fpc)) {
            fpa = P.OpposeNum(fpa);
            fpc = P.OpposeDen(fpc);
        }
        if (P.EstLeNombre(fpc, 1)) type = 7;
    };
    // Imaginary ratio j fpb / fpc.
    auto rapportImaginaire = [&] {
        type = 3;
        if (P.NegativeMajoritairement(fpb) && P.NegativeMajoritairement(fpc)) {
            fpb = P.OpposeNum(fpb);
            fpc = P.OpposeDen(fpc);
        }
        if (P.EstLeNombre(fpc, 1)) type = 8;
    };
    // (fpa + j fpb) / fpc.
    auto complexeSurReel = [&] {
        type = 4;
        if (P.EstLeNombre(fpc, 1)) {
            type = 9;
        } else if (P.EstLeNombre(fpc, -1)) {
            type = 9;
            fpa = P.OpposeNum(fpa);
            fpb = P.OpposeNum(fpb);
            fpc = P.UnDen();
        } else if (P.NegativeMajoritairement(fpc)) {
            fpa = P.OpposeNum(fpa);
            fpb = P.OpposeNum(fpb);
            fpc = P.OpposeDen(fpc);
        }
    };
    // fpa / (fpc + j fpd).
    auto reelSurComplexe = [&] {
        type = 5;
        if (P.NegativeMajoritairement(fpc) && (P.NegativeMajoritairement(fpa) || P.NegativeMajoritairement(fpd))) {
            fpa = P.OpposeNum(fpa);
            fpc = P.OpposeDen(fpc);
            fpd = P.OpposeDen(fpd);
        }
    };

    // Which parts are not zero: fpa, fpb, fpc, fpd from the highest bit to the lowest.
    const int motif = (P.Nulle(fpa) ? 0 : 8) | (P.Nulle(fpb) ? 0 : 4) | (P.Nulle(fpc) ? 0 : 2) | (P.Nulle(fpd) ? 0 : 1);
    switch (motif) {
    case 0b0000:
    case 0b1000:
    case 0b0100:
    case 0b1100:
        type = 0;
        break;
    case 0b0010:
    case 0b0001:
    case 0b0011:
        type = 1;
        break;
    case 0b1010:
        rapportReel();
        break;
    case 0b0101:
        // (j b)/(j d) = b/d
        fpa = fpb;
        fpb = P.ZeroNum();
        fpc = fpd;
        fpd = P.ZeroDen();
        rapportReel();
        break;
    case 0b0110:
        rapportImaginaire();
        break;
    case 0b1001:
        // a/(j d) = j (-a)/d
        fpb = P.OpposeNum(fpa);
        fpa = P.ZeroNum();
        fpc = fpd;
        fpd = P.ZeroDen();
        rapportImaginaire();
        break;
    case 0b1110:
        complexeSurReel();
        break;
    case 0b1101: {
        // (a + j b)/(j d) = (b - j a)/d
        typename Parties::Num a = fpa;
        fpa = fpb;
        fpb = P.OpposeNum(a);
        fpc = fpd;
        fpd = P.ZeroDen();
        complexeSurReel();
        break;
    }
    case 0b1011:
        reelSurComplexe();
        break;
    case 0b0111: {
        // j b/(c + j d) = b/(d - j c): both sides multiplied by -j
        const typename Parties::Den c = fpc;
        fpa = fpb;
        fpb = P.ZeroNum();
        fpc = fpd;
        fpd = P.OpposeDen(c);
        reelSurComplexe();
        break;
    }
    case 0b1111:
        type = 6;
        if (P.PlusCompliquee(fpc, fpd)) {
            // Both sides multiplied by -j: (b - j a)/(d - j c)
            typename Parties::Num a = fpa;
            const typename Parties::Den c = fpc;
            fpa = fpb;
            fpb = P.OpposeNum(a);
            fpc = fpd;
            fpd = P.OpposeDen(c);
        }
        if (P.NegativeMajoritairement(fpc)) {
            fpa = P.OpposeNum(fpa);
            fpb = P.OpposeNum(fpb);
            fpc = P.OpposeDen(fpc);
            fpd = P.OpposeDen(fpd);
        }
        break;
    default:
        CAssertion::CodeCorrect(false, "1611071");
    }
    return type;
}

} // namespace ModuleClasseFractionComplexe
