// Expression nodes: leaf builders, copies, identity, raw text, and the canonical
// order of operands with its ordering flags.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ExpAlgTestSupport.h"
#include "platform/Thread.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

using CExpAlgNoeud = ExpAlgTest;

TEST_F(CExpAlgNoeud, NumberNodeResetsTheErrorCode) {
    PExpAlg n;
    EXPECT_EQ(ErrExpApres([&] { n = ExpNombre(2.5); }, 7), 1);
    EXPECT_EQ(n->nature, NatureExpAlg::kNombre);
    EXPECT_EQ(n->nombre, 2.5);
    EXPECT_TRUE(n->operande.empty());
    EXPECT_EQ(n->operateur, 0);
    EXPECT_FALSE(n->estClassee);
    EXPECT_FALSE(n->estOrdonnee);
}

TEST_F(CExpAlgNoeud, LiteralNodeIsCheckedAgainstTheCurrentTable) {
    auto absent = std::make_shared<CLitteral>("Q9", 1.0, 0, 1);
    EXPECT_EQ(ExpLitteral(absent), nullptr);
    EXPECT_EQ(errExp, 4);
    // Another object of a notation that the table holds is accepted as it is.
    auto homonyme = std::make_shared<CLitteral>("x", 1.0, 0, 1);
    PExpAlg n = ExpLitteral(homonyme);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->litteral, homonyme);
    EXPECT_EQ(errExp, 1);
    EXPECT_EQ(CodeFatal([] { ExpLitteral(nullptr); }), 3);
}

TEST_F(CExpAlgNoeud, CloneIsDeepAndKeepsLiteralsAndFlags) {
    PExpAlg s = ExpSomme(ExpProduit(N(2), V("x")), V("y"));
    PExpAlg c = s->Clone();
    EXPECT_NE(c.get(), s.get());
    EXPECT_TRUE(c->EstIdentiqueA(*s));
    EXPECT_EQ(s->TexteBrut(), c->TexteBrut());
    EXPECT_EQ(c->Operande(1)->litteral, s->Operande(1)->litteral);
    EXPECT_NE(c->Operande(1).get(), s->Operande(1).get());
    c->Operande(2)->Operande(1)->nombre = 5;
    EXPECT_EQ(T(s), "(y+2*x)");
    EXPECT_EQ(T(c), "(y+5*x)");
}

// The copy that looks at the user's stop: the same deep copy; inside a zone that may
// be stopped, a stop asked for ends a long copy (a short one may end first), outside
// one it does not, nor does it the plain copy.
TEST_F(CExpAlgNoeud, ACopyByStepsEndsAtTheStopInsideAZone) {
    std::vector<PExpAlg> termes;
    for (int k = 0; k < 3000; ++k) termes.push_back(ExpProduit(N(k + 2), ExpPuissance(V("x"), N(k + 2))));
    const PExpAlg longue = ExpSigma(termes);
    PExpAlg c = longue->CloneParPas();
    EXPECT_NE(c.get(), longue.get());
    EXPECT_TRUE(c->EstIdentiqueA(*longue));
    EXPECT_EQ(c->TexteBrut(), longue->TexteBrut());
    bool stop = false;
    platform::SetUserCancelledHook([&stop] { return stop; });
    struct Fin {
        ~Fin() { platform::SetUserCancelledHook(nullptr); }
    } fin;
    stop = true;
    EXPECT_TRUE(longue->CloneParPas()->EstIdentiqueA(*longue));
    bool arretee = false;
    try {
        platform::ZoneArretable zone;
        EXPECT_TRUE(longue->Clone()->EstIdentiqueA(*longue));
        longue->CloneParPas();
    } catch (const platform::ArretDemande&) {
        arretee = true;
    }
    EXPECT_TRUE(arretee);
    stop = false;
    platform::ZoneArretable zone;
    EXPECT_TRUE(longue->CloneParPas()->EstIdentiqueA(*longue));
}

