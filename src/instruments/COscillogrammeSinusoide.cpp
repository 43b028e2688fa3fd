/*
 * Turns an amplitude, a phase and a frequency into samples, then into a drawing. Echantillonner
 * fills t and y, mostly by stepping through the shared sine table, and
 * ConstruireRepresentationVectorielle hands them to a new COscillogramme2D. Changing the
 * amplitude, phase or frequency touches neither the samples nor the drawing, so both steps must be
 * run again, in that order, for the change to show.
 */
#include "instruments/COscillogrammeSinusoide.h"

#include <cmath>

#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/LowerCase.h"

std::vector<double> COscillogrammeSinusoide::sinus;
int32_t COscillogrammeSinusoide::leNumero = 0;

namespace {
constexpr double k2Pi = 6.283185307179586476925286766559;
}

void COscillogrammeSinusoide::Initialisation() {
    if (sinus.size() == 1025) return;
    sinus.clear();
    sinus.reserve(1025);
    for (int i = 0; i <= 1024; ++i) sinus.push_back(std::sin((k2Pi / 1024) * i));
    // Computed sines of pi and 2 pi leave a tiny residue, so these two zero crossings are set by
    // hand.
    sinus[512] = 0;
    sinus[1024] = 0;
}

std::string COscillogrammeSinusoide::NotationAffichee(const std::string& n) {
    return platform::LowercaseFirst(n) + "(t)";
}

COscillogrammeSinusoide::COscillogrammeSinusoide(const std::string& n, double A, double phi, double f,
                                                 platform::Color c, int32_t kind)
    : notation(n), valeurMaximale(A), couleur(c) {
    // The counter is raised before use, so IDs start at 1 and 0 stays free to mean no trace.
    pID = ++leNumero;
    double p = ModuleExpAlg::gValeurAngleModulo2Pi(phi);
    if (p < 0) p += k2Pi;
    phaseOrigine = p;
    if (f == 0) frequenceNulle = true;
    else periode = 1 / f;
    switch (kind) {
    case 1: grandeur = 1; typeDonnees = CDonneesOscillogramme::kIntensite; break;
    case 2: grandeur = 1; typeDonnees = CDonneesOscillogramme::kSource; break;
    case 3: grandeur = 4; typeDonnees = CDonneesOscillogramme::kPotentiel; break;
    case 4: grandeur = 4; typeDonnees = CDonneesOscillogramme::kTension; break;
    case 5: grandeur = 4; typeDonnees = CDonneesOscillogramme::kSource; break;
    default: CAssertion::CodeCorrect(false, "2501081"); break;
    }
}

void COscillogrammeSinusoide::ResetEchantillonnage() {
    y.clear();
    t.clear();
}

bool COscillogrammeSinusoide::EstEchantillonne() const { return y.size() >= 2 && t.size() >= 2; }

void COscillogrammeSinusoide::Echantillonner(double T, int32_t L) {
    Initialisation();
    ResetEchantillonnage();
    const double A = valeurMaximale, phi = phaseOrigine, P = periode;
    // A constant needs two points. This test also catches a negative, infinite or NaN period,
    // which would break the step calculation below.
    if (frequenceNulle || !(P > 0) || !std::isfinite(P)) {
        t = {0, T};
        y = {A, A};
        return;
    }
    // Without a window the vectors stay empty and EstEchantillonne answers false.
    if (!(T > 0) || L <= 0) return;
    // Pixels per period: P = 0.004, T = 0.02 and L = 500 give p = 100.
    const double p = (P / T) * L;
    if (p < 4.0 / kEchantillonsParPixel) {
        // More periods than the pixels can show: the band between the peaks, two
        // samples a pixel, alternately at the top and the bottom.
        const int32_t n = kEchantillonsParPixel * L;
        t.reserve(static_cast<size_t>(n) + 1);
        y.reserve(static_cast<size_t>(n) + 1);
        for (int32_t k = 0; k <= n; ++k) {
            t.push_back(T * k / n);
            y.push_back((k & 1) ? -A : A);
        }
        return;
    }
    int32_t n;
    if (p <= 2) n = 4;
    else if (p <= 4) n = 8;
    else {
        n = 1024;
        while (p < n) n /= 2;
    }
    // Table entries between two samples, 16 for n = 64; dt is the same step in time.
    const int32_t s = 1024 / n;
    const double dt = (static_cast<double>(s) / 1024) * P;
    const double q = (phi * 1024) / k2Pi;
    // q is the phase in table steps, and kd the first multiple of s not below it, so t0 is not
    // negative. With phi = 1 and s = 16, q is about 162.97, kd = 176 and t0 about 0.81 dt.
    double kd = s * std::ceil(std::ceil(q) / s);
    double t0 = ((kd - q) * dt) / s;
    int64_t k = static_cast<int64_t>(std::fmod(kd, 1024.0));
    // fmod keeps the sign, and ChangerValeurs can store a negative phase: -256 becomes 768, the
    // same point of the turn.
    if (k < 0) k += 1024;
    const size_t attendu = static_cast<size_t>(T / dt) + 3;
    t.reserve(attendu);
    y.reserve(attendu);
    int32_t compte = 0;
    do {
        t.push_back(t0);
        y.push_back(A * sinus[static_cast<size_t>(k)]);
        t0 += dt;
        k += s;
        // Index 1024 is itself a valid entry, so the wrap happens only beyond it.
        if (k > 1024) k -= 1024;
        if ((++compte & 255) == 0) platform::Cede();
    } while (t0 <= T);
    // The loop body has run at least once, so front() and back() exist. The table points rarely
    // fall on the window's ends, which are completed with exact sines.
    if (t.front() > 0) {
        t.insert(t.begin(), 0.0);
        y.insert(y.begin(), A * std::sin(phi));
    }
    if (t.back() < T) {
        t.push_back(T);
        y.push_back(A * std::sin((k2Pi / P) * T + phi));
    }
}

std::shared_ptr<COscillogramme2D> COscillogrammeSinusoide::ConstruireRepresentationVectorielle(double echelleT,
                                                                                            double echelleY,
                                                                                            int32_t H) {
    // The half height converted to trace units: 200 pixels at 50 pixels per volt give 4 V. A scale
    // of 0 would divide by zero.
    const double yMax = echelleY > 0 ? H / echelleY : 0;
    oscillogramme2D = std::make_shared<COscillogramme2D>(pID, t, y, -yMax, yMax, echelleT, echelleY, couleur);
    CAssertion::ObjetExistant(oscillogramme2D, CodeAssertion::kCreation);
    return oscillogramme2D;
}

void COscillogrammeSinusoide::ChangerValeurs(double amplitude, double phase) {
    valeurMaximale = amplitude;
    phaseOrigine = phase;
}

void COscillogrammeSinusoide::ChangerFrequence(double f) {
    if (f == 0) {
        // The former period stays stored, but this flag makes the sampling ignore it.
        frequenceNulle = true;
        return;
    }
    periode = 1 / f;
    frequenceNulle = false;
}

CDonneesOscillogrammePtr COscillogrammeSinusoide::Donnees() const {
    auto d = std::make_shared<CDonneesOscillogramme>(pID, notation, couleur, typeDonnees);
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    return d;
}
