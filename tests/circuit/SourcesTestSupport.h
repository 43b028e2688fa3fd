#pragma once
// What the tests of the sources and active components share: a model maker that
// records every call and a flat description of a symbol's shapes that tests compare
// with the coordinates of the design.
#include <memory>
#include <string>
#include <vector>

#include "CircuitTestSupport.h"
#include "circuit/CComposant.h"
#include "circuit/IFabriqueModeles.h"
#include "geometry/CFleche2D.h"
#include "geometry/CNotationLitteral2D.h"
#include "geometry/CSigneMoins2D.h"
#include "geometry/CSignePlus2D.h"
#include "geometry/CSigneSinus2D.h"
#include "geometry/CTriangle2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/CurveShape.h"
#include "platform/OvalShape.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"

namespace sources_test {

// Records each call: the method, the literal objects and the names and flags given.
class FabriqueEspion : public IFabriqueModeles {
public:
    struct Appel {
        std::string methode;
        std::vector<CLitteralPtr> litteraux;
        std::string texte;
        int32_t entier = 0;
        std::vector<int32_t> ids;
    };
    std::vector<Appel> appels;

    CDipoleModelePtr Nouveau() {
        auto m = std::make_shared<CDipoleModele>();
        m->CreerID();
        return m;
    }
    CDipoleModelePtr Un(const std::string& methode, std::vector<CLitteralPtr> l, const std::string& t = "",
                        int32_t n = 0) {
        auto m = Nouveau();
        appels.push_back({methode, std::move(l), t, n, {m->IDmodele}});
        return m;
    }
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Deux(const std::string& methode, std::vector<CLitteralPtr> l,
                                                       const std::string& t, int32_t n) {
        auto a = Nouveau();
        auto b = Nouveau();
        appels.push_back({methode, std::move(l), t, n, {a->IDmodele, b->IDmodele}});
        return {a, b};
    }
    CDipoleModelePtr Resistance(const CLitteralPtr& r) override { return Un("Resistance", {r}); }
    CDipoleModelePtr Inductance(const CLitteralPtr& l) override { return Un("Inductance", {l}); }
    CDipoleModelePtr Condensateur(const CLitteralPtr& c) override { return Un("Condensateur", {c}); }
    CDipoleModelePtr Interrupteur(const std::string& n, bool f) override { return Un("Interrupteur", {}, n, f); }
    CDipoleModelePtr Diode(const std::string& n, const CLitteralPtr& v) override { return Un("Diode", {v}, n); }
    CDipoleModelePtr Voltmetre(const CLitteralPtr& u) override { return Un("Voltmetre", {u}); }
    CDipoleModelePtr Amperemetre(const CLitteralPtr& i) override { return Un("Amperemetre", {i}); }
    CDipoleModelePtr SourceTension(const CLitteralPtr& e) override { return Un("SourceTension", {e}); }
    CDipoleModelePtr SourceCourant(const CLitteralPtr& i) override { return Un("SourceCourant", {i}); }
    CDipoleModelePtr SourceTensionCommandee(const CLitteralPtr& k, const std::string& c) override {
        return Un("SourceTensionCommandee", {k}, c);
    }
    CDipoleModelePtr SourceCourantCommandee(const CLitteralPtr& k, const std::string& c) override {
        return Un("SourceCourantCommandee", {k}, c);
    }
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Amplificateur(const std::string& nom, const CLitteralPtr& h,
                                                                const CLitteralPtr& b, bool lineaire) override {
        return Deux("Amplificateur", {h, b}, nom, lineaire);
    }
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Transistor(const std::string& nomBE, const CLitteralPtr& vt,
                                                             const std::string& nomCE, const CLitteralPtr& beta,
                                                             int32_t type) override {
        return Deux("Transistor", {vt, beta}, nomBE + "|" + nomCE, type);
    }
    CDipoleModelePtr PartiePotentiometre(int32_t partie, const CLitteralPtr& r, const CLitteralPtr& x) override {
        return Un("PartiePotentiometre", {r, x}, "", partie);
    }
};

// Installs a recording maker for the life of the object.
struct FabriqueInstallee {
    std::shared_ptr<FabriqueEspion> f = std::make_shared<FabriqueEspion>();
    FabriqueInstallee() { IFabriqueModeles::Installer(f); }
    ~FabriqueInstallee() { IFabriqueModeles::Installer(nullptr); }
};

inline std::string N(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

inline std::string Segment(const platform::Object2D& o, double dx = 0, double dy = 0) {
    auto& c = dynamic_cast<const platform::CurveShape&>(o);
    return N(c.X() + dx) + "," + N(c.Y() + dy) + "-" + N(c.X2 + dx) + "," + N(c.Y2 + dy);
}

// An arrow's text with its two head strokes in text order (the design does not order them).
inline std::string NormalFleche(const std::string& t) {
    if (t.rfind("F ", 0) != 0) return t;
    std::vector<std::string> mots;
    size_t a = 0;
    for (size_t b; (b = t.find(' ', a)) != std::string::npos; a = b + 1) mots.push_back(t.substr(a, b - a));
    mots.push_back(t.substr(a));
    if (mots.size() == 4 && mots[3] < mots[2]) std::swap(mots[2], mots[3]);
    std::string r;
    for (size_t k = 0; k < mots.size(); ++k) r += (k ? " " : "") + mots[k];
    return r;
}

inline std::vector<std::string> Normal(std::vector<std::string> v) {
    for (auto& t : v) t = NormalFleche(t);
    return v;
}

// One text per shape of the group, in order: "L x1,y1-x2,y2" a line, "O cx,cy d" a
// circle, "R left,top wxh" a rectangle, "F" an arrow (shaft then heads), "V" a triangle
// (its three strokes), "+ x,y", "- x,y" and "S x,y" the signs at their centre, "T text
// y=…" a notation, "Z" a zigzag, "o" a terminal dot.
inline std::vector<std::string> Formes(const platform::Group2D& g) {
    std::vector<std::string> r;
    for (int k = 0; k < g.Count(); ++k) {
        auto o = g.Item(k);
        std::string t;
        if (auto f = std::dynamic_pointer_cast<CFleche2D>(o)) {
            t = "F";
            for (int n = 0; n < f->Count(); ++n) t += " " + Segment(*f->Item(n), o->X(), o->Y());
            t = NormalFleche(t);
        } else if (auto v = std::dynamic_pointer_cast<CTriangle2D>(o)) {
            t = "V";
            for (int n = 0; n < v->Count(); ++n) t += " " + Segment(*v->Item(n), o->X(), o->Y());
        } else if (std::dynamic_pointer_cast<CSignePlus2D>(o)) {
            t = "+ " + N(o->X()) + "," + N(o->Y());
        } else if (std::dynamic_pointer_cast<CSigneMoins2D>(o)) {
            t = "- " + N(o->X()) + "," + N(o->Y());
        } else if (std::dynamic_pointer_cast<CSigneSinus2D>(o)) {
            t = "S " + N(o->X()) + "," + N(o->Y());
        } else if (auto n = std::dynamic_pointer_cast<CNotationLitteral2D>(o)) {
            t = "T ";
            for (int c = 0; c < n->Count(); ++c)
                t += std::dynamic_pointer_cast<platform::StringShape>(n->Item(c))->Text;
            t += " y=" + N(o->Y());
        } else if (std::dynamic_pointer_cast<CZigZag2D>(o)) {
            t = "Z";
        } else if (std::dynamic_pointer_cast<platform::CurveShape>(o)) {
            t = "L " + Segment(*o);
        } else if (auto ov = std::dynamic_pointer_cast<platform::OvalShape>(o)) {
            t = ov->Fill == 100 ? "o" : "O " + N(o->X()) + "," + N(o->Y()) + " " + N(ov->Width);
        } else if (auto re = std::dynamic_pointer_cast<platform::RectShape>(o)) {
            t = "R " + N(o->X() - re->Width / 2) + "," + N(o->Y() - re->Height / 2) + " " + N(re->Width) + "x" +
                N(re->Height);
        } else {
            t = "?";
        }
        r.push_back(t);
    }
    return r;
}

// The notation shape of a drawing, or nullptr.
inline std::shared_ptr<CNotationLitteral2D> Notation(const platform::Group2D& g) {
    for (int k = 0; k < g.Count(); ++k)
        if (auto n = std::dynamic_pointer_cast<CNotationLitteral2D>(g.Item(k))) return n;
    return nullptr;
}

// A component of the schema's class, placed at (x, y), not inserted.
template <typename T>
std::shared_ptr<T> Composant(CSchema& schema, const std::string& classe, int x = 10, int y = 10) {
    auto c = std::dynamic_pointer_cast<T>(schema.NouvelElementSchema(classe));
    if (c != nullptr) c->DeplacerALaPosition(CPosition(x, y));
    return c;
}

// The element read back from the record of another.
template <typename T>
std::shared_ptr<T> Relu(const IStreamObject& o, bool* erreur = nullptr) {
    CObjectStream s(circuit_test::Ecrire(o));
    auto r = std::dynamic_pointer_cast<T>(s.ReadObject(""));
    if (erreur != nullptr) *erreur = s.AnErrorOccurred();
    return r;
}

} // namespace sources_test
