#pragma once
// The circuit states of a resolution: one per combination of the states of the
// multi-state components, numbered from 1 with the first component varying fastest,
// and the current one, whose component states are applied to the dipole models.
#include <cstdint>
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
    CSelecteurEtat(const std::vector<std::shared_ptr<CComposant>>& composants, const CGroupeDipoles& dipoles,
                   int32_t idSchema);
    ~CSelecteurEtat();
    CSelecteurEtat(const CSelecteurEtat&) = delete;
    CSelecteurEtat& operator=(const CSelecteurEtat&) = delete;

    bool EtatSuivant();
    void SupprimerEtatCourant();
    void SupprimerEtatsNonResolus();
    int32_t NombreEtats() const { return static_cast<int32_t>(etats_.size()); }
    int32_t NombreEtatsResolus() const;
    bool EtatSelectionne() const { return courant_ >= 1 && courant_ <= NombreEtats(); }
    CEtatCircuitPtr GetEtatCourant() const;
    int32_t GetNumeroEtatCourant() const { return courant_; }
    void DebutFonctionnement(CListeLitteraux& table);
    void EtatFonctionnementSuivant(CListeLitteraux& table);
    void FinFonctionnement();
    bool EtatCourantAcceptable() const;
    bool EtatCourantResolu() const;
    void Reset();
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    std::vector<std::string> TextesDesEtats() const;
    bool CircuitAvecComposantsMultiEtat() const { return !dipoles_.empty(); }
    bool EstUnNomDeComposant(const std::string& texte) const;
    std::string Listing() const;

private:
    void Appliquer(int32_t numero);
    void RemettreEtats();

    std::vector<std::shared_ptr<CDipoleModele>> dipoles_;
    std::vector<CEtatCircuitPtr> etats_;
    std::vector<std::string> nomsComposants_;
    int32_t courant_ = 0;
};

using CSelecteurEtatPtr = std::shared_ptr<CSelecteurEtat>;
