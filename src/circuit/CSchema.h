#pragma once
// The model of one drawn circuit: its elements, the board that records which element
// occupies which grid node, the selection, the literal table of its named quantities,
// the component list, the user formula definitions and the vector drawing of the
// whole schema. Only the schema changes the board: elements are made by class ID,
// inserted and removed one at a time (or as all-or-nothing groups), and every change
// is told to the linked resolution driver and equivalent-dipole modeller.
//
// A derived schema's constructor runs this one first and then replaces what its class
// makes differently (its component list, the components' regime).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CDictionnaireDefinitionsGrandeurs.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CElementSchema.h"
#include "circuit/CGroupe.h"
#include "circuit/CNomenclature.h"
#include "circuit/CPlatine.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "circuit/IAnalyseurSchema.h"
#include "circuit/IDemandeurSchema.h"
#include "circuit/IModeliseurSchema.h"
#include "circuit/ISimulateurSchema.h"
#include "platform/Group2D.h"

class CListeLitteraux;
class CObjectStream;
namespace platform { class Picture; }

class CSchema {
public:
    CSchema();
    virtual ~CSchema();
    CSchema(const CSchema&) = delete;
    CSchema& operator=(const CSchema&) = delete;

    int32_t IDSchema() const { return pID; }
    // The regime of the schema's class: DC here.
    virtual int32_t Regime() const;
    // Whether every element of the group may stand in a circuit of this schema's regime.
    bool GroupeDuRegime(const CGroupe& groupe) const;

    // ---- circuit data record, export, import and copy
    virtual void EcrireDonnees(CObjectStream& stream) const;
    virtual void LireDonnees(CObjectStream& stream);
    virtual void ExporterDonnees(CObjectStream& stream) const;
    // Reads a group and places it at the node (or beside the circuit); position may be nullptr.
    virtual void ImporterDonnees(CObjectStream& stream, const CPosition* position);
    virtual std::shared_ptr<CSchema> Copie();
    // Why a label of a record could not stand in the circuit the record gives.
    enum class RaisonEcart { CouvreUnAncrage, AncrageCouvert, SurUnCroisement, SansPlace };
    // A record may hold labels that cannot stand in its own circuit: a label whose text
    // covers another label's anchor, a label whose anchor lies under a component's body
    // or on a crossing of wires (earlier builds placed them, and a selection exported in
    // click order could put a label after the wires that cross at it). LireDonnees and
    // ImporterDonnees place every other element first, then the labels, leave out those
    // that cannot stand and read the rest: these are the notations of the labels the last
    // of them left out, in the record's order, when the other elements went in (empty
    // otherwise), and the caution that names them and the formula definitions whose
    // formulas use a left-out notation (an empty text when none), for the reader of the
    // file to show once it is open; the caution names too the notations the record gave
    // twice (the second renamed) and its definitions that were left out (their notation
    // taken or refused).
    const std::vector<std::string>& EtiquettesEcartees() const { return etiquettesEcartees; }
    std::string MessageEtiquettesEcartees() const;
    virtual bool InsertionGroupe(CGroupe* groupe);
    // Inserts the group as InsertionGroupe does, and refuses it too (the schema as it
    // was) when it would leave more than four wire ends on a node, which a pad cannot
    // join: the editor's moves and pastes go through it.
    bool InsertionGroupeSansCinquiemeBout(CGroupe* groupe);
    // Takes the group's elements out to be put back (a move): the control notations
    // that name them are kept.
    virtual void ExtractionGroupe(CGroupe* groupe);
    virtual bool ImportationGroupe(CGroupe* groupe, const CPosition* position);

    // ---- life cycle, elements
    virtual void Reset();
    virtual CElementSchemaPtr NouvelElementSchema(const std::string& classID);
    // Refuses an element of a class of the other regime, as every insertion does.
    virtual bool InsertionElement(const CElementSchemaPtr& e);
    // Takes the element out of the schema for good: a control notation that named one
    // of the notations which left the literal table with it becomes "?".
    virtual void ExtractionElement(const CElementSchemaPtr& e);
    virtual bool InsertionBloc(const CBlocPtr& bloc);
    virtual void ExtractionBloc(const CBlocPtr& bloc);
    virtual void ElementAjoute(const CElementSchemaPtr& e);
    virtual void ElementRetire(const CElementSchemaPtr& e);
    virtual CElementSchemaPtr ElementUniqueALaPosition(const CPosition& p) const;
    virtual bool ContientUnElementAvecID(int32_t id) const;
    virtual bool SchemaVide() const;
    virtual void SetSimulateur(ISimulateurSchema* s);
    virtual void SetModeliseur(IModeliseurSchema* m);
    virtual void StructureModifiee(bool structure, bool etiquettesPoles);
    // Hands out the schema's own element group and literal table.
    virtual void DonneesAnalyseStructure(std::shared_ptr<CGroupe>& groupe, std::shared_ptr<CListeLitteraux>& litts,
                                         const IAnalyseurSchema* demandeur);
    virtual std::shared_ptr<CPlatine> GetPlatine(const IAnalyseurSchema* demandeur) const;

