/*
 * Turns the drawing of a circuit into a graph: terminals joined by wires become equipotentials,
 * chains of dipoles between them become branches, and closed paths of branches become meshes.
 * Analyse runs the stages in a fixed order, because the later ones read what the earlier ones
 * stored in the CStructure. The groups of wires, terminals and grounds are worklists that the
 * equipotential walk empties as it goes. A stage that fails calls EchecAnalyse, which stores the
 * message, resets the analyser and raises erreurTrouvee. Callers must then return at once, since
 * laStructure, dipoles and elements are null from there on.
 */
#include "analysis/CAnalyseur.h"

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipoleCollecteurEmetteur.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CGroupeBranches.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CGroupeEquipotentielles.h"
#include "analysis/CMaille.h"
#include "analysis/CStructure.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CComposant.h"
#include "circuit/CEtiquettePotentiel.h"
#include "circuit/CGroupe.h"
#include "circuit/CMarque.h"
#include "circuit/CMasse.h"
#include "circuit/CPlatine.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

namespace {

const char* const kPasDeComposants = "The circuit doesn't contain components";
const char* const kMasseAmpli =
    "Missing ground. The circuit contains an amplifier, and should also contain a ground";
const char* const kMassePotentiels =
    "Ground missing. One or more potentials are defined in the circuit. As  potentials values are relative "
    "to the ground, it is impossible to compute them if there is no ground in the circuit.";
const char* const kPotentielIndefini =
    "undefined potential. It is impossible to compute the potential at a point not located on a wire or at "
    "a terminal.";
const char* const kCommandeAbsente = "control voltage or intensity is not defined in the circuit";
const char* const kCommandeMauvaiseGrandeur = "this source can be only controlled by a voltage or an intensity";
const char* const kMasseNonConnectee = "The ground is not connected to the circuit";
const char* const kFilsNonConnectes = "The circuit contains one or more wires not connected to components";
const char* const kMailleIsolee = "The circuit contains a mesh not connected to other elements. Aanlysis abandoned";
const char* const kVoltmetre = "Incorrect voltmeter wiring. Impossible to compute the voltage across this voltmeter.";
const char* const kEntreeAmpli = "Incorrect amplifier wiring. Impossible to compute the imput voltage.";
const char* const kPartiesSeparees = "The circuit contains several disconnected parts. Analysis abandoned";

// Quantity kinds of a control literal (CodeGrandeur).
bool EstUneIntensite(int32_t g) { return g == 1 || g == 2; }
bool EstUneTension(int32_t g) { return g == 4 || g == 5; }

} // namespace

