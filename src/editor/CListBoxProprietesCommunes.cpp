/*
 * Shows two rows of four cells, the phase reference and the frequency, read from an AC schema, and
 * sends changes of the frequency back to it. A value typed in place, a unit picked from the menu,
 * SaisirValeurFrequence and DecalerFrequence meet in AppliquerFrequence, which submits value and
 * unit together and then rereads the row from the schema. `ecriture` keeps the list's own writes
 * from being taken for typing. A press notes its cell and whether the release is to edit it; the
 * release then starts the deferred edit, which a new press, a double-click or a loss of focus
 * drops.
 */
#include "editor/CListBoxProprietesCommunes.h"

#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

#include "algebra/ModuleExpAlg.h"
#include "circuit/CSchemaAC.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "editor/CDelegueTexteCellule.h"
#include "editor/CEditionDifferee.h"
#include "editor/CMenuSelectionUnite.h"
#include "editor/ModuleGlisserListe.h"
#include "platform/Beep.h"
#include "platform/Graphics.h"
#include "platform/Texte.h"
#include "platform/qt/DragModifier.h"

namespace {
// The result starts with one empty field, so it is never empty and champs[0] can be read without a
// test. Empty fields are kept: "a\t\tb" gives "a", "" and "b".
std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> r(1);
    for (char c : ligne) {
        if (c == '\t') r.emplace_back();
        else r.back() += c;
    }
    return r;
}
std::string PoliceListe() { return App::Police().empty() ? std::string("Arial") : App::Police(); }
int TailleListe() { return App::TaillePolice() > 0 ? App::TaillePolice() : 12; }
} // namespace

CListBoxProprietesCommunes::CListBoxProprietesCommunes(QWidget* parent) : QTableWidget(2, 4, parent) {
    setObjectName("ListBoxProprietesCommunes");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the selected row edits its value through `editionDifferee`.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // AllEditTriggers forces the editor open although DoubleClicked is the sole trigger set above.
    // An editor already open makes the callback answer False.
    editionDifferee = new CEditionDifferee(*this, [this](const QModelIndex& cellule) {
        return state() != EditingState && edit(cellule, AllEditTriggers, nullptr);
    });
    QFont f(QString::fromStdString(PoliceListe()));
    f.setPixelSize(TailleListe());
    setFont(f);
    // pixelSize() has a value because the size was set in pixels: a size of 12 gives rows of 16.
    verticalHeader()->setDefaultSectionSize(f.pixelSize() + 4);
    const int largeurs[] = {125, 50, 70, 50};
    for (int c = 0; c < 4; ++c) setColumnWidth(c, largeurs[c]);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem();
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The value of the frequency is the one editable cell; mouseReleaseEvent tests this
            // same flag before it starts an edit.
            if (r == 1 && c == 2) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            setItem(r, c, item);
        }
    item(0, 0)->setText("Phase reference");
    item(1, 0)->setText("Frequency");
    montrerMenu = [](QMenu& menu) {
        QAction* a = menu.exec(QCursor::pos());
        return a ? a->text().toStdString() : std::string();
    };
    executerDrag = [](QDrag& drag) { drag.exec(Qt::CopyAction); };
    setItemDelegate(new CDelegueTexteCellule(
        [this](platform::Graphics& g, int r, int c, int x, int y) { return Event_CellTextPaint(g, r, c, x, y); }, this));
    // itemChanged is raised by the list's own setText calls too, hence the test of `ecriture`. A
    // typed value is submitted with the unit shown beside it.
    QObject::connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!ecriture && it && it->row() == 1 && it->column() == 2)
            AppliquerFrequence(it->text().toStdString(), Cellule(1, 3));
    });
}

std::string CListBoxProprietesCommunes::Cellule(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text().toStdString() : std::string();
}

// The signal comes while setText runs, so raising the flag around that call is enough. The item
// must exist; the constructor fills all the cells.
void CListBoxProprietesCommunes::Ecrire(int r, int c, const std::string& texte) {
    ecriture = true;
    item(r, c)->setText(QString::fromStdString(texte));
    ecriture = false;
}

