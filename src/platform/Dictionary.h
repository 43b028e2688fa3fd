#pragma once
// An ordered dictionary: entries are enumerated in insertion order (Key(i),
// ValueAt(i) and Values() agree while it is not changed), and a key is found through
// its folded form. Text keys fold to lower case, so they are compared without regard
// to case and keep the spelling they were first given; integer keys are themselves.
// `Dictionary<V>` has text keys; the circuit layer's `CDictionnaireEntier<V>` has
// 32-bit integer keys.
//
// Lookup, assignment and removal take constant time on average, so that a board of
// thousands of nodes can be emptied or rewired node by node; positional access takes
// constant time while no entry has been removed since the slots were last packed, and
// logarithmic time otherwise. The const members only read: they may run on several
// threads at once.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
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
    using Entry = std::pair<K, V>;
    using Slot = std::optional<Entry>;

public:
    // Walks the entries in enumeration order, passing over the emptied slots.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return **slot_; }
        pointer operator->() const { return &**slot_; }
        const_iterator& operator++() {
            ++slot_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return slot_ == other.slot_; }

    private:
        friend class OrderedDictionary;
        const_iterator(const Slot* slot, const Slot* last) : slot_(slot), last_(last) { Skip(); }
        void Skip() {
            while (slot_ != last_ && !slot_->has_value()) ++slot_;
        }
        const Slot* slot_ = nullptr;
        const Slot* last_ = nullptr;
    };

    virtual ~OrderedDictionary() = default;

    int Count() const { return static_cast<int>(count_); }
    bool HasKey(Arg key) const { return index_.count(Traits::Fold(key)) > 0; }

    // Value of a key; the key must exist.
    const V& Value(Arg key) const { return slots_[Find(key)]->second; }
    V& Value(Arg key) { return slots_[Find(key)]->second; }
    // Value of a key, or `fallback` when absent.
    V Lookup(Arg key, V fallback = V()) const {
        auto it = index_.find(Traits::Fold(key));
        return it == index_.end() ? fallback : slots_[it->second]->second;
    }
    // Assignment: replaces the value of an existing key (keeping its first spelling and place),
    // or appends a new entry.
    void SetValue(Arg key, V value) {
        auto folded = Traits::Fold(key);
        auto it = index_.find(folded);
        if (it != index_.end()) {
            slots_[it->second]->second = std::move(value);
            return;
        }
        index_.emplace(std::move(folded), slots_.size());
        slots_.emplace_back(std::in_place, K(key), std::move(value));
        ++count_;
        if (!tree_.empty()) TreeAppend(1);
    }
    // Removal empties the entry's slot: the later entries keep their slots, and the
    // slots are packed once the emptied ones outnumber the entries, so that a removal
    // costs a constant time on average. An emptied slot at the end is dropped at once.
    void Remove(Arg key) {
        auto it = index_.find(Traits::Fold(key));
        if (it == index_.end()) return;
        const size_t slot = it->second;
        index_.erase(it);
        // The entry dies on leaving, once the dictionary is whole again.
        [[maybe_unused]] const Slot removed = std::exchange(slots_[slot], std::nullopt);
        --count_;
        if (count_ == 0) {
            Clear();
            return;
        }
        if (slot + 1 == slots_.size()) {
            while (!slots_.back().has_value()) {
                slots_.pop_back();
                if (!tree_.empty()) tree_.pop_back();
            }
            return;
        }
        // The first emptied slot since the last packing builds the tree, already without it.
        if (tree_.empty()) BuildTree();
        else TreeAdd(slot, -1);
        if (slots_.size() - count_ > count_) Pack();
    }
    // Renaming: the entry of `from` takes the key `to` in its own place, spelt as `to`
    // is; an entry that `to` names already (another one) is removed first. False, with
    // nothing changed, when `from` is absent.
    bool Rekey(Arg from, Arg to) {
        auto folded = Traits::Fold(from);
        auto foldedTo = Traits::Fold(to);
        if (index_.count(folded) == 0) return false;
        if (foldedTo != folded) Remove(to);
        auto it = index_.find(folded);
        const size_t slot = it->second;
        slots_[slot]->first = K(to);
        if (foldedTo != folded) {
            index_.erase(it);
            index_.emplace(std::move(foldedTo), slot);
        }
        return true;
    }
    void Clear() {
        [[maybe_unused]] const auto removed = std::exchange(slots_, {});
        index_.clear();
        tree_.clear();
        count_ = 0;
    }

    // Key and value by position from 0, in enumeration order.
    const K& Key(int i) const { return slots_[SlotAt(i)]->first; }
    const V& ValueAt(int i) const { return slots_[SlotAt(i)]->second; }
    V& ValueAt(int i) { return slots_[SlotAt(i)]->second; }
    std::vector<K> Keys() const {
        std::vector<K> r;
        r.reserve(count_);
        for (auto& e : *this) r.push_back(e.first);
        return r;
    }
    std::vector<V> Values() const {
        std::vector<V> r;
        r.reserve(count_);
        for (auto& e : *this) r.push_back(e.second);
        return r;
    }
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const {
        const Slot* last = slots_.data() + slots_.size();
        return {last, last};
    }

