#pragma once
// One combination of the states of a circuit's multi-state components: the state of
// each multi-state dipole model, its text, and what the solver found for it (whether
// it can hold for the present values, whether it was solved or left for later, and
// the formulas of its computed and measured quantities, kept as the state's own copies).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CListeLitteraux;
class CLitteral;

class CEtatCircuit {
public:
    // Copies the component states (one per multi-state dipole model) and the text;
    // creates both literal lists for the circuit's ID.
    CEtatCircuit(const std::vector<int32_t>& etats, std::string texte, int32_t idSchema);
    // Empties both lists (only the state's own copies) and takes them out of the register.
    ~CEtatCircuit();
    CEtatCircuit(const CEtatCircuit&) = delete;
    CEtatCircuit& operator=(const CEtatCircuit&) = delete;

    // Installs the state's formulas, result fractions and complex fractions onto the
    // literals of the same notations in the table, and lists those that then have a
    // formula or a fraction: computed ones first, then measured ones.
    void MiseAJourFormulesLitterauxCircuit(CListeLitteraux& table);
    // The same for the literals of the table that `retenu` keeps alone, in the same
    // order; notationLitteralACalculer stays as it is. (A sweep that evaluates a few
    // quantities installs theirs.)
    void MiseAJourFormulesDe(CListeLitteraux& table, const std::function<bool(const CLitteral&)>& retenu);
    // Each literal of the state, computed ones first, then measured ones, with the
    // table's literal of its notation (which must exist) and the check of a complex
    // literal's partner in the table.
    void PourChaqueLitteral(CListeLitteraux& table,
                            const std::function<void(const CLitteral& source, const std::shared_ptr<CLitteral>& cible,
                                                     const char* codeComplexe)>& f) const;
    // Renames the component whose line of the text is at position (from 1).
    void NotationComposantModifee(const std::string& ancienne, const std::string& nouvelle, int32_t position);

    std::string texteEtat;
    std::vector<int32_t> etatDipole;              // entry i - 1 for multi-state model i
    std::vector<bool> intensiteBrancheInconnue;   // entry i - 1 for branch i
    bool possiblePourValeursCourantes = false;
    std::shared_ptr<CListeLitteraux> litterauxCalcules;
    std::shared_ptr<CListeLitteraux> litterauxMesures;
    bool etatResolu = false;
    // Counted as solved, its formulas not made yet: the values of the resolution
    // clearly refused it (which the first search of the operating point takes as it
    // is). sansSolution: its later solve found none, so no values accept it.
    bool differe = false;
    bool sansSolution = false;
    std::vector<std::string> notationLitteralACalculer;  // in evaluation order

private:
    // The state's formulas of one literal copied onto the table's literal.
    static void Installer(const CLitteral& source, CLitteral& cible, const char* codeComplexe);
};

using CEtatCircuitPtr = std::shared_ptr<CEtatCircuit>;
