#include "algebra/ModuleExpAlg.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/CNombrePi.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

namespace ModuleExpAlg {

std::vector<std::string> gUnite;
std::vector<int32_t> gExposantPrefixeUniteMin;
std::vector<int32_t> gExposantPrefixeUniteMax;
std::vector<double> gValeurMinGrandeur;
std::vector<double> gValeurMaxGrandeur;
std::vector<bool> gGrandeurSaisieAValeursPositivesSeulement;
std::vector<bool> gGrandeurSaisieAValeurNullePossible;
std::vector<bool> gGrandeurNumerique;

std::vector<std::string> texteOperateur;
std::shared_ptr<platform::Dictionary<int32_t>> gNotationsPredefinies;
std::shared_ptr<CNombreJ> leNombreJ;
std::shared_ptr<CNombrePi> leNombrePi;
std::vector<std::shared_ptr<CExpAlg>> listeSymboles;
std::list<CListeLitteraux*>& gListesLitterauxCrees = *new std::list<CListeLitteraux*>();

std::atomic<bool> utilisationCExpAlgEnCours{false};
std::shared_ptr<CListeLitteraux> gLitteraux;
bool litterauxPredefinis = false;
bool modeComplexe = false;
CodeErreurExpAlg errExp = 0;
int32_t indexErreur1 = 0;
int32_t indexErreur2 = 0;

namespace {

constexpr size_t kLignes = static_cast<size_t>(kGrandeurMax) + 1;
bool initialise = false;

// Splits a comma list of the table; it must give one entry per quantity kind.
std::vector<std::string> ColonneDuTableau(const std::string& liste) {
    auto champs = platform::Split(liste, ",");
    CAssertion::CodeCorrect(champs.size() == kLignes, CodeAssertion::kPrecondition);
    return champs;
}

std::vector<int32_t> ColonneEntiere(const std::string& liste) {
    std::vector<int32_t> r;
    for (const auto& champ : ColonneDuTableau(liste))
        r.push_back(static_cast<int32_t>(platform::Val(champ)));
    return r;
}

bool AnglesEnDegres() {
    return App::preferences ? App::preferences->anglesAffichesEnDegre() : true;
}

size_t Ligne(CodeGrandeur g) { return static_cast<size_t>(gGrandeurValide(g) ? g : 0); }

// Engineering exponent e (a multiple of 3) and mantissa m of a non-zero value,
// with 1 <= |m| < 1000. Zero, the infinities and NaN have none: e = 0 and m = v.
void ExposantIngenieur(double v, int32_t& e, double& m) {
    e = 0;
    m = v;
    if (v == 0 || !std::isfinite(v)) return;
    double n = std::round(std::log(std::fabs(v)) / std::log(10.0));
    e = static_cast<int32_t>(3 * std::floor(n / 3));
    // Below 1e-300 the power of ten itself underflows: divide in two steps.
    m = e < -300 ? v * 1e300 / std::pow(10.0, e + 300) : v / std::pow(10.0, e);
    if (std::fabs(m) < 1) {
        e -= 3;
        m *= 1000;
    }
}

// m rounded to d decimals, with the user's decimal separator.
std::string TexteDecimal(double m, int d) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed, d);
    std::string s(buf, res.ptr);
    auto point = s.find('.');
    if (point != std::string::npos) s.replace(point, 1, gSeparateurDecimal());
    return s;
}

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The number at the start of a number field, as decimal text: a sign, the digits with
// "." for the decimal separator, and the decade exponent apart, so that a prefix can be
// added to the exponent before the one conversion.
struct NombreDecimal {
    std::string chiffres;   // sign, digits and "."
    int64_t exposant = 0;
    // The value of the number times ten to the power `decades`, correctly rounded.
    double Valeur(int64_t decades) const {
        return platform::Val(chiffres + "e" + std::to_string(exposant + decades));
    }
};

