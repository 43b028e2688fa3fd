#include "algebra/CFractionComplexeExacte.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CPolynome.h"
#include "algebra/ModuleClasseFractionComplexe.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "algebra/ModuleTextesBornes.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using fraction_exacte::PolynomeLocal;
using ModuleMemoirePolynomes::Sorties;

namespace {

// What the classification reads of a part of a polynomial (its terms without j, or
// its coefficient of j), as the form of that part would tell it.
struct Statistiques {
    int64_t termes = 0;
    int64_t negatifs = 0;
    // One term without any variable but j: the form is a number, of that coefficient.
    bool nombre = false;
    double coefficient = 0.0;
    // The variables other than j that divide every term (NombreDeFacteursPossibles).
    int facteurs = 0;
    // The first term (in the polynomial's order), -1 without term.
    slong premier = -1;
};

// The statistics of the two parts of p (by the exponent of j, at position `unite`, -1
// for none); false when j stands to a power above 1 in a term.
bool Statistiques2(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx, int unite, Statistiques s[2]) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    // The terms of each part that hold each variable: a variable divides every term of a
    // part when all of them hold it.
    std::vector<int64_t> avec[2] = {std::vector<int64_t>(nv, 0), std::vector<int64_t>(nv, 0)};
    bool sansVariable[2] = {false, false};
    const fraction_exacte::LecteurExposants lecteur(p, ctx);
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n; ++k) {
        const ulong q = unite >= 0 ? lecteur.Exposant(k, unite) : 0;
        if (q > 1) return false;
        Statistiques& st = s[q];
        if (st.premier < 0) st.premier = k;
        ++st.termes;
        if (fmpz_sgn(p->coeffs + k) < 0) ++st.negatifs;
        bool variable = false;
        std::vector<int64_t>& a = avec[q];
        lecteur.Visiter(k, [&](slong i, ulong) {
            if (i == unite) return;
            ++a[static_cast<size_t>(i)];
            variable = true;
        });
        if (!variable) {
            sansVariable[q] = true;
            st.coefficient = fmpz_get_d(p->coeffs + k);
        }
        platform::CederOuArreterParPas();
    }
    for (int q = 0; q < 2; ++q) {
        s[q].nombre = s[q].termes == 1 && sansVariable[q];
        if (s[q].termes == 0) continue;
        for (size_t i = 0; i < nv; ++i)
            if (static_cast<int>(i) != unite && avec[q][i] == s[q].termes) ++s[q].facteurs;
    }
    return true;
}

// The v such that |c| = 2^v with v > 0, 0 otherwise: the scale 2^-v that makes a
// denominator lead with 1 (CFractionExacte's EchelleDenominateur).
int PuissanceDe2(const fmpz* c) {
    const slong v = static_cast<slong>(fmpz_val2(c));
    if (v > 0 && v + 1 == static_cast<slong>(fmpz_bits(c))) return static_cast<int>(v);
    return 0;
}

// The values of the context's literals as the modulus forms read them: a complex
// literal stands for its modulus.
std::vector<double> ValeursModules(const CFractionExacte::Contexte& contexte) {
    std::vector<double> v(contexte.litteraux.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const CLitteral* l = contexte.litteraux[i].get();
        const auto* c = dynamic_cast<const CLitteralComplexe*>(l);
        v[i] = c && c->leModule ? c->leModule->valeur : l->valeur;
    }
    return v;
}

// The sums of the two parts of p, each term's coefficient times facteur[part] and then
// times the powers of the values, in the polynomial's order: the arithmetic of a form's
// value (CFormePolynomiale::Valeur), to the last bit. A part of factor 0 is not summed.
void SommesParties(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx, int unite, const double* valeurs,
            const double facteur[2], double somme[2]) {
    somme[0] = somme[1] = 0.0;
    const fraction_exacte::LecteurExposants lecteur(p, ctx);
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n; ++k) {
        if ((k + 1) % static_cast<slong>(fraction_exacte::kTermesEntreDeuxRegards) == 0) platform::CederOuArreter();
        const ulong q = unite >= 0 ? lecteur.Exposant(k, unite) : 0;
        if (facteur[q] == 0.0) continue;
        double valeur = fmpz_get_d(p->coeffs + k) * facteur[q];
        // The variables in their order, as the form multiplies them.
        lecteur.Visiter(k, [&](slong i, ulong x) {
            if (i == unite) return;
            if (x == 1) valeur = valeur * valeurs[i];
            else valeur = valeur * std::pow(valeurs[i], static_cast<double>(x));
        });
        somme[q] = somme[q] + valeur;
    }
}

