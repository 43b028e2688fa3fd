// The equation checker's verdicts on seeded random networks drawn through the schema,
// held against the test's own nodal solve at three sets of values (the circuit's and
// two others): exact rationals in DC, complex numbers in AC. A law that holds at each
// set is right; one that does not but whose candidate of the sign search holds is wrong
// by that sign (the corrected text the first candidate that holds); any other is wrong,
// with the law that its shape names. The laws: node laws, Ohm's laws, mesh laws, laws
// over definitions of the readings, each written with brackets at random, then each
// with one sign flipped, one term dropped, one term doubled, and one quantity swapped.
// Each is checked inline and on the resolution thread, with the same verdict.
#include "VerificateurLecturesTestSupport.h"

using namespace verificateur_lectures_test;

namespace {

// The nodal analysis of OracleAC.h over exact rationals, for R, E, ammeters and
// voltmeters: the nets' potentials and the elements' currents (a -> b), the ground on 0.
struct ElementExact {
    Type type;
    int a, b;
    Rationnel valeur;
};

bool ResoudreExact(const std::vector<ElementExact>& elements, int nbNoeuds, std::vector<Rationnel>& v,
                   std::vector<Rationnel>& i) {
    const size_t nn = static_cast<size_t>(nbNoeuds);
    std::vector<long> aux(elements.size(), -1);
    size_t n = nn;
    for (size_t k = 0; k < elements.size(); ++k)
        if (elements[k].type == Type::E || elements[k].type == Type::Amperemetre) aux[k] = static_cast<long>(n++);
    std::vector<std::vector<Rationnel>> m(n, std::vector<Rationnel>(n + 1));
    for (size_t k = 0; k < elements.size(); ++k) {
        const ElementExact& e = elements[k];
        const size_t a = static_cast<size_t>(e.a), b = static_cast<size_t>(e.b);
        if (e.type == Type::R) {
            const Rationnel y = Rationnel(1) / e.valeur;
            m[a][a] = m[a][a] + y;
            m[b][b] = m[b][b] + y;
            m[a][b] = m[a][b] - y;
            m[b][a] = m[b][a] - y;
        } else if (aux[k] >= 0) {
            const size_t x = static_cast<size_t>(aux[k]);
            m[a][x] = m[a][x] + Rationnel(1);
            m[b][x] = m[b][x] - Rationnel(1);
            m[x][a] = m[x][a] + Rationnel(1);
            m[x][b] = m[x][b] - Rationnel(1);
            if (e.type == Type::E) m[x][n] = e.valeur;
        }
    }
    for (auto& c : m[0]) c = Rationnel(0);
    m[0][0] = Rationnel(1);
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        while (p < n && m[p][c].EstNul()) ++p;
        if (p == n) return false;
        std::swap(m[p], m[c]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c || m[r][c].EstNul()) continue;
            const Rationnel f = m[r][c] / m[c][c];
            for (size_t k = c; k <= n; ++k) m[r][k] = m[r][k] - f * m[c][k];
        }
    }
    std::vector<Rationnel> x(n);
    for (size_t r = 0; r < n; ++r) x[r] = m[r][n] / m[r][r];
    v.assign(x.begin(), x.begin() + static_cast<long>(nn));
    i.assign(elements.size(), Rationnel(0));
    for (size_t k = 0; k < elements.size(); ++k) {
        const ElementExact& e = elements[k];
        if (e.type == Type::R) i[k] = (v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]) / e.valeur;
        else if (aux[k] >= 0) i[k] = x[static_cast<size_t>(aux[k])];
    }
    return true;
}

// A random network: a spanning tree of `noeuds` nets and a few chords, each branch from
// its net a through an ammeter to an inner net m, then a source or a passive element
// from m to b, with a voltmeter across it.
struct Branche {
    int a, b, m;
    Type type;
    size_t ampere, element, volt;
};

std::vector<Branche> Topologie(std::mt19937& alea, int noeuds, int cordes, const std::vector<Type>& passifs) {
    std::vector<std::pair<int, int>> aretes;
    for (int n = 1; n < noeuds; ++n) aretes.push_back({static_cast<int>(alea() % static_cast<unsigned>(n)), n});
    for (int k = 0; k < cordes; ++k) {
        const int a = static_cast<int>(alea() % static_cast<unsigned>(noeuds)),
                  b = static_cast<int>(alea() % static_cast<unsigned>(noeuds));
        if (a != b) aretes.push_back({std::min(a, b), std::max(a, b)});
    }
    std::vector<Branche> branches;
    int interne = noeuds;
    for (size_t k = 0; k < aretes.size(); ++k) {
        // Sources on branches of the tree only: no loop of sources.
        const bool source = k == 0 || (k + 1 < static_cast<size_t>(noeuds) && alea() % 3 == 0);
        branches.push_back({aretes[k].first, aretes[k].second, interne++,
                            source ? Type::E : passifs[alea() % passifs.size()], 0, 0, 0});
    }
    return branches;
}

