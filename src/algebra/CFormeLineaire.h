#pragma once
// A linear form c + a(1)·x(1) + ... + a(n)·x(n) in the unknowns of a circuit, with
// exact symbolic coefficients: c and every a(i) are expression trees over the other
// literals, the x(i) are literals of the unknown nature. An equation of the linear
// system is one form set equal to zero.
//
// The fields are public: the linear system and the solvers read them. `a` and `x`
// are parallel and 0-based here (a(i) is a[i - 1]); positions passed between
// classes (IndexInconnue) count from 1. The form owns its trees (it stores copies);
// the unknowns are the circuit's own literal objects, compared by identity.
//
// Zero tests made while a form is built are symbolic (a coefficient is dropped only
// when it is identically zero as a rational fraction, or is the number 0), never a
// look at the literals' current values: a value edited later must not change which
// unknowns an equation holds.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "algebra/CTermeFormeLineaire.h"

class CFormeLineaire;
using PFormeLineaire = std::shared_ptr<CFormeLineaire>;

class CFormeLineaire {
public:
    // The empty form: c the number 0, no unknown.
    CFormeLineaire();
    // The form that sums the terms (read from the first element; nullptr skipped):
    // constant terms summed into c, the coefficients of one unknown into one entry,
    // unknowns in order of first appearance. An entry whose sum is 0 stays.
    explicit CFormeLineaire(const std::vector<PTermeFormeLineaire>& termes);
    virtual ~CFormeLineaire() = default;
    CFormeLineaire(const CFormeLineaire&) = delete;
    CFormeLineaire& operator=(const CFormeLineaire&) = delete;

    // Adds a term given as a tree: a number, a literal, the product of two literal
    // nodes (constant·constant, constant·unknown, unknown·constant) or the opposite
    // of one of these. Any other shape ends the application (a caller's error).
    virtual void AjouterTerme(const PExpAlg& e);
    // Position 1..n of that literal object among the unknowns, 0 when absent.
    virtual int IndexInconnue(const CLitteralPtr& litteral) const;
    // A new tree equal to the form.
    virtual PExpAlg Formule() const;
    virtual PFormeLineaire Clone() const;
    // n, the number of unknowns (a zero coefficient counts).
    virtual int NombreInconnues() const;
    // Subtracts a term given as a tree (the shapes of AjouterTerme, no opposite).
    virtual void SoustraireTerme(const PExpAlg& e);
    // This form minus the other; the other is unchanged.
    virtual void Soustraire(const CFormeLineaire& autre);
    // "c + a1*x1 + a2*x2 ...", every coefficient after " + " whatever its sign.
    virtual std::string Texte() const;
    // True when every coefficient of an unknown is the number node 0.
    virtual bool CoefficientsInconnuesIdentiquementNuls() const;
    // This form plus the other; the other is unchanged.
    virtual void Ajouter(const CFormeLineaire& autre);
    // Back to the empty form.
    virtual void Reset();
    // Back to the empty form without asking the memory for anything: the constant part
    // becomes the number 0 that every form emptied so shares.
    void Vider();
    // That shared 0: made once, never changed; a form that adds to it starts from a copy.
    static const PExpAlg& ZeroPartage();

    PExpAlg c;
    std::vector<PExpAlg> a;
    std::vector<CLitteralPtr> x;

private:
    // The constant part, to build on: the form's own, or a copy of the shared 0.
    PExpAlg ConstantePropre();
    void AjouterOuSoustraireForme(const CFormeLineaire& autre, bool soustraire);
    void AjouterOuSoustraireTerme(const CExpAlg& e, bool soustraire);
    void EnleverInconnue(int position);
    void VerifierDimensions() const;
};
