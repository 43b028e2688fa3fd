#include "algebra/CFractionComplexe.h"

#include <cmath>
#include <limits>

#include "algebra/CFormuleComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/CPolynome.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Texte.h"

namespace {

using ModuleExpAlg::FPNombre;

constexpr const char* kRacine = "\xE2\x88\x9A";   // the square root sign U+221A

PFormePolynomiale Zero() { return FPNombre(0); }

bool EstLeNombre(const CFormePolynomiale& f, double valeur) {
    double v = 0;
    return f.EstUneFPNombre(v) && v == valeur;
}

bool Nulle(const PFormePolynomiale& f) { return f->EstUneFPIdentiquementNulle(); }
bool NegativeMajoritairement(const PFormePolynomiale& f) { return f->TermesNegatifsMajoritaires(); }

PFormePolynomiale Oppose(const PFormePolynomiale& f) {
    f->ChangerDeSigne();
    return f;
}

// The texts of a part. The form texts write from copies of the forms, so writing a
// fraction never changes the parts it holds (the ratio texts below work on copies too).
std::string T(const CFormePolynomiale& f) { return f.Texte(); }
std::string J(const CFormePolynomiale& f) { return f.TexteProduitParJ(); }
std::string Q(const CFormePolynomiale& f) { return f.TexteDuCarre(); }
PFormePolynomiale M(const CFormePolynomiale& f) { return f.FormeEnModule(); }

// j times the form, with "+" in front unless the text begins with "-".
std::string TermeJ(const CFormePolynomiale& f) {
    std::string s = J(f);
    return s.rfind("-", 0) == 0 ? s : "+" + s;
}

std::string NotationJ() {
    return ModuleExpAlg::leNombreJ ? ModuleExpAlg::leNombreJ->Notation() : std::string("j");
}

constexpr double kIndefini = std::numeric_limits<double>::quiet_NaN();

} // namespace

// ------------------------------------------------------------------ construction

CFractionComplexe::CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction)
    : CFractionComplexe(fraction, nullptr) {}

CFractionComplexe::CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction,
                                     std::shared_ptr<PartiesDenominateur>& garde)
    : CFractionComplexe(fraction, &garde) {}

CFractionComplexe::CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction,
                                     std::shared_ptr<PartiesDenominateur>* gardeDonnee) {
    std::shared_ptr<PartiesDenominateur> locale;
    std::shared_ptr<PartiesDenominateur>& garde = gardeDonnee ? *gardeDonnee : locale;
    CAssertion::CodeCorrect(fraction && fraction->num, "3110071");
    fraction->num = fraction->num->FormeSimplifieeEnJ();
    // The denominator's parts: those kept when it is the same form, else made (and kept).
    std::shared_ptr<PartiesDenominateur> parties;
    if (fraction->den) {
        if (garde && garde->source == fraction->den) {
            parties = garde;
        } else {
            parties = std::make_shared<PartiesDenominateur>();
            parties->source = fraction->den;
            PFormePolynomiale simplifiee = fraction->den->FormeSimplifieeEnJ();
            parties->conforme = simplifiee->EstConformeEnJ();
            if (parties->conforme) {
                CFormuleComplexe d(*simplifiee);
                parties->nul = d.EstIdentiquementNulle();
                parties->a = d.a;
                parties->b = d.b;
            }
            parties->simplifiee = std::move(simplifiee);
            garde = parties;
        }
        fraction->den = parties->simplifiee;
    }
    CAssertion::CodeCorrect(fraction->num->EstConformeEnJ() && (!parties || parties->conforme), "3110072");
    CFormuleComplexe numerateur(*fraction->num);
    if (parties && parties->nul) {
        typeFraction = 0;
        return;
    }
    fpa = numerateur.a;
    fpb = numerateur.b;
    if (parties) {
        // The fraction's own parts: Classer may change their signs.
        fpc = parties->a->Copie();
        fpd = parties->b->Copie();
    } else {
        fpc = FPNombre(1);
        fpd = FPNombre(0);
    }
    Classer();
    if (typeFraction == 0) return;
    fpaMod = fpa->FormeEnModule();
    fpbMod = fpb->FormeEnModule();
    fpcMod = fpc->FormeEnModule();
    fpdMod = fpd->FormeEnModule();
}

