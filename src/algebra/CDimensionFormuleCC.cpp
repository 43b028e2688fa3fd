/*
 * Computes dimensions as integer exponents and derives the dimension of a formula tree. One
 * recursive template serves both regimes: its parameter D is the DC or the AC class, and decides
 * which unit table and which exponents are used. Each call returns a new dimension object, which
 * the caller may change in place, or nullptr as soon as a subtree is not homogeneous; that nullptr
 * passes up to the root.
 */
#include "algebra/CDimensionFormuleCC.h"

#include <cmath>
#include <limits>

#include "algebra/CDimensionFormuleAC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

// Saturates instead of wrapping: 2147483647 + 1 stays 2147483647. Callers must widen one operand
// to 64 bits before the operation; the sum or product of two 32-bit values then fits.
int32_t CDimensionFormuleCC::Borne(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

namespace {
// "V", "V^2", "V^-1" ...
void AjouterFacteur(std::string& texte, const char* unite, int32_t exposant) {
    // A zero exponent adds nothing and an exponent of 1 is left unwritten, so (1, -1) reads "V
    // A^-1" and (0, 1) reads "A".
    if (exposant == 0) return;
    if (!texte.empty()) texte += " ";
    texte += unite;
    if (exposant != 1) texte += "^" + platform::TexteEntier(exposant);
}
} // namespace

std::string CDimensionFormuleCC::TexteUnite() const {
    std::string t;
    AjouterFacteur(t, "V", exposantVolt);
    AjouterFacteur(t, "A", exposantAmpere);
    return t;
}

void CDimensionFormuleCC::SetSansDimension() { exposantVolt = 0; exposantAmpere = 0; }
void CDimensionFormuleCC::SetTension() { exposantVolt = 1; exposantAmpere = 0; }
void CDimensionFormuleCC::SetIntensite() { exposantVolt = 0; exposantAmpere = 1; }
void CDimensionFormuleCC::SetResistance() { exposantVolt = 1; exposantAmpere = -1; }
void CDimensionFormuleCC::SetSiemens() { exposantVolt = -1; exposantAmpere = 1; }
void CDimensionFormuleCC::SetWatt() { exposantVolt = 1; exposantAmpere = 1; }

bool CDimensionFormuleCC::EstSansDimension() const { return exposantVolt == 0 && exposantAmpere == 0; }

bool CDimensionFormuleCC::IdentiqueA(const CDimensionFormuleCC& autre) const {
    return exposantVolt == autre.exposantVolt && exposantAmpere == autre.exposantAmpere;
}

void CDimensionFormuleCC::Copier(const CDimensionFormuleCC& autre) {
    exposantVolt = autre.exposantVolt;
    exposantAmpere = autre.exposantAmpere;
}

void CDimensionFormuleCC::MultiplierPar(const CDimensionFormuleCC& autre) {
    exposantVolt = Borne(int64_t{exposantVolt} + autre.exposantVolt);
    exposantAmpere = Borne(int64_t{exposantAmpere} + autre.exposantAmpere);
}

void CDimensionFormuleCC::Inverser() {
    exposantVolt = Borne(-int64_t{exposantVolt});
    exposantAmpere = Borne(-int64_t{exposantAmpere});
}

// A power of 0 makes the quantity dimensionless, and -1 gives the same result as Inverser.
void CDimensionFormuleCC::EleverALaPuissance(int32_t n) {
    exposantVolt = Borne(int64_t{exposantVolt} * n);
    exposantAmpere = Borne(int64_t{exposantAmpere} * n);
}

bool CDimensionFormuleCC::DimensionConnue(const std::string& unite) {
    using platform::TexteEgal;
    if (TexteEgal(unite, "A")) SetIntensite();
    else if (TexteEgal(unite, "V")) SetTension();
    else if (TexteEgal(unite, ConstantesApp::gOhm)) SetResistance();
    else if (TexteEgal(unite, "S")) SetSiemens();
    else if (TexteEgal(unite, "W")) SetWatt();
    else if (unite.empty()) SetSansDimension();
    else return false;
    return true;
}

bool CDimensionFormuleCC::UniteConnue(const std::string& unite) {
    for (const std::string& u : {std::string("A"), std::string("V"), std::string("S"),
                                 std::string("W"), ConstantesApp::gOhm})
        if (platform::TexteEgal(unite, u)) return true;
    return false;
}

namespace {

// The dimension of a tree in the class D's regime, or nullptr when not homogeneous.
template <typename D>
std::shared_ptr<D> DimensionDeLaFormule(const CExpAlg& e) {
    auto d = std::make_shared<D>();
    d->SetSansDimension();
    if (e.nature == 2) {
        // Nature 2 is a literal, whose dimension comes from its unit text. The call is virtual, so
        // the AC class uses its own table; a unit that table does not know leaves d dimensionless.
        if (e.litteral) d->DimensionConnue(e.litteral->unite);
        return d;
    }
    // Apart from operations (nature 3), nodes such as plain numbers are dimensionless: 2 * V stays
    // a voltage, but V + 2 is not homogeneous.
    if (e.nature != 3) return d;

    const int n = static_cast<int>(e.operande.size());
    // Operands are counted from 1 here, as in CExpAlg::Operande.
    auto operande = [&](int k) -> const CExpAlg& {
        CAssertion::CodeCorrect(k <= n && e.operande[static_cast<size_t>(k - 1)] != nullptr,
                                CodeAssertion::kPrecondition);
        return *e.operande[static_cast<size_t>(k - 1)];
    };
    const int32_t op = e.operateur;
    // Codes 6 to 13 are the functions, kSin to kAbs. They accept only a dimensionless operand, so
    // the sine of a voltage gives nullptr.
    if (op >= 6 && op <= 13) {
        auto a = DimensionDeLaFormule<D>(operande(1));
        if (!a || !a->EstSansDimension()) return nullptr;
        return a;
    }
    switch (op) {
    case 1: {
        CAssertion::CodeCorrect(n >= 1, CodeAssertion::kPrecondition);
        // The first term fixes the dimension that the others must equal. R + 1/S passes: the
        // siemens (-1, 1) inverted is (1, -1), the same as the ohm.
        auto premier = DimensionDeLaFormule<D>(operande(1));
        if (!premier) return nullptr;
        d->Copier(*premier);
        for (int k = 2; k <= n; ++k) {
            auto t = DimensionDeLaFormule<D>(operande(k));
            if (!t || !d->IdentiqueA(*t)) return nullptr;
            platform::Cede();
        }
        return d;
    }
    // A change of sign leaves the dimension as it is.
    case 2:
        return DimensionDeLaFormule<D>(operande(1));
    case 3:
        for (int k = 1; k <= n; ++k) {
            auto f = DimensionDeLaFormule<D>(operande(k));
            if (!f) return nullptr;
            d->MultiplierPar(*f);
            platform::Cede();
        }
        return d;
    case 4: {
        auto a = DimensionDeLaFormule<D>(operande(1));
        if (!a) return nullptr;
        a->Inverser();
        d->Copier(*a);
        return d;
    }
    case 5: {
        auto a = DimensionDeLaFormule<D>(operande(1));
        if (!a) return nullptr;
        // The exponent is read directly from the second operand's number, without a dimension
        // check, and cut toward zero: 2.9 counts as 2.
        double x = std::trunc(operande(2).nombre);
        int32_t exposant = 0;
        // The bounds are tested before the cast because converting an out-of-range double to an
        // integer is undefined. A NaN fails both tests and x == x, so the exponent stays 0.
        if (x >= std::numeric_limits<int32_t>::max()) exposant = std::numeric_limits<int32_t>::max();
        else if (x <= std::numeric_limits<int32_t>::min()) exposant = std::numeric_limits<int32_t>::min();
        else if (x == x) exposant = static_cast<int32_t>(x);
        a->EleverALaPuissance(exposant);
        d->Copier(*a);
        return d;
    }
    // Reached by an operation node whose operator is 0 or another code outside 1 to 13.
    default:
        CAssertion::Echec(CodeAssertion::kPrecondition);
    }
}

} // namespace

std::shared_ptr<CDimensionFormuleCC> CDimensionFormuleCC::DimensionDeLaFormuleCC(const CExpAlg& e) {
    return DimensionDeLaFormule<CDimensionFormuleCC>(e);
}

// Defined here rather than with the other AC methods because the template is local to this file.
std::shared_ptr<CDimensionFormuleAC> CDimensionFormuleAC::DimensionDeLaFormuleAC(const CExpAlg& e) {
    return DimensionDeLaFormule<CDimensionFormuleAC>(e);
}