    // ---- wires, straps, labels, pads
    virtual bool InsertionSegment(const CSegmentPtr& segment);
    virtual void ExtractionSegment(const CSegmentPtr& segment);
    virtual void SectionSegmentALaPosition(const CSegmentPtr& segment, const CPosition& p);
    virtual bool InsertionSegmentConforme(const CSegmentPtr& segment);
    virtual bool TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const;
    virtual std::shared_ptr<platform::Group2D> Carte2DPlatine() const;
    virtual bool InsertionStrap(const CStrapPtr& strap);
    virtual void ExtractionStrap(const CStrapPtr& strap);
    virtual bool InsertionEtiquettePossible(const CBlocPtr& etiquette) const;
    // The pad tool: a pad of four wire ends becomes two crossing wires and back.
    virtual bool MiseAJourPastille(const CPosition& p);

    // ---- labels and crossings; elements put back where they stood
    // A label may not stand on a crossing of two wires: whether the wire, placed as it
    // is, would cross another wire on a label's anchor (InsertionSegment refuses it then).
    virtual bool CroisementSurUneEtiquette(const CSegment& segment) const;
    // Whether the placement rules of labels would take the inserted element back where
    // it stands (true for an element not in the schema). False only for what a file of
    // an older build may hold: a label on a crossing, in a body or on another label's
    // anchor, a body over a label's anchor, a wire crossing another on a label's anchor.
    bool ElementConformeEnPlace(const CElementSchema& e) const;
    // Put elements just taken out back where they stood (a refused or cancelled move
    // taken back): the board's rules apply, not the placement rules of labels, which the
    // elements may fail where they stood. Each true when everything went back.
    bool RemiseEnPlaceElement(const CElementSchemaPtr& e);
    bool RemiseEnPlaceGroupe(CGroupe* groupe);

    // ---- selection, rotation, swap
    virtual void SelectionElement(int32_t id, bool selectionne);
    virtual void ViderSelection();
    virtual int NombreElementsSelectionnes() const;
    virtual bool SelectionNonVide() const;
    virtual std::shared_ptr<CRectangle> CadreSelection() const;
    virtual std::shared_ptr<CGroupe> ElementsInterieursAuRectangle(const CRectangle& r) const;
    virtual void SelectionnerElementsDansRectangle(const CRectangle& r);
    // The selected elements leave for good, as ExtractionElement takes one out.
    virtual void SupprimerSelection();
    // Turns an inserted block; the angle may be rewritten by the block.
    virtual bool RotationBloc(const CBlocPtr& bloc, CAngle& angle);
    virtual bool PermutationBloc(const CBlocPtr& bloc);
    virtual std::shared_ptr<CGroupe> ElementsSelectionnes() const;
    virtual void ToutSelectionner();
    virtual std::shared_ptr<CGroupe> CopieSelection() const;

    // ---- drawing, grid and scale
    virtual void InitialisationSchema2D();
    bool quadrillage() const { return quadrillageAjoute; }
    void SetQuadrillage(bool v);
    virtual std::shared_ptr<platform::Picture> ImageSchema(const IDemandeurSchema* demandeur);
    virtual std::shared_ptr<platform::Picture> ImageBitMapSchema(bool transparent);
    virtual void AppliquerPreference(const std::string& cle);
    virtual int32_t GetPasGrille() const;
    virtual void SetEchelleNumero(int32_t numero);
    virtual int32_t GetNumeroEchelle() const;
    virtual std::shared_ptr<CRectangle> CadreSchema() const;
    virtual std::shared_ptr<CRectangle> CadreElement(const std::string& notation) const;
    virtual void Test();
    std::shared_ptr<platform::Group2D> GetSchema2D() const { return schema2D; }

    // ---- consistency
    virtual std::string TestConformite() const;