TEST_F(CExpAlgNoeud, IdentityHasNoToleranceAndComparesLiteralObjects) {
    auto homonyme = std::make_shared<CLitteral>("x", 1.0, 0, 1);
    EXPECT_FALSE(V("x")->EstIdentiqueA(*ExpLitteral(homonyme)));
    EXPECT_TRUE(V("x")->EstIdentiqueA(*V("x")));
    PExpAlg somme = ExpNombre(0.1 + 0.2);
    EXPECT_FALSE(somme->EstIdentiqueA(*N(0.3)));
    EXPECT_FALSE(somme->EstLeNombre(0.3));
    PExpAlg moinsZero = ExpOpposee(N(0));
    EXPECT_TRUE(std::signbit(moinsZero->nombre));
    EXPECT_TRUE(moinsZero->EstLeNombre(0));
    EXPECT_TRUE(moinsZero->EstIdentiqueA(*N(0)));
    EXPECT_FALSE(V("x")->EstLeNombre(0));
    PExpAlg deux = Brut(kSomme, {V("a"), V("b")});
    PExpAlg trois = Brut(kSomme, {V("a"), V("b"), V("f")});
    EXPECT_FALSE(deux->EstIdentiqueA(*trois));
    EXPECT_FALSE(deux->EstIdentiqueA(*Brut(kProduit, {V("a"), V("b")})));
    auto vide = std::make_shared<CExpAlg>();
    EXPECT_EQ(CodeFatal([&] { vide->EstIdentiqueA(*std::make_shared<CExpAlg>()); }), 2);
}

TEST_F(CExpAlgNoeud, RawTextShowsFlags) {
    PExpAlg s = ExpSomme(V("R1"), V("R2"));
    EXPECT_EQ(s->TexteBrut(), " [TF: [FT:R1] + [FT:R2] ] ");
    EXPECT_EQ(std::make_shared<CExpAlg>()->TexteBrut(), " [FF: erreur ] ");
    EXPECT_EQ(Brut(kSomme, {})->TexteBrut(), " [FF: erreur ] ");
    EXPECT_EQ(Brut(kOpposee, {V("a")})->TexteBrut(), " [FF:opp [FF:a] ] ");
}

TEST_F(CExpAlgNoeud, FunctionCodesAndJ) {
    EXPECT_FALSE(EstUnOperateurDeFonction(0));
    EXPECT_FALSE(EstUnOperateurDeFonction(5));
    EXPECT_FALSE(EstUnOperateurDeFonction(14));
    EXPECT_TRUE(EstUnOperateurDeFonction(6));
    EXPECT_TRUE(EstUnOperateurDeFonction(13));
    EXPECT_EQ(gNombreJ().get(), gNombreJ().get());
    EXPECT_TRUE(J()->EstLeNombreJ());
}

TEST_F(CExpAlgNoeud, ComparisonOrdersNaturesLiteralsAndOperators) {
    struct Cas {
        PExpAlg a, b;
        int attendu;
    };
    auto puissance = [&](const char* n, double e) { return ExpPuissance(V(n), N(e)); };
    auto fonction = [&](int32_t code) { return Brut(code, {V("a")}); };
    const Cas cas[] = {
        {N(5), N(3), 0},
        {N(5), V("x"), -1},
        {V("x"), N(5), 1},
        {V("x"), Brut(kSomme, {V("a"), V("b")}), -1},
        {V("a"), V("x"), -1},
        {V("x"), V("a"), 1},
        {V("x"), V("x"), 0},
        {Brut(kSomme, {V("a"), V("b")}), Brut(kProduit, {V("a"), V("b")}), -1},
        {Brut(kInverse, {V("a")}), puissance("a", 2), -1},
        {fonction(kSin), fonction(kAbs), -1},
        {Brut(kProduit, {V("x"), V("y")}), Brut(kProduit, {V("x"), V("y"), V("g")}), -1},
        {Brut(kProduit, {N(2), V("x")}), Brut(kProduit, {N(3), V("x")}), 0},
        {puissance("x", 2), puissance("x", 3), -1},
        {puissance("x", 3), puissance("y", 2), -1},
        {puissance("y", 2), puissance("x", 3), 1},
    };
    for (size_t k = 0; k < std::size(cas); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cas[k].a->Comparaison(*cas[k].b), cas[k].attendu);
    }
    // Two distinct objects of equal IDs: the receiver comes after, both ways.
    auto autre = std::make_shared<CLitteral>("x", 1.0, 0, 1);
    autre->ID = Lit("x")->ID;
    EXPECT_EQ(V("x")->Comparaison(*ExpLitteral(autre)), 1);
    EXPECT_EQ(ExpLitteral(autre)->Comparaison(*V("x")), 1);
}

