#include "editor/CListBoxNomenclature.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CElementSchema.h"
#include "circuit/CGroupe.h"
#include "circuit/CNomenclature.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "geometry/CRectangle.h"
#include "editor/CCanvasSchema.h"
#include "editor/CDelegueTexteCellule.h"
#include "editor/CEditionDifferee.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/CMenuSelectionUnite.h"
#include "editor/ModuleGlisserListe.h"
#include "platform/Beep.h"
#include "platform/Graphics.h"
#include "platform/Texte.h"
#include "platform/qt/DragModifier.h"

namespace {

std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> r;
    std::string courant;
    for (char c : ligne) {
        if (c == '\t') {
            r.push_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    r.push_back(courant);
    return r;
}

constexpr int kRoleTag = Qt::UserRole + 1;

std::string PoliceListe() { return App::Police().empty() ? std::string("Arial") : App::Police(); }
int TailleListe() { return App::TaillePolice() > 0 ? App::TaillePolice() : 12; }

} // namespace

CListBoxNomenclature::CListBoxNomenclature(QWidget* parent) : QTableWidget(parent) {
    setObjectName("listBoxNomenclature");
    setColumnCount(10);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the selected row edits its cell through `editionDifferee`.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    editionDifferee = new CEditionDifferee(*this, [this](const QModelIndex& cellule) {
        return state() != EditingState && edit(cellule, AllEditTriggers, nullptr);
    });
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QString::fromStdString(PoliceListe()));
    f.setPixelSize(TailleListe());
    setFont(f);
    verticalHeader()->setDefaultSectionSize(f.pixelSize() + 4);
    montrerMenu = [](QMenu& menu) {
        QAction* a = menu.exec(QCursor::pos());
        return a ? a->text().toStdString() : std::string();
    };
    executerDrag = [](QDrag& drag) { drag.exec(Qt::CopyAction); };
    setItemDelegate(new CDelegueTexteCellule(
        [this](platform::Graphics& g, int r, int c, int x, int y) { return Event_CellTextPaint(g, r, c, x, y); }, this));
    QObject::connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
    QObject::connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!reconstruction && item) Event_CellAction(item->row(), item->column());
    });
}

void CListBoxNomenclature::Event_Open(std::shared_ptr<CSchema> s) {
    schema = std::move(s);
    CAssertion::ObjetExistant(schema, "0000001");
    nomenclature = schema->GetNomenclature(this);
    CAssertion::ObjetExistant(nomenclature, "0000001");
    formatsRangees = std::make_unique<CFormatsRangeesListBox>();
    CAssertion::ObjetExistant(formatsRangees, "0000002");
    rangeeSelectionnee = -1;
    AjustementLargeurColonnes();
    if (surTagCellule) surTagCellule("Circuit properties");
}

const CFormatRangeeListBox* CListBoxNomenclature::Format(const std::string& classe) const {
    return formatsRangees ? formatsRangees->FormatClassID(classe) : nullptr;
}

void CListBoxNomenclature::AjustementLargeurColonnes() {
    const int w = width();
    setColumnWidth(0, 0);
    setColumnWidth(1, 0);
    setColumnHidden(0, true);
    setColumnHidden(1, true);
    if (w > 560) largeurColonneCourante = 80;
    else largeurColonneCourante = 14 * w / 100 - 1;
    for (int c = 2; c <= 8; ++c) setColumnWidth(c, w > 560 ? 80 : w / 7);
    horizontalHeader()->setStretchLastSection(true);
}

void CListBoxNomenclature::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    AjustementLargeurColonnes();
}

