#pragma once
// One column of the circuit window: its panels from top to bottom and the 10-pixel
// horizontal splitters between them, its width and its bottom. Splitter i lies right
// under panel i; only the last panel may extend to the bottom of the window, and then
// it has no splitter. Indices given to and returned by the operations count from 1
// (0: none). The column moves and sizes its controls; the window decides whether a
// move is allowed.
//
// A panel is any widget: an instrument panel (CConteneurInstrument) gives its own
// `jusquEnBas` and HauteurMinimum; another widget gives them through its dynamic
// properties "jusquEnBas" and "hauteurMinimum" and its minimum height.
#include <cstdint>
#include <vector>

class QWidget;
class CSeparateurHorizontal;

class CColonneFenetre {
public:
    static constexpr int kHauteurSeparateur = 10;

    virtual ~CColonneFenetre() = default;

    std::vector<QWidget*> conteneur;                 // panel i is conteneur[i - 1]
    std::vector<CSeparateurHorizontal*> separateur;  // splitter i is separateur[i - 1]
    int32_t bas = 0;
    int32_t largeur = 0;
    const int32_t basColonneVide = 0;

    virtual int32_t LargeurMinimum() const { return 310; }
    virtual void ChangementLargeur(int32_t delta);
    virtual void DeplacementHorizontal(int32_t delta);
    virtual int32_t NumeroSeparateur(const QWidget* s) const;
    virtual int32_t HauteurMinimum() const;
    virtual void ChangementHauteurFenetre(int32_t delta);
    virtual int32_t NumeroConteneur(const QWidget* panneau) const;
    virtual void DeplacementVerticalAPartirDe(int32_t dy, int32_t depuis);
    virtual void MiseAjourBasColonne();
    // Every panel of the column (and every instrument panel inside one) forgets its change.
    virtual void DonneesSynchroniseesAvecFichier();
    virtual bool EstVide() const { return conteneur.empty(); }

    // Whether a panel extends to the bottom of the window, and its smallest height.
    static bool JusquEnBas(const QWidget* panneau);
    static int32_t HauteurMinimumPanneau(const QWidget* panneau);
    // The last panel extends to the bottom.
    bool DernierJusquEnBas() const { return !conteneur.empty() && JusquEnBas(conteneur.back()); }
};
