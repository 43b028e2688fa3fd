/*
 * Lays out the description of a filter as a two-dimensional document, with its type, transfer
 * function, maximum values and cut-off frequencies one below the other. A local layout object
 * carries the group being filled, the bottom of the last item and the greatest width; each block
 * is placed from that bottom and then moves it down, so the order of the calls is the order on the
 * page. A filter that has not been analysed gets a short message instead. The document's size is
 * taken from the layout at the end.
 */
#include "instruments/CProprietesFiltre.h"

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CElement2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CGroupeElements2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"

// Codes outside this list give an empty string, which Document2DFiltre takes as a sign to leave
// the type line out.
std::string CProprietesFiltre::TypeQuadripole() const {
    switch (nature) {
        case 1: return "Low-pass filter";
        case 2: return "High-pass filter";
        case 3: return "Band-pass filter";
        case 4: return "Band-stop filter";
        case -2: return "Amplifier";
        case -3: return "Integrator";
        case -4: return "Derivator";
        default: return "";
    }
}

namespace {

constexpr int32_t kMarge = 6;
constexpr double kLargeurOfferte = 2000 - 4 * kMarge;
// The text engine lays a text out on a picture of the whole area it is offered: the
// texts of a description are a few lines each, so a page's height (10000 - 4 margins)
// would only cost a picture of 80 MB per text. 400 pixels hold any of them.
constexpr double kHauteurOfferte = 400;

// Rounds to the nearest integer, with halves going away from zero: 12.5 becomes 13.
int32_t Entier(double v) { return static_cast<int32_t>(std::lround(v)); }

// The running layout of the description: the bottom of what is placed and the width.
struct Mise {
    CGroupeElements2D groupe{nullptr};
    CEditeurTexte2D editeur;
    CCreateurFormule2D createur;
    // The starting bottom matters when there is no type line: the first heading is then moved down
    // by 3 + 6 = 9.
    int32_t bas = 3;
    Mise() { createur.textesDuProgramme = true; }
    int32_t largeur = 0;

    // dy is the whole displacement, not a gap below the previous item, so callers add m.bas
    // themselves. If no element is created, bas stays put and the next block closes up.
    CElement2DPtr Texte(const std::string& t, double largeurOfferte, const CFormatTexte* format, double dx, double dy) {
        CElement2DPtr e = editeur.CreerElementTexte(t, largeurOfferte, kHauteurOfferte, format);
        if (!e) return nullptr;
        e->DeplacerDe(dx, dy);
        groupe.Ajouter(e);
        bas = Entier(e->Haut() + e->Hauteur());
        largeur = std::max(largeur, Entier(e->Largeur()));
        return e;
    }
    void LigneFormule(const std::string& t) {
        // A formula certainly too wide is left out without being typeset.
        if (CCreateurFormule2D::LargeurMinimale(t, Entier(kLargeurOfferte)) >= kLargeurOfferte) return;
        auto e = createur.ElementFormule2D(t);
        // The estimate above is only a minimum, so the real width is checked again. A rejected
        // formula leaves bas and largeur unchanged, and so no gap.
        if (!e || !(e->Largeur() < kLargeurOfferte)) return;
        e->DeplacerDe(2 * kMarge, bas + kMarge);
        groupe.Ajouter(e);
        // With bas at 50, a formula 20 high is moved down by 56 and leaves bas at 76, its lower
        // edge.
        bas = bas + Entier(e->Hauteur()) + kMarge;
        largeur = std::max(largeur, Entier(e->Largeur()));
    }
};

} // namespace

std::shared_ptr<CDocument2D> CProprietesFiltre::Document2DFiltre() const {
    Mise m;
    CFormatTexte titre;
    titre.gras = true;
    if (!filtreAnalyse) {
        std::string message;
        // A missing input or output notation comes first, and the second line then depends on
        // whether the circuit is running. With both notations present, the analysis itself is what
        // is lacking, and a stop by the user is mentioned.
        if (notationTensionEntree.empty() || notationTensionSortie.empty())
            message = std::string(kNonDefini) + "\r" + (circuitEnFonctionnement ? kSourceEtVoltmetre : kCircuitEteint);
        else
            message = analyseArreteeParUtilisateur ? std::string(kNonAnalyse) + "\r" + kAnalyseArretee : kNonAnalyse;
        m.Texte(message, 300, nullptr, 2 * kMarge, 2 * kMarge);
    } else {
        const std::string type = TypeQuadripole();
        if (!type.empty()) m.Texte(type, kLargeurOfferte, nullptr, kMarge, kMarge);
        auto entete = m.Texte("Transfer function", kLargeurOfferte, &titre, kMarge, m.bas + kMarge);
        if (entete && !notationTensionEntree.empty() && !notationTensionSortie.empty()) {
            const std::string& c = ModuleFormules2D::kMarqueurNotationComplexe;
            auto definition = m.createur.ElementFormule2D(c + "H" + " = " + c + notationTensionSortie + "/" + "(" + c +
                                                          notationTensionEntree + ")");
            // The definition sits on the heading's line only if it fits in what remains: beside a
            // heading 120 wide it must be narrower than 1976 - 120 - 24 = 1832. Otherwise it is
            // left out.
            if (definition && definition->Largeur() < kLargeurOfferte - entete->Largeur() - 4 * kMarge) {
                definition->DeplacerDe(3 * kMarge + entete->Largeur(), entete->Haut() - 8);
                m.groupe.Ajouter(definition);
                // The right edge is used here, not the width alone, because the definition starts
                // well to the right, after the heading.
                m.largeur = std::max(m.largeur, Entier(definition->Gauche() + definition->Largeur()));
                // The definition may reach lower than the heading, and the next formula must start
                // below both.
                m.bas = std::max(m.bas, Entier(definition->Haut() + definition->Hauteur()));
            }
        }
        m.LigneFormule(ModuleFormules2D::kMarqueurNotationComplexe + "H = " + texteFormuleFonctionTransfertComplexe);
        m.Texte(texteValeursFonctionDeTransfert, kLargeurOfferte, nullptr, kMarge, m.bas + kMarge);
        if (!textesTmax.empty()) {
            m.Texte("Maximum value of T", kLargeurOfferte, &titre, kMarge, m.bas + kMarge);
            for (const auto& t : textesTmax) m.LigneFormule(t);
        }
        if (!textesFrequenceCoupure.empty()) {
            // The singular heading covers one or two lines; from three lines on it is plural.
            m.Texte(textesFrequenceCoupure.size() <= 2 ? "Cut-off frequency" : "Cut-off frequencies", kLargeurOfferte,
                    &titre, kMarge, m.bas + kMarge);
            for (const auto& t : textesFrequenceCoupure) m.LigneFormule(t);
        }
    }
    // The recorded widths of stacked items leave out their left offset of 6 or 12, which the added
    // 24 covers: a widest item of 300 gives a document 324 wide.
    auto document = std::make_shared<CDocument2D>(m.largeur + 4 * kMarge, m.bas);
    CAssertion::ObjetExistant(document, "0000002");
    document->AjouterGroupe(&m.groupe, 1);
    return document;
}
