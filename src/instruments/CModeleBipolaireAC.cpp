/*
 * Fills, evaluates, draws and writes out an equivalent dipole whose elements are complex literals.
 * The three literals are made once by the constructor and then reused: a reset empties them
 * without replacing them, so the other methods can dereference them unchecked. Their fractions are
 * absent until a model has been found, and the texts are built from those fractions according to
 * typeModele. Resetting, evaluating or rebinding first drops the formula texts prepared earlier,
 * because they would no longer match the fractions or values.
 */
#include "instruments/CModeleBipolaireAC.h"

#include <cmath>
#include <vector>

#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CResistance.h"
#include "circuit/CSchema.h"
#include "circuit/CSourceCourantSinus.h"
#include "circuit/CSourceTensionSinus.h"
#include "core/CAssertion.h"

namespace {

// The notation is chosen against the schema at creation: if "Eeq" is already taken there, the
// literal becomes "Eeq1". The value starts at 0.0.
std::shared_ptr<CLitteralComplexe> NouvelElement(const CSchema& schema, const std::string& base, int32_t grandeur) {
    auto l = std::make_shared<CLitteralComplexe>(CModeleBipolaire::NotationLibre(schema, base), 0.0, grandeur, 1);
    CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
    return l;
}

// The literal and its modulus and argument objects survive; only their content goes. Each fraction
// is emptied before its pointer is dropped, and writing 0.0 also clears a NaN left by an earlier
// evaluation.
void Vider(CLitteralComplexe& l) {
    if (l.formuleFraction) {
        l.formuleFraction->Reset();
        l.formuleFraction.reset();
    }
    if (l.fractionComplexe) {
        l.fractionComplexe->Reset();
        l.fractionComplexe.reset();
    }
    if (l.leModule) l.leModule->valeur = 0.0;
    if (l.argument) l.argument->valeur = 0.0;
}

} // namespace

CModeleBipolaireAC::CModeleBipolaireAC(const CSchema& schema) {
    femAC = NouvelElement(schema, "Eeq", 5);
    intensiteCourtCircuitAC = NouvelElement(schema, "Ieq", 2);
    impedance = NouvelElement(schema, "Zeq", 28);
}

CModeleBipolaireAC::~CModeleBipolaireAC() = default;

void CModeleBipolaireAC::Reset() {
    ResetChamps();
    OublierTextes();
    Vider(*femAC);
    Vider(*impedance);
    Vider(*intensiteCourtCircuitAC);
    sourceCourantModelePermutee = false;
    sourceTensionModelePermutee = false;
}

std::string CModeleBipolaireAC::Listing() const { return "listing non implemente"; }

void CModeleBipolaireAC::CalculValeursNumeriquesDesElements() {
    if (!correct) return;
    OublierTextes();
    // A quantity whose denominator has the value 0 keeps the engine's message
    // (CLitteralComplexe::diagnosticValeurs); the engine's error is the caller's.
    const CodeErreurExpAlg avant = ModuleExpAlg::errExp;
    for (CLitteralComplexe* l : {impedance.get(), femAC.get(), intensiteCourtCircuitAC.get()}) {
        // Set again for each element, so that an error met on one is not still standing when the
        // next is evaluated.
        ModuleExpAlg::errExp = 1;
        l->ApplicationNumerique();
    }
    ModuleExpAlg::errExp = avant;
}

void CModeleBipolaireAC::RemplacerLitteraux(CSchema& schema) {
    OublierTextes();
    std::shared_ptr<CListeLitteraux> litts;
    schema.DonneesModeliseurDipole(litts, nullptr);
    // Without a list the fractions keep their present literals; the forgotten texts are simply
    // written again on demand.
    if (!litts) return;
    // The three fractions together: exact ones stay exact, what they share shared.
    std::vector<CFractionComplexe*> complexes;
    for (const auto* l : {femAC.get(), intensiteCourtCircuitAC.get(), impedance.get()}) {
        if (l->formuleFraction) l->formuleFraction->RemplacementLitteraux(*litts);
        // An element without a complex fraction still adds its entry, a null pointer, so the
        // vector has three entries in every case.
        complexes.push_back(l->fractionComplexe.get());
    }
    CFractionComplexeExacte::RemplacementLitterauxEnsemble(complexes, *litts);
}

// The makers capture by reference, so they are valid only while Dessin runs and must not be kept
// after it.
platform::Group2DPtr CModeleBipolaireAC::SchemaEquivalent2D(bool formeThevenin, bool pole1AGauche) const {
    auto avec = [](std::shared_ptr<CBloc> b, const std::shared_ptr<CLitteral>& l) {
        b->SetLitteral(l);
        return b;
    };
    return Dessin(
        formeThevenin, pole1AGauche, [&] { return avec(CElementSchema::Nouveau<CSourceTensionSinus>(), femAC); },
        [&] { return avec(CElementSchema::Nouveau<CSourceCourantSinus>(), intensiteCourtCircuitAC); },
        [&] { return avec(CElementSchema::Nouveau<CResistance>(), impedance); });
}