void CListBoxNomenclature::MAJAffichage() {
    if (!nomenclature) return;
    // The rows read the circuit's literals, which a running resolution writes: the
    // refresh waits for its end.
    if (ModuleCalculSimulateur::ResolutionEnCours()) {
        if (!majDifferee) {
            majDifferee = true;
            QTimer::singleShot(50, this, [this] {
                majDifferee = false;
                MAJAffichage();
            });
        }
        return;
    }
    reconstruction = true;
    {
        QSignalBlocker bloque(this);
        const auto lignes = nomenclature->ListeNomenclaturesElements();
        std::vector<std::vector<std::string>> champsLignes;
        champsLignes.reserve(lignes.size());
        for (const auto& ligne : lignes) {
            auto champs = Champs(ligne);
            const int n = static_cast<int>(champs.size()) - 1;
            CAssertion::CodeCorrect(n >= 1 && n <= 8, "0000001");
            const CFormatRangeeListBox* f = Format(champs[1]);
            CAssertion::CodeCorrect(f != nullptr && f->indexDerniereCellule == n, "0000001");
            champsLignes.push_back(std::move(champs));
        }
        // The same components in the same rows (an edit, a rename, a value shared or
        // followed): the cells take their texts in place. A cell editor open or being
        // closed keeps its cell, so that the view ends it once, as its own.
        bool memesRangees = rowCount() == static_cast<int>(champsLignes.size());
        for (size_t i = 0; memesRangees && i < champsLignes.size(); ++i)
            memesRangees = TexteCellule(static_cast<int>(i), 0) == champsLignes[i][0] &&
                           TexteCellule(static_cast<int>(i), 1) == champsLignes[i][1];
        if (memesRangees) {
            for (size_t i = 0; i < champsLignes.size(); ++i)
                for (size_t j = 0; j < champsLignes[i].size(); ++j) {
                    QTableWidgetItem* it = item(static_cast<int>(i), static_cast<int>(j));
                    const QString texte = QString::fromStdString(champsLignes[i][j]);
                    if (it != nullptr && it->text() != texte) it->setText(texte);
                }
        } else {
            setRowCount(0);
            setRowCount(static_cast<int>(champsLignes.size()));
            for (size_t i = 0; i < champsLignes.size(); ++i) {
                const auto& champs = champsLignes[i];
                const CFormatRangeeListBox* f = Format(champs[1]);
                for (size_t j = 0; j < champs.size(); ++j) {
                    auto* item = new QTableWidgetItem(QString::fromStdString(champs[j]));
                    item->setData(kRoleTag, QString::fromStdString(f->tagCellule[j]));
                    item->setTextAlignment(Qt::AlignCenter);
                    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                    if (f->typeCellule[j] == 3) flags |= Qt::ItemIsEditable;
                    item->setFlags(flags);
                    setItem(static_cast<int>(i), static_cast<int>(j), item);
                }
                // The cells beyond the row's last hold nothing and cannot be edited (a
                // table's cell without an item could be, and would keep what is typed).
                for (int j = static_cast<int>(champs.size()); j < columnCount(); ++j) {
                    auto* vide = new QTableWidgetItem();
                    vide->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    setItem(static_cast<int>(i), j, vide);
                }
            }
        }
        // The row the user sees selected stays the one shown for the canvas's selection
        // (rows updated in place keep their selection, and the current cell its editor).
        // Rows rebuilt may be in another order: the row selected is that of the component
        // selected on the canvas, if it is the only one.
        if (!memesRangees) {
            rangeeSelectionnee = RangeeDeLaSelection();
            if (rangeeSelectionnee >= 0) selectRow(rangeeSelectionnee);
        }
        if (rangeeSelectionnee >= rowCount()) rangeeSelectionnee = -1;
    }
    reconstruction = false;
    // The common properties follow the components (an AC source may give the phase reference).
    if (QWidget* panneau = parentWidget()) {
        auto* communes = panneau->findChild<CListBoxProprietesCommunes*>("ListBoxProprietesCommunes",
                                                                         Qt::FindDirectChildrenOnly);
        if (communes) communes->MAJAffichage();   // nothing in DC, where it has no schema
    }
}

int32_t CListBoxNomenclature::IDDeRangee(int rangee) const {
    const QTableWidgetItem* it = item(rangee, 0);
    return it ? it->text().toInt() : 0;
}

std::string CListBoxNomenclature::TexteCellule(int rangee, int colonne) const {
    const QTableWidgetItem* it = item(rangee, colonne);
    return it ? it->text().toStdString() : std::string();
}

std::string CListBoxNomenclature::TagCellule(int rangee, int colonne) const {
    const QTableWidgetItem* it = item(rangee, colonne);
    return it ? it->data(kRoleTag).toString().toStdString() : std::string();
}

