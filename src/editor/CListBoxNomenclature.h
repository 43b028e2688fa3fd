#pragma once
// The component list: one row per line of the schema's component list, its cells
// the line's fields (ID and class hidden). Notations and values are edited in place;
// units and the transistor type are chosen from pop-up menus; the selected row
// follows the canvas's selection and a click on a row selects its component.
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circuit/IDemandeurSchema.h"
#include "editor/CFormatsRangeesListBox.h"
#include "editor/ILienNomenclature.h"

class CCanvasSchema;
class CEditionDifferee;
class CNomenclature;
class CSchema;
class QDrag;
namespace platform { class Graphics; }

class CListBoxNomenclature : public QTableWidget, public ILienNomenclature, public IDemandeurSchema {
public:
    explicit CListBoxNomenclature(QWidget* parent = nullptr);
    using QTableWidget::edit;
    bool EstUneListBoxNomenclature() const override { return true; }

    void Event_Open(std::shared_ptr<CSchema> schema);
    void Event_Close() { canvasSchema = nullptr; }
    // True when the click is handled and the list's own handling must not follow
    // (a click beyond the row's last cell); False otherwise.
    bool Event_CellClick(int rangee, int colonne);
    void Event_Change();
    // The help text of the cell under the pointer (viewport coordinates).
    void Event_MouseMove(int x, int y);
    void Event_CellAction(int rangee, int colonne);
    bool _EditCopy_Action();
    void SetCanvasSchema(CCanvasSchema* c) { canvasSchema = c; }
    void MAJAffichage() override;
    void SelectionnerElement(int32_t id) override;
    std::string ProprietesElement(int rangee) const;
    std::string TestConformiteSchema() const;
    void AjustementLargeurColonnes();
    void DonneesModifiees();
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    // Draws a notation cell's text from its origin (x, y: start and baseline), digits
    // as subscripts; False when the list must draw the text itself.
    bool Event_CellTextPaint(platform::Graphics& g, int rangee, int colonne, int x, int y);
    // Drags the whole list as text (one line per component), then selects the row's
    // component as a click does.
    void LancerDragTexte(int rangee);
    bool MenuCopierActif() const { return aLeFocus && rangeeSelectionnee >= 0; }
    bool ALeFocus() const { return aLeFocus; }

    int RangeeSelectionnee() const { return rangeeSelectionnee; }
    int LargeurColonneCourante() const { return largeurColonneCourante; }
    std::string TexteCellule(int rangee, int colonne) const;
    std::string TagCellule(int rangee, int colonne) const;
    // Sets a cell's text as the in-place editor does when the user ends the edit.
    void EditerCellule(int rangee, int colonne, const std::string& texte);

    // How a menu is shown: by default at the pointer; the answer is the chosen text,
    // empty when the menu was dismissed.
    std::function<std::string(QMenu&)> montrerMenu;
    // How a drag runs: by default until the user drops or cancels it.
    std::function<void(QDrag&)> executerDrag;
    std::function<void()> surDonneesModifiees;
    std::function<void(const std::string&)> surTagCellule;
    bool donneesModifiees = false;

protected:
    // The end of an edit whose editor the view has let go already (a later key, a
    // click or a rebuild of the rows ended it first) is left alone.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger declencheur, QEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    const CFormatRangeeListBox* Format(const std::string& classe) const;
    bool CelluleEditable(const QModelIndex& index) const;
    int32_t IDDeRangee(int rangee) const;
    void SelectionnerRangee(int rangee);
    // The row of the component selected alone on the canvas; -1 when there is none
    // (nothing selected, several elements, an element without a row).
    int RangeeDeLaSelection() const;
    void Remettre(int rangee);
    void Transmettre(int rangee);
    // After an edit accepted with the model's line as it was: the caution that tells
    // why, when a notation cell was typed in other letter case only (a notation does
    // not tell them apart, so the component kept it); empty otherwise.
    std::string CautionCasseSeule(int rangee, const std::string& avant, const std::vector<std::string>& tape) const;
    void AppliquerChoix(int rangee, int colonne, const std::string& choix);
    void SelectionnerComposant(int rangee);

    std::shared_ptr<CNomenclature> nomenclature;
    CCanvasSchema* canvasSchema = nullptr;
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CFormatsRangeesListBox> formatsRangees;
    int rangeeSelectionnee = -1;
    int largeurColonneCourante = 80;
    bool aLeFocus = false;
    bool reconstruction = false;
    // The keys held and the place of the press being handled.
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
    // A refresh asked while a resolution runs, waiting for its end.
    bool majDifferee = false;
};
