#include "algebra/CFractionComplexe.h"

#include <cmath>
#include <limits>

#include "algebra/CFormuleComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/CPolynome.h"
#include "algebra/ModuleClasseFractionComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "algebra/ModuleTextesBornes.h"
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

bool Nulle(const CFormePolynomiale& f) { return f.EstUneFPIdentiquementNulle(); }
bool NegativeMajoritairement(const PFormePolynomialePartagee& f) { return f->TermesNegatifsMajoritaires(); }

// The parts of a denominator and their opposites and modulus forms keep their values
// and texts from this length on, as the denominators of the exact fractions do: they
// are shared by the fractions of a resolution and never changed.
constexpr int kTermesValeurMemorisee = 8;

PFormePolynomialePartagee Gardee(PFormePolynomiale f) {
    if (f->NombreTermes() >= kTermesValeurMemorisee) f->MemoriserValeur();
    return f;
}

// Whether no variable nor factor of the form is a complex literal (whose modulus form
// would stand a modulus literal in its place).
bool SansLitteralComplexe(const CFormePolynomiale& f) {
    for (const auto* liste : {&f.x, &f.facteur})
        for (const auto& l : *liste)
            if (dynamic_cast<const CLitteralComplexe*>(l.get())) return false;
    return true;
}

// The terms of the form that a text writes (those of a nonzero coefficient).
int TermesNonNuls(const CFormePolynomiale& f) {
    int n = 0;
    for (int k = 1; k <= f.NombreTermes(); ++k)
        if (f.Terme(k).v != 0.0) ++n;
    return n;
}

// Whether, under a bound of the texts' sums, a text that writes each of these forms
// whole gives up: one of them has more terms to write than the bound.
bool SommesAuDelaDeLaBorne(std::initializer_list<const CFormePolynomiale*> formes) {
    const int borne = ModuleTextesBornes::TermesAuPlus();
    if (borne <= 0) return false;
    for (const CFormePolynomiale* f : formes)
        if (TermesNonNuls(*f) > borne) return true;
    return false;
}

// Whether, under a bound of the texts' sums, the text of the ratio n / d that
// CFractionComplexe::TexteRapport writes gives up: n is written whole over any d that
// has a term, and d whole when it has two or more.
bool RapportAuDelaDeLaBorne(const CFormePolynomiale& n, const CFormePolynomiale& d) {
    if (d.NombreTermes() == 0) return false;
    return SommesAuDelaDeLaBorne({&n}) || (d.NombreTermes() >= 2 && SommesAuDelaDeLaBorne({&d}));
}

// An empty form in place of the one held (nullptr stays), with its factored mark.
template <typename Forme>
void Vider(Forme& f) {
    if (!f) return;
    auto vide = std::make_shared<CFormePolynomiale>();
    vide->estFactorisee = f->estFactorisee;
    f = std::move(vide);
}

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