// Reads the number that begins at `i` (after blanks): a sign, digits with "." or the
// user's decimal separator, an exponent. `i` is left after the number. False when there
// is no number there.
bool LireNombre(const std::string& champ, size_t& i, NombreDecimal& n) {
    const std::string sep = gSeparateurDecimal();
    while (i < champ.size() && champ[i] == ' ') ++i;
    n = NombreDecimal();
    if (i < champ.size() && (champ[i] == '+' || champ[i] == '-')) n.chiffres += champ[i++];
    bool chiffres = false;
    while (i < champ.size() && EstChiffre(champ[i])) { n.chiffres += champ[i++]; chiffres = true; }
    if (i < champ.size() && (champ[i] == '.' || champ.compare(i, sep.size(), sep) == 0)) {
        i += champ[i] == '.' ? 1 : sep.size();
        n.chiffres += '.';
        while (i < champ.size() && EstChiffre(champ[i])) { n.chiffres += champ[i++]; chiffres = true; }
    }
    if (!chiffres) return false;
    if (i < champ.size() && (champ[i] == 'e' || champ[i] == 'E')) {
        size_t j = i + 1;
        bool negatif = false;
        if (j < champ.size() && (champ[j] == '+' || champ[j] == '-')) negatif = champ[j++] == '-';
        if (j < champ.size() && EstChiffre(champ[j])) {
            // Past a million decades every double is 0 or infinite: the exponent stops
            // growing there and never overflows.
            int64_t e = 0;
            while (j < champ.size() && EstChiffre(champ[j])) {
                if (e < 1000000) e = e * 10 + (champ[j] - '0');
                ++j;
            }
            n.exposant = negatif ? -e : e;
            i = j;
        }
    }
    return true;
}

// The unit field of a value text: its prefix (the empty text when its first character
// is no prefix letter) and the unit after it.
struct ChampUnite {
    std::string prefixe;
    std::string unite;
};

ChampUnite LireChampUnite(const std::string& champ) {
    ChampUnite u;
    u.prefixe = platform::Left(champ, 1);
    if (!gEstUnPrefixeUnite(u.prefixe)) u.prefixe.clear();
    u.unite = platform::Mid(champ, platform::Len(u.prefixe) + 1);
    return u;
}

// The value of a number followed by a prefix and a unit: a unit that is the degree
// sign gives degrees.
double ValeurAvecPrefixe(const NombreDecimal& n, const std::string& prefixe, const std::string& unite) {
    double v = n.Valeur(gExposantDuPrefixe(prefixe));
    if (unite == "\u00B0") v = gConversionDegreEnRadian(v);
    return v;
}

// Reads a value text: the number at the start of the number field (what follows it is
// not looked at), then the unit field's prefix. False when the field holds no number.
bool LireValeurPropriete(const std::string& texte, double& v) {
    auto champs = platform::Split(texte, ConstantesApp::gTAB);
    const std::string nombre = champs.size() > 0 ? champs[0] : std::string();
    const ChampUnite u = LireChampUnite(champs.size() > 1 ? champs[1] : std::string());
    size_t i = 0;
    NombreDecimal n;
    if (!LireNombre(nombre, i, n)) {
        v = 0;
        return false;
    }
    v = ValeurAvecPrefixe(n, u.prefixe, u.unite);
    return true;
}

