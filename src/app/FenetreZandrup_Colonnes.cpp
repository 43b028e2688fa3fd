#include "app/FenetreZandrup.h"

// The window's columns: panels installed and taken out, their heights asked by the
// panels themselves, the splitters' drags and the window's resizing and minimum size.
#include <QFrame>
#include <QLayout>

#include <algorithm>

#include "app/CMarquot.h"
#include "app/CSeparateurHorizontal.h"
#include "app/CSeparateurVertical.h"
#include "core/CAssertion.h"
#include "editor/CConteneurInstrument.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "formulas/qt/ConteneurSolution.h"

// ==================================================================== panels

bool FenetreZandrup::InstallerDansColonne(QWidget* panneau, int numero, bool jusquEnBas, int hauteurMinimum) {
    CAssertion::CodeCorrect(panneau != nullptr && (numero == 1 || numero == 2), "0000001");
    CColonneFenetre& c = *Colonne(numero);
    if (c.largeur < panneau->minimumWidth()) return false;
    // The room a Solution took only because it was free comes back first, as far as the
    // new panel's own height needs it; a panel that would not fit even so changes nothing.
    const int libre = HauteurZone() - c.bas - (jusquEnBas ? 0 : kLargeurSeparateur);
    if (libre + HauteurPreteeReprenable(c) < hauteurMinimum) return false;
    const int voulue = jusquEnBas ? hauteurMinimum : std::max(panneau->height(), hauteurMinimum);
    ReprendreHauteurPretee(c, voulue - libre);
    const int disponible = HauteurZone() - c.bas - (jusquEnBas ? 0 : kLargeurSeparateur);
    if (disponible < hauteurMinimum) return false;
    int hauteur = std::max(panneau->height(), hauteurMinimum);
    if (jusquEnBas || hauteur > disponible) hauteur = disponible;
    const int x = numero == 1 ? 0 : colonne[0]->largeur + separateurVertical->width();
    const int y = c.bas;
    // The free area that the last panel gave when it shrank goes to the new panel: it
    // has nothing left to take back.
    if (!c.conteneur.empty()) hauteurAvantReduction.erase(c.conteneur.back());
    c.bas += hauteur;
    c.conteneur.push_back(panneau);
    panneau->setParent(zone);
    panneau->setGeometry(x, y, c.largeur, hauteur);
    panneau->show();
    if (!jusquEnBas) {
        auto* s = new CSeparateurHorizontal(zone);
        CAssertion::ObjetExistant(s, "0000002");
        s->numeroColonne = numero;
        s->setGeometry(x, c.bas, c.largeur, kLargeurSeparateur);
        c.bas += kLargeurSeparateur;
        c.separateur.push_back(s);
        s->show();
    }
    AjusterHauteurMinimumFenetre();
    if (numero == 2) PlacementRectangleEnBasADroite();
    return true;
}

bool FenetreZandrup::InstallerConteneur(QWidget* panneau) {
    if (panneau == nullptr) return false;
    auto* conteneur = qobject_cast<CConteneurInstrument*>(panneau);
    const int minimum = CColonneFenetre::HauteurMinimumPanneau(panneau);
    if (!InstallerDansColonne(panneau, 2, CColonneFenetre::JusquEnBas(panneau), minimum)) return false;
    if (conteneur) conteneur->FinInstallation();
    TraceUtilise(panneau);
    return true;
}

