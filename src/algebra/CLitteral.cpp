#include "algebra/CLitteral.h"

#include <cmath>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

std::function<std::string(const CSchema&, CodeGrandeur)> CLitteral::notationProposeeParSchema;
std::function<bool(const CComposant&, const std::string&)> CLitteral::composantEstDeClasse;

CLitteral::CLitteral() = default;

CLitteral::CLitteral(const std::string& n, double v) {
    CAssertion::CodeCorrect(!n.empty(), CodeAssertion::kPrecondition);
    notation = n;
    valeur = v;
    grandeur = 0;
    unite.clear();
}

CLitteral::CLitteral(CodeGrandeur g, const CSchema& schema) {
    grandeur = g;
    CAssertion::CodeCorrect(static_cast<bool>(notationProposeeParSchema),
                            CodeAssertion::kPrecondition);
    notation = notationProposeeParSchema(schema, g);
    CAssertion::CodeCorrect(!notation.empty(), CodeAssertion::kPrecondition);
    switch (g) {
    case 1: case 3: case 4: case 13: case 14: case 15: case 16: case 17:
        valeur = 0; nature = 0; break;
    case 2: valeur = 0.01; nature = 1; break;
    case 5: valeur = 5; nature = 1; break;
    case 10: valeur = 1000; nature = 1; break;
    case 11: valeur = 100; nature = 1; break;
    case 12: valeur = 0.5; nature = 1; break;
    case 19: valeur = 1000; nature = 1; break;
    case 20: valeur = 1; nature = 1; break;
    case 25: valeur = 0; nature = 1; break;
    case 26: valeur = 1e-6; nature = 1; break;
    case 27: valeur = 1; nature = 0; break;
    case 22: case 23: case 28: case 29: case 30: case 31: case 32: case 33:
        CAssertion::Echec("2709071");
    default:
        CAssertion::Echec("0510071");
    }
    SetUnite();
}

CLitteral::CLitteral(const std::string& n, double v, CodeGrandeur g, NatureLitteral nat) {
    grandeur = g;
    CAssertion::CodeCorrect(!n.empty(), CodeAssertion::kPrecondition);
    notation = n;
    valeur = v;
    nature = nat;
    SetUnite();
}

CLitteral::CLitteral(const CComposant& composant, CodeGrandeur g) {
    grandeur = g;
    auto estDe = [&](const char* classe) {
        return composantEstDeClasse && composantEstDeClasse(composant, classe);
    };
    if (estDe("CDiode") && g == 6) { notation = "Vd"; valeur = 0.6; }
    else if (estDe("CLED") && g == 18) { notation = "Vl"; valeur = 1.5; }
    else if (estDe("CTransistor") && g == 7) { notation = "Vt"; valeur = 0.6; }
    else if (estDe("CAmpliOp") && g == 8) { notation = "VsatH"; valeur = 15; }
    else if (estDe("CAmpliOp") && g == 9) { notation = "VsatL"; valeur = -15; }
    else CAssertion::Echec("2610051");
    nature = 1;
    unite = "V";
}

CLitteral::CLitteral(CObjectStream* stream) {
    if (stream == nullptr) return;
    ReadData(*stream);
    SetUnite();
}

CLitteral::~CLitteral() = default;

bool CLitteral::EstUneConstanteNulle() const { return nature == 1 && valeur == 0; }
bool CLitteral::EstUneConstanteNonNulle() const { return nature == 1 && valeur != 0; }
bool CLitteral::EstUneConstantePositive() const { return nature == 1 && valeur > 0; }
bool CLitteral::EstUneConstanteNegative() const { return nature == 1 && valeur < 0; }

std::string CLitteral::GetClassID() const { return "CLitteral"; }

bool CLitteral::PlusieursOccurencesAutorisees() const {
    switch (grandeur) {
    case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 18: case 19:
    case 20: case 25: case 26: case 27: case 28:
        return true;
    default:
        return false;
    }
}

void CLitteral::ReadData(CObjectStream& stream) {
    nature = stream.ReadLong();
    grandeur = stream.ReadLong();
    const double v = stream.ReadDouble();
    // No value of a quantity is infinite or not a number: only a damaged record holds one.
    if (!stream.AnErrorOccurred() && !std::isfinite(v)) stream.SignalerErreur();
    valeur = stream.AnErrorOccurred() ? 0.0 : v;
    notation = stream.ReadText();
    // The program writes notations of letters, digits and its few signs, as UTF-8 text,
    // never empty: a notation that is empty, no UTF-8 text, or holds a control character,
    // is a damaged record.
    if (!stream.AnErrorOccurred() && (notation.empty() || !NotationLisible(notation))) stream.SignalerErreur();
    if (stream.AnErrorOccurred()) notation.clear();
}

bool CLitteral::NotationLisible(const std::string& t) {
    if (!platform::TexteUtf8Valide(t)) return false;
    // No C0 or C1 control, nor DEL.
    for (char32_t c : platform::CodePoints(t))
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    return true;
}

