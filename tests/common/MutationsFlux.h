#pragma once
// Seeded damage of stream texts for the tests of the readers of outside data (files,
// clipboard, drops): bytes flipped or forced to extremes, Longs (counts, lengths,
// coordinates) and Doubles (infinities, NaN, huge, negative) written over a record,
// cuts, blocks repeated or dropped. The run of damaged copies given to a reader, each
// accepted one written, read and written again to the same bytes. And the checks of
// what a reader accepted: every value of a vector picture finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

namespace testsupport {

// Deterministic pseudo-random numbers (a 64-bit linear congruential generator).
class Hasard {
public:
    explicit Hasard(uint64_t graine) : etat_(graine) {}
    uint32_t Suivant() {
        etat_ = etat_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(etat_ >> 33);
    }
    // A number from 0 to n - 1 (n > 0).
    size_t Sous(size_t n) { return n == 0 ? 0 : Suivant() % n; }

private:
    uint64_t etat_;
};

inline void EcrireLongEn(std::string& t, size_t p, int32_t v) {
    for (size_t k = 0; k < 4 && p + k < t.size(); ++k)
        t[p + k] = static_cast<char>((static_cast<uint32_t>(v) >> (24 - 8 * k)) & 0xFF);
}

inline void EcrireDoubleEn(std::string& t, size_t p, double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    for (size_t k = 0; k < 8 && p + k < t.size(); ++k) t[p + k] = static_cast<char>((b >> (56 - 8 * k)) & 0xFF);
}

// The damaging values of a Double field.
inline const std::vector<double>& DoublesAbimes() {
    static const std::vector<double> v = {std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN(),
                                          1e300, -1e300, 1e20, -1.0, -1e9, 0.0, 4.9e-324};
    return v;
}

// The damaging values of a Long field (counts, lengths, sizes, coordinates).
inline const std::vector<int32_t>& LongsAbimes() {
    static const std::vector<int32_t> v = {0, -1, 1, 2, 255, 65536, 1 << 30, INT32_MAX, INT32_MIN, -100000, 100000};
    return v;
}

// One seeded damage of a stream text. Values are written where a record's fields
// begin more often than anywhere else: just after one of the marker texts (class IDs
// and shape kinds, whose fields follow them), or at any byte.
class Mutateur {
public:
    Mutateur(uint64_t graine, std::vector<std::string> marqueurs = {"Shape", "Group2D", "CCadre", "CPoint",
                                                                    "CRectangle", "CPosition", "CLitteral"})
        : h_(graine), marqueurs_(std::move(marqueurs)) {}

    std::string Muter(const std::string& sain) {
        std::string t = sain;
        if (t.empty()) return t;
        const int n = 1 + static_cast<int>(h_.Sous(3));
        for (int k = 0; k < n && !t.empty(); ++k) UneMutation(t);
        return t;
    }
    Hasard& hasard() { return h_; }

private:
    size_t Place(const std::string& t) {
        if (h_.Sous(3) != 0) {
            const std::string& m = marqueurs_[h_.Sous(marqueurs_.size())];
            std::vector<size_t> fins;
            for (size_t p = t.find(m); p != std::string::npos && fins.size() < 400; p = t.find(m, p + 1))
                fins.push_back(p + m.size());
            if (!fins.empty()) {
                const size_t p = fins[h_.Sous(fins.size())] + h_.Sous(64);
                if (p < t.size()) return p;
            }
        }
        return h_.Sous(t.size());
    }
    void UneMutation(std::string& t) {
        const size_t p = Place(t);
        switch (h_.Sous(8)) {
        case 0: t[p] = static_cast<char>(t[p] ^ (1 << h_.Sous(8))); break;
        case 1: {
            static const uint8_t extremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
            t[p] = static_cast<char>(extremes[h_.Sous(5)]);
            break;
        }
        case 2: EcrireLongEn(t, p, LongsAbimes()[h_.Sous(LongsAbimes().size())]); break;
        case 3:
        case 4: EcrireDoubleEn(t, p, DoublesAbimes()[h_.Sous(DoublesAbimes().size())]); break;
        case 5: t.resize(h_.Sous(t.size())); break;
        case 6: {   // a block repeated
            const size_t l = 1 + h_.Sous(std::min<size_t>(200, t.size() - p));
            t.insert(h_.Sous(t.size() + 1), t.substr(p, l));
            break;
        }
        default: {   // a block dropped
            const size_t l = 1 + h_.Sous(std::min<size_t>(200, t.size() - p));
            t.erase(p, l);
            break;
        }
        }
    }