    // ---- literals, notations, element properties
    virtual std::string NouvelleNotationLitteral(int32_t grandeur) const;
    virtual std::shared_ptr<CLitteral> VerifierEtAjouterLitteral(const std::shared_ptr<CLitteral>& l);
    virtual void RetirerLitteral(const std::shared_ptr<CLitteral>& l);
    virtual bool ChangementNotationLitteral(std::shared_ptr<CLitteral>& l, const std::string& nouvelle);
    // Whether the literal table would accept that rename, its refusal shown as a
    // caution; nothing changes.
    virtual bool ChangementNotationLitteralPossible(const std::shared_ptr<CLitteral>& l,
                                                    const std::string& nouvelle) const;
    virtual bool ChangementProprietesElement(int32_t id, const std::string& texte, CElementSchemaPtr& element,
                                             bool& miseAJourComplete);
    virtual std::string TexteProprietesComposant(int32_t id) const;
    // Every control notation equal to the old notation (letter case ignored) takes the
    // new one, and the lines of the elements that followed are rebuilt; true when one did.
    virtual bool SuivreNotationCommande(const std::string& ancienne, const std::string& nouvelle);
    // Every quantity definition whose formula names the old notation (whole names,
    // letter case ignored) names the new one instead, in the definition that the file
    // keeps and in its literal; true when one did.
    virtual bool SuivreNotationDefinitions(const std::string& ancienne, const std::string& nouvelle);
    virtual void CreerNomenclature();
    virtual std::shared_ptr<CNomenclature> GetNomenclature(const IDemandeurSchema* demandeur) const;
    virtual std::shared_ptr<CLitteral> GetLitteralDeNotation(const std::string& notation) const;
    virtual bool ContientLaNotation(const std::string& notation) const;
    // Fills both lists from index 0: what a graph may plot, what it may sweep.
    virtual void NotationsUtilisablesPourCourbes(std::vector<std::string>& axes,
                                                 std::vector<std::string>& parametres) const;

    // ---- user formula definitions
    virtual bool NouvelleDefinitionGrandeur(CDonneesGrandeur* donnees);
    virtual std::vector<CDonneesGrandeurPtr> DonneesGrandeursDefinies() const;
    // Applies the record's notation, formula and unit to its definition; false, with the
    // reason in msgErreur and nothing applied, for a notation refused, or the same
    // notation in other letter case only (which a notation cannot show).
    virtual bool ModifierDefinitionGrandeur(CDonneesGrandeur* donnees);
    virtual void SupprimerDefinitionGrandeur(int32_t id);