// The form with the powers of j reduced and like terms merged: the form itself when j
// stands at most to the power 1 everywhere in it (there is nothing to reduce, nor to
// merge then), instead of a copy.
PFormePolynomialePartagee ReduiteEnJ(const PFormePolynomialePartagee& f) {
    if (f->EstConformeEnJ()) return f;
    return f->FormeSimplifieeEnJ();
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
    fraction->num = ReduiteEnJ(fraction->num);
    // The denominator's parts: those kept when it is the same form, else made (and kept).
    std::shared_ptr<PartiesDenominateur> parties;
    if (fraction->den) {
        if (garde && garde->source == fraction->den) {
            parties = garde;
        } else {
            parties = std::make_shared<PartiesDenominateur>();
            parties->source = fraction->den;
            PFormePolynomialePartagee simplifiee = ReduiteEnJ(fraction->den);
            parties->conforme = simplifiee->EstConformeEnJ();
            if (parties->conforme) {
                CFormuleComplexe d(*simplifiee);
                parties->nul = d.EstIdentiquementNulle();
                parties->a = Gardee(std::move(d.a));
                parties->b = Gardee(std::move(d.b));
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
        // The kept parts themselves: Classer changes a sign by taking the opposite.
        fpc = parties->a;
        fpd = parties->b;
    } else {
        fpc = FPNombre(1);
        fpd = FPNombre(0);
    }
    Classer(parties.get());
    if (typeFraction == 0) return;
    // Without a complex literal the modulus form is the form itself: the same one then
    // (nothing changes it in place but a rebinding, which gives both the same).
    fpaMod = SansLitteralComplexe(*fpa) ? fpa : fpa->FormeEnModule();
    fpbMod = SansLitteralComplexe(*fpb) ? fpb : fpb->FormeEnModule();
    // The modulus forms of the kept parts are kept with them.
    auto module = [&parties](const PFormePolynomialePartagee& f) {
        PFormePolynomialePartagee m = parties ? parties->Module(f) : nullptr;
        return m ? m : PFormePolynomialePartagee(f->FormeEnModule());
    };
    fpcMod = module(fpc);
    fpdMod = module(fpd);
}

int CFractionComplexe::PartiesDenominateur::Rang(const PFormePolynomialePartagee& forme) const {
    if (!forme) return -1;
    if (forme == a) return 0;
    if (forme == b) return 1;
    if (forme == opposes_[0]) return 2;
    if (forme == opposes_[1]) return 3;
    return -1;
}

PFormePolynomialePartagee CFractionComplexe::PartiesDenominateur::Oppose(const PFormePolynomialePartagee& forme) {
    const int rang = Rang(forme);
    if (rang < 0) return nullptr;
    if (rang >= 2) return rang == 2 ? a : b;
    PFormePolynomialePartagee& oppose = opposes_[rang];
    if (!oppose) {
        PFormePolynomiale f = forme->Copie();
        f->ChangerDeSigne();
        oppose = Gardee(std::move(f));
    }
    return oppose;
}

PFormePolynomialePartagee CFractionComplexe::PartiesDenominateur::Module(const PFormePolynomialePartagee& forme) {
    const int rang = Rang(forme);
    if (rang < 0) return nullptr;
    PFormePolynomialePartagee& module = modules_[rang];
    // Without a complex literal the modulus form is the form itself: the same one then.
    if (!module) module = SansLitteralComplexe(*forme) ? forme : Gardee(forme->FormeEnModule());
    return module;
}

namespace {

// What the class's decision asks of the forms and does to them. The numerator's parts
// change sign in place. The denominator's may be the kept parts, shared with other
// fractions: they are replaced by their kept opposites (any other form by an opposite
// copy).
struct PartiesFormes {
    using Num = PFormePolynomiale;
    using Den = PFormePolynomialePartagee;
    CFractionComplexe::PartiesDenominateur* parties;

    static bool Nulle(const PFormePolynomialePartagee& f) { return ::Nulle(*f); }
    static bool NegativeMajoritairement(const PFormePolynomialePartagee& f) { return ::NegativeMajoritairement(f); }
    static bool EstLeNombre(const Den& f, double v) { return ::EstLeNombre(*f, v); }
    static bool PlusCompliquee(const Den& a, const Den& b) { return a->EstPlusCompliqueeQue(*b); }
    static Num OpposeNum(Num& f) { return Oppose(f); }
    Den OpposeDen(const Den& f) const {
        if (Den o = parties ? parties->Oppose(f) : nullptr) return o;
        PFormePolynomiale copie = f->Copie();
        copie->ChangerDeSigne();
        return copie;
    }
    static Num ZeroNum() { return Zero(); }
    static Den ZeroDen() { return Zero(); }
    static Den UnDen() { return FPNombre(1); }
};

} // namespace

void CFractionComplexe::Classer(PartiesDenominateur* parties) {
    PartiesFormes formes{parties};
    typeFraction = ModuleClasseFractionComplexe::gClasser(formes, fpa, fpb, fpc, fpd);
    if (typeFraction == 0) {
        fpa = fpb = nullptr;
        fpc = fpd = nullptr;
    }
}

CFractionComplexe::CFractionComplexe(const CFractionComplexe& autre)
    : typeFraction(autre.typeFraction) {
    auto copie = [](const PFormePolynomialePartagee& f) { return f ? f->Clone() : nullptr; };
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

PFractionComplexe CFractionComplexe::SurLeMemeDenominateur(const CFractionComplexe& modele, PFormePolynomiale a,
                                                           PFormePolynomiale b) {
    PFractionComplexe f(new CFractionComplexe());
    f->typeFraction = modele.typeFraction;
    f->fpa = std::move(a);
    f->fpb = std::move(b);
    f->fpc = modele.fpc;
    f->fpd = modele.fpd;
    if (f->fpa) f->fpaMod = f->fpa->FormeEnModule();
    if (f->fpb) f->fpbMod = f->fpb->FormeEnModule();
    f->fpcMod = modele.fpcMod;
    f->fpdMod = modele.fpdMod;
    return f;
}

PFractionComplexe CFractionComplexe::Clone() const {
    auto copie = std::make_shared<CFractionComplexe>(*this);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    return copie;
}

bool CFractionComplexe::EstDefinie() const { return typeFraction != 0; }

int32_t CFractionComplexe::GetTypeFraction() const { return typeFraction; }

void CFractionComplexe::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    for (const auto& f : {fpa, fpb, fpaMod, fpbMod})
        if (f) f->RemplacementLitteraux(litteraux);
    // The denominator's parts may be held by other fractions too: each that is is
    // replaced by a rebound copy of its own (one this fraction alone holds is rebound
    // in place). The user's stop is looked at before each, a long one to copy.
    for (PFormePolynomialePartagee* f : {&fpc, &fpd, &fpcMod, &fpdMod}) {
        if (!*f) continue;
        platform::CederOuArreter();
        PFormePolynomiale propre = FormeModifiable(std::move(*f));
        propre->RemplacementLitteraux(litteraux);
        *f = std::move(propre);
    }
}

void CFractionComplexe::Reset() {
    // Each part is let go for an empty form of the fraction's own: the forms it held
    // may be held elsewhere (the kept denominator's parts, a whole fraction shared with
    // a state) and are left as they are.
    Vider(fpa);
    Vider(fpb);
    Vider(fpc);
    Vider(fpd);
    Vider(fpaMod);
    Vider(fpbMod);
    Vider(fpcMod);
    Vider(fpdMod);
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieReelleNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynomePartage(variable, fpa);
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieReelleDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynomePartage(variable, fpc);
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieImaginaireNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynomePartage(variable, fpb);
}

std::shared_ptr<CPolynome> CFractionComplexe::PartieImaginaireDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    return CPolynome::NouveauPolynomePartage(variable, fpd);
}

PFormePolynomialePartagee CFractionComplexe::Partie(int k) const {
    switch (k) {
    case 0: return fpa;
    case 1: return fpb;
    case 2: return fpc;
    case 3: return fpd;
    default: return nullptr;
    }
}

PFormePolynomialePartagee CFractionComplexe::PartieModule(int k) const {
    switch (k) {
    case 0: return fpaMod;
    case 1: return fpbMod;
    case 2: return fpcMod;
    case 3: return fpdMod;
    default: return nullptr;
    }
}

int64_t CFractionComplexe::TermesPartie(int k) const {
    const PFormePolynomialePartagee p = Partie(k);
    return p ? p->NombreTermes() : 0;
}

PFractionComplexe CFractionComplexe::FormesPropres() const { return nullptr; }

PFractionComplexe CFractionComplexe::EnFormes(const PFractionComplexe& f) {
    if (!f) return nullptr;
    PFractionComplexe formes = f->FormesPropres();
    return formes ? formes : f;
}

// ------------------------------------------------------- modulus and argument

std::vector<double> CFractionComplexe::CalculNumeriqueModuleEtArgument() const {
    const CFormePolynomiale* const parties[] = {fpaMod.get(), fpbMod.get(), fpcMod.get(), fpdMod.get()};
    return ModuleEtArgument(typeFraction, [&parties](int k) { return parties[k]->ValeurNumerique(); });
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

bool CFractionComplexe::AuDelaDeLaBorne(const CFormePolynomiale& f) {
    const std::size_t borne = CFormePolynomiale::TexteBorne::Termes();
    if (f.t.size() <= borne) return false;
    std::size_t n = 0;
    for (const CTermeFP& t : f.t)
        if (t.v != 0.0 && ++n > borne) return true;
    return false;
}

std::vector<std::string> CFractionComplexe::LaissesDeCote(const CFormePolynomiale& f) {
    return {"(" + T(f) + ")", "(" + std::string(kRacine) + "(" + Q(f) + "))"};
}

namespace {

// The complex formula's text and the modulus formula's, each given up alone when one of
// its sums passes the bound of the texts (ModuleTextesBornes).
template <class F, class G>
std::vector<std::string> Deux(F complexe, G module) {
    return {ModuleTextesBornes::TexteOuRien(complexe), ModuleTextesBornes::TexteOuRien(module)};
}

} // namespace

std::vector<std::string> CFractionComplexe::TextesFormules() const {
    // The first part that both texts hold in a run (the numerator's, or the
    // denominator's real part) beyond the bound: nothing else is written. The classes
    // whose texts are written after a common divisor is looked for look after it.
    const CFormePolynomiale* premiere = nullptr;
    switch (typeFraction) {
    case 2:
    case 7:
    case 9: premiere = fpa.get(); break;
    case 3:
    case 8: premiere = fpb.get(); break;
    default: break;
    }
    if (premiere && AuDelaDeLaBorne(*premiere)) return LaissesDeCote(*premiere);
    if ((typeFraction == 2 || typeFraction == 3) && AuDelaDeLaBorne(*fpc)) return LaissesDeCote(*fpc);
    if (typeFraction == 9 && AuDelaDeLaBorne(*fpb)) return LaissesDeCote(*fpb);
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
    return Deux([&] { return T(*fpa); }, [&] { return TexteValeurAbsolue(*M(*fpa)); });
}

std::vector<std::string> CFractionComplexe::TextesFormulesImaginaire() const {
    return Deux([&] { return J(*fpb); }, [&] { return TexteValeurAbsolue(*M(*fpb)); });
}

std::vector<std::string> CFractionComplexe::TextesFormulesRapportReel() const {
    return Deux([&] { return "(" + T(*fpa) + ")/(" + T(*fpc) + ")"; },
                [&] { return "(" + TexteValeurAbsolue(*M(*fpa)) + ")/(" + TexteValeurAbsolue(*M(*fpc)) + ")"; });
}

std::vector<std::string> CFractionComplexe::TextesFormulesRapportImaginaire() const {
    return Deux([&] { return "(" + J(*fpb) + ")/(" + T(*fpc) + ")"; },
                [&] { return "(" + TexteValeurAbsolue(*M(*fpb)) + ")/(" + TexteValeurAbsolue(*M(*fpc)) + ")"; });
}

std::vector<std::string> CFractionComplexe::TextesFormulesComplexe() const {
    return Deux([&] { return T(*fpa) + TermeJ(*fpb); },
                [&] { return std::string(kRacine) + "(" + Q(*M(*fpa)) + "+" + Q(*M(*fpb)) + ")"; });
}

namespace {

// The developed ratio with j behind its sign: "+j ..." or "-j ...".
std::string RapportJ(const std::string& rapport) {
    return rapport.substr(0, 1) + NotationJ() + " " + rapport.substr(1);
}

} // namespace

namespace {

// The part itself as a copy would be (the same terms, not factored, no value kept)
// when it may be taken and nothing else holds it; else a copy.
template <class Partie>
PFormePolynomiale PrisOuCopie(bool prendre, const Partie& partie) {
    if (prendre && partie.use_count() == 1) {
        PFormePolynomiale f = std::const_pointer_cast<CFormePolynomiale>(partie);
        f->estFactorisee = false;
        f->OublierValeur();
        return f;
    }
    return partie->Clone();
}

} // namespace

PFormePolynomiale CFractionComplexe::CopieAChanger(const PFormePolynomiale& partie) const {
    return PrisOuCopie(partiesJetables, partie);
}

PFormePolynomiale CFractionComplexe::CopieAChanger(const PFormePolynomialePartagee& partie) const {
    return PrisOuCopie(partiesJetables, partie);
}

bool CFractionComplexe::PartiesReellesDivisees(PFormePolynomiale& A, PFormePolynomiale& C, PFormePolynomiale& G,
                                               bool& diviseur, std::vector<std::string>& laisses) const {
    A = fpa->Clone();
    C = fpc->Clone();
    platform::CederOuArreter();
    diviseur = ModuleExpAlg::FPDiviseurCommun(A, C, G);
    platform::CederOuArreter();
    for (const auto& f : {A, C})
        if (AuDelaDeLaBorne(*f)) {
            laisses = LaissesDeCote(*f);
            return false;
        }
    return true;
}

std::vector<std::string> CFractionComplexe::TextesFormulesComplexeSurReel() const {
    PFormePolynomiale A, C, G;
    bool diviseur = false;
    std::vector<std::string> laisses;
    if (!PartiesReellesDivisees(A, C, G, diviseur, laisses)) return laisses;
    // Both texts write the real parts whole, divided (those of A and C) or not (as many
    // terms then): past the bound of the sums, neither is written, and the imaginary
    // part is neither copied nor divided for them.
    const bool abandon = SommesAuDelaDeLaBorne({A.get(), C.get()});
    if (!diviseur) {
        // The imaginary part follows the real one in the same runs.
        if (AuDelaDeLaBorne(*fpb)) return LaissesDeCote(*fpb);
        if (abandon) return {std::string(), std::string()};
        return Deux([&] { return "(" + T(*fpa) + TermeJ(*fpb) + ")/(" + T(*fpc) + ")"; },
                    [&] {
                        return "(" + std::string(kRacine) + "(" + Q(*M(*A)) + "+" + Q(*M(*fpb)) + "))/(" +
                               TexteValeurAbsolue(*M(*C)) + ")";
                    });
    }
    if (abandon) return {std::string(), std::string()};
    PFormePolynomiale B = CopieAChanger(fpb);
    ModuleExpAlg::SimplificationRapportFP(B, G);
    const bool unite = EstLeNombre(*C, 1);
    return Deux(
        [&] {
            std::string numerateur = T(*A) + RapportJ(TexteRapportFPDeveloppe(*B, *G));
            return unite ? numerateur : "(" + numerateur + ")/(" + T(*C) + ")";
        },
        [&] {
            std::string module =
                std::string(kRacine) + "(" + Q(*M(*A)) + "+" + TexteCarreRapportFPDeveloppe(*M(*B), *M(*G)) + ")";
            return unite ? module : "(" + module + ")/(" + TexteValeurAbsolue(*M(*C)) + ")";
        });
}

std::vector<std::string> CFractionComplexe::TextesFormulesReelSurComplexe() const {
    PFormePolynomiale A, C, G;
    bool diviseur = false;
    std::vector<std::string> laisses;
    if (!PartiesReellesDivisees(A, C, G, diviseur, laisses)) return laisses;
    // Both texts write the real parts whole, divided (A and C) or not (as many terms
    // then): past the bound of the sums, neither is written, and the denominator's
    // imaginary part is neither copied nor divided for them.
    if (SommesAuDelaDeLaBorne({A.get(), C.get()})) return {std::string(), std::string()};
    if (!diviseur) {
        return Deux([&] { return "(" + T(*fpa) + ")/(" + T(*fpc) + TermeJ(*fpd) + ")"; },
                    [&] {
                        return "(" + TexteValeurAbsolue(*M(*A)) + ")/(" + kRacine + "(" + Q(*M(*C)) + "+" +
                               Q(*M(*fpd)) + "))";
                    });
    }
    PFormePolynomiale D = CopieAChanger(fpd);
    ModuleExpAlg::SimplificationRapportFP(D, G);
    // Both texts write the ratio of D to G, or of their modulus forms (as many terms),
    // the same way: past the bound of the sums, neither is written, and no modulus
    // form is made for them.
    if (RapportAuDelaDeLaBorne(*D, *G)) return {std::string(), std::string()};
    return Deux([&] { return "(" + T(*A) + ")/(" + T(*C) + RapportJ(TexteRapportFPDeveloppe(*D, *G)) + ")"; },
                [&] {
                    return "(" + TexteValeurAbsolue(*M(*A)) + ")/(" + kRacine + "(" + Q(*M(*C)) + "+" +
                           TexteCarreRapportFPDeveloppe(*M(*D), *M(*G)) + "))";
                });
}

std::vector<std::string> CFractionComplexe::TextesFormulesComplexeSurComplexe() const {
    // The numerator's imaginary part is written whole in both texts, whatever divisor
    // is found (and its modulus form in the modulus text): past the bound of the texts'
    // sums, neither is written, and no copy is made to look for the divisor.
    if (const int borne = ModuleTextesBornes::TermesAuPlus(); borne > 0 && TermesNonNuls(*fpb) > borne &&
                                                              (SansLitteralComplexe(*fpb) || TermesNonNuls(*M(*fpb)) > borne))
        return {std::string(), std::string()};
    PFormePolynomiale A, C, G;
    bool diviseur = false;
    std::vector<std::string> laisses;
    if (!PartiesReellesDivisees(A, C, G, diviseur, laisses)) return laisses;
    // Both texts write the real parts whole, divided (A and C) or not (as many terms
    // then): past the bound of the sums, neither is written, and the imaginary parts
    // are neither copied nor divided for them.
    if (SommesAuDelaDeLaBorne({A.get(), C.get()})) return {std::string(), std::string()};
    const std::string racine = kRacine;
    if (!diviseur) {
        return Deux([&] { return "(" + T(*fpa) + TermeJ(*fpb) + ")/(" + T(*fpc) + TermeJ(*fpd) + ")"; },
                    [&] {
                        return "(" + racine + "(" + Q(*M(*A)) + "+" + Q(*M(*fpb)) + "))/(" + racine + "(" +
                               Q(*M(*C)) + "+" + Q(*M(*fpd)) + "))";
                    });
    }
    PFormePolynomiale B = CopieAChanger(fpb), D = CopieAChanger(fpd);
    platform::CederOuArreter();
    // The numerator's imaginary part is written over the divisor as found, the
    // denominator's over the divisor left by simplifying their ratio.
    PFormePolynomiale G0 = G->Clone();
    ModuleExpAlg::SimplificationRapportFP(D, G);
    return Deux(
        [&] {
            std::string denominateur = T(*C) + RapportJ(TexteRapportFPDeveloppe(*D, *G));
            std::string numerateur = T(*A) + RapportJ(TexteRapportFPDeveloppe(*B, *G0));
            return "(" + numerateur + ")/(" + denominateur + ")";
        },
        [&] {
            std::string moduleNum =
                racine + "(" + Q(*M(*A)) + "+" + TexteCarreRapportFPDeveloppe(*M(*B), *M(*G0)) + ")";
            std::string moduleDen =
                racine + "(" + Q(*M(*C)) + "+" + TexteCarreRapportFPDeveloppe(*M(*D), *M(*G)) + ")";
            return "(" + moduleNum + ")/(" + moduleDen + ")";
        });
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
    // A single term below: every term above is divided by it, and written as a term of
    // the sum.
    n.VerifierSommeBornee();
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
    // Under a bound of the forms' texts (CFormePolynomiale::TexteBorne), the text stops
    // after that many terms in a row without "/": they write one run of a sign between
    // every two, which the line is too wide to be shown for, cut short or whole.
    const std::size_t borne = CFormePolynomiale::TexteBorne::Termes();
    std::size_t sansBarre = 0;
    for (int k = 0; k < nbTermes && sansBarre < borne; ++k) {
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
        sansBarre = bas.empty() ? sansBarre + 1 : 0;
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
