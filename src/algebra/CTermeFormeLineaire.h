#pragma once
// One term of a linear form in the unknowns of a circuit: a coefficient times one
// unknown, or a constant term without unknown. Terms are made by the factories
// (CreerTerme) when an expression tree is read as a linear form, and are read once
// by the form's constructor, which copies their coefficients.
#include <memory>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"

class CTermeFormeLineaire;
using PTermeFormeLineaire = std::shared_ptr<CTermeFormeLineaire>;

class CTermeFormeLineaire {
public:
    // Stores both references as they are: the coefficient tree becomes the term's
    // own, the unknown (nullptr for a constant term) is the circuit's literal.
    CTermeFormeLineaire(PExpAlg coefficient, CLitteralPtr inconnue);
    virtual ~CTermeFormeLineaire() = default;
    CTermeFormeLineaire(const CTermeFormeLineaire&) = delete;
    CTermeFormeLineaire& operator=(const CTermeFormeLineaire&) = delete;

    // A copy of the coefficient; the term's own tree is never handed out.
    virtual PExpAlg Coefficient() const;
    // The unknown, nullptr for a constant term.
    virtual CLitteralPtr Inconnue() const;
    // The coefficient becomes the opposite of a copy of itself.
    virtual void ChangerEnTermeOppose();

    // A constant term whose coefficient is the number node of the value.
    static PTermeFormeLineaire CreerTerme(double valeur);
    // The term of a lone literal: coefficient 1 on an unknown, the literal node as a
    // constant term for a constant, nullptr for any other nature (and for nullptr).
    static PTermeFormeLineaire CreerTerme(const CLitteralPtr& litteral);
    // The coefficient (taken over, not copied) times the unknown, or a constant term
    // without unknown; nullptr when the coefficient is missing or holds an unknown,
    // or when the unknown given is not of the unknown nature.
    static PTermeFormeLineaire CreerTerme(PExpAlg coefficient, const CLitteralPtr& inconnue);

    PExpAlg a;
    CLitteralPtr x;
};