void CListBoxNomenclature::SelectionnerRangee(int rangee) {
    // Selected by the program: no selection-change handling, so that a selection of
    // several elements on the canvas survives.
    QSignalBlocker bloque(this);
    if (rangee >= 0 && rangee < rowCount()) {
        selectRow(rangee);
        setCurrentCell(rangee, 2, QItemSelectionModel::NoUpdate);
    } else {
        clearSelection();
    }
    rangeeSelectionnee = rangee >= 0 && rangee < rowCount() ? rangee : -1;
}

void CListBoxNomenclature::SelectionnerElement(int32_t id) {
    const int index = nomenclature ? nomenclature->IndexElement(id) : -1;
    SelectionnerRangee(index >= 0 && index < rowCount() ? index : -1);
}

void CListBoxNomenclature::Event_Change() {
    const auto rangees = selectionModel()->selectedRows();
    const int s = rangees.isEmpty() ? -1 : rangees.first().row();
    if (s == rangeeSelectionnee) return;
    if (s == -1 && schema) {
        schema->ViderSelection();
        if (canvasSchema) canvasSchema->Refresh(true);
    } else if (s >= 0 && schema) {
        // A row the user selected otherwise than by clicking it (the arrows, the first
        // letters of a notation, Tab at the end of an edit, a drag over the rows): its
        // component is selected on the canvas, as a click selects it, so that the row
        // shown and the component shown are the one that the next edit changes.
        schema->ViderSelection();
        schema->SelectionElement(IDDeRangee(s), true);
        if (canvasSchema) canvasSchema->Refresh(true);
    }
    rangeeSelectionnee = s;
}

int CListBoxNomenclature::RangeeDeLaSelection() const {
    if (!schema || !nomenclature) return -1;
    const auto selection = schema->ElementsSelectionnes();
    if (selection == nullptr || selection->Count() != 1) return -1;
    const int index = nomenclature->IndexElement(selection->ElementNumero(1)->ID());
    return index >= 0 && index < rowCount() ? index : -1;
}

bool CListBoxNomenclature::Event_CellClick(int rangee, int colonne) {
    setFocus();
    aLeFocus = true;
    if (rangee < 0 || rangee >= rowCount()) return false;
    // Answered False but beyond the row's last cell: the list's own handling of the
    // press follows (it selects the row and makes the cell current).
    if (platform::DragCopyKeyHeld(modificateurs)) {
        LancerDragTexte(rangee);
        return false;
    }
    const auto rangees = selectionModel()->selectedRows();
    const bool selectionnee = !rangees.isEmpty() && rangees.first().row() == rangee;
    if (!selectionnee) {
        SelectionnerComposant(rangee);
        return false;
    }
    const CFormatRangeeListBox* f = Format(TexteCellule(rangee, 1));
    if (f == nullptr || colonne > f->indexDerniereCellule) return true;
    const int m = f->grandeurMenuUnite[static_cast<size_t>(colonne)];
    if (m == -2 || m >= 0) {
        std::unique_ptr<QMenu> menu;
        if (m == -2) {
            menu = std::make_unique<QMenu>(this);
            menu->addAction("NPN");
            menu->addAction("PNP");
        } else {
            menu = std::make_unique<CMenuSelectionUnite>(m, this);
        }
        const std::string choix = montrerMenu(*menu);
        if (!choix.empty() && choix != TexteCellule(rangee, colonne)) AppliquerChoix(rangee, colonne, choix);
    }
    return false;
}

void CListBoxNomenclature::SelectionnerComposant(int rangee) {
    schema->ViderSelection();
    schema->SelectionElement(IDDeRangee(rangee), true);
    if (canvasSchema) canvasSchema->Refresh(true);
    // The row is under the pointer: the list does not scroll it to show it whole, which
    // would put another row under the pointer for the rest of the click.
    const bool defilement = hasAutoScroll();
    setAutoScroll(false);
    SelectionnerRangee(rangee);
    setAutoScroll(defilement);
}

void CListBoxNomenclature::LancerDragTexte(int rangee) {
    if (rowCount() == 0 || !schema) return;
    // Every row's property text, one line each, no line end after the last.
    std::string texte;
    for (int i = 0; i < rowCount(); ++i) texte += schema->TexteProprietesComposant(IDDeRangee(i)) + platform::EndOfLine;
    texte.pop_back();
    ModuleGlisserListe::GlisserTexte(*this, texte, pointPresse, executerDrag);
    if (rangee >= 0 && rangee < rowCount() && rangee != rangeeSelectionnee) SelectionnerComposant(rangee);
}