bool FenetreZandrup::InstallerConteneur(CConteneurInstrument* panneau) {
    if (panneau == nullptr) return false;
    if (panneau->numeroColonne != 1) return InstallerConteneur(static_cast<QWidget*>(panneau));
    QWidget* hote = panneau->jusquEnBas ? conteneurNomenclature : conteneurSchema;
    if (!hote->layout()->isEmpty()) return false;
    if (auto* s = dynamic_cast<::ConteneurSchema*>(panneau)) {
        editeurSchema = s;
        editeurSchema->setObjectName("editeurSchema");
    } else if (auto* n = dynamic_cast<ConteneurEditeurNomenclature*>(panneau)) {
        editeurNomenclature = n;
        editeurNomenclature->setObjectName("editeurNomenclature");
    }
    // The schematic container keeps the minimum the screen allows (see
    // HauteurMinimumSchema); the list's container takes its panel's.
    const int minimum = hote == conteneurSchema
                            ? hote->property("hauteurMinimum").toInt()
                            : std::max(hote->property("hauteurMinimum").toInt(), panneau->HauteurMinimum());
    hote->setProperty("hauteurMinimum", minimum);
    // A container lower than the panel's minimum takes the room from its neighbour
    // when the neighbour can give it.
    const int manque = minimum - hote->height();
    CSeparateurHorizontal* s = colonne[0]->separateur.empty() ? nullptr : colonne[0]->separateur.front();
    if (manque > 0 && s != nullptr) {
        const int d = hote == conteneurSchema ? manque : -manque;
        if (DragSeparateurHorizontal(d, s)) s->move(s->x(), s->y() + d);
    }
    hote->layout()->addWidget(panneau);
    panneau->show();
    panneau->FinInstallation();
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
    return true;
}

void FenetreZandrup::RetirerDeColonne(QWidget* panneau) {
    hauteurAvantReduction.erase(panneau);
    hauteurChoisie.erase(panneau);
    hauteurPretee.erase(panneau);
    for (const auto& cp : colonne) {
        CColonneFenetre& c = *cp;
        const int n = c.NumeroConteneur(panneau);
        if (n == 0) continue;
        const bool jusquEnBas = CColonneFenetre::JusquEnBas(panneau);
        const int libere = panneau->height() + (jusquEnBas ? 0 : kLargeurSeparateur);
        if (!jusquEnBas) {
            CAssertion::CodeCorrect(static_cast<int>(c.separateur.size()) >= n, "0609053");
            CSeparateurHorizontal* s = c.separateur[n - 1];
            CAssertion::CodeCorrect(s->y() == panneau->y() + panneau->height(), "0609054");
            c.separateur.erase(c.separateur.begin() + (n - 1));
            s->hide();
            s->deleteLater();
        }
        c.conteneur.erase(c.conteneur.begin() + (n - 1));
        // The room that the panel above gave the one removed goes to the free area,
        // out of its reach when another panel now stands under it.
        if (n >= 2 && n <= static_cast<int>(c.conteneur.size())) hauteurAvantReduction.erase(c.conteneur[n - 2]);
        c.DeplacementVerticalAPartirDe(-libere, n);
        c.MiseAjourBasColonne();
        PlacementRectangleEnBasADroite();
        AjusterHauteurMinimumFenetre();
        ComblerZoneLibre(c);
        return;
    }
}

void FenetreZandrup::SuppressionConteneur(CConteneurInstrument* panneau) {
    if (panneau == editeurSchema) editeurSchema = nullptr;
    if (panneau == editeurNomenclature) editeurNomenclature = nullptr;
    QWidget* hote = panneau->parentWidget();
    if (hote == conteneurSchema || hote == conteneurNomenclature) {
        hote->layout()->removeWidget(panneau);
        panneau->hide();
        panneau->setParent(nullptr);
        panneau->deleteLater();
    } else {
        SuppressionConteneur(static_cast<QWidget*>(panneau));
    }
    if (pilote) pilote->SuppressionConteneur(panneau);
}

void FenetreZandrup::SuppressionConteneur(QWidget* panneau) {
    // Column 1 keeps its two containers for the life of the window.
    if (panneau == conteneurSchema || panneau == conteneurNomenclature) return;
    if (colonne[0]->NumeroConteneur(panneau) == 0 && colonne[1]->NumeroConteneur(panneau) == 0) return;
    RetirerDeColonne(panneau);
    panneau->hide();
    panneau->setParent(nullptr);
    panneau->deleteLater();
}