private:
    size_t Find(Arg key) const {
        auto it = index_.find(Traits::Fold(key));
        if (it == index_.end()) throw std::out_of_range("Dictionary: no such key");
        return it->second;
    }
    // The slot of the entry at position i: the position itself while no slot is empty,
    // otherwise a descent of the tree of live counts.
    size_t SlotAt(int i) const {
        if (i < 0 || static_cast<size_t>(i) >= count_) throw std::out_of_range("Dictionary: no such position");
        if (slots_.size() == count_) return static_cast<size_t>(i);
        // The descent finds the longest run of slots from the first that holds at most i
        // entries: entry i is in the slot right after that run.
        size_t node = 0;
        size_t rest = static_cast<size_t>(i);
        for (size_t step = std::bit_floor(tree_.size() - 1); step != 0; step >>= 1) {
            const size_t next = node + step;
            if (next < tree_.size() && tree_[next] <= rest) {
                node = next;
                rest -= tree_[next];
            }
        }
        return node;
    }

    // A Fenwick tree of the live slots: tree_[j] counts the live slots among the
    // lowbit(j) slots ending at slot j - 1; tree_[0] is unused. Empty while no slot has
    // been emptied since the last packing.
    void BuildTree() {
        tree_.assign(slots_.size() + 1, 0);
        for (size_t j = 1; j < tree_.size(); ++j) {
            tree_[j] += slots_[j - 1].has_value() ? 1 : 0;
            const size_t parent = j + (j & (~j + 1));
            if (parent < tree_.size()) tree_[parent] += tree_[j];
        }
    }
    // Adds a node for a slot appended at the end, holding `live` live slots.
    void TreeAppend(size_t live) {
        const size_t j = tree_.size();
        size_t sum = live;
        for (size_t k = j - 1; k > j - (j & (~j + 1)); k -= k & (~k + 1)) sum += tree_[k];
        tree_.push_back(sum);
    }
    void TreeAdd(size_t slot, int delta) {
        for (size_t j = slot + 1; j < tree_.size(); j += j & (~j + 1))
            tree_[j] = static_cast<size_t>(static_cast<std::ptrdiff_t>(tree_[j]) + delta);
    }
    // Moves the entries down over the emptied slots, keeping their order.
    void Pack() {
        size_t to = 0;
        for (size_t from = 0; from < slots_.size(); ++from) {
            if (!slots_[from].has_value()) continue;
            if (from != to) {
                slots_[to] = std::move(slots_[from]);
                index_.find(Traits::Fold(slots_[to]->first))->second = to;
            }
            ++to;
        }
        slots_.resize(to);
        tree_.clear();
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, size_t> index_;
    std::vector<size_t> tree_;
    size_t count_ = 0;
};

// Text keys compared without regard to case.
template <typename V>
using Dictionary = OrderedDictionary<std::string, V>;

} // namespace platform
