/*
 * Extends the volt and ampere exponents of the base class with a hertz exponent, so that
 * capacitances, inductances and frequencies have a dimension too. Text, copy, comparison, product,
 * inverse and power run the base version first, then treat exposantHertz alike, which keeps the
 * three exponents in step. DimensionConnue turns a unit text into exponents through the setters;
 * the tree walk that calls it is in CDimensionFormuleCC.cpp.
 */
#include "algebra/CDimensionFormuleAC.h"

#include "core/ConstantesApp.h"
#include "platform/Texte.h"

std::string CDimensionFormuleAC::TexteUnite() const {
    std::string t = CDimensionFormuleCC::TexteUnite();
    if (exposantHertz != 0) {
        if (!t.empty()) t += " ";
        t += "Hz";
        if (exposantHertz != 1) t += "^" + platform::TexteEntier(exposantHertz);
    }
    return t;
}

// The base setters write only the volt and the ampere, so the hertz is cleared here; otherwise an
// exponent from an earlier use of the object would remain.
void CDimensionFormuleAC::SetSansDimension() { CDimensionFormuleCC::SetSansDimension(); exposantHertz = 0; }
void CDimensionFormuleAC::SetTension() { CDimensionFormuleCC::SetTension(); exposantHertz = 0; }
void CDimensionFormuleAC::SetIntensite() { CDimensionFormuleCC::SetIntensite(); exposantHertz = 0; }
void CDimensionFormuleAC::SetResistance() { CDimensionFormuleCC::SetResistance(); exposantHertz = 0; }
void CDimensionFormuleAC::SetSiemens() { CDimensionFormuleCC::SetSiemens(); exposantHertz = 0; }
void CDimensionFormuleAC::SetWatt() { CDimensionFormuleCC::SetWatt(); exposantHertz = 0; }
// A henry is V.s/A and the second counts as Hz^-1, giving (1, -1, -1). Multiplied by a pulsation
// (0, 0, 1) it becomes (1, -1, 0), a resistance.
void CDimensionFormuleAC::SetInductance() { exposantVolt = 1; exposantAmpere = -1; exposantHertz = -1; }
void CDimensionFormuleAC::SetCapacite() { exposantVolt = -1; exposantAmpere = 1; exposantHertz = -1; }
void CDimensionFormuleAC::SetPulsation() { exposantVolt = 0; exposantAmpere = 0; exposantHertz = 1; }
void CDimensionFormuleAC::SetFrequence() { exposantVolt = 0; exposantAmpere = 0; exposantHertz = 1; }

bool CDimensionFormuleAC::EstSansDimension() const {
    return CDimensionFormuleCC::EstSansDimension() && exposantHertz == 0;
}

void CDimensionFormuleAC::Inverser() {
    CDimensionFormuleCC::Inverser();
    // Widened before the negation, since the opposite of the lowest 32-bit value does not fit in
    // 32 bits.
    exposantHertz = Borne(-int64_t{exposantHertz});
}

void CDimensionFormuleAC::EleverALaPuissance(int32_t n) {
    CDimensionFormuleCC::EleverALaPuissance(n);
    exposantHertz = Borne(int64_t{exposantHertz} * n);
}

void CDimensionFormuleAC::Copier(const CDimensionFormuleAC& autre) {
    CDimensionFormuleCC::Copier(autre);
    exposantHertz = autre.exposantHertz;
}

bool CDimensionFormuleAC::IdentiqueA(const CDimensionFormuleAC& autre) const {
    return CDimensionFormuleCC::IdentiqueA(autre) && exposantHertz == autre.exposantHertz;
}

void CDimensionFormuleAC::MultiplierPar(const CDimensionFormuleAC& autre) {
    CDimensionFormuleCC::MultiplierPar(autre);
    exposantHertz = Borne(int64_t{exposantHertz} + autre.exposantHertz);
}

bool CDimensionFormuleAC::DimensionConnue(const std::string& unite) {
    using platform::TexteEgal;
    if (TexteEgal(unite, "A")) SetIntensite();
    else if (TexteEgal(unite, "V")) SetTension();
    else if (TexteEgal(unite, ConstantesApp::gOhm)) SetResistance();
    else if (TexteEgal(unite, "S")) {
        // TexteEgal ignores case, so only this exact comparison separates the siemens from the
        // second. For "s", SetFrequence gives (0, 0, 1) and Inverser makes it (0, 0, -1).
        if (unite == "S") {
            SetSiemens();
        } else {
            SetFrequence();
            Inverser();
        }
    }
    else if (TexteEgal(unite, "W")) SetWatt();
    else if (TexteEgal(unite, "F")) SetCapacite();
    else if (TexteEgal(unite, "H")) SetInductance();
    else if (TexteEgal(unite, "Hz") || TexteEgal(unite, "rad/s")) SetFrequence();
    else if (unite.empty()) SetSansDimension();
    else return false;
    return true;
}

// An empty text is not known here, although DimensionConnue accepts it as dimensionless.
bool CDimensionFormuleAC::UniteConnue(const std::string& unite) {
    for (const std::string& u : {std::string("A"), std::string("V"), std::string("S"), std::string("W"),
                                 std::string("Hz"), std::string("rad/s"), std::string("s"),
                                 std::string("H"), std::string("F"), ConstantesApp::gOhm})
        if (platform::TexteEgal(unite, u)) return true;
    return false;
}