void CFractionComplexe::Classer() {
    std::string motif;
    for (const auto& f : {fpa, fpb, fpc, fpd}) motif += Nulle(f) ? "0" : "1";

    // Real ratio fpa / fpc: signs shown only when both sides are mostly negative.
    auto rapportReel = [this] {
        typeFraction = 2;
        if (NegativeMajoritairement(fpa) && NegativeMajoritairement(fpc)) {
            fpa->ChangerDeSigne();
            fpc->ChangerDeSigne();
        }
        if (EstLeNombre(*fpc, 1)) typeFraction = 7;
    };
    // Imaginary ratio j fpb / fpc.
    auto rapportImaginaire = [this] {
        typeFraction = 3;
        if (NegativeMajoritairement(fpb) && NegativeMajoritairement(fpc)) {
            fpb->ChangerDeSigne();
            fpc->ChangerDeSigne();
        }
        if (EstLeNombre(*fpc, 1)) typeFraction = 8;
    };
    // (fpa + j fpb) / fpc.
    auto complexeSurReel = [this] {
        typeFraction = 4;
        if (EstLeNombre(*fpc, 1)) {
            typeFraction = 9;
        } else if (EstLeNombre(*fpc, -1)) {
            typeFraction = 9;
            fpa->ChangerDeSigne();
            fpb->ChangerDeSigne();
            fpc = FPNombre(1);
        } else if (NegativeMajoritairement(fpc)) {
            fpa->ChangerDeSigne();
            fpb->ChangerDeSigne();
            fpc->ChangerDeSigne();
        }
    };
    // fpa / (fpc + j fpd).
    auto reelSurComplexe = [this] {
        typeFraction = 5;
        if (NegativeMajoritairement(fpc) &&
            (NegativeMajoritairement(fpa) || NegativeMajoritairement(fpd))) {
            fpa->ChangerDeSigne();
            fpc->ChangerDeSigne();
            fpd->ChangerDeSigne();
        }
    };

    if (motif == "0000" || motif == "1000" || motif == "0100" || motif == "1100") {
        typeFraction = 0;
    } else if (motif == "0010" || motif == "0001" || motif == "0011") {
        typeFraction = 1;
    } else if (motif == "1010") {
        rapportReel();
    } else if (motif == "0101") {
        // (j b)/(j d) = b/d
        fpa = fpb;
        fpb = Zero();
        fpc = fpd;
        fpd = Zero();
        rapportReel();
    } else if (motif == "0110") {
        rapportImaginaire();
    } else if (motif == "1001") {
        // a/(j d) = j (-a)/d
        fpb = Oppose(fpa);
        fpa = Zero();
        fpc = fpd;
        fpd = Zero();
        rapportImaginaire();
    } else if (motif == "1110") {
        complexeSurReel();
    } else if (motif == "1101") {
        // (a + j b)/(j d) = (b - j a)/d
        PFormePolynomiale a = fpa;
        fpa = fpb;
        fpb = Oppose(a);
        fpc = fpd;
        fpd = Zero();
        complexeSurReel();
    } else if (motif == "1011") {
        reelSurComplexe();
    } else if (motif == "0111") {
        // j b/(c + j d) = b/(d - j c): both sides multiplied by -j
        PFormePolynomiale c = fpc;
        fpa = fpb;
        fpb = Zero();
        fpc = fpd;
        fpd = Oppose(c);
        reelSurComplexe();
    } else if (motif == "1111") {
        typeFraction = 6;
        if (fpc->EstPlusCompliqueeQue(*fpd)) {
            // Both sides multiplied by -j: (b - j a)/(d - j c)
            PFormePolynomiale a = fpa, c = fpc;
            fpa = fpb;
            fpb = Oppose(a);
            fpc = fpd;
            fpd = Oppose(c);
        }
        if (NegativeMajoritairement(fpc)) {
            for (const auto& f : {fpa, fpb, fpc, fpd}) f->ChangerDeSigne();
        }
    } else {
        CAssertion::CodeCorrect(false, "1611071");
    }
    if (typeFraction == 0) fpa = fpb = fpc = fpd = nullptr;
}

