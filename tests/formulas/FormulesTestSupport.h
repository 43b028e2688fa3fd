#pragma once
// What the formula tests share: the font and the alphabet installed, a short text of
// a formula tree, an independent layout of a whole tree to check the incremental one
// against, and a control that records what the editor asks of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"
#include "core/ConstantesApp.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CFormule2D.h"
#include "formulas/CFormuleExponentielle2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/CFormuleRacine2D.h"
#include "formulas/CParenthese2D.h"
#include "formulas/CSignePuissance2D.h"
#include "formulas/CSigneRacine2D.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

namespace formules_test {

inline void InitialiserFormules() {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    // As at start-up: the engine's names of functions, which the typesetter reads too.
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::policeApplication = "Arial";
    CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
}

// The tree as text: leaves by their character ("~" a space, "_d" a subscript digit,
// "'d" a raised digit, "!x" a bold letter), F{numerator|denominator}, P{base|exponent},
// R{radicand}.
inline std::string Structure(const CFormule2D& f) {
    std::string t;
    for (int32_t i = 1; i <= f.NombreItems(); ++i) {
        const CItemFormule2D& x = *f.GetItem(i);
        auto partie = [&](int32_t k) {
            return Structure(static_cast<const CFormule2D&>(*static_cast<const CFormule2D&>(x).GetItem(k)));
        };
        if (dynamic_cast<const CFormuleFraction2D*>(&x)) t += "F{" + partie(1) + "|" + partie(3) + "}";
        else if (dynamic_cast<const CFormuleExponentielle2D*>(&x)) t += "P{" + partie(1) + "|" + partie(3) + "}";
        else if (dynamic_cast<const CFormuleRacine2D*>(&x)) t += "R{" + partie(2) + "}";
        else if (x.EstUneFormule()) t += "S{" + Structure(static_cast<const CFormule2D&>(x)) + "}";
        else if (x.type == ModuleFormules2D::TypeItemFormule::kEspace) t += "~";
        else {
            if (x.style && x.style->gras) t += "!";
            if (x.type == ModuleFormules2D::TypeItemFormule::kChiffre && x.placement == 2) t += "_";
            if (x.type == ModuleFormules2D::TypeItemFormule::kChiffre && x.placement == 1) t += "'";
            t += x.caractere;
        }
    }
    return t;
}

// Whether g, read back from the text of f, is f as far as the text keeps it: "" when
// it is, else where they part. The text loses what it never writes (the
// complex-notation marker, the digits' placement) and what the format says reading
// changes: the outer "(" ... ")" of a numerator, denominator or radicand is dropped, and
// a power's base shows the brackets the writer put around it.
inline std::string DifferenceLue(const CFormule2D& f, int32_t fa, int32_t fb, const CFormule2D& g, int32_t ga,
                                 int32_t gb, const std::string& ou);

inline bool EntreRondes(const CFormule2D& p) {
    const int32_t n = p.NombreItems();
    return n >= 2 && !p.GetItem(1)->EstUneFormule() && p.GetItem(1)->caractere == "(" &&
           !p.GetItem(n)->EstUneFormule() && p.GetItem(n)->caractere == ")";
}

inline std::string DifferencePartie(const CFormule2D& pf, const CFormule2D& pg, const std::string& ou) {
    using namespace ModuleFormules2D::TypeItemFormule;
    const int32_t nf = pf.NombreItems();
    const int32_t ng = pg.NombreItems();
    if (pf.type != pg.type) return ou + ": part types " + std::to_string(pf.type) + " and " + std::to_string(pg.type);
    std::string e = DifferenceLue(pf, 1, nf, pg, 1, ng, ou);
    if (e.empty()) return e;
    if ((pf.type == kNumerateur || pf.type == kDenominateur || pf.type == kRadicande) && EntreRondes(pf) &&
        DifferenceLue(pf, 2, nf - 1, pg, 1, ng, ou).empty())
        return "";
    if (pf.type == kBase && EntreRondes(pg) && DifferenceLue(pf, 1, nf, pg, 2, ng - 1, ou).empty()) return "";
    return e;
}

inline bool FractionEn(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && dynamic_cast<const CFormuleFraction2D*>(f.GetItem(k).get()) != nullptr;
}

inline bool PuissanceEn(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && dynamic_cast<const CFormuleExponentielle2D*>(f.GetItem(k).get()) != nullptr;
}

inline bool RacineEn(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && f.GetItem(k)->EstUneFormule() &&
           f.GetItem(k)->type == ModuleFormules2D::TypeItemFormule::kRacine;
}

inline bool LettreEEn(const CFormule2D& f, int32_t k) {
    return k >= 1 && k <= f.NombreItems() && !f.GetItem(k)->EstUneFormule() &&
           (f.GetItem(k)->caractere == "e" || f.GetItem(k)->caractere == "E");
}

inline std::string DifferenceLue(const CFormule2D& f, int32_t fa, int32_t fb, const CFormule2D& g, int32_t ga,
                                 int32_t gb, const std::string& ou) {
    int32_t i = fa;
    int32_t j = ga;
    for (; i <= fb && j <= gb; ++i, ++j) {
        const CItemFormule2D& x = *f.GetItem(i);
        // The reader puts a space between two fractions that the text writes side by side,
        // and the text one between a power and an e or E after it.
        if (g.GetItem(j)->type == ModuleFormules2D::TypeItemFormule::kEspace && FractionEn(f, i) && FractionEn(f, i - 1) &&
            i > fa && FractionEn(g, j - 1) && FractionEn(g, j + 1))
            ++j;
        if (j < gb && g.GetItem(j)->type == ModuleFormules2D::TypeItemFormule::kEspace && i > fa && PuissanceEn(f, i - 1) &&
            LettreEEn(f, i) && PuissanceEn(g, j - 1))
            ++j;
        // And one before a root that follows a name.
        if (j < gb && g.GetItem(j)->type == ModuleFormules2D::TypeItemFormule::kEspace && i > fa && RacineEn(f, i) &&
            RacineEn(g, j + 1))
            ++j;
        const CItemFormule2D& y = *g.GetItem(j);
        const std::string ici = ou + "/" + std::to_string(i);
        if (x.EstUneFormule() != y.EstUneFormule()) return ici + ": a node and a leaf";
        if (!x.EstUneFormule()) {
            if (x.caractere != y.caractere) return ici + ": " + x.caractere + " and " + y.caractere;
            continue;
        }
        const auto& nx = static_cast<const CFormule2D&>(x);
        const auto& ny = static_cast<const CFormule2D&>(y);
        if (nx.type != ny.type || nx.NombreItems() != ny.NombreItems()) return ici + ": nodes of other kinds";
        for (int32_t k = 1; k <= nx.NombreItems(); ++k) {
            const auto* px = dynamic_cast<const CFormule2D*>(nx.GetItem(k).get());
            const auto* py = dynamic_cast<const CFormule2D*>(ny.GetItem(k).get());
            if (!px || !py) continue;
            std::string e = px->type == ModuleFormules2D::TypeItemFormule::kFormule
                                ? DifferenceLue(*px, 1, px->NombreItems(), *py, 1, py->NombreItems(), ici)
                                : DifferencePartie(*px, *py, ici + "." + std::to_string(k));
            if (!e.empty()) return e;
        }
    }
    if (i <= fb || j <= gb)
        return ou + ": " + std::to_string(fb - fa + 1) + " items and " + std::to_string(gb - ga + 1);
    return "";
}

// The text of f read back as the editor's paste reads it (a name sqrt as the root
// sign, CEditeurFormule2D::TexteLu): "" when it
// gives f again and writes the same text, else what differs.
inline std::string ErreurRelecture(const CFormule2D& f) {
    CCreateurFormule2D lecteur;
    const std::string texte = f.Texte();
    PFormule2D g = lecteur.Formule2D(CEditeurFormule2D::TexteLu(texte));
    std::string e = DifferenceLue(f, 1, f.NombreItems(), *g, 1, g->NombreItems(), "top");
    // Written again, it gives the same text (but for the spaces that reading puts
    // between fractions; the items compared above hold every other space).
    auto sansEspaces = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
    };
    if (e.empty() && sansEspaces(g->Texte()) != sansEspaces(texte)) e = "written again as " + g->Texte();
    if (!e.empty()) e = texte + " read back as " + Structure(*g) + " for " + Structure(f) + ": " + e;
    g->Menage();
    return e;
}

