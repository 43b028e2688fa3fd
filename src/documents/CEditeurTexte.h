#pragma once
// The text editor: a framed text made editable, with a caret, a selection, typing,
// deleting, arrow keys, mouse selection, the clipboard and a text picture that shows
// the selection. A model object driven by a display, which forwards its keys, mouse
// events and Edit commands and hears of every change through CIAfficheurTexte.
//
// Calling order of a display: construction; Initialisation (frame, format, text);
// Activer; SetTexte; then, while EstActif, keys, mouse and clipboard commands; at
// the end Desactiver.
#include <cstdint>
#include <string>

#include "documents/CCadreurTexte.h"
#include "documents/CPositionCaractere.h"
#include "platform/Color.h"

class CCurseurTexte;
class CIAfficheurTexte;

class CEditeurTexte : public CCadreurTexte {
public:
    // Character codes of the keys that are not text.
    enum : int {
        kToucheEnter = 3,
        kToucheBackspace = 8,
        kToucheReturn = 13,
        kToucheGauche = 28,
        kToucheDroite = 29,
        kToucheHaut = 30,
        kToucheBas = 31,
    };
    // Longest text, in characters, that a paste may bring in; a longer one is refused
    // with a beep.
    static constexpr int32_t kLongueurMaxCollage = 1000000;

    CEditeurTexte();
    ~CEditeurTexte() override;

    bool actif = false;
    CIAfficheurTexte* afficheur = nullptr;   // shared with the display's owner
    CCurseurTexte* curseur = nullptr;        // the caret; holds the caret's place
    CPositionCaractere positionCourante;
    CPositionCaractere positionDebutSelection;
    CPositionCaractere positionFinSelection;
    CPositionCaractere positionMouseDown;
    bool validationTexteAvecToucheRetour = false;
    CPositionCaractere positionPrecedente;
    bool texteSelectionne = false;
    platform::Color couleurSelection;

    // The framer's operations that the editor extends.
    void SetTexte(const std::string& nouveauTexte) override;
    void ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne) override;
    void DessinerImageTexte() override;

    virtual bool EstActif() const { return actif; }
    virtual void Activer(CIAfficheurTexte* unAfficheur, CCurseurTexte* unCurseur);
    virtual bool FiltrageTouche(const std::string& touche);
    virtual void LigneEtNumeroDansLigneDuCaractere(int32_t position, int32_t& numLigne, int32_t& numero) const;
    virtual void MajPositionCourante(int32_t x, int32_t y);
    // The character under a point (vertical arrows): 0 left of the text or off the
    // lines, the line's length + 1 right of it.
    virtual int32_t NumeroCaractereDansLigne(int32_t x, int32_t y) const;
    // The nearest boundary to x in a line; x and y are set to the boundary's place.
    virtual int32_t NumeroCaractereDansLigne(int32_t numLigne, int32_t& x, int32_t& y) const;
    virtual int32_t NumeroLigne(int32_t y) const;
    virtual void PlacerCurseurDansLigne(int32_t numLigne, int32_t numero);
    virtual void PlacerCurseurDansTexte(int32_t position);
    virtual CPositionCaractere PositionCaractere(int32_t position) const;
    virtual void SupprimerTexteSelectionne();
    virtual bool ToucheAutorisee(const std::string& touche);
    virtual void ToucheEnfoncee(const std::string& touche);
    virtual void ValidationTexte();
    virtual bool EvtMouseDown(int32_t x, int32_t y);
    virtual void EvtMouseDrag(int32_t x, int32_t y);
    virtual void EvtMouseUp(int32_t x, int32_t y);
    virtual void Desactiver();
    virtual void Clear();
    virtual void Copier();
    virtual void Couper();
    virtual void Coller();
    virtual void ToutSelectionner();

    // The selected characters, as the text holds them (CR line ends).
    std::string TexteSelectionne() const;

protected:
    // The Command key is held (a key with it is a menu shortcut).
    virtual bool CommandeEnfoncee() const;

private:
    int32_t HauteurLigne() const { return formatTexte.HauteurLigne(); }
    int32_t LongueurLigne(int32_t numLigne) const;
    int32_t PremierCompteAtteignant(int32_t numLigne, double dx) const;
    void BornesSelection();
    bool DansLeCadre(int32_t x, int32_t y) const;
    void NotifierImage();
};