CFractionComplexe::CFractionComplexe(const CFractionComplexe& autre)
    : typeFraction(autre.typeFraction) {
    auto copie = [](const PFormePolynomiale& f) { return f ? f->Clone() : nullptr; };
    fpa = copie(autre.fpa);
    fpaMod = copie(autre.fpaMod);
    fpb = copie(autre.fpb);
    fpbMod = copie(autre.fpbMod);
    fpc = copie(autre.fpc);
    fpcMod = copie(autre.fpcMod);
    fpd = copie(autre.fpd);
    fpdMod = copie(autre.fpdMod);
}

CFractionComplexe::~CFractionComplexe() = default;

PFractionComplexe CFractionComplexe::Clone() const {
    auto copie = std::make_shared<CFractionComplexe>(*this);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    return copie;
}

bool CFractionComplexe::EstDefinie() const { return typeFraction != 0; }

int32_t CFractionComplexe::GetTypeFraction() const { return typeFraction; }

void CFractionComplexe::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    for (const auto& f : {fpa, fpb, fpc, fpd, fpaMod, fpbMod, fpcMod, fpdMod})
        if (f) f->RemplacementLitteraux(litteraux);
}

void CFractionComplexe::Reset() {
    for (const auto& f : {fpa, fpb, fpc, fpd, fpaMod, fpbMod, fpcMod, fpdMod})
        if (f) f->Reset();
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieReelleNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynome(variable, fpa.get());
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieReelleDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynome(variable, fpc.get());
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieImaginaireNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynome(variable, fpb.get());
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieImaginaireDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynome(variable, fpd.get());
}

// ------------------------------------------------------- modulus and argument

std::vector<double> CFractionComplexe::CalculNumeriqueModuleEtArgument() const {
    const PFormePolynomiale* parties[] = {&fpaMod, &fpbMod, &fpcMod, &fpdMod};
    return ModuleEtArgument(typeFraction, [&parties](int k) { return (*parties[k])->ValeurNumerique(); });
}

std::vector<double> CFractionComplexe::ModuleEtArgument(int32_t type, const std::function<double(int partie)>& partie) {
    const double pi = ConstantesApp::gPi;
    auto resultat = [](double module, double argument) {
        std::vector<double> r;
        r.push_back(module);
        r.push_back(argument);
        return r;
    };
    // A denominator of value 0: no modulus and no argument exist.
    auto indefini = [&] {
        ModuleExpAlg::errExp = 7;
        return resultat(kIndefini, kIndefini);
    };
    auto A = [&partie] { return partie(0); };
    auto B = [&partie] { return partie(1); };
    auto C = [&partie] { return partie(2); };
    auto D = [&partie] { return partie(3); };
    switch (type) {
    case 0:
        return resultat(kIndefini, kIndefini);
    case 1:
        return resultat(0, 0);
    case 2: {
        double a = A(), c = C();
        if (c == 0) return indefini();
        double m = a / c;
        return m >= 0 ? resultat(m, 0) : resultat(-m, pi);
    }
    case 3: {
        double b = B(), c = C();
        if (c == 0) return indefini();
        double m = b / c;
        return m >= 0 ? resultat(m, pi / 2) : resultat(-m, -pi / 2);
    }
    case 4: {
        double a = A(), b = B(), c = C();
        if (c == 0) return indefini();
        double r = std::sqrt(a * a + b * b);
        return c >= 0 ? resultat(r / c, std::atan2(b, a)) : resultat(-(r / c), std::atan2(-b, -a));
    }
    case 5: {
        double a = A(), c = C(), d = D();
        if (c == 0 && d == 0) return indefini();
        double m = a / std::sqrt(c * c + d * d);
        return a >= 0 ? resultat(m, -std::atan2(d, c)) : resultat(-m, -std::atan2(-d, -c));
    }
    case 6: {
        double a = A(), b = B(), c = C(), d = D();
        if (c == 0 && d == 0) return indefini();
        return resultat(std::sqrt((a * a + b * b) / (c * c + d * d)),
                        std::atan2(b, a) - std::atan2(d, c));
    }
    case 7: {
        double a = A();
        return a >= 0 ? resultat(a, 0) : resultat(-a, pi);
    }
    case 8: {
        double b = B();
        return b >= 0 ? resultat(b, pi / 2) : resultat(-b, -pi / 2);
    }
    case 9: {
        double a = A(), b = B();
        return resultat(std::sqrt(a * a + b * b), std::atan2(b, a));
    }
    default:
        CAssertion::CodeCorrect(false, "2211071");
        return resultat(0, 0);
    }
}

