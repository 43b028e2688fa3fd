#pragma once
// A dictionary with text keys compared without regard to case, enumerated in
// insertion order (Key(i) and Values() agree while it is not changed).
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <stdexcept>

#include "platform/Texte.h"

namespace platform {

template <typename V>
class Dictionary {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool HasKey(std::string_view key) const { return index_.count(Lowercase(key)) > 0; }

    // Value of a key; the key must exist.
    const V& Value(std::string_view key) const { return entries_.at(Find(key)).second; }
    V& Value(std::string_view key) { return entries_.at(Find(key)).second; }
    // Value of a key, or `fallback` when absent.
    V Lookup(std::string_view key, V fallback = V()) const {
        auto it = index_.find(Lowercase(key));
        return it == index_.end() ? fallback : entries_[it->second].second;
    }
    // Assignment: replaces the value of an existing key (keeping its first spelling and place),
    // or appends a new entry.
    void SetValue(std::string_view key, V value) {
        std::string k = Lowercase(key);
        auto it = index_.find(k);
        if (it != index_.end()) { entries_[it->second].second = std::move(value); return; }
        index_.emplace(std::move(k), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
    }
    void Remove(std::string_view key) {
        auto it = index_.find(Lowercase(key));
        if (it == index_.end()) return;
        size_t pos = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        for (auto& [k, i] : index_) if (i > pos) --i;
    }
    void Clear() { entries_.clear(); index_.clear(); }

    // Key and value by position from 0, in enumeration order.
    const std::string& Key(int i) const { return entries_.at(static_cast<size_t>(i)).first; }
    const V& ValueAt(int i) const { return entries_.at(static_cast<size_t>(i)).second; }
    V& ValueAt(int i) { return entries_.at(static_cast<size_t>(i)).second; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> r;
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
    size_t Find(std::string_view key) const {
        auto it = index_.find(Lowercase(key));
        if (it == index_.end()) throw std::out_of_range("Dictionary: no such key");
        return it->second;
    }
    std::vector<std::pair<std::string, V>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

} // namespace platform
