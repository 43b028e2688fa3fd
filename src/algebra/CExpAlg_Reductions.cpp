// The reductions of a sorted sum or product: opposites and inverses cancelled, like
// terms and like factors gathered with their numeric coefficients and exponents.
#include "algebra/CExpAlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlgInterne.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Thread.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;
using namespace CExpAlgInterne;

namespace {

// A coefficient product: a product whose first factor is a number.
bool EstProduitCoefficient(const CExpAlg& n) {
    return n.operateur == kProduit && !n.operande.empty() && n.operande[0]->nature == kNombre;
}

// The first run of operands of operator `operateur` among the n first operands of a
// sorted operation: its position and its length; false when there is none.
bool PremiereSuite(CExpAlg& e, int n, int32_t operateur, int& debut, int& longueur) {
    debut = 1;
    while (debut <= n && Op(e, debut)->operateur != operateur) ++debut;
    if (debut > n) return false;
    longueur = 0;
    while (debut + longueur <= n && Op(e, debut + longueur)->operateur == operateur) ++longueur;
    return true;
}

} // namespace

// ------------------------------------------------------ sums: cancellation

void CExpAlg::ReductionSommeOperandesOpposes() {
    int n = NombreOperandes();
    int p = 0, k = 0;
    if (!PremiereSuite(*this, n, kOpposee, p, k)) return;
    int i = p;
    while (k > 0) {
        if (k % 64 == 0) platform::CederOuArreter();
        const CExpAlg& x = *Op(*this, i)->operande[0];
        int trouve = 0;
        if (x.nature == kLitteral) {
            for (int j = 1; j < p; ++j)
                if (Op(*this, j)->EstIdentiqueA(x)) {
                    trouve = j;
                    break;
                }
            if (trouve) {
                Retirer(*this, i);
                Retirer(*this, trouve);
                --i;
                --p;
                n -= 2;
            } else {
                ++i;
            }
        } else {
            for (int j = i + k; j <= n; ++j)
                if (Op(*this, j)->EstIdentiqueA(x)) {
                    trouve = j;
                    break;
                }
            if (trouve) {
                Retirer(*this, trouve);
                Retirer(*this, i);
                n -= 2;
            } else {
                ++i;
            }
        }
        --k;
    }
}

// -------------------------------------------------- sums: like terms gathered

namespace {

// The part of a term that must match: its operands from the second on, for a
// coefficient product P of size m, against a product Q of size m - 1.
bool ResteEgalProduit(const CExpAlg& p, const CExpAlg& q) {
    if (q.operateur != kProduit || q.operande.size() + 1 != p.operande.size()) return false;
    for (size_t j = 0; j < q.operande.size(); ++j)
        if (!q.operande[j]->EstIdentiqueA(*p.operande[j + 1])) return false;
    return true;
}

// Two coefficient products of the same size whose operands from the second on match.
bool Semblables(const CExpAlg& a, const CExpAlg& b) {
    if (a.operande.size() != b.operande.size()) return false;
    for (size_t j = 1; j < a.operande.size(); ++j)
        if (!a.operande[j]->EstIdentiqueA(*b.operande[j])) return false;
    return true;
}

// Phase 1: identical neighbours are doubled, each pair once: the term after a pair is
// next compared with its own right neighbour (three like terms give 2x and x). The
// operands are moved once, so that a long sum costs one pass. The number of operands
// left.
int DoublerLesVoisinsIdentiques(CExpAlg& somme) {
    auto& ops = somme.operande;
    const size_t n = ops.size();
    size_t ecrit = 0;
    for (size_t lu = 0; lu < n; ++ecrit) {
        if (lu % 64 == 63) platform::CederOuArreter();
        if (lu + 1 < n && ops[lu]->EstIdentiqueA(*ops[lu + 1])) {
            PExpAlg terme = std::move(ops[lu]);
            terme->estClassee = false;
            PExpAlg double_ = ExpProduit(ExpNombre(2.0), std::move(terme));
            double_->estClassee = false;
            ops[ecrit] = std::move(double_);
            somme.estOrdonnee = false;
            lu += 2;
        } else {
            if (ecrit != lu) ops[ecrit] = std::move(ops[lu]);
            ++lu;
        }
    }
    ops.resize(ecrit);
    return static_cast<int>(ecrit);
}

// Phase 3: the start s of the run of coefficient products among the n operands;
// false when there is none. Its end is found by the next phase, in the same walk.
bool DebutDesProduitsCoefficients(CExpAlg& somme, int n, int& s) {
    s = 1;
    while (s <= n && !EstProduitCoefficient(*Op(somme, s))) ++s;
    return s <= n;
}

// Phase 4: like neighbours within the run from s fold into the leftmost; a coefficient
// that comes to 0 takes both away, and the term after them starts anew. The run ends
// before the first operand that is not a coefficient product; its end e, once
// gathered, and the number of operands follow. One pass: the operands kept are moved
// once.
void ReplierLesProduitsSemblables(CExpAlg& somme, int s, int& e, int& n) {
    auto& ops = somme.operande;
    size_t ecrit = static_cast<size_t>(s - 1);
    bool tenu = false;  // ops[ecrit] holds the product that gathers its like neighbours
    size_t lu = static_cast<size_t>(s - 1);
    // The operands from lu on are not yet moved: the test of the run reads them as given.
    for (; lu < static_cast<size_t>(n) && EstProduitCoefficient(*ops[lu]); ++lu) {
        if (lu % 64 == 63) platform::CederOuArreter();
        if (tenu && Semblables(*ops[ecrit], *ops[lu])) {
            CExpAlg& coef = *ops[ecrit]->operande[0];
            coef.nombre = NombreReplie(coef.nombre + ops[lu]->operande[0]->nombre);
            ops[lu].reset();
            if (coef.nombre == 0) {
                ops[ecrit].reset();
                tenu = false;
            }
            continue;
        }
        if (tenu) ++ecrit;
        if (ecrit != lu) ops[ecrit] = std::move(ops[lu]);
        tenu = true;
    }
    if (tenu) ++ecrit;
    e = static_cast<int>(lu);
    const size_t retires = static_cast<size_t>(e) - ecrit;
    if (retires == 0) return;
    ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(ecrit), ops.begin() + e);
    e -= static_cast<int>(retires);
    n -= static_cast<int>(retires);
}