// --------------------------------------------------------------- formula texts

std::vector<std::string> CFractionComplexe::TextesFormules() const {
    switch (typeFraction) {
    case 0: return {"Undefined", "Undefined"};
    case 1: return {"0", "0"};
    case 2: return TextesFormulesRapportReel();
    case 3: return TextesFormulesRapportImaginaire();
    case 4: return TextesFormulesComplexeSurReel();
    case 5: return TextesFormulesReelSurComplexe();
    case 6: return TextesFormulesComplexeSurComplexe();
    case 7: return TextesFormulesReel();
    case 8: return TextesFormulesImaginaire();
    case 9: return TextesFormulesComplexe();
    default:
        platform::Beep();
        return {};
    }
}

std::vector<std::string> CFractionComplexe::TextesFormulesReel() const {
    return {T(*fpa), TexteValeurAbsolue(*M(*fpa))};
}

std::vector<std::string> CFractionComplexe::TextesFormulesImaginaire() const {
    return {J(*fpb), TexteValeurAbsolue(*M(*fpb))};
}

std::vector<std::string> CFractionComplexe::TextesFormulesRapportReel() const {
    return {"(" + T(*fpa) + ")/(" + T(*fpc) + ")",
            "(" + TexteValeurAbsolue(*M(*fpa)) + ")/(" + TexteValeurAbsolue(*M(*fpc)) + ")"};
}

std::vector<std::string> CFractionComplexe::TextesFormulesRapportImaginaire() const {
    return {"(" + J(*fpb) + ")/(" + T(*fpc) + ")",
            "(" + TexteValeurAbsolue(*M(*fpb)) + ")/(" + TexteValeurAbsolue(*M(*fpc)) + ")"};
}

std::vector<std::string> CFractionComplexe::TextesFormulesComplexe() const {
    return {T(*fpa) + TermeJ(*fpb),
            std::string(kRacine) + "(" + Q(*M(*fpa)) + "+" + Q(*M(*fpb)) + ")"};
}

namespace {

// The developed ratio with j behind its sign: "+j ..." or "-j ...".
std::string RapportJ(const std::string& rapport) {
    return rapport.substr(0, 1) + NotationJ() + " " + rapport.substr(1);
}

} // namespace

std::vector<std::string> CFractionComplexe::TextesFormulesComplexeSurReel() const {
    PFormePolynomiale A = fpa->Clone(), B = fpb->Clone(), C = fpc->Clone(), G;
    if (!ModuleExpAlg::FPDiviseurCommun(A, C, G)) {
        return {"(" + T(*fpa) + TermeJ(*fpb) + ")/(" + T(*fpc) + ")",
                "(" + std::string(kRacine) + "(" + Q(*M(*A)) + "+" + Q(*M(*B)) + "))/(" +
                    TexteValeurAbsolue(*M(*C)) + ")"};
    }
    ModuleExpAlg::SimplificationRapportFP(B, G);
    std::string numerateur = T(*A) + RapportJ(TexteRapportFPDeveloppe(*B, *G));
    std::string module = std::string(kRacine) + "(" + Q(*M(*A)) + "+" +
                         TexteCarreRapportFPDeveloppe(*M(*B), *M(*G)) + ")";
    if (EstLeNombre(*C, 1)) return {numerateur, module};
    return {"(" + numerateur + ")/(" + T(*C) + ")",
            "(" + module + ")/(" + TexteValeurAbsolue(*M(*C)) + ")"};
}

