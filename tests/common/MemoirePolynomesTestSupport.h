// A provider of the polynomial library's memory that refuses one allocation after a
// given number of those that the memory module would refuse to the library, for the
// tests of what a refusal inside the library leaves.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <flint/ulong_extras.h>
#include <unistd.h>

#include "algebra/ModuleMemoirePolynomes.h"

// The library's list of its free integers and its list of cleaning functions, per
// thread.
extern "C" {
extern __thread __mpz_struct** mpz_free_arr;
extern __thread ulong mpz_free_num;
extern __thread void** flint_cleanup_functions;
}

namespace memoire_polynomes_test {

// Installed while it lives. It counts the library's allocations (any thread), and,
// armed, refuses the one that comes after `avant` others. It keeps the size of every
// block it gave while it lives, so that it knows what is still held of what it gave
// since it was armed: what a refused run leaves behind. It lists them by their
// addresses' complements, which are not pointers: a block that nothing else holds is
// not held by the list either, and the leak check of the sanitizers reports it.
class FournisseurRefusant {
public:
    FournisseurRefusant() {
        ModuleMemoirePolynomes::gInstallation();
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        e.appels = 0;
        e.avant = -1;
        e.refuse = false;
        // What is still held from an earlier provider's time counts from its size; the
        // armings go on being counted, so that those blocks are of none of this one's.
        e.octets = 0;
        for (const auto& [b, d] : e.blocs) e.octets += d.taille;
        e.pic = e.octets;
        ++e.armement;
        precedent_ = ModuleMemoirePolynomes::gChangerFournisseur({Allouer, Reallouer, Liberer});
    }
    ~FournisseurRefusant() { ModuleMemoirePolynomes::gChangerFournisseur(precedent_); }
    FournisseurRefusant(const FournisseurRefusant&) = delete;
    FournisseurRefusant& operator=(const FournisseurRefusant&) = delete;

    void Armer(long avant) {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        e.avant = avant;
        e.refuse = false;
        ++e.armement;
    }
    void Desarmer() {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        e.avant = -1;
    }
    bool Refuse() const { return Courant().refuse; }
    long Appels() const { return Courant().appels; }
    // The most bytes held at once in the blocks it gave.
    std::size_t Pic() const { return Courant().pic; }
    // The bytes that a run since the last arming lost: those of the blocks it was
    // given that are still held, less the blocks that the library keeps for the
    // calling thread (the limbs of the integers in its list of free ones, that list,
    // the pages of its integers, its tables of primes and of cleaning functions).
    // Once what the run made is gone, what is left is what it abandoned.
    std::size_t OctetsPerdusDepuisArmement() const {
        std::unordered_set<std::uintptr_t> gardes{Cle(mpz_free_arr), Cle(flint_cleanup_functions)};
        for (ulong i = 0; i < mpz_free_num; ++i) gardes.insert(Cle(mpz_free_arr[i]->_mp_d));
        for (int k = 0; k < FLINT_BITS; ++k) {
            gardes.insert(Cle(_flint_primes[k]));
            gardes.insert(Cle(_flint_prime_inverses[k]));
        }
        const std::size_t page = 17 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        std::size_t n = 0;
        for (const auto& [b, d] : e.blocs)
            if (d.armement == e.armement && d.taille != page && !gardes.count(b)) n += d.taille;
        return n;
    }
    // The bytes still held in the blocks given since the last arming.
    std::size_t OctetsDepuisArmement() const {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        std::size_t n = 0;
        for (const auto& [b, d] : e.blocs)
            if (d.armement == e.armement) n += d.taille;
        return n;
    }

private:
    struct Bloc {
        std::size_t taille;
        long armement;
    };
    struct Etat {
        std::mutex verrou;
        long appels = 0;
        long avant = -1;
        std::atomic<bool> refuse{false};
        std::size_t octets = 0, pic = 0;
        long armement = 0;
        std::unordered_map<std::uintptr_t, Bloc> blocs;
    };
    // Never destroyed: it may be called until the process ends.
    static Etat& Courant() {
        static Etat* e = new Etat;
        return *e;
    }
    // Under the lock: whether this call is the one refused. An allocation that the
    // memory module would take from its reserve (it never refuses the library there)
    // is not counted down.
    static bool Refuser(Etat& e) {
        ++e.appels;
        if (e.avant >= 0 && ModuleMemoirePolynomes::gRefusPossible() && e.avant-- == 0) {
            e.refuse = true;
            return true;
        }
        return false;
    }
    static std::uintptr_t Cle(const void* b) { return ~reinterpret_cast<std::uintptr_t>(b); }
    static void Noter(Etat& e, void* b, std::size_t t) {
        e.blocs[Cle(b)] = {t, e.armement};
        e.octets += t;
        if (e.octets > e.pic) e.pic = e.octets;
    }
    static void Oublier(Etat& e, void* b) {
        auto it = e.blocs.find(Cle(b));
        if (it == e.blocs.end()) return;
        e.octets -= it->second.taille;
        e.blocs.erase(it);
    }
    static void* Allouer(std::size_t t) {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        if (Refuser(e)) return nullptr;
        void* b = std::malloc(t);
        if (b) Noter(e, b, t);
        return b;
    }
    static void* Reallouer(void* ancien, std::size_t t) {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        if (Refuser(e)) return nullptr;
        // Forgotten first: a block that moves is freed by the move.
        auto it = e.blocs.find(Cle(ancien));
        const bool connu = it != e.blocs.end();
        const Bloc avant = connu ? it->second : Bloc{0, 0};
        Oublier(e, ancien);
        void* b = std::realloc(ancien, t);
        if (b) Noter(e, b, t);
        else if (connu) Noter(e, ancien, avant.taille);
        return b;
    }
    static void Liberer(void* b) {
        Etat& e = Courant();
        std::lock_guard<std::mutex> v(e.verrou);
        Oublier(e, b);
        std::free(b);
    }

    ModuleMemoirePolynomes::Fournisseur precedent_{};
};

} // namespace memoire_polynomes_test
