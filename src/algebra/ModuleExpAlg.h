#pragma once
// The algebra engine's process-wide module: quantity-kind tables, unit prefixes and
// value texts, the engine state with its error codes, and the engine-use bracket.
// The expression builders and the formula parser live in the same namespace, in
// their own files.
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CListeLitteraux;
class CNombreJ;
class CNombrePi;
class CExpAlg;
class CObjectCreator;

// Quantity kind of a literal, 0 to 34: the row of the quantity-kind table.
using CodeGrandeur = int32_t;
// Nature of a literal: 0 undetermined, 1 constant, 2 bound variable, 3 unknown.
using NatureLitteral = int32_t;
// Engine error code held in ModuleExpAlg::errExp; 1 means no error.
using CodeErreurExpAlg = int32_t;

namespace ModuleExpAlg {

// ---------------------------------------------------------------- quantity kinds
// Highest quantity-kind code; the table has rows 0 to 34.
inline constexpr CodeGrandeur kGrandeurMax = 34;

// The quantity-kind table: parallel columns indexed by CodeGrandeur (row 0 is a real
// row). Empty until InitialisationModuleExpAlg, read-only afterwards.
extern std::vector<std::string> gUnite;
extern std::vector<int32_t> gExposantPrefixeUniteMin;
extern std::vector<int32_t> gExposantPrefixeUniteMax;
extern std::vector<double> gValeurMinGrandeur;
extern std::vector<double> gValeurMaxGrandeur;
extern std::vector<bool> gGrandeurSaisieAValeursPositivesSeulement;
extern std::vector<bool> gGrandeurSaisieAValeurNullePossible;
extern std::vector<bool> gGrandeurNumerique;

// Operator names indexed by operator code 0 to 13 ("" for 0).
extern std::vector<std::string> texteOperateur;
// Reserved notations and the one kind each may be given to.
extern std::shared_ptr<platform::Dictionary<int32_t>> gNotationsPredefinies;
// The process's single j and pi literals.
extern std::shared_ptr<CNombreJ> leNombreJ;
extern std::shared_ptr<CNombrePi> leNombrePi;
// The formula lexer's token list (empty between two parses).
extern std::vector<std::shared_ptr<CExpAlg>> listeSymboles;

// Builds the tables, the constants j and pi and the reserved notations. Runs once,
// after ConstantesApp::InitialisationCaracteresSpeciaux; a later call does nothing.
void InitialisationModuleExpAlg();

// True when the quantity kind has a row in the table.
bool gGrandeurValide(CodeGrandeur grandeur);

// Registers the stream constructors of the algebra classes with the object factory.
void EnregistrerClasses(CObjectCreator& createur);

// ---------------------------------------------------------- prefixes and values
int32_t gExposantDuPrefixe(const std::string& prefixe);
std::string gTexteDuPrefixe(int32_t exposant);
double gValeurDuPrefixe(const std::string& prefixe);
bool gEstUnPrefixeUnite(const std::string& texte);
int32_t gExposantDuPrefixeQuelconque(const std::string& texte);
std::string gTexteDuPrefixeQuelconque(int32_t exposant);
std::string gTextePrefixePourLaValeur(double valeur);

// Value of a value text (number, TAB, prefix and unit); a number field without a
// number gives 0. The number and the prefix are read as one decimal number, correctly
// rounded ("700", "mV" is the double nearest 0.7).
double gConvertirProprieteEnValeur(const std::string& texte);
// Checks a typed value text against the rules of its kind. `valeur` receives the
// value read (even when refused); `message` receives the refusal text. The number
// field holds a number (with "." or the user's decimal separator), then, blanks
// allowed, nothing, a prefix of the kind's unit menu, the kind's unit, or both: a
// prefix or unit typed there stands for the unit field's ("1M" with "kΩ" is 1 MΩ,
// "5 Ω" with "kΩ" is 5 Ω). Anything else is refused with "Incorrect number",
// followed by the unit in force when there is one, and reads as not a number.
bool gValeurSaisieAcceptable(CodeGrandeur grandeur, const std::string& texte, double& valeur,
                             std::string& message);
// Checks a value text edited over the text shown for a held value (`affiche`, as
// gConvertirValeurEnPropriete gives it; a TAB that ends either text is not looked at).
// The text as shown is the held value itself, to the last digit, whatever digits the
// text rounds it to: accepted, `valeur` the held value. The number as shown with
// another prefix of the same unit is the held value scaled by the ratio of the two
// prefixes, read as one decimal number and checked as typed. Any other text is read
// and checked as gValeurSaisieAcceptable does.
bool gValeurEditeeAcceptable(CodeGrandeur grandeur, const std::string& texte, const std::string& affiche,
                             double tenue, double& valeur, std::string& message);
// Reads a typed value text as gValeurSaisieAcceptable does, without the kind's limits:
// false when the number field holds no number, or more than a number and a prefix or
// unit of the kind.
bool gLireValeurSaisie(CodeGrandeur grandeur, const std::string& texte, double& valeur);
// Reads a value text edited over the text shown for a held value as
// gValeurEditeeAcceptable does (the text as shown is the held value, the number as shown
// with another prefix the held value scaled), any other text as gLireValeurSaisie does.
bool gLireValeurEditee(CodeGrandeur grandeur, const std::string& texte, const std::string& affiche, double tenue,
                       double& valeur);
// The shortest decimal text of a finite value (its own digits, as read back to the same
// value), its decade exponent raised by `decades`: the value times ten to that power
// without a product's rounding (1234.5678 and 1 give the text of 12345.678).
std::string gTexteDecimalDecale(double valeur, int32_t decades);
// Value text with the given significant digits (3 to 6); an empty unit takes the kind's.
std::string gConvertirValeurEnPropriete(double valeur, int32_t chiffres, CodeGrandeur grandeur,
                                        const std::string& unite);
std::string gConvertirValeurNulleEnPropriete(CodeGrandeur grandeur, const std::string& unite);
// The value text with its TAB replaced by one blank, for running text.
std::string gConvertirValeurEnTexte(double valeur, int32_t chiffres, CodeGrandeur grandeur,
                                    const std::string& unite);

double gValeurAngleModulo2Pi(double angle);
double gConversionRadianEnDegre(double angle);
double gConversionDegreEnRadian(double angle);

// The decimal separator of the user's settings (the C library's numeric locale), or
// gSeparateurDecimalImpose when it is not empty.
std::string gSeparateurDecimal();
extern std::string gSeparateurDecimalImpose;

// ------------------------------------------------------------- engine state
extern std::atomic<bool> utilisationCExpAlgEnCours;
extern std::shared_ptr<CListeLitteraux> gLitteraux;
extern bool litterauxPredefinis;
// Set while the claimed table holds the imaginary unit j (AC circuits).
extern bool modeComplexe;
extern CodeErreurExpAlg errExp;
extern int32_t indexErreur1;
extern int32_t indexErreur2;

// Records a fatal engine fault and ends the application.
[[noreturn]] void ExpAlgErreurFatale(CodeErreurExpAlg code);
// English message of the current errExp; `texte` is the formula text last lexed.
std::string DiagnosticErreurExpressionAlgebrique(const std::string& texte);
// True while the engine is claimed for this very table.
bool gEstLaListeUtiliseeParCalculFormel(const CListeLitteraux* liste);

// ------------------------------------------------------- engine-use bracket
bool DebutUtilisationCExpAlg(const std::shared_ptr<CListeLitteraux>& liste, bool predefinis);
void FinUtilisationCExpAlg();

// The bracket as a scope: claims on construction, releases on every way out when it
// obtained the engine.
class UtilisationCExpAlg {
public:
    UtilisationCExpAlg(const std::shared_ptr<CListeLitteraux>& liste, bool predefinis = true)
        : acquise_(DebutUtilisationCExpAlg(liste, predefinis)) {}
    ~UtilisationCExpAlg() { if (acquise_) FinUtilisationCExpAlg(); }
    UtilisationCExpAlg(const UtilisationCExpAlg&) = delete;
    UtilisationCExpAlg& operator=(const UtilisationCExpAlg&) = delete;
    bool Acquise() const { return acquise_; }
private:
    bool acquise_;
};

// ---------------------------------------------------------------- notations
// Spelling rule of a notation chosen by a user.
bool gOrthographeNotationLitteralCorrecte(const std::string& notation);
// Character tests of formula texts and notations (one-character texts).
bool EstUneLettre(const std::string& c);
bool EstUnChiffre(const std::string& c);

// The register of the literal tables that belong to a circuit, in creation order.
// The tables enter and leave it themselves (constructor, SuppressionListe, destructor),
// each keeping its own place in it, so that leaving takes the same short time however
// many tables there are; it lives to the very end of the process, so that tables
// released late still find it. Tables are made and released on the resolution thread
// too: every access goes through CListeLitteraux, under the register's lock
// (CListeLitteraux::ListesEnregistrees).
extern std::list<CListeLitteraux*>& gListesLitterauxCrees;

// Process-wide counter of circuit IDs: 1 for the first circuit, then 2, 3 ...
int32_t gNouvelIDSchema();

} // namespace ModuleExpAlg
