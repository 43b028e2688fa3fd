// The gathering of like terms in a sorted sum: on seeded random sums it gives the
// very tree of a plain quadratic gathering kept here as the reference, and keeps the
// sum's value at random values of its literals. The reference tells like terms by
// their values, not by the engine's comparison of trees.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <random>
#include <vector>

#include "ExpAlgTestSupport.h"

using namespace expalg_test;
using namespace NatureExpAlg;
using namespace OperateurExpAlg;

namespace {

// ------------------------------------------------------------ the reference
// The gathering written plainly: each search walks the operands, each removal
// erases at once. Positions count from 0.

struct Couverture {
    int opposeAvant = 0;     // a product met its opposite before the run
    int termeAvant = 0;      // a literal or an opposite met itself before the run
    int termeApres = 0;      // a term met itself after the run
    int produitLong = 0;     // a product of three operands or more met its rest
    int coefficientNul = 0;  // a coefficient came to 0
};

bool EstProduitCoefficient(const CExpAlg& n) {
    return n.operateur == kProduit && !n.operande.empty() && n.operande[0]->nature == kNombre;
}

// The value of a tree from the literals' values, by its own walk.
double Valeur(const CExpAlg& t) {
    if (t.nature == kNombre) return t.nombre;
    if (t.nature == kLitteral) return t.litteral->valeur;
    switch (t.operateur) {
    case kSomme: {
        double v = 0;
        for (const auto& o : t.operande) v += Valeur(*o);
        return v;
    }
    case kOpposee: return -Valeur(*t.operande[0]);
    case kProduit: {
        double v = 1;
        for (const auto& o : t.operande) v *= Valeur(*o);
        return v;
    }
    case kInverse: return 1 / Valeur(*t.operande[0]);
    case kPuissance: return std::pow(Valeur(*t.operande[0]), Valeur(*t.operande[1]));
    case kSin: return std::sin(Valeur(*t.operande[0]));
    default: ADD_FAILURE() << "operator " << t.operateur; return 0;
    }
}

// Random values of the literals, at which like terms are told apart from unlike ones:
// two terms are alike when, without their coefficients, they take the same values at
// every point. The literals keep their own values between two looks.
class Points {
public:
    Points(std::vector<std::shared_ptr<CLitteral>> litteraux, uint32_t graine) : lits(std::move(litteraux)) {
        std::mt19937 g(graine);
        std::uniform_real_distribution<double> v(0.2, 3.0);
        for (int k = 0; k < 5; ++k) {
            std::vector<double> point;
            for (size_t i = 0; i < lits.size(); ++i) point.push_back(g() % 2 ? v(g) : -v(g));
            points.push_back(point);
        }
    }
    // The values, at each point, of the product of t's operands from `premier` on
    // (premier 0: of t itself).
    std::vector<double> Valeurs(const CExpAlg& t, size_t premier) const {
        std::vector<double> propres;
        for (const auto& l : lits) propres.push_back(l->valeur);
        std::vector<double> r;
        for (const auto& point : points) {
            for (size_t i = 0; i < lits.size(); ++i) lits[i]->valeur = point[i];
            double v = 1;
            if (premier == 0) v = Valeur(t);
            else
                for (size_t j = premier; j < t.operande.size(); ++j) v *= Valeur(*t.operande[j]);
            r.push_back(v);
        }
        for (size_t i = 0; i < lits.size(); ++i) lits[i]->valeur = propres[i];
        return r;
    }
    static bool Egales(const std::vector<double>& u, const std::vector<double>& v) {
        for (size_t k = 0; k < u.size(); ++k)
            if (!(std::fabs(u[k] - v[k]) <= 1e-12 * (std::fabs(u[k]) + std::fabs(v[k])))) return false;
        return true;
    }

private:
    std::vector<std::shared_ptr<CLitteral>> lits;
    std::vector<std::vector<double>> points;
};

// A coefficient product p and a term q equal to p without its coefficient.
bool ResteEgal(const Points& pts, const CExpAlg& p, const CExpAlg& q) {
    return Points::Egales(pts.Valeurs(p, 1), pts.Valeurs(q, 0));
}

// Two coefficient products equal but for their coefficients.
bool Semblables(const Points& pts, const CExpAlg& a, const CExpAlg& b) {
    return Points::Egales(pts.Valeurs(a, 1), pts.Valeurs(b, 1));
}

void Effacer(std::vector<PExpAlg>& ops, int k) { ops.erase(ops.begin() + k); }

void GatheringOfReference(CExpAlg& somme, const Points& pts, Couverture& vu) {
    auto& ops = somme.operande;
    // Identical neighbours are doubled, each pair once.
    for (size_t k = 0; k + 1 < ops.size(); ++k) {
        if (!ops[k]->EstIdentiqueA(*ops[k + 1])) continue;
        PExpAlg t = ops[k];
        t->estClassee = false;
        PExpAlg d = ExpProduit(ExpNombre(2.0), t);
        d->estClassee = false;
        ops[k] = d;
        Effacer(ops, static_cast<int>(k + 1));
        somme.estOrdonnee = false;
    }
    somme.OrdonnerOperandes();
    int n = static_cast<int>(ops.size());
    if (n < 2) return;
    // The run of coefficient products, s to e included.
    int s = 0;
    while (s < n && !EstProduitCoefficient(*ops[s])) ++s;
    if (s == n) return;
    int e = s;
    while (e + 1 < n && EstProduitCoefficient(*ops[e + 1])) ++e;
    // Like neighbours in the run fold into the leftmost.
    for (int i = s; i < e;) {
        if (!Semblables(pts, *ops[i], *ops[i + 1])) {
            ++i;
            continue;
        }
        CExpAlg& c = *ops[i]->operande[0];
        c.nombre = NombreReplie(c.nombre + ops[i + 1]->operande[0]->nombre);
        Effacer(ops, i + 1);
        --e;
        --n;
        if (c.nombre == 0) {
            Effacer(ops, i);
            --e;
            --n;
        }
    }
    if (n < 2) return;
    // A single term before or after the run folds into its member.
    int i = s;
    while (i <= e) {
        CExpAlg& p = *ops[i];
        const double c = p.operande[0]->nombre;
        const int m = p.NombreOperandes();
        int q = -1;
        double nouveau = 0;
        bool oppose = false;
        if (m == 2) {
            const CExpAlg& r = *p.operande[1];
            for (int k = 0; k < s && q < 0; ++k)
                if (ops[k]->operateur == kOpposee && ops[k]->operande[0]->EstIdentiqueA(r)) q = k;
            if (q >= 0) {
                nouveau = c - 1;
                oppose = true;
            } else {
                const bool avant = r.nature == kLitteral || r.operateur == kOpposee;
                const int de = avant ? 0 : e + 1;
                const int a = avant ? s : n;
                for (int k = de; k < a && q < 0; ++k)
                    if (ops[k]->EstIdentiqueA(r)) q = k;
                nouveau = c + 1;
            }
        } else {
            for (int k = 0; k < s && q < 0; ++k)
                if (ops[k]->operateur == kOpposee && ResteEgal(pts, p, *ops[k]->operande[0])) q = k;
            if (q >= 0) {
                nouveau = c - 1;
                oppose = true;
            } else {
                for (int k = e + 1; k < n && q < 0; ++k) {
                    if (ops[k]->operateur > kProduit) break;
                    if (ops[k]->operateur < kProduit) ExpAlgErreurFatale(2);
                    if (ResteEgal(pts, p, *ops[k])) q = k;
                }
                nouveau = c + 1;
            }
        }
        if (q < 0) {
            ++i;
            continue;
        }
        if (oppose) ++vu.opposeAvant;
        else if (q < s) ++vu.termeAvant;
        else ++vu.termeApres;
        if (m > 2) ++vu.produitLong;
        p.operande[0]->nombre = NombreReplie(nouveau);
        const bool nul = p.operande[0]->nombre == 0;
        if (nul) ++vu.coefficientNul;
        if (q < s) {
            if (nul) {
                Effacer(ops, i);
                Effacer(ops, q);
                e -= 2;
                n -= 2;
                --i;
            } else {
                Effacer(ops, q);
                --e;
                --n;
            }
            --s;
        } else {
            if (nul) {
                Effacer(ops, q);
                Effacer(ops, i);
                --e;
                n -= 2;
            } else {
                Effacer(ops, q);
                --n;
                ++i;
            }
        }
    }
}

// The cancellation of inverses in a product written plainly, positions from 0.
void CancellationOfReference(CExpAlg& produit) {
    auto& ops = produit.operande;
    int n = static_cast<int>(ops.size());
    int f = 0;
    while (f < n && ops[f]->operateur != kInverse) ++f;
    if (f == n) return;
    int longueur = 0;
    while (f + longueur < n && ops[f + longueur]->operateur == kInverse) ++longueur;
    int p = f;
    for (int t = 0; t < longueur; ++t) {
        const CExpAlg& u = *ops[p]->operande[0];
        int trouve = -1;
        if (u.nature == kLitteral) {
            for (int k = 0; k < f && trouve < 0; ++k)
                if (ops[k]->EstIdentiqueA(u)) trouve = k;
            if (trouve >= 0) {
                Effacer(ops, p);
                Effacer(ops, trouve);
                --f;
                --p;
                n -= 2;
            } else {
                ++p;
            }
        } else {
            int fin = p;
            while (fin + 1 < n && ops[fin + 1]->operateur == kInverse) ++fin;
            for (int k = fin + 1; k < n && trouve < 0; ++k)
                if (ops[k]->EstIdentiqueA(u)) trouve = k;
            if (trouve >= 0) {
                Effacer(ops, trouve);
                Effacer(ops, p);
                n -= 2;
            } else {
                ++p;
            }
        }
    }
}

} // namespace