void CLitteral::WriteData(CObjectStream& stream) const {
    stream.WriteLong(nature);
    stream.WriteLong(grandeur);
    // A value that is not a finite number (a computed one gone wrong) is stored as 0, so
    // that the record stays readable.
    stream.WriteDouble(std::isfinite(valeur) ? valeur : 0.0);
    stream.WriteText(notation);
}

int32_t CLitteral::ChiffresSignificatifs() {
    return App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
}

std::string CLitteral::ValeurEnPropriete(const std::string& uniteTexte) const {
    return ModuleExpAlg::gConvertirValeurEnPropriete(valeur, ChiffresSignificatifs(), grandeur,
                                                     uniteTexte);
}

namespace {
// A kind outside the table (only a damaged record brings one) counts as numeric.
bool GrandeurNumerique(CodeGrandeur g) {
    return !ModuleExpAlg::gGrandeurValide(g) ||
           static_cast<size_t>(g) >= ModuleExpAlg::gGrandeurNumerique.size() ||
           ModuleExpAlg::gGrandeurNumerique[static_cast<size_t>(g)];
}
} // namespace

std::string CLitteral::Propriete() const {
    if (!GrandeurNumerique(grandeur)) return notation;
    return notation + ConstantesApp::gTAB + ValeurEnPropriete("");
}

std::string CLitteral::ProprieteValeur() const {
    if (!GrandeurNumerique(grandeur)) return "0";
    return ValeurEnPropriete("");
}

std::string CLitteral::TexteValeur() const {
    return platform::ReplaceExact(ProprieteValeur(), ConstantesApp::gTAB, " ");
}

std::string CLitteral::Texte() const {
    return notation + " = " + platform::ReplaceExact(ProprieteValeur(), ConstantesApp::gTAB, " ");
}

std::string CLitteral::NotationMiseEnForme() const { return notation; }

void CLitteral::SetUnite() {
    switch (grandeur) {
    case 10: case 19: case 28: unite = ConstantesApp::gOhm; break;
    case 1: case 2: case 29: case 30: unite = "A"; break;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 18: case 31: case 32: case 33:
        unite = "V"; break;
    case 22: unite = "Hz"; break;
    case 23: unite = "rad/s"; break;
    case 25: unite = "rad"; break;
    case 26: unite = "F"; break;
    case 27: unite = "H"; break;
    default: unite.clear(); break;
    }
}

void CLitteral::Reset() {
    formule.reset();
    formuleFraction.reset();
    ID = 0;
    index = 0;
}

bool CLitteral::EstUnLitteralNumerique() const { return grandeur < 13 || grandeur > 17; }

void CLitteral::SetNotation(const std::string& n) {
    notation = n;
    ++generationNotations;
}

std::string CLitteral::Listing() const {
    std::string s = notation;
    switch (nature) {
    case 1: s += " constante  = " + platform::TexteDouble(valeur); break;
    case 2: s += " variable liée  = " + platform::TexteDouble(valeur); break;
    case 3: s += " inconnue =  " + platform::TexteDouble(valeur); break;
    case 0: s += " indéterminée = " + platform::TexteDouble(valeur); break;
    default: break;
    }
    if (formuleDefinition)
        s += std::string(platform::EndOfLine) + "formule de definition : " + formuleDefinition->Texte(false);
    if (formule) s += std::string(platform::EndOfLine) + "formule " + formule->Texte(false);
    if (formuleFraction)
        s += std::string(platform::EndOfLine) + "formule fraction" + platform::EndOfLine + formuleFraction->Texte();
    s += platform::EndOfLine;
    return s;
}

std::shared_ptr<CLitteral> CLitteral::CopieLitteralCalcule() const {
    auto copie = std::make_shared<CLitteral>(notation, 0.0, grandeur, nature);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    CopierFormulesDans(*copie);
    return copie;
}

void CLitteral::CopierFormulesDans(CLitteral& copie) const {
    if (formule) copie.formule = formule.Copie();
    if (formuleDefinition) copie.formuleDefinition = formuleDefinition->Clone();
    // The copy's fraction shares no form with this one: it is the literal's own.
    if (formuleFraction) copie.formuleFraction = formuleFraction->CopieDistincte();
}

std::shared_ptr<CFractionFP> CLitteral::FractionResultat() const { return formuleFraction; }

void CLitteral::ApplicationNumerique() {
    // The value of the result fraction; when it cannot be had (a denominator of value
    // 0 leaves error 7), the value of the formula. When neither evaluates, the error
    // stays in errExp for the caller and the value is not replaced by a number that
    // stands for nothing (the numerator's value, or the 0 of a failed evaluation).
    if (formuleFraction.AvecNumerateur()) {
        // A fraction whose forms are not made yet gives the same value without them.
        const double v = formuleFraction.ValeurNumerique();
        if (ModuleExpAlg::errExp == 1) {
            valeur = v;
            return;
        }
        if (!formule) return;
        ModuleExpAlg::errExp = 1;
        const double w = formule.ValeurNumerique();
        if (ModuleExpAlg::errExp == 1) valeur = w;
        return;
    }
    // The value of the formula (of its exact fraction when it carries one, so that a
    // formula not built yet stays so); a failed evaluation leaves its error code in
    // errExp.
    if (formule) valeur = formule.ValeurNumerique();
}