    Hasard h_;
    std::vector<std::string> marqueurs_;
};

// What a run of damaged copies does with each copy. `lire` reads a text and gives what
// it accepted, or something that tests false (a null pointer, false, an empty optional)
// where it refused the text; `ecrire` writes what was accepted back to a text. The
// others are optional: `verifier` checks what was accepted, `refus` what a refusal
// left; `relire` reads the written text back where that is not done as `lire` does;
// `tracerCopie` puts the damaged text in each failure's trace (for texts one can read).
template <typename Lu>
struct LectureEcriture {
    std::function<Lu(const std::string&)> lire;
    std::function<std::string(const Lu&)> ecrire;
    std::function<void(const Lu&)> verifier = {};
    std::function<void()> refus = {};
    std::function<Lu(const std::string&)> relire = {};
    bool tracerCopie = false;
};

// Damages the sound text `essais` times with `abimer` and gives each copy to the reader:
// nothing may throw; a refused copy is checked by `refus`; an accepted one by
// `verifier`, then written, read back (which must accept it) and written again to the
// same bytes. Some copy must be accepted: the damage also reaches values a sound text
// may hold. A fatal failure ends the run, as it ends a test.
template <typename Lu>
void EssaisAbimes(const std::string& sain, int essais, const std::function<std::string(const std::string&)>& abimer,
                  const LectureEcriture<Lu>& l) {
    ASSERT_FALSE(sain.empty());
    int acceptes = 0;
    for (int essai = 0; essai < essais; ++essai) {
        SCOPED_TRACE("essai " + std::to_string(essai));
        const std::string abime = abimer(sain);
        std::optional<::testing::ScopedTrace> copie;
        if (l.tracerCopie) copie.emplace(__FILE__, __LINE__, abime);
        Lu lu{};
        ASSERT_NO_THROW(lu = l.lire(abime));
        if (!lu) {
            if (l.refus) l.refus();
            if (::testing::Test::HasFatalFailure()) return;
            continue;
        }
        ++acceptes;
        if (l.verifier) l.verifier(lu);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string premier = l.ecrire(lu);
        ASSERT_FALSE(premier.empty());
        Lu relu{};
        ASSERT_NO_THROW(relu = (l.relire ? l.relire : l.lire)(premier));
        ASSERT_TRUE(static_cast<bool>(relu)) << "the written text was not read back";
        EXPECT_EQ(l.ecrire(relu), premier);
    }
    EXPECT_GT(acceptes, 0);
}

// The same run, each copy damaged by the mutator.
template <typename Lu>
void EssaisAbimes(const std::string& sain, int essais, Mutateur& m, const LectureEcriture<Lu>& l) {
    EssaisAbimes<Lu>(sain, essais, [&m](const std::string& t) { return m.Muter(t); }, l);
}

// Every Double of the shape (and of everything a group holds) is finite.
inline bool FormeFinie(const platform::Object2D& o) {
    using namespace platform;
    auto f = [](std::initializer_list<double> v) {
        for (double d : v)
            if (!std::isfinite(d)) return false;
        return true;
    };
    if (!f({o.Border, o.BorderWidth, o.Fill, o.Rotation, o.Scale, o.X(), o.Y()})) return false;
    if (auto g = dynamic_cast<const Group2D*>(&o)) {
        for (int i = 0; i < g->Count(); ++i)
            if (g->Item(i) && !FormeFinie(*g->Item(i))) return false;
        return true;
    }
    if (auto r = dynamic_cast<const RectShape*>(&o); r && !f({r->Width, r->Height})) return false;
    if (auto a = dynamic_cast<const ArcShape*>(&o); a && !f({a->ArcAngle, a->StartAngle})) return false;
    if (auto r = dynamic_cast<const RoundRectShape*>(&o); r && !f({r->CornerWidth, r->CornerHeight})) return false;
    if (auto s = dynamic_cast<const StringShape*>(&o); s && !f({s->TextSize})) return false;
    if (auto c = dynamic_cast<const CurveShape*>(&o);
        c && !f({c->ControlX(0), c->ControlY(0), c->ControlX(1), c->ControlY(1), c->X2, c->Y2}))
        return false;
    if (auto fig = dynamic_cast<const FigureShape*>(&o)) {
        for (int i = 0; i < fig->Count(); ++i)
            if (fig->Item(i) && !FormeFinie(*fig->Item(i))) return false;
    }
    return true;
}

} // namespace testsupport
