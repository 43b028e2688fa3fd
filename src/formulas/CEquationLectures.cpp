#include "formulas/CEquationLectures.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "algebra/CExpAlg.h"
#include "algebra/CExposantsFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/CTermeFP.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

using namespace ModuleResidusModP;

// ----------------------------------------------------------------- the residues

CEquationLectures::Residu CEquationLectures::Residu::Somme(const Residu& x, const Residu& y) {
    return {Add(x.a, y.a), Add(x.b, y.b)};
}

CEquationLectures::Residu CEquationLectures::Residu::Difference(const Residu& x, const Residu& y) {
    return {Sub(x.a, y.a), Sub(x.b, y.b)};
}

CEquationLectures::Residu CEquationLectures::Residu::Produit(const Residu& x, const Residu& y) {
    if (x.b == 0 && y.b == 0) return {Mul(x.a, y.a), 0};
    return {Sub(Mul(x.a, y.a), Mul(x.b, y.b)), Add(Mul(x.a, y.b), Mul(x.b, y.a))};
}

CEquationLectures::Residu CEquationLectures::Residu::Oppose(const Residu& x) { return {Neg(x.a), Neg(x.b)}; }

CEquationLectures::Residu CEquationLectures::Residu::Inverse(const Residu& x) {
    // 1 / (a + b i) = (a - b i) / (a^2 + b^2), and a^2 + b^2 is 0 only for 0: -1 is no
    // square modulo p.
    const uint64_t n = Inv(Add(Mul(x.a, x.a), Mul(x.b, x.b)));
    return {Mul(x.a, n), Mul(Neg(x.b), n)};
}

CEquationLectures::Residu CEquationLectures::Residu::Puissance(Residu x, uint64_t e) {
    Residu r{1, 0};
    while (e) {
        if (e & 1) r = Produit(r, x);
        x = Produit(x, x);
        e >>= 1;
    }
    return r;
}

// ------------------------------------------------------------------ the readings

struct CEquationLectures::Entree {
    bool aUneFraction = false;
    bool sansNumerateur = false;
    // An AC reading kept exact whose coefficients are doubles exactly: its exact
    // fraction, which the engine's is made of.
    std::shared_ptr<const CFractionExacte> exacte;
    // The literal's result fraction as FractionResultat gives it, made when needed (an
    // AC reading's is made at each call).
    std::shared_ptr<CFractionFP> fraction;
    // Converted in the current context, from the engine's fraction and from the exact
    // fraction as it is; lue false when it could not be.
    struct Conversion {
        std::optional<CFractionExacte> f;
        bool faite = false;
        bool lue = false;
    };
    Conversion formes, telleQuelle;
};

// A denominator that several fractions share, converted once: its polynomial with what
// lowest terms over it need, and for a form the power of 2 that its conversion divides
// its polynomial by. commun nullptr: it cannot be read (a coefficient that is not
// finite, a literal outside the context, the form 0).
struct CEquationLectures::Denominateur {
    std::shared_ptr<const void> garde;
    std::shared_ptr<const CFractionExacte::DenominateurCommun> commun;
    std::optional<CFractionExacte> echelle;
};

namespace {

using fraction_exacte::PolynomeLocal;

bool CoefficientsDoubles(const fmpz_mpoly_struct* p) { return std::labs(fmpz_mpoly_max_bits(p)) <= 53; }

// The exact fraction of an AC reading kept exact, when each of its coefficients is a
// double exactly: the engine's fraction of it is then the same fraction with num and
// den multiplied by one power of j and one power of 2, of the same value wherever j is
// the imaginary unit.
std::shared_ptr<const CFractionExacte> ExacteDe(const CLitteral& l) {
    const auto* c = dynamic_cast<const CLitteralComplexe*>(&l);
    if (!c || c->formuleFraction) return nullptr;
    const auto* e = dynamic_cast<const CFractionComplexeExacte*>(c->fractionComplexe.get());
    if (!e || !e->Exacte()) return nullptr;
    const auto& f = e->Exacte();
    if (!CoefficientsDoubles(f->num) || !CoefficientsDoubles(f->den)) return nullptr;
    return f;
}

// The exact fraction of a DC reading whose forms are still to be made, when each of its
// coefficients is a double exactly: its forms would be the same fraction (num and den
// multiplied by one constant), which the check reads without making them.
std::shared_ptr<const CFractionExacte> ExacteDC(const CLitteral& l) {
    if (!l.formuleFraction.EstDifferee()) return nullptr;
    auto f = l.formuleFraction.FractionExacte();
    if (!f || !CoefficientsDoubles(f->num) || !CoefficientsDoubles(f->den)) return nullptr;
    return f;
}

} // namespace