bool FenetreZandrup::AjustementHauteurConteneur(CConteneurInstrument* panneau, int difference) {
    if (panneau == nullptr) return false;
    CColonneFenetre* c = colonne[0].get();
    int n = c->NumeroConteneur(panneau);
    if (n == 0) {
        c = colonne[1].get();
        n = c->NumeroConteneur(panneau);
    }
    if (n == 0 || CColonneFenetre::JusquEnBas(panneau)) return false;
    CAssertion::CodeCorrect(static_cast<int>(c->separateur.size()) >= n, "0910061");
    CSeparateurHorizontal* s = c->separateur[n - 1];
    if (difference == 0) return true;
    // Every other panel's request is given whole or refused whole: a message that needs
    // more room than the window has goes elsewhere, and the other views scroll.
    const bool rendue = qobject_cast<ConteneurSolution*>(panneau) != nullptr;
    const int avant = panneau->height();
    auto memoire = hauteurAvantReduction.find(panneau);
    if (DeplacementSeparateur(difference, s)) {
        s->move(s->x(), s->y() + difference);
    } else {
        if (!rendue || difference <= 0) return false;
        // A growth of the Solution that the window cannot give whole takes what the
        // column has. First the height it had before its content made it shorter (a
        // Solution that grows again after one that said the circuit was off or
        // stopped), as far as the room under it allows: the room it gave the panel
        // under it or the free area.
        int donne = 0;
        if (memoire != hauteurAvantReduction.end()) {
            const int place = static_cast<std::size_t>(n) < c->conteneur.size()
                                  ? c->conteneur[n]->height() - CColonneFenetre::HauteurMinimumPanneau(c->conteneur[n])
                                  : HauteurZone() - (s->y() + s->height());
            const int retour = std::min({memoire->second - avant, place, difference});
            if (retour > 0 && DeplacementSeparateur(retour, s)) {
                s->move(s->x(), s->y() + retour);
                donne = retour;
            }
        }
        // Then the free area under the column's last panel, lent.
        donne += PreterZoneLibre(*c, n, difference - donne);
        if (donne == 0) return false;
        difference = donne;
    }
    // What a panel gave to the free area goes to the Solutions that lack room.
    if (difference < 0) ComblerZoneLibre(*c);
    if (!rendue) return true;
    // A Solution that shrinks gives back what it was lent first.
    if (auto pret = hauteurPretee.find(panneau); difference < 0 && pret != hauteurPretee.end()) {
        pret->second += difference;
        if (pret->second <= 0) hauteurPretee.erase(pret);
    }
    // The height it had before it first shrank is kept until it is reached again.
    if (difference < 0 && memoire == hauteurAvantReduction.end()) hauteurAvantReduction[panneau] = avant;
    else if (difference > 0 && memoire != hauteurAvantReduction.end() && panneau->height() >= memoire->second)
        hauteurAvantReduction.erase(memoire);
    return true;
}

int FenetreZandrup::PreterZoneLibre(CColonneFenetre& c, int n, int voulu) {
    // Not to a panel whose height the user has set, nor past a panel to the bottom.
    QWidget* panneau = c.conteneur[n - 1];
    if (voulu <= 0 || hauteurChoisie.count(panneau) != 0 || CColonneFenetre::JusquEnBas(c.conteneur.back())) return 0;
    const int k = std::min(voulu, HauteurZone() - c.bas);
    if (k <= 0) return 0;
    GrandirPanneau(c, n, k);
    hauteurPretee[panneau] += k;
    PlacementRectangleEnBasADroite();
    AjusterHauteurMinimumFenetre();
    return k;
}

void FenetreZandrup::GrandirPanneau(CColonneFenetre& c, int n, int k) {
    // The panels under it move with its separator and keep their heights.
    QWidget* panneau = c.conteneur[n - 1];
    panneau->resize(panneau->width(), panneau->height() + k);
    QWidget* s = c.separateur[n - 1];
    s->move(s->x(), s->y() + k);
    c.DeplacementVerticalAPartirDe(k, n + 1);
    c.bas += k;
}

void FenetreZandrup::ComblerZoneLibre(CColonneFenetre& c) {
    for (int n = 1; n <= static_cast<int>(c.conteneur.size()); ++n)
        if (auto* solution = qobject_cast<ConteneurSolution*>(c.conteneur[n - 1]))
            PreterZoneLibre(c, n, solution->HauteurVoulue() - solution->height());
}