// p times j^k (k from 1 to 3), j at position u, every power of j in p 0 or 1.
void ProduitParPuissanceDeJ(fmpz_mpoly_t p, int k, int u, const fmpz_mpoly_ctx_struct* ctx) {
    if (k == 2) fmpz_mpoly_neg(p, p, ctx);
    else fraction_exacte::ProduitParPuissanceImpaireDeJ(p, k, u, ctx);
}

// Denominators of at most so many terms keep their forms once made; longer ones only
// while something holds them.
constexpr slong kTermesFormesGardees = 4096;

} // namespace

// ------------------------------------------------------------------ sums kept

// The sums of a polynomial's two parts at the literals' current values (as modulus forms
// read them), each with its factor; the last few kept with the values and the factors
// they were made at. Several threads may ask at once: the first makes a sum, those that
// ask the same meanwhile wait for it.
class CFractionComplexeExacte::SommesGardees {
public:
    void Sommes(const fmpz_mpoly_struct* p, const CFractionExacte::Contexte& contexte, int unite,
                const double facteur[2], double somme[2]) {
        std::vector<double> valeurs = ValeursModules(contexte);
        std::unique_lock<std::mutex> verrou(verrou_);
        for (;;) {
            const auto g = std::find_if(gardees_.begin(), gardees_.end(), [&](const std::shared_ptr<Gardee>& x) {
                return x->facteur[0] == facteur[0] && x->facteur[1] == facteur[1] &&
                       x->valeurs.size() == valeurs.size() &&
                       std::memcmp(x->valeurs.data(), valeurs.data(), valeurs.size() * sizeof(double)) == 0;
            });
            if (g == gardees_.end()) break;
            const std::shared_ptr<Gardee> gardee = *g;
            if (gardee->faite) {
                somme[0] = gardee->somme[0];
                somme[1] = gardee->somme[1];
                return;
            }
            // Being made: waited for, or made here once given up (a stop).
            fait_.wait(verrou, [&gardee] { return gardee->faite || gardee->abandonnee; });
        }
        auto gardee = std::make_shared<Gardee>();
        gardee->valeurs = std::move(valeurs);
        gardee->facteur[0] = facteur[0];
        gardee->facteur[1] = facteur[1];
        // The oldest made one makes room.
        if (gardees_.size() >= kGardees) {
            const auto vieille = std::find_if(gardees_.begin(), gardees_.end(),
                                              [](const std::shared_ptr<Gardee>& x) { return x->faite; });
            if (vieille != gardees_.end()) gardees_.erase(vieille);
        }
        gardees_.push_back(gardee);
        verrou.unlock();
        try {
            SommesParties(p, contexte.ctx, unite, gardee->valeurs.data(), facteur, somme);
        } catch (...) {
            std::lock_guard<std::mutex> garde(verrou_);
            gardee->abandonnee = true;
            gardees_.erase(std::remove(gardees_.begin(), gardees_.end(), gardee), gardees_.end());
            fait_.notify_all();
            throw;
        }
        verrou.lock();
        gardee->somme[0] = somme[0];
        gardee->somme[1] = somme[1];
        gardee->faite = true;
        fait_.notify_all();
    }

private:
    static constexpr std::size_t kGardees = 4;
    struct Gardee {
        std::vector<double> valeurs;
        double facteur[2] = {0.0, 0.0};
        double somme[2] = {0.0, 0.0};
        bool faite = false;
        bool abandonnee = false;
    };
    std::mutex verrou_;
    std::condition_variable fait_;
    std::vector<std::shared_ptr<Gardee>> gardees_;
};

std::shared_ptr<CFractionComplexeExacte::SommesGardees> CFractionComplexeExacte::NouvellesSommes() {
    return std::make_shared<SommesGardees>();
}

// ------------------------------------------------------------------ denominator

class CFractionComplexeExacte::Denominateur {
public:
    // A fraction whose den (or num, when duNumerateur) is this denominator's polynomial
    // (shared with it).
    std::shared_ptr<const CFractionExacte> porteur;
    bool duNumerateur = false;
    int unite = -1;
    Statistiques parties[2];
    bool un = false;        // den is 1
    bool constant = false;  // den is a whole number
    bool constantPuissanceDe2Positive = false;
    // The scale exponent of the engine's denominator for each placement (den times
    // j^placement): the scale is 2^-echelle.
    int echelle[4] = {0, 0, 0, 0};

