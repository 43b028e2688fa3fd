#pragma once
// The keyed container under the analysis collections: integer or object keys, one
// value per key, enumerated in insertion order (a value added under a present key
// replaces the old one in its place). Positions are counted from 1, as the
// collections number their elements; a missing key or a position out of range gives
// an empty value.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename K, typename V>
class GroupeOrdonne {
public:
    int Count() const { return static_cast<int>(entrees_.size()); }
    bool HasKey(const K& cle) const { return index_.count(cle) > 0; }
    V Valeur(const K& cle) const {
        auto it = index_.find(cle);
        return it == index_.end() ? V() : entrees_[it->second].second;
    }
    void SetValue(const K& cle, V valeur) {
        auto it = index_.find(cle);
        if (it != index_.end()) { entrees_[it->second].second = std::move(valeur); return; }
        index_.emplace(cle, entrees_.size());
        entrees_.emplace_back(cle, std::move(valeur));
    }
    void Remove(const K& cle) {
        auto it = index_.find(cle);
        if (it == index_.end()) return;
        const size_t pos = it->second;
        entrees_.erase(entrees_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        for (auto& e : index_) if (e.second > pos) --e.second;
    }
    void Clear() { entrees_.clear(); index_.clear(); }
    // The value at position n (from 1), empty outside 1 to Count().
    V Numero(int n) const {
        if (n < 1 || n > Count()) return V();
        return entrees_[static_cast<size_t>(n - 1)].second;
    }
    // The key at position i (from 0).
    const K& Key(int i) const { return entrees_.at(static_cast<size_t>(i)).first; }
    std::vector<V> Values() const {
        std::vector<V> r;
        r.reserve(entrees_.size());
        for (auto& e : entrees_) r.push_back(e.second);
        return r;
    }

private:
    std::vector<std::pair<K, V>> entrees_;
    std::unordered_map<K, size_t> index_;
};