// ---------------------------------------------- structural hash of a subtree

// Two identical trees (EstIdentiqueA) hash alike: numbers by value (0 and -0 alike),
// literals by object, operations by operator, size and operands in order.
uint64_t Melanger(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
uint64_t Combiner(uint64_t h, uint64_t v) { return Melanger(h ^ Melanger(v + 0x9e3779b97f4a7c15ULL)); }

uint64_t GraineOperation(const CExpAlg& n) {
    return Combiner(Combiner(kOperation, static_cast<uint64_t>(n.operateur)), n.operande.size());
}
// The seed of a run of operands taken alone, of `taille` operands.
uint64_t GraineSuite(size_t taille) { return Combiner(0x5175697465ULL, taille); }

uint64_t Empreinte(const CExpAlg& n) {
    switch (n.nature) {
    case kNombre: {
        const double x = n.nombre == 0 ? 0.0 : n.nombre;
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return Combiner(kNombre, bits);
    }
    case kLitteral: return Combiner(kLitteral, reinterpret_cast<uintptr_t>(n.litteral.get()));
    case kOperation: {
        CDepassementPile::Garde garde;
        uint64_t h = GraineOperation(n);
        for (const PExpAlg& o : n.operande) h = Combiner(h, Empreinte(*o));
        return h;
    }
    default: return Combiner(static_cast<uint64_t>(n.nature), 0);
    }
}

// The hash of the operands of n from the (0-based) `de` on, as a run of their own: the
// rest of a coefficient product hashes as the operands of the product it must match.
uint64_t EmpreinteSuite(const CExpAlg& n, size_t de) {
    uint64_t h = GraineSuite(n.operande.size() - de);
    for (size_t k = de; k < n.operande.size(); ++k) h = Combiner(h, Empreinte(*n.operande[k]));
    return h;
}

// Both hashes of a product, the node's and its operands' as a run, in one walk.
void EmpreintesProduit(const CExpAlg& t, uint64_t& noeud, uint64_t& suite) {
    noeud = GraineOperation(t);
    suite = GraineSuite(t.operande.size());
    for (const PExpAlg& o : t.operande) {
        const uint64_t h = Empreinte(*o);
        noeud = Combiner(noeud, h);
        suite = Combiner(suite, h);
    }
}

// Positions of candidate terms by hash, each key's positions in increasing order. A
// search gives the first position still present that the test accepts; the removed
// positions at the head of a key are skipped once for all.
class CIndexTermes {
public:
    void Ajouter(uint64_t cle, int position) { entrees_.emplace_back(cle, position); }
    bool Vide() const { return entrees_.empty(); }
    void Fermer() {
        std::sort(entrees_.begin(), entrees_.end());
        saut_.assign(entrees_.size(), 0);
    }
    // The first position of key `cle` from `plancher` and below `limite`, not removed,
    // that `convient` accepts; -1 when there is none. The floor of the searches of one
    // index never goes down: what lies below it is skipped once for all.
    template <class Test>
    int Premier(uint64_t cle, const std::vector<char>& retire, int plancher, int limite,
                Test convient) {
        const auto debut = std::lower_bound(entrees_.begin(), entrees_.end(),
                                            std::pair<uint64_t, int>(cle, -1));
        if (debut == entrees_.end() || debut->first != cle) return -1;
        const size_t b = static_cast<size_t>(debut - entrees_.begin());
        size_t k = b + saut_[b];
        while (k < entrees_.size() && entrees_[k].first == cle &&
               (retire[static_cast<size_t>(entrees_[k].second)] || entrees_[k].second < plancher))
            ++k;
        saut_[b] = static_cast<uint32_t>(k - b);
        for (; k < entrees_.size() && entrees_[k].first == cle; ++k) {
            const int position = entrees_[k].second;
            if (position >= limite) break;
            if (!retire[static_cast<size_t>(position)] && convient(position)) return position;
        }
        return -1;
    }

private:
    std::vector<std::pair<uint64_t, int>> entrees_;
    std::vector<uint32_t> saut_;  // at a key's first entry: its head removed or below the floor
};

// The removed operands leave the sum in one pass when this goes out of scope, also
// when a stop unwinds the gathering: the sum is then as far gathered as it went.
class CRetraitDiffere {
public:
    CRetraitDiffere(std::vector<PExpAlg>& ops, std::vector<char>& retire)
        : ops_(ops), retire_(retire) {}
    ~CRetraitDiffere() {
        size_t ecrit = 0;
        for (size_t lu = 0; lu < ops_.size(); ++lu) {
            if (retire_[lu]) continue;
            if (ecrit != lu) ops_[ecrit] = std::move(ops_[lu]);
            ++ecrit;
        }
        ops_.resize(ecrit);
    }
    CRetraitDiffere(const CRetraitDiffere&) = delete;
    CRetraitDiffere& operator=(const CRetraitDiffere&) = delete;

private:
    std::vector<PExpAlg>& ops_;
    std::vector<char>& retire_;
};

// Phase 5: a single term before or after the run s..e folds into its member; a
// coefficient that comes to 0 takes both away. For the coefficient product p = c r
// of the run, in order, the term is the first of: the opposite of r before the run,
// which takes 1 from c; or else r itself, which adds 1 to c, before the run when r
// is a literal or an opposite and after it otherwise (r is the second operand when
// p has two, the product of the others when it has more; such a product is looked
// for only among the products that open the terms after the run).
// The candidates are indexed once by hash; the terms folded in are marked and leave
// the sum together at the end, so that a long sum costs n log n.
void ReplierLesTermesIsoles(CExpAlg& somme, int s, int e, int n) {
    auto& ops = somme.operande;
    const int debutSuite = s - 1, finSuite = e;  // the run, 0-based: [debutSuite, finSuite)
    if (debutSuite == 0 && finSuite == n) return;
    CIndexTermes avant, avantOpposes, avantOpposesProduits, apres, apresProduits;
    std::vector<int> apresNonProduits;  // positions after the run of terms not products
    for (int k = 0; k < debutSuite; ++k) {
        if (k % 64 == 63) platform::CederOuArreter();
        const CExpAlg& t = *ops[static_cast<size_t>(k)];
        if (t.operateur != kOpposee) {
            avant.Ajouter(Empreinte(t), k);
            continue;
        }
        const CExpAlg& u = *t.operande[0];
        uint64_t hu = 0, su = 0;
        if (u.operateur == kProduit) {
            EmpreintesProduit(u, hu, su);
            avantOpposesProduits.Ajouter(su, k);
        } else {
            hu = Empreinte(u);
        }
        avantOpposes.Ajouter(hu, k);
        avant.Ajouter(Combiner(GraineOperation(t), hu), k);
    }
    for (int k = finSuite; k < n; ++k) {
        if (k % 64 == 63) platform::CederOuArreter();
        const CExpAlg& t = *ops[static_cast<size_t>(k)];
        if (t.operateur == kProduit) {
            uint64_t ht = 0, st = 0;
            EmpreintesProduit(t, ht, st);
            apres.Ajouter(ht, k);
            apresProduits.Ajouter(st, k);
        } else {
            apres.Ajouter(Empreinte(t), k);
            apresNonProduits.push_back(k);
        }
    }
    for (CIndexTermes* index : {&avant, &avantOpposes, &avantOpposesProduits, &apres, &apresProduits})
        index->Fermer();

    std::vector<char> retire(ops.size(), 0);
    CRetraitDiffere retrait(ops, retire);
    size_t premierNonProduit = 0;  // into apresNonProduits: the first still present
    for (int i = debutSuite; i < finSuite; ++i) {
        if ((i - debutSuite) % 64 == 63) platform::CederOuArreter();
        CExpAlg& p = *ops[static_cast<size_t>(i)];
        const double c = p.operande[0]->nombre;
        int q = -1;
        double nouveau = 0;
        if (p.NombreOperandes() == 2) {
            const CExpAlg& r = *p.operande[1];
            const bool avantR = r.nature == kLitteral || r.operateur == kOpposee;
            if (avantOpposes.Vide() && (avantR ? avant : apres).Vide()) continue;
            const uint64_t hr = Empreinte(r);
            q = avantOpposes.Premier(hr, retire, 0, debutSuite, [&](int k) {
                return ops[static_cast<size_t>(k)]->operande[0]->EstIdentiqueA(r);
            });
            if (q >= 0) {
                nouveau = c - 1;
            } else {
                const auto identique = [&](int k) { return ops[static_cast<size_t>(k)]->EstIdentiqueA(r); };
                if (avantR)
                    q = avant.Premier(hr, retire, 0, debutSuite, identique);
                else
                    q = apres.Premier(hr, retire, 0, n, identique);
                nouveau = c + 1;
            }
        } else {
            // Without any product to match, only the fault below is left to see.
            const uint64_t hr = avantOpposesProduits.Vide() && apresProduits.Vide() ? 0 : EmpreinteSuite(p, 1);
            q = avantOpposesProduits.Premier(hr, retire, 0, debutSuite, [&](int k) {
                return ResteEgalProduit(p, *ops[static_cast<size_t>(k)]->operande[0]);
            });
            if (q >= 0) {
                nouveau = c - 1;
            } else {
                // Only the products before the first other term after the run count;
                // a term that sorts before the products there is a program fault.
                while (premierNonProduit < apresNonProduits.size() &&
                       retire[static_cast<size_t>(apresNonProduits[premierNonProduit])])
                    ++premierNonProduit;
                const int limite = premierNonProduit < apresNonProduits.size()
                                       ? apresNonProduits[premierNonProduit]
                                       : n;
                q = apresProduits.Premier(hr, retire, 0, limite, [&](int k) {
                    return ResteEgalProduit(p, *ops[static_cast<size_t>(k)]);
                });
                if (q < 0 && limite < n && ops[static_cast<size_t>(limite)]->operateur < kProduit)
                    ExpAlgErreurFatale(2);
                nouveau = c + 1;
            }
        }
        if (q < 0) continue;
        p.operande[0]->nombre = NombreReplie(nouveau);
        retire[static_cast<size_t>(q)] = 1;
        if (p.operande[0]->nombre == 0) retire[static_cast<size_t>(i)] = 1;
    }
}

} // namespace