// Whether texte, read back, gives items premier .. dernier of f as Copy writes a range:
// each leaf by itself and each node in a pair of round brackets. "" when it does, else
// what differs.
inline std::string ErreurRelecturePartielle(const CFormule2D& f, int32_t premier, int32_t dernier,
                                            const std::string& texte) {
    CCreateurFormule2D lecteur;
    PFormule2D g = lecteur.Formule2D(CEditeurFormule2D::TexteLu(texte));
    auto feuille = [&](int32_t j, const std::string& c) {
        return j <= g->NombreItems() && !g->GetItem(j)->EstUneFormule() && g->GetItem(j)->caractere == c;
    };
    std::string e;
    int32_t j = 1;
    for (int32_t i = premier; i <= dernier && e.empty(); ++i) {
        const CItemFormule2D& x = *f.GetItem(i);
        if (!x.EstUneFormule()) {
            if (!feuille(j, x.caractere)) e = "item " + std::to_string(i) + " " + x.caractere;
            ++j;
            continue;
        }
        if (!feuille(j, "(") || !feuille(j + 2, ")") || !g->GetItem(j + 1)->EstUneFormule())
            e = "node " + std::to_string(i) + " not in its pair";
        else e = DifferenceLue(f, i, i, *g, j + 1, j + 1, "item " + std::to_string(i));
        j += 3;
    }
    if (e.empty() && j != g->NombreItems() + 1) e = "items after the range";
    if (!e.empty()) e = texte + " read back as " + Structure(*g) + ": " + e;
    g->Menage();
    return e;
}