    const fmpz_mpoly_struct* Polynome() const { return duNumerateur ? porteur->num : porteur->den; }
    const fmpz_mpoly_ctx_struct* Ctx() const { return porteur->GetContexte()->ctx; }

    bool Est(const CFractionExacte& f) const {
        if (f.GetContexte() != porteur->GetContexte()) return false;
        const fmpz_mpoly_struct* a = Polynome();
        const fmpz_mpoly_struct* b = f.den;
        if (a->exps == b->exps && a->coeffs == b->coeffs && a->length == b->length) return true;
        return fmpz_mpoly_equal(a, b, Ctx());
    }

    // The sums of the two parts at the literals' current values, each with its factor
    // (kept in `sommes`, which a fraction whose num is the same polynomial may share).
    void Sommes(const double facteur[2], double somme[2]) {
        sommes->Sommes(Polynome(), *porteur->GetContexte(), unite, facteur, somme);
    }
    std::shared_ptr<SommesGardees> sommes = std::make_shared<SommesGardees>();

    // The engine's form of den times j^placement (nullptr for a denominator that the
    // engine's fraction leaves out), shared while held.
    PFormePolynomialePartagee Forme(int placement, double echelleNum) {
        std::lock_guard<std::mutex> verrou(verrou_);
        if (auto f = formes_[placement].lock()) return f;
        PolynomeLocal g(Ctx());
        {
            Sorties sortie{g.p};
            fmpz_mpoly_set(g.p, Polynome(), Ctx());
            if (placement != 0) ProduitParPuissanceDeJ(g.p, placement, unite, Ctx());
        }
        PFormePolynomiale f = CFractionExacte::Forme(*porteur->GetContexte(), g.p);
        if (echelleNum != 1.0) f->MultiplierParNombreNonNul(echelleNum);
        if (fmpz_mpoly_length(g.p, Ctx()) >= fraction_exacte::kTermesValeurMemorisee) f->MemoriserValeur();
        PFormePolynomialePartagee partagee = std::move(f);
        formes_[placement] = partagee;
        if (fmpz_mpoly_length(Polynome(), Ctx()) <= kTermesFormesGardees) gardeesFortes_[placement] = partagee;
        return partagee;
    }

    // The parts that CFractionComplexe made of the form of placement `placement`, to be
    // used again (nullptr when none is held).
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> Parties(int placement) {
        std::lock_guard<std::mutex> verrou(verrou_);
        return parties_[placement].lock();
    }
    void GarderParties(int placement, const std::shared_ptr<CFractionComplexe::PartiesDenominateur>& p) {
        std::lock_guard<std::mutex> verrou(verrou_);
        parties_[placement] = p;
        if (fmpz_mpoly_length(Polynome(), Ctx()) <= kTermesFormesGardees) partiesFortes_[placement] = p;
    }

private:
    std::mutex verrou_;
    std::weak_ptr<const CFormePolynomiale> formes_[4];
    PFormePolynomialePartagee gardeesFortes_[4];
    std::weak_ptr<CFractionComplexe::PartiesDenominateur> parties_[4];
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> partiesFortes_[4];
};

// ---------------------------------------------------------------- construction

namespace {

using PartieC = CFractionComplexeExacte::PartieCanonique;

PartieC Constante(double c) {
    PartieC p;
    p.constante = c;
    return p;
}

PartieC Oppose(PartieC p) {
    if (p.source < 0) p.constante = -p.constante;
    else p.facteur = -p.facteur;
    return p;
}

// What the classification asks of a part, from the statistics of its source.
struct Lecteur {
    const Statistiques* stats[4];