CEquationLectures::CEquationLectures(bool ac, uint64_t graine) : ac_(ac), graine_(graine) {}

CEquationLectures::~CEquationLectures() = default;

uint64_t CEquationLectures::NouvelleGraine() {
    static const uint64_t base = [] {
        std::random_device alea;
        return (static_cast<uint64_t>(alea()) << 32) ^ alea();
    }();
    static std::atomic<uint64_t> compteur{0};
    return base + 0x9E3779B97F4A7C15ull * ++compteur;
}

CEquationLectures::Residu CEquationLectures::ValeurVariable(const CLitteral* l) const {
    if (ac_ && l == static_cast<const CLitteral*>(ModuleExpAlg::gNombreJ().get())) return {0, 1};
    // splitmix64 of the object's address and the seed: a residue per literal object,
    // as the exact readings tell their variables apart.
    uint64_t z = reinterpret_cast<uintptr_t>(l) + graine_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t r = z % kP;
    return Residu::Reel(r == 0 ? 1 : r);
}

std::optional<CEquationLectures::Residu> CEquationLectures::ValeurForme(
    const std::shared_ptr<const CFormePolynomiale>& f) {
    if (!f) return Residu::Reel(1);
    if (auto it = valeursPolynomes_.find(f.get()); it != valeursPolynomes_.end()) return it->second.valeur;
    std::optional<Residu> resultat;
    [&] {
        const size_t n = f->x.size();
        // The powers of each variable's value, up to its degree.
        std::vector<std::vector<Residu>> puissances(n);
        for (size_t i = 0; i < n; ++i) {
            const Residu v = ValeurVariable(f->x[i].get());
            auto& p = puissances[i];
            p.assign(static_cast<size_t>(i < f->d.size() ? std::max(f->d[i], 0) : 0) + 1, Residu{1, 0});
            for (size_t e = 1; e < p.size(); ++e) p[e] = Residu::Produit(p[e - 1], v);
        }
        Residu somme;
        for (const CTermeFP& t : f->t) {
            const std::optional<uint64_t> c = ResiduNombre(t.v);
            if (!c) return;
            Residu terme = Residu::Reel(*c);
            for (size_t i = 0; i < n && i < t.p.size(); ++i) {
                const int32_t e = t.p[i];
                if (e == 0) continue;
                if (e < 0 || static_cast<size_t>(e) >= puissances[i].size()) return;
                terme = Residu::Produit(terme, puissances[i][static_cast<size_t>(e)]);
            }
            somme = Residu::Somme(somme, terme);
            platform::CederOuArreterParPas();
        }
        for (size_t i = 0; i < f->facteur.size(); ++i) {
            const int32_t e = i < f->exposantFacteur.size() ? f->exposantFacteur[i] : 0;
            if (e < 0) return;
            somme = Residu::Produit(somme, Residu::Puissance(ValeurVariable(f->facteur[i].get()), static_cast<uint64_t>(e)));
        }
        resultat = somme;
    }();
    valeursPolynomes_[f.get()] = {f, resultat};
    return resultat;
}

std::optional<CEquationLectures::Residu> CEquationLectures::ValeurPolynome(const CFractionExacte& f,
                                                                           const fmpz_mpoly_struct* p) {
    const CFractionExacte::Contexte& contexte = *f.GetContexte();
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    const slong nv = fmpz_mpoly_ctx_nvars(ctx);
    std::vector<Residu> valeurs(static_cast<size_t>(nv));
    for (size_t i = 0; i < contexte.litteraux.size() && i < valeurs.size(); ++i)
        valeurs[i] = ValeurVariable(contexte.litteraux[i].get());
    std::vector<ulong> e(static_cast<size_t>(nv));
    uint64_t a = 0, b = 0;
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, k, ctx);
        // The term's real part first, then its residues of j (at most a few).
        uint64_t reel = fmpz_fdiv_ui(p->coeffs + k, kP);
        Residu terme{0, 0};
        bool complexe = false;
        for (size_t i = 0; i < e.size(); ++i) {
            if (e[i] == 0) continue;
            const Residu& v = valeurs[i];
            if (v.b == 0) {
                reel = Mul(reel, e[i] == 1 ? v.a : Pow(v.a, e[i]));
            } else {
                const Residu w = e[i] == 1 ? v : Residu::Puissance(v, e[i]);
                terme = complexe ? Residu::Produit(terme, w) : w;
                complexe = true;
            }
        }
        if (complexe) {
            terme = Residu::Produit(terme, Residu::Reel(reel));
            a = Add(a, terme.a);
            b = Add(b, terme.b);
        } else {
            a = Add(a, reel);
        }
        platform::CederOuArreterParPas();
    }
    return Residu{a, b};
}