TEST_F(CExpAlgNoeud, OrderingInsertsOnlyUnclassedOperands) {
    // Three fresh literals c, b, a end as a, b, c, all classed.
    PExpAlg p = Brut(kProduit, {V("f"), V("b"), V("a")});
    p->OrdonnerOperandes();
    EXPECT_EQ(T(p), "a*b*f");
    EXPECT_TRUE(p->estOrdonnee);
    for (const auto& o : p->operande) EXPECT_TRUE(o->estClassee);

    // Already ordered: nothing moves, even out of order.
    PExpAlg q = Brut(kProduit, {V("g"), V("a")});
    q->estOrdonnee = true;
    q->OrdonnerOperandes();
    EXPECT_EQ(T(q), "g*a");

    // A single operand: untouched, flags left false.
    PExpAlg f = Brut(kProduit, {V("a")});
    f->OrdonnerOperandes();
    EXPECT_FALSE(f->estOrdonnee);
    EXPECT_FALSE(f->Operande(1)->estClassee);

    // Classed operands keep their relative order; the new one goes by bisection.
    PExpAlg t = V("t");
    PExpAlg s0 = V("s");
    t->estClassee = s0->estClassee = true;
    PExpAlg r = Brut(kProduit, {t, s0, V("y")});
    r->OrdonnerOperandes();
    EXPECT_EQ(T(r), "t*s*y");

    // A number lands first.
    PExpAlg s = Brut(kProduit, {V("a"), V("b")});
    s->OrdonnerOperandes();
    s->estOrdonnee = false;
    s->operande.push_back(N(3));
    s->OrdonnerOperandes();
    EXPECT_EQ(T(s), "3*a*b");
}

// Many operands classed at once, new ones in a random order or already in order, after
// classed ones in order or not (as literals renumbered leave them): each goes where a
// bisection among those before it puts it, as the test's own insertion does.
TEST_F(CExpAlgNoeud, ManyOperandsGoWhereABisectionPutsThem) {
    std::mt19937 alea(1729);
    // Four literals first, then products that come after every literal.
    auto terme = [&](int i) {
        static const char* const kLitteraux[] = {"b", "f", "s", "y"};
        if (i < 4) return V(kLitteraux[i]);
        return Brut(kProduit, {ExpPuissance(V("a"), N(1 + i % 7)), ExpPuissance(V("b"), N(1 + i / 7 % 5)),
                               ExpPuissance(V("x"), N(1 + i / 35))});
    };
    // The insertion by bisection that the order is defined by.
    auto parBissection = [](std::vector<PExpAlg> classes, const std::vector<PExpAlg>& nouveaux) {
        for (const auto& p : nouveaux) {
            size_t lo = 0, hi = classes.size() + 1;
            while (lo + 1 < hi) {
                const size_t mid = (lo + hi) / 2;
                const int32_t c = p->Comparaison(*classes[mid - 1]);
                if (c == 0) {
                    hi = mid;
                    break;
                }
                (c < 0 ? hi : lo) = mid;
            }
            classes.insert(classes.begin() + static_cast<std::ptrdiff_t>(hi - 1), p);
        }
        std::string t;
        for (const auto& o : classes) t += o->Texte(false) + ";";
        return t;
    };
    struct Cas {
        const char* nom;
        int nouveaux;
        bool enOrdre;
        std::vector<const char*> classes;
    };
    const Cas cas[] = {{"random", 140, false, {}},   {"in order", 140, true, {}},
                       {"few", 5, true, {}},         {"after classed in order", 140, true, {"a", "g", "t"}},
                       {"after classed out of order", 140, true, {"a", "t", "g"}},
                       {"few after classed out of order", 3, true, {"t", "a"}},
                       {"random after classed out of order", 140, false, {"t", "a"}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<PExpAlg> nouveaux;
        for (int i = 0; i < c.nouveaux; ++i) nouveaux.push_back(terme(i));
        if (c.enOrdre) {
            // In the order that classing them alone gives.
            PExpAlg s = NouveauNoeud(NatureExpAlg::kOperation, kSomme);
            for (const auto& o : nouveaux) s->operande.push_back(o->Clone());
            s->OrdonnerOperandes();
            nouveaux.clear();
            for (const auto& o : s->operande) {
                nouveaux.push_back(o->Clone());
                nouveaux.back()->estClassee = false;
            }
        } else {
            std::shuffle(nouveaux.begin(), nouveaux.end(), alea);
        }
        std::vector<PExpAlg> classes;
        for (const char* n : c.classes) {
            classes.push_back(V(n));
            classes.back()->estClassee = true;
        }
        PExpAlg s = NouveauNoeud(NatureExpAlg::kOperation, kSomme);
        for (const auto& o : classes) s->operande.push_back(o);
        for (const auto& o : nouveaux) s->operande.push_back(o);
        s->OrdonnerOperandes();
        std::string t;
        for (const auto& o : s->operande) t += o->Texte(false) + ";";
        std::vector<PExpAlg> premiers = classes;
        std::vector<PExpAlg> suite = nouveaux;
        if (premiers.empty() && !suite.empty()) {
            premiers.push_back(suite.front());
            suite.erase(suite.begin());
        }
        EXPECT_EQ(t, parBissection(premiers, suite));
        EXPECT_EQ(s->operande.size(), classes.size() + nouveaux.size());
    }
}