class CExpAlgReductions : public ExpAlgTest {
protected:
    void SetUp() override {
        ExpAlgTest::SetUp();
        const char* noms[] = {"a", "b", "x", "y"};
        const double valeurs[] = {1.37, -0.61, 2.93, 0.47};
        for (int k = 0; k < 4; ++k) {
            lits_.push_back(Lit(noms[k]));
            lits_.back()->valeur = valeurs[k];
        }
    }

    PExpAlg L(int k) const { return ExpLitteral(lits_[static_cast<size_t>(k)]); }

    // A term without coefficient: a literal, a square, a product of two or three
    // literals, an inverse.
    PExpAlg Monome(std::mt19937& g) const {
        const int k = static_cast<int>(g() % 4);
        const int l = static_cast<int>((k + 1 + g() % 3) % 4);
        switch (g() % 7) {
        case 0:
        case 1: return L(k);
        case 2: return ExpPuissance(L(k), N(2 + static_cast<double>(g() % 2)));
        case 3: return ExpProduit(L(k), L(l));
        case 4: {
            int o = (l + 1) % 4;
            if (o == k) o = (o + 1) % 4;
            return ExpProduit(ExpProduit(L(k), L(l)), L(o));
        }
        case 5: return ExpInverse(L(k));
        default:  // sin 2k and sin 3k sort alike: like terms need not be neighbours
            return ExpFonction(kSin, ExpProduit(N(2 + static_cast<double>(g() % 2)), L(k)), false);
        }
    }