// An independent layout of the whole tree, computed afresh from the leaves' widths:
// returns the first difference with the tree's incremental layout, or "" when none.
// Parts of a fraction are centred to within half a pixel (the incremental centring
// drops halves toward zero from wherever the part stood).
struct Mesure {
    int32_t largeur = 0;
    int32_t lignes = 1;
    int32_t base = 1;
};

inline std::string Verifier(const CFormule2D& f, Mesure& m, const std::string& ou);

inline std::string VerifierLigne(const CFormule2D& f, Mesure& m, const std::string& ou) {
    using namespace ModuleFormules2D::TypeItemFormule;
    const int32_t n = f.NombreItems();
    std::vector<Mesure> mesures(static_cast<size_t>(n) + 1);
    int32_t dessus = 0;
    int32_t dessous = 0;
    int32_t largeur = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const CItemFormule2D& x = *f.GetItem(i);
        Mesure mx;
        if (x.EstUneFormule()) {
            std::string e = Verifier(static_cast<const CFormule2D&>(x), mx, ou + "/" + std::to_string(i));
            if (!e.empty()) return e;
        } else {
            mx.largeur = x.largeur;
        }
        if (x.Gauche() != largeur) return ou + ": item " + std::to_string(i) + " left " + std::to_string(x.Gauche()) + " expected " + std::to_string(largeur);
        largeur += mx.largeur;
        if (x.type != kParentheseOuvrante && x.type != kParentheseFermante) {
            dessus = std::max(dessus, mx.base - 1);
            dessous = std::max(dessous, mx.lignes - mx.base);
        }
        mesures[static_cast<size_t>(i)] = mx;
    }
    m.largeur = largeur;
    m.base = dessus + 1;
    m.lignes = dessus + 1 + dessous;
    if (f.largeur != m.largeur) return ou + ": width " + std::to_string(f.largeur) + " expected " + std::to_string(m.largeur);
    if (f.nombreLignes != m.lignes) return ou + ": lines " + std::to_string(f.nombreLignes) + " expected " + std::to_string(m.lignes);
    if (f.numeroLigneDeBase != m.base) return ou + ": base line " + std::to_string(f.numeroLigneDeBase) + " expected " + std::to_string(m.base);
    // Vertical places: leaves on the base line, nodes base line on base line, brackets
    // over what they enclose.
    struct Ouverte { int32_t index, haut, bas; };
    std::vector<Ouverte> pile;
    const int32_t hautBase = (m.base - 1) * 15;
    auto attendu = [&](int32_t i, int32_t haut, int32_t lignes) -> std::string {
        const CItemFormule2D& x = *f.GetItem(i);
        if (x.Haut() != haut || x.Hauteur() != lignes * 15)
            return ou + ": bracket " + std::to_string(i) + " top " + std::to_string(x.Haut()) + " height " + std::to_string(x.Hauteur()) + " expected " + std::to_string(haut) + "/" + std::to_string(lignes * 15);
        return "";
    };
    for (int32_t i = 1; i <= n; ++i) {
        const CItemFormule2D& x = *f.GetItem(i);
        const Mesure& mx = mesures[static_cast<size_t>(i)];
        if (x.type == kParentheseOuvrante) {
            pile.push_back({i, hautBase, hautBase + 15});
            continue;
        }
        if (x.type == kParentheseFermante) {
            std::string e;
            if (pile.empty()) {
                if (i == 1) e = attendu(i, hautBase, 1);
                else e = attendu(i, f.GetItem(i - 1)->Haut(), f.GetItem(i - 1)->Hauteur() / 15);
            } else {
                Ouverte o = pile.back();
                pile.pop_back();
                e = attendu(o.index, o.haut, (o.bas - o.haut) / 15);
                if (e.empty()) e = attendu(i, o.haut, (o.bas - o.haut) / 15);
                if (!pile.empty()) {
                    pile.back().haut = std::min(pile.back().haut, o.haut);
                    pile.back().bas = std::max(pile.back().bas, o.bas);
                }
            }
            if (!e.empty()) return e;
            continue;
        }
        const int32_t haut = x.EstUneFormule() ? (m.base - mx.base) * 15 : hautBase;
        if (x.Haut() != haut) return ou + ": item " + std::to_string(i) + " top " + std::to_string(x.Haut()) + " expected " + std::to_string(haut);
        if (!pile.empty()) {
            pile.back().haut = std::min(pile.back().haut, x.Haut());
            pile.back().bas = std::max(pile.back().bas, x.Bas());
        }
    }
    while (!pile.empty()) {
        Ouverte o = pile.back();
        pile.pop_back();
        std::string e = attendu(o.index, o.haut, (o.bas - o.haut) / 15);
        if (!e.empty()) return e;
    }
    return "";
}

