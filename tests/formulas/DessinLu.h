#pragma once
// What a student reads in a typeset formula, taken from its drawing alone: each leaf by
// the shape it is drawn as (a text at its size and on its base line, an operator by
// its strokes, a bracket by its curve), each fraction, power and root by its node.
// Lecture gives it as one line for the tests' messages; LectureLigne does the same
// for a one-line drawing of which only the shapes are left (a document element);
// ValeurLue evaluates it, the oracle against which the formula-text reader is checked.
//
// The reading is the one a student makes of the picture: a number is digits on the
// line, a decimal point and digits, then an exponent: an e or E followed by digits on
// the line, or by a sign drawn as a character and digits (2.5e-1, 4.7E+2); a name is
// a letter and the letters and lowered digits written against it (R12, drawn R and a
// lowered 1 and 2; a digit on the line after a name begins a number); an operator drawn as strokes stands between two terms; two terms side by side
// are multiplied; a leading minus is allowed at the start of a part or after an
// opening bracket; a function's name (sin, cos, tan, atn, ln, exp, sqrt, abs) applies
// the function to the one factor after it (ln(x) y is y times ln(x)). Anything else is
// not read.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formulas/CFormule2D.h"
#include "formulas/CFormuleExponentielle2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/CFormuleRacine2D.h"
#include "formulas/CParenthese2D.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"