std::vector<std::string> CFractionComplexe::TextesFormulesReelSurComplexe() const {
    PFormePolynomiale A = fpa->Clone(), C = fpc->Clone(), D = fpd->Clone(), G;
    if (!ModuleExpAlg::FPDiviseurCommun(A, C, G)) {
        return {"(" + T(*fpa) + ")/(" + T(*fpc) + TermeJ(*fpd) + ")",
                "(" + TexteValeurAbsolue(*M(*A)) + ")/(" + kRacine + "(" + Q(*M(*C)) + "+" +
                    Q(*M(*D)) + "))"};
    }
    ModuleExpAlg::SimplificationRapportFP(D, G);
    return {"(" + T(*A) + ")/(" + T(*C) + RapportJ(TexteRapportFPDeveloppe(*D, *G)) + ")",
            "(" + TexteValeurAbsolue(*M(*A)) + ")/(" + kRacine + "(" + Q(*M(*C)) + "+" +
                TexteCarreRapportFPDeveloppe(*M(*D), *M(*G)) + "))"};
}

std::vector<std::string> CFractionComplexe::TextesFormulesComplexeSurComplexe() const {
    PFormePolynomiale A = fpa->Clone(), B = fpb->Clone(), C = fpc->Clone(), D = fpd->Clone(), G;
    const std::string racine = kRacine;
    if (!ModuleExpAlg::FPDiviseurCommun(A, C, G)) {
        return {"(" + T(*fpa) + TermeJ(*fpb) + ")/(" + T(*fpc) + TermeJ(*fpd) + ")",
                "(" + racine + "(" + Q(*M(*A)) + "+" + Q(*M(*B)) + "))/(" + racine + "(" +
                    Q(*M(*C)) + "+" + Q(*M(*D)) + "))"};
    }
    // The numerator's imaginary part is written over the divisor as found, the
    // denominator's over the divisor left by simplifying their ratio.
    PFormePolynomiale G0 = G->Clone();
    ModuleExpAlg::SimplificationRapportFP(D, G);
    std::string denominateur = T(*C) + RapportJ(TexteRapportFPDeveloppe(*D, *G));
    std::string numerateur = T(*A) + RapportJ(TexteRapportFPDeveloppe(*B, *G0));
    std::string moduleNum =
        racine + "(" + Q(*M(*A)) + "+" + TexteCarreRapportFPDeveloppe(*M(*B), *M(*G0)) + ")";
    std::string moduleDen =
        racine + "(" + Q(*M(*C)) + "+" + TexteCarreRapportFPDeveloppe(*M(*D), *M(*G)) + ")";
    return {"(" + numerateur + ")/(" + denominateur + ")",
            "(" + moduleNum + ")/(" + moduleDen + ")"};
}

// ------------------------------------------------- ratio and absolute value texts

std::string CFractionComplexe::TexteRapportFPDeveloppe(const CFormePolynomiale& n,
                                                       const CFormePolynomiale& d) const {
    return TexteRapport(n, d, false);
}

std::string CFractionComplexe::TexteCarreRapportFPDeveloppe(const CFormePolynomiale& n,
                                                            const CFormePolynomiale& d) const {
    return TexteRapport(n, d, true);
}

