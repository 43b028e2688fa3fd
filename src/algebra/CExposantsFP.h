#pragma once
// The exponent list of a polynomial term: a vector of int32_t that keeps up to
// kInterne exponents inside the object itself and goes to the heap only beyond.
// Forms hold many terms over a modest number of variables, and one heap block per
// term made allocation the main cost of the symbolic arithmetic; with the exponents
// in place a term is made, copied and moved without touching the allocator.
// The interface is the part of std::vector that the engine uses, with the same
// meaning; it compares equal to a std::vector<int32_t> holding the same values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

class CExposantsFP {
public:
    using value_type = int32_t;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = int32_t&;
    using const_reference = const int32_t&;
    using pointer = int32_t*;
    using const_pointer = const int32_t*;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    // Exponents held without a heap block: enough for the forms of most circuits.
    static constexpr size_t kInterne = 28;

    CExposantsFP() noexcept {}
    CExposantsFP(size_t n, int32_t valeur) { assign(n, valeur); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    CExposantsFP(It premier, It dernier) {
        assign(premier, dernier);
    }
    CExposantsFP(std::initializer_list<int32_t> l) { assign(l.begin(), l.end()); }
    CExposantsFP(const std::vector<int32_t>& v) { assign(v.begin(), v.end()); }

    CExposantsFP(const CExposantsFP& autre) { assign(autre.begin(), autre.end()); }
    CExposantsFP(CExposantsFP&& autre) noexcept { Prendre(autre); }
    CExposantsFP& operator=(const CExposantsFP& autre) {
        if (this != &autre) assign(autre.begin(), autre.end());
        return *this;
    }
    CExposantsFP& operator=(CExposantsFP&& autre) noexcept {
        if (this != &autre) {
            Liberer();
            Prendre(autre);
        }
        return *this;
    }
    CExposantsFP& operator=(const std::vector<int32_t>& v) {
        assign(v.begin(), v.end());
        return *this;
    }
    CExposantsFP& operator=(std::initializer_list<int32_t> l) {
        assign(l.begin(), l.end());
        return *this;
    }
    ~CExposantsFP() { Liberer(); }

    // ------------------------------------------------------------------ access
    size_t size() const noexcept { return taille_; }
    bool empty() const noexcept { return taille_ == 0; }
    size_t capacity() const noexcept { return capacite_; }
    int32_t* data() noexcept { return EnTas() ? externe_ : interne_; }
    const int32_t* data() const noexcept { return EnTas() ? externe_ : interne_; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + taille_; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + taille_; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    int32_t& operator[](size_t i) noexcept { return data()[i]; }
    const int32_t& operator[](size_t i) const noexcept { return data()[i]; }
    int32_t& front() noexcept { return data()[0]; }
    const int32_t& front() const noexcept { return data()[0]; }
    int32_t& back() noexcept { return data()[taille_ - 1]; }
    const int32_t& back() const noexcept { return data()[taille_ - 1]; }

    // ------------------------------------------------------------- modification
    void reserve(size_t n) {
        if (n > capacite_) Agrandir(n);
    }
    void clear() noexcept { taille_ = 0; }
    void assign(size_t n, int32_t valeur) {
        taille_ = 0;
        reserve(n);
        std::fill_n(data(), n, valeur);
        taille_ = static_cast<uint32_t>(n);
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It premier, It dernier) {
        const auto n = static_cast<size_t>(std::distance(premier, dernier));
        taille_ = 0;
        reserve(n);
        std::copy(premier, dernier, data());
        taille_ = static_cast<uint32_t>(n);
    }
    void resize(size_t n, int32_t valeur = 0) {
        if (n > taille_) {
            reserve(n);
            std::fill(data() + taille_, data() + n, valeur);
        }
        taille_ = static_cast<uint32_t>(n);
    }
    void push_back(int32_t valeur) {
        if (taille_ == capacite_) Agrandir(2 * static_cast<size_t>(capacite_));
        data()[taille_++] = valeur;
    }
    void pop_back() noexcept { --taille_; }
    iterator insert(const_iterator position, int32_t valeur) {
        const auto i = static_cast<size_t>(position - data());
        if (taille_ == capacite_) Agrandir(2 * static_cast<size_t>(capacite_));
        int32_t* e = data();
        std::copy_backward(e + i, e + taille_, e + taille_ + 1);
        e[i] = valeur;
        ++taille_;
        return e + i;
    }
    iterator erase(const_iterator position) {
        const auto i = static_cast<size_t>(position - data());
        int32_t* e = data();
        std::copy(e + i + 1, e + taille_, e + i);
        --taille_;
        return e + i;
    }
    void swap(CExposantsFP& autre) noexcept {
        CExposantsFP temp(std::move(autre));
        autre = std::move(*this);
        *this = std::move(temp);
    }
    void swap(std::vector<int32_t>& v) {
        std::vector<int32_t> ancien(begin(), end());
        assign(v.begin(), v.end());
        v.swap(ancien);
    }

    // --------------------------------------------------------------- comparison
    friend bool operator==(const CExposantsFP& a, const CExposantsFP& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const CExposantsFP& a, const std::vector<int32_t>& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool EnTas() const noexcept { return capacite_ > kInterne; }
    void Liberer() noexcept {
        if (EnTas()) delete[] externe_;
        capacite_ = kInterne;
        taille_ = 0;
    }
    // Takes the other's exponents (its block when on the heap) and leaves it empty.
    void Prendre(CExposantsFP& autre) noexcept {
        taille_ = autre.taille_;
        capacite_ = autre.capacite_;
        if (autre.EnTas()) {
            externe_ = autre.externe_;
        } else {
            std::copy(autre.interne_, autre.interne_ + autre.taille_, interne_);
        }
        autre.taille_ = 0;
        autre.capacite_ = kInterne;
    }
    // Moves the exponents to a heap block of room n (more than the present room).
    void Agrandir(size_t n) {
        auto* bloc = new int32_t[n];
        std::copy(begin(), end(), bloc);
        if (EnTas()) delete[] externe_;
        externe_ = bloc;
        capacite_ = static_cast<uint32_t>(n);
    }

    union {
        int32_t interne_[kInterne];
        int32_t* externe_;
    };
    uint32_t taille_ = 0;
    uint32_t capacite_ = kInterne;
};