namespace dessin_lu {

// A leaf as drawn: a text (its characters, and 0 on the line, 1 raised, 2 lowered), an
// operator by its strokes, a bracket, a blank, or nothing visible.
struct Feuille {
    enum Genre { Texte, Operateur, Ouvrante, Fermante, Blanc, Rien, Inconnu } genre = Rien;
    std::string c;
    int place = 0;
};

// The operator that one or two straight strokes draw.
inline std::string OperateurDesTraits(const std::vector<const platform::CurveShape*>& traits) {
    auto horizontal = [](const platform::CurveShape* t) { return t->Y() == t->Y2; };
    auto vertical = [](const platform::CurveShape* t) { return t->X() == t->X2; };
    if (traits.size() == 1 && horizontal(traits[0])) return "-";
    if (traits.size() != 2) return "?";
    const auto *a = traits[0], *b = traits[1];
    if (horizontal(a) && horizontal(b)) return "=";
    if ((horizontal(a) && vertical(b)) || (vertical(a) && horizontal(b))) return "+";
    const bool montent = (a->Y2 - a->Y()) * (b->Y2 - b->Y()) < 0;
    if (montent && a->X() == b->X() && a->X2 == b->X2) {
        if (a->Y2 == b->Y2) return ">";
        if (a->Y() == b->Y()) return "<";
        return "*";
    }
    return "?";
}

// The leaf x of a node; its drawing stands in the coordinates of its node's group, in
// which the leaf's box has its top at `haut`.
inline Feuille LireFeuille(const CItemFormule2D& x, double haut) {
    Feuille f;
    if (const auto* p = dynamic_cast<const CParenthese2D*>(&x)) {
        f.genre = p->type == ModuleFormules2D::TypeItemFormule::kParentheseOuvrante ? Feuille::Ouvrante : Feuille::Fermante;
        f.c = p->caractere;
        return f;
    }
    if (const auto* s = dynamic_cast<const platform::StringShape*>(x.rep2D.get())) {
        if (s->Fill == 0 || s->Text.empty()) return f;
        if (s->Text == " ") {
            f.genre = Feuille::Blanc;
            return f;
        }
        f.genre = Feuille::Texte;
        f.c = s->Text;
        const double base = s->Y() - haut;
        if (s->TextSize == 12 && base == 11) f.place = 0;
        else if (s->TextSize == 10 && base == 7) f.place = 1;
        else if (s->TextSize == 10 && base == 13) f.place = 2;
        else f.genre = Feuille::Inconnu;
        return f;
    }
    if (const auto* g = dynamic_cast<const platform::Group2D*>(x.rep2D.get())) {
        std::vector<const platform::CurveShape*> traits;
        for (int i = 0; i < g->Count(); ++i) {
            const auto* t = dynamic_cast<const platform::CurveShape*>(g->Item(i).get());
            if (!t || t->Order != 0) return {Feuille::Inconnu, "", 0};
            traits.push_back(t);
        }
        if (traits.empty()) return f;
        f.genre = Feuille::Operateur;
        f.c = OperateurDesTraits(traits);
        return f;
    }
    f.genre = Feuille::Inconnu;
    return f;
}

inline std::string TexteOperateur(const std::string& c) {
    if (c == "-") return " \u2212 ";
    if (c == "*") return " \u00D7 ";
    return " " + c + " ";
}

// The formula as a student reads it, on one line: texts as they are drawn, a raised
// character after "'", a lowered one after "_", an operator between blanks (" − ",
// " × "), a blank as "~", F{numerator|denominator}, P{base|exponent}, R{radicand}.
inline std::string Lecture(const CFormule2D& f) {
    std::string t;
    for (int32_t i = 1; i <= f.NombreItems(); ++i) {
        const CItemFormule2D& x = *f.GetItem(i);
        auto partie = [&](int32_t k) { return Lecture(static_cast<const CFormule2D&>(*static_cast<const CFormule2D&>(x).GetItem(k))); };
        if (dynamic_cast<const CFormuleFraction2D*>(&x)) t += "F{" + partie(1) + "|" + partie(3) + "}";
        else if (dynamic_cast<const CFormuleExponentielle2D*>(&x)) t += "P{" + partie(1) + "|" + partie(3) + "}";
        else if (dynamic_cast<const CFormuleRacine2D*>(&x)) t += "R{" + partie(2) + "}";
        else if (x.EstUneFormule()) t += "S{" + Lecture(static_cast<const CFormule2D&>(x)) + "}";
        else {
            const Feuille l = LireFeuille(x, x.Haut());
            switch (l.genre) {
            case Feuille::Texte: t += (l.place == 1 ? "'" : l.place == 2 ? "_" : "") + l.c; break;
            case Feuille::Operateur: t += TexteOperateur(l.c); break;
            case Feuille::Ouvrante:
            case Feuille::Fermante: t += l.c; break;
            case Feuille::Blanc: t += "~"; break;
            case Feuille::Rien: break;
            case Feuille::Inconnu: t += "?"; break;
            }
        }
    }
    return t;
}

// The same reading for a drawing of one line of which only the shapes are left: its
// texts and strokes from left to right; a text of size 10 raised when its base line is
// above that of the texts of size 12, lowered when below.
inline std::string LectureLigne(const platform::Object2D& dessin) {
    struct Trace {
        double x;
        std::string lu;
        double base;
        bool petit;
    };
    std::vector<Trace> traces;
    // A group's X and Y move its items: (ox, oy) is the origin of the shape's group.
    std::function<void(const platform::Object2D&, double, double)> parcourir = [&](const platform::Object2D& o, double ox,
                                                                                  double oy) {
        if (const auto* s = dynamic_cast<const platform::StringShape*>(&o)) {
            if (s->Fill == 0 || s->Text.empty()) return;
            traces.push_back({ox + s->X(), s->Text == " " ? "~" : s->Text, oy + s->Y(), s->TextSize == 10});
            return;
        }
        const auto* g = dynamic_cast<const platform::Group2D*>(&o);
        if (!g) return;
        std::vector<const platform::CurveShape*> traits;
        bool queDesTraits = g->Count() > 0;
        for (int i = 0; i < g->Count(); ++i) {
            const auto* t = dynamic_cast<const platform::CurveShape*>(g->Item(i).get());
            if (!t) queDesTraits = false;
            else traits.push_back(t);
        }
        if (queDesTraits && traits.size() == 1 && traits[0]->Order == 1) {
            // A round bracket bows away from the side it opens.
            const auto* t = traits[0];
            traces.push_back({ox + g->X() + std::min(t->X(), t->ControlX(0)), t->ControlX(0) < t->X() ? "(" : ")", 0, false});
            return;
        }
        if (queDesTraits && std::all_of(traits.begin(), traits.end(), [](auto* t) { return t->Order == 0; })) {
            double x = traits[0]->X();
            for (auto* t : traits) x = std::min({x, t->X(), t->X2});
            traces.push_back({ox + g->X() + x, TexteOperateur(OperateurDesTraits(traits)), 0, false});
            return;
        }
        for (int i = 0; i < g->Count(); ++i) parcourir(*g->Item(i), ox + g->X(), oy + g->Y());
    };
    parcourir(dessin, 0, 0);
    std::stable_sort(traces.begin(), traces.end(), [](const Trace& a, const Trace& b) { return a.x < b.x; });
    double ligne = 0;
    for (const Trace& t : traces)
        if (!t.petit && t.lu != "~" && t.lu.front() != ' ' && t.lu != "(" && t.lu != ")") ligne = t.base;
    std::string lu;
    for (const Trace& t : traces) lu += (t.petit ? (t.base < ligne ? "'" : "_") : "") + t.lu;
    return lu;
}

// A notation as the readings write it: the first digit after its letters lowered (R2
// is "R_2").
inline std::string Indices(const std::string& notation) {
    std::string t;
    for (size_t i = 0; i < notation.size(); ++i) {
        const bool chiffre = std::isdigit(static_cast<unsigned char>(notation[i])) != 0;
        if (chiffre && i > 0 && std::isalpha(static_cast<unsigned char>(notation[i - 1]))) t += "_";
        t += notation[i];
    }
    return t;
}

// The same reading for a drawing of which only the shapes are left, fractions and roots
// included: a fraction bar (a stroke alone) takes what stands over it, within its span,
// as its numerator and what stands under it as its denominator; a root sign (three
// strokes) what stands under its top stroke; a longer bar or root holds the shorter
// ones within it. The rest of a part is read as LectureLigne reads a line, from left
// to right: F{numerator|denominator}, R{radicand}, a raised character after "'", a
// lowered one after "_", an operator between blanks, a blank as "~".
inline std::string LecturePlane(const platform::Object2D& dessin) {
    struct Trace {
        double x, x2, y;  // x2: the end of a bar or a root; y: where it stands (a text's base line)
        std::string lu;   // "" for a bar and a root
        bool petit = false, texte = false, racine = false;
        double debut = 0;  // a root's top stroke begins there
    };
    std::vector<Trace> traces;
    std::function<void(const platform::Object2D&, double, double)> parcourir = [&](const platform::Object2D& o, double ox,
                                                                                  double oy) {
        if (const auto* s = dynamic_cast<const platform::StringShape*>(&o)) {
            if (s->Fill == 0 || s->Text.empty()) return;
            Trace t{ox + s->X(), ox + s->X(), oy + s->Y() - 4, s->Text == " " ? "~" : s->Text};
            t.petit = s->TextSize == 10;
            t.texte = s->Text != " ";
            traces.push_back(t);
            return;
        }
        if (const auto* c = dynamic_cast<const platform::CurveShape*>(&o)) {
            if (c->Order == 0 && c->Y() == c->Y2) traces.push_back({ox + std::min(c->X(), c->X2), ox + std::max(c->X(), c->X2), oy + c->Y(), ""});
            return;
        }
        const auto* g = dynamic_cast<const platform::Group2D*>(&o);
        if (!g) return;
        const double gx = ox + g->X(), gy = oy + g->Y();
        std::vector<const platform::CurveShape*> traits;
        bool queDesTraits = g->Count() > 0;
        for (int i = 0; i < g->Count(); ++i) {
            const auto* t = dynamic_cast<const platform::CurveShape*>(g->Item(i).get());
            if (!t) queDesTraits = false;
            else traits.push_back(t);
        }
        if (queDesTraits && traits.size() == 1 && traits[0]->Order == 1) {
            const auto* t = traits[0];
            traces.push_back({gx + std::min(t->X(), t->ControlX(0)), 0, gy + (t->Y() + t->Y2) / 2, t->ControlX(0) < t->X() ? "(" : ")"});
            return;
        }
        if (queDesTraits && traits.size() == 3 && std::all_of(traits.begin(), traits.end(), [](auto* t) { return t->Order == 0; })) {
            // The root sign: down, up, then the top stroke over the radicand.
            Trace r{gx + traits[0]->X(), gx + traits[2]->X2, gy + traits[2]->Y(), ""};
            r.debut = gx + traits[2]->X();
            r.racine = true;
            traces.push_back(r);
            return;
        }
        if (queDesTraits && std::all_of(traits.begin(), traits.end(), [](auto* t) { return t->Order == 0; })) {
            double x = traits[0]->X(), y = 0;
            for (auto* t : traits) {
                x = std::min({x, t->X(), t->X2});
                y += (t->Y() + t->Y2) / 2 / static_cast<double>(traits.size());
            }
            traces.push_back({gx + x, 0, gy + y, TexteOperateur(OperateurDesTraits(traits))});
            return;
        }
        for (int i = 0; i < g->Count(); ++i) parcourir(*g->Item(i), gx, gy);
    };
    parcourir(dessin, 0, 0);
    auto structure = [](const Trace& t) { return t.lu.empty(); };
    // Whether trace a stands within structure b: a bar's span, a root's top stroke.
    auto dans = [](const Trace& a, const Trace& b) {
        const double debut = b.racine ? b.debut : b.x;
        return (b.x2 - b.x) > (a.x2 - a.x) && a.x >= debut - 0.5 && std::max(a.x, a.x2) <= b.x2 + 0.5;
    };
    std::function<std::string(const std::vector<Trace>&)> lire = [&](const std::vector<Trace>& part) -> std::string {
        std::vector<Trace> ligne;
        std::vector<std::pair<Trace, std::vector<Trace>>> noeuds;
        for (const Trace& t : part) {
            if (!structure(t)) continue;
            bool dedans = false;
            for (const Trace& u : part)
                if (&u != &t && structure(u) && dans(t, u)) dedans = true;
            if (!dedans) noeuds.push_back({t, {}});
        }
        for (const Trace& t : part) {
            bool pris = false;
            for (auto& [n, contenu] : noeuds) {
                if (t.x == n.x && t.x2 == n.x2 && t.y == n.y && t.lu == n.lu && t.racine == n.racine) {
                    pris = true;
                    break;
                }
                if (dans(t, n) || (!structure(t) && t.x >= (n.racine ? n.debut : n.x) - 0.5 && t.x <= n.x2 + 0.5)) {
                    contenu.push_back(t);
                    pris = true;
                    break;
                }
            }
            if (!pris) ligne.push_back(t);
        }
        for (auto& [n, contenu] : noeuds) {
            Trace t = n;
            if (n.racine) {
                t.lu = "R{" + lire(contenu) + "}";
            } else {
                std::vector<Trace> haut, bas;
                for (const Trace& c : contenu) (c.y < n.y ? haut : bas).push_back(c);
                t.lu = "F{" + lire(haut) + "|" + lire(bas) + "}";
            }
            t.texte = false;
            ligne.push_back(t);
        }
        std::stable_sort(ligne.begin(), ligne.end(), [](const Trace& a, const Trace& b) { return a.x < b.x; });
        double base = 0;
        for (const Trace& t : ligne)
            if (t.texte && !t.petit) base = t.y;
        std::string lu;
        for (const Trace& t : ligne) lu += (t.texte && t.petit ? (t.y < base ? "'" : "_") : "") + t.lu;
        return lu;
    };
    return lire(traces);
}

// ------------------------------------------------------------ the value read

struct Valeur {
    bool lue = false;
    double valeur = 0;
    double echelle = 0;  // the same formula with every term counted positive: its rounding scale
    std::string faute;   // why it is not read
};

class Evaluation {
public:
    // The values of the names, whatever their case.
    explicit Evaluation(std::map<std::string, double> valeurs) {
        for (auto& [n, v] : valeurs) noms[Minuscules(n)] = v;
    }