    PExpAlg Terme(std::mt19937& g) const {
        static const double coefs[] = {1, -1, 2, -2, 3, 0.5, -1, 1};
        const double c = coefs[g() % 8];
        switch (g() % 7) {
        case 0: return Monome(g);
        case 1: return ExpOpposee(Monome(g));
        case 2:
        case 3: return ExpProduit(N(c), Monome(g));
        case 4: {  // a coefficient over an opposite, kept as is
            PExpAlg p = Brut(kProduit, {N(c), ExpOpposee(L(static_cast<int>(g() % 4)))});
            p->estOrdonnee = true;
            return p;
        }
        case 5: {  // the opposite of an opposite, kept as is
            PExpAlg o = Brut(kOpposee, {ExpOpposee(L(static_cast<int>(g() % 4)))});
            o->estOrdonnee = true;
            return o;
        }
        default: return ExpOpposee(ExpProduit(N(std::fabs(c) == 1 ? 2 : std::fabs(c)), Monome(g)));
        }
    }

    // The sorted raw sum of `taille` random terms of seed `graine`; `melee`: its
    // operands then shuffled and kept so, as a faulty caller could leave them.
    PExpAlg Somme(uint32_t graine, int taille, bool melee) const {
        std::mt19937 g(graine);
        PExpAlg s = NouveauNoeud(kOperation, kSomme);
        for (int k = 0; k < taille; ++k) {
            PExpAlg t = Terme(g);
            if (t->operateur == kSomme) continue;
            t->estClassee = false;
            s->operande.push_back(t);
        }
        s->estOrdonnee = false;
        s->OrdonnerOperandes();
        if (melee) {
            for (auto& t : s->operande) t->estClassee = true;
            std::shuffle(s->operande.begin(), s->operande.end(), g);
        }
        return s;
    }