    const Statistiques* S(const PartieC& p) const { return p.source >= 0 ? stats[p.source] : nullptr; }
    bool Nulle(const PartieC& p) const { return p.source < 0 ? p.constante == 0.0 : S(p)->termes == 0; }
    int64_t Termes(const PartieC& p) const { return p.source < 0 ? 1 : S(p)->termes; }
    bool NegativeMajoritairement(const PartieC& p) const {
        if (p.source < 0) return p.constante < 0.0;  // a number: one term
        const Statistiques& s = *S(p);
        const int64_t negatifs = p.facteur > 0 ? s.negatifs : s.termes - s.negatifs;
        return s.termes - negatifs < negatifs;
    }
    bool EstLeNombre(const PartieC& p, double v) const {
        if (p.source < 0) return p.constante == v;
        const Statistiques& s = *S(p);
        return s.nombre && s.coefficient * p.facteur == v;
    }
    int Facteurs(const PartieC& p) const { return p.source < 0 ? 0 : S(p)->facteurs; }
    // CFormePolynomiale::EstPlusCompliqueeQue.
    bool PlusCompliquee(const PartieC& a, const PartieC& b) const {
        if (Termes(a) > Termes(b)) return true;
        if (Termes(a) < Termes(b)) return false;
        const int fa = Facteurs(a);
        if (fa == 0) return false;
        return Facteurs(b) < fa;
    }

    // What the class's decision does to a part: its sign is its factor's, a constant
    // stands for itself.
    using Num = PartieC;
    using Den = PartieC;
    static PartieC OpposeNum(const PartieC& p) { return Oppose(p); }
    static PartieC OpposeDen(const PartieC& p) { return Oppose(p); }
    static PartieC ZeroNum() { return Constante(0); }
    static PartieC ZeroDen() { return Constante(0); }
    static PartieC UnDen() { return Constante(1); }
};

// The parts of x times j^placement, x = x0 + j x1 of sources s0 and s1: j (x0 + j x1)
// = -x1 + j x0, and so on.
void Placer(int placement, int s0, int s1, double echelle, PartieC& p0, PartieC& p1) {
    auto partie = [echelle](int source, double signe) {
        PartieC p;
        p.source = source;
        p.facteur = signe * echelle;
        return p;
    };
    switch (placement) {
    case 0: p0 = partie(s0, 1), p1 = partie(s1, 1); break;
    case 1: p0 = partie(s1, -1), p1 = partie(s0, 1); break;
    case 2: p0 = partie(s0, -1), p1 = partie(s1, -1); break;
    default: p0 = partie(s1, 1), p1 = partie(s0, -1); break;
    }
}

} // namespace

void CFractionComplexeExacte::PartagerSommes(const PDenominateur& d, std::shared_ptr<SommesGardees> sommes) {
    if (d && sommes) d->sommes = std::move(sommes);
}

// The denominator whose polynomial is the den of `porteur` (its num when duNumerateur),
// described: nullptr when j stands there to a power above 1.
CFractionComplexeExacte::PDenominateur CFractionComplexeExacte::DecrireDenominateur(
    std::shared_ptr<const CFractionExacte> porteur, bool duNumerateur, int unite) {
    auto d = std::make_shared<Denominateur>();
    d->porteur = std::move(porteur);
    d->duNumerateur = duNumerateur;
    d->unite = unite;
    const fmpz_mpoly_struct* p = d->Polynome();
    const fmpz_mpoly_ctx_struct* ctx = d->Ctx();
    if (!Statistiques2(p, ctx, unite, d->parties)) return nullptr;
    d->un = fmpz_mpoly_is_one(p, ctx);
    d->constant = fmpz_mpoly_is_fmpz(p, ctx);
    if (d->constant) {
        const fmpz* c = p->coeffs;
        d->constantPuissanceDe2Positive =
            fmpz_sgn(c) > 0 && static_cast<slong>(fmpz_val2(c)) + 1 == static_cast<slong>(fmpz_bits(c));
    }
    // The leading coefficient of den times j^placement: for an even placement den's
    // own (up to its sign); for an odd one, the first term of den's part of j times
    // j... is compared with the first of its part without j, j's exponent exchanged.
    const fmpz* premier = p->coeffs;
    d->echelle[0] = d->echelle[2] = PuissanceDe2(premier);
    if (unite >= 0) {
        const Statistiques& s0 = d->parties[0];
        const Statistiques& s1 = d->parties[1];
        const fmpz* lc = nullptr;
        if (s0.premier < 0) lc = p->coeffs + s1.premier;
        else if (s1.premier < 0) lc = p->coeffs + s0.premier;
        else {
            // j x0 + j^2 x1 = -x1 + j x0: x0's first term now holds j, x1's not.
            const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
            std::vector<ulong> e0(nv), e1(nv);
            fmpz_mpoly_get_term_exp_ui(e0.data(), p, s0.premier, ctx);
            fmpz_mpoly_get_term_exp_ui(e1.data(), p, s1.premier, ctx);
            e0[static_cast<size_t>(unite)] = 1;
            e1[static_cast<size_t>(unite)] = 0;
            // The lexicographic order, the first variable deciding first.
            bool premierEstX0 = false;
            for (size_t i = 0; i < nv; ++i)
                if (e0[i] != e1[i]) {
                    premierEstX0 = e0[i] > e1[i];
                    break;
                }
            lc = p->coeffs + (premierEstX0 ? s0.premier : s1.premier);
        }
        d->echelle[1] = d->echelle[3] = PuissanceDe2(lc);
    }
    return d;
}

