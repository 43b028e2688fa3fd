#pragma once
// A formula node: a row of formula items on a grid of 15-pixel lines, one of which is
// its base line. Items lie edge to edge from x = 0; a leaf's top is on the base line,
// a node's base line is put on it. A change of size inside the node is reported to the
// node that holds it, which re-lays its own row and reports in turn: no operation lays
// out a whole tree. The node keeps a live drawing, a group whose member k is the
// drawing of item k (member 0 an empty placeholder).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formulas/CItemFormule2D.h"
#include "platform/Group2D.h"

class CEditeurFormule2D;
class CPosition;

class CFormule2D : public CItemFormule2D {
public:
    CFormule2D();

    // Holder of this node, nullptr for a top node (a link that does not own).
    CFormule2D* formuleParente = nullptr;
    int32_t nombreLignes = 1;
    int32_t numeroLigneDeBase = 1;
    int32_t nombreParentheses = 0;

    bool EstUneFormule() const override { return true; }
    platform::Object2DPtr Representation2D() override;
    int32_t Bas() const override;
    int32_t Hauteur() const override;

    // Clears the back links of the subtree.
    virtual void Menage();
    static std::shared_ptr<platform::Group2D> Item0Rep2D();
    // Puts the item before item k (k = NombreItems() + 1 appends); another k does nothing.
    virtual void InsererItem(int32_t k, const PItemFormule2D& x);
    // Reaction to a change of size of one of its own nodes (width and height in
    // pixels, lines added above the base line).
    virtual void VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t lignesAuDessus);
    int32_t NombreItems() const { return static_cast<int32_t>(item.size()); }
    // Sizes and places every bracket over what it encloses.
    virtual void AjustementParentheses();
    // Sizes and places the brackets of every node of the tree.
    void AjustementParenthesesDeLArbre();

    // While one lives on a thread, the nodes changed on that thread leave their brackets
    // as they are: a builder that reads a whole text lays them out once, with
    // AjustementParenthesesDeLArbre, when the tree is complete. A bracket's place and
    // size follow from the other items of its row and from the base line, and a placed
    // bracket never reaches past them, so the rows measured without the brackets are the
    // same and the tree comes out as if they had followed every change.
    class ParenthesesDifferees {
    public:
        ParenthesesDifferees();
        ~ParenthesesDifferees();
        ParenthesesDifferees(const ParenthesesDifferees&) = delete;
        ParenthesesDifferees& operator=(const ParenthesesDifferees&) = delete;
    };
    static bool ParenthesesEnAttente();
    virtual void SupprimerItem(int32_t k);
    // Takes item k out; nullptr (nothing changed) outside 1 .. NombreItems().
    virtual PItemFormule2D ExtraireItem(int32_t k);
    // Takes items i .. j out, in their order: the node and the tree above it come out
    // as after ExtraireItem of j, j - 1, ... i, and a plain node whose brackets wait
    // for their layout re-lays its row and reports its change once for the whole run.
    // Nothing (no item) when i .. j is not within 1 .. NombreItems().
    std::vector<PItemFormule2D> ExtraireItems(int32_t i, int32_t j);
    // The far end of the operand that begins at item k, toward the start (versLeDebut)
    // or the end; 0 when there is none. A function's name with the operand after it is
    // one operand, as the formula-text reader applies the function to it before any
    // other operation: ln(x) or ln x before a "/" is the numerator whole, and after it
    // the denominator.
    virtual int32_t IndexLimiteExpression(int32_t k, bool versLeDebut) const;
    // Whether the node holds a function's name and its operand, and nothing else (ln(x),
    // ln x).
    bool EstUneFonctionEtSonOperande() const;
    // The linear formula text of the node. A power whose exponent is followed by the
    // letter e or E is written with a blank between them, so that the formula-text
    // reader does not take that letter for the exponent of the exponent's number.
    std::string Texte() const;
    // A number among the node's own leaves, as the formula-text reader cuts the node's
    // text into numbers and names: items premier .. dernier, digits with at most one
    // decimal separator, then an exponent (an e or E, a sign or none, digits). The
    // letters and digits of a name hold no number (R1e5 is a name), and a node begins
    // and ends one (its text begins with a bracket; an exponent's digits are kept apart
    // from a letter after them).
    struct NombreLu {
        int32_t premier = 0;
        int32_t dernier = 0;
        int32_t lettre = 0;  // the e or E of its exponent, 0 when none
        int32_t signe = 0;   // the sign of its exponent, 0 when none
        // False when the reader stops at it ("2E", "2e+x", "0.5.2"); `faute` is then the
        // item that breaks it, or NombreItems() + 1 when the node ends first.
        bool bienEcrit = true;
        int32_t faute = 0;
    };
    std::vector<NombreLu> NombresLus() const;
    // Whether leaf k is the e or E of a number's exponent.
    bool LettreDExposant(int32_t k) const;
    CFormule2D* FormuleDeBase();
    int32_t IndexDe(const CItemFormule2D* x) const;
    PItemFormule2D GetItem(int32_t k) const;
    // Item k, 1 <= k <= NombreItems(), without a copy of its reference.
    const PItemFormule2D& ItemEn(int32_t k) const { return item[static_cast<size_t>(k - 1)]; }
    // The last digit of the run of digit items that starts at k; 0 when none.
    int32_t IndexFinNombreEntier(int32_t k) const;
    std::shared_ptr<platform::Group2D> SendRep2D(const CEditeurFormule2D* editeur);
    std::shared_ptr<CPosition> PositionAbsolue() const;
    // The deepest node under (x, y) (node coordinates), the item hit and a caret index.
    void PositionCliquee(int32_t x, int32_t y, CFormule2D*& formule, int32_t& indexItem, int32_t& indexCurseur);
    // The text of items premier .. dernier, every node in brackets.
    std::string TextePartiel(int32_t premier, int32_t dernier) const;
    // True when the first and the last item are brackets that close each other.
    bool EstEntreParentheses() const;
    // Whether Texte writes this node as it is, with no pair of brackets of its own
    // around it. A numerator, a denominator and a radicand lose an outer "(" ... ")"
    // when read back, so such a part is written bare only when it holds an odd number
    // of such pairs one inside the other (reading it back then gives the same text
    // again); a power's base keeps its brackets, so any enclosing pair does. Every
    // other node is written bare.
    bool EcriteSansParentheses() const;
    // Whether the node is an exponent or lies in one, at any depth: what it holds must
    // stay one line high.
    bool DansUnExposant() const;

    std::shared_ptr<CItemFormule2D> Cloner() const override;
    std::shared_ptr<CFormule2D> PartageDe();
    std::shared_ptr<platform::Group2D> Groupe() const { return std::static_pointer_cast<platform::Group2D>(rep2D); }

protected:
    // The operand that begins at item k without the function before it (a run, a bracket
    // group, a node).
    int32_t IndexLimiteOperande(int32_t k, bool versLeDebut) const;
    // The first item of the name of a function that stands before item k, spaces between
    // them passed over; 0 when none does.
    int32_t DebutFonctionAvant(int32_t k) const;
    // Whether items debut .. fin end with a run of letters and digits that ends with a
    // function's name.
    bool FinitParUneFonction(int32_t debut, int32_t fin) const;
    // The rows the items take, from haut to bas (pixels): the brackets left out and the
    // base line counted in, which is what the placed brackets leave.
    void EtendueSansParentheses(int32_t& haut, int32_t& bas) const;
    // A node of this node's class with no part (the copy fills it).
    virtual std::shared_ptr<CFormule2D> NouvelleInstanceVide() const;

    std::vector<PItemFormule2D> item;   // item k at item[k - 1]
    friend class CFormuleFraction2D;
    friend class CFormuleExponentielle2D;
    friend class CFormuleRacine2D;
};

using PFormule2D = std::shared_ptr<CFormule2D>;
