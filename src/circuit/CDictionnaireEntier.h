#pragma once
// A dictionary with 32-bit integer keys, enumerated in insertion order: the board
// (key x + 10000 × y → node) and the element groups (element ID → element) rest on it.
// Key(i) and ValueAt(i) count from 0 and agree while the dictionary is not changed.
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename V>
class CDictionnaireEntier {
public:
    virtual ~CDictionnaireEntier() = default;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool HasKey(int32_t key) const { return index_.count(key) > 0; }

    // Value of a key, or `fallback` when the key is absent.
    V Lookup(int32_t key, V fallback = V()) const {
        auto it = index_.find(key);
        return it == index_.end() ? fallback : entries_[it->second].second;
    }
    // Value of a key; the key must exist.
    const V& Value(int32_t key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("no such key");
        return entries_[it->second].second;
    }
    // Replaces the value of an existing key in place, or appends a new entry.
    void SetValue(int32_t key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) { entries_[it->second].second = std::move(value); return; }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    void Remove(int32_t key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        size_t pos = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        for (auto& kv : index_)
            if (kv.second > pos) --kv.second;
    }
    void Clear() { entries_.clear(); index_.clear(); }

    int32_t Key(int i) const { return entries_.at(static_cast<size_t>(i)).first; }
    const V& ValueAt(int i) const { return entries_.at(static_cast<size_t>(i)).second; }
    std::vector<int32_t> Keys() const {
        std::vector<int32_t> r;
        r.reserve(entries_.size());
        for (auto& e : entries_) r.push_back(e.first);
        return r;
    }
    std::vector<V> Values() const {
        std::vector<V> r;
        r.reserve(entries_.size());
        for (auto& e : entries_) r.push_back(e.second);
        return r;
    }

private:
    std::vector<std::pair<int32_t, V>> entries_;
    std::unordered_map<int32_t, size_t> index_;
};