// The laws of the network over its terms: a term per branch for its current a -> b and
// for the drop V(m) - V(b) across its element (each the meter's notation with the sign
// that the meter's orientation gives it), and for its element's impedance times its
// current: node laws, Ohm's laws and the mesh laws of the chords closed through the tree.
std::vector<Loi> Lois(const std::vector<Branche>& branches, int noeuds, const std::vector<Terme>& courant,
                      const std::vector<Terme>& chute, const std::vector<Terme>& produit) {
    std::vector<Loi> lois;
    for (int n = 0; n < noeuds; ++n) {
        Loi l;
        for (size_t k = 0; k < branches.size(); ++k) {
            if (branches[k].a == n) l.push_back(courant[k]);
            if (branches[k].b == n) l.push_back({-courant[k].coef, courant[k].texte, 'I'});
        }
        if (l.size() >= 2) lois.push_back(l);
    }
    for (size_t k = 0; k < branches.size(); ++k)
        if (!produit[k].texte.empty()) lois.push_back({chute[k], produit[k]});
    for (size_t c = static_cast<size_t>(noeuds - 1); c < branches.size(); ++c) {
        auto chemin = [&](int n) {
            std::map<size_t, int> p;
            while (n != 0) {
                const Branche& br = branches[static_cast<size_t>(n - 1)];
                p[static_cast<size_t>(n - 1)] += br.b == n ? -1 : 1;
                n = br.b == n ? br.a : br.b;
            }
            return p;
        };
        std::map<size_t, int> compte;
        compte[c] += 1;
        for (auto [k, s] : chemin(branches[c].b)) compte[k] += s;
        for (auto [k, s] : chemin(branches[c].a)) compte[k] -= s;
        Loi l, o;
        for (auto [k, s] : compte) {
            if (s == 0) continue;
            l.push_back({s * chute[k].coef, chute[k].texte, chute[k].genre});
            // The same mesh with the impedances' products for the passive elements.
            o.push_back(produit[k].texte.empty() ? l.back() : Terme{-s * produit[k].coef, produit[k].texte, 'P'});
        }
        if (l.size() >= 2) {
            lois.push_back(l);
            lois.push_back(o);
        }
    }
    return lois;
}

// Each law, then its perturbations: one sign flipped, one term dropped, one term
// doubled, one current swapped for another's.
std::vector<Loi> Perturbations(const Loi& loi, std::mt19937& alea, const std::vector<Terme>& courant) {
    std::vector<Loi> r{loi};
    Loi m = loi;
    m[alea() % m.size()].coef *= -1;
    r.push_back(m);
    if (loi.size() >= 3) {
        m = loi;
        m.erase(m.begin() + static_cast<long>(alea() % m.size()));
        r.push_back(m);
    }
    m = loi;
    Terme& t = m[alea() % m.size()];
    t = {t.coef, "2*" + t.texte, 'N'};
    r.push_back(m);
    for (size_t k = 0; k < m.size(); ++k) {
        if (loi[k].genre != 'I') continue;
        m = loi;
        m[k].texte = courant[alea() % courant.size()].texte;
        r.push_back(m);
        break;
    }
    return r;
}

// Whether a law names a reading (a current or a voltage): one of constants only is
// judged on the circuit's values, by another test.
bool NommeUneLecture(const Loi& l) {
    return std::any_of(l.begin(), l.end(), [](const Terme& t) { return t.genre != 'E'; });
}

} // namespace