CFractionComplexeExacte::PDenominateur CFractionComplexeExacte::DenominateurSur(
    const Denominateur& d, std::shared_ptr<const CFractionExacte> porteur, int unite) {
    auto n = std::make_shared<Denominateur>();
    n->porteur = std::move(porteur);
    n->duNumerateur = true;
    n->unite = unite;
    n->parties[0] = d.parties[0];
    n->parties[1] = d.parties[1];
    n->un = d.un;
    n->constant = d.constant;
    n->constantPuissanceDe2Positive = d.constantPuissanceDe2Positive;
    for (int k = 0; k < 4; ++k) n->echelle[k] = d.echelle[k];
    return n;
}

const fmpz_mpoly_struct* CFractionComplexeExacte::PolynomeDe(const Denominateur& d) { return d.Polynome(); }

int CFractionComplexeExacte::UniteDe(const Denominateur& d) { return d.unite; }

std::shared_ptr<const CFractionExacte> CFractionComplexeExacte::Exacte() const {
    if (!exacte_ || !denominateur_ || !denominateur_->Est(*exacte_)) return nullptr;
    return exacte_;
}

std::shared_ptr<CFractionComplexeExacte> CFractionComplexeExacte::Nouvelle(std::shared_ptr<const CFractionExacte> f,
                                                                          int placement, const CLitteral* j,
                                                                          PDenominateur& garde) {
    if (!DenominateurDeLecture(f, j, garde)) return nullptr;
    return SurDenominateurDeLecture(std::move(f), placement, j, garde);
}

bool CFractionComplexeExacte::DenominateurDeLecture(const std::shared_ptr<const CFractionExacte>& f,
                                                    const CLitteral* j, PDenominateur& garde) {
    CAssertion::CodeCorrect(f != nullptr, CodeAssertion::kPrecondition);
    const int unite = j ? f->GetContexte()->Position(j) : -1;
    // The denominator: the one kept when it is the same polynomial, else described now.
    if (!garde || !garde->Est(*f) || garde->unite != unite) {
        auto d = DecrireDenominateur(f, false, unite);
        if (!d) return false;
        garde = std::move(d);
    }
    return true;
}

std::shared_ptr<CFractionComplexeExacte> CFractionComplexeExacte::SurDenominateurDeLecture(
    std::shared_ptr<const CFractionExacte> f, int placement, const CLitteral* j, const PDenominateur& denominateur) {
    CAssertion::CodeCorrect(f && denominateur && placement >= 0 && placement < 4, CodeAssertion::kPrecondition);
    const int unite = j ? f->GetContexte()->Position(j) : -1;
    CAssertion::CodeCorrect(placement % 2 == 0 || unite >= 0, CodeAssertion::kPrecondition);
    return SurDenominateur(std::move(f), denominateur, placement, unite);
}

