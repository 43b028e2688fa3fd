#pragma once
// The formula editor: a builder that keeps one formula open, with a caret, a selected
// range of items and a selected structure sign. It turns keys, mouse events and the
// Edit commands of its control into changes of the tree, and asks the control to
// redraw. No key, paste or insertion can break the tree: what the layout cannot take
// (a structure taller than one line anywhere in an exponent, a formula past its size
// limits) is refused whole, and an exponent holds digits only. Every other key goes
// where the caret is, as the student sees it: a bracket is an item of its own and may
// stay unmatched in a part, and a digit may follow a power, though the linear text
// then reads back as another formula. So the text is checked where it leaves the
// editor: DefautTexte says why the formula's text (or the selection's, for Copy) would
// not read back as what is shown, and Copy and Cut refuse such a text. DiagnosticForme
// goes further for the hosts that take only a well-formed equation or definition.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formulas/CCreateurFormule2D.h"
#include "formulas/CSelectionDansFormule2D.h"

class CElement2D;
class IControleEditeurFormule2D;

class CEditeurFormule2D : public CCreateurFormule2D {
public:
    // The longest text that an insertion reads (a paste is untrusted).
    static constexpr int kLongueurMaximumTexte = 4000;

    // Why a formula's linear text would not read back as the formula shown: a short
    // cause and how to mend it; both empty when the text reads back.
    struct DefautTexte {
        std::string cause;
        std::string conseil;
        // The empty part of a fraction, power or root that the cause names, in the
        // formula that was checked; null for every other cause.
        const CFormule2D* partieVide = nullptr;
        bool Existe() const { return !cause.empty(); }
    };
    static constexpr const char* kParentheseSansPartenaire = "Unmatched bracket in a fraction, power or root";
    static constexpr const char* kConseilParenthese =
        "A bracket and its partner must stand in the same part: close the bracket there or delete it. "
        "To type a bracket after a fraction, power or root, first leave it with the right arrow key.";
    static constexpr const char* kChiffreApresPuissance = "A number right after a power joins its exponent";
    static constexpr const char* kConseilChiffre =
        "Type * between them, as in x^2*3, or write the number first, as in 3*x^2.";
    static constexpr const char* kLettresRacine = "The letters sqrt would be read as a square root";
    static constexpr const char* kConseilLettresRacine =
        "Press Alt+R for a square root, or put a space or * between these letters.";
    // In the equation checker a root is refused whatever its spelling: the advice there.
    static constexpr const char* kConseilLettresRacineEquation =
        "Put a space or * between these letters: an equation to check holds no square root.";
    static constexpr const char* kTexteInfidele = "The formula cannot be written as it is shown";
    static constexpr const char* kConseilTexteInfidele = "Check its brackets, powers and roots.";
    // The text of the whole formula f (Texte), or of its items premier .. dernier as
    // Copy writes them (TextePartiel, every node in its own pair of brackets).
    static DefautTexte DiagnosticTexte(const CFormule2D& f);
    static DefautTexte DiagnosticTextePartiel(const CFormule2D& f, int32_t premier, int32_t dernier);
    // The same for the edited formula and for the selection.
    DefautTexte DefautTexteFormule() const;
    DefautTexte DefautTexteSelection() const;

