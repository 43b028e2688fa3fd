#pragma once
// An ordered dictionary: entries are enumerated in insertion order (Key(i),
// ValueAt(i) and Values() agree while it is not changed), and a key is found through
// its folded form. Text keys fold to lower case, so they are compared without regard
// to case and keep the spelling they were first given; integer keys are themselves.
// `Dictionary<V>` has text keys; the circuit layer's `CDictionnaireEntier<V>` has
// 32-bit integer keys.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Texte.h"

namespace platform {

// How a key of type K is passed, stored and folded for lookup.
template <typename K>
struct DictionaryKey;

template <>
struct DictionaryKey<std::string> {
    using Arg = std::string_view;
    static std::string Fold(std::string_view key) { return Lowercase(key); }
};

template <>
struct DictionaryKey<int32_t> {
    using Arg = int32_t;
    static int32_t Fold(int32_t key) { return key; }
};

template <typename K, typename V>
class OrderedDictionary {
    using Traits = DictionaryKey<K>;
    using Arg = typename Traits::Arg;

public:
    virtual ~OrderedDictionary() = default;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool HasKey(Arg key) const { return index_.count(Traits::Fold(key)) > 0; }

    // Value of a key; the key must exist.
    const V& Value(Arg key) const { return entries_.at(Find(key)).second; }
    V& Value(Arg key) { return entries_.at(Find(key)).second; }
    // Value of a key, or `fallback` when absent.
    V Lookup(Arg key, V fallback = V()) const {
        auto it = index_.find(Traits::Fold(key));
        return it == index_.end() ? fallback : entries_[it->second].second;
    }
    // Assignment: replaces the value of an existing key (keeping its first spelling and place),
    // or appends a new entry.
    void SetValue(Arg key, V value) {
        auto folded = Traits::Fold(key);
        auto it = index_.find(folded);
        if (it != index_.end()) { entries_[it->second].second = std::move(value); return; }
        index_.emplace(std::move(folded), entries_.size());
        entries_.emplace_back(K(key), std::move(value));
    }
    void Remove(Arg key) {
        auto it = index_.find(Traits::Fold(key));
        if (it == index_.end()) return;
        size_t pos = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        // Only the entries after the removed one move: removing the last is immediate.
        for (size_t i = pos; i < entries_.size(); ++i) index_.find(Traits::Fold(entries_[i].first))->second = i;
    }
    void Clear() { entries_.clear(); index_.clear(); }

    // Key and value by position from 0, in enumeration order.
    const K& Key(int i) const { return entries_.at(static_cast<size_t>(i)).first; }
    const V& ValueAt(int i) const { return entries_.at(static_cast<size_t>(i)).second; }
    V& ValueAt(int i) { return entries_.at(static_cast<size_t>(i)).second; }
    std::vector<K> Keys() const {
        std::vector<K> r;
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
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    size_t Find(Arg key) const {
        auto it = index_.find(Traits::Fold(key));
        if (it == index_.end()) throw std::out_of_range("Dictionary: no such key");
        return it->second;
    }
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, size_t> index_;
};

// Text keys compared without regard to case.
template <typename V>
using Dictionary = OrderedDictionary<std::string, V>;

} // namespace platform
