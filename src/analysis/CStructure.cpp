/*
 * Holds one circuit's analysis data, clears it, and tests whether the present component states can
 * satisfy the current and voltage laws. The public vectors are filled from outside; ResetDonnees
 * empties them and does nothing while resetDonneesEffectue is true, so whatever fills them has to
 * lower that flag for a later reset to act. The compatibility test first has the branches
 * establish their properties, which the node and mesh laws then sum.
 */
#include "analysis/CStructure.h"

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDemontage.h"
#include "analysis/CDipoleVoltmetre.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

// The unnamed bool only selects this overload; its value is never read.
CStructure::CStructure(int32_t idSchema, bool) : IDSchema(idSchema) {
    litteraux = std::make_shared<CListeLitteraux>(idSchema);
    CAssertion::ObjetExistant(litteraux, CodeAssertion::kCreation);
    dipoles = std::make_shared<CGroupeDipoles>();
    CAssertion::ObjetExistant(dipoles, CodeAssertion::kCreation);
}

CStructure::CStructure(int32_t idSchema) : CStructure(idSchema, true) {
    // Inside a constructor the object's dynamic type is the class being constructed, so this call
    // cannot sit in the shared constructor: an AC structure would still appear there as a plain
    // CStructure.
    CDipoleModeleAnalyse::NouveauRegime(*this);
}

CStructure::~CStructure() {
    // Break the links first, so no model keeps a pointer to a record going away.
    for (auto& b : branche) if (b) b->Menage();
    for (auto& e : equipotentielle) if (e) e->Menage();
    if (litteraux) litteraux->SuppressionListe();
}

void CStructure::Reset() {
    // A virtual call, so a subclass clears its own data too. The status fields below are reset
    // even when the data was already cleared.
    ResetDonnees();
    analysee = false;
    correcte = false;
    erreurAnalyse.clear();
}

void CStructure::ResetDonnees() {
    if (resetDonneesEffectue) return;
    // The analysis's records go with the dismantling (on the thread that gives results
    // up, for a document's driver); the links between them are cleared here.
    CDemontage demontage(abandonEnFond);
    // The sizes are summed before the moves below give the contents away. For example 2 circuit
    // meshes, 3 meshes, 2 nodes, 3 branches, 4 equipotentials and 5 models reserve 19 places.
    demontage.Reserver(0, mailleCircuit.size() + maille.size() + noeud.size() + branche.size() +
                              equipotentielle.size() + static_cast<std::size_t>(dipoles->Count()));
    composantMultiEtat.clear();
    demontage.Garder(std::move(mailleCircuit));
    demontage.Garder(std::move(maille));
    demontage.Garder(std::move(noeud));
    // The links are cut while the vector still gives access to the branches, hence before the
    // move; the equipotentials follow the same order.
    for (auto& b : branche) if (b) b->Menage();
    demontage.Garder(std::move(branche));
    for (auto& e : equipotentielle) if (e) e->Menage();
    demontage.Garder(std::move(equipotentielle));
    numeroEquipotentielleDeReference = 0;
    IDSortieAO.clear();
    IDamperemetre.clear();
    IDvoltmetre.clear();
    IDdipoleCommande.clear();
    IDpartie2Potentiometre.clear();
    // The models are numbered from 1 and are handed over before the group is reset, while it can
    // still give them.
    for (int n = 1; n <= dipoles->Count(); ++n) demontage.Garder(dipoles->DipoleNumero(n));
    dipoles->Reset();
    demontage.Table(*litteraux);
    // Raised last, so a reset cut short by an exception runs again at the next call.
    resetDonneesEffectue = true;
}

void CStructure::SetEquipotentielleDeReference(const CEquipotentielle* e) {
    // The argument must be one of this structure's own equipotentials: the search compares
    // addresses, not contents. A match at index 2 stores 3, and 0 remains when nothing matches,
    // which the final check catches.
    CAssertion::CodeCorrect(!equipotentielle.empty() && e != nullptr, "0312057");
    numeroEquipotentielleDeReference = 0;
    for (size_t i = 0; i < equipotentielle.size(); ++i)
        if (equipotentielle[i].get() == e) {
            numeroEquipotentielleDeReference = static_cast<int32_t>(i + 1);
            break;
        }
    CAssertion::CodeCorrect(numeroEquipotentielleDeReference != 0, CodeAssertion::kPrecondition);
}

CEquipotentielle* CStructure::EquipotentielleDeReference() const {
    // Covers both the unset value 0 and a number left beyond the end of a vector that has since
    // shrunk.
    if (numeroEquipotentielleDeReference < 1 ||
        numeroEquipotentielleDeReference > static_cast<int32_t>(equipotentielle.size()))
        return nullptr;
    return equipotentielle[static_cast<size_t>(numeroEquipotentielleDeReference - 1)].get();
}

// The output is meaningful only when the result is true: a failure in the branch loop leaves it
// untouched, and a failing law leaves what the earlier laws gave.
bool CStructure::CompatibleAvecEtatCircuit(bool& possiblePourValeursCourantes) {
    for (auto& b : branche)
        if (!b->ProprietesIntensiteTensionEtablies()) return false;
    possiblePourValeursCourantes = true;
    for (auto& n : noeud) {
        bool possible = true;
        if (!LoiDesNoeudsPossible(*n, possible)) return false;
        // One law that fails for the current values does not end the loop, because a later one may
        // prove impossible for all values and turn the result into false.
        possiblePourValeursCourantes = possiblePourValeursCourantes && possible;
    }
    for (auto& m : mailleCircuit) {
        bool possible = true;
        if (!LoiDesMaillesPossible(*m, possible)) return false;
        possiblePourValeursCourantes = possiblePourValeursCourantes && possible;
    }
    return true;
}