int FenetreZandrup::HauteurPreteeReprenable(const CColonneFenetre& c) const {
    if (c.conteneur.empty() || CColonneFenetre::JusquEnBas(c.conteneur.back())) return 0;
    int total = 0;
    for (const QWidget* panneau : c.conteneur)
        if (auto pret = hauteurPretee.find(panneau); pret != hauteurPretee.end())
            total += std::max(0, std::min(pret->second, panneau->height() - CColonneFenetre::HauteurMinimumPanneau(panneau)));
    return total;
}

void FenetreZandrup::ReprendreHauteurPretee(CColonneFenetre& c, int besoin) {
    // A column that ends on a panel to the bottom has no free area to give back to.
    if (besoin <= 0 || c.conteneur.empty() || CColonneFenetre::JusquEnBas(c.conteneur.back())) return;
    // From the lowest panel up, so that the panels that stay where they are stay above.
    for (int n = static_cast<int>(c.conteneur.size()); n >= 1 && besoin > 0; --n) {
        QWidget* panneau = c.conteneur[n - 1];
        auto pret = hauteurPretee.find(panneau);
        if (pret == hauteurPretee.end() || CColonneFenetre::JusquEnBas(panneau)) continue;
        const int k = std::min({pret->second, besoin, panneau->height() - CColonneFenetre::HauteurMinimumPanneau(panneau)});
        pret->second -= k;
        if (pret->second <= 0) hauteurPretee.erase(pret);
        if (k <= 0) continue;
        GrandirPanneau(c, n, -k);
        besoin -= k;
    }
    PlacementRectangleEnBasADroite();
    AjusterHauteurMinimumFenetre();
}

void FenetreZandrup::PlacementRectangleEnBasADroite() {
    const int hauteur = HauteurZone();
    const CColonneFenetre& c2 = *colonne[1];
    if (hauteur - c2.bas < 50) {
        rectangleDroit->hide();
        return;
    }
    const int gauche = separateurVertical->x() + separateurVertical->width() + 1;
    const int haut = c2.bas + 1 + (c2.EstVide() ? kLargeurSeparateur : 0);
    rectangleDroit->setGeometry(gauche, haut, std::max(0, LargeurZone() - 12 - gauche), std::max(0, hauteur - haut - 12));
    rectangleDroit->show();
    rectangleDroit->lower();
}

// ==================================================================== splitters

bool FenetreZandrup::DragSeparateurVertical(int dx, CSeparateurVertical*) {
    CColonneFenetre& c1 = *colonne[0];
    CColonneFenetre& c2 = *colonne[1];
    const int m = c1.LargeurMinimum();
    if (c1.largeur + dx < m || c2.largeur - dx < m) return false;
    c1.ChangementLargeur(dx);
    c2.ChangementLargeur(-dx);
    c2.DeplacementHorizontal(dx);
    AjusterLargeurMinimumFenetre();
    PlacementRectangleEnBasADroite();
    return true;
}

bool FenetreZandrup::DragSeparateurHorizontal(int dy, CSeparateurHorizontal* s) {
    if (!DeplacementSeparateur(dy, s)) return false;
    // The heights the user gives the panels on both sides are theirs from now on.
    CColonneFenetre& c = *Colonne(s->numeroColonne);
    const auto i = static_cast<std::size_t>(c.NumeroSeparateur(s));
    for (std::size_t k = i - 1; k <= i && k < c.conteneur.size(); ++k) {
        hauteurAvantReduction.erase(c.conteneur[k]);
        hauteurPretee.erase(c.conteneur[k]);
        hauteurChoisie.insert(c.conteneur[k]);
    }
    return true;
}

