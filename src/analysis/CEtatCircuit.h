#pragma once
// One combination of the states of a circuit's multi-state components: the state of
// each multi-state dipole model, its text, and what the solver found for it (whether
// it was solved, and the formulas of its computed and measured quantities).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CListeLitteraux;

class CEtatCircuit {
public:
    explicit CEtatCircuit(int32_t idSchema);
    ~CEtatCircuit();
    CEtatCircuit(const CEtatCircuit&) = delete;
    CEtatCircuit& operator=(const CEtatCircuit&) = delete;

    // Copies the formulas and fractions of both lists onto the literals of the same
    // notations in the table, and lists those that then have one.
    void MiseAJourFormulesLitterauxCircuit(CListeLitteraux& table);
    std::string Listing() const;

    std::vector<int32_t> etatComposant;  // one per multi-state dipole model
    std::string texteEtat;
    bool etatResolu = false;
    bool possiblePourValeursCourantes = false;
    std::vector<bool> intensiteBrancheInconnue;          // entry i - 1 for branch i
    std::vector<std::string> notationLitteralACalculer;  // in installation order
    std::shared_ptr<CListeLitteraux> litterauxCalcules;
    std::shared_ptr<CListeLitteraux> litterauxMesures;
};

using CEtatCircuitPtr = std::shared_ptr<CEtatCircuit>;