inline std::string Verifier(const CFormule2D& f, Mesure& m, const std::string& ou) {
    auto partie = [&](int32_t k, Mesure& mp) -> std::string {
        return VerifierLigne(static_cast<const CFormule2D&>(*f.GetItem(k)), mp, ou + "/" + std::to_string(k));
    };
    auto place = [&](int32_t k, int32_t x, int32_t y) -> std::string {
        const CItemFormule2D& it = *f.GetItem(k);
        if (it.Gauche() != x || it.Haut() != y)
            return ou + ": part " + std::to_string(k) + " at " + std::to_string(it.Gauche()) + "," + std::to_string(it.Haut()) + " expected " + std::to_string(x) + "," + std::to_string(y);
        return "";
    };
    std::string e;
    if (dynamic_cast<const CFormuleFraction2D*>(&f)) {
        Mesure n, d;
        if (!(e = partie(1, n)).empty() || !(e = partie(3, d)).empty()) return e;
        m.largeur = std::max(n.largeur, d.largeur) + 10;
        m.lignes = n.lignes + 1 + d.lignes;
        m.base = n.lignes + 1;
        for (int32_t k : {1, 3}) {
            const CItemFormule2D& p = *f.GetItem(k);
            if (std::abs(2 * p.Gauche() - (m.largeur - p.largeur)) > 1) return ou + ": part not centred";
        }
        if (f.GetItem(1)->Haut() != 0 || f.GetItem(2)->Haut() != n.lignes * 15 || f.GetItem(3)->Haut() != n.lignes * 15 + 15)
            return ou + ": fraction rows";
        if (f.GetItem(2)->largeur != m.largeur || f.GetItem(2)->Gauche() != 0) return ou + ": bar";
    } else if (dynamic_cast<const CFormuleExponentielle2D*>(&f)) {
        Mesure b, x;
        if (!(e = partie(1, b)).empty() || !(e = partie(3, x)).empty()) return e;
        if (x.lignes != 1) return ou + ": exponent of " + std::to_string(x.lignes) + " lines";
        const int32_t ws = f.GetItem(2)->largeur;
        m.largeur = b.largeur + ws + x.largeur;
        m.lignes = b.lignes;
        m.base = b.base;
        if (!(e = place(1, 0, 0)).empty() || !(e = place(2, b.largeur, 0)).empty() || !(e = place(3, b.largeur + ws, 0)).empty()) return e;
    } else if (dynamic_cast<const CFormuleRacine2D*>(&f)) {
        Mesure r;
        if (!(e = partie(2, r)).empty()) return e;
        m.largeur = r.largeur + 15;
        m.lignes = r.lignes + 1;
        m.base = r.base + 1;
        if (!(e = place(1, 0, 0)).empty() || !(e = place(2, 15, 15)).empty()) return e;
        if (f.GetItem(1)->largeur != m.largeur || f.GetItem(1)->Hauteur() != m.lignes * 15) return ou + ": radical sign";
    } else {
        return VerifierLigne(f, m, ou);
    }
    if (f.largeur != m.largeur || f.nombreLignes != m.lignes || f.numeroLigneDeBase != m.base)
        return ou + ": node " + std::to_string(f.largeur) + "x" + std::to_string(f.nombreLignes) + " base " + std::to_string(f.numeroLigneDeBase) + " expected " + std::to_string(m.largeur) + "x" + std::to_string(m.lignes) + " base " + std::to_string(m.base);
    return "";
}