std::shared_ptr<CFractionComplexeExacte> CFractionComplexeExacte::SurDenominateur(
    std::shared_ptr<const CFractionExacte> f, const PDenominateur& denominateur, int placement, int unite) {
    const fmpz_mpoly_ctx_struct* ctx = f->GetContexte()->ctx;
    std::shared_ptr<CFractionComplexeExacte> r(new CFractionComplexeExacte());
    Statistiques num[2];
    if (!Statistiques2(f->num, ctx, unite, num)) return nullptr;
    r->denominateur_ = denominateur;
    const Denominateur& d = *denominateur;
    // The engine's fraction: num and den times j^placement (a constant den times -1
    // stays as it is), scaled so that den leads with 1 when that is exact; a den of 1,
    // or a positive power of 2, is left out.
    if (placement == 2 && d.constant) placement = 0;
    double echelle = 1.0;
    bool sansDen = false;
    if (placement == 0 && d.un) {
        sansDen = true;
    } else if (placement == 0 && d.constantPuissanceDe2Positive) {
        sansDen = true;
        echelle = std::ldexp(1.0, -PuissanceDe2(d.Polynome()->coeffs));
    } else if (d.echelle[placement] > 0) {
        echelle = std::ldexp(1.0, -d.echelle[placement]);
    }
    r->exacte_ = std::move(f);
    r->placement_ = placement;
    r->unite_ = unite;
    r->echelle_ = echelle;
    r->sansDenominateur_ = sansDen;
    PartieC a, b, c, e;
    Placer(placement, 0, 1, echelle, a, b);
    if (sansDen) {
        c = Constante(1);
        e = Constante(0);
    } else {
        Placer(placement, 2, 3, echelle, c, e);
    }
    // An empty part is the form 0.
    r->termesNum_[0] = num[0].termes;
    r->termesNum_[1] = num[1].termes;
    Lecteur L{{&num[0], &num[1], &d.parties[0], &d.parties[1]}};
    for (PartieC* p : {&a, &b, &c, &e})
        if (p->source >= 0 && L.S(*p)->termes == 0) *p = Constante(0);
    r->typeFraction = ModuleClasseFractionComplexe::gClasser(L, a, b, c, e);
    r->parties_[0] = a;
    r->parties_[1] = b;
    r->parties_[2] = c;
    r->parties_[3] = e;
    return r;
}

CFractionComplexeExacte::CFractionComplexeExacte(const CFractionComplexeExacte& autre)
    : CFractionComplexe(autre),
      exacte_(autre.exacte_),
      placement_(autre.placement_),
      unite_(autre.unite_),
      echelle_(autre.echelle_),
      sansDenominateur_(autre.sansDenominateur_),
      denominateur_(autre.denominateur_) {
    for (int k = 0; k < 4; ++k) parties_[k] = autre.parties_[k];
    termesNum_[0] = autre.termesNum_[0];
    termesNum_[1] = autre.termesNum_[1];
}

CFractionComplexeExacte::~CFractionComplexeExacte() = default;

PFractionComplexe CFractionComplexeExacte::Clone() const {
    auto copie = std::make_shared<CFractionComplexeExacte>(*this);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    return copie;
}

// ------------------------------------------------------------------------ forms

PFractionFP CFractionComplexeExacte::FractionFP() const {
    if (!exacte_) return nullptr;
    const fmpz_mpoly_ctx_struct* ctx = exacte_->GetContexte()->ctx;
    PolynomeLocal g(ctx);
    {
        Sorties sortie{g.p};
        fmpz_mpoly_set(g.p, exacte_->num, ctx);
        if (placement_ != 0) ProduitParPuissanceDeJ(g.p, placement_, unite_, ctx);
    }
    auto f = std::make_shared<CFractionFP>();
    PFormePolynomiale n = CFractionExacte::Forme(*exacte_->GetContexte(), g.p);
    if (echelle_ != 1.0) n->MultiplierParNombreNonNul(echelle_);
    f->num = std::move(n);
    if (!sansDenominateur_) f->den = denominateur_->Forme(placement_, echelle_);
    return f;
}

PFractionComplexe CFractionComplexeExacte::Formes() const {
    if (!exacte_) return nullptr;
    std::lock_guard<std::mutex> verrou(verrou_);
    if (auto f = formes_.lock()) return f;
    PFractionFP fraction = FractionFP();
    std::shared_ptr<PartiesDenominateur> parties = sansDenominateur_ ? nullptr : denominateur_->Parties(placement_);
    auto f = std::make_shared<CFractionComplexe>(fraction, parties);
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    if (parties) denominateur_->GarderParties(placement_, parties);
    // The forms are the ones this fraction describes.
    CAssertion::CodeCorrect(f->typeFraction == typeFraction, "1611072");
    formes_ = f;
    return f;
}

PFractionComplexe CFractionComplexeExacte::FormesPropres() const {
    if (!exacte_) return nullptr;
    return Formes();
}

void CFractionComplexeExacte::PrendreFormes(const CFractionComplexe& formes) {
    auto copie = [](const PFormePolynomialePartagee& f) { return f ? f->Clone() : nullptr; };
    fpa = copie(formes.fpa);
    fpaMod = copie(formes.fpaMod);
    fpb = copie(formes.fpb);
    fpbMod = copie(formes.fpbMod);
    fpc = copie(formes.fpc);
    fpcMod = copie(formes.fpcMod);
    fpd = copie(formes.fpd);
    fpdMod = copie(formes.fpdMod);
    typeFraction = formes.typeFraction;
    exacte_.reset();
    denominateur_.reset();
    std::lock_guard<std::mutex> verrou(verrou_);
    formes_.reset();
}