std::optional<CEquationLectures::Residu> CEquationLectures::ValeurExacte(
    const std::shared_ptr<const CFractionExacte>& f) {
    // Known by its terms' array: the fractions of a resolution share their
    // denominator's (each holds a copy of the polynomial's struct).
    auto polynome = [&](const fmpz_mpoly_struct* p) -> std::optional<Residu> {
        const void* cle = p->coeffs ? static_cast<const void*>(p->coeffs) : static_cast<const void*>(p);
        if (auto it = valeursPolynomes_.find(cle); it != valeursPolynomes_.end()) return it->second.valeur;
        const std::optional<Residu> v = ValeurPolynome(*f, p);
        valeursPolynomes_[cle] = {f, v};
        return v;
    };
    const std::optional<Residu> n = polynome(f->num), d = polynome(f->den);
    platform::CederOuArreter();
    if (!n || !d || d->EstNul()) return std::nullopt;
    return Residu::Produit(*n, Residu::Inverse(*d));
}

std::optional<CEquationLectures::Residu> CEquationLectures::ValeurLitteral(const CLitteral& l) {
    if (auto it = valeursLitteraux_.find(&l); it != valeursLitteraux_.end()) return it->second;
    std::optional<Residu> v;
    // An AC reading kept exact, or a DC one whose forms are still to be made: the value
    // of its exact fraction, which is that of the engine's fraction. Otherwise the
    // engine's fraction, as the exact readings take it.
    if (const auto exacte = ac_ ? ExacteDe(l) : ExacteDC(l)) {
        v = ValeurExacte(exacte);
    } else if (PlacePourLesFormes(l); const auto f = l.FractionResultat()) {
        if (f->num) {
            const auto n = ValeurForme(f->num);
            const auto d = ValeurForme(f->den);
            if (n && d && !d->EstNul()) v = Residu::Produit(*n, Residu::Inverse(*d));
        }
        // A fraction made for this call only (an AC reading's) is not kept by the
        // values of its forms: they would outlive it.
        if (f.use_count() == 1)
            for (const auto* forme : {static_cast<const void*>(f->num.get()), static_cast<const void*>(f->den.get())})
                valeursPolynomes_.erase(forme);
    } else {
        v = ValeurVariable(&l);
    }
    valeursLitteraux_[&l] = v;
    return v;
}

// ---------------------------------------------------------- the memory of forms

double CEquationLectures::octetsParTerme = static_cast<double>(sizeof(CTermeFP));
std::atomic<long> CEquationLectures::demandesDeMemoire{0};

double CEquationLectures::PrixDesFormes(const CLitteral& l) {
    const CFractionFPDifferee& f = l.formuleFraction;
    if (!f.EstDifferee() || f.FormesFaites()) return 0;
    // The exponents of a term beyond those it holds in place go to a block of their own.
    const auto exacte = f.FractionExacte();
    const size_t variables = exacte ? exacte->GetContexte()->litteraux.size() : 0;
    const double exposants =
        variables > CExposantsFP::kInterne ? 4.0 * static_cast<double>(variables) + 16.0 : 0.0;
    return static_cast<double>(f.TermesDesFormes()) * (octetsParTerme + exposants);
}

namespace {

// What the process can still take, the question counted.
std::size_t Disponible() {
    ++CEquationLectures::demandesDeMemoire;
    return platform::MemoireDisponible();
}

void Prix(double prix) {
    if (!platform::PlacePour(prix, CEquationLectures::kPrixSansDemande, &Disponible)) throw std::bad_alloc();
}

} // namespace

void CEquationLectures::PlacePourLesFormes(const CLitteral& l) { Prix(PrixDesFormes(l)); }

