#pragma once
// A table of literals keyed by notation (keys compared without regard to case): a
// circuit schema's table with occurrence counts, the tables of the same circuit's
// analyses (all carrying the circuit's ID and entered in the register of tables),
// and temporary tables of one computation (ID 0, not registered). Literals are
// shared between tables by reference.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CLitteral.h"
#include "platform/Dictionary.h"

class CLitteralCompose;

class CListeLitteraux : public platform::Dictionary<std::shared_ptr<CLitteral>> {
public:
    // An empty table; a non-zero circuit ID enters it in the register of tables.
    explicit CListeLitteraux(int32_t idSchema = 0);
    // Leaves the register, so that the register never refers to a dead table.
    ~CListeLitteraux() override;
    CListeLitteraux(const CListeLitteraux&) = delete;
    CListeLitteraux& operator=(const CListeLitteraux&) = delete;

    // Stores the literal under its notation (a complex literal with its partners
    // unless `sansModuleEtArgument`).
    virtual void Ajouter(const CLitteralPtr& litteral, bool sansModuleEtArgument);
    // Counts one more use of the literal, entering it on its first use.
    virtual void AjouterOccurence(const CLitteralPtr& litteral);
    virtual int32_t NombreLitteraux() const;
    // Removes the entry of the literal's notation (and a complex literal's partners).
    virtual void Retirer(const CLitteralPtr& litteral);
    // Whether a key equals the literal's notation (false for nil).
    virtual bool Contient(const CLitteral* litteral) const;
    bool Contient(const CLitteralPtr& litteral) const { return Contient(litteral.get()); }
    virtual void Vider();
    // A notation of the kind that no key of the table uses.
    virtual std::string NouvelleNotationLitteral(CodeGrandeur grandeur) const;
    // A notation of the literal's kind under which the literal can enter the table
    // without putting out any other: for a complex literal, its modulus and argument
    // notations are free too.
    std::string NouvelleNotationPourLitteral(const CLitteral& litteral) const;
    // Whether the modulus and argument notations that a complex literal would have
    // under `notation` are free or held by its own partners (true for a plain literal).
    bool PartenairesLibres(const CLitteral& litteral, const std::string& notation) const;
    // Whether the literal is the modulus or argument of a complex literal of the table.
    bool EstUnPartenaire(const CLitteral* litteral) const;
    // Counts one use less of the literal, removing it when no use is left.
    virtual void SupprimerOccurenceLitteral(const CLitteralPtr& litteral);
    virtual bool Contient(const std::string& notation) const;
    virtual CLitteralPtr GetLitteral(const std::string& notation) const;
    // Numbers the literals: grouped by first letter in the order j, I, omega, C, L, R,
    // P, Z, U, V, E, others, each group in ascending text order.
    virtual void MAJIDLitteraux();
    // Renames the literal used by one element; `litteral` may be replaced by the
    // literal that the element now uses. False (nothing changed) when refused.
    virtual bool ChangementNotationLitteral(CLitteralPtr& litteral, const std::string& nouvelle,
                                            bool messages);
    // Whether ChangementNotationLitteral would accept the rename; a refusal shows its
    // message on request. Changes nothing, so that an edit may check every field first.
    virtual bool ChangementNotationPossible(const CLitteralPtr& litteral, const std::string& nouvelle,
                                            bool messages) const;
    // Self-check against one reference per use of a literal by the circuit's elements.
    virtual std::string TestConformite(const std::vector<CLitteralPtr>& utilises) const;
    // Notations of the kinds 1, 2, 4 and 5; element 0 is empty.
    virtual std::vector<std::string> NotationsDeGrandeursDeCommande() const;
    virtual void CopieListe(const CListeLitteraux& source);
    // Forgets the computed formulas of every literal, then empties the table.
    virtual void Reset();
    virtual std::string Listing() const;
    // Gives the entry of a notation a new notation, in its place in the table.
    virtual void ChangementCle(const std::string& ancienne, const std::string& nouvelle);
    virtual void AjouterLitterauxNumeriques(const CListeLitteraux& source);
    // The literal at a position from 1, nil outside 1 to the count.
    virtual CLitteralPtr LitteralNumero(int32_t position) const;
    // Leaves the register of tables.
    virtual void SuppressionListe();
    // Every notation of the table; element 0 is empty.
    virtual std::vector<std::string> NotationsDeLaListe() const;
    // Every composed literal of the table; element 0 is nil.
    virtual std::vector<std::shared_ptr<CLitteralCompose>> LitterauxComposes() const;

    // A copy of the register of tables, taken under its lock. The register is read
    // and written only under that lock (tables come and go on the resolution thread too).
    static std::vector<CListeLitteraux*> ListesEnregistrees();
    // Re-keys a notation in every registered table of a circuit.
    static void ChangementNotationDuSchema(int32_t idSchema, const std::string& ancienne,
                                           const std::string& nouvelle);

    // ID of the circuit whose table this is; 0 for a temporary table.
    const int32_t IDSchema;

private:
    // Files a complex literal's partner under its key unless another literal holds it.
    void ClasserPartenaire(const std::string& cle, const CLitteralPtr& partenaire);
    // The first free notation of the kind: "A" to "Y" for point names, then the stem
    // followed by 1, 2, 3 ...
    std::string Proposition(CodeGrandeur grandeur, const std::function<bool(const std::string&)>& libre) const;
    // Fails "modifListeLitts" while the engine is using this table.
    void VerifierNonUtiliseeParCalculFormel() const;
    void RetirerDuRegistre();

    // The table's place in the register while it is entered there (guarded by the
    // register's lock).
    std::list<CListeLitteraux*>::iterator placeAuRegistre_;
    bool enregistree_ = false;
};

using CListeLitterauxPtr = std::shared_ptr<CListeLitteraux>;