void CFractionComplexeExacte::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    if (exacte_) PrendreFormes(*Formes());
    CFractionComplexe::RemplacementLitteraux(litteraux);
}

void CFractionComplexeExacte::Reset() {
    if (exacte_) {
        for (PFormePolynomiale* f : {&fpa, &fpb, &fpaMod, &fpbMod}) *f = std::make_shared<CFormePolynomiale>();
        for (PFormePolynomialePartagee* f : {&fpc, &fpd, &fpcMod, &fpdMod}) *f = std::make_shared<CFormePolynomiale>();
        exacte_.reset();
        denominateur_.reset();
        std::lock_guard<std::mutex> verrou(verrou_);
        formes_.reset();
        return;
    }
    CFractionComplexe::Reset();
}

int64_t CFractionComplexeExacte::TermesPartie(int k) const {
    if (!exacte_) return CFractionComplexe::TermesPartie(k);
    if (k < 0 || k > 3 || typeFraction == 0) return 0;
    const PartieCanonique& p = parties_[k];
    if (p.source < 0) return 1;
    return p.source < 2 ? termesNum_[p.source] : denominateur_->parties[p.source - 2].termes;
}

PFormePolynomialePartagee CFractionComplexeExacte::Partie(int k) const {
    if (!exacte_) return CFractionComplexe::Partie(k);
    return Formes()->Partie(k);
}

PFormePolynomialePartagee CFractionComplexeExacte::PartieModule(int k) const {
    if (!exacte_) return CFractionComplexe::PartieModule(k);
    return Formes()->PartieModule(k);
}

// ------------------------------------------------------------ modulus and argument

void CFractionComplexeExacte::Facteurs(double facteurNum[2], double facteurDen[2]) const {
    // The factors of the parts that take them (a part that no canonical part takes is
    // not summed).
    facteurNum[0] = facteurNum[1] = facteurDen[0] = facteurDen[1] = 0.0;
    for (const PartieCanonique& p : parties_) {
        if (p.source < 0) continue;
        double& f = p.source < 2 ? facteurNum[p.source] : facteurDen[p.source - 2];
        // A source taken twice takes one factor: the classification takes each part once.
        f = p.facteur;
    }
}

std::shared_ptr<CFractionComplexeExacte::SommesGardees> CFractionComplexeExacte::SommesDuNumerateur() const {
    std::lock_guard<std::mutex> verrou(verrou_);
    if (!sommesNumerateur_) sommesNumerateur_ = NouvellesSommes();
    return sommesNumerateur_;
}

void CFractionComplexeExacte::PreparerValeur() const {
    if (!exacte_) return;
    double facteurNum[2], facteurDen[2], somme[2];
    Facteurs(facteurNum, facteurDen);
    if (facteurNum[0] != 0.0 || facteurNum[1] != 0.0)
        SommesDuNumerateur()->Sommes(exacte_->num, *exacte_->GetContexte(), unite_, facteurNum, somme);
    if (facteurDen[0] != 0.0 || facteurDen[1] != 0.0) denominateur_->Sommes(facteurDen, somme);
}

std::vector<double> CFractionComplexeExacte::CalculNumeriqueModuleEtArgument() const {
    if (!exacte_) return CFractionComplexe::CalculNumeriqueModuleEtArgument();
    // The sums of the numerator's parts and of the denominator's, each with the factors
    // of the parts that take them.
    double facteurNum[2], facteurDen[2];
    Facteurs(facteurNum, facteurDen);
    double sommeNum[2] = {0.0, 0.0}, sommeDen[2] = {0.0, 0.0};
    bool numFait = false, denFait = false;
    auto partie = [&](int k) -> double {
        const PartieCanonique& p = parties_[k];
        if (p.source < 0) return p.constante;
        if (p.source < 2) {
            if (!numFait) {
                SommesDuNumerateur()->Sommes(exacte_->num, *exacte_->GetContexte(), unite_, facteurNum, sommeNum);
                numFait = true;
            }
            return sommeNum[p.source];
        }
        if (!denFait) {
            denominateur_->Sommes(facteurDen, sommeDen);
            denFait = true;
        }
        return sommeDen[p.source - 2];
    };
    return ModuleEtArgument(typeFraction, partie);
}

// ------------------------------------------------------------------------ texts