    std::vector<std::shared_ptr<CLitteral>> lits_;
};

TEST_F(CExpAlgReductions, GatheringGivesTheTreeOfThePlainGatheringAndKeepsTheValue) {
    Couverture vu;
    int fatals = 0;
    const Points points(lits_, 6029);
    // The sum's value and the sum of its terms' magnitudes, at the literals' own values
    // and at each point.
    const auto valeurs = [&points](const CExpAlg& somme, std::vector<double>& ampleurs) {
        std::vector<double> v = points.Valeurs(somme, 0);
        v.push_back(Valeur(somme));
        ampleurs.assign(v.size(), 0);
        for (const auto& o : somme.operande) {
            std::vector<double> t = points.Valeurs(*o, 0);
            t.push_back(Valeur(*o));
            for (size_t k = 0; k < t.size(); ++k) ampleurs[k] += std::fabs(t[k]);
        }
        return v;
    };
    for (uint32_t graine = 1; graine <= 4000; ++graine) {
        const int taille = graine % 100 == 0 ? 600 : 2 + static_cast<int>(graine % 37);
        const bool melee = graine % 5 == 0;
        PExpAlg entree = Somme(graine, taille, melee);
        if (entree->operande.size() < 2) continue;
        std::vector<double> ampleur;
        const std::vector<double> valeur = valeurs(*entree, ampleur);
        PExpAlg ancien = Somme(graine, taille, melee);
        PExpAlg nouveau = Somme(graine, taille, melee);
        ASSERT_EQ(nouveau->TexteBrut(), entree->TexteBrut());
        // Out of order, a product may meet a term that sorts before the products:
        // both stop there, with the sum as far gathered.
        const int fatalAncien = CodeFatal([&] { GatheringOfReference(*ancien, points, vu); });
        const int fatalNouveau = CodeFatal([&] { nouveau->FactorisationNumeriqueSomme(); });
        ASSERT_EQ(fatalNouveau, fatalAncien) << "seed " << graine;
        if (fatalAncien) ++fatals;
        ASSERT_EQ(nouveau->operande.size(), ancien->operande.size()) << "seed " << graine;
        ASSERT_TRUE(nouveau->EstIdentiqueA(*ancien)) << "seed " << graine << "\n"
                                                     << T(nouveau) << "\n" << T(ancien);
        ASSERT_EQ(nouveau->TexteBrut(), ancien->TexteBrut()) << "seed " << graine;
        if (fatalAncien) continue;
        std::vector<double> ignore;
        const std::vector<double> apres = valeurs(*nouveau, ignore);
        for (size_t k = 0; k < valeur.size(); ++k)
            ASSERT_NEAR(apres[k], valeur[k], 1e-9 * (1 + ampleur[k])) << "seed " << graine << " point " << k;
    }
    // The random sums reach every kind of fold.
    EXPECT_GT(vu.opposeAvant, 0);
    EXPECT_GT(vu.termeAvant, 0);
    EXPECT_GT(vu.termeApres, 0);
    EXPECT_GT(vu.produitLong, 0);
    EXPECT_GT(vu.coefficientNul, 0);
    EXPECT_GT(fatals, 0);
}