std::string CFractionComplexe::TexteRapport(const CFormePolynomiale& n, const CFormePolynomiale& d,
                                            bool carre) const {
    if (d.NombreTermes() == 0) return "0";
    if (d.NombreTermes() >= 2) {
        if (carre) return "(" + n.Texte() + ")^2/(" + d.Texte() + ")^2";
        return "+(" + n.Texte() + ")/(" + d.Texte() + ")";
    }
    // A single term below: every term above is divided by it.
    PFormePolynomiale num = n.Clone();
    num->Developper();
    PFormePolynomiale den = d.Clone();
    den->Developper();
    const CTermeFP& monome = den->Terme(1);
    bool negatif = false;
    if (num->TermesNegatifsMajoritaires()) {
        num->ChangerDeSigne();
        negatif = true;
    }
    double c = monome.v;
    if (c < 0) {
        c = -c;
        negatif = !negatif;
    }
    const int nbTermes = num->NombreTermes();

    // The quotient's variables, in increasing literal ID, and each term's exponents
    // minus the monomial's (negative exponents go below the bar).
    std::vector<std::shared_ptr<CLitteral>> variables = num->x;
    std::vector<std::vector<int32_t>> exposants;
    for (int k = 1; k <= nbTermes; ++k) exposants.emplace_back(num->Terme(k).p.begin(), num->Terme(k).p.end());
    for (int i = den->NombreVariables(); i >= 1; --i) {
        const std::shared_ptr<CLitteral>& litteral = den->Variable(i);
        size_t position = 0;
        while (position < variables.size() && variables[position] != litteral) ++position;
        if (position == variables.size()) {
            position = 0;
            while (position < variables.size() && variables[position]->ID <= litteral->ID)
                ++position;
            variables.insert(variables.begin() + static_cast<std::ptrdiff_t>(position), litteral);
            for (auto& e : exposants) e.insert(e.begin() + static_cast<std::ptrdiff_t>(position), 0);
        }
        for (auto& e : exposants) e[position] -= monome.P(i);
        platform::CederOuArreter();
    }

    std::string accumule;
    for (int k = 0; k < nbTermes; ++k) {
        double v = num->Terme(k + 1).v;
        if (v == 0) continue;
        std::string signe;
        if (v < 0) {
            signe = "-";
            v = -v;
        } else if (!accumule.empty()) {
            signe = "+";
        }
        std::string haut, bas;
        if (v != 1) haut = platform::TexteDouble(v) + " ";
        if (c != 1) bas = platform::TexteDouble(c) + " ";
        for (size_t i = 0; i < variables.size(); ++i) {
            int32_t e = exposants[static_cast<size_t>(k)][i];
            if (e > 0) {
                haut += carre ? variables[i]->Notation() : variables[i]->NotationMiseEnForme();
                if (e > 1) haut += "^" + platform::TexteEntier(e);
                haut += " ";
            } else if (e < 0) {
                bas += variables[i]->Notation();
                if (e < -1) bas += "^" + platform::TexteEntier(-e);
                bas += " ";
            }
            platform::CederOuArreterParPas();
        }
        if (!haut.empty()) haut.pop_back();
        if (!bas.empty()) bas.pop_back();
        std::string terme;
        if (haut.empty() && bas.empty()) terme = "1";
        else if (haut.empty()) terme = "1/(" + bas + ")";
        else if (bas.empty()) terme = haut;
        else terme = "(" + haut + ")/(" + bas + ")";
        accumule += signe + terme;
        platform::CederOuArreterParPas();
    }
    if (carre) {
        if (accumule == "-1" || accumule == "1") return "1";
        return "(" + accumule + ")^2";
    }
    if (nbTermes > 1) accumule = "(" + accumule + ")";
    return (negatif ? "-" : "+") + accumule;
}

std::string CFractionComplexe::TexteValeurAbsolue(CFormePolynomiale& forme) const {
    std::string signe = forme.SigneDesValeursNumeriques();
    if (signe == "+") return forme.Texte();
    if (signe == "-") {
        forme.ChangerDeSigne();
        return forme.Texte();
    }
    return "[" + forme.Texte() + "]";
}
