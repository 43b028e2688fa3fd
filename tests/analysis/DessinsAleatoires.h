#pragma once
// Small drawings made at random, as a student's first attempts come: 2 to 5 nets, 2 to
// 7 parts among sources, resistors, coils, capacitors, switches, diodes, meters,
// amplifiers, the transistor, the potentiometer and the controlled sources, each
// controlled source driven by the notation of any part drawn (a meter, a source, a
// resistor, another controlled source, a label) or by a name that nothing holds; parts
// on one net alone (loops), nets that one part alone reaches (dangling parts), a ground
// or none, a loose ground, potential and point labels, a loose wire. Every part goes in
// through the schema as a user would draw it, and the control is typed in the
// component list's way (ChangementProprietes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CBloc.h"
#include "circuit/CEtiquettePotentiel.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSegment.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"

namespace dessins_aleatoires {

// The kinds of part. The linear ones (with their controls) have an oracle of their own
// in the tests that read values.
enum class Sorte { E, I, R, L, C, A, V, K, SU, SI, D, LED, AO, T, P };

inline bool Tripole(Sorte s) { return s == Sorte::AO || s == Sorte::T || s == Sorte::P; }
inline bool Commandee(Sorte s) { return s == Sorte::SU || s == Sorte::SI; }
inline bool Lineaire(Sorte s) { return !Tripole(s) && s != Sorte::D && s != Sorte::LED; }

inline std::string Classe(Sorte s, bool ac) {
    switch (s) {
    case Sorte::E: return ac ? "CSourceTensionSinus" : "CSourceTension";
    case Sorte::I: return ac ? "CSourceCourantSinus" : "CSourceCourant";
    case Sorte::R: return "CResistance";
    case Sorte::L: return "CInductance";
    case Sorte::C: return "CCondensateur";
    case Sorte::A: return ac ? "CAmperemetreSinus" : "CAmperemetre";
    case Sorte::V: return ac ? "CVoltmetreSinus" : "CVoltmetre";
    case Sorte::K: return "CInterrupteur";
    case Sorte::SU: return ac ? "CSourceTensionCommandeeSinus" : "CSourceTensionCommandee";
    case Sorte::SI: return ac ? "CSourceCourantCommandeeSinus" : "CSourceCourantCommandee";
    case Sorte::D: return "CDiode";
    case Sorte::LED: return "CLED";
    case Sorte::AO: return ac ? "CAmpliLineaire" : "CAmpliOp";
    case Sorte::T: return "CTransistor";
    default: return "CPotentiometre";
    }
}

inline char Lettre(Sorte s) {
    static const char* const kLettres = "EIRLCAVKSsDdOTP";
    return kLettres[static_cast<int>(s)];
}

struct Piece {
    Sorte sorte;
    int a = 0, b = 0, c = 0;  // nets of terminals 1, 2 (and 3); for a dipole a <= b
    long long valeur = 0;     // a whole value (a gain for a controlled source)
    // A controlled source: the index of the part whose notation drives it, -1 a name that
    // nothing holds, -2 the control left as drawn.
    int commande = -2;
    std::shared_ptr<CBloc> bloc;
};

// A two-terminal part between nets a <= b, with its value and its control.
inline Piece UnePiece(Sorte sorte, int a, int b, long long valeur = 0, int commande = -2) {
    Piece p;
    p.sorte = sorte;
    p.a = a;
    p.b = b;
    p.valeur = valeur;
    p.commande = commande;
    return p;
}

struct Tirage {
    bool ac = false;
    int nets = 2;
    std::vector<Piece> pieces;
    int masse = -1;         // the ground's net, or -1: none
    bool masseSeule = false;
    bool filSeul = false;
    std::vector<std::pair<int, bool>> etiquettes;  // potential labels: net, on its wire
    std::vector<int> points;                       // point labels' nets
    std::vector<std::pair<std::string, int>> notationsEtiquettes;  // the potential labels on a wire, drawn
    std::string texteCommandes;                    // the controls as typed