    Valeur Lire(const CFormule2D& f) { return Lire(f, 1, f.NombreItems()); }
    // Items premier .. dernier of f alone (one side of an equation).
    Valeur Lire(const CFormule2D& f, int32_t premier, int32_t dernier) {
        Valeur v;
        faute.clear();
        double echelle = 0;
        const bool lu = Partie(f, v.valeur, echelle, premier, dernier);
        v.lue = lu && faute.empty() && std::isfinite(v.valeur) && std::isfinite(echelle);
        v.echelle = echelle;
        v.faute = faute.empty() && !v.lue ? "not a finite value" : faute;
        return v;
    }

private:
    struct Jeton {
        enum Genre { Nombre, Nom, Plus, Moins, Fois, Ouvre, Ferme, Noeud } genre;
        double valeur = 0;
        std::string nom;
        const CFormule2D* noeud = nullptr;
        Jeton(Genre g, double v = 0, std::string n = std::string(), const CFormule2D* x = nullptr)
            : genre(g), valeur(v), nom(std::move(n)), noeud(x) {}
    };

    static std::string Minuscules(std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    }
    static bool Lettre(const std::string& c) { return c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])); }
    static bool Chiffre(const std::string& c) { return c.size() == 1 && std::isdigit(static_cast<unsigned char>(c[0])); }

    bool Echec(const std::string& pourquoi) {
        if (faute.empty()) faute = pourquoi;
        return false;
    }

    // The tokens of a node's row, as the picture reads.
    bool Jetons(const CFormule2D& f, std::vector<Jeton>& jetons, int32_t premier, int32_t dernier) {
        std::vector<Feuille> feuilles;
        std::vector<const CFormule2D*> noeuds;
        for (int32_t i = premier; i <= dernier; ++i) {
            const CItemFormule2D& x = *f.GetItem(i);
            if (x.EstUneFormule()) {
                feuilles.push_back({Feuille::Rien, "node", 0});
                noeuds.push_back(&static_cast<const CFormule2D&>(x));
                continue;
            }
            feuilles.push_back(LireFeuille(x, x.Haut()));
            noeuds.push_back(nullptr);
        }
        const size_t n = feuilles.size();
        auto texte = [&](size_t k, int place) {
            return k < n && feuilles[k].genre == Feuille::Texte && feuilles[k].place == place && !noeuds[k];
        };
        for (size_t k = 0; k < n;) {
            const Feuille& l = feuilles[k];
            if (noeuds[k]) {
                jetons.push_back({Jeton::Noeud, 0, "", noeuds[k]});
                ++k;
                continue;
            }
            switch (l.genre) {
            case Feuille::Rien:
            case Feuille::Blanc: ++k; continue;
            case Feuille::Inconnu: return Echec("a leaf drawn as nothing known");
            case Feuille::Ouvrante:
            case Feuille::Fermante:
                if (l.c != "(" && l.c != ")") return Echec("a square bracket");
                jetons.push_back({l.genre == Feuille::Ouvrante ? Jeton::Ouvre : Jeton::Ferme});
                ++k;
                continue;
            case Feuille::Operateur:
                if (l.c == "+") jetons.push_back({Jeton::Plus});
                else if (l.c == "-") jetons.push_back({Jeton::Moins});
                else if (l.c == "*") jetons.push_back({Jeton::Fois});
                else return Echec("the operator " + l.c);
                ++k;
                continue;
            case Feuille::Texte: break;
            }
            if (l.place != 0) return Echec("a raised or lowered character that follows no letter");
            if (Lettre(l.c)) {
                // A name: the letters and the lowered digits written against it; a digit
                // on the line after it begins a number (R_1 2 is R1 times 2).
                std::string nom = l.c;
                for (++k; k < n && !noeuds[k] && feuilles[k].genre == Feuille::Texte &&
                          (Lettre(feuilles[k].c) || (Chiffre(feuilles[k].c) && feuilles[k].place == 2));
                     ++k)
                    nom += feuilles[k].c;
                jetons.push_back({Jeton::Nom, 0, Minuscules(nom)});
                continue;
            }
            if (!Chiffre(l.c)) return Echec("the character " + l.c + " outside a number");
            std::string nombre;
            while (texte(k, 0) && Chiffre(feuilles[k].c)) nombre += feuilles[k++].c;
            if (texte(k, 0) && (feuilles[k].c == "." || feuilles[k].c == ",")) {
                if (!(texte(k + 1, 0) && Chiffre(feuilles[k + 1].c))) return Echec("a decimal point without digits after it");
                nombre += ".";
                ++k;
                while (texte(k, 0) && Chiffre(feuilles[k].c)) nombre += feuilles[k++].c;
            }
            if (texte(k, 0) && (feuilles[k].c == "e" || feuilles[k].c == "E")) {
                size_t j = k + 1;
                std::string signe;
                if (texte(j, 0) && (feuilles[j].c == "+" || feuilles[j].c == "-")) signe = feuilles[j++].c;
                if (texte(j, 0) && Chiffre(feuilles[j].c)) {
                    nombre += "e" + signe;
                    k = j;
                    while (texte(k, 0) && Chiffre(feuilles[k].c)) nombre += feuilles[k++].c;
                }
            }
            jetons.push_back({Jeton::Nombre, std::strtod(nombre.c_str(), nullptr)});
        }
        return true;
    }

    // A whole part: one expression and nothing after it.
    bool Partie(const CFormule2D& f, double& v, double& s) { return Partie(f, v, s, 1, f.NombreItems()); }
    bool Partie(const CFormule2D& f, double& v, double& s, int32_t premier, int32_t dernier) {
        std::vector<Jeton> jetons;
        if (!Jetons(f, jetons, premier, dernier)) return false;
        if (jetons.empty()) return Echec("an empty part");
        size_t k = 0;
        if (!Expression(jetons, k, v, s)) return false;
        if (k != jetons.size()) return Echec("a bracket closing nothing");
        return true;
    }

    bool Expression(const std::vector<Jeton>& j, size_t& k, double& v, double& s) {
        bool moins = false;
        if (k < j.size() && j[k].genre == Jeton::Moins) {
            moins = true;
            ++k;
        }
        if (!Terme(j, k, v, s)) return false;
        if (moins) v = -v;
        while (k < j.size() && (j[k].genre == Jeton::Plus || j[k].genre == Jeton::Moins)) {
            const bool plus = j[k++].genre == Jeton::Plus;
            double w = 0, t = 0;
            if (!Terme(j, k, w, t)) return false;
            v = plus ? v + w : v - w;
            s += t;
        }
        return true;
    }

    static bool DebutDeFacteur(const Jeton& t) {
        return t.genre == Jeton::Nombre || t.genre == Jeton::Nom || t.genre == Jeton::Ouvre || t.genre == Jeton::Noeud;
    }

    bool Terme(const std::vector<Jeton>& j, size_t& k, double& v, double& s) {
        if (!Facteur(j, k, v, s)) return false;
        for (;;) {
            if (k < j.size() && j[k].genre == Jeton::Fois) ++k;
            else if (!(k < j.size() && DebutDeFacteur(j[k]))) return true;
            double w = 0, t = 0;
            if (!Facteur(j, k, w, t)) return false;
            v *= w;
            s *= t;
        }
    }

    bool Facteur(const std::vector<Jeton>& j, size_t& k, double& v, double& s) {
        if (k >= j.size()) return Echec("an operator without a term after it");
        const Jeton& t = j[k++];
        switch (t.genre) {
        case Jeton::Nombre:
            v = t.valeur;
            s = std::abs(v);
            return true;
        case Jeton::Nom: {
            // A function's name applies the function to the factor after it.
            static const std::map<std::string, double (*)(double)> fonctions = {
                {"sin", [](double x) { return std::sin(x); }},   {"cos", [](double x) { return std::cos(x); }},
                {"tan", [](double x) { return std::tan(x); }},   {"atn", [](double x) { return std::atan(x); }},
                {"ln", [](double x) { return std::log(x); }},    {"exp", [](double x) { return std::exp(x); }},
                {"sqrt", [](double x) { return std::sqrt(x); }}, {"abs", [](double x) { return std::abs(x); }}};
            if (const auto f = fonctions.find(t.nom); f != fonctions.end()) {
                if (!(k < j.size() && DebutDeFacteur(j[k]))) return Echec("a function without its operand");
                double w = 0, e = 0;
                if (!Facteur(j, k, w, e)) return false;
                v = f->second(w);
                s = std::abs(v) + std::abs(f->second(e));
                return true;
            }
            const auto it = noms.find(t.nom);
            if (it == noms.end()) return Echec("the name " + t.nom);
            v = it->second;
            s = std::abs(v);
            return true;
        }
        case Jeton::Ouvre:
            if (!Expression(j, k, v, s)) return false;
            if (k >= j.size() || j[k].genre != Jeton::Ferme) return Echec("a bracket not closed");
            ++k;
            return true;
        case Jeton::Noeud: return Noeud(*t.noeud, v, s);
        default: return Echec("an operator without a term before it");
        }
    }

    bool Noeud(const CFormule2D& n, double& v, double& s) {
        auto partie = [&](int32_t k) -> const CFormule2D& { return static_cast<const CFormule2D&>(*n.GetItem(k)); };
        double a = 0, sa = 0, b = 0, sb = 0;
        if (dynamic_cast<const CFormuleFraction2D*>(&n)) {
            if (!Partie(partie(1), a, sa) || !Partie(partie(3), b, sb)) return false;
            v = a / b;
            s = sa / std::abs(b);
            return true;
        }
        if (dynamic_cast<const CFormuleExponentielle2D*>(&n)) {
            if (!Partie(partie(1), a, sa)) return false;
            // The exponent: raised digits.
            const CFormule2D& e = partie(3);
            std::string chiffres;
            for (int32_t i = 1; i <= e.NombreItems(); ++i) {
                const CItemFormule2D& x = *e.GetItem(i);
                const Feuille l = x.EstUneFormule() ? Feuille{} : LireFeuille(x, x.Haut());
                if (l.genre != Feuille::Texte || l.place != 1 || !Chiffre(l.c)) return Echec("an exponent of no raised digits");
                chiffres += l.c;
            }
            if (chiffres.empty() || chiffres.size() > 4) return Echec("an empty or large exponent");
            const int p = std::atoi(chiffres.c_str());
            v = std::pow(a, p);
            s = std::pow(sa, p);
            return true;
        }
        if (dynamic_cast<const CFormuleRacine2D*>(&n)) {
            if (!Partie(partie(2), a, sa)) return false;
            v = std::sqrt(a);
            s = std::sqrt(sa);
            return true;
        }
        return Partie(n, v, s);
    }

    std::map<std::string, double> noms;
    std::string faute;
};

} // namespace dessin_lu