// The five groups are created once and kept between analyses: Reset clears them in place, while it
// drops the pointers to the data of the schema and of the structure.
CAnalyseur::CAnalyseur()
    : composants(std::make_unique<CGroupeComposants>()),
      segments(std::make_unique<CGroupeSegments>()),
      bornesComposants(std::make_unique<CGroupeBornes>()),
      masses(std::make_unique<CGroupeMasses>()),
      notationsPotentiel(std::make_unique<CNotationsPotentiel>()) {
    CAssertion::ObjetExistant(composants, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(segments, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(bornesComposants, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(masses, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(notationsPotentiel, CodeAssertion::kCreation);
}

// The labelled wires belong to the schema's elements and can outlive the analyser, so the
// notations written on them have to be taken off here too.
CAnalyseur::~CAnalyseur() { Reset(); }

// ---------------------------------------------------------------- driver

void CAnalyseur::Analyse(CSchema& s, CStructure& structure) {
    // A structure already analysed is left as it is, whether it succeeded or failed, since both
    // EchecAnalyse and ReussiteAnalyse set this flag.
    if (structure.analysee) return;
    InitialisationAnalyse(s, structure);
    VerificationsPrealables();
    // A failed stage has already reset the analyser, so the next ones must not run: they would
    // follow null pointers.
    if (!erreurTrouvee) ModelisationComposants();
    if (!erreurTrouvee) ConstructionPotentiels();
    if (!erreurTrouvee) ConstructionBranches();
    if (!erreurTrouvee) ConstructionNoeuds();
    if (!erreurTrouvee) ConstructionMailles();
    if (!erreurTrouvee) ReussiteAnalyse();
}

// Literals are copied into the structure's own list, whereas litteraux and dipoles point to the
// structure's objects. What the modelling stage adds to dipoles therefore lands directly in the
// result.
void CAnalyseur::InitialisationAnalyse(CSchema& s, CStructure& structure) {
    laStructure = &structure;
    schema = &s;
    CAssertion::CodeCorrect(laStructure != nullptr && schema != nullptr, "2711051");
    std::shared_ptr<CListeLitteraux> listeSchema;
    schema->DonneesAnalyseStructure(elements, listeSchema, this);
    platine = schema->GetPlatine(this);
    CAssertion::CodeCorrect(elements != nullptr && listeSchema != nullptr && platine != nullptr,
                            CodeAssertion::kPrecondition);
    // The structure must have been reset since its last analysis. The flag is consumed here, so a
    // second run without a reset in between fails this assertion.
    CAssertion::CodeCorrect(structure.resetDonneesEffectue, CodeAssertion::kPrecondition);
    structure.resetDonneesEffectue = false;
    structure.litteraux->CopieListe(*listeSchema);
    litteraux = structure.litteraux;
    dipoles = structure.dipoles;
    // A failed analysis leaves this flag raised, so it has to be lowered before the stages test
    // it.
    erreurTrouvee = false;
}

// Sorts the elements by kind in one pass, filling the worklists of the later stages, then makes
// the checks that need no graph.
void CAnalyseur::VerificationsPrealables() {
    bool ampli = false;
    for (int n = 1; n <= elements->Count(); ++n) {
        auto e = elements->ElementNumero(n);
        if (auto c = std::dynamic_pointer_cast<CComposant>(e)) {
            composants->Ajouter(c);
            if (RegimeMultiEtats() && c->NombreEtatsPossibles() > 1) laStructure->composantMultiEtat.push_back(c);
            if (std::dynamic_pointer_cast<CAmpliOp>(c)) ampli = true;
            // Terminals are all listed, wired or not, so that a terminal touching no wire still
            // gets its equipotential in ConstructionPotentiels.
            for (int k = 1; k <= c->NombreDeBornes(); ++k) bornesComposants->Ajouter(c->GetBorne(k));
        } else if (auto m = std::dynamic_pointer_cast<CMasse>(e)) {
            masses->Ajouter(m);
        } else if (auto s = std::dynamic_pointer_cast<CSegment>(e)) {
            segments->Ajouter(s);
        } else if (auto et = std::dynamic_pointer_cast<CEtiquettePotentiel>(e)) {
            VerificationEtiquette(*et);
            // The return cannot wait for the end of the loop: a refused label has reset elements,
            // the very list being walked.
            if (erreurTrouvee) return;
        }
    }
    // These checks stop at the first failure, so a circuit with an amplifier and a potential label
    // but no ground reports the amplifier message.
    if (composants->Count() == 0) {
        EchecAnalyse(kPasDeComposants);
        return;
    }
    VerificationApresComposants();
    if (erreurTrouvee) return;
    if (ampli && masses->Count() == 0) {
        EchecAnalyse(kMasseAmpli);
        return;
    }
    if (notationsPotentiel->Count() > 0 && masses->Count() == 0) EchecAnalyse(kMassePotentiels);
}

// Ends the analysis with an error. The flag is raised even when no structure is attached, and
// after Reset, which leaves it alone.
void CAnalyseur::EchecAnalyse(const std::string& message) {
    CStructure* structure = laStructure;
    if (structure != nullptr) {
        // The listing comes first because it reads the groups and the structure, which
        // ResetDonnees and Reset are about to clear.
        structure->listingAnalyseur = Listing();
        structure->analysee = true;
        structure->correcte = false;
        structure->erreurAnalyse = message;
        structure->ResetDonnees();
    }
    Reset();
    erreurTrouvee = true;
}

// The results stay in the structure, as Reset only lets go of the analyser's pointers to it. No
// listing is stored on this path.
void CAnalyseur::ReussiteAnalyse() {
    laStructure->analysee = true;
    laStructure->correcte = true;
    laStructure->erreurAnalyse.clear();
    Reset();
    erreurTrouvee = false;
}

// Brings the analyser back to its idle state. It runs after a success, after a failure and on
// destruction, so it must accept being called twice in a row. It does not touch erreurTrouvee,
// which its callers set afterwards.
void CAnalyseur::Reset() {
    dipoleSortieAO.clear();
    dipoleSourceCourant1.reset();
    dipoleSourceTension1.reset();
    numeroEquipotentielleDeMasse = 0;
    notationsPotentiel->Clear();
    // A failed label check may come before the sort reached a wire it wrote on.
    for (const auto& fil : filsEtiquetes) fil->notationsPotentiel.clear();
    filsEtiquetes.clear();
    bornesComposants->Reset();
    segments->Reset();
    masses->Reset();
    composants->Reset();
    platine.reset();
    dipoles.reset();
    litteraux.reset();
    elements.reset();
    schema = nullptr;
    laStructure = nullptr;
}

// Once Reset has run, laStructure is null and the part about the structure is left out.
std::string CAnalyseur::Listing() const {
    std::string t = "-------------------------- Analyseur\n";
    t += segments->Listing();
    t += bornesComposants->Listing();
    if (laStructure != nullptr) t += laStructure->Listing();
    return t;
}

// ---------------------------------------------------------------- component modelling

namespace {

// Modelisation returns models of the base type; one that is not an analysis model breaks a
// precondition here and is not silently skipped.
CDipoleModeleAnalysePtr ModeleAnalyse(const CDipoleModelePtr& m) {
    auto d = std::dynamic_pointer_cast<CDipoleModeleAnalyse>(m);
    CAssertion::ObjetExistant(d, CodeAssertion::kPrecondition);
    return d;
}

} // namespace

// Files a model in the lists of the structure that match its type, and returns false when it has
// no special role. The first matching type wins, so a type deriving from another one tested here
// has to be tested before it.
bool CAnalyseur::EnregistrerModele(const CDipoleModeleAnalysePtr& d, int& nbSourcesTension,
                                   int& nbSourcesCourant) {
    if (auto stc = std::dynamic_pointer_cast<CDipoleSourceTensionCommandee>(d)) {
        // The ID is recorded before the check, because a failing check resets the analyser and
        // leaves laStructure null.
        laStructure->IDdipoleCommande.push_back(d->IDmodele);
        VerificationNotationCommandeSourceTension(*stc);
    } else if (auto scc = std::dynamic_pointer_cast<CDipoleSourceCourantCommandee>(d)) {
        laStructure->IDdipoleCommande.push_back(d->IDmodele);
        VerificationNotationCommandeSourceCourant(*scc);
    } else if (auto st = std::dynamic_pointer_cast<CDipoleSourceTension>(d)) {
        // Only the first voltage source is kept: without a ground, ConstructionPotentiels takes
        // its end 2 as the reference of potentials.
        if (!dipoleSourceTension1) dipoleSourceTension1 = st;
        ++nbSourcesTension;
    } else if (auto sc = std::dynamic_pointer_cast<CDipoleSourceCourant>(d)) {
        if (!dipoleSourceCourant1) dipoleSourceCourant1 = sc;
        ++nbSourcesCourant;
    } else if (std::dynamic_pointer_cast<CDipoleVoltmetre>(d)) {
        laStructure->IDvoltmetre.push_back(d->IDmodele);
    } else if (std::dynamic_pointer_cast<CDipoleAmperemetre>(d)) {
        laStructure->IDamperemetre.push_back(d->IDmodele);
    } else if (auto so = std::dynamic_pointer_cast<CDipoleSortieAO>(d)) {
        // Kept so that ConstructionEquipotentielleDeMasse can tie end 2 of this dipole to the
        // ground.
        dipoleSortieAO.push_back(so);
        laStructure->IDSortieAO.push_back(d->IDmodele);
    } else if (std::dynamic_pointer_cast<CDipoleCollecteurEmetteur>(d)) {
        laStructure->IDdipoleCommande.push_back(d->IDmodele);
    } else if (auto p = std::dynamic_pointer_cast<CDipolePartiePotentiometre>(d)) {
        // Only the part numbered 2 is listed, but the other part counts as recognised too and
        // gives true.
        if (p->GetNumero() == 2) laStructure->IDpartie2Potentiometre.push_back(d->IDmodele);
    } else {
        return false;
    }
    return true;
}

void CAnalyseur::ModelisationComposants() {
    int nbTension = 0;
    int nbCourant = 0;
    for (int n = 1; n <= composants->Count(); ++n) {
        auto c = composants->ComposantNumero(n);
        auto modeles = c->Modelisation();
        for (const auto& m : modeles) {
            auto d = ModeleAnalyse(m);
            // A false result is no error: a model without a list of its own still joins the
            // dipoles below.
            EnregistrerModele(d, nbTension, nbCourant);
            // This test must stay before Ajouter, since a refused control literal has set dipoles
            // to null.
            if (erreurTrouvee) return;
            dipoles->Ajouter(d);
        }
    }
}

namespace {

// The unit of a controlled source's constant from its control literal's kind, or
// false when the kind cannot control a source.
bool UniteCommande(int32_t grandeur, const std::string& siIntensite, const std::string& siTension,
                   std::string& unite) {
    // When the kind is refused, `unite` keeps its former value, so it may be read only after a
    // true result.
    if (EstUneIntensite(grandeur)) unite = siIntensite;
    else if (EstUneTension(grandeur)) unite = siTension;
    else return false;
    return true;
}

} // namespace

void CAnalyseur::VerificationNotationCommandeSourceTension(CDipoleSourceTensionCommandee& source) {
    const std::string prefixe = "Controlled voltage source " + source.nomComposant + " : ";
    auto l = litteraux->GetLitteral(source.GetNotationCommande());
    if (!l) {
        EchecAnalyse(prefixe + kCommandeAbsente);
        return;
    }
    std::string unite;
    // The constant is the output over the control: volts over amperes give ohms, volts over volts
    // give no unit.
    if (!UniteCommande(l->grandeur, ConstantesApp::gOhm, "", unite)) {
        EchecAnalyse(prefixe + kCommandeMauvaiseGrandeur);
        return;
    }
    source.SetGrandeurCommande(l, unite);
}

void CAnalyseur::VerificationNotationCommandeSourceCourant(CDipoleSourceCourantCommandee& source) {
    const std::string prefixe = "Controlled current source " + source.nomComposant + " : ";
    auto l = litteraux->GetLitteral(source.GetNotationCommande());
    if (!l) {
        EchecAnalyse(prefixe + kCommandeAbsente);
        return;
    }
    std::string unite;
    // Here amperes over volts give siemens, and amperes over amperes give no unit.
    if (!UniteCommande(l->grandeur, "", "S", unite)) {
        EchecAnalyse(prefixe + kCommandeMauvaiseGrandeur);
        return;
    }
    source.SetGrandeurCommande(l, unite);
}

// ---------------------------------------------------------------- equipotentials

void CAnalyseur::VerificationEtiquette(CEtiquettePotentiel& etiquette) {
    // A label without an anchor and a label anchored where the board has no plot are refused
    // alike.
    auto ancrage = etiquette.GetAncrage();
    auto plot = ancrage ? platine->Plot(*ancrage) : nullptr;
    if (!plot) {
        EchecAnalyse(etiquette.NotationPotentiel() + " : " + kPotentielIndefini);
        return;
    }
    int32_t idFil = 0;
    // The marks tell what lies at this plot. An end of a wire or a block needs nothing more, as
    // the equipotential walk stops there and finds the notation by position. A wire that merely
    // passes through is walked from end to end without visiting this plot, so its ID is kept and
    // the notation is written on the wire itself.
    for (const auto& m : plot->marque) {
        switch (m.nature) {
            case NatureMarque::MarqueBorneBloc:
            case NatureMarque::MarqueBorneSegment:
                break;
            case NatureMarque::MarqueInterneSegmentHorizontal:
            case NatureMarque::MarqueInterneSegmentVertical:
                idFil = m.IDelement;
                break;
            default:
                CAssertion::CodeCorrect(false, "0312051");
        }
    }
    const std::string notation = etiquette.NotationPotentiel();
    CAssertion::CodeCorrect(litteraux->Contient(notation), CodeAssertion::kPrecondition);
    // Recorded by position even when a wire also carries it, because the missing-ground check
    // counts the entries of this group.
    notationsPotentiel->Ajouter(*plot, notation);
    if (idFil != 0) {
        auto fil = std::dynamic_pointer_cast<CSegment>(elements->Element(idFil));
        CAssertion::ObjetExistant(fil, "0312051");
        fil->notationsPotentiel.push_back(notation);
        // Remembered so that Reset can clear the notation, even if the analysis fails before the
        // wire is sorted into segments.
        filsEtiquetes.push_back(fil);
    }
}

std::shared_ptr<CGroupeBornes> CAnalyseur::BornesDeComposantsDansEquipotentielle(
    const CPosition* position, std::vector<std::string>& notations) {
    CAssertion::CodeCorrect(position != nullptr, "3011051");
    // Explores the wires depth first from `position`, collecting the component terminals reached.
    // Whatever it meets is taken out of bornesComposants, segments and masses, so no later walk
    // can take it again. Notations are appended to the caller's list, which lets several walks
    // share one.
    auto resultat = std::make_shared<CGroupeBornes>();
    CAssertion::ObjetExistant(resultat, CodeAssertion::kCreation);
    auto premier = platine->Plot(*position);
    CAssertion::ObjetExistant(premier, "30110514");
    std::vector<CPlotPtr> pile{premier};
    while (!pile.empty()) {
        CPlotPtr plot = pile.back();
        pile.pop_back();
        for (const CMarque& m : plot->marque) {
            if (m.nature == NatureMarque::MarqueBorneBloc) {
                auto bloc = std::dynamic_pointer_cast<CBloc>(elements->Element(m.IDelement));
                CAssertion::ObjetExistant(bloc, "3011054");
                if (auto c = std::dynamic_pointer_cast<CComposant>(bloc)) {
                    auto b = c->GetBorneDePosition(*plot);
                    CAssertion::ObjetExistant(b, "3011056");
                    // The group serves as the record of visits: when loops of wires lead to the
                    // same plot twice, its terminals are already gone and are not added again. The
                    // terminal is fetched before the removal, as it could not be found by ID
                    // afterwards.
                    if (auto copie = bornesComposants->Borne(b->IDborne)) {
                        bornesComposants->Remove(b->IDborne);
                        resultat->Ajouter(copie);
                    }
                } else if (std::dynamic_pointer_cast<CMasse>(bloc)) {
                    // Grounds met on the way are consumed, so two grounds wired together need only
                    // one walk.
                    masses->Retirer(bloc->ID());
                } else {
                    CAssertion::CodeCorrect(false, "3011055");
                }
            } else if (m.nature == NatureMarque::MarqueBorneSegment) {
                auto fil = std::dynamic_pointer_cast<CSegment>(elements->Element(m.IDelement));
                CAssertion::ObjetExistant(fil, "3011057");
                auto autre = fil->GetAutreBorne(*plot);
                CAssertion::ObjetExistant(autre, "3011058");
                // A wire is followed only while it is still in the group. With wires AB, BC and CA
                // started from A, each is crossed once and removed, and the walk ends instead of
                // turning round the triangle.
                if (segments->Contient(fil->ID())) {
                    for (const auto& n : fil->notationsPotentiel) notations.push_back(n);
                    segments->Retirer(fil);
                    auto suivant = platine->Plot(*autre);
                    CAssertion::ObjetExistant(suivant, "0311059");
                    pile.push_back(suivant);
                }
            } else if (m.nature >= NatureMarque::MarqueInterneBloc && m.nature <= NatureMarque::MarqueInterneSegmentVertical) {
                // The walk goes from one end of a wire to the other and relies on no plot it
                // visits lying inside a block or a wire.
                CAssertion::CodeCorrect(false, "3011052");
            } else {
                CAssertion::CodeCorrect(false, "3011053");
            }
        }
        // Picks up a label anchored on the plot itself; labels anchored along a wire were added
        // when that wire was crossed.
        const std::string n = notationsPotentiel->NotationALaPosition(*plot);
        if (!n.empty()) notations.push_back(n);
    }
    return resultat;
}

// Translates component terminals into ends of dipole models. The two lists are filled in parallel,
// ids[k] being touched by its end extremites[k], and a terminal may contribute a number of entries
// other than one.
CEquipotentiellePtr CAnalyseur::CreationEquipotentielle(const CGroupeBornes& bornes,
                                                        const std::vector<std::string>& notations) {
    std::vector<int32_t> ids;
    std::vector<int32_t> extremites;
    for (int k = 1; k <= bornes.Count(); ++k) {
        auto b = bornes.BorneNumero(k);
        auto c = std::dynamic_pointer_cast<CComposant>(elements->Element(b->IDelement));
        CAssertion::ObjetExistant(c, CodeAssertion::kPrecondition);
        c->IDModeleConnecteEn(b->IDborne, ids, extremites);
    }
    CAssertion::CodeCorrect(ids.size() == extremites.size(), "30110512");
    std::vector<CDipoleModeleAnalysePtr> liste;
    std::vector<bool> sortants;
    for (size_t k = 0; k < ids.size(); ++k) {
        auto d = dipoles->Dipole(ids[k]);
        CAssertion::ObjetExistant(d, "30110511");
        CAssertion::CodeCorrect(extremites[k] == 1 || extremites[k] == 2, "30110512");
        liste.push_back(d);
        // A dipole is oriented from its end 1 to its end 2, so it leaves the equipotential that
        // holds its end 1 and enters the one that holds its end 2.
        sortants.push_back(extremites[k] == 1);
    }
    auto e = std::make_shared<CEquipotentielle>(std::move(liste), std::move(sortants), notations);
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    return e;
}

void CAnalyseur::ConstructionEquipotentielleALaPosition(const CPosition* position) {
    std::vector<std::string> notations;
    auto bornes = BornesDeComposantsDansEquipotentielle(position, notations);
    auto e = CreationEquipotentielle(*bornes, notations);
    // No dipole end was gathered, so the walk met only wires.
    if (e->NombreDeBranches() == 0) {
        EchecAnalyse(kFilsNonConnectes);
        return;
    }
    laStructure->equipotentielle.push_back(e);
}

void CAnalyseur::ConstructionEquipotentielleDeMasse() {
    // Grounds are optional at this point; without one, numeroEquipotentielleDeMasse stays 0 and
    // another reference is chosen.
    if (masses->Count() == 0) return;
    // Grounds share one equipotential even when no wire joins them, so the terminals and notations
    // of the separate walks are gathered before it is created.
    CGroupeBornes commun;
    std::vector<std::string> notations;
    while (masses->Count() > 0) {
        auto masse = masses->MasseNumero(1);
        auto borne = masse->GetBorne(1);
        CAssertion::ObjetExistant(borne, CodeAssertion::kPrecondition);
        const int avant = masses->Count();
        commun.Ajouter(*BornesDeComposantsDansEquipotentielle(borne.get(), notations));
        // A ground whose terminal is not on the board is taken out all the same, so
        // that the loop always ends.
        if (masses->Count() == avant) masses->Retirer(masse);
    }
    auto e = CreationEquipotentielle(commun, notations);
    // Amplifier outputs return to the ground without any drawn wire. They are added before the
    // count below, so a ground with no other link than such an output is accepted. The vectors
    // dipole and sortant must grow together, and false says that end 2 is the one here.
    for (const auto& so : dipoleSortieAO) {
        so->SetEquipotentielle(2, e.get());
        e->dipole.push_back(so);
        e->sortant.push_back(false);
    }
    if (e->NombreDeBranches() == 0) {
        EchecAnalyse(kMasseNonConnectee);
        return;
    }
    laStructure->equipotentielle.push_back(e);
    // The number starts from 1, as 0 stands for the absence of a ground.
    numeroEquipotentielleDeMasse = static_cast<int32_t>(laStructure->equipotentielle.size());
}

void CAnalyseur::ConstructionPotentiels() {
    ConstructionEquipotentielleDeMasse();
    if (erreurTrouvee) return;
    // Wires come after the ground and before the bare terminals. Each walk removes at least the
    // wire it starts from, which is what ends the loop.
    while (segments->Count() > 0) {
        auto fil = segments->SegmentNumero(1);
        auto bout = fil->GetBorne(1);
        ConstructionEquipotentielleALaPosition(bout.get());
        if (erreurTrouvee) return;
    }
    // What remains are terminals no wire reached: terminals placed directly on one another, or a
    // terminal left free, whose equipotential then holds the dipole ends of that terminal alone.
    while (bornesComposants->Count() > 0) {
        auto borne = bornesComposants->BorneNumero(1);
        ConstructionEquipotentielleALaPosition(borne.get());
        if (erreurTrouvee) return;
    }
    CAssertion::CodeCorrect(!laStructure->equipotentielle.empty(), "0312055");
    CEquipotentielle* reference = nullptr;
    // The order of preference is the ground, end 2 of the first voltage source, end 2 of the first
    // current source, then the first equipotential built. The last case is why the vector must not
    // be empty.
    if (numeroEquipotentielleDeMasse >= 1)
        reference = laStructure->equipotentielle[static_cast<size_t>(numeroEquipotentielleDeMasse - 1)].get();
    else if (dipoleSourceTension1)
        reference = dipoleSourceTension1->Equipotentielle(2);
    else if (dipoleSourceCourant1)
        reference = dipoleSourceCourant1->Equipotentielle(2);
    else
        reference = laStructure->equipotentielle.front().get();
    laStructure->SetEquipotentielleDeReference(reference);
}

// ---------------------------------------------------------------- branches

void CAnalyseur::ConstructionBranches() {
    // A working copy of the dipoles not yet placed in a branch; the structure's own group has to
    // stay complete.
    CGroupeDipoles enAttente;
    enAttente.Ajouter(*dipoles);
    std::vector<CEquipotentielle*> noeuds;
    std::vector<CEquipotentielle*> boutsLibres;
    for (const auto& e : laStructure->equipotentielle) {
        // Three dipole ends or more make a node and a single one makes a free end. An
        // equipotential with exactly two is crossed inside a branch and starts none.
        if (e->NombreDeBranches() >= 3) noeuds.push_back(e.get());
        else if (e->NombreDeBranches() == 1) boutsLibres.push_back(e.get());
    }
    // Nodes go before free ends, so a branch hanging from a node is oriented from the node towards
    // its free end.
    std::vector<CEquipotentielle*> departs = noeuds;
    departs.insert(departs.end(), boutsLibres.begin(), boutsLibres.end());
    // Without nodes or free ends, the circuit is made of closed loops only. One start covers the
    // loop of the reference, and a second loop is caught below by its dipoles left waiting.
    if (departs.empty()) departs.push_back(laStructure->EquipotentielleDeReference());
    CAssertion::CodeCorrect(!departs.empty() && departs.front() != nullptr, "0512052");
    for (CEquipotentielle* e : departs) {
        // The walks never change the start's own entries, so a copy is not needed;
        // the count is read again at each pass all the same.
        for (int j = 0; j < e->NombreDeBranches(); ++j) {
            const auto d = e->dipole[static_cast<size_t>(j)];
            // A branch can be reached from both of its ends; the second time its dipoles are no
            // longer waiting and it is not built again.
            if (!enAttente.Contient(d->IDmodele)) continue;
            laStructure->branche.push_back(CreationBranche(e, d, enAttente));
        }
    }
    // Dipoles left over belong to loops that no start touches, such as a source and a resistor
    // closed on each other beside the main circuit.
    if (enAttente.Count() > 0) {
        EchecAnalyse(kMailleIsolee);
        return;
    }
    // A voltmeter or an amplifier input in a dangling branch has no voltage to read. The return
    // after each failure is required, as the vector being walked belongs to a structure already
    // reset.
    for (const auto& b : laStructure->branche) {
        if (!b->EnLAir()) continue;
        if (b->ContientUnVoltmetre()) {
            EchecAnalyse(kVoltmetre);
            return;
        }
        if (b->ContientUneEntreeAO()) {
            EchecAnalyse(kEntreeAmpli);
            return;
        }
    }
}

// Walks from `depart` through `premier`, crossing equipotentials with two dipole ends, and stops
// at the first with another count or on coming back to the start. From node A through R1, a simple
// joint and R2 to node B, it gives one branch of two dipoles with ends A and B.
CBranchePtr CAnalyseur::CreationBranche(CEquipotentielle* depart, const CDipoleModeleAnalysePtr& premier,
                                        CGroupeDipoles& enAttente) {
    CAssertion::CodeCorrect(depart != nullptr && premier != nullptr, "0512053");
    auto b = std::make_shared<CBranche>();
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    b->extremite[0] = depart;
    CEquipotentielle* courante = depart;
    CDipoleModeleAnalysePtr dipole = premier;
    bool plusieursEtats = false;
    for (;;) {
        // Once one dipole with several states is met, the flag stays up for the whole branch;
        // outside the multi-state regime it stays down.
        if (RegimeMultiEtats() && !plusieursEtats) plusieursEtats = dipole->EstUnDipoleAPlusieursEtats();
        // k is the end by which the walk enters the dipole. Entering by end 1 means the dipole has
        // the same direction as the branch, and the exit is then end 2.
        const int k = dipole->NumeroEquipotentielle(courante);
        CAssertion::CodeCorrect(k == 1 || k == 2, "0512054");
        b->AjouterDipole(dipole, k == 1);
        enAttente.Retirer(dipole);
        CEquipotentielle* suivante = dipole->Equipotentielle(k == 1 ? 2 : 1);
        CAssertion::ObjetExistant(suivante, "0512054");
        // The second test is what ends the walk in a circuit made of a single loop: its start has
        // only two dipole ends, so the count alone would let the walk turn for ever.
        if (suivante->NombreDeBranches() != 2 || suivante == b->extremite[0]) {
            b->proprietesIndependantesDesEtats = !plusieursEtats;
            b->extremite[1] = suivante;
            // A branch that leaves a node and comes back to the same node is a loop as well.
            b->estUneBoucle = b->extremite[0] == b->extremite[1];
            return b;
        }
        CDipoleModeleAnalyse* autre = suivante->AutreDipole(dipole.get());
        CAssertion::ObjetExistant(autre, "0512054");
        // AutreDipole gives a plain pointer while the walk carries shared ones, so the owning
        // pointer is found again among the entries of the equipotential.
        CDipoleModeleAnalysePtr prochain;
        for (const auto& d : suivante->dipole)
            if (d.get() == autre) prochain = d;
        courante = suivante;
        dipole = prochain;
    }
}

// ---------------------------------------------------------------- nodes

void CAnalyseur::ConstructionNoeuds() {
    // Marks, for each equipotential, the entries by which a branch leaves it. One crossed in the
    // middle of a branch keeps false everywhere, as it is not the start of that branch.
    for (const auto& e : laStructure->equipotentielle) {
        const size_t n = static_cast<size_t>(e->NombreDeBranches());
        // One flag per entry of e->dipole, matched by index.
        e->brancheSortante.assign(n, false);
        for (size_t j = 0; j < n; ++j) {
            const auto& d = e->dipole[j];
            CAssertion::ObjetExistant(d, "0612051");
            const CBranche* b = d->branche;
            // ConstructionBranches refuses a circuit in which a dipole is left without a branch,
            // so each one must have its branch by now.
            CAssertion::CodeCorrect(b != nullptr && !b->dipole.empty() && b->dipole.front() != nullptr, "0612052");
            // The mark belongs to the one entry through which the branch starts: its
            // first model at the end the walk entered by. A model whose two ends are
            // both here has two entries, and only one of them leaves.
            e->brancheSortante[j] = d.get() == b->dipole.front().get() && b->extremite[0] == e.get() &&
                                    e->sortant[j] == b->direct.front();
        }
        if (e->EstUnNoeud()) laStructure->noeud.push_back(e);
    }
}

// ---------------------------------------------------------------- meshes

std::vector<CTrajetPtr> CAnalyseur::RechercheMailles(const CBranchePtr& branche, const CGroupeBranches& branches,
                                                      bool premier) {
    // Breadth-first search: the open paths of a round have the same number of branches, so the
    // first closed path found is among the shortest. With `premier` the search stops there.
    std::vector<CTrajetPtr> resultat;
    std::vector<CTrajetPtr> ouverts{std::make_shared<CTrajet>(branche)};
    CGroupeEquipotentielles atteints;
    while (!ouverts.empty()) {
        // The walk goes backwards so that erasing entry k does not move the entries still to be
        // seen.
        for (size_t k = ouverts.size(); k-- > 0;) {
            const auto& t = ouverts[k];
            if (t->EstUneMaille()) {
                resultat.push_back(t);
                if (premier) return resultat;
                ouverts.erase(ouverts.begin() + static_cast<std::ptrdiff_t>(k));
            } else if (atteints.HasKey(t->arrivee)) {
                // The path arrives where a shorter one already did, so extending it is pointless.
                // The closing test comes first, and paths arriving together in the same round are
                // all kept, because atteints is filled only after this sort.
                ouverts.erase(ouverts.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        std::vector<CTrajetPtr> nouveaux;
        for (const auto& t : ouverts) {
            // Any path still open here arrives somewhere new. Each round thus enlarges atteints or
            // leaves no path, and the search must end.
            atteints.Ajouter(t->arrivee);
            t->Prolongation(branches, nouveaux);
        }
        ouverts = std::move(nouveaux);
    }
    return resultat;
}

// Returns null when the branch lies on no mesh of the given group, such as a branch bridging two
// parts.
CTrajetPtr CAnalyseur::TrajetDeMailleContenantLaBranche(const CBranchePtr& branche, const CGroupeBranches& branches) {
    auto r = RechercheMailles(branche, branches, true);
    return r.empty() ? nullptr : r.front();
}

std::vector<CTrajetPtr> CAnalyseur::TousLesTrajetsDeMailleContenantLaBranche(const CBranchePtr& branche,
                                                                            const CGroupeBranches& branches) {
    // Goes on after the first closed path, but the pruning by equipotentials already reached still
    // applies.
    return RechercheMailles(branche, branches, false);
}

void CAnalyseur::ConstructionMailles() {
    CGroupeBranches pendantes;
    CGroupeBranches nonConnectees;
    auto groupeMailles = std::make_shared<CGroupeBranches>();
    // NonConnectee is tested first, so a branch for which EnLAir would hold as well is counted as
    // unconnected.
    for (const auto& b : laStructure->branche) {
        if (b->NonConnectee()) nonConnectees.Ajouter(b);
        else if (b->EnLAir()) pendantes.Ajouter(b);
        else groupeMailles->Ajouter(b);
    }
    const int u = nonConnectees.Count();
    // An unconnected branch is accepted only as the whole circuit; beside anything else it forms a
    // separate part.
    if (u >= 2 || (u == 1 && pendantes.Count() + groupeMailles->Count() > 0)) {
        EchecAnalyse(kPartiesSeparees);
        return;
    }
    // That lone branch can hold no mesh, so the stage ends without error and leaves both mesh
    // lists unchanged.
    if (u == 1) return;
    // The two passes below each empty their own group, and branchesDeMaille stays whole for the
    // connectivity check.
    auto copie = groupeMailles->Copie();
    auto branchesDeMaille = groupeMailles->Copie();
    // Finds at most one mesh per starting branch, then removes that branch, so a mesh holds a
    // branch that no later one has and the meshes are independent. With branches a, b and c
    // between two nodes, a closes with b or c, b closes with c, and c alone gives nothing: two
    // meshes, as 3 - 2 + 1.
    while (groupeMailles->Count() > 0) {
        auto depart = groupeMailles->BrancheDepartDeMaille();
        if (auto t = TrajetDeMailleContenantLaBranche(depart, *groupeMailles)) {
            auto m = std::make_shared<CMaille>(*t);
            CAssertion::ObjetExistant(m, CodeAssertion::kCreation);
            laStructure->maille.push_back(m);
        }
        groupeMailles->Retirer(depart);
    }
    // The second pass keeps the other closed paths too. In the same example a gives a-b and a-c,
    // then b gives b-c, so mailleCircuit receives three meshes.
    while (copie->Count() > 0) {
        auto depart = copie->BrancheDepartDeMaille();
        for (const auto& t : TousLesTrajetsDeMailleContenantLaBranche(depart, *copie)) {
            auto m = std::make_shared<CMaille>(*t);
            CAssertion::ObjetExistant(m, CodeAssertion::kCreation);
            laStructure->mailleCircuit.push_back(m);
        }
        // Removing the start keeps a mesh from being listed again from another of its branches.
        copie->Retirer(depart);
    }

    // Connectivity: the meshes, the dangling branches and the mesh branches that lie on
    // no mesh (a branch bridging two parts) must form one whole, two of them being
    // joined when they share an equipotential.
    std::vector<std::shared_ptr<CGroupeEquipotentielles>> groupes;
    CGroupeBranches surUneMaille;
    for (const auto& m : laStructure->maille) {
        groupes.push_back(m->Noeuds());
        for (const auto& b : m->branche) surUneMaille.Ajouter(b);
    }
    // Turns a branch into a group of its two end equipotentials, so that it can be compared with
    // the node groups of the meshes.
    auto paire = [&groupes](const CBranche& b) {
        auto g = std::make_shared<CGroupeEquipotentielles>();
        CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
        g->Ajouter(b.Extremite(1));
        g->Ajouter(b.Extremite(2));
        groupes.push_back(g);
    };
    for (int k = 1; k <= pendantes.Count(); ++k) paire(*pendantes.BrancheNumero(k));
    for (int k = 1; k <= branchesDeMaille->Count(); ++k) {
        auto b = branchesDeMaille->BrancheNumero(k);
        if (!surUneMaille.HasKey(b.get())) paire(*b);
    }
    if (groupes.size() <= 1) return;
    auto croissant = groupes.front();
    // The first group acts as a frontier: an equipotential is taken from it, the groups that hold
    // it are absorbed, then it is dropped. With {A,B}, {B,C} and {D,E}, B brings in C, the
    // frontier runs empty, and {D,E} remains beside it, which is a failure.
    while (croissant->Count() > 0 && groupes.size() > 1) {
        CEquipotentielle* e = croissant->EquipotentielleNumero(1);
        // Runs from the end because of the erasures, and stops before index 0, which is the
        // growing group itself.
        for (size_t k = groupes.size(); k-- > 1 && groupes.size() > 1;) {
            if (!groupes[k]->HasKey(e)) continue;
            for (int i = 1; i <= groupes[k]->Count(); ++i) croissant->Ajouter(groupes[k]->EquipotentielleNumero(i));
            groupes.erase(groupes.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // No remaining group holds this equipotential any more, so it need not be looked at again.
        croissant->Retirer(e);
    }
    if (groupes.size() > 1) EchecAnalyse(kPartiesSeparees);
}
