/*
 * Moves and resizes the panels and splitters of one column as a block and keeps its width and
 * bottom as running values. Width and window-height changes adjust those values by the same delta
 * as the controls. A vertical move leaves the stored bottom alone, and MiseAjourBasColonne derives
 * it again from the last control.
 */
#include "app/CColonneFenetre.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "app/CSeparateurHorizontal.h"
#include "core/CAssertion.h"
#include "editor/CConteneurInstrument.h"

bool CColonneFenetre::JusquEnBas(const QWidget* panneau) {
    if (auto* c = qobject_cast<const CConteneurInstrument*>(panneau)) return c->jusquEnBas;
    return panneau != nullptr && panneau->property("jusquEnBas").toBool();
}

// The largest of the available minimums wins: a widget minimum of 100 with a "hauteurMinimum"
// property of 150 gives 150, and an instrument panel's own minimum can raise that further.
int32_t CColonneFenetre::HauteurMinimumPanneau(const QWidget* panneau) {
    if (panneau == nullptr) return 0;
    int32_t h = panneau->minimumHeight();
    if (const QVariant v = panneau->property("hauteurMinimum"); v.isValid()) h = std::max(h, v.toInt());
    if (auto* c = qobject_cast<const CConteneurInstrument*>(panneau)) h = std::max(h, c->HauteurMinimum());
    return h;
}

// The delta is applied as given, without comparing it with LargeurMinimum, so the caller must have
// limited it.
void CColonneFenetre::ChangementLargeur(int32_t delta) {
    largeur += delta;
    for (QWidget* p : conteneur) p->resize(largeur, p->height());
    for (QWidget* s : separateur) s->resize(largeur, s->height());
}

void CColonneFenetre::DeplacementHorizontal(int32_t delta) {
    for (QWidget* p : conteneur) p->move(p->x() + delta, p->y());
    for (QWidget* s : separateur) s->move(s->x() + delta, s->y());
}

int32_t CColonneFenetre::NumeroSeparateur(const QWidget* s) const {
    if (s == nullptr) return 0;
    for (size_t i = 0; i < separateur.size(); ++i)
        if (separateur[i] == s) return static_cast<int32_t>(i + 1);
    return 0;
}

int32_t CColonneFenetre::NumeroConteneur(const QWidget* panneau) const {
    if (panneau == nullptr) return 0;
    for (size_t i = 0; i < conteneur.size(); ++i)
        if (conteneur[i] == panneau) return static_cast<int32_t>(i + 1);
    return 0;
}

// A last panel that reaches the window's bottom can shrink, so it counts with its smallest height:
// at y = 300 with a minimum of 120 the column needs 420, whatever its present height. Otherwise
// nothing can shrink and the present bottom is the answer.
int32_t CColonneFenetre::HauteurMinimum() const {
    if (conteneur.empty()) return 525;
    const QWidget* dernier = conteneur.back();
    if (!JusquEnBas(dernier)) return bas;
    return dernier->y() + HauteurMinimumPanneau(dernier);
}

void CColonneFenetre::ChangementHauteurFenetre(int32_t delta) {
    if (!DernierJusquEnBas()) return;
    QWidget* dernier = conteneur.back();
    dernier->resize(dernier->width(), dernier->height() + delta);
    bas += delta;
}

// With three panels, two splitters, depuis = 2 and dy = 15, panel 2 and splitter 2 go down by 15,
// then panel 3 goes down by 15 and loses 15 in height. An index outside 1 to the panel count moves
// nothing.
void CColonneFenetre::DeplacementVerticalAPartirDe(int32_t dy, int32_t depuis) {
    const auto nC = static_cast<int32_t>(conteneur.size());
    const auto nS = static_cast<int32_t>(separateur.size());
    if (nC == 0 || depuis < 1 || depuis > nC) return;
    CAssertion::CodeCorrect(nC == nS || nC == nS + 1, "060905");
    for (int32_t i = depuis; i <= nS; ++i) {
        QWidget* p = conteneur[i - 1];
        p->move(p->x(), p->y() + dy);
        QWidget* s = separateur[i - 1];
        s->move(s->x(), s->y() + dy);
    }
    if (nS < nC) {
        QWidget* dernier = conteneur.back();
        CAssertion::CodeCorrect(JusquEnBas(dernier), "0000001");
        // Its bottom stays at the window's bottom.
        dernier->setGeometry(dernier->x(), dernier->y() + dy, dernier->width(), dernier->height() - dy);
    }
}

// Call it after panels or splitters were added, removed or moved. The splitter count must match
// the kind of last panel: equal to the panel count, or one less when that panel reaches the
// window's bottom.
void CColonneFenetre::MiseAjourBasColonne() {
    const auto nC = conteneur.size();
    const auto nS = separateur.size();
    if (nC == 0) {
        CAssertion::CodeCorrect(nS == 0, "0909051");
        bas = basColonneVide;
    } else if (!DernierJusquEnBas()) {
        CAssertion::CodeCorrect(nS == nC, "0909053");
        bas = separateur.back()->y() + separateur.back()->height();
    } else {
        CAssertion::CodeCorrect(nS + 1 == nC, "0909052");
        bas = conteneur.back()->y() + conteneur.back()->height();
    }
}

void CColonneFenetre::DonneesSynchroniseesAvecFichier() {
    for (QWidget* p : conteneur) {
        // findChildren returns descendants without the panel itself, so the panel needs its own
        // call.
        if (auto* c = qobject_cast<CConteneurInstrument*>(p)) c->SetDonneesModifiees(false);
        for (CConteneurInstrument* c : p->findChildren<CConteneurInstrument*>()) c->SetDonneesModifiees(false);
    }
}