void CEquationLectures::PlacePourLesFormes(const CExpAlg& arbre) {
    double prix = 0;
    if (const auto litteraux = arbre.LitterauxContenusDansExpression())
        for (const auto& [notation, l] : *litteraux)
            if (l) prix += PrixDesFormes(*l);
    Prix(prix);
}

// ------------------------------------------------------------------------- exact

void CEquationLectures::AjouterLitteraux(const CFormePolynomiale* f, std::vector<std::shared_ptr<CLitteral>>& l) {
    if (!f) return;
    l.insert(l.end(), f->x.begin(), f->x.end());
    l.insert(l.end(), f->facteur.begin(), f->facteur.end());
}

std::vector<std::shared_ptr<CLitteral>> CEquationLectures::Uniques(const std::vector<std::shared_ptr<CLitteral>>& l) {
    std::vector<std::shared_ptr<CLitteral>> uniques;
    std::unordered_set<const CLitteral*> vus;
    for (const auto& x : l)
        if (x && vus.insert(x.get()).second) uniques.push_back(x);
    return uniques;
}

CEquationLectures::Entree& CEquationLectures::EntreeDe(const CLitteral& l) {
    auto& e = fractions_[&l];
    if (!e) {
        e = std::make_unique<Entree>();
        e->exacte = ac_ ? ExacteDe(l) : ExacteDC(l);
        if (e->exacte) {
            // Its engine's fraction always has a numerator.
            e->aUneFraction = true;
        } else {
            PlacePourLesFormes(l);
            e->fraction = l.FractionResultat();
            e->aUneFraction = e->fraction != nullptr;
            e->sansNumerateur = e->fraction && !e->fraction->num;
        }
    }
    return *e;
}

std::shared_ptr<CFractionFP> CEquationLectures::FractionDe(const CLitteral& l, Entree& e) {
    if (!e.aUneFraction) return nullptr;
    if (!e.fraction) {
        PlacePourLesFormes(l);
        e.fraction = l.FractionResultat();
    }
    return e.fraction;
}

bool CEquationLectures::Contexte(const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                                 CFractionExacte::PContexte& contexte) {
    bool nouveau = false;
    for (const auto& l : litteraux) {
        if (!l) continue;
        if (EntreeDe(*l).sansNumerateur) return false;
        nouveau = nouveau || !couverts_.count(l.get());
    }
    if (contexte_ && !nouveau) {
        contexte = contexte_;
        return true;
    }
    // A literal not met yet: a context of all of them and of their fractions' literals
    // (an exact fraction's, which hold its engine's), the fractions to be converted
    // into it again.
    std::vector<std::shared_ptr<CLitteral>> tous;
    if (contexte_) tous = contexte_->litteraux;
    for (const auto& l : litteraux) {
        if (!l || !couverts_.insert(l.get()).second) continue;
        tous.push_back(l);
        Entree& e = EntreeDe(*l);
        if (e.exacte) {
            const auto& variables = e.exacte->GetContexte()->litteraux;
            tous.insert(tous.end(), variables.begin(), variables.end());
        } else if (const auto f = FractionDe(*l, e)) {
            AjouterLitteraux(f->num.get(), tous);
            AjouterLitteraux(f->den.get(), tous);
        }
    }
    for (auto& [l, e] : fractions_) e->formes = e->telleQuelle = Entree::Conversion{};
    denominateurs_.clear();
    contexte_ = std::make_shared<CFractionExacte::Contexte>(Uniques(tous));
    contexte = contexte_;
    return true;
}

bool CEquationLectures::ConvertirFormes(const CLitteral& l, Entree& e, CFractionExacte& r) {
    const auto f = FractionDe(l, e);
    if (!f || !f->num) return false;
    if (!f->den) return r.Affecter(*f->num, nullptr);
    // num / den in lowest terms, as Affecter(num, den) makes it (lowest terms are
    // unique), the denominator's form converted once: (N / n) / (D / d) is N·d / (D·n),
    // N / D in lowest terms over D's images made once, then times the constant d / n.
    auto& d = denominateurs_[f->den.get()];
    if (!d) {
        d = std::make_unique<Denominateur>();
        d->garde = f->den;
        CFractionExacte forme(contexte_);
        if (forme.Affecter(*f->den, nullptr) && !forme.EstNulle()) {
            d->commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte_, forme.num);
            d->echelle.emplace(contexte_);
            PolynomeLocal un(contexte_->ctx);
            {
                ModuleMemoirePolynomes::Sorties sorties{un.p};
                fmpz_mpoly_one(un.p, contexte_->ctx);
            }
            d->echelle->AffecterQuotient(forme.den, un.p);
        }
    }
    if (!d->commun) return false;
    CFractionExacte n(contexte_);
    if (!n.Affecter(*f->num, nullptr)) return false;
    r.AffecterQuotient(n.num, *d->commun);
    CFractionExacte echelle(contexte_);
    echelle.AffecterQuotient(d->echelle->num, n.den);
    if (!echelle.EstUn()) r = CFractionExacte::Produit(r, echelle);
    return true;
}