bool CListBoxNomenclature::Event_CellTextPaint(platform::Graphics& g, int rangee, int colonne, int x, int y) {
    const CFormatRangeeListBox* f = Format(TexteCellule(rangee, 1));
    if (f == nullptr || colonne < 0 || colonne > f->indexDerniereCellule) return false;
    if (!f->celluleContenantUneNotation[static_cast<size_t>(colonne)]) return false;
    const int taille = TailleListe();
    const std::string texte = TexteCellule(rangee, colonne);
    g.TextFont = PoliceListe();
    g.TextSize = taille;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    if (g.StringWidth(texte) > largeurColonneCourante) return false;
    // A complex quantity's notation starts with a bold letter.
    CDelegueTexteCellule::DessinerNotation(g, texte, x, y, taille, colonne == 2 && f->grandeur1Complexe);
    return true;
}

void CListBoxNomenclature::AppliquerChoix(int rangee, int colonne, const std::string& choix) {
    reconstruction = true;
    item(rangee, colonne)->setText(QString::fromStdString(choix));
    reconstruction = false;
    Transmettre(rangee);
}

void CListBoxNomenclature::EditerCellule(int rangee, int colonne, const std::string& texte) {
    QTableWidgetItem* it = item(rangee, colonne);
    if (it) it->setText(QString::fromStdString(texte));   // itemChanged ends the edit
}

void CListBoxNomenclature::Event_CellAction(int rangee, int) {
    if (!nomenclature) return;
    const std::string ancien = nomenclature->ProprietesElement(rangee);
    const std::string nouveau = ProprietesElement(rangee);
    if (ancien.empty() || nouveau == ancien) return;
    // A cell holds one field: a text holding a TAB (which would edit several fields) or a
    // line end is refused whole, and the row shows the model's line again.
    if (nouveau.find_first_of("\r\n") != std::string::npos || Champs(nouveau).size() != Champs(ancien).size()) {
        platform::Beep();
        Remettre(rangee);
        return;
    }
    Transmettre(rangee);
}

void CListBoxNomenclature::Transmettre(int rangee) {
    const int32_t id = IDDeRangee(rangee);
    // The element's frame before the change: a shorter notation leaves part of the old
    // label outside the new frame, and that part is repainted too.
    std::shared_ptr<CRectangle> avant;
    if (auto cadre = schema->CadreSchema()) {
        // Every element lies within the schema's frame.
        if (CElementSchemaPtr e = schema->ElementsInterieursAuRectangle(*cadre)->Element(id)) avant = e->GetCadre(true);
    }
    CElementSchemaPtr element;
    bool reconstruire = false;
    const std::string ligneAvant = nomenclature->ProprietesElement(rangee);
    const std::string ligneTapee = ProprietesElement(rangee);
    // A refusal tells why in a caution, which lasts until an edit is accepted.
    CPilote* pilote = App::GetPiloteActif();
    if (pilote) pilote->DebutEditionCircuit();
    bool accepte = schema->ChangementProprietesElement(id, ligneTapee, element, reconstruire);
    // A notation retyped in other letter case changed nothing: told as a refusal is.
    if (const std::string caution = accepte ? CautionCasseSeule(rangee, ligneAvant, Champs(ligneTapee)) : std::string();
        !caution.empty()) {
        if (pilote) pilote->AfficherMessage(caution, 2, false);
        accepte = false;
        reconstruire = false;
    }
    if (pilote) pilote->FinEditionCircuit(accepte);
    if (accepte && reconstruire) MAJAffichage();
    else Remettre(rangee);
    if (accepte) {
        // Lines of other elements rebuilt (a notation that controls followed): their
        // drawings may have changed too.
        if (reconstruire && canvasSchema) canvasSchema->Refresh(true);
        else if (element && canvasSchema) {
            auto apres = element->GetCadre(true);
            if (avant && apres) canvasSchema->RafraichirRectangleGrille(*avant->UnionAvecRectangle(*apres));
            else canvasSchema->RafraichirRectangleElement(element);
        }
        DonneesModifiees();
    }
}