bool CStructure::LoiDesNoeudsPossible(const CEquipotentielle& n, bool& possible) {
    // A branch current counts positively when its branch enters the node, negatively
    // when it leaves; a loop branch takes nothing.
    possible = true;
    CAssertion::CodeCorrect(n.NombreDeBranches() > 1, CodeAssertion::kPrecondition);
    CProprietesGrandeurPtr s;
    for (size_t j = 0; j < n.dipole.size(); ++j) {
        if (!n.EntreeCompteDansLoiDesNoeuds(j)) continue;
        const CBranche* b = n.dipole[j]->branche;
        CAssertion::CodeCorrect(b != nullptr && b->proprietesIntensite != nullptr, CodeAssertion::kPrecondition);
        // Works on a copy because the sign change is made in place, and the same branch property
        // serves its other node and its meshes.
        auto t = b->proprietesIntensite->Copie();
        // With two branches entering and one leaving, the sum is i1 + i2 - i3. An entry beyond the
        // end of brancheSortante counts as entering.
        if (j < n.brancheSortante.size() && n.brancheSortante[j]) t->ProprietesGrandeurOpposee();
        s = s ? CProprietesGrandeur::ProprietesSomme(*s, *t) : t;
    }
    // No entry counted, so there is nothing to violate and `possible` stays true.
    if (!s) return true;
    s->EquationEgalZero();
    if (s->EquationJamaisPossible()) return false;
    possible = s->EquationPossiblePourValeursCourantes();
    return true;
}

bool CStructure::LoiDesMaillesPossible(const CMaille& m, bool& possible) {
    possible = true;
    CAssertion::CodeCorrect(!m.branche.empty(), "3101061");
    CProprietesGrandeurPtr s;
    for (size_t i = 0; i < m.branche.size(); ++i) {
        auto t = m.branche[i]->proprietesTension->Copie();
        // A branch walked with directe true enters negatively: directe = {true, false} gives -u1 +
        // u2. Each branch adds a term, so a mesh that is not empty always has a sum to test.
        if (m.directe[i]) t->ProprietesGrandeurOpposee();
        s = s ? CProprietesGrandeur::ProprietesSomme(*s, *t) : t;
    }
    s->EquationEgalZero();
    if (s->EquationJamaisPossible()) return false;
    possible = s->EquationPossiblePourValeursCourantes();
    return true;
}

std::shared_ptr<CDipoleAmperemetre> CStructure::AmperemetreMesurant(const CLitteral* l) const {
    for (int32_t id : IDamperemetre) {
        auto a = std::dynamic_pointer_cast<CDipoleAmperemetre>(dipoles->Dipole(id));
        CAssertion::CodeCorrect(a != nullptr, CodeAssertion::kPrecondition);
        // Identity of the literal object decides, so an equal literal held elsewhere does not
        // match.
        if (a->intensite.get() == l) return a;
    }
    return nullptr;
}

std::shared_ptr<CDipoleVoltmetre> CStructure::VoltmetreMesurant(const CLitteral* l) const {
    for (int32_t id : IDvoltmetre) {
        auto v = std::dynamic_pointer_cast<CDipoleVoltmetre>(dipoles->Dipole(id));
        CAssertion::CodeCorrect(v != nullptr, CodeAssertion::kPrecondition);
        if (v->tension.get() == l) return v;
    }
    return nullptr;
}

bool CStructure::CalculsEnTache() const {
    // Four resistive branches with 3 nodes and 3 meshes qualify; with 2 nodes the answer is false
    // whatever the rest.
    return correcte && NombreDeBranchesContenantUneResistance() >= 4 && noeud.size() > 2 && maille.size() > 2;
}

int32_t CStructure::NombreDeBranchesContenantUneResistance() const {
    int32_t n = 0;
    // A branch counts once, however many resistors it holds.
    for (auto& b : branche) if (b->ContientUneResistance()) ++n;
    return n;
}

std::string CStructure::Listing() const {
    std::string t = "-------------------------- Structure \n";
    t += "analysee : " + ConstantesApp::gBooleanToText(analysee) + "      correcte : " +
         ConstantesApp::gBooleanToText(correcte) + "      erreurAnalyse : " + erreurAnalyse + "\n";
    t += dipoles->Listing();
    t += "--------------- Equipotentielles \n";
    for (size_t i = 0; i < equipotentielle.size(); ++i) {
        // The stored number starts at 1, hence i + 1.
        if (static_cast<int32_t>(i + 1) == numeroEquipotentielleDeReference)
            t += "Equipotentielle de reference : \n";
        t += equipotentielle[i]->Listing();
    }
    t += "--------------- Branches \n";
    for (auto& b : branche) t += b->Listing();
    t += "--------------- Noeuds \n";
    for (auto& n : noeud) t += n->ListingNoeud();
    t += "--------------- Mailles \n";
    for (auto& m : maille) t += m->Listing();
    return t;
}