// Reads a typed value text: the number field holds a number, and after it, blanks
// allowed, nothing, or a prefix that the kind's unit menu offers, or its unit, or both;
// a prefix or unit typed there stands for the unit field's. False when the number field
// holds anything else.
bool LireValeurSaisie(CodeGrandeur grandeur, const std::string& texte, double& v, std::string& uniteEnVigueur) {
    auto champs = platform::Split(texte, ConstantesApp::gTAB);
    const std::string nombre = champs.size() > 0 ? champs[0] : std::string();
    const std::string champUnite = champs.size() > 1 ? champs[1] : std::string();
    const size_t g = Ligne(grandeur);
    ChampUnite u = LireChampUnite(champUnite);
    if (u.unite.empty() && u.prefixe.empty()) u.unite = gUnite[g];
    uniteEnVigueur = champUnite.empty() ? gUnite[g] : champUnite;

    size_t i = 0;
    NombreDecimal n;
    if (!LireNombre(nombre, i, n)) return false;
    while (i < nombre.size() && nombre[i] == ' ') ++i;
    size_t fin = nombre.size();
    while (fin > i && nombre[fin - 1] == ' ') --fin;
    const std::string suffixe = nombre.substr(i, fin - i);
    if (!suffixe.empty()) {
        // The kinds without a unit have no unit menu, hence no prefix either.
        if (u.unite.empty()) return false;
        std::string prefixe = platform::Left(suffixe, 1);
        std::string unite = platform::Mid(suffixe, 2);
        const bool prefixeConnu = gEstUnPrefixeUnite(prefixe) &&
                                  gExposantDuPrefixe(prefixe) >= gExposantPrefixeUniteMin[g] &&
                                  gExposantDuPrefixe(prefixe) <= gExposantPrefixeUniteMax[g];
        if (!prefixeConnu) {
            prefixe.clear();
            unite = suffixe;
        }
        if (!unite.empty() && !platform::TexteEgal(unite, u.unite)) return false;
        u.prefixe = prefixe;
    }
    v = ValeurAvecPrefixe(n, u.prefixe, u.unite);
    return true;
}

struct Prefixe {
    const char* texte;
    int32_t exposant;
    double multiplicateur;
};
// In the order of the lookups; "m" stands for milli and mega (see TrouverPrefixe).
const Prefixe kPrefixes[] = {
    {"p", -12, 1e-12}, {"n", -9, 1e-9}, {"\u00B5", -6, 1e-6}, {"m", -3, 0.001},
    {"", 0, 1},        {"k", 3, 1000},  {"G", 9, 1e9},        {"T", 12, 1e12},
};
const Prefixe kMega = {"M", 6, 1e6};

// The prefix a text names (case ignored, except that only the small m is milli).
const Prefixe* TrouverPrefixe(const std::string& t) {
    for (const auto& p : kPrefixes) {
        if (!platform::TexteEgal(t, p.texte)) continue;
        if (p.exposant == -3 && t != "m") return &kMega;
        return &p;
    }
    return nullptr;
}

} // namespace

bool gGrandeurValide(CodeGrandeur g) { return g >= 0 && g <= kGrandeurMax; }