std::string CListBoxNomenclature::CautionCasseSeule(int rangee, const std::string& avant,
                                                    const std::vector<std::string>& tape) const {
    const std::string apres = nomenclature->ProprietesElement(rangee);
    if (apres != avant) return std::string();
    const auto champs = Champs(apres);
    const CFormatRangeeListBox* f = champs.size() > 1 ? Format(champs[1]) : nullptr;
    if (f == nullptr) return std::string();
    for (size_t j = 2; j < champs.size() && j < tape.size() && j < f->celluleContenantUneNotation.size(); ++j) {
        if (!f->celluleContenantUneNotation[j] || tape[j] == champs[j] || !platform::TexteEgal(tape[j], champs[j]))
            continue;
        return tape[j] + " : " + champs[j] + " and " + tape[j] +
               " are the same notation, capitals and small letters are not told apart. To write it " + tape[j] +
               ", first rename " + champs[j] + " to another notation, then to " + tape[j] + ".";
    }
    return std::string();
}

void CListBoxNomenclature::Remettre(int rangee) {
    const auto champs = Champs(nomenclature->ProprietesElement(rangee));
    reconstruction = true;
    for (size_t j = 0; j < champs.size(); ++j)
        if (QTableWidgetItem* it = item(rangee, static_cast<int>(j))) it->setText(QString::fromStdString(champs[j]));
    reconstruction = false;
}

std::string CListBoxNomenclature::ProprietesElement(int rangee) const {
    if (rangee < 0 || rangee >= rowCount()) return std::string();
    std::string texte = TexteCellule(rangee, 0) + "\t" + TexteCellule(rangee, 1);
    const CFormatRangeeListBox* f = Format(TexteCellule(rangee, 1));
    const int derniere = f ? f->indexDerniereCellule : 1;
    for (int j = 2; j <= derniere; ++j) texte += "\t" + TexteCellule(rangee, j);
    return texte;
}

std::string CListBoxNomenclature::TestConformiteSchema() const {
    const std::string erreur = "erreur affichage nomenclature  ";
    if (!nomenclature) return erreur + "1";
    if (!schema) return erreur + "2";
    for (int i = 0; i < rowCount(); ++i)
        if (ProprietesElement(i) != nomenclature->ProprietesElement(i)) return erreur + "3";
    return "aucune erreur";
}

bool CListBoxNomenclature::_EditCopy_Action() {
    // The row the user sees selected, read again now.
    const auto rangees = selectionModel()->selectedRows();
    const int rangee = rangees.isEmpty() ? -1 : rangees.first().row();
    if (!aLeFocus || rangee < 0 || rangee >= rowCount()) return false;
    const std::string texte = schema->TexteProprietesComposant(IDDeRangee(rangee));
    // A row without property text (a label) copies nothing: neither clipboard is touched.
    if (texte.empty()) return false;
    CPressePapierZandrup::Application()->StockerProprietesComposant(texte);
    QApplication::clipboard()->setText(QString::fromStdString(texte));
    return true;
}

void CListBoxNomenclature::DonneesModifiees() {
    donneesModifiees = true;
    if (surDonneesModifiees) surDonneesModifiees();
}

void CListBoxNomenclature::NouveauRegime(int32_t, std::shared_ptr<CSchema> s) {
    schema = std::move(s);
    nomenclature = schema ? schema->GetNomenclature(this) : nullptr;
}

void CListBoxNomenclature::mousePressEvent(QMouseEvent* e) {
    editionDifferee->Abandonner();
    // A click edits the cell only on the row selected before the press: a first click
    // on a row selects it and opens no editor, an Option-click drags, and a press that
    // ends an edit only ends it.
    const QModelIndex index = indexAt(e->position().toPoint());
    const auto rangees = selectionModel()->selectedRows();
    const bool surRangeeSelectionnee = index.isValid() && !rangees.isEmpty() && rangees.first().row() == index.row();
    const bool editionOuverte = state() == EditingState;
    const auto clic = [this](int rangee, int colonne) { return Event_CellClick(rangee, colonne); };
    const auto suite = [this](QMouseEvent& m) { QTableWidget::mousePressEvent(&m); };
    ModuleGlisserListe::PressionCellule(*this, *e, pointPresse, modificateurs, clic, suite, optionClic);
    cellulePressee = index;
    pressionQuiEdite = surRangeeSelectionnee && !optionClic && !editionOuverte && e->button() == Qt::LeftButton;
}