inline std::string ErreurMiseEnPage(const CFormule2D& f) {
    Mesure m;
    return Verifier(f, m, "top");
}

// A control that records what the editor asks of it.
class ControleEspion : public IControleEditeurFormule2D {
public:
    std::shared_ptr<platform::Group2D> groupe;
    int32_t largeur = -1;
    int32_t hauteur = -1;
    int images = 0;
    bool curseurActif = false;
    std::shared_ptr<CRectangle> rectangleCurseur;
    bool selectionVisible = false;
    std::shared_ptr<CRectangle> rectangleSelection;
    int depassements = 0;
    std::vector<std::string> copiesRefusees;
    int32_t largeurMaximum = 1600;
    int32_t hauteurMaximum = 1600;

    void Initialisation(const std::shared_ptr<platform::Group2D>& g, CEditeurFormule2D*) override { groupe = g; }
    void ImageModifiee(int32_t w, int32_t h) override {
        ++images;
        if (w != 0 || h != 0) {
            largeur = w;
            hauteur = h;
        }
    }
    void ActiverCurseur(const std::shared_ptr<CRectangle>& r) override {
        curseurActif = true;
        rectangleCurseur = r;
    }
    void DesactiverCurseur() override { curseurActif = false; }
    void AfficherSelection(const std::shared_ptr<CRectangle>& r) override {
        selectionVisible = true;
        rectangleSelection = r;
    }
    void MasquerSelection(const std::shared_ptr<CRectangle>&) override { selectionVisible = false; }
    int32_t GetLargeurMaximumFormule() const override { return largeurMaximum; }
    int32_t GetHauteurMaximumFormule() const override { return hauteurMaximum; }
    void DepassementDimensionsLimitesFormule() override { ++depassements; }
    void CopieRefusee(const std::string& cause, const std::string& conseil) override {
        copiesRefusees.push_back(cause + "|" + conseil);
    }
    void TopTimer() override {}
};

} // namespace formules_test
