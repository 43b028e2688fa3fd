#pragma once
// What the Solution tests share: the characters a document element draws, an element
// compared with the typeset formula of a text, and the lines of a Solution document.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "analysis/CResultatsResolution.h"
#include "analysis/CResultatsResolutionAC.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"

namespace solution_test {

// Every text the shape draws, in drawing order.
inline void Caracteres(const platform::Object2D& o, std::string& t) {
    if (auto* s = dynamic_cast<const platform::StringShape*>(&o)) {
        t += s->Text;
        return;
    }
    if (auto* g = dynamic_cast<const platform::Group2D*>(&o))
        for (int i = 0; i < g->Count(); ++i)
            if (auto x = g->Item(i)) Caracteres(*x, t);
}

inline std::string Caracteres(const CElement2D& e) {
    std::string t;
    if (auto g = e.GetRep2D()) Caracteres(*g, t);
    return t;
}

// The element draws exactly the typeset formula of the text, read as the program's
// text, with its size.
inline ::testing::AssertionResult EstLaFormule(const CElement2D& e, const std::string& texte) {
    CCreateurFormule2D c;
    c.textesDuProgramme = true;
    auto attendu = c.ElementFormule2D(texte);
    if (Caracteres(e) != Caracteres(*attendu))
        return ::testing::AssertionFailure() << "draws \"" << Caracteres(e) << "\", not \"" << Caracteres(*attendu)
                                             << "\" (" << texte << ")";
    if (e.Largeur() != attendu->Largeur() || e.Hauteur() != attendu->Hauteur())
        return ::testing::AssertionFailure() << texte << ": size " << e.Largeur() << " x " << e.Hauteur()
                                             << " instead of " << attendu->Largeur() << " x " << attendu->Hauteur();
    return ::testing::AssertionSuccess();
}

// The elements of page 1 in their order.
inline std::vector<CElement2DPtr> Elements(const CDocument2D& doc) {
    auto p = doc.Page(1);
    return p ? p->element : std::vector<CElement2DPtr>();
}

inline std::string TexteDe(const CElement2DPtr& e) {
    auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
    return t ? t->GetTexte() : std::string();
}

// The layout rules of a Solution document, applied afresh to a results record: the
// lines it should hold in order (text or typeset, with the gap below), each checked
// against the page's elements: the header and state text at left 12, every typeset
// line at left 18; the header's top 12 and every later top 6 below the running
// bottom; gaps 6 below the header, the state text and a formula line, 18 below a value
// line; a typeset line left out when 1970 wide or more, or when its height plus the
// running bottom plus 12 reaches 10000; the page w + 24 wide and y high (within
// 100..2000 and 50..10000). Returns the first difference, or "" when none.
struct LigneAttendue {
    bool texte = false;
    std::string contenu;
    int ecart = 6;
};

inline std::string Normaliser(std::string t) {
    for (char& c : t)
        if (c == '\n') c = '\r';
    return t;
}

inline std::vector<LigneAttendue> LignesAttendues(const CResultatsResolution& r) {
    std::vector<LigneAttendue> l;
    l.push_back({true, r.EnTeteResultats(), 6});
    if (!r.circuitResolu()) return l;
    if (auto ac = dynamic_cast<const CResultatsResolutionAC*>(&r)) {
        for (size_t i = 0; i < ac->formuleGrandeurComplexeMesuree.size(); ++i) {
            if (ac->formuleGrandeurComplexeMesuree[i] != "0") {
                l.push_back({false, ac->formuleGrandeurComplexeMesuree[i], 6});
                l.push_back({false, ac->formuleModuleGrandeurMesuree[i], 6});
            }
            l.push_back({false, ac->valeurModuleGrandeurMesuree[i], 18});
            l.push_back({false, ac->valeurArgumentGrandeurMesuree[i], 18});
        }
        return l;
    }
    if (r.CircuitAPlusieursEtats()) l.push_back({true, r.etatCircuit(), 6});
    for (size_t i = 0; i < r.formuleGrandeurMesuree.size(); ++i) {
        if (r.formuleGrandeurMesuree[i] != "0") l.push_back({false, r.formuleGrandeurMesuree[i], 6});
        l.push_back({false, r.valeurGrandeurMesuree[i], 18});
    }
    return l;
}

inline std::string VerifierMiseEnPage(const CDocument2D& doc, const CResultatsResolution& r, int* omises = nullptr) {
    const auto lignes = LignesAttendues(r);
    const auto e = Elements(doc);
    size_t k = 0;
    int y = 0, w = 0, sautees = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        const LigneAttendue& l = lignes[i];
        const std::string ou = "line " + std::to_string(i + 1) + " (" + l.contenu + "): ";
        if (l.texte) {
            // Texts always fit in these tests.
            if (k >= e.size()) return ou + "missing";
            const CElement2D& x = *e[k++];
            if (TexteDe(e[k - 1]) != Normaliser(l.contenu)) return ou + "text " + TexteDe(e[k - 1]);
            if (x.Gauche() != 12) return ou + "left " + std::to_string(x.Gauche());
            const int haut = i == 0 ? 12 : y + 6;
            if (x.Haut() != haut) return ou + "top " + std::to_string(x.Haut()) + " instead of " + std::to_string(haut);
            y = haut + static_cast<int>(x.Hauteur());
            w = std::max(w, static_cast<int>(x.Largeur()) + (i == 0 ? 12 : 0));
            continue;
        }
        CCreateurFormule2D c;
        c.textesDuProgramme = true;
        auto modele = c.ElementFormule2D(l.contenu);
        const int lm = static_cast<int>(modele->Largeur()), hm = static_cast<int>(modele->Hauteur());
        if (lm >= 1970 || hm + y + 12 >= 10000) {
            ++sautees;
            continue;
        }
        if (k >= e.size()) return ou + "missing";
        const CElement2D& x = *e[k++];
        auto f = EstLaFormule(x, l.contenu);
        if (!f) return ou + f.message();
        if (x.Gauche() != 18 + modele->Gauche()) return ou + "left " + std::to_string(x.Gauche());
        if (x.Haut() != y + 6 + modele->Haut())
            return ou + "top " + std::to_string(x.Haut()) + " instead of " + std::to_string(y + 6);
        y += hm + l.ecart;
        w = std::max(w, lm);
    }
    if (k != e.size()) return std::to_string(e.size() - k) + " elements too many";
    const int largeur = std::clamp(w + 24, 100, 2000), hauteur = std::clamp(y, 50, 10000);
    if (doc.LargeurDesPages() != largeur)
        return "page width " + std::to_string(doc.LargeurDesPages()) + " instead of " + std::to_string(largeur);
    if (doc.HauteurDesPages() != hauteur)
        return "page height " + std::to_string(doc.HauteurDesPages()) + " instead of " + std::to_string(hauteur);
    if (omises) *omises = sautees;
    return "";
}

} // namespace solution_test