void CExpAlg::FactorisationNumeriqueSomme() {
    // Phase 1: identical neighbours are doubled.
    int n = DoublerLesVoisinsIdentiques(*this);
    // Phase 2: the doubled terms go to their places.
    OrdonnerOperandes();
    if (n < 2) return;
    // Phase 3: the run of coefficient products starts at s.
    int s = 0, e = 0;
    if (!DebutDesProduitsCoefficients(*this, n, s)) return;
    // Phase 4: like neighbours within the run, s to e, fold into the leftmost.
    ReplierLesProduitsSemblables(*this, s, e, n);
    if (n < 2) return;
    // Phase 5: a single term before or after the run folds into its member.
    ReplierLesTermesIsoles(*this, s, e, n);
}

// -------------------------------------------------- products: inverses cancelled

// Each inverse 1/u of the first run of inverses, in order, takes away with itself the
// first factor identical to u: before the run when u is a literal; otherwise after
// the inverses that follow it without a break. The factors are indexed once by
// hash; the ones taken away leave the product together at the end.
void CExpAlg::ReductionProduitOperandesInverses() {
    const int n = NombreOperandes();
    int f = 0, longueur = 0;
    if (!PremiereSuite(*this, n, kInverse, f, longueur)) return;
    auto& ops = operande;
    const int debutSuite = f - 1, finSuite = f - 1 + longueur;  // 0-based: [debutSuite, finSuite)
    if (debutSuite == 0 && finSuite == n) return;
    CIndexTermes avant, apres;
    std::vector<int> apresAutres;  // positions after the run of factors not inverses
    for (int k = 0; k < n; ++k) {
        if (k >= debutSuite && k < finSuite) continue;
        if (k % 64 == 63) platform::CederOuArreter();
        const CExpAlg& t = *ops[static_cast<size_t>(k)];
        if (k < debutSuite) {
            avant.Ajouter(Empreinte(t), k);
        } else {
            apres.Ajouter(Empreinte(t), k);
            if (t.operateur != kInverse) apresAutres.push_back(k);
        }
    }
    avant.Fermer();
    apres.Fermer();

    std::vector<char> retire(ops.size(), 0);
    CRetraitDiffere retrait(ops, retire);
    size_t premierAutre = 0;  // into apresAutres: the first still present
    for (int p = debutSuite; p < finSuite; ++p) {
        if ((p - debutSuite) % 64 == 63) platform::CederOuArreter();
        const CExpAlg& u = *ops[static_cast<size_t>(p)]->operande[0];
        const auto identique = [&](int k) { return ops[static_cast<size_t>(k)]->EstIdentiqueA(u); };
        int trouve = -1;
        if (u.nature == kLitteral) {
            if (!avant.Vide()) trouve = avant.Premier(Empreinte(u), retire, 0, debutSuite, identique);
        } else {
            // The inverses after the run that no factor left separates from it follow it.
            while (premierAutre < apresAutres.size() &&
                   retire[static_cast<size_t>(apresAutres[premierAutre])])
                ++premierAutre;
            if (premierAutre < apresAutres.size())
                trouve = apres.Premier(Empreinte(u), retire, apresAutres[premierAutre], n, identique);
        }
        if (trouve < 0) continue;
        retire[static_cast<size_t>(trouve)] = 1;
        retire[static_cast<size_t>(p)] = 1;
    }
}