// Regime 1 needs a schema that is a CSchemaAC. Other regimes let go of the schema, and the cells
// keep their last texts, as the refreshes then return at once.
void CListBoxProprietesCommunes::NouveauRegime(int32_t regime, std::shared_ptr<CSchema> s) {
    if (regime == 1) {
        schema = std::dynamic_pointer_cast<CSchemaAC>(s);
        CAssertion::CodeCorrect(schema != nullptr, "0210071");
        MAJAffichageFrequence();
        MAJAffichageReferencePhases();
    } else {
        schema = nullptr;
    }
}

void CListBoxProprietesCommunes::MAJAffichage() {
    MAJAffichageFrequence();
    MAJAffichageReferencePhases();
}

// The schema's line holds exactly three fields, put in columns 1 to 3 after the label.
// FrequenceModifiee is called at each refresh, even when the value is unchanged.
void CListBoxProprietesCommunes::MAJAffichageFrequence() {
    if (!schema) return;
    const auto champs = Champs(schema->ProprieteFrequence());
    CAssertion::CodeCorrect(champs.size() == 3, "0210072");
    for (int c = 1; c <= 3; ++c) Ecrire(1, c, champs[static_cast<size_t>(c - 1)]);
    if (FrequenceModifiee) FrequenceModifiee(schema->ValeurFrequence());
}

void CListBoxProprietesCommunes::MAJAffichageReferencePhases() {
    if (!schema) return;
    Ecrire(0, 1, schema->ProprieteReferencePhases());
}

// The schema decides whether the entry is accepted. The row is reread in both cases, so a refused
// text gives way to the frequency still held.
void CListBoxProprietesCommunes::AppliquerFrequence(const std::string& valeur, const std::string& unite) {
    if (!schema) return;
    if (schema->ChangerProprieteFrequence(valeur + "\t" + unite)) {
        donneesModifiees = true;
        if (surDonneesModifiees) surDonneesModifiees();
    } else {
        platform::Beep();
    }
    MAJAffichageFrequence();
}

// Both cells are written through Ecrire before the single call to AppliquerFrequence; otherwise
// the new value would first be submitted with the old unit.
void CListBoxProprietesCommunes::SaisirValeurFrequence(double frequence) {
    const int chiffres = App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
    const auto champs = Champs(ModuleExpAlg::gConvertirValeurEnPropriete(frequence, chiffres, 22, ""));
    Ecrire(1, 2, champs[0]);
    Ecrire(1, 3, champs.size() > 1 ? champs[1] : std::string());
    AppliquerFrequence(Cellule(1, 2), Cellule(1, 3));
}

void CListBoxProprietesCommunes::DecalerFrequence(int32_t decades) {
    if (!schema) return;
    // Not rounded to the digits the row shows: 1234.5678 Hz times 10 is 12345.678 Hz,
    // and divided by 10 again the frequency typed.
    AppliquerFrequence(ModuleExpAlg::gTexteDecimalDecale(schema->ValeurFrequence(), decades), "Hz");
}

// `ecriture` stays False here, so the change reaches AppliquerFrequence through itemChanged.
void CListBoxProprietesCommunes::EditerValeur(const std::string& texte) { item(1, 2)->setText(QString::fromStdString(texte)); }

bool CListBoxProprietesCommunes::Event_CellClick(int rangee, int colonne) {
    // The list's own handling of the press always follows.
    if (platform::DragCopyKeyHeld(modificateurs)) {
        LancerDragTexte(rangee);
        return false;
    }
    if (rangee != 1 || colonne != 3) return false;
    // On a row not yet selected, a click on the unit only selects the row; the menu opens on a
    // click that finds it selected.
    const auto rangees = selectionModel()->selectedRows();
    if (rangees.isEmpty() || rangees.first().row() != 1) {
        selectRow(1);
        return false;
    }
    CMenuSelectionUnite menu(22, this);
    const std::string choix = montrerMenu(menu);
    // Exact comparison: "mHz" and "MHz" are different units.
    if (!choix.empty() && choix != Cellule(1, 3)) AppliquerFrequence(Cellule(1, 2), choix);
    return false;
}

void CListBoxProprietesCommunes::LancerDragTexte(int rangee) {
    if (rowCount() == 0 || !schema) return;
    ModuleGlisserListe::GlisserTexte(*this, schema->TexteProprietesCommunes(), pointPresse, executerDrag);
    const auto rangees = selectionModel()->selectedRows();
    // The row is selected once the drag has returned, and only if it is valid and not selected
    // already.
    if (rangee >= 0 && rangee < rowCount() && (rangees.isEmpty() || rangees.first().row() != rangee)) selectRow(rangee);
}