bool FenetreZandrup::DeplacementSeparateur(int dy, CSeparateurHorizontal* s) {
    CAssertion::CodeCorrect(s != nullptr, "0000001");
    CAssertion::CodeCorrect(s->numeroColonne == 1 || s->numeroColonne == 2, "0509052");
    CColonneFenetre& c = *Colonne(s->numeroColonne);
    const int i = c.NumeroSeparateur(s);
    const int n = static_cast<int>(c.conteneur.size());
    CAssertion::CodeCorrect(i >= 1 && i <= n, "0509052");
    QWidget* dessus = c.conteneur[i - 1];
    QWidget* dessous = i < n ? c.conteneur[i] : nullptr;
    if (dessus->height() + dy < CColonneFenetre::HauteurMinimumPanneau(dessus)) return false;
    if (dessous != nullptr && dessous->height() - dy < CColonneFenetre::HauteurMinimumPanneau(dessous)) return false;
    if (dessous == nullptr && HauteurZone() < dessus->y() + dessus->height() + dy + s->height()) return false;
    dessus->resize(dessus->width(), dessus->height() + dy);
    if (dessous == nullptr) {
        c.bas += dy;
        PlacementRectangleEnBasADroite();
    } else {
        dessous->setGeometry(dessous->x(), dessous->y() + dy, dessous->width(), dessous->height() - dy);
    }
    AjusterHauteurMinimumFenetre();
    return true;
}

// ==================================================================== size rules

void FenetreZandrup::AjusterLargeurMinimumFenetre() {
    // Column 1 keeps at least its minimum width beside the splitter and column 2 whole.
    const int cadre = std::max(0, width() - LargeurZone());
    setMinimumWidth(colonne[0]->LargeurMinimum() + kLargeurSeparateur + colonne[1]->largeur + cadre);
}

void FenetreZandrup::AjusterHauteurMinimumFenetre() {
    // A lower window takes its height from the schematic panel alone: it keeps its
    // minimum, and column 2 keeps every panel.
    const int haut = std::max(0, height() - HauteurZone());
    const CColonneFenetre& c1 = *colonne[0];
    const CColonneFenetre& c2 = *colonne[1];
    int h1 = 0;
    if (!c1.conteneur.empty()) {
        const QWidget* premier = c1.conteneur.front();
        h1 = HauteurZone() - premier->height() + CColonneFenetre::HauteurMinimumPanneau(premier);
    }
    // What the Solutions were lent is no height they need: a lower window takes it back.
    const int h2 = c2.EstVide() ? 0 : c2.HauteurMinimum() - HauteurPreteeReprenable(c2);
    setMinimumHeight(std::max(h1, h2) + haut);
}

void FenetreZandrup::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The bars may take their final height only now: the schematic minimum follows.
    conteneurSchema->setProperty("hauteurMinimum", HauteurMinimumSchema());
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

void FenetreZandrup::RedimensionnementFenetre() {
    if (evtOpenEnCours) return;
    CColonneFenetre& c1 = *colonne[0];
    CColonneFenetre& c2 = *colonne[1];
    const int dW = LargeurZone() - largeurPrecedente;
    const int dH = HauteurZone() - hauteurPrecedente;
    largeurPrecedente = LargeurZone();
    hauteurPrecedente = HauteurZone();
    if (dW != 0 || dH != 0) {
        // Column 1 takes the change of width; column 2 follows the right edge.
        c2.DeplacementHorizontal(dW);
        c1.ChangementLargeur(dW);
        separateurVertical->move(separateurVertical->x() + dW, 0);
        // In column 1 the change of height goes to the schematic panel: the component
        // list moves with the bottom and keeps its height. Its height goes up first and
        // down last, so that no step asks for a negative height (which the toolkit
        // would clamp, losing the difference).
        const bool deplacerListe = !c1.separateur.empty();
        if (deplacerListe && dH < 0) c1.DeplacementVerticalAPartirDe(dH, 2);
        c1.ChangementHauteurFenetre(dH);
        if (deplacerListe && dH >= 0) c1.DeplacementVerticalAPartirDe(dH, 2);
        c2.ChangementHauteurFenetre(dH);
        // A lower window takes back first what the Solutions were lent; a taller one
        // lends them its new room.
        if (dH < 0) ReprendreHauteurPretee(c2, c2.bas - HauteurZone());
        separateurVertical->resize(kLargeurSeparateur, separateurVertical->height() + dH);
        if (deplacerListe) {
            CSeparateurHorizontal* s = c1.separateur.front();
            s->move(s->x(), s->y() + dH);
            QWidget* premier = c1.conteneur.front();
            premier->resize(premier->width(), premier->height() + dH);
        }
        c1.MiseAjourBasColonne();
        if (dH > 0) ComblerZoneLibre(c2);
    }
    PlacementRectangleEnBasADroite();
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}
