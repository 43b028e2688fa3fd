/*
 * Ties a circuit to one frequency and one phase origin on top of the base schema. The frequency
 * and angular frequency literals are created as a linked pair and entered in the literal table,
 * then written ahead of the base record, checked on reading and put back after a reset. The phase
 * reference is held as text, not as a pointer, so the overrides for adding, removing, renaming and
 * editing elements run the base method and then bring that text back in step with the sources. A
 * changed frequency is passed on to the linked simulator and modeller.
 */
#include "circuit/CSchemaAC.h"

#include <cmath>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "circuit/CComposant.h"
#include "circuit/CNomenclatureAC.h"
#include "circuit/ModuleCircuit.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

// Marks "no reference chosen". It is compared as exact text and also goes into the circuit record,
// and the member's initialiser in the header repeats it, so the two must stay the same.
const char* const kReferenceIndefinie = "?";

// The notation of a block's literal, empty when it has none.
std::string NotationDuLitteral(const CElementSchemaPtr& e) {
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    if (bloc == nullptr || bloc->GetLitteral() == nullptr) return "";
    return bloc->GetLitteral()->Notation();
}

} // namespace

CSchemaAC::CSchemaAC() {
    // The base constructor ran with the DC class's list and regime.
    CreerNomenclature();
    // Regime() already answers AC at this point, which it did not while the base constructor was
    // running.
    CComposant::NouveauRegime(*this);
    frequence = std::make_shared<CLitteralFrequence>();
    CAssertion::ObjetExistant(frequence, CodeAssertion::kCreation);
    pulsation = std::make_shared<CLitteralPulsation>();
    CAssertion::ObjetExistant(pulsation, CodeAssertion::kCreation);
    // Both literals must exist before either is initialised, since each receives the other.
    frequence->Initialisation(pulsation);
    pulsation->Initialisation(frequence);
    litteraux->AjouterOccurence(frequence);
    litteraux->AjouterOccurence(pulsation);
    referencePhases = kReferenceIndefinie;
    // j is one constant of the whole process, shared by every AC table: it is entered
    // in this table and taken out with it, and no table counts it as one of its uses.
    litteraux->Ajouter(ModuleExpAlg::gNombreJ(), false);
}

CSchemaAC::~CSchemaAC() {
    if (litteraux != nullptr) {
        // The entry is compared by identity, not only by name: a different literal found under the
        // same notation is left in the table.
        if (litteraux->GetLitteral(frequence->Notation()) == frequence) litteraux->SupprimerOccurenceLitteral(frequence);
        if (litteraux->GetLitteral(pulsation->Notation()) == pulsation) litteraux->SupprimerOccurenceLitteral(pulsation);
        const auto& j = ModuleExpAlg::gNombreJ();
        if (j != nullptr && litteraux->GetLitteral(j->Notation()) == j) litteraux->Retirer(j);
    }
    // Undoes the links made in the constructor. GetFrequence and GetPulsation hand out shared
    // pointers, so either literal may outlive the schema and must not lead back to its partner.
    frequence->pulsation = nullptr;
    pulsation->frequence.reset();
}

int32_t CSchemaAC::Regime() const { return CodeRegime::AC; }

void CSchemaAC::CreerNomenclature() {
    nomenclature = std::make_shared<CNomenclatureAC>();
    CAssertion::ObjetExistant(nomenclature, CodeAssertion::kCreation);
}

// The occurrences of f and omega were counted once in the constructor, and the destructor takes
// them down once; passing false keeps that balance however often the schema is reset.
void CSchemaAC::RemettreLitterauxAC() {
    litteraux->Ajouter(frequence, false);
    litteraux->Ajouter(pulsation, false);
    litteraux->Ajouter(ModuleExpAlg::gNombreJ(), false);
}

// The base reset comes first, so that the frequency, the "?" and the three table entries set here
// have the last word over whatever it does to them.
void CSchemaAC::Reset() {
    CSchema::Reset();
    frequence->SetValeur(100);
    referencePhases = kReferenceIndefinie;
    RemettreLitterauxAC();
}

// No element need refer to f or omega, so the schema declares them as its own uses. j is left out,
// in line with the constructor, which does not count it.
void CSchemaAC::LitterauxDuSchema(std::vector<std::shared_ptr<CLitteral>>& utilises) const {
    utilises.push_back(frequence);
    utilises.push_back(pulsation);
}

// ==================================================================== frequency

double CSchemaAC::ValeurFrequence() const { return frequence->valeur(); }