TEST_F(VerificateurLectures, DCLawsOfRandomNetworksHaveTheVerdictsOfAnExactNodalSolve) {
    std::mt19937 alea(20270117);
    std::string desaccords;
    for (int essai = 0; essai < 12 && desaccords.empty(); ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int noeuds = 3 + static_cast<int>(alea() % 2);
        const std::vector<Branche> modele = Topologie(alea, noeuds, noeuds == 4 ? 1 : 2, {Type::R});
        std::vector<Branche> branches = modele;
        std::vector<Element> elements;
        auto ajouter = [&](const char* classe, int a, int b, Type t, double valeur) {
            elements.push_back({classe, std::min(a, b), std::max(a, b), t, valeur});
            return elements.size() - 1;
        };
        for (Branche& br : branches) {
            br.ampere = ajouter("CAmperemetre", br.a, br.m, Type::Amperemetre, 0);
            const double valeur = br.type == Type::E ? 1 + static_cast<double>(alea() % 20)
                                                     : static_cast<double>(1 + alea() % 100);
            br.element = ajouter(br.type == Type::E ? "CSourceTension" : "CResistance", br.m, br.b, br.type, valeur);
            br.volt = br.type == Type::E ? 0 : ajouter("CVoltmetre", br.m, br.b, Type::Voltmetre, 0);
        }
        Allumer(elements, false);
        if (HasFatalFailure()) return;
        // A definition over two readings, when two voltmeters read something.
        std::vector<size_t> voltmetres;
        for (const Branche& br : branches)
            if (br.type != Type::E && std::fabs(blocs[br.volt]->GetLitteral()->valeur) > 1e-9) voltmetres.push_back(br.volt);
        std::vector<std::pair<std::string, std::string>> definitions;
        if (voltmetres.size() >= 2) {
            definitions = {{"Q", N(voltmetres[0]) + "/" + N(voltmetres[1])}};
            Allumer(elements, false, definitions);
            if (HasFatalFailure()) return;
        }
        // The three sets of values: the circuit's, then each element's value drawn again.
        std::vector<std::map<std::string, Rationnel>> jeux;
        std::vector<int> sens(elements.size(), 1);
        const int nets = branches.back().m + 1;
        for (int jeu = 0; jeu < 3; ++jeu) {
            std::vector<ElementExact> exacts;
            std::map<std::string, Rationnel> v;
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                const long x = jeu == 0 ? static_cast<long>(e.valeur) : static_cast<long>(1 + alea() % 50);
                exacts.push_back({e.type, e.a, e.b, Rationnel(x)});
                if (e.valeur != 0) v[N(k)] = Rationnel(x);
            }
            std::vector<Rationnel> pot, cour;
            ASSERT_TRUE(ResoudreExact(exacts, nets, pot, cour));
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                if (e.valeur != 0) continue;
                const Rationnel x = e.type == Type::Voltmetre ? pot[static_cast<size_t>(e.a)] - pot[static_cast<size_t>(e.b)]
                                                               : cour[k];
                // The meter's orientation, from the circuit's values.
                if (jeu == 0) sens[k] = (blocs[k]->GetLitteral()->valeur < 0) == (x.Double() < 0) ? 1 : -1;
                v[N(k)] = sens[k] == 1 ? x : -x;
            }
            for (const auto& [notation, texte] : definitions) {
                const auto q = Evaluateur<Rationnel>(texte, v).Tout();
                ASSERT_TRUE(q) << texte;
                v[notation] = *q;
            }
            jeux.push_back(std::move(v));
        }
        // The terms: the oracle's current a -> b and drop m -> b as the meters read them.
        std::vector<Terme> courant, chute, produit;
        for (const Branche& br : branches) {
            const int si = (br.a < br.m ? 1 : -1) * sens[br.ampere];
            courant.push_back({si, N(br.ampere), 'I'});
            if (br.type == Type::E) {
                // The source's e.m.f. is the drop m -> b or its opposite.
                const int se = br.m < br.b ? 1 : -1;
                chute.push_back({se, N(br.element), 'E'});
                produit.push_back({0, "", 'N'});
            } else {
                chute.push_back({(br.m < br.b ? 1 : -1) * sens[br.volt], N(br.volt), 'U'});
                produit.push_back({-si, N(br.element) + "*" + N(br.ampere), 'P'});
            }
        }
        std::vector<Loi> lois = Lois(branches, noeuds, courant, chute, produit);
        if (!definitions.empty()) {
            const size_t a = voltmetres[0], b = voltmetres[1];
            lois.push_back({{1, "Q*" + N(b), 'N'}, {-1, N(a), 'U'}});
            lois.push_back({{1, "Q*(" + N(b) + " + " + N(a) + ")", 'N'}, {-1, N(a) + "*(1 + Q)", 'N'}});
        }
        for (const Loi& loi : lois)
            for (const Loi& l : Perturbations(loi, alea, courant)) {
                const Loi fusion = Fusion(l);
                if (fusion.empty() || !NommeUneLecture(fusion)) continue;
                const std::string texte = Texte(l, alea, true);
                desaccords += Desaccord<Rationnel>(texte, l, jeux, [](const Rationnel& x, const Rationnel& y) {
                    return (x - y).EstNul();
                });
            }
    }
    EXPECT_EQ(desaccords, "");
    // Every kind of verdict was met.
    EXPECT_GT(verifiees, 150);
    EXPECT_GT(signes, 30);
    EXPECT_GT(fausses, 50);
}

