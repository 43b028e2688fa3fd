#pragma once
// What a window's open Solution shows first.
#include <QObject>

#include <string>

#include "../formulas/SolutionTestSupport.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/qt/ConteneurSolution.h"

namespace fenetre_test {

// The texts of the first element of the one Solution open in `fenetre` (its heading).
inline std::string EnTeteSolution(const QObject& fenetre) {
    auto l = fenetre.findChildren<ConteneurSolution*>();
    if (l.size() != 1) return "no Solution";
    auto doc = l.front()->ConteneurDocSolution2D->DocumentPartage();
    if (!doc) return "no document";
    const auto elements = solution_test::Elements(*doc);
    return elements.empty() ? "no element" : solution_test::TexteDe(elements.front());
}

} // namespace fenetre_test