// The element must be a complex literal, or the cast throws std::bad_cast, and its fraction must
// exist. Resizing to 2 guarantees that t[0] and t[1] can be read by the callers, a missing text
// being empty.
std::vector<std::string> CModeleBipolaireAC::EcrireTextesFormules(const CLitteral& element) const {
    const auto& l = dynamic_cast<const CLitteralComplexe&>(element);
    auto t = l.fractionComplexe->TextesFormules();
    t.resize(2);
    return t;
}

// Must choose the same elements as the switch in TexteDesFormulesEtValeurs, or texts would be
// prepared for the wrong ones. An element without a fraction is skipped here, whereas that method
// asserts on it.
std::vector<const CLitteral*> CModeleBipolaireAC::ElementsMontres(bool formeThevenin) const {
    std::vector<const CLitteral*> elements;
    auto montrer = [&elements](const std::shared_ptr<CLitteralComplexe>& l) {
        if (l && l->fractionComplexe) elements.push_back(l.get());
    };
    switch (typeModele) {
    case TypeModeleBipolaire::kResistanceSeule: montrer(impedance); break;
    case TypeModeleBipolaire::kSourceTensionSeule: montrer(femAC); break;
    case TypeModeleBipolaire::kSourceCourantSeule: montrer(intensiteCourtCircuitAC); break;
    case TypeModeleBipolaire::kSourceEtResistance:
        montrer(formeThevenin ? femAC : intensiteCourtCircuitAC);
        montrer(impedance);
        break;
    default: break;
    }
    return elements;
}

// Each element shown adds four lines: complex formula, modulus formula, modulus value, argument
// value. A source with an impedance thus gives 1 + 4 + 4 = 9 entries, and a short or open circuit
// only the empty entry 0.
std::vector<std::string> CModeleBipolaireAC::TexteDesFormulesEtValeurs(bool formeThevenin) const {
    std::vector<std::string> lignes(1);
    auto textes = [this](const CLitteralComplexe& l, const char* code) {
        CAssertion::CodeCorrect(l.fractionComplexe != nullptr, code);
        return TextesFormules(l);
    };
    // A value that a denominator of value 0 left undefined reads as the engine's message.
    auto valeur = [](const CLitteralComplexe& l, const CLitteral& partenaire, const std::string& notation,
                     const std::string& texte) {
        // Both conditions count: a message alone does not hide a usable number, and modulus and
        // argument are tested separately.
        if (std::isnan(partenaire.valeur) && !l.diagnosticValeurs.empty()) return notation + " = " + l.diagnosticValeurs;
        return texte;
    };
    auto source = [&](const CLitteralComplexe& l, const char* code) {
        const auto t = textes(l, code);
        lignes.push_back(l.NotationMiseEnForme() + " = " + t[0]);
        lignes.push_back(l.leModule->Notation() + " = " + t[1]);
        lignes.push_back(valeur(l, *l.leModule, l.leModule->Notation(), l.leModule->Texte()));
        lignes.push_back(valeur(l, *l.argument, l.argument->Notation(), l.argument->Texte()));
    };
    // Unlike a source, the impedance shows its modulus under its own plain notation, so the marker
    // is what sets the complex formula's line apart from the modulus line.
    auto impedanceBloc = [&](const char* code) {
        const auto t = textes(*impedance, code);
        const CLitteralComplexe& z = *impedance;
        lignes.push_back(std::string(MarqueurNotationComplexe) + z.Notation() + " = " + t[0]);
        lignes.push_back(z.Notation() + " = " + t[1]);
        lignes.push_back(valeur(z, *z.leModule, z.Notation(), z.Notation() + " = " + z.leModule->TexteValeur()));
        lignes.push_back(valeur(z, *z.argument, z.argument->Notation(), z.argument->Texte()));
    };
    switch (typeModele) {
    case TypeModeleBipolaire::kResistanceSeule: impedanceBloc("2012071"); break;
    case TypeModeleBipolaire::kSourceTensionSeule: source(*femAC, "2012072"); break;
    case TypeModeleBipolaire::kSourceCourantSeule: source(*intensiteCourtCircuitAC, "2012073"); break;
    case TypeModeleBipolaire::kSourceEtResistance:
        if (formeThevenin) source(*femAC, "2012074");
        else source(*intensiteCourtCircuitAC, "2012075");
        impedanceBloc("2012076");
        break;
    default: break;
    }
    return lignes;
}
