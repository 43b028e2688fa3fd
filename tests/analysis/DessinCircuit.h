#pragma once
// Draws an abstract circuit through a real schema: every net is a vertical wire (a bus)
// at x = 8 n + 2 running the whole height; each two-terminal component has a row of its
// own beside the bus of its first net, wired to both buses by horizontal wires that
// cross the buses between them without joining them; a component of three terminals
// stands in a band of rows to the right of every bus, each terminal routed to its bus
// along a row of its own. Grounds and potential labels have rows of their own too.
// Everything goes in through CSchema's insertions, as a user would draw it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/CEquipotentielle.h"
#include "analysis/CStructure.h"
#include "circuit/CBloc.h"
#include "circuit/CComposant.h"
#include "circuit/CEtiquettePotentiel.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"

namespace dessin_test {

class Dessin {
public:
    explicit Dessin(CSchema& s) : schema(s) {}

    // A two-terminal component: terminal 1 on the smaller net, terminal 2 on the other
    // (both on the same net when a == b).
    std::shared_ptr<CBloc> Dipole(const std::string& classe, int a, int b) {
        auto bloc = Nouveau(classe);
        items.push_back({Item::kDipole, bloc, {a, b}});
        return bloc;
    }
    // A component of three terminals, nets given in terminal order.
    std::shared_ptr<CBloc> Tripole(const std::string& classe, int n1, int n2, int n3) {
        auto bloc = Nouveau(classe);
        items.push_back({Item::kTripole, bloc, {n1, n2, n3}});
        return bloc;
    }
    std::shared_ptr<CBloc> Masse(int net) {
        auto bloc = Nouveau("CMasse");
        items.push_back({Item::kMasse, bloc, {net}});
        return bloc;
    }
    // A ground touching nothing.
    std::shared_ptr<CBloc> MasseSeule() {
        auto bloc = Nouveau("CMasse");
        items.push_back({Item::kMasseSeule, bloc, {}});
        return bloc;
    }
    // A potential label on the bus of the net, or on an empty point beside it.
    std::shared_ptr<CEtiquettePotentiel> Etiquette(int net, bool surLeFil = true) {
        auto bloc = Nouveau(schema.Regime() == 1 ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel");
        items.push_back({surLeFil ? Item::kEtiquette : Item::kEtiquetteVide, bloc, {net}});
        return std::dynamic_pointer_cast<CEtiquettePotentiel>(bloc);
    }
    // A wire touching nothing.
    void FilSeul() { items.push_back({Item::kFilSeul, nullptr, {}}); }

    // Inserts everything; every insertion must succeed. Items share a row of the
    // board when their spans do not overlap; a loop, a three-terminal component and the
    // loose ground or wire take rows of their own.
    void Construire() {
        const int hauteur = Disposer() + 5;
        EXPECT_LT(hauteur, 70);
        Inserer(hauteur);
    }

    // The height that the drawing will take on the board (rows), before anything is
    // inserted; the board has 69.
    int HauteurPrevue() { return Disposer() + 5; }

    CSchema& schema;
    // The rows between two items that do not share one (parts whose symbols reach
    // further above or below their wires want more).
    int pasLignes = 5;

private:
    // Gives every item its row; the last row used.
    int Disposer() {
        ligneSeule = false;
        int nets = 0;
        for (auto& it : items)
            for (int n : it.nets) nets = std::max(nets, n + 1);
        xDroite = X(std::max(nets, 1) - 1) + 6;
        int y = 4;
        std::vector<std::pair<int, int>> occupes;
        auto nouvelleLigne = [&](int pas) {
            y += pas;
            occupes.clear();
        };
        for (auto& it : items) {
            int debut = 0, fin = 0;
            bool seul = false;
            switch (it.type) {
                case Item::kDipole: {
                    const int a = std::min(it.nets[0], it.nets[1]);
                    const int b = std::max(it.nets[0], it.nets[1]);
                    debut = X(a);
                    fin = std::max(X(b), X(a) + 8);
                    seul = a == b;
                    break;
                }
                case Item::kMasse: case Item::kEtiquette: case Item::kEtiquetteVide:
                    debut = X(it.nets[0]);
                    fin = debut + 8;
                    break;
                default:
                    seul = true;
            }
            bool libre = !seul && !occupes.empty();
            for (auto [d, f] : occupes) libre = libre && (fin < d || debut > f);
            if (!libre && !occupes.empty()) nouvelleLigne(std::max(ligneSeule ? 7 : 5, pasLignes));
            ligneSeule = false;
            if (it.type == Item::kTripole) {
                it.y = y;
                y += 25;
                occupes.clear();
                continue;
            }
            it.y = y;
            occupes.push_back({debut, fin});
            if (seul) ligneSeule = true, occupes.push_back({-1000, 1000});
        }
        return y;
    }

    void Inserer(int hauteur) {
        std::set<int> utilises;
        for (auto& it : items)
            for (int n : it.nets) utilises.insert(n);
        for (int n : utilises) Fil(X(n), 1, X(n), hauteur);
        int rangSeul = 0;
        for (auto& it : items) {
            const int yi = it.y;
            switch (it.type) {
                case Item::kDipole: {
                    const int a = std::min(it.nets[0], it.nets[1]);
                    const int b = std::max(it.nets[0], it.nets[1]);
                    Placer(it.bloc, X(a) + 4, yi);
                    Fil(X(a), yi, X(a) + 1, yi);
                    if (a != b) {
                        Fil(X(a) + 7, yi, X(b), yi);
                    } else {
                        Fil(X(a) + 7, yi, X(a) + 7, yi + 3);
                        Fil(X(a) + 7, yi + 3, X(a), yi + 3);
                    }
                    break;
                }
                case Item::kTripole: {
                    const int ya = yi + 10;
                    Placer(it.bloc, xDroite, ya);
                    for (int k = 1; k <= 3; ++k) {
                        auto t = it.bloc->GetBorne(k);
                        const int dx = t->i - xDroite, dy = t->j - ya;
                        const int bus = X(it.nets[static_cast<size_t>(k - 1)]);
                        if (dy < -2) {
                            Fil(t->i, t->j, t->i, yi + k);
                            Fil(t->i, yi + k, bus, yi + k);
                        } else if (dy > 2) {
                            Fil(t->i, t->j, t->i, yi + 16 + k);
                            Fil(t->i, yi + 16 + k, bus, yi + 16 + k);
                        } else if (dx < 0) {
                            Fil(t->i, t->j, bus, t->j);
                        } else {
                            const int xr = xDroite + 5 + k;
                            Fil(t->i, t->j, xr, t->j);
                            Fil(xr, t->j, xr, yi + k);
                            Fil(xr, yi + k, bus, yi + k);
                        }
                    }
                    break;
                }
                case Item::kMasse:
                    Placer(it.bloc, X(it.nets[0]) + 3, yi);
                    Fil(X(it.nets[0]), yi, X(it.nets[0]) + 3, yi);
                    break;
                case Item::kMasseSeule:
                    Placer(it.bloc, xDroite + 20 + 6 * rangSeul++, yi);
                    break;
                case Item::kEtiquette:
                    Placer(it.bloc, X(it.nets[0]), yi);
                    break;
                case Item::kEtiquetteVide:
                    Placer(it.bloc, X(it.nets[0]) + 4, yi);
                    break;
                case Item::kFilSeul:
                    Fil(xDroite + 20 + 6 * rangSeul, yi, xDroite + 24 + 6 * rangSeul, yi);
                    ++rangSeul;
                    break;
            }
        }
    }

    struct Item {
        enum Type { kDipole, kTripole, kMasse, kMasseSeule, kEtiquette, kEtiquetteVide, kFilSeul };
        Type type;
        std::shared_ptr<CBloc> bloc;
        std::vector<int> nets;
        int y = 0;
    };
    static int X(int net) { return 8 * net + 2; }
    std::shared_ptr<CBloc> Nouveau(const std::string& classe) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        EXPECT_NE(bloc, nullptr) << classe;
        return bloc;
    }
    void Placer(const std::shared_ptr<CBloc>& bloc, int x, int y) {
        // The literals are made again now, so that each takes a notation that the
        // schema does not hold yet (they were made before the earlier insertions).
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        EXPECT_TRUE(schema.InsertionElement(bloc)) << bloc->GetClassID() << " at " << x << "," << y;
    }
    void Fil(int x1, int y1, int x2, int y2) {
        auto s = std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2));
        EXPECT_TRUE(schema.InsertionElement(s)) << "wire " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    std::vector<Item> items;
    int xDroite = 0;
    bool ligneSeule = false;
};

// A resistor ladder of `sections` sections on `schema`: the source on node 1, the
// series resistors (every other one on a row), a shunt from each node after the first
// to the ground, and a voltmeter on the last node.
inline void EchelleLue(CSchema& schema, int sections) {
    Dessin d(schema);
    d.Dipole("CSourceTension", 0, 1);
    for (int premier : {2, 1})
        for (int k = premier; k <= sections; k += 2) d.Dipole("CResistance", k, k + 1);
    d.Masse(0);
    for (int k = 1; k <= sections; ++k) d.Dipole("CResistance", k + 1, 0);
    d.Dipole("CVoltmetre", sections + 1, 0);
    d.Construire();
}

} // namespace dessin_test