void InitialisationModuleExpAlg() {
    if (initialise) return;
    initialise = true;

    texteOperateur = {"", "+", "opp", "*", "inv", "^", "sin", "cos", "tan", "atn", "ln", "exp",
                      "sqrt", "abs"};

    gExposantPrefixeUniteMax =
        ColonneEntiere("12,12,3,12,12,3,0,0,0,0,6,3,0,0,0,0,0,0,0,6,12,12,6,0,0,0,0,0,6,12,3,12,12,3,0");
    gExposantPrefixeUniteMin = ColonneEntiere(
        "-12,-12,-6,-12,-12,-6,-3,-3,-3,-3,-3,0,0,0,0,0,0,0,-3,-3,-12,-12,-3,-3,-9,-3,-12,-6,-3,-12,-6,-12,-12,-6,-0");

    gGrandeurSaisieAValeursPositivesSeulement.assign(kLignes, false);
    for (int g : {6, 7, 10, 11, 12, 18, 19, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33})
        gGrandeurSaisieAValeursPositivesSeulement[static_cast<size_t>(g)] = true;

    gGrandeurSaisieAValeurNullePossible.assign(kLignes, true);
    for (int g : {2, 5, 10, 11, 19, 20, 22, 23, 26, 27, 28, 30, 33})
        gGrandeurSaisieAValeurNullePossible[static_cast<size_t>(g)] = false;

    gValeurMaxGrandeur.assign(kLignes, 0.0);
    gValeurMinGrandeur.assign(kLignes, 0.0);
    for (size_t k = 0; k < kLignes; ++k) {
        gValeurMaxGrandeur[k] = std::pow(10.0, gExposantPrefixeUniteMax[k]) * 999.9999;
        gValeurMinGrandeur[k] = std::pow(10.0, gExposantPrefixeUniteMin[k]) * 1.0;
    }
    gValeurMaxGrandeur[0] = 1.797e308;
    gValeurMinGrandeur[0] = 2.226e-308;
    for (int g : {6, 7, 18}) {
        gValeurMaxGrandeur[static_cast<size_t>(g)] = 10;
        gValeurMinGrandeur[static_cast<size_t>(g)] = 0;
    }
    for (int g : {8, 9}) {
        gValeurMaxGrandeur[static_cast<size_t>(g)] = 20;
        gValeurMinGrandeur[static_cast<size_t>(g)] = -20;
    }
    gValeurMaxGrandeur[12] = 1;
    gValeurMinGrandeur[12] = 0;
    gValeurMaxGrandeur[21] = 1.797e308;
    gValeurMinGrandeur[21] = 2.226e-308;
    gValeurMaxGrandeur[25] = ConstantesApp::g2Pi;
    gValeurMinGrandeur[25] = 0;
    gValeurMaxGrandeur[23] = ConstantesApp::g2Pi * gValeurMaxGrandeur[22];
    gValeurMinGrandeur[23] = ConstantesApp::g2Pi * gValeurMinGrandeur[22];

    const std::string& ohm = ConstantesApp::gOhm;
    gUnite = ColonneDuTableau(",A,A,V,V,V,V,V,V,V," + ohm + ",,,,,,,,V," + ohm + ",," + ",Hz" +
                              ",rad/s" + ",s" + ",rad" + ",F" + ",H" + "," + ohm + ",A,A,V,V,V,dB");

    gGrandeurNumerique.assign(kLignes, true);
    for (int g : {13, 14, 15, 16, 17}) gGrandeurNumerique[static_cast<size_t>(g)] = false;

    leNombreJ = std::make_shared<CNombreJ>();
    leNombrePi = std::make_shared<CNombrePi>();

    gNotationsPredefinies = std::make_shared<platform::Dictionary<int32_t>>();
    CAssertion::ObjetExistant(gNotationsPredefinies, CodeAssertion::kCreation);
    gNotationsPredefinies->SetValue("Vd", 6);
    gNotationsPredefinies->SetValue("Vl", 18);
    gNotationsPredefinies->SetValue("Vt", 7);
    gNotationsPredefinies->SetValue("VsatH", 8);
    gNotationsPredefinies->SetValue("VsatL", 9);
    gNotationsPredefinies->SetValue(ConstantesApp::gOmega, 23);
    gNotationsPredefinies->SetValue("f", 22);
}

void EnregistrerClasses(CObjectCreator& createur) {
    createur.Enregistrer("CLitteral", [](CObjectStream* stream) -> IStreamObjectPtr {
        return std::make_shared<CLitteral>(stream);
    });
    createur.Enregistrer("CLitteralComplexe", [](CObjectStream* stream) -> IStreamObjectPtr {
        return std::make_shared<CLitteralComplexe>(stream);
    });
}

// ------------------------------------------------------------------ prefixes

int32_t gExposantDuPrefixe(const std::string& prefixe) {
    const Prefixe* p = TrouverPrefixe(prefixe);
    if (p == nullptr) CAssertion::Echec("0711051");
    return p->exposant;
}

std::string gTexteDuPrefixe(int32_t exposant) {
    for (const auto& p : kPrefixes)
        if (p.exposant == exposant) return p.texte;
    if (exposant == kMega.exposant) return kMega.texte;
    CAssertion::Echec("1111051");
}

double gValeurDuPrefixe(const std::string& prefixe) {
    const Prefixe* p = TrouverPrefixe(prefixe);
    if (p == nullptr) CAssertion::Echec("2806061");
    return p->multiplicateur;
}

bool gEstUnPrefixeUnite(const std::string& texte) {
    return !texte.empty() && TrouverPrefixe(texte) != nullptr;
}