bool CEquationLectures::ConvertirExacte(const Entree& e, CFractionExacte& r) {
    const CFractionExacte& source = *e.exacte;
    const CFractionExacte::Contexte& origine = *source.GetContexte();
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    // Each variable of the reading's context at its place in this one.
    std::vector<slong> places(static_cast<size_t>(fmpz_mpoly_ctx_nvars(origine.ctx)), -1);
    for (size_t i = 0; i < origine.litteraux.size() && i < places.size(); ++i) {
        places[i] = contexte_->Position(origine.litteraux[i].get());
        if (places[i] < 0) return false;
    }
    // Both contexts list their variables in increasing ID: the terms keep their order
    // when the variables keep theirs.
    bool memeOrdre = true;
    for (size_t i = 1; i < origine.litteraux.size() && i < places.size(); ++i)
        memeOrdre = memeOrdre && places[i - 1] < places[i];
    auto transporter = [&](PolynomeLocal& a, const fmpz_mpoly_struct* p) {
        std::vector<ulong> e(places.size()), f(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
        ModuleMemoirePolynomes::Sorties sorties{a.p};
        const slong n = fmpz_mpoly_length(p, origine.ctx);
        fmpz_mpoly_fit_length(a.p, n, ctx);
        for (slong k = 0; k < n; ++k) {
            fmpz_mpoly_get_term_exp_ui(e.data(), p, k, origine.ctx);
            std::fill(f.begin(), f.end(), 0);
            // A context without literals still has one variable, of degree 0.
            for (size_t i = 0; i < e.size(); ++i)
                if (places[i] >= 0) f[static_cast<size_t>(places[i])] = e[i];
            fmpz_mpoly_push_term_fmpz_ui(a.p, p->coeffs + k, f.data(), ctx);
            platform::CederOuArreterParPas();
        }
        if (!memeOrdre) {
            fmpz_mpoly_sort_terms(a.p, ctx);
            fmpz_mpoly_combine_like_terms(a.p, ctx);
        }
    };
    // The readings of a resolution share their denominator: known by its terms' array.
    const void* cle = source.den->coeffs ? static_cast<const void*>(source.den->coeffs)
                                         : static_cast<const void*>(source.den);
    auto& d = denominateurs_[cle];
    if (!d) {
        d = std::make_unique<Denominateur>();
        d->garde = e.exacte;
        PolynomeLocal den(ctx);
        transporter(den, source.den);
        d->commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte_, den.p);
    }
    PolynomeLocal num(ctx);
    transporter(num, source.num);
    r.AffecterQuotient(num.p, *d->commun);
    return true;
}

const CFractionExacte* CEquationLectures::FractionExacte(const CLitteral& l, bool telleQuelle, bool& lue) {
    lue = false;
    if (!contexte_) return nullptr;
    Entree& e = EntreeDe(l);
    if (!e.aUneFraction) {
        lue = true;
        return nullptr;
    }
    // In DC the exact fraction is the engine's fraction itself, whatever is asked.
    const bool exacte = e.exacte && (telleQuelle || !ac_);
    Entree::Conversion& c = exacte ? e.telleQuelle : e.formes;
    if (!c.faite) {
        c.f.emplace(contexte_);
        c.lue = exacte ? ConvertirExacte(e, *c.f) : ConvertirFormes(l, e, *c.f);
        if (!c.lue) c.f.reset();
        c.faite = true;
        // The engine's forms are not needed any more (an AC reading's are made for the
        // check only).
        if (e.exacte) e.fraction.reset();
    }
    lue = c.lue;
    return c.lue ? &*c.f : nullptr;
}