TEST_F(CExpAlgReductions, CancellationOfInversesGivesTheTreeOfThePlainOneAndKeepsTheValue) {
    int annules = 0;
    for (uint32_t graine = 1; graine <= 3000; ++graine) {
        const int taille = graine % 100 == 0 ? 500 : 2 + static_cast<int>(graine % 23);
        const bool melee = graine % 3 == 0;
        // Factors: literals, squares, sines, inverses and their inverses, sorted or
        // shuffled.
        const auto produit = [&] {
            std::mt19937 g(graine);
            PExpAlg r = NouveauNoeud(kOperation, kProduit);
            for (int k = 0; k < taille; ++k) {
                const int l = static_cast<int>(g() % 4);
                PExpAlg base;
                switch (g() % 6) {
                case 0: base = ExpPuissance(L(l), N(2)); break;
                case 1: base = ExpFonction(kSin, L(l), false); break;
                case 2:  // 1/x as a factor, so that 1/(1/x) may meet it among the inverses
                    base = NouveauNoeud(kOperation, kInverse);
                    base->operande.push_back(L(l));
                    base->estOrdonnee = true;
                    break;
                default: base = L(l);
                }
                PExpAlg t = base;
                if (g() % 2 == 0) {
                    t = NouveauNoeud(kOperation, kInverse);
                    t->operande.push_back(base);
                    t->estOrdonnee = true;
                }
                t->estClassee = false;
                r->operande.push_back(t);
            }
            r->OrdonnerOperandes();
            if (melee) std::shuffle(r->operande.begin(), r->operande.end(), g);
            return r;
        };
        PExpAlg entree = produit(), ancien = produit(), nouveau = produit();
        ASSERT_EQ(nouveau->TexteBrut(), entree->TexteBrut());
        CancellationOfReference(*ancien);
        nouveau->ReductionProduitOperandesInverses();
        ASSERT_EQ(nouveau->TexteBrut(), ancien->TexteBrut()) << "seed " << graine;
        annules += static_cast<int>(entree->operande.size() - nouveau->operande.size());
        // The value as its sign and the logarithm of its size: long products overflow.
        const auto logarithme = [](const CExpAlg& t, int& negatifs, double& ampleur) {
            double l = 0;
            for (const auto& o : t.operande) {
                const double v = Valeur(*o);
                if (v < 0) ++negatifs;
                l += std::log(std::fabs(v));
                ampleur += std::fabs(std::log(std::fabs(v)));
            }
            return l;
        };
        int negatifsAvant = 0, negatifsApres = 0;
        double ampleur = 0, ignore = 0;
        const double avant = logarithme(*entree, negatifsAvant, ampleur);
        const double apres = logarithme(*nouveau, negatifsApres, ignore);
        ASSERT_EQ(negatifsApres % 2, negatifsAvant % 2) << "seed " << graine;
        ASSERT_NEAR(apres, avant, 1e-9 * (1 + ampleur)) << "seed " << graine;
    }
    EXPECT_GT(annules, 0);
}
