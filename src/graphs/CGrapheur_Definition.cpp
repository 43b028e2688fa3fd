// The graph instrument's checks of what the user puts on the axes.
#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "graphs/CAxe.h"
#include "graphs/CGrapheur.h"
#include "platform/Beep.h"
#include "platform/Texte.h"

// Radians are the one unit translated here; without a preferences object they stay as they are.
std::string CGrapheur::UniteAffichee(const CLitteral& l) {
    const bool degres = App::preferences && App::preferences->anglesAffichesEnDegre();
    return platform::TexteEgal(l.unite, "rad") && degres ? "°" : l.unite;
}

// Keeps the reason for RaisonRefus as well as announcing it; the message is skipped when there is
// no active pilot, but the beep and the stored reason remain.
void CGrapheur::Refuser(const std::string& raison) {
    refus = raison;
    platform::Beep();
    if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(raison, 2, false);
}

// Without a graph, or with an empty notation, nothing happens and an earlier refusal reason is
// kept. The reason is cleared once both the list and the schema know the notation.
void CGrapheur::DefinirNotationAxe(const std::string& notation, int32_t typeAxe) {
    if (!graphe || notation.empty()) return;
    const auto& liste = typeAxe == ModuleCourbes::Parametre ? notationParametre : notationAxe;
    if (Index(liste, notation) < 0) {
        Refuser(typeAxe == ModuleCourbes::Parametre ? notation + " cannot be swept as the parameter of a graph."
                                                     : notation + " cannot be plotted on a graph.");
        return;
    }
    auto l = schema ? schema->GetLitteralDeNotation(notation) : nullptr;
    if (!l) {
        Refuser(notation + " is no quantity of the circuit.");
        return;
    }
    refus.clear();
    // The swept parameter is settled from notationParametre before Actualisation, which then works
    // on the complete definition. When the graph answers false, neither step runs.
    if (graphe->DefinirNotationAxe(typeAxe, l->Notation(), l->grandeur, UniteAffichee(*l))) {
        graphe->DefinirParametrageGraphe(notationParametre);
        Actualisation();
    }
}

// Tells its reason through refus alone, without beep or message, so that DefinitionGraphe can
// announce it once. The tests run in order and the first failure gives the reason. A record with
// no notation is reset in place and accepted: it stands for an axis left empty.
bool CGrapheur::DonneesAxeCorrectes(CDonneesAxe& d) {
    if (d.notation.empty()) {
        d.Reset();
        return true;
    }
    const bool parametre = d.typeAxe == ModuleCourbes::Parametre;
    if (!parametre && Index(notationAxe, d.notation) < 0) {
        refus = d.notation + " cannot be plotted on a graph.";
        return false;
    }
    if (parametre && Index(notationParametre, d.notation) < 0) {
        refus = d.notation + " cannot be swept as the parameter of a graph.";
        return false;
    }
    auto l = schema ? schema->GetLitteralDeNotation(d.notation) : nullptr;
    if (!l) {
        refus = d.notation + " is no quantity of the circuit.";
        return false;
    }
    const bool angle = platform::TexteEgal(l->unite, "rad");
    // An angle is accepted in either "°" or "rad", whatever the preference says now; any other
    // unit must match the literal's. For a literal in "V", a record in "A" is refused, and so is
    // one whose grandeur differs.
    if (l->grandeur != d.grandeur || (angle && d.unite != "°" && !platform::TexteEgal(d.unite, "rad")) ||
        (!angle && !platform::TexteEgal(d.unite, l->unite))) {
        refus = "The unit of " + d.notation + " has changed.";
        return false;
    }
    if (!CAxe::LimitesAcceptables(d.valeurMinimum, d.valeurMaximum)) {
        refus = "The limits of " + d.notation +
                " must be in increasing order and apart by at least 1 % of the larger of them.";
        return false;
    }
    return true;
}

// All three records are checked before the graph is touched, so a refusal leaves its definition as
// it was. The checks stop at the first bad record, whose reason is already in refus. A graph must
// exist.
bool CGrapheur::DefinitionGraphe(CDonneesAxe& x, CDonneesAxe& y, CDonneesAxe& p) {
    if (!DonneesAxeCorrectes(x) || !DonneesAxeCorrectes(y) || !DonneesAxeCorrectes(p)) {
        Refuser(refus);
        return false;
    }
    refus.clear();
    graphe->DefinitionGraphe(&x, &y, &p);
    graphe->DefinirParametrageGraphe(notationParametre);
    Actualisation();
    return true;
}

platform::Dictionary<int32_t> CGrapheur::GrandeursDesNotationsXY() const {
    platform::Dictionary<int32_t> d;
    for (const auto& n : notationAxe) {
        auto l = schema ? schema->GetLitteralDeNotation(n) : nullptr;
        // A notation the schema does not know still gets an entry, with 0, so the dictionary has a
        // key for each name in notationAxe.
        d.SetValue(n, l ? l->grandeur : 0);
    }
    return d;
}

platform::Dictionary<std::string> CGrapheur::UnitesDesNotationsXY() const {
    platform::Dictionary<std::string> d;
    for (const auto& n : notationAxe) {
        auto l = schema ? schema->GetLitteralDeNotation(n) : nullptr;
        d.SetValue(n, l ? UniteAffichee(*l) : std::string());
    }
    return d;
}
