#pragma once
// What the tests of the components, meters, labels and ground share: a maker of dipole
// models that records what it is asked, the drawing of an element flattened into texts
// of absolute pixel coordinates, and record surgery.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "geometry/CNotationLitteral2D.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "CircuitTestSupport.h"

namespace composants_test {

// One call made to the maker: the method, the literals handed in, the name and flag.
struct Appel {
    std::string methode;
    std::vector<CLitteralPtr> litteraux;
    std::string nom = {};
    bool drapeau = false;
};

// A maker of plain models that records each call; installed for the life of the object.
class FabriqueEspion : public IFabriqueModeles {
public:
    std::vector<Appel> appels;

    CDipoleModelePtr Resistance(const CLitteralPtr& l) override { return Note({"Resistance", {l}}); }
    CDipoleModelePtr Inductance(const CLitteralPtr& l) override { return Note({"Inductance", {l}}); }
    CDipoleModelePtr Condensateur(const CLitteralPtr& l) override { return Note({"Condensateur", {l}}); }
    CDipoleModelePtr Interrupteur(const std::string& nom, bool ferme) override {
        return Note({"Interrupteur", {}, nom, ferme});
    }
    CDipoleModelePtr Diode(const std::string& nom, const CLitteralPtr& seuil) override {
        return Note({"Diode", {seuil}, nom});
    }
    CDipoleModelePtr Voltmetre(const CLitteralPtr& l) override { return Note({"Voltmetre", {l}}); }
    CDipoleModelePtr Amperemetre(const CLitteralPtr& l) override { return Note({"Amperemetre", {l}}); }
    CDipoleModelePtr SourceTension(const CLitteralPtr& l) override { return Note({"SourceTension", {l}}); }
    CDipoleModelePtr SourceCourant(const CLitteralPtr& l) override { return Note({"SourceCourant", {l}}); }
    CDipoleModelePtr SourceTensionCommandee(const CLitteralPtr& g, const std::string& n) override {
        return Note({"SourceTensionCommandee", {g}, n});
    }
    CDipoleModelePtr SourceCourantCommandee(const CLitteralPtr& g, const std::string& n) override {
        return Note({"SourceCourantCommandee", {g}, n});
    }
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Amplificateur(const std::string& nom, const CLitteralPtr& h,
                                                                const CLitteralPtr& b, bool lineaire) override {
        return {Note({"Amplificateur", {h, b}, nom, lineaire}), Nouveau()};
    }
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Transistor(const std::string& nbe, const CLitteralPtr& v,
                                                             const std::string&, const CLitteralPtr& beta,
                                                             int32_t) override {
        return {Note({"Transistor", {v, beta}, nbe}), Nouveau()};
    }
    CDipoleModelePtr PartiePotentiometre(int32_t, const CLitteralPtr& r, const CLitteralPtr& p) override {
        return Note({"PartiePotentiometre", {r, p}});
    }

private:
    static CDipoleModelePtr Nouveau() {
        auto m = std::make_shared<CDipoleModele>();
        m->CreerID();
        return m;
    }
    CDipoleModelePtr Note(Appel a) {
        appels.push_back(std::move(a));
        return Nouveau();
    }
};

class FabriqueInstallee {
public:
    FabriqueInstallee() : fabrique(std::make_shared<FabriqueEspion>()) { IFabriqueModeles::Installer(fabrique); }
    ~FabriqueInstallee() { IFabriqueModeles::Installer(nullptr); }
    std::shared_ptr<FabriqueEspion> fabrique;
};

// A number as the shortest text: 12, -4.5, 12.8.
inline std::string N(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
    return b;
}

inline std::string P(double x, double y) { return "(" + N(x) + "," + N(y) + ")"; }

// One leaf shape of a drawing, at absolute pixel coordinates, and its colour.
struct Trace {
    std::string texte;
    platform::Color couleur;
};

// The drawing flattened in drawing order: "S(x1,y1)-(x2,y2)" for a straight stroke,
// "Q(x1,y1)-(x2,y2)^(cx,cy)" for a quadratic curve, "O(cx,cy)w" an outlined oval of
// width w centred at (cx, cy), "D(cx,cy)w" a filled one, "R(cx,cy)wxh" a rectangle by
// its centre, "T<text>(x,y)size" a text by its centre and baseline, and "N(x,y)" the
// group of a notation (its own position, not its characters).
inline void Aplatir(const platform::Group2D& g, double dx, double dy, std::vector<Trace>& sortie) {
    for (int k = 0; k < g.Count(); ++k) {
        auto o = g.Item(k);
        if (auto n = std::dynamic_pointer_cast<CNotationLitteral2D>(o)) {
            sortie.push_back({"N" + P(n->X() + dx, n->Y() + dy), platform::Color()});
        } else if (auto sg = std::dynamic_pointer_cast<platform::Group2D>(o)) {
            Aplatir(*sg, dx + sg->X(), dy + sg->Y(), sortie);
        } else if (auto c = std::dynamic_pointer_cast<platform::CurveShape>(o)) {
            std::string t = (c->Order == 0 ? "S" : "Q") + P(c->X() + dx, c->Y() + dy) + "-" + P(c->X2 + dx, c->Y2 + dy);
            if (c->Order == 1) t += "^" + P(c->ControlX(0) + dx, c->ControlY(0) + dy);
            sortie.push_back({t, c->BorderColor});
        } else if (auto ov = std::dynamic_pointer_cast<platform::OvalShape>(o)) {
            const bool plein = ov->Fill > 0;
            sortie.push_back({std::string(plein ? "D" : "O") + P(ov->X() + dx, ov->Y() + dy) + N(ov->Width),
                              plein ? ov->FillColor : ov->BorderColor});
        } else if (auto r = std::dynamic_pointer_cast<platform::RectShape>(o)) {
            sortie.push_back({"R" + P(r->X() + dx, r->Y() + dy) + N(r->Width) + "x" + N(r->Height), r->BorderColor});
        } else if (auto s = std::dynamic_pointer_cast<platform::StringShape>(o)) {
            sortie.push_back({"T" + s->Text + P(s->X() + dx, s->Y() + dy) + N(s->TextSize), s->FillColor});
        } else {
            sortie.push_back({"?", platform::Color()});
        }
    }
}

inline std::vector<Trace> Traces(const platform::Group2D& g) {
    std::vector<Trace> t;
    Aplatir(g, g.X(), g.Y(), t);
    return t;
}

// The texts of the drawing, in order.
inline std::vector<std::string> Figure(const platform::Group2D& g) {
    std::vector<std::string> r;
    for (const auto& t : Traces(g)) r.push_back(t.texte);
    return r;
}

// The record text with the Long that follows the first occurrence of `apres` (a text
// of the record, such as a class ID) and `saut` further bytes replaced by v.
inline std::string RemplacerLong(std::string enregistrement, const std::string& apres, size_t saut, int32_t v) {
    const size_t i = enregistrement.find(apres);
    if (i == std::string::npos) return enregistrement;
    const size_t p = i + apres.size() + saut;
    for (int k = 0; k < 4; ++k)
        enregistrement[p + static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(v) >> (24 - 8 * k)) & 0xFF);
    return enregistrement;
}

} // namespace composants_test