    // A one-line account of the drawing, for failure messages.
    std::string Description() const {
        std::ostringstream o;
        o << (ac ? "AC" : "DC") << " nets " << nets << ":";
        for (const auto& p : pieces) {
            o << " " << Lettre(p.sorte) << p.a << "-" << p.b;
            if (Tripole(p.sorte)) o << "-" << p.c;
            if (Commandee(p.sorte)) o << "[" << p.commande << "]";
            if (p.valeur != 0) o << "=" << p.valeur;
        }
        if (masse >= 0) o << " ground " << masse;
        if (masseSeule) o << " loose-ground";
        if (filSeul) o << " loose-wire";
        for (auto [n, fil] : etiquettes) o << " label " << n << (fil ? "" : "'");
        for (int n : points) o << " point " << n;
        return o.str();
    }
};

// Draws the parts of a drawing at random (nothing is inserted yet).
inline Tirage Tirer(std::mt19937& alea, bool avecPoints) {
    auto entier = [&alea](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(alea); };
    Tirage t;
    t.ac = entier(0, 1) == 1;
    t.nets = entier(2, 5);
    const std::vector<Sorte> dc = {Sorte::E,  Sorte::I,  Sorte::R, Sorte::R, Sorte::A,   Sorte::A, Sorte::V,
                                   Sorte::V,  Sorte::SU, Sorte::SI, Sorte::K, Sorte::D,  Sorte::LED,
                                   Sorte::AO, Sorte::T,  Sorte::P,  Sorte::SU, Sorte::SI, Sorte::E};
    const std::vector<Sorte> ac = {Sorte::E, Sorte::I,  Sorte::R,  Sorte::L, Sorte::C, Sorte::A,  Sorte::A,
                                   Sorte::V, Sorte::V,  Sorte::SU, Sorte::SI, Sorte::K, Sorte::AO, Sorte::P,
                                   Sorte::SU, Sorte::SI, Sorte::E, Sorte::R};
    const auto& choix = t.ac ? ac : dc;
    int n = entier(2, 7);
    bool tripole = false;
    for (int k = 0; k < n; ++k) {
        Piece p;
        // One three-terminal part at most, among five parts at most: it takes a band
        // of rows of its own, and the board has 69.
        do {
            p.sorte = choix[static_cast<std::size_t>(entier(0, static_cast<int>(choix.size()) - 1))];
        } while (Tripole(p.sorte) && (tripole || k >= 5));
        if (Tripole(p.sorte)) {
            tripole = true;
            n = std::min(n, 5);
        }
        p.a = entier(0, t.nets - 1);
        p.b = entier(0, t.nets - 1);
        if (Tripole(p.sorte)) {
            p.c = entier(0, t.nets - 1);
        } else if (p.a > p.b) {
            std::swap(p.a, p.b);
        }
        switch (p.sorte) {
        case Sorte::E:
        case Sorte::I: p.valeur = entier(-12, 12); break;
        case Sorte::R: p.valeur = 100 * entier(1, 9); break;
        case Sorte::SU:
        case Sorte::SI: p.valeur = entier(-3, 3); break;
        default: break;
        }
        t.pieces.push_back(p);
    }
    // Most controls name a meter or a source, as the component list asks; some name
    // any part, some a name that nothing holds, some stay as drawn.
    std::vector<int> pilotes;
    for (int k = 0; k < n; ++k) {
        const Sorte s = t.pieces[static_cast<std::size_t>(k)].sorte;
        if (s == Sorte::A || s == Sorte::V || s == Sorte::E || s == Sorte::I) pilotes.push_back(k);
    }
    for (auto& p : t.pieces) {
        if (!Commandee(p.sorte)) continue;
        const int de = entier(0, 19);
        if (de < 13 && !pilotes.empty()) p.commande = pilotes[static_cast<std::size_t>(entier(0, static_cast<int>(pilotes.size()) - 1))];
        else if (de < 16) p.commande = entier(0, n - 1);
        else if (de < 17) p.commande = -1;
        else p.commande = -2;
    }
    // The ground and the labels mostly on a net that a part reaches.
    std::vector<int> touches;
    for (const auto& p : t.pieces) {
        std::vector<int> bornes = {p.a, p.b};
        if (Tripole(p.sorte)) bornes.push_back(p.c);
        for (int net : bornes)
            if (std::find(touches.begin(), touches.end(), net) == touches.end()) touches.push_back(net);
    }
    auto net = [&] {
        if (entier(0, 9) == 0) return entier(0, t.nets - 1);
        return touches[static_cast<std::size_t>(entier(0, static_cast<int>(touches.size()) - 1))];
    };
    const int m = entier(0, 9);
    if (m < 8) t.masse = net();
    t.masseSeule = m == 9;
    t.filSeul = entier(0, 9) == 0;
    for (int e = entier(0, 3) - 1; e > 0; --e) t.etiquettes.push_back({net(), entier(0, 7) != 0});
    if (avecPoints) {
        t.points.push_back(entier(0, t.nets - 1));
        t.points.push_back(entier(0, t.nets - 1));
    }
    return t;
}

// Inserts the drawing into `schema` (of its regime), gives the parts their values and
// types the controls. The point labels stand at the lower ends of their nets' buses.
// False, with nothing inserted, when the drawing would not fit on the board.
inline bool Dessiner(Tirage& t, CSchema& schema) {
    dessin_test::Dessin d(schema);
    d.pasLignes = 7;
    for (auto& p : t.pieces)
        p.bloc = Tripole(p.sorte) ? d.Tripole(Classe(p.sorte, t.ac), p.a, p.b, p.c)
                                  : d.Dipole(Classe(p.sorte, t.ac), p.a, p.b);
    if (t.masse >= 0) d.Masse(t.masse);
    if (t.masseSeule) d.MasseSeule();
    if (t.filSeul) d.FilSeul();
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
    for (auto [net, fil] : t.etiquettes) {
        auto e = d.Etiquette(net, fil);
        if (fil) etiquettes.push_back({e, net});
    }
    if (d.HauteurPrevue() + 3 * static_cast<int>(t.points.size()) >= 70) return false;
    d.Construire();
    t.notationsEtiquettes.clear();
    for (auto& [e, net] : etiquettes)
        if (e && e->GetLitteral()) t.notationsEtiquettes.push_back({e->GetLitteral()->Notation(), net});
    for (auto& p : t.pieces) {
        auto l = p.bloc->GetLitteral();
        if (!l || p.valeur == 0) continue;
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = static_cast<double>(p.valeur);
        else l->valeur = static_cast<double>(p.valeur);
    }
    for (auto& p : t.pieces) {
        if (!Commandee(p.sorte) || p.commande == -2) continue;
        std::string nom = "Z9";
        if (p.commande >= 0) {
            auto l = t.pieces[static_cast<std::size_t>(p.commande)].bloc->GetLitteral();
            nom = l ? l->Notation() : std::string("?");
        }
        std::string texte = p.bloc->Nomenclature();
        texte = texte.substr(0, texte.rfind(ConstantesApp::gTAB) + ConstantesApp::gTAB.size()) + nom;
        bool dessinModifie = false, plusieurs = false, valeur = false;
        // A control that the list refuses is a control the student could not type.
        if (p.bloc->ChangementProprietes(texte, schema, dessinModifie, plusieurs, valeur)) t.texteCommandes += " " + nom;
    }
    if (!t.points.empty()) {
        const int32_t bas = schema.CadreSchema()->bas();
        for (std::size_t k = 0; k < t.points.size(); ++k) {
            const int net = t.points[k];
            auto e = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CEtiquettePoint"));
            if (!e) {
                ADD_FAILURE() << "no point label";
                return true;
            }
            // Two labels on one net stand at two ends of its bus drawn on.
            const int32_t x = 8 * net + 2;
            const int32_t y = bas + 3 + 3 * static_cast<int32_t>(k);
            auto fil = std::make_shared<CSegment>(CPosition(x, bas), CPosition(x, y));
            if (k == 1 && t.points[0] == net) fil = std::make_shared<CSegment>(CPosition(x, bas + 3), CPosition(x, y));
            EXPECT_TRUE(schema.InsertionElement(fil));
            e->DeplacerALaPosition(CPosition(x, y));
            EXPECT_TRUE(schema.InsertionElement(e)) << "label on net " << net;
        }
    }
    return true;
}

// The walks' seed and length, which a longer exploration sets by the environment
// (ZANDRUP_DESSINS_GRAINE, ZANDRUP_DESSINS_ALEATOIRES).
inline unsigned Graine(unsigned defaut) {
    if (const char* g = std::getenv("ZANDRUP_DESSINS_GRAINE")) return static_cast<unsigned>(std::atol(g));
    return defaut;
}
inline int Nombre(int defaut) {
    if (const char* n = std::getenv("ZANDRUP_DESSINS_ALEATOIRES")) return std::atoi(n);
    return defaut;
}

// A drawing that fits, drawn into a new schema of its regime.
inline std::shared_ptr<CSchema> NouveauDessin(std::mt19937& alea, bool avecPoints, Tirage& t) {
    for (;;) {
        t = Tirer(alea, avecPoints);
        std::shared_ptr<CSchema> schema =
            t.ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>();
        if (Dessiner(t, *schema)) return schema;
    }
}

} // namespace dessins_aleatoires