// ------------------------------------------------ products: like factors gathered

namespace {

bool EstPuissanceDeLitteral(const CExpAlg& n) {
    return n.operateur == kPuissance && n.operande[0]->nature == kLitteral;
}
bool EstInverseDePuissance(const CExpAlg& n) {
    return n.operateur == kInverse && n.operande[0]->operateur == kPuissance;
}
bool EstLitteralDe(const CExpAlg& n, const CLitteral* l) {
    return n.nature == kLitteral && n.litteral.get() == l;
}
bool EstInverseDeLitteralDe(const CExpAlg& n, const CLitteral* l) {
    return n.operateur == kInverse && EstLitteralDe(*n.operande[0], l);
}

} // namespace

void CExpAlg::FactorisationNumeriqueProduit() {
    int n = NombreOperandes();
    // Pass 1: identical neighbours that are literals or inverses are squared.
    int i = 1;
    while (i < n) {
        CExpAlg& a = *Op(*this, i);
        if (!a.EstIdentiqueA(*Op(*this, i + 1))) {
            ++i;
            continue;
        }
        if (a.nature == kLitteral) {
            Op(*this, i) = ExpPuissance(std::move(Op(*this, i)), ExpNombre(2));
        } else if (a.operateur == kInverse) {
            a.operande[0] = ExpPuissance(std::move(a.operande[0]), ExpNombre(2));
        } else {
            ++i;
            continue;
        }
        Retirer(*this, i + 1);
        Op(*this, i)->estClassee = false;
        estOrdonnee = false;
        --n;
    }
    if (n == 1) return;
    // Pass 2: neighbouring powers of one base add their exponents.
    OrdonnerOperandes();
    i = 1;
    while (i < n) {
        CExpAlg& a = *Op(*this, i);
        const CExpAlg& b = *Op(*this, i + 1);
        if (a.operateur == kPuissance && b.operateur == kPuissance &&
            a.operande[0]->EstIdentiqueA(*b.operande[0])) {
            a.operande[1]->nombre += b.operande[1]->nombre;
        } else if (EstInverseDePuissance(a) && EstInverseDePuissance(b) &&
                   a.operande[0]->operande[0]->EstIdentiqueA(*b.operande[0]->operande[0])) {
            a.operande[0]->operande[1]->nombre += b.operande[0]->operande[1]->nombre;
        } else {
            ++i;
            continue;
        }
        Retirer(*this, i + 1);
        --n;
    }
    if (n == 1) return;
    FactorisationNumeriqueExposants();
    OrdonnerOperandes();
    FactorisationNumeriqueExposantsInverses();
    OrdonnerOperandes();
}