bool CListBoxProprietesCommunes::Event_CellTextPaint(platform::Graphics& g, int rangee, int colonne, int x, int y) {
    if (rangee != 0 || colonne != 1) return false;
    const int taille = TailleListe();
    const std::string texte = Cellule(0, 1);
    g.TextFont = PoliceListe();
    g.Italic = false;
    g.Underline = false;
    CDelegueTexteCellule::DessinerNotation(g, texte, x, y, taille, true);
    return true;
}

void CListBoxProprietesCommunes::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    // Both rows stand whole inside the frame, whatever its width: they share the
    // height inside it, up to the rows' own height.
    verticalHeader()->setMinimumSectionSize(1);
    // With a size of 12, a viewport 30 high gives min(16, 15) = 15 per row and one 50 high gives
    // 16. A height of 0 or 1 gives 0, raised to 1 below.
    const int hauteur = std::min(TailleListe() + 4, viewport()->height() / 2);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, std::max(1, hauteur));
}

void CListBoxProprietesCommunes::mousePressEvent(QMouseEvent* e) {
    editionDifferee->Abandonner();
    // A click edits the value only on the row selected before the press, and an
    // Option-click drags.
    const QModelIndex index = indexAt(e->position().toPoint());
    // Selection and editing state are read before PressionCellule, because the list's own press
    // handling can change both.
    const auto rangees = selectionModel()->selectedRows();
    const bool surRangeeSelectionnee = index.isValid() && !rangees.isEmpty() && rangees.first().row() == index.row();
    const bool editionOuverte = state() == EditingState;
    const auto clic = [this](int rangee, int colonne) { return Event_CellClick(rangee, colonne); };
    const auto suite = [this](QMouseEvent& m) { QTableWidget::mousePressEvent(&m); };
    ModuleGlisserListe::PressionCellule(*this, *e, pointPresse, modificateurs, clic, suite, optionClic);
    cellulePressee = index;
    // Read after PressionCellule, which receives optionClic for this press. A press made while an
    // editor is open does not ask for another edit.
    pressionQuiEdite = surRangeeSelectionnee && !optionClic && !editionOuverte && e->button() == Qt::LeftButton;
}

void CListBoxProprietesCommunes::mouseReleaseEvent(QMouseEvent* e) {
    ModuleGlisserListe::Relachement(*e, optionClic, [this](QMouseEvent& m) { QTableWidget::mouseReleaseEvent(&m); });
    const QModelIndex index = indexAt(e->position().toPoint());
    const QTableWidgetItem* it = index.isValid() ? item(index.row(), index.column()) : nullptr;
    // The release must fall on the cell pressed: pressing the value and releasing on the unit
    // edits nothing. The edit is deferred so that a double-click can still cancel it.
    if (pressionQuiEdite && e->button() == Qt::LeftButton && index == cellulePressee && state() != EditingState &&
        it != nullptr && (it->flags() & Qt::ItemIsEditable))
        editionDifferee->Demarrer(index);
    pressionQuiEdite = false;
}

void CListBoxProprietesCommunes::mouseDoubleClickEvent(QMouseEvent* e) {
    editionDifferee->Abandonner();
    pressionQuiEdite = false;
    QTableWidget::mouseDoubleClickEvent(e);
    // Cleared again because Qt's double-click handling may itself call mousePressEvent, when the
    // cell is not the one last pressed, and so set the flag anew.
    pressionQuiEdite = false;
}

void CListBoxProprietesCommunes::focusOutEvent(QFocusEvent* e) {
    editionDifferee->Abandonner();
    QTableWidget::focusOutEvent(e);
}

void CListBoxProprietesCommunes::commitData(QWidget* editor) {
    if (CDelegueTexteCellule::EditeurTenu(*this, editor)) QTableWidget::commitData(editor);
}

// Tested here as well as in commitData, since the view receives the two calls separately at the
// end of one edit.
void CListBoxProprietesCommunes::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (CDelegueTexteCellule::EditeurTenu(*this, editor)) QTableWidget::closeEditor(editor, hint);
}
