// The ordered dictionary against a plain model: a vector of (key, value) pairs in
// insertion order, searched linearly with its own case folding, driven by seeded
// random sequences of assignments, removals, renamings, clears and positional reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dictionary.h"

namespace {

using platform::OrderedDictionary;

// Folding of the model: ASCII letters and the É/é pair, the only letters its keys use.
std::string ModelFold(const std::string& s) {
    std::string r;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s.compare(k, 2, "\xC3\x89") == 0) {
            r += "\xC3\xA9";
            ++k;
        } else {
            const char c = s[k];
            r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return r;
}
int32_t ModelFold(int32_t k) { return k; }

template <typename K>
class Model {
public:
    std::vector<std::pair<K, int>> entries;

    int Find(const K& key) const {
        for (size_t k = 0; k < entries.size(); ++k)
            if (ModelFold(entries[k].first) == ModelFold(key)) return static_cast<int>(k);
        return -1;
    }
    void Set(const K& key, int v) {
        const int k = Find(key);
        if (k >= 0) entries[static_cast<size_t>(k)].second = v;
        else entries.emplace_back(key, v);
    }
    void Remove(const K& key) {
        const int k = Find(key);
        if (k >= 0) entries.erase(entries.begin() + k);
    }
    bool Rekey(const K& from, const K& to) {
        int k = Find(from);
        if (k < 0) return false;
        const int j = Find(to);
        if (j >= 0 && j != k) {
            entries.erase(entries.begin() + j);
            if (j < k) --k;
        }
        entries[static_cast<size_t>(k)].first = to;
        return true;
    }
};

// Every way of reading the dictionary agrees with the model.
template <typename K>
void ExpectSame(const OrderedDictionary<K, int>& d, const Model<K>& m) {
    const int n = static_cast<int>(m.entries.size());
    ASSERT_EQ(d.Count(), n);
    std::vector<K> keys;
    std::vector<int> values;
    for (const auto& [k, v] : m.entries) keys.push_back(k), values.push_back(v);
    EXPECT_EQ(d.Keys(), keys);
    EXPECT_EQ(d.Values(), values);
    int i = 0;
    for (const auto& e : d) {
        ASSERT_LT(i, n);
        EXPECT_EQ(e.first, keys[static_cast<size_t>(i)]);
        EXPECT_EQ(e.second, values[static_cast<size_t>(i)]);
        ++i;
    }
    EXPECT_EQ(i, n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(d.Key(k), keys[static_cast<size_t>(k)]);
        EXPECT_EQ(d.ValueAt(k), values[static_cast<size_t>(k)]);
        EXPECT_EQ(d.Value(keys[static_cast<size_t>(k)]), values[static_cast<size_t>(k)]);
    }
    EXPECT_THROW(d.Key(n), std::out_of_range);
    EXPECT_THROW(d.ValueAt(-1), std::out_of_range);
}

std::vector<std::string> KeyPool(std::mt19937& rng, int size) {
    // Distinct words, each spelt in several cases, so that folding joins spellings.
    std::vector<std::string> pool;
    for (int w = 0; w < size; ++w) {
        std::string word = (w % 7 == 0 ? "\xC3\x89" : "") + std::string("k") + std::to_string(w) + "ab";
        for (int spelling = 0; spelling < 3; ++spelling) {
            std::string s = word;
            for (auto& c : s)
                if (c >= 'a' && c <= 'z' && rng() % 2) c = static_cast<char>(c - 'a' + 'A');
            if (spelling == 1 && s.rfind("\xC3\x89", 0) == 0) s.replace(0, 2, "\xC3\xA9");
            pool.push_back(s);
        }
    }
    return pool;
}

std::vector<int32_t> KeyPool(std::mt19937& rng, int size, int32_t) {
    std::vector<int32_t> pool;
    std::uniform_int_distribution<int32_t> any(-1000000, 1000000);
    for (int k = 0; k < size; ++k) pool.push_back(any(rng));
    return pool;
}

struct Cas {
    unsigned seed;
    int pool;      // distinct keys
    int steps;
    int phase;     // steps between a growing and a shrinking phase
};

template <typename K>
void Drive(const Cas& c, const std::vector<K>& pool, std::mt19937& rng) {
    OrderedDictionary<K, int> d;
    Model<K> m;
    OrderedDictionary<K, int> copy;
    Model<K> copyModel;
    auto pick = [&] { return pool[rng() % pool.size()]; };
    for (int step = 0; step < c.steps; ++step) {
        const bool shrinking = (step / c.phase) % 2 == 1;
        const unsigned roll = rng() % 100;
        if (roll < 1) {
            d.Clear();
            m.entries.clear();
        } else if (roll < (shrinking ? 60u : 20u)) {
            // Mostly keys that are present, in any spelling.
            K key = pick();
            if (!m.entries.empty() && rng() % 4 != 0) key = m.entries[rng() % m.entries.size()].first;
            d.Remove(key);
            m.Remove(key);
        } else if (roll >= 86 && roll < 90) {
            // A renaming, mostly of a key present, to any key (one present included).
            K from = pick();
            if (!m.entries.empty() && rng() % 4 != 0) from = m.entries[rng() % m.entries.size()].first;
            const K to = pick();
            ASSERT_EQ(d.Rekey(from, to), m.Rekey(from, to)) << "step " << step;
        } else if (roll < 90) {
            const K key = pick();
            const int v = static_cast<int>(rng() % 1000);
            d.SetValue(key, v);
            m.Set(key, v);
        } else if (roll < 95 && !m.entries.empty()) {
            const int i = static_cast<int>(rng() % m.entries.size());
            ASSERT_EQ(d.Key(i), m.entries[static_cast<size_t>(i)].first) << "step " << step;
            ASSERT_EQ(d.ValueAt(i), m.entries[static_cast<size_t>(i)].second) << "step " << step;
            d.ValueAt(i) = -step;
            m.entries[static_cast<size_t>(i)].second = -step;
        } else {
            const K key = pick();
            const int k = m.Find(key);
            ASSERT_EQ(d.HasKey(key), k >= 0) << "step " << step;
            ASSERT_EQ(d.Lookup(key, -7), k >= 0 ? m.entries[static_cast<size_t>(k)].second : -7) << "step " << step;
        }
        ASSERT_EQ(d.Count(), static_cast<int>(m.entries.size())) << "step " << step;
        if (step % 97 == 0) {
            ExpectSame(d, m);
            if (testing::Test::HasFailure()) FAIL() << "seed " << c.seed << " step " << step;
        }
        if (step == c.steps / 2) {
            copy = d;
            copyModel = m;
        }
    }
    ExpectSame(d, m);
    // A copy taken halfway is whole and independent of the later changes.
    ExpectSame(copy, copyModel);
}

const Cas kCas[] = {
    {1, 8, 3000, 40},       // a few keys: removals reach the last entry and empty it
    {2, 60, 6000, 300},
    {3, 400, 20000, 2500},  // long growing and shrinking runs
    {4, 1500, 20000, 6000},
};

TEST(Dictionary, IntegerKeysFollowTheModel) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        Drive<int32_t>(c, KeyPool(rng, c.pool, int32_t{}), rng);
    }
}

