#pragma once
// The formula builder: reads linear formula text into a typeset formula tree, one
// character at a time at its cursor. "/", "^" and the root sign build fraction, power
// and root nodes around the items next to the cursor. The formula editor is a builder
// that keeps its formula open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formulas/CAlphabet2D.h"
#include "formulas/CFormule2D.h"
#include "formulas/CPositionDansFormule2D.h"

class CCadre;
class CElement2D;

class CCreateurFormule2D {
public:
    static int32_t nombreInstances;
    static bool initialise;
    static std::shared_ptr<CAlphabet2D> alphabet;
    // The width of an operator item (a sign between two terms, a product's star, a
    // comparison), in pixels.
    static constexpr int32_t kLargeurSigne = 23;

    // Installs the font and the alphabet of every builder, before any builder exists.
    static void Initialisation(const std::string& police, const std::string& alphabetTexte);

    CCreateurFormule2D();
    virtual ~CCreateurFormule2D();
    CCreateurFormule2D(const CCreateurFormule2D&) = delete;
    CCreateurFormule2D& operator=(const CCreateurFormule2D&) = delete;

    PFormule2D formule;
    std::shared_ptr<CPositionDansFormule2D> curseur;
    std::string modificateurCaractere;
    // Formule2D(texte) lays out the brackets once the tree is complete (true), or after
    // every change as the editor does (false); the trees are the same.
    bool differerParentheses = true;
    // Texts that the program writes (results, values, the documents of the instruments):
    // a number with a power-of-ten exponent, such as "79.2e-6" or "1e+20", is read as one
    // number item, its sign no operator and its exponent no subscript, while a capital E
    // after a coefficient's digits begins a notation (2E1 is 2 times E1) (true). Texts
    // that a student typed are read one character at a time, as the engine reads them:
    // the digits after the e or E of a number are its exponent, drawn on the line, and
    // its sign is drawn in the number, not as an operator (2.5e-1); a power's exponent
    // written with an exponent of its own (x^2E1) is drawn as the whole number read (false).
    bool textesDuProgramme = false;
    // A text that the student pastes is read as the same characters typed (true): a
    // power's exponent is the run of digits after its "^", as the keys put digits
    // alone there, and what follows them stands after the power, so x^2E1 is x squared
    // times E1, written (x)^2 E1. A text read where it is kept (a definition, an
    // equation judged) is shown as the engine reads that very text (false).
    bool commeTape = false;

    // The tree of a text, owned by the caller; the builder's own formula is left as it was.
    virtual PFormule2D Formule2D(const std::string& texte);
    virtual void InsertionFractionDansFormule();
    // The items gathered into one node (a single plain node is returned itself).
    virtual PFormule2D Formule2D(std::vector<PItemFormule2D>& items);
    // One character of linear formula text at the cursor.
    virtual void InsererCaractere(const std::string& caractere);
    // The last position (from 1) of the operand that begins at `debut`; 0 when empty.
    virtual int32_t IndexDernierCaractereExpression(int32_t debut, const std::u32string& texte) const;
    virtual void InsertionExponentielleDansFormule();
    // The last position of the run of digits that begins at `debut`; 0 when none.
    virtual int32_t IndexFinNombre(int32_t debut, const std::u32string& texte) const;
    // The last position (from 1) of a number written with a power-of-ten exponent that
    // begins at `debut`: digits, decimal places, "e", a sign or none, and digits,
    // the character before `debut` being no letter, digit or decimal separator; 0 when
    // none begins there.
    static int32_t FinNombreAExposant(int32_t debut, const std::u32string& texte);
    // A lower bound of the width (pixels) of the formula of a text, read either way,
    // from its characters alone; looked for up to `limite` (a larger bound may stop
    // there). Between two fraction bars the items of a formula lie side by side: a
    // fraction is wider than each of its parts, a power than its base and exponent
    // together, a root than its radicand, and a bracket a numerator drops is counted
    // for nothing; so a run of text without "/" is at least as wide as its letters,
    // digits, blanks and signs. 0 for a text that moves the cursor (its items may go
    // anywhere). A document leaves out, untypeset, a formula whose bound already
    // reaches its width limit.
    static int32_t LargeurMinimale(const std::string& texte, int32_t limite);
    virtual void InsertionRacineDansFormule();
    // A fresh drawing of the formula of a text, with its frame (left, top, width, height).
    std::shared_ptr<platform::Group2D> Dessin2D(const std::string& texte, CCadre& cadre);
    // A new document element holding the typeset formula of a text, framed at the
    // formula's own left and top with its width and height.
    std::shared_ptr<CElement2D> ElementFormule2D(const std::string& texte);
    // The line of a formula definition, notation = formula: the notation is drawn as a
    // name, whatever it holds (each of its characters as written, a digit lowered after
    // a letter or a lowered digit, as in Q5; nothing of it read as a sign, a fraction, a
    // power, a root or a function), then "=" and the formula read from its text.
    PFormule2D FormuleDefinition2D(const std::string& notation, const std::string& texteFormule);
    // The same line as a document element, framed as ElementFormule2D frames a formula.
    std::shared_ptr<CElement2D> ElementDefinition2D(const std::string& notation, const std::string& texteFormule);
    virtual bool FormuleVide() const;

protected:
    // The operand scan; a radicand stops before a power that follows it (the power
    // then applies to the root, as the algebra's parser reads "sqrt(a)^2").
    int32_t FinOperande(int32_t debut, const std::u32string& texte, bool radicande) const;
    // The end of an operand whose run of letters and digits ends at `fin`: when the run
    // ends with a function's name, the end of the function's operand after it (ln(x),
    // ln x), as the formula-text reader applies the function; else `fin`.
    int32_t FinApresFonction(int32_t fin, const std::u32string& texte, bool radicande) const;
    // Moves items i .. j of f out, in their order.
    static std::vector<PItemFormule2D> Extraire(CFormule2D& f, int32_t i, int32_t j);
    // One number item holding the whole text of a number, as wide as its characters.
    void InsererNombre(const std::u32string& nombre);
    // The document element of a finished tree, which it tidies up.
    static std::shared_ptr<CElement2D> Element(const PFormule2D& f);
    // The items of a notation drawn as a name (see FormuleDefinition2D).
    static std::vector<PItemFormule2D> ItemsDuNom(const std::string& notation);
    // An operator item: the sign of a number's exponent as wide as its character, any
    // other one 23 pixels wide.
    static PItemFormule2D Operateur(const std::string& caractere, bool signeDeNombre);
    // Draws each number and name of f and of the nodes under it anew as the formula-text
    // reader reads them where they now stand, once items were put in or taken out: the
    // sign of an exponent in its number, a "+" or "-" elsewhere as an operator; every
    // digit of a name a subscript (R12, E1 after 2.5e-1, R1e5), every other digit on
    // the line, those after a number's e or E among them (2E12).
    static void RevoirNombres(CFormule2D& f);
};