int32_t gExposantDuPrefixeQuelconque(const std::string& texte) {
    if (const Prefixe* p = TrouverPrefixe(texte)) return p->exposant;
    if (platform::TexteEgal(platform::Left(texte, 2), "1e")) {
        double v = platform::Val(platform::Mid(texte, 3));
        if (!(v > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
        if (!(v < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(v);
    }
    return 0;
}

std::string gTexteDuPrefixeQuelconque(int32_t exposant) {
    if (exposant >= -12 && exposant <= 12 && exposant % 3 == 0) return gTexteDuPrefixe(exposant);
    return "1e" + platform::TexteEntier(exposant);
}

std::string gTextePrefixePourLaValeur(double valeur) {
    int32_t e;
    double m;
    ExposantIngenieur(valeur, e, m);
    if (e >= -12 && e <= 12) return gTexteDuPrefixe(e);
    return "1e" + platform::TexteEntier(e);
}

// ------------------------------------------------------------------- values

std::string gSeparateurDecimalImpose;

std::string gSeparateurDecimal() {
    if (!gSeparateurDecimalImpose.empty()) return gSeparateurDecimalImpose;
    const std::lconv* lc = std::localeconv();
    if (lc == nullptr || lc->decimal_point == nullptr || lc->decimal_point[0] == '\0') return ".";
    return lc->decimal_point;
}

double gConvertirProprieteEnValeur(const std::string& texte) {
    double v = 0;
    LireValeurPropriete(texte, v);
    return v;
}

bool gLireValeurSaisie(CodeGrandeur grandeur, const std::string& texte, double& valeur) {
    std::string unite;
    return LireValeurSaisie(grandeur, texte, valeur, unite);
}

bool gValeurSaisieAcceptable(CodeGrandeur grandeur, const std::string& texte, double& valeur,
                             std::string& message) {
    std::string unite;
    if (!LireValeurSaisie(grandeur, texte, valeur, unite)) {
        // A field without a number, or with more than a number and its unit, is no value
        // at all: not zero, and never equal to the value held.
        valeur = std::numeric_limits<double>::quiet_NaN();
        message = unite.empty() ? "Incorrect number" : "Incorrect number (unit " + unite + ")";
        return false;
    }
    size_t g = Ligne(grandeur);
    if (g == 25) valeur = gValeurAngleModulo2Pi(valeur);
    if (!(std::fabs(valeur) <= gValeurMaxGrandeur[g])) {
        message = "Too large numerical value";
        return false;
    }
    if (std::fabs(valeur) < gValeurMinGrandeur[g]) {
        message = "Too small numerical value";
        return false;
    }
    if (valeur < 0 && gGrandeurSaisieAValeursPositivesSeulement[g]) {
        message = "Negative value not allowed";
        return false;
    }
    if (valeur == 0 && !gGrandeurSaisieAValeurNullePossible[g]) {
        message = "Zero value not allowed";
        return false;
    }
    return true;
}

namespace {

// A value text without the TABs that end it: a number field alone and the same field
// followed by an empty unit field are one text.
std::string SansTabulationFinale(std::string t) {
    while (!t.empty() && t.back() == '\t') t.pop_back();
    return t;
}

// What a text edited over the text shown for a held value stands for: nothing (the held
// value itself) when it is the text shown; the held value's own digits under the new
// prefix when only the prefix of the same unit changed; otherwise the text as typed.
std::optional<std::string> TexteALire(const std::string& texte, const std::string& affiche, double tenue) {
    const std::string tape = SansTabulationFinale(texte);
    const std::string montre = SansTabulationFinale(affiche);
    if (tape == montre) return std::nullopt;
    const auto champsTapes = platform::Split(tape, ConstantesApp::gTAB);
    const auto champsMontres = platform::Split(montre, ConstantesApp::gTAB);
    if (champsTapes.size() == 2 && champsMontres.size() == 2 && champsTapes[0] == champsMontres[0] &&
        std::isfinite(tenue)) {
        // The number left as shown, another unit chosen: the held value under the new prefix.
        const ChampUnite avant = LireChampUnite(champsMontres[1]);
        const ChampUnite apres = LireChampUnite(champsTapes[1]);
        if (!avant.unite.empty() && avant.unite != "\u00B0" && avant.unite == apres.unite)
            return gTexteDecimalDecale(tenue, avant.prefixe.empty() ? 0 : -gExposantDuPrefixe(avant.prefixe)) +
                   ConstantesApp::gTAB + champsTapes[1];
    }
    return texte;
}

} // namespace

std::string gTexteDecimalDecale(double valeur, int32_t decades) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, valeur, std::chars_format::scientific);
    const std::string t(buf, res.ptr);
    const size_t e = t.find('e');
    if (e == std::string::npos) return t;
    const long long exposant = std::stoll(t.substr(e + 1));
    return t.substr(0, e) + "e" + std::to_string(exposant + decades);
}

bool gValeurEditeeAcceptable(CodeGrandeur grandeur, const std::string& texte, const std::string& affiche,
                             double tenue, double& valeur, std::string& message) {
    const auto aLire = TexteALire(texte, affiche, tenue);
    if (!aLire) {
        valeur = tenue;
        message.clear();
        return true;
    }
    return gValeurSaisieAcceptable(grandeur, *aLire, valeur, message);
}

bool gLireValeurEditee(CodeGrandeur grandeur, const std::string& texte, const std::string& affiche, double tenue,
                       double& valeur) {
    const auto aLire = TexteALire(texte, affiche, tenue);
    if (!aLire) {
        valeur = tenue;
        return true;
    }
    return gLireValeurSaisie(grandeur, *aLire, valeur);
}

std::string gConvertirValeurNulleEnPropriete(CodeGrandeur grandeur, const std::string& unite) {
    if (grandeur == 25) return "0" + ConstantesApp::gTAB + (AnglesEnDegres() ? "\u00B0" : "rad");
    std::string u = unite.empty() ? gUnite[Ligne(grandeur)] : unite;
    return u.empty() ? "0" : "0" + ConstantesApp::gTAB + u;
}

std::string gConvertirValeurEnPropriete(double v, int32_t chiffres, CodeGrandeur grandeur,
                                        const std::string& uniteDonnee) {
    if (!gGrandeurValide(grandeur)) grandeur = 0;
    if (v == 0) return gConvertirValeurNulleEnPropriete(grandeur, uniteDonnee);
    if (chiffres < 3) chiffres = 3;
    if (chiffres > 6) chiffres = 6;
    std::string unite = uniteDonnee;
    if (grandeur == 25) {
        if (AnglesEnDegres()) {
            unite = "\u00B0";
            v = gConversionRadianEnDegre(v);
        } else {
            unite = "rad";
        }
    }
    if (unite.empty()) unite = gUnite[static_cast<size_t>(grandeur)];
    if (!std::isfinite(v)) return platform::TexteDouble(v) + (unite.empty() ? "" : ConstantesApp::gTAB + unite);

    int32_t e;
    double m;
    ExposantIngenieur(v, e, m);
    int d = std::fabs(m) >= 100 ? chiffres - 3 : std::fabs(m) >= 10 ? chiffres - 2 : chiffres - 1;
    std::string nombre = TexteDecimal(m, d);

    std::string suffixe;
    size_t g = static_cast<size_t>(grandeur);
    if (unite.empty() || e < gExposantPrefixeUniteMin[g] || e > gExposantPrefixeUniteMax[g]) {
        if (e != 0) nombre += "e" + platform::TexteEntier(e);
        suffixe = unite;
    } else {
        suffixe = gTexteDuPrefixe(e) + unite;
    }
    return suffixe.empty() ? nombre : nombre + ConstantesApp::gTAB + suffixe;
}

std::string gConvertirValeurEnTexte(double valeur, int32_t chiffres, CodeGrandeur grandeur,
                                    const std::string& unite) {
    return platform::ReplaceAllExact(gConvertirValeurEnPropriete(valeur, chiffres, grandeur, unite),
                                     ConstantesApp::gTAB, " ");
}

double gValeurAngleModulo2Pi(double angle) {
    double a = std::fabs(angle) / ConstantesApp::g2Pi;
    double r = (a - std::floor(a)) * ConstantesApp::g2Pi;
    return angle > 0 ? r : -r;
}

double gConversionRadianEnDegre(double angle) { return angle / ConstantesApp::g2Pi * 360; }

double gConversionDegreEnRadian(double angle) { return angle * ConstantesApp::g2Pi / 360; }

// ------------------------------------------------------------- engine state

void ExpAlgErreurFatale(CodeErreurExpAlg code) {
    errExp = code;
    CAssertion::Echec("Error in algebraic expression computation");
}

std::string DiagnosticErreurExpressionAlgebrique(const std::string& texte) {
    switch (errExp) {
    case 1: return "Correct expression";
    case 4: {
        std::string partie;
        if (indexErreur1 >= 1 && indexErreur2 >= indexErreur1)
            partie = platform::Mid(texte, indexErreur1, indexErreur2 - indexErreur1 + 1);
        return partie + " " + "Notation non defined in the circuit";
    }
    case 7: return "Division by 0";
    case 11: return "Square root of a negative number";
    case 12: return "Logarithm of a negative or null number";
    case 17: return "Too large number";
    case 18: return "Incorrect number";
    case 21: return "Empty parentheses";
    default: return std::string();
    }
}

bool gEstLaListeUtiliseeParCalculFormel(const CListeLitteraux* liste) {
    return utilisationCExpAlgEnCours && liste != nullptr && gLitteraux.get() == liste;
}

// ------------------------------------------------------- engine-use bracket

bool DebutUtilisationCExpAlg(const std::shared_ptr<CListeLitteraux>& liste, bool predefinis) {
    if (!liste) return false;
    // The polynomial library's memory goes the way of the program's own.
    ModuleMemoirePolynomes::gInstallation();
    bool libre = false;
    if (!utilisationCExpAlgEnCours.compare_exchange_strong(libre, true)) return false;
    gLitteraux = liste;
    litterauxPredefinis = predefinis;
    errExp = 1;
    try {
        liste->MAJIDLitteraux();
        modeComplexe = leNombreJ != nullptr && liste->Contient(leNombreJ.get());
    } catch (...) {
        // A claim that could not be completed (memory) is no claim.
        FinUtilisationCExpAlg();
        throw;
    }
    return true;
}

void FinUtilisationCExpAlg() {
    gLitteraux.reset();
    modeComplexe = false;
    utilisationCExpAlgEnCours = false;
}

// ---------------------------------------------------------------- notations

bool gOrthographeNotationLitteralCorrecte(const std::string& notation) {
    auto cps = platform::CodePoints(notation);
    if (cps.empty()) return false;
    std::string premier = platform::EncodeUtf8(cps[0]);
    // The argument notations of complex quantities begin with the phase sign: a user
    // notation may not, whether the sign is one Greek letter or the plain word "Phi".
    const std::string& phi = ConstantesApp::gPhi;
    if (!phi.empty() && platform::TexteEgal(platform::Left(notation, platform::Len(phi)), phi)) return false;
    auto lettreLatine = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    bool premierCorrect = lettreLatine(cps[0]) ||
                          static_cast<int>(cps[0]) == platform::Asc(ConstantesApp::gBeta) ||
                          platform::TexteEgal(premier, ConstantesApp::gOmega);
    if (!premierCorrect) return false;
    for (size_t i = 1; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (!(lettreLatine(c) || (c >= '0' && c <= '9'))) return false;
    }
    if (platform::TexteEgal(platform::Right(notation, 3), "rms")) return false;
    return true;
}

bool EstUneLettre(const std::string& c) {
    if (c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'))) return true;
    if (c.empty()) return false;
    return platform::TexteEgal(c, ConstantesApp::gOmega) || platform::TexteEgal(c, ConstantesApp::gBeta);
}

bool EstUnChiffre(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

int32_t gNouvelIDSchema() {
    static std::atomic<int32_t> compteur{0};
    return ++compteur;
}

} // namespace ModuleExpAlg