void CListBoxNomenclature::mouseReleaseEvent(QMouseEvent* e) {
    ModuleGlisserListe::Relachement(*e, optionClic, [this](QMouseEvent& m) { QTableWidget::mouseReleaseEvent(&m); });
    const QModelIndex index = indexAt(e->position().toPoint());
    if (pressionQuiEdite && e->button() == Qt::LeftButton && index.isValid() && index == cellulePressee &&
        state() != EditingState && CelluleEditable(index))
        editionDifferee->Demarrer(index);
    pressionQuiEdite = false;
}

void CListBoxNomenclature::mouseDoubleClickEvent(QMouseEvent* e) {
    // The double-click edits at once (its first click started no wait, or gives it up).
    editionDifferee->Abandonner();
    pressionQuiEdite = false;
    QTableWidget::mouseDoubleClickEvent(e);
    pressionQuiEdite = false;
}

bool CListBoxNomenclature::CelluleEditable(const QModelIndex& index) const {
    const QTableWidgetItem* it = index.isValid() ? item(index.row(), index.column()) : nullptr;
    return it != nullptr && (it->flags() & Qt::ItemIsEditable);
}

bool CListBoxNomenclature::edit(const QModelIndex& index, EditTrigger declencheur, QEvent* evenement) {
    // A cell that holds nothing editable (beyond the row's last cell, or shown only)
    // opens no editor, whatever asks for one (the events the view only hands to the
    // cell's delegate go on).
    if (declencheur != NoEditTriggers && !CelluleEditable(index)) return false;
    // F2 on the current cell of a row not selected (the current cell moved without the
    // selection, or the row was deselected): the row and its component are selected
    // first, the current cell kept, so that the edit changes the component shown.
    if (declencheur == EditKeyPressed && (editTriggers() & EditKeyPressed) && state() != EditingState &&
        index.isValid() && schema) {
        const auto rangees = selectionModel()->selectedRows();
        if (rangees.isEmpty() || rangees.first().row() != index.row()) {
            schema->ViderSelection();
            schema->SelectionElement(IDDeRangee(index.row()), true);
            if (canvasSchema) canvasSchema->Refresh(true);
            QSignalBlocker bloque(this);
            selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            rangeeSelectionnee = index.row();
        }
    }
    return QTableWidget::edit(index, declencheur, evenement);
}

void CListBoxNomenclature::mouseMoveEvent(QMouseEvent* e) {
    Event_MouseMove(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    QTableWidget::mouseMoveEvent(e);
}

void CListBoxNomenclature::Event_MouseMove(int x, int y) {
    // The cell under the pointer, from the row height, the first visible row and the
    // width of a property column.
    const int hauteur = std::max(1, verticalHeader()->defaultSectionSize());
    const int premiere = std::max(0, rowAt(0));
    const int rangee = y / hauteur + premiere;
    const int colonne = x / std::max(1, largeurColonneCourante) + 2;
    std::string tag;
    if (y >= 0 && x >= 0 && rangee < rowCount() && colonne < 10) tag = TagCellule(rangee, colonne);
    if (surTagCellule) surTagCellule(tag);
}

void CListBoxNomenclature::leaveEvent(QEvent* e) {
    if (surTagCellule) surTagCellule("Circuit properties");
    QTableWidget::leaveEvent(e);
}

void CListBoxNomenclature::focusInEvent(QFocusEvent* e) {
    aLeFocus = true;
    QTableWidget::focusInEvent(e);
}

void CListBoxNomenclature::focusOutEvent(QFocusEvent* e) {
    editionDifferee->Abandonner();
    // A menu opened over the window leaves the keyboard with the list (see the canvas).
    if (e->reason() != Qt::PopupFocusReason) aLeFocus = false;
    QTableWidget::focusOutEvent(e);
}

void CListBoxNomenclature::commitData(QWidget* editor) {
    if (CDelegueTexteCellule::EditeurTenu(*this, editor)) QTableWidget::commitData(editor);
}

void CListBoxNomenclature::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (CDelegueTexteCellule::EditeurTenu(*this, editor)) QTableWidget::closeEditor(editor, hint);
}