std::string CSchemaAC::ProprieteFrequence() const { return frequence->Propriete(); }

std::string CSchemaAC::TexteFrequence() const { return frequence->Notation() + " = " + frequence->TexteValeur(); }

std::shared_ptr<CLitteralPulsation> CSchemaAC::GetPulsation() const { return pulsation; }

bool CSchemaAC::ChangerProprieteFrequence(const std::string& texte) {
    double v = 0.0;
    std::string message;
    // Read over the text shown: the frequency as shown stays as it is, to its last digit.
    if (!ModuleExpAlg::gValeurEditeeAcceptable(22, texte, frequence->ProprieteValeur(), frequence->valeur(), v,
                                               message))
        return false;
    // An unchanged value counts as accepted but sends no notice. Otherwise the value is set before
    // the notices, so that whoever is told reads the new one.
    if (v == frequence->valeur()) return true;
    frequence->SetValeur(v);
    if (simulateur != nullptr) simulateur->ValeurNumeriqueModifiee(22);
    if (modeliseur != nullptr) modeliseur->ChangementValeurNumerique();
    return true;
}

std::string CSchemaAC::TexteProprietesCommunes() const {
    return std::string("Frequency : ") + frequence->Texte() + platform::EndOfLine + "Phase reference" + " : " +
           referencePhases;
}

// The analyser serves only for the check. The table returned is the schema's own, so a change made
// through it reaches the circuit.
std::shared_ptr<CListeLitteraux> CSchemaAC::GetReferenceLitteraux(const CAnalyseurFiltre* analyseur) const {
    CAssertion::CodeCorrect(analyseur != nullptr, "1003083");
    return litteraux;
}

// ==================================================================== phase reference

std::string CSchemaAC::ProprieteReferencePhases() const { return referencePhases; }

void CSchemaAC::DeterminerReferencesPhases() {
    if (referencePhases != kReferenceIndefinie) return;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (ModuleCircuit::EstUneSourceSinusIndependante(e.get())) {
            referencePhases = NotationDuLitteral(e);
            return;
        }
        platform::Cede();
    }
}

std::vector<std::string> CSchemaAC::ListeNotationsUtilisablesPourReferencePhases() const {
    std::vector<std::string> notations;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (ModuleCircuit::EstUneSourceSinusIndependante(e.get())) {
            const std::string n = NotationDuLitteral(e);
            if (!n.empty()) notations.push_back(n);
        }
        platform::Cede();
    }
    return notations;
}

// A notation that no independent sinusoidal source carries is refused and the current reference
// stays.
bool CSchemaAC::ChangerReferenceDesPhases(const std::string& notation) {
    for (const auto& n : ListeNotationsUtilisablesPourReferencePhases()) {
        if (platform::TexteEgal(n, notation)) {
            referencePhases = notation;
            return true;
        }
    }
    return false;
}

void CSchemaAC::NotationsUtilisablesPourCourbes(std::vector<std::string>& axes,
                                                std::vector<std::string>& parametres) const {
    axes.clear();
    parametres.clear();
    for (const auto& l : litteraux->Values()) {
        // A literal of quantity 22 enters both lists and one of 29 only the axes. One of 1, 3 or 4
        // falls to the default, and the test below the switch then offers the notation of its
        // argument, if it has one, as an axis.
        switch (l->grandeur) {
        case 10: case 12: case 19: case 22: case 23: case 26: case 27: case 30: case 33:
            axes.push_back(l->Notation());
            parametres.push_back(l->Notation());
            break;
        case 29: case 31: case 32:
            axes.push_back(l->Notation());
            break;
        default:
            break;
        }
        if (l->grandeur == 1 || l->grandeur == 3 || l->grandeur == 4)
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l); c != nullptr && c->argument != nullptr)
                axes.push_back(c->argument->Notation());
        platform::Cede();
    }
}

// ==================================================================== hooks

bool CSchemaAC::ChangementNotationLitteral(std::shared_ptr<CLitteral>& l, const std::string& nouvelle) {
    // Must be tested before the base call, which changes the notation. With reference e1, renaming
    // e1 to e2 finds a match here, and the reference is then read back from the literal as e2; a
    // refused renaming leaves it at e1.
    const bool reference = platform::TexteEgal(l->Notation(), referencePhases);
    const bool accepte = CSchema::ChangementNotationLitteral(l, nouvelle);
    if (accepte && reference && dynamic_cast<const CLitteralComplexe*>(l.get()) != nullptr)
        referencePhases = l->Notation();
    return accepte;
}

