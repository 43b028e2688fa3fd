#pragma once
// The common properties of an AC circuit, above the frequency strip: the phase
// reference and the frequency, whose value is edited in place and whose unit is
// chosen from the unit menu.
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>

class CEditionDifferee;
class CSchema;
class CSchemaAC;
class QDrag;
class QMenu;
namespace platform { class Graphics; }

class CListBoxProprietesCommunes : public QTableWidget {
public:
    explicit CListBoxProprietesCommunes(QWidget* parent = nullptr);
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    void MAJAffichage();
    void MAJAffichageFrequence();
    void MAJAffichageReferencePhases();
    // Enters a frequency in hertz as if the user had typed it.
    void SaisirValeurFrequence(double frequence);
    // Multiplies the frequency held by ten to the power `decades` on its own digits
    // (what the user typed stays, only moved by whole decades), checked as a typed one.
    void DecalerFrequence(int32_t decades);
    // A click on a cell; False: the list's own handling of the click follows.
    bool Event_CellClick(int rangee, int colonne);
    // Sets the value cell as the in-place editor does when the user ends the edit.
    void EditerValeur(const std::string& texte);
    std::string Cellule(int rangee, int colonne) const;
    // Draws the phase reference notation (a bold first letter, digits as subscripts);
    // every other cell is drawn plainly (False).
    bool Event_CellTextPaint(platform::Graphics& g, int rangee, int colonne, int x, int y);
    // Drags both properties as text, then selects the clicked row.
    void LancerDragTexte(int rangee);

    std::function<void(double)> FrequenceModifiee;
    std::function<std::string(QMenu&)> montrerMenu;
    // How a drag runs: by default until the user drops or cancels it.
    std::function<void(QDrag&)> executerDrag;
    std::function<void()> surDonneesModifiees;
    bool donneesModifiees = false;

protected:
    // The end of an edit whose editor the view has let go already (a later key, a
    // click or a rebuild of the rows ended it first) is left alone.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AppliquerFrequence(const std::string& valeur, const std::string& unite);
    void Ecrire(int rangee, int colonne, const std::string& texte);

    std::shared_ptr<CSchemaAC> schema;
    bool ecriture = false;
    Qt::KeyboardModifiers modificateurs;
    QPoint pointPresse;
    // The last press was an Option-click: the list's own handling sees it and its
    // release without the drag's keys.
    bool optionClic = false;
    // The cell of the last press, and whether its release is to edit it (a click of the
    // row selected before the press).
    QPersistentModelIndex cellulePressee;
    bool pressionQuiEdite = false;
    CEditionDifferee* editionDifferee = nullptr;
};