TEST_F(VerificateurLectures, ACLawsOfRandomNetworksHaveTheVerdictsOfAComplexNodalSolve) {
    std::mt19937 alea(20270118);
    std::string desaccords;
    for (int essai = 0; essai < 12 && desaccords.empty(); ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int noeuds = 3 + static_cast<int>(alea() % 2);
        std::vector<Branche> branches = Topologie(alea, noeuds, 1, {Type::R, Type::L, Type::C});
        std::vector<Element> elements;
        auto ajouter = [&](const char* classe, int a, int b, Type t, double valeur) {
            elements.push_back({classe, std::min(a, b), std::max(a, b), t, valeur});
            return elements.size() - 1;
        };
        for (Branche& br : branches) {
            br.ampere = ajouter("CAmperemetreSinus", br.a, br.m, Type::Amperemetre, 0);
            const double valeur = br.type == Type::E   ? 1 + static_cast<double>(alea() % 20)
                                  : br.type == Type::R ? 10.0 * (1 + static_cast<double>(alea() % 100))
                                  : br.type == Type::L ? (1 + static_cast<double>(alea() % 200)) / 1000
                                                       : (1 + static_cast<double>(alea() % 100)) / 1e7;
            const char* classe = br.type == Type::E   ? "CSourceTensionSinus"
                                 : br.type == Type::R ? "CResistance"
                                 : br.type == Type::L ? "CInductance"
                                                      : "CCondensateur";
            br.element = ajouter(classe, br.m, br.b, br.type, valeur);
            br.volt = br.type == Type::E ? 0 : ajouter("CVoltmetreSinus", br.m, br.b, Type::Voltmetre, 0);
        }
        Allumer(elements, true);
        if (HasFatalFailure()) return;
        auto pulsation = dynamic_cast<CSchemaAC&>(*schema).GetPulsation();
        const std::string w = pulsation->Notation();
        const Complexe j(0, 1);
        std::vector<std::map<std::string, Complexe>> jeux;
        std::vector<int> sens(elements.size(), 1);
        for (int jeu = 0; jeu < 3; ++jeu) {
            oracle_ac::Reseau reseau;
            reseau.omega = pulsation->valeur() * (jeu == 0 ? 1 : 0.3 + static_cast<double>(alea() % 100) / 40);
            std::map<std::string, Complexe> v{{"j", j}, {w, Complexe(reseau.omega, 0)}};
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                const double x = jeu == 0 ? e.valeur : e.valeur * (0.3 + static_cast<double>(alea() % 100) / 40);
                reseau.Ajouter({e.type, e.a, e.b, x});
                if (e.valeur != 0) v[N(k)] = Complexe(x, 0);
            }
            std::vector<Complexe> pot, cour;
            ASSERT_TRUE(reseau.Resoudre(pot, cour));
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                if (e.valeur != 0) continue;
                const Complexe x = e.type == Type::Voltmetre ? pot[static_cast<size_t>(e.a)] - pot[static_cast<size_t>(e.b)]
                                                              : cour[k];
                if (jeu == 0) {
                    auto l = std::dynamic_pointer_cast<CLitteralComplexe>(blocs[k]->GetLitteral());
                    ASSERT_TRUE(l && l->leModule && l->argument);
                    const Complexe lu = std::polar(l->leModule->valeur, l->argument->valeur);
                    sens[k] = std::abs(lu - x) <= std::abs(lu + x) ? 1 : -1;
                }
                v[N(k)] = static_cast<double>(sens[k]) * x;
            }
            jeux.push_back(std::move(v));
        }
        std::vector<Terme> courant, chute, produit;
        for (const Branche& br : branches) {
            const int si = (br.a < br.m ? 1 : -1) * sens[br.ampere];
            courant.push_back({si, N(br.ampere), 'I'});
            if (br.type == Type::E) {
                chute.push_back({br.m < br.b ? 1 : -1, N(br.element), 'E'});
                produit.push_back({0, "", 'N'});
                continue;
            }
            chute.push_back({(br.m < br.b ? 1 : -1) * sens[br.volt], N(br.volt), 'U'});
            const std::string z = br.type == Type::R   ? N(br.element)
                                  : br.type == Type::L ? "j*" + N(br.element) + "*" + w
                                                       : "1/(j*" + N(br.element) + "*" + w + ")";
            produit.push_back({-si, z + "*" + N(br.ampere), 'P'});
        }
        for (const Loi& loi : Lois(branches, noeuds, courant, chute, produit))
            for (const Loi& l : Perturbations(loi, alea, courant)) {
                const Loi fusion = Fusion(l);
                if (fusion.empty() || !NommeUneLecture(fusion)) continue;
                const std::string texte = Texte(l, alea, true);
                desaccords += Desaccord<Complexe>(texte, l, jeux, [](const Complexe& x, const Complexe& y) {
                    // The values are far from 0 (currents of milliamperes at least): what
                    // is left by rounding is far below 1e-12.
                    return std::abs(x - y) <= 1e-9 * (std::abs(x) + std::abs(y)) + 1e-12;
                });
            }
    }
    EXPECT_EQ(desaccords, "");
    EXPECT_GT(verifiees, 100);
    EXPECT_GT(signes, 20);
    EXPECT_GT(fausses, 30);
}
