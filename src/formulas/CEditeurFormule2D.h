#pragma once
// The formula editor: a builder that keeps one formula open, with a caret, a selected
// range of items and a selected structure sign. It turns keys, mouse events and the
// Edit commands of its control into changes of the tree, and asks the control to
// redraw. No key, paste or insertion can break the tree: what the layout cannot take
// (a structure taller than one line anywhere in an exponent, a formula past its size
// limits) is refused whole. Nor can one leave a formula whose linear text reads back
// as another formula (a bracket is an item of its own and may stay unmatched, which
// the text cannot always say): every change is tried on a copy first, and one that
// would is refused whole too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formulas/CCreateurFormule2D.h"
#include "formulas/CSelectionDansFormule2D.h"

class IControleEditeurFormule2D;

class CEditeurFormule2D : public CCreateurFormule2D {
public:
    // The longest text that an insertion reads (a paste is untrusted).
    static constexpr int kLongueurMaximumTexte = 4000;

    explicit CEditeurFormule2D(IControleEditeurFormule2D* controle);
    ~CEditeurFormule2D() override = default;

    IControleEditeurFormule2D* canvasEditeur = nullptr;
    std::shared_ptr<CSelectionDansFormule2D> selection;
    PItemFormule2D signeSelectionne;
    PFormule2D formuleSigneSelectionne;

    void Menage();
    // One key: its text (control codes 8, 28 and 29 for Backspace and the arrows) and
    // whether the Option key is held.
    void ToucheEnfoncee(const std::string& touche, bool option);
    std::string TexteFormule() const;
    void SuppressionItemAvantCurseur();
    // Mouse, in the formula's coordinates; mouse-down answers whether to follow the drag.
    bool EvtMouseDown(int32_t x, int32_t y);
    void EvtMouseDrag(int32_t x, int32_t y);
    void EvtMouseUp(int32_t x, int32_t y);
    void DragSelectionDansFormule(int32_t x, int32_t y);
    void DeselectionnerSigne();
    void SelectionnerSigne(const PItemFormule2D& signe, const PFormule2D& f);
    void SuppressionSelection();
    void SuppressionSigneSelectionne();
    void SuppressionBarreFraction(const PFormule2D& f);
    void SuppressionSigneExposant(const PFormule2D& f);
    void SuppressionSigneRacine(const PFormule2D& f);
    void Copier();
    void Couper();
    void Coller();
    void InsertionTexte(const std::string& texte);
    void ToutSelectionner();
    void ToutEffacer();

private:
    struct SansControle {};
    explicit CEditeurFormule2D(SansControle);

    // The control calls, skipped for an editor without control.
    void Rafraichir();
    void Desactiver();
    void Masquer(const std::shared_ptr<CRectangle>& r);
    void Afficher(const std::shared_ptr<CRectangle>& r);
    void Redessiner();
    // The formula that holds the caret once a selected sign or range is removed.
    CFormule2D* FormuleApresSuppression() const;
    void SuppressionAvantInsertion();
    void AppliquerTouche(const std::string& t);
    void AppliquerTexte(const PFormule2D& g);
    void AppliquerEffacement();
    enum class Essai { Accepte, TropGrand, Infidele };
    // The change tried on a copy of the editor: whether the formula then stays within
    // (maxLargeur, maxHauteur) (no limit when maxLargeur is 0) and its text still reads
    // back as the same formula.
    Essai Essayer(const std::function<void(CEditeurFormule2D&)>& changement, int32_t maxLargeur, int32_t maxHauteur);
    // Whether the text of f, read back, gives f again (as far as the text keeps it).
    bool TexteFidele(const CFormule2D& f);
    // The structure removal shared by the three signs: the parts go back into the
    // holder in brackets; the caret goes to index `decalageCurseur` of the parts' items.
    void DefaireStructure(const PFormule2D& s, const std::vector<int32_t>& parties, bool remettreNormal,
                          bool curseurApresPremier, const char* codeNombre, const char* codeParent,
                          const char* codeIndex, const char* codeCurseur);
};
