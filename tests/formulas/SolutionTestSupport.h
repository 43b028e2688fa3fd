#pragma once
// What the Solution tests share: the characters a document element draws, an element
// compared with the typeset formula of a text, and the lines of a Solution document.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

// The element draws exactly the typeset formula of the text, with its size.
inline ::testing::AssertionResult EstLaFormule(const CElement2D& e, const std::string& texte) {
    CCreateurFormule2D c;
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

} // namespace solution_test