    // ---- dipole poles and amplifier names
    virtual std::vector<std::string> NomsDesPoles() const;
    virtual CPositionPtr PositionPoleDeNom(const std::string& nom) const;
    virtual CPositionPtr PositionDuPoleDeNom(const std::string& nom) const;
    virtual bool EstLineaire() const;
    virtual std::vector<std::string> NomsAmplis() const;
    virtual void DonneesModeliseurDipole(std::shared_ptr<CListeLitteraux>& litts, const IModeliseurSchema* demandeur);

protected:
    // Writes this schema's record into a memory stream and reads it into the new one.
    void CopierDans(CSchema& copie);
    // Reads the quantity definitions section of a record (absent in old records).
    static void LireDefinitions(CObjectStream& stream, std::vector<CDonneesGrandeurPtr>& lues);
    // Shows a caution message through the active document controller.
    static void AfficherMessage(const std::string& texte);
    // True when the element is a point label whose anchor node is on the board.
    bool EstUnPole(const CElementSchemaPtr& e) const;
    // The literal notation of a point label, or an empty text for any other element.
    static std::string NotationEtiquettePoint(const CElementSchemaPtr& e);
    // Cuts at p the inserted wire that passes through p, if any: a new terminal or
    // wire end landing there joins it. `code` names the check that the element found
    // there is an inserted wire.
    void SectionSegmentContenant(const CPosition& p, const char* code);
    // Takes an element off the board and out of the schema's books, to be put back (a
    // turn, a swap, a move, a refused insertion taken back): control notations stay.
    void RetraitElement(const CElementSchemaPtr& e);
    // The notations of the literal table, in its order.
    std::vector<std::string> NotationsDeLaTable() const;
    // After elements left for good: every control notation naming a notation of
    // `avant` that the table no longer holds becomes "?", with its list line.
    void OublierCommandesSorties(const std::vector<std::string>& avant);
    // Whether the block's inside would cover the anchor of an inserted label.
    bool CouvreUneEtiquette(const CBloc& bloc) const;
    // Takes out of the group, in its order, each label whose inside lies on the grid and
    // covers the anchor of another label still in the group; gives their notations.
    static std::vector<std::string> RetirerEtiquettesCouvrantUnAncrage(CGroupe& groupe);
    // A new empty schema of this one's class, on which a group is tried.
    virtual std::shared_ptr<CSchema> SchemaVideDuRegime() const;
    // Writes a group record with the labels after every other element, the order in
    // which a reader places them.
    static void EcrireGroupe(const CGroupe& groupe, CObjectStream& stream);
    // Leaves out of a group read from a record what cannot stand in the circuit the group
    // itself gives (the group tried alone on an empty schema, labels last): the labels
    // of the pre-existing rule, then each label refused once the rest is in, noted in
    // `etiquettesEcartees` and `raisonsEcart`; the group is left with the labels after
    // every other element. False when an element other than a label cannot be placed
    // (the record is damaged).
    bool EcarterCeQuiNePeutSePlacer(CGroupe& groupe);
    // The definitions, among those read, whose formulas name a left-out notation that
    // the circuit does not hold: noted for the caution.
    void NoterDefinitionsOrphelines(const std::vector<CDonneesGrandeurPtr>& lues);
    // The controlled sources whose control notation names a left-out label that the
    // circuit does not hold: their control becomes "?", as when that label leaves the
    // circuit by an edit, so that a label given that notation later is no control by
    // chance; each is noted for the caution.
    void OublierCommandesEcartees();
    // Whether the element may stand in a circuit of this schema's regime.
    bool ElementDuRegime(const CElementSchema& e) const;
    // Inserts the group's elements in order; a refusal takes back those already in.
    bool InsertionElementsDuGroupe(CGroupe& groupe);
    // Brings the schema back to the elements it held (`avant`) after the group's were
    // inserted in part or whole: the members and the pieces of cut wires go, the wires
    // those pieces replaced come back.
    void RetablirElements(const std::vector<CElementSchemaPtr>& avant, CGroupe& groupe);
    // The schema's elements as they stand, in order.
    std::vector<CElementSchemaPtr> ElementsEnPlace() const;
    // Whether a label of the schema other than `sauf` is anchored at the node.
    bool EtiquetteAncreeA(const CPosition& p, const CBloc* sauf = nullptr) const;
    // Places the wire, cut at the terminals on its path, under the board's rules only:
    // the pieces of a cut wire, the wires of the pad tool and wires put back lie where
    // wires stood.
    bool PlacementSegment(const CSegmentPtr& segment);
    // Places the block under the board's rules only and cuts the wires at its terminals.
    bool PlacementBloc(const CBlocPtr& bloc);
    // The literals that the schema itself uses, besides its elements' (none here).
    virtual void LitterauxDuSchema(std::vector<std::shared_ptr<CLitteral>>& utilises) const;

    std::shared_ptr<CGroupe> elements;
    std::shared_ptr<CGroupe> selection;
    std::shared_ptr<CPlatine> platine;
    std::shared_ptr<CListeLitteraux> litteraux;
    std::shared_ptr<CNomenclature> nomenclature;
    std::shared_ptr<CDictionnaireDefinitionsGrandeurs> definitionsGrandeurs;
    std::shared_ptr<platform::Group2D> schema2D;
    int32_t pasGrille = 12;
    bool quadrillageAjoute = false;
    // The IDs of wires that crossed another on a label's anchor when a cut took them out:
    // such a wire may come back where it stood (a refused insertion taken back).
    std::set<int32_t> filsCoupesSurUneEtiquette;
    ISimulateurSchema* simulateur = nullptr;
    IModeliseurSchema* modeliseur = nullptr;
    int32_t pID = 0;
    // Set when control notations followed a renaming during the current edit.
    bool commandesSuivies = false;
    // The labels left out by the last record read or group imported, why, and the
    // definitions whose formulas used their notations.
    std::vector<std::string> etiquettesEcartees;
    std::vector<RaisonEcart> raisonsEcart;
    std::vector<std::string> definitionsOrphelines;
    // The controlled sources that lost their control so, each as the caution names it
    // ("Controlled voltage source k1"), with the left-out notation.
    std::vector<std::pair<std::string, std::string>> commandesEcartees;
    // The further sentences of the caution of the last record read: the notations given
    // twice that were renamed, the definitions that were left out.
    std::vector<std::string> cautionsLecture;
};

using CSchemaPtr = std::shared_ptr<CSchema>;