void CExpAlg::FactorisationNumeriqueExposants() {
    const int n0 = NombreOperandes();
    int f = 1;
    while (f <= n0 && Op(*this, f)->operateur != kPuissance) ++f;
    if (f > n0) return;
    int g = f;
    while (g < n0 && Op(*this, g + 1)->operateur == kPuissance) ++g;
    for (int p = f; p <= g; ++p) {
        CExpAlg& puissance = *Op(*this, p);
        if (!EstPuissanceDeLitteral(puissance)) continue;
        const CLitteral* l = puissance.operande[0]->litteral.get();
        double& a = puissance.operande[1]->nombre;
        int q = 0;
        for (int k = 1; k < f && !q; ++k) {
            CExpAlg& cand = *Op(*this, k);
            if (EstLitteralDe(cand, l)) {
                // x^a * x
                a += 1;
                q = k;
            } else if (EstInverseDeLitteralDe(cand, l)) {
                // x^a * 1/x
                const int32_t d = ExposantEntier(a - 1);
                if (d < 2) Op(*this, p) = std::move(cand.operande[0]);
                else a -= 1;
                q = k;
            } else if (cand.operateur == kInverse && EstPuissanceDeLitteral(*cand.operande[0]) &&
                       EstLitteralDe(*cand.operande[0]->operande[0], l)) {
                // x^a * 1/x^b. The converted difference decides the case; the
                // exponent kept is the real difference, which a saturated conversion
                // of huge exponents would not give back.
                CExpAlg& interieure = *cand.operande[0];
                double& b = interieure.operande[1]->nombre;
                const int32_t d = ExposantEntier(a - b);
                if (d == 0) continue;
                if (d >= 2) {
                    a -= b;
                } else if (d == 1) {
                    Op(*this, p) = std::move(puissance.operande[0]);
                } else if (d == -1) {
                    PExpAlg q_ = Op(*this, k);
                    q_->operande[0] = std::move(puissance.operande[0]);
                    Op(*this, p) = std::move(q_);
                } else {
                    b -= a;
                    PExpAlg q_ = Op(*this, k);
                    Op(*this, p) = std::move(q_);
                }
                q = k;
            }
        }
        if (!q) continue;
        Op(*this, p)->estClassee = false;
        estOrdonnee = false;
        Retirer(*this, q);
        --f;
        --g;
        --p;
    }
}