namespace {

// Whether a text that writes every one of these parts whole gives up under the bound:
// one of them, a sum, has more terms than the bound lets be written.
bool UnePartieTropLongue(std::initializer_list<int64_t> termes) {
    const int borne = ModuleTextesBornes::TermesAuPlus();
    if (borne <= 0) return false;
    for (int64_t n : termes)
        if (n > borne) return true;
    return false;
}

} // namespace

std::vector<std::string> CFractionComplexeExacte::TextesFormules() const {
    if (!exacte_) return CFractionComplexe::TextesFormules();
    const int termes = ModuleTextesBornes::TermesAuPlus();
    // Texts without a bound may be as long as the parts: never kept.
    if (termes <= 0) return TextesFormulesFaits();
    const std::size_t termesFormes = CFormePolynomiale::TexteBorne::Termes();
    const std::uint64_t notations = CLitteral::generationNotations.load();
    {
        std::lock_guard<std::mutex> verrou(verrou_);
        if (textesGardes_ && textesGardes_->termes == termes && textesGardes_->termesFormes == termesFormes &&
            textesGardes_->notations == notations)
            return textesGardes_->textes;
    }
    std::vector<std::string> textes = TextesFormulesFaits();
    std::lock_guard<std::mutex> verrou(verrou_);
    textesGardes_ = TextesGardes{termes, termesFormes, notations, textes};
    return textes;
}

std::vector<std::string> CFractionComplexeExacte::TextesFormulesFaits() const {
    // The classes whose texts write their parts whole, in both texts, give both texts
    // up as the forms would, without the forms being made; the same for the
    // numerator's imaginary part of a complex ratio.
    const int64_t a = TermesPartie(0), b = TermesPartie(1), c = TermesPartie(2);
    bool abandon = false;
    switch (typeFraction) {
    case 2: abandon = UnePartieTropLongue({a, c}); break;
    case 3: abandon = UnePartieTropLongue({b, c}); break;
    case 6: abandon = UnePartieTropLongue({b}); break;
    case 7: abandon = UnePartieTropLongue({a}); break;
    case 8: abandon = UnePartieTropLongue({b}); break;
    case 9: abandon = UnePartieTropLongue({a, b}); break;
    default: break;
    }
    if (abandon) return {std::string(), std::string()};
    if (auto laisses = TextesLaissesDeCote()) return *laisses;
    return PartiesEnFormes()->TextesFormules();
}

#define ZANDRUP_DELEGUER(Nom)                                                          \
    std::vector<std::string> CFractionComplexeExacte::Nom() const {                    \
        if (!exacte_) return CFractionComplexe::Nom();                                 \
        return PartiesEnFormes()->Nom();                                               \
    }
ZANDRUP_DELEGUER(TextesFormulesRapportReel)
ZANDRUP_DELEGUER(TextesFormulesRapportImaginaire)
ZANDRUP_DELEGUER(TextesFormulesComplexeSurReel)
ZANDRUP_DELEGUER(TextesFormulesReelSurComplexe)
ZANDRUP_DELEGUER(TextesFormulesComplexeSurComplexe)
ZANDRUP_DELEGUER(TextesFormulesReel)
ZANDRUP_DELEGUER(TextesFormulesImaginaire)
ZANDRUP_DELEGUER(TextesFormulesComplexe)
#undef ZANDRUP_DELEGUER

std::shared_ptr<CPolynome> CFractionComplexeExacte::PartieReelleNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    if (!exacte_) return CFractionComplexe::PartieReelleNumerateur(variable);
    return Formes()->PartieReelleNumerateur(variable);
}

std::shared_ptr<CPolynome> CFractionComplexeExacte::PartieReelleDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    if (!exacte_) return CFractionComplexe::PartieReelleDenominateur(variable);
    return Formes()->PartieReelleDenominateur(variable);
}

std::shared_ptr<CPolynome> CFractionComplexeExacte::PartieImaginaireNumerateur(
    const std::shared_ptr<CLitteral>& variable) const {
    if (!exacte_) return CFractionComplexe::PartieImaginaireNumerateur(variable);
    return Formes()->PartieImaginaireNumerateur(variable);
}

std::shared_ptr<CPolynome> CFractionComplexeExacte::PartieImaginaireDenominateur(
    const std::shared_ptr<CLitteral>& variable) const {
    if (!exacte_) return CFractionComplexe::PartieImaginaireDenominateur(variable);
    return Formes()->PartieImaginaireDenominateur(variable);
}
