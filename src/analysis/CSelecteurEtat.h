#pragma once
// The circuit states of a resolution: one per combination of the states of the
// multi-state components, numbered from 1 with the first component varying fastest,
// and the current one, whose component states are applied to the dipole models. The
// operating-point work (DebutFonctionnement, EtatFonctionnementSuivant) applies a state
// left for later without installing formulas it does not have yet; InstallerFormules
// makes them first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CEtatCircuit.h"

class CComposant;
class CDipoleModele;
class CGroupeDipoles;
class CListeLitteraux;

class CSelecteurEtat {
public:
    // The largest number of combinations a selector accepts (ten three-state
    // components): beyond it the records would not fit in memory.
    static constexpr uint64_t kNombreEtatsMaximal = 59049;
    static constexpr const char* kTropDEtats =
        "Too many combinations of component states (more than 59049), analysis abandoned";
    // The product of the components' numbers of states, counted in 64 bits; stops
    // growing once it exceeds the bound, so it never overflows.
    static uint64_t NombreCombinaisons(const std::vector<std::shared_ptr<CComposant>>& composants);

    // Every combination; the caller has checked the count against the bound (internal
    // check otherwise, before anything is allocated).
    CSelecteurEtat(const std::vector<std::shared_ptr<CComposant>>& composants, const CGroupeDipoles& dipoles,
                   int32_t idSchema);
    ~CSelecteurEtat();
    CSelecteurEtat(const CSelecteurEtat&) = delete;
    CSelecteurEtat& operator=(const CSelecteurEtat&) = delete;

    void Reset();
    std::string Listing() const;
    void AppliquerEtat(int32_t n);
    bool EtatSuivant();
    void ResetEtatsDipoles();
    void SupprimerEtatCourant();
    int32_t NombreEtats() const { return static_cast<int32_t>(etat.size()); }
    CEtatCircuitPtr GetEtatCourant() const;
    void TrierEtats();
    int32_t NombreEtatsResolus() const;
    void SupprimerEtatsNonResolus();
    // Removes the states marked (entry n - 1 for state n), in one pass: the others keep
    // their order and are numbered again from 1. None may be current.
    void SupprimerEtats(const std::vector<bool>& aSupprimer);
    void DebutFonctionnement(CListeLitteraux& table);
    void FinFonctionnement() { ResetEtatsDipoles(); }
    void EtatFonctionnementSuivant(CListeLitteraux& table);
    bool EtatCourantResolu() const;
    bool EtatCourantAcceptable() const;
    CEtatCircuitPtr EtatNumero(int32_t n) const;
    bool EtatSelectionne() const { return numeroEtatCourant >= 1 && numeroEtatCourant <= NombreEtats(); }
    int32_t GetNumeroEtatCourant() const { return numeroEtatCourant; }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    std::vector<std::string> TextesDesEtats() const;
    bool CircuitAvecComposantsMultiEtat() const { return !dipoleMultiEtat.empty(); }
    bool EstUnNomDeComposant(const std::string& texte) const;
    int32_t NombreDeLitterauxCalcules() const;
    int32_t NombreDeLitterauxMesures() const;
    void SupprimerEtatsAvecAOSature();
    // The state whose formulas the literal table holds whole: installed by
    // DebutFonctionnement, EtatFonctionnementSuivant or InstallerFormules and not
    // changed since; 0 when not known (a sweep that installs the formulas of some
    // quantities alone forgets it).
    int32_t EtatInstalle() const { return etatInstalle; }
    void InstallerFormules(int32_t n, CListeLitteraux& table);
    void OublierEtatInstalle() { etatInstalle = 0; }
    // States left for later (CEtatCircuit::differe) are made ready by the function the
    // solver gives: (n, cribler) solves state n, first asking, when `cribler`, whether
    // the present values clearly refuse it; true when the state then has its formulas.
    // It leaves the applied state as it was, and the table's computed quantities
    // without formulas (EtatInstalle becomes 0).
    using Preparateur = std::function<bool(int32_t n, bool cribler)>;
    void DonnerPreparateur(Preparateur p) { preparateur_ = std::move(p); }
    bool EtatDiffere(int32_t n) const;
    // State n with its formulas, for the present values when `cribler`: false when it
    // is left for later (the values clearly refuse it) or has no solution.
    bool PreparerEtat(int32_t n, bool cribler);
    // The multi-state dipole models, in the order of every state's etatDipole.
    const std::vector<std::shared_ptr<CDipoleModele>>& DipolesMultiEtat() const { return dipoleMultiEtat; }

private:
    // State n applied, its formulas installed unless it is left for later.
    void Atteindre(int32_t n, CListeLitteraux& table);
    // Keeps the states that `garde` keeps, in their order.
    void Garder(const std::function<bool(const CEtatCircuit&)>& garde);

    std::vector<std::shared_ptr<CDipoleModele>> dipoleMultiEtat;
    std::vector<CEtatCircuitPtr> etat;  // etat[n - 1] is circuit state n
    int32_t numeroEtatCourant = 0;
    int32_t etatInstalle = 0;
    std::vector<std::string> nomComposant;
    Preparateur preparateur_;
};

using CSelecteurEtatPtr = std::shared_ptr<CSelecteurEtat>;