void CExpAlg::FactorisationNumeriqueExposantsInverses() {
    const int n0 = NombreOperandes();
    int f = 1;
    while (f <= n0 && !EstInverseDePuissance(*Op(*this, f))) ++f;
    if (f > n0) return;
    int g = f;
    while (g < n0 && EstInverseDePuissance(*Op(*this, g + 1))) ++g;
    for (int p = f; p <= g; ++p) {
        CExpAlg& inverse = *Op(*this, p);
        CExpAlg& puissance = *inverse.operande[0];
        if (puissance.operande[0]->nature != kLitteral) continue;
        const CLitteral* l = puissance.operande[0]->litteral.get();
        double& a = puissance.operande[1]->nombre;
        int q = 0;
        for (int k = 1; k < f && !q; ++k) {
            CExpAlg& cand = *Op(*this, k);
            if (EstLitteralDe(cand, l)) {
                // x * 1/x^a
                const int32_t d = ExposantEntier(a - 1);
                if (d < 2) {
                    PExpAlg x = Op(*this, k);
                    x->estClassee = false;
                    inverse.operande[0] = std::move(x);
                } else {
                    a -= 1;
                }
                q = k;
            } else if (EstInverseDeLitteralDe(cand, l)) {
                // 1/x * 1/x^a
                a += 1;
                q = k;
            }
        }
        if (!q) continue;
        inverse.estClassee = false;
        estOrdonnee = false;
        Retirer(*this, q);
        --f;
        --g;
        --p;
    }
}
