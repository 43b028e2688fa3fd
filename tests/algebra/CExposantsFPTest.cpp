// The in-place exponent list of terms: it must behave as a std::vector<int32_t> on
// both sides of its inline capacity (forms with many variables spill to the heap).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "algebra/CExposantsFP.h"

namespace {

// Applies the same operations to a CExposantsFP and to a std::vector and requires equal contents
// afterwards. One test makes random edits and compares after every step, so a failure points at
// the edit that caused it; the other goes through fixed lengths around kInterne. The helper checks
// equality through operator== and again through the iterators. Its fatal size check ends only the
// helper, not the calling test.
void ExpectSame(const CExposantsFP& e, const std::vector<int32_t>& v) {
    ASSERT_EQ(e.size(), v.size());
    EXPECT_TRUE(e == v);
    EXPECT_EQ(std::vector<int32_t>(e.begin(), e.end()), v);
}

} // namespace

TEST(CExposantsFP, FollowsAVectorThroughRandomEditsAcrossTheInlineCapacity) {
    // A fixed seed gives the same edits on each run, so a failure can be reproduced.
    std::mt19937 hasard(7);
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<int32_t> v;
        CExposantsFP e;
        for (int pas = 0; pas < 60; ++pas) {
            const auto valeur = static_cast<int32_t>(hasard() % 50);
            switch (hasard() % 6) {
            // Three of the six draws add an element and one removes one, so the length drifts
            // upwards by about 20 over 60 steps.
            case 0:
            case 1:
                v.push_back(valeur);
                e.push_back(valeur);
                break;
            case 2: {
                // The index may equal the size, which makes the insertion an append.
                const size_t i = v.empty() ? 0 : hasard() % (v.size() + 1);
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), valeur);
                EXPECT_EQ(*e.insert(e.begin() + i, valeur), valeur);
                break;
            }
            case 3:
                if (!v.empty()) {
                    const size_t i = hasard() % v.size();
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                    e.erase(e.begin() + i);
                }
                break;
            case 4: {
                // Copies and moves keep the values and leave the source usable.
                CExposantsFP copie(e);
                ExpectSame(copie, v);
                CExposantsFP deplace(std::move(copie));
                ExpectSame(deplace, v);
                // The moved-from list must be empty, not merely valid, because the next line
                // appends 1 and the result is expected to be exactly {1}.
                EXPECT_TRUE(copie.empty());
                copie.push_back(1);
                // This copies back the values e already had, so v remains the right reference for
                // the comparison after the switch.
                e = deplace;
                deplace = std::move(copie);
                ExpectSame(deplace, {1});
                break;
            }
            default:
                if (!v.empty()) {
                    const size_t i = hasard() % v.size();
                    v[i] = valeur;
                    e[i] = valeur;
                }
                break;
            }
            ExpectSame(e, v);
        }
    }
}

TEST(CExposantsFP, AssignsSwapsAndComparesLikeAVector) {
    // Empty, short, exactly at the inline capacity, and five past it.
    for (size_t n : {size_t{0}, size_t{3}, CExposantsFP::kInterne, CExposantsFP::kInterne + 5}) {
        std::vector<int32_t> v(n);
        // The values run 0, 3, 6, 2, 5, 1, 4 and repeat, so neighbours differ and a shifted copy
        // would show.
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<int32_t>(i * 3 % 7);
        CExposantsFP e(v.begin(), v.end());
        ExpectSame(e, v);
        ExpectSame(CExposantsFP(n, 2), std::vector<int32_t>(n, 2));

        CExposantsFP autre{9, 8};
        autre.swap(e);
        ExpectSame(autre, v);
        ExpectSame(e, {9, 8});
        std::vector<int32_t> w{4, 5, 6};
        // The other operand is a std::vector here, and the contents must cross in both directions.
        e.swap(w);
        ExpectSame(e, {4, 5, 6});
        EXPECT_EQ(w, (std::vector<int32_t>{9, 8}));

        e = v;
        EXPECT_TRUE(e == autre);
        // back() needs at least one element, so the empty length is left out.
        if (n > 0) {
            e.back() += 1;
            EXPECT_FALSE(e == autre);
        }
        // With n equal to kInterne, this one extra element crosses the inline capacity.
        e.assign(n + 1, 0);
        ExpectSame(e, std::vector<int32_t>(n + 1, 0));
        // Only the added elements take the value 7: index n is the last of the earlier zeros, and
        // n + 29 the last new element.
        e.resize(n + 30, 7);
        EXPECT_EQ(e[n + 29], 7);
        EXPECT_EQ(e[n], 0);
        e.clear();
        EXPECT_TRUE(e.empty());
    }
}
