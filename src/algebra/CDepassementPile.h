#pragma once
// The algebra engine's answer to a recursion too deep for the stack. The engine walks
// and builds expression trees recursively, and running out of stack cannot be caught
// in C++; so each recursive step of a walk that can go deep holds a Garde, which counts
// the steps nested on the calling thread and throws CDepassementPile beyond a budget,
// or when the stack left drops under a reserve. The exception unwinds to whoever runs
// the engine (the solver records "Too complex circuit, analysis abandoned"); the trees
// being built are freed on the way.
//
// The budget lets a formula nested a few hundred levels deep through, and trips long
// before the stack of the resolution thread (CThreadResolution::kTaillePile) runs out:
// the deepest step of the engine takes well under kReservePile / 2 bytes of stack per
// level, and kProfondeurMax levels of it fit in half that stack.
#include <cstdint>
#include <stdexcept>

#include "platform/Thread.h"

class CDepassementPile : public std::runtime_error {
public:
    CDepassementPile();

    // Nested recursive steps allowed on one thread.
    static constexpr int32_t kProfondeurMax = 2000;
    // Stack kept free under the deepest step, for the unwinding and what the steps
    // call without a guard of their own.
    static constexpr std::uintptr_t kReservePile = 64 * 1024;

    // One recursive step: counts it on the calling thread while it lives; throws
    // CDepassementPile (counting nothing) when it is one step too many or when less
    // than kReservePile of stack is left.
    class Garde {
    public:
        Garde() {
            const auto pile = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            if (++profondeur_ > kProfondeurMax || pile < Limite()) Depassement();
        }
        ~Garde() { --profondeur_; }
        Garde(const Garde&) = delete;
        Garde& operator=(const Garde&) = delete;
    };

    // The steps held on the calling thread now.
    static int32_t Profondeur() { return profondeur_; }

private:
    // The lowest stack address a step may take on this thread.
    static std::uintptr_t Limite() {
        if (limite_ == kInconnue) limite_ = CalculLimite();
        return limite_;
    }
    static std::uintptr_t CalculLimite();
    [[noreturn]] static void Depassement();

    static constexpr std::uintptr_t kInconnue = ~std::uintptr_t{0};
    static inline thread_local int32_t profondeur_ = 0;
    static inline thread_local std::uintptr_t limite_ = kInconnue;
};