    // Why a formula that reads back as shown is still no well-formed equation (equation
    // true: at most one "=", on the main line and outside every bracket; an empty side
    // or a missing "=" is left to the checker) or formula definition (equation false:
    // no "=" at all): a badly written number, a comparison sign, a square bracket, a bracket without its partner in its part, an
    // operator without a term on one side (a leading minus excepted) or next to
    // another, empty brackets, an empty part, a decimal point right after a power.
    // Empty when it is well formed. The cause says where the fault stands, in reading
    // order, with the first characters of the group concerned.
    static DefautTexte DiagnosticForme(const CFormule2D& f, bool equation);
    DefautTexte DefautFormeFormule(bool equation) const;
    // The rules of brackets and of the "=" of DiagnosticForme, on an equation's linear
    // text: no square bracket, each round one closed by its partner, one "=" outside
    // every bracket. Empty when the text keeps them.
    static DefautTexte DiagnosticFormeTexte(const std::string& texte);
    // A number written with an exponent is one number (2E1 is 20, 4.7e3 is 4700): the
    // first one in f whose e and exponent digits spell a notation that `estNotation`
    // knows, such as E1, is said with its value and how to write the product instead.
    static DefautTexte DiagnosticNombreAvantNotation(const CFormule2D& f,
                                                     const std::function<bool(const std::string&)>& estNotation);
    DefautTexte DefautNombreAvantNotation(const std::function<bool(const std::string&)>& estNotation) const;
    // The number, what it is read as and the product it is not follow.
    static constexpr const char* kNombreLu = "The number ";
    static constexpr const char* kConseilNombreLu = "For a product, put * or a space between them: ";
    static constexpr const char* kEgalNumerateur = "The = stands in the numerator of a fraction";
    static constexpr const char* kEgalDenominateur = "The = stands in the denominator of a fraction";
    static constexpr const char* kEgalBase = "The = stands in the base of a power";
    static constexpr const char* kEgalRacine = "The = stands under a root sign";
    static constexpr const char* kConseilEgalDansPartie =
        "The = of an equation stands on its main line: keep in the fraction, power or root only what "
        "belongs there, leave it with the right arrow key, then type = and the other side.";
    static constexpr const char* kEgalEntreParentheses = "The = stands inside brackets";
    static constexpr const char* kConseilEgalEntreParentheses =
        "Close the bracket before the = and open another one after it if the right side needs one.";
    static constexpr const char* kPlusieursEgal = "The equation has more than one =";
    static constexpr const char* kConseilPlusieursEgal =
        "Check one equality at a time: keep one = and delete the others.";
    static constexpr const char* kEgalDansDefinition = "A formula definition holds no =";
    static constexpr const char* kConseilEgalDansDefinition =
        "Type only what follows the =: the notation is written in its own field.";
    // The bracket and the first characters of the group it opens (or ends) follow.
    static constexpr const char* kParentheseNonFermee = "This bracket is not closed: ";
    static constexpr const char* kConseilParentheseNonFermee =
        "Type the closing bracket where its group ends, or delete the opening one.";
    static constexpr const char* kParentheseNonOuverte = "This bracket closes nothing: ";
    static constexpr const char* kConseilParentheseNonOuverte =
        "Type the opening bracket where its group begins, or delete the closing one.";
    // A number as the engine does not read it: a point without digits on both sides, two
    // points, an e without its digits (2E read as a number, not as 2 times E).
    static constexpr const char* kNombreMalEcrit = "This number is not well written: ";
    static constexpr const char* kConseilNombre =
        "Write numbers as 12, 0.5 or 4.7e3; put * between a number and a notation, as in 2*E.";
    // A decimal point right after a name: the engine reads the name (a letter and the
    // letters and digits after it, R2 in R2.5), then a point that begins no number.
    static constexpr const char* kPointApresNom = "A name takes no decimal point: ";
    static constexpr const char* kConseilPointApresNom =
        "A name is a letter followed by letters and digits: delete the point, or type * between the name and "
        "the number, as in R1*2.5.";
    // Nor does it read comparisons.
    static constexpr const char* kComparaison = "A formula to compute holds no comparison sign: ";
    static constexpr const char* kConseilComparaison = "Delete it.";
    // The engine reads round brackets only.
    static constexpr const char* kCrochet = "Square brackets cannot stand in a formula to compute: ";
    static constexpr const char* kConseilCrochet = "Use round brackets ( and ) instead.";
    // An operator without a term on one side, two side by side, brackets around nothing,
    // a part of a fraction, power or root left empty.
    static constexpr const char* kOperateurEnDebut = "This operator has no term before it: ";
    static constexpr const char* kOperateurEnFin = "This operator has no term after it: ";
    static constexpr const char* kConseilOperateurSeul = "Type the missing term, or delete the operator.";
    static constexpr const char* kDeuxOperateurs = "Two operators stand side by side: ";
    static constexpr const char* kConseilDeuxOperateurs =
        "Type a term between them or delete one; a negative factor goes in brackets, as in 2*(-x).";
    static constexpr const char* kParenthesesVides = "These brackets hold nothing: ";
    static constexpr const char* kConseilParenthesesVides = "Type what they hold, or delete them.";
    static constexpr const char* kNumerateurVide = "A fraction has an empty numerator";
    static constexpr const char* kDenominateurVide = "A fraction has an empty denominator";
    static constexpr const char* kBaseVide = "A power has an empty base";
    static constexpr const char* kExposantVide = "A power has an empty exponent";
    static constexpr const char* kRadicandeVide = "A root sign has nothing under it";
    static constexpr const char* kConseilPartieVide = "Type what it holds, or delete it.";
    // A decimal point right after a power: the text gives the exponent its decimals.
    static constexpr const char* kPointApresPuissance = "A decimal point right after a power joins its exponent";
    static constexpr const char* kConseilPoint =
        "Type * between them, as in x^2*0.5, or write the number first, as in 0.5*x^2.";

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
    // Whether the selection's text went to the clipboard.
    bool Copier();
    bool Couper();
    // The clipboard's text, read as the same characters typed (commeTape): x^2E1 is x
    // squared times E1, as the keys x, ^, 2, the right arrow, E and 1 give.
    void Coller();
    // A text given by the host (a notation, an operator, a definition or an equation
    // kept), shown as the formula-text reader reads that text.
    void InsertionTexte(const std::string& texte);
    // A linear formula text as the editor reads it, pasted, inserted or shown: the
    // letters sqrt, which the editor writes for a root, are the root sign where the
    // formula-text reader reads them as the function, a name of these letters alone;
    // inside a longer name (Psqrt) they stay that name's letters.
    static std::string TexteLu(const std::string& texte);
    // The document element of a text so read: the formula drawn as the editor draws it.
    static std::shared_ptr<CElement2D> ElementFormule2DLu(const std::string& texte);
    // The line of a definition, its notation drawn as a name and its formula text read
    // so (CCreateurFormule2D::ElementDefinition2D).
    static std::shared_ptr<CElement2D> ElementDefinition2DLu(const std::string& notation,
                                                             const std::string& texteFormule);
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
    // Whether the change, tried on a copy of the editor, leaves the formula within
    // (maxLargeur, maxHauteur); tried only when the current size could reach them.
    bool ChangementAcceptable(const std::function<void(CEditeurFormule2D&)>& changement, int32_t ajoutLargeur,
                              int32_t ajoutHauteur, int32_t maxLargeur, int32_t maxHauteur);
    // Copies the selection when its text reads back as it is shown; otherwise beeps,
    // has the control say why, and copies nothing.
    bool CopierSiFidele();
    // The structure removal shared by the three signs: the parts go back into the
    // holder in brackets; the caret goes to index `decalageCurseur` of the parts' items.
    void DefaireStructure(const PFormule2D& s, const std::vector<int32_t>& parties, bool remettreNormal,
                          bool curseurApresPremier, const char* codeNombre, const char* codeParent,
                          const char* codeIndex, const char* codeCurseur);
};