TEST(Dictionary, TextKeysFollowTheModelWithoutRegardToCase) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        Drive<std::string>(c, KeyPool(rng, c.pool), rng);
    }
}

// A renamed key keeps its entry's place, whatever was removed before it; renaming onto
// another key present takes that entry out; a key respelt in other letter case stays
// one entry.
TEST(Dictionary, ARenamedKeyKeepsItsPlace) {
    platform::Dictionary<int> d;
    for (const char* k : {"U1", "I1", "gap", "U2", "Q"}) d.SetValue(k, static_cast<int>(d.Count()));
    d.Remove("gap");
    EXPECT_TRUE(d.Rekey("u1", "Ux"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"Ux", "I1", "U2", "Q"}));
    EXPECT_EQ(d.Value("UX"), 0);
    EXPECT_FALSE(d.HasKey("U1"));
    EXPECT_TRUE(d.Rekey("U2", "q"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"Ux", "I1", "q"}));
    EXPECT_EQ(d.Value("Q"), 3);
    EXPECT_TRUE(d.Rekey("I1", "i1"));
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"Ux", "i1", "q"}));
    EXPECT_FALSE(d.Rekey("absent", "Ux"));
    EXPECT_EQ(d.Count(), 3);
    d.SetValue("last", 9);
    EXPECT_EQ(d.Key(3), "last");
}

}  // namespace
