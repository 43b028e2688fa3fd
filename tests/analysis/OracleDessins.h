#pragma once
// The readings of a random drawing (DessinsAleatoires.h) by a modified nodal analysis
// written here, when every part is linear: exact rationals in DC, std::complex in AC.
// The values are those of the drawn parts' literals. A singular system, a part without
// a linear model here, or a control the component list would not take, gives no
// readings (false).
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DessinsAleatoires.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "common/RationnelsExacts.h"

namespace dessins_aleatoires {

// A reading: the notation of a meter or of a potential label, and its value.
template <class T>
struct Lecture {
    std::string notation;
    T valeur;
};

namespace oracle_detail {

using rationnels_exacts::Q;
using Complexe = std::complex<double>;

inline Q Rationnel(double v) {
    // The values drawn are whole, or a prefix's multiple of a whole number.
    const double n = std::round(v * 1e6);
    return Q(static_cast<rationnels_exacts::i128>(n), 1000000);
}

struct ExactDC {
    using T = Q;
    static T Valeur(double v) { return Rationnel(v); }
    static bool Nul(const T& x) { return x.Nul(); }
    static double Taille(const T& x) { return std::fabs(x.Double()); }
    static T Admittance(Sorte, double v, double) { return Q(1) / Rationnel(v); }
};

struct ComplexeAC {
    using T = Complexe;
    static T Valeur(double v) { return v; }
    static bool Nul(const T& x) { return std::abs(x) == 0; }
    static double Taille(const T& x) { return std::abs(x); }
    static T Admittance(Sorte s, double v, double omega) {
        if (s == Sorte::R) return 1.0 / v;
        if (s == Sorte::C) return Complexe(0, omega * v);
        return 1.0 / Complexe(0, omega * v);
    }
};

inline double ValeurDe(const std::shared_ptr<CBloc>& bloc) {
    auto l = bloc->GetLitteral();
    if (!l) return 0;
    if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) return c->leModule->valeur;
    return l->valeur;
}

template <class K>
bool Resoudre(const Tirage& t, double omega, std::vector<Lecture<typename K::T>>& lectures) {
    using T = typename K::T;
    // The nets that parts reach; the reference is the ground's when it stands on one.
    std::vector<int> ligne(static_cast<std::size_t>(t.nets), -1);
    std::vector<bool> atteint(static_cast<std::size_t>(t.nets), false);
    for (const auto& p : t.pieces) {
        if (!Lineaire(p.sorte)) return false;
        atteint[static_cast<std::size_t>(p.a)] = atteint[static_cast<std::size_t>(p.b)] = true;
    }
    int reference = -1;
    if (t.masse >= 0 && atteint[static_cast<std::size_t>(t.masse)]) reference = t.masse;
    for (int n = 0; n < t.nets && reference < 0; ++n)
        if (atteint[static_cast<std::size_t>(n)]) reference = n;
    int n = 0;
    for (int net = 0; net < t.nets; ++net)
        if (atteint[static_cast<std::size_t>(net)] && net != reference) ligne[static_cast<std::size_t>(net)] = n++;
    std::vector<int> aux(t.pieces.size(), -1);
    for (std::size_t k = 0; k < t.pieces.size(); ++k) {
        const Sorte s = t.pieces[k].sorte;
        if (s == Sorte::E || s == Sorte::A || s == Sorte::SU) aux[k] = n++;
        if (Commandee(s)) {
            const int c = t.pieces[k].commande;
            if (c < 0) return false;
            const Sorte pilote = t.pieces[static_cast<std::size_t>(c)].sorte;
            if (pilote != Sorte::A && pilote != Sorte::V && pilote != Sorte::E && pilote != Sorte::I) return false;
        }
    }
    const std::size_t taille = static_cast<std::size_t>(n);
    std::vector<std::vector<T>> m(taille, std::vector<T>(taille + 1, T(0)));
    auto ajouter = [&m](int r, int c, const T& x) {
        if (r >= 0 && c >= 0)
            m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] + x;
    };
    auto second = [&m, taille](int r, const T& x) {
        if (r >= 0) m[static_cast<std::size_t>(r)][taille] = m[static_cast<std::size_t>(r)][taille] + x;
    };
    auto L = [&ligne](int net) { return ligne[static_cast<std::size_t>(net)]; };
    // The driving quantity of part c: coefficients over the unknowns and a constant.
    auto pilote = [&](int c, std::vector<std::pair<int, T>>& coefs, T& constante) {
        const Piece& q = t.pieces[static_cast<std::size_t>(c)];
        coefs.clear();
        constante = T(0);
        if (q.sorte == Sorte::V) coefs = {{L(q.a), T(1)}, {L(q.b), T(-1)}};
        else if (q.sorte == Sorte::A) coefs = {{aux[static_cast<std::size_t>(c)], T(1)}};
        else constante = K::Valeur(ValeurDe(q.bloc));
    };
    for (std::size_t k = 0; k < t.pieces.size(); ++k) {
        const Piece& q = t.pieces[k];
        const int a = L(q.a), b = L(q.b);
        const T valeur = K::Valeur(ValeurDe(q.bloc));
        switch (q.sorte) {
        case Sorte::R:
        case Sorte::L:
        case Sorte::C: {
            const T y = K::Admittance(q.sorte, ValeurDe(q.bloc), omega);
            ajouter(a, a, y);
            ajouter(b, b, y);
            ajouter(a, b, T(0) - y);
            ajouter(b, a, T(0) - y);
            break;
        }
        case Sorte::I:
            // Its current leaves it by terminal 1.
            second(a, valeur);
            second(b, T(0) - valeur);
            break;
        case Sorte::SI: {
            // Its current leaving by terminal 1 is k times the pilot.
            std::vector<std::pair<int, T>> coefs;
            T constante;
            pilote(q.commande, coefs, constante);
            for (auto& [c, x] : coefs) {
                ajouter(a, c, T(0) - valeur * x);
                ajouter(b, c, valeur * x);
            }
            second(a, valeur * constante);
            second(b, T(0) - valeur * constante);
            break;
        }
        case Sorte::E:
        case Sorte::A:
        case Sorte::SU: {
            // Its current from terminal 1 to terminal 2 is an unknown; V(1) - V(2) is
            // the emf, 0, or k times the pilot.
            const int x = aux[k];
            ajouter(a, x, T(1));
            ajouter(b, x, T(-1));
            ajouter(x, a, T(1));
            ajouter(x, b, T(-1));
            if (q.sorte == Sorte::E) second(x, valeur);
            if (q.sorte == Sorte::SU) {
                std::vector<std::pair<int, T>> coefs;
                T constante;
                pilote(q.commande, coefs, constante);
                for (auto& [c, y] : coefs) ajouter(x, c, T(0) - valeur * y);
                second(x, valeur * constante);
            }
            break;
        }
        default: break;  // a voltmeter, an open switch
        }
    }
    // Gauss-Jordan elimination with the largest pivot; a pivot that vanishes against
    // its column (in AC, against the largest entry) makes the system singular.
    double echelle = 0;
    for (const auto& r : m)
        for (const auto& x : r) echelle = std::max(echelle, K::Taille(x));
    for (std::size_t c = 0; c < taille; ++c) {
        std::size_t pivot = taille;
        for (std::size_t r = c; r < taille; ++r)
            if (!K::Nul(m[r][c]) && (pivot == taille || K::Taille(m[r][c]) > K::Taille(m[pivot][c]))) pivot = r;
        if (pivot == taille || K::Taille(m[pivot][c]) <= 1e-9 * echelle) return false;
        std::swap(m[pivot], m[c]);
        for (std::size_t r = 0; r < taille; ++r) {
            if (r == c || K::Nul(m[r][c])) continue;
            const T f = m[r][c] / m[c][c];
            for (std::size_t j = c; j <= taille; ++j) m[r][j] = m[r][j] - f * m[c][j];
        }
    }
    auto x = [&m, taille](int r) -> T {
        if (r < 0) return T(0);
        return m[static_cast<std::size_t>(r)][taille] / m[static_cast<std::size_t>(r)][static_cast<std::size_t>(r)];
    };
    lectures.clear();
    for (std::size_t k = 0; k < t.pieces.size(); ++k) {
        const Piece& q = t.pieces[k];
        auto l = q.bloc->GetLitteral();
        if (!l) continue;
        if (q.sorte == Sorte::A) lectures.push_back({l->Notation(), x(aux[k])});
        if (q.sorte == Sorte::V) lectures.push_back({l->Notation(), x(L(q.a)) - x(L(q.b))});
    }
    for (const auto& [notation, net] : t.notationsEtiquettes)
        if (atteint[static_cast<std::size_t>(net)] && t.masse == reference)
            lectures.push_back({notation, x(L(net))});
    return true;
}

} // namespace oracle_detail

inline bool LecturesDC(const Tirage& t, std::vector<Lecture<rationnels_exacts::Q>>& l) {
    rationnels_exacts::gDebordement = false;
    return oracle_detail::Resoudre<oracle_detail::ExactDC>(t, 0, l) && !rationnels_exacts::gDebordement;
}
inline bool LecturesAC(const Tirage& t, double omega, std::vector<Lecture<std::complex<double>>>& l) {
    return oracle_detail::Resoudre<oracle_detail::ComplexeAC>(t, omega, l);
}

} // namespace dessins_aleatoires