std::shared_ptr<CLitteral> CSchemaAC::VerifierEtAjouterLitteral(const std::shared_ptr<CLitteral>& l) {
    const std::string notation = l->Notation();
    auto resultat = CSchema::VerifierEtAjouterLitteral(l);
    // The base may return a literal under another notation than the one it came with. A complex
    // literal then has the new one applied through its own SetNotation, as it carries an argument
    // literal with a notation of its own.
    if (resultat->Notation() != notation)
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(resultat)) c->SetNotation(c->Notation());
    return resultat;
}

void CSchemaAC::ElementAjoute(const CElementSchemaPtr& e) {
    CSchema::ElementAjoute(e);
    if (referencePhases == kReferenceIndefinie && ModuleCircuit::EstUneSourceSinusIndependante(e.get()))
        referencePhases = NotationDuLitteral(e);
}

void CSchemaAC::ElementRetire(const CElementSchemaPtr& e) {
    CSchema::ElementRetire(e);
    if (referencePhases == kReferenceIndefinie) return;
    auto composant = std::dynamic_pointer_cast<CComposant>(e);
    if (composant == nullptr || composant->GetLitteral() == nullptr) return;
    if (!platform::TexteEgal(composant->GetLitteral()->Notation(), referencePhases)) return;
    // Needed before the call below, which returns at once for any other value. If the search finds
    // no source, "?" remains; if it finds one, putting the removed source back does not restore
    // it, because ElementAjoute only replaces "?".
    referencePhases = kReferenceIndefinie;
    DeterminerReferencesPhases();
}

bool CSchemaAC::ChangementProprietesElement(int32_t id, const std::string& texte, CElementSchemaPtr& element,
                                            bool& miseAJourComplete) {
    // Kept for comparison, since the base call can reach the overrides above that move the
    // reference. When the base already reports a complete update, the list is not rebuilt a second
    // time.
    const std::string reference = referencePhases;
    const bool accepte = CSchema::ChangementProprietesElement(id, texte, element, miseAJourComplete);
    // A moved phase reference changes what other lines show: every line is rebuilt.
    if (referencePhases != reference && !miseAJourComplete) {
        miseAJourComplete = true;
        nomenclature->MiseAJourComplete(*elements);
    }
    return accepte;
}

// ==================================================================== record and copy

void CSchemaAC::EcrireDonnees(CObjectStream& stream) const {
    stream.WriteDouble(frequence->valeur());
    stream.WriteText(referencePhases);
    CSchema::EcrireDonnees(stream);
}

void CSchemaAC::LireDonnees(CObjectStream& stream) {
    const double f = stream.ReadDouble();
    // A frequency the value entry would refuse (not a positive number of the frequency's
    // range) can only come from a damaged record: the read fails like any damaged
    // circuit record.
    const auto& mini = ModuleExpAlg::gValeurMinGrandeur;
    const auto& maxi = ModuleExpAlg::gValeurMaxGrandeur;
    // NaN fails f > 0. A limit table of 22 entries or fewer has no entry for index 22 and sets no
    // bound, so infinity could pass here and is caught by isfinite in the next test.
    const bool dansLaPlage = f > 0 && (maxi.size() <= 22 || f <= maxi[22]) && (mini.size() <= 22 || f >= mini[22]);
    if (!stream.AnErrorOccurred() && (!std::isfinite(f) || !dansLaPlage)) stream.SignalerErreur();
    // After an error the frequency held before the read is kept.
    if (!stream.AnErrorOccurred()) frequence->SetValeur(f);
    const std::string stockee = stream.ReadText();
    CSchema::LireDonnees(stream);
    // Has to follow the base read, because the notation is checked against the sources now in the
    // circuit. A stored "?" or unknown name gives "?", even if ElementAjoute picked a source while
    // the elements were being placed.
    if (!ChangerReferenceDesPhases(stockee)) referencePhases = kReferenceIndefinie;
}

std::shared_ptr<CSchema> CSchemaAC::Copie() {
    auto copie = std::make_shared<CSchemaAC>();
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    // The copy goes through the written record, so the frequency and phase reference travel with
    // it and need no separate assignment.
    CopierDans(*copie);
    return copie;
}

// Elements are refused by a schema of the other regime, so a group from an AC circuit has to be
// tried on an AC schema.
std::shared_ptr<CSchema> CSchemaAC::SchemaVideDuRegime() const {
    auto vide = std::make_shared<CSchemaAC>();
    CAssertion::ObjetExistant(vide, CodeAssertion::kCreation);
    return vide;
}
