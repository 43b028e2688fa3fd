/*
 * Presents a tree of titles as a flat list in which a row exists only while its title is visible.
 * Opening a folder reads its sub-titles from the plan and inserts rows, and closing it deletes
 * them, so row numbers shift and a title is identified by its outline index. A press goes through
 * Event_CellClick to the view, which may call SelectionnerTitre back while it changes page, and
 * SelectionnerRangee then settles the selection.
 */
#include "documents/qt/CListBoxPlanDoc2D.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

#include "documents/CPlanDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

namespace {

// Starting at Qt::UserRole keeps these values clear of Qt's own roles, such as the DisplayRole
// that holds the text.
enum Role { kIndex = Qt::UserRole, kNiveau, kDossier, kOuvert };

// Draws a row: the selection, the folder triangle, the text in its level's colour
// (white when selected) at 12 pixels a level.
class DessinRangee : public QStyledItemDelegate {
public:
    explicit DessinRangee(CListBoxPlanDoc2D* l) : QStyledItemDelegate(l), liste(l) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override {
        p->save();
        const bool choisie = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        if (choisie) p->fillRect(r, option.palette.color(QPalette::Active, QPalette::Highlight));
        const int niveau = i.data(kNiveau).toInt();
        if (i.data(kDossier).toBool()) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(choisie ? QColor(Qt::white) : QColor(0x66, 0x66, 0x66));
            // Measured from the row's left edge and not from the indented text, so the triangles
            // of all levels line up inside the kZoneTriangle pixels that mousePressEvent tests.
            const int cx = 7, cy = r.center().y();
            QPolygon t;
            if (i.data(kOuvert).toBool())
                t << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
            else
                t << QPoint(cx - 2, cy - 4) << QPoint(cx + 3, cy) << QPoint(cx - 2, cy + 4);
            p->drawPolygon(t.translated(r.left(), 0));
        }
        const auto c = liste->Conteneur() ? liste->Conteneur()->GetCouleurTitre(niveau) : platform::Color(0, 0, 0);
        p->setPen(choisie ? QColor(Qt::white) : QColor(c.red, c.green, c.blue));
        p->setFont(option.font);
        const int x = r.left() + CListBoxPlanDoc2D::kMarge + 12 * niveau;
        p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    i.data(Qt::DisplayRole).toString());
        p->restore();
    }

private:
    CListBoxPlanDoc2D* liste;
};

} // namespace

CListBoxPlanDoc2D::CListBoxPlanDoc2D(ConteneurDoc2D* c, QWidget* parent) : QListWidget(parent), conteneur(c) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new DessinRangee(this));
}

// item() gives null for a row outside the list, so these four readers answer 0 or false there and
// their callers need no range check.
int32_t CListBoxPlanDoc2D::IndexTitre(int32_t r) const { return item(r) ? item(r)->data(kIndex).toInt() : 0; }
int32_t CListBoxPlanDoc2D::Niveau(int32_t r) const { return item(r) ? item(r)->data(kNiveau).toInt() : 0; }
bool CListBoxPlanDoc2D::EstUnDossier(int32_t r) const { return item(r) && item(r)->data(kDossier).toBool(); }
bool CListBoxPlanDoc2D::EstOuvert(int32_t r) const { return item(r) && item(r)->data(kOuvert).toBool(); }

void CListBoxPlanDoc2D::InsererTitres(int32_t index, int32_t rangee) {
    if (!plan) return;
    std::vector<std::string> textes;
    std::vector<int32_t> indices, niveaux;
    std::vector<bool> dossiers;
    plan->TitresNonDeveloppesDeLaRubrique(index, textes, indices, niveaux, dossiers);
    for (size_t i = 0; i < textes.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(textes[i]));
        item->setData(kIndex, indices[i]);
        item->setData(kNiveau, niveaux[i]);
        item->setData(kDossier, static_cast<bool>(dossiers[i]));
        item->setData(kOuvert, false);
        // The list takes ownership of the item. Adding i keeps the titles in order: two titles
        // inserted at row 3 become rows 3 and 4.
        insertItem(rangee + static_cast<int>(i), item);
    }
}

void CListBoxPlanDoc2D::NouveauPlan(const CPlanDoc2D* p) {
    if (!p) return;
    clear();
    // Only the address is kept and opening a folder reads through it later, so the plan must stay
    // alive until another one is given.
    plan = p;
    InsererTitres(0, 0);
}

void CListBoxPlanDoc2D::Event_ExpandRow(int32_t rangee) {
    if (!EstUnDossier(rangee) || EstOuvert(rangee)) return;
    item(rangee)->setData(kOuvert, true);
    InsererTitres(IndexTitre(rangee), rangee + 1);
}

void CListBoxPlanDoc2D::Event_CollapseRow(int32_t rangee) {
    if (!EstUnDossier(rangee) || !EstOuvert(rangee)) return;
    item(rangee)->setData(kOuvert, false);
    // The descendants are the run of deeper rows just below: with levels 1, 2, 3, 2, 1 and the
    // first row closed, three rows go and the last stays. Each removal moves the next row up to
    // rangee + 1, and takeItem hands the item over, hence the delete.
    const int32_t niveau = Niveau(rangee);
    while (rangee + 1 < count() && Niveau(rangee + 1) > niveau) delete takeItem(rangee + 1);
}

bool CListBoxPlanDoc2D::Event_CellClick(int32_t rangee, int32_t, int32_t x, int32_t) {
    if (item(rangee) && !item(rangee)->isSelected() && x > kZoneTriangle) {
        if (conteneur) conteneur->AfficherTitre(IndexTitre(rangee));
        // Comes after AfficherTitre because a change of page makes the view select the first title
        // in sight, which may be another one than the title clicked.
        SelectionnerRangee(rangee);
    }
    return false;
}

void CListBoxPlanDoc2D::SelectionnerTitre(int32_t index) {
    if (index == 0) return;
    for (int32_t r = 0; r < count(); ++r) {
        if (IndexTitre(r) == index) {
            SelectionnerRangee(r);
            return;
        }
        // Relies on rows being in ascending outline index. With rows of index 1, 4 and 7, a
        // request for 5 stops at 7 and selects the row of 4, the folder or title just before it.
        if (IndexTitre(r) > index) {
            SelectionnerRangee(r > 0 ? r - 1 : 0);
            return;
        }
    }
}

void CListBoxPlanDoc2D::SelectionnerRangee(int32_t rangee) {
    // The remembered row follows the list: a request for the row already selected
    // keeps it; any other row of the list is selected.
    if (rangee < 0 || rangee >= count()) return;
    // The number alone proves nothing: after a rebuild, or rows inserted or removed higher up, it
    // may designate another row, so the item's own state is tested too.
    if (rangee == rangeeSelectionnee && item(rangee)->isSelected()) return;
    clearSelection();
    item(rangee)->setSelected(true);
    setCurrentRow(rangee, QItemSelectionModel::NoUpdate);
    rangeeSelectionnee = rangee;
    scrollToItem(item(rangee));
}

void CListBoxPlanDoc2D::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const int32_t rangee = indexAt(p).row();
    if (e->button() != Qt::LeftButton || rangee < 0) return;
    const int32_t x = p.x() - visualItemRect(item(rangee)).left();
    Event_CellClick(rangee, 0, x, p.y());
    // The list's own handling: the triangle opens or closes a folder, a click selects.
    if (x <= kZoneTriangle && EstUnDossier(rangee)) {
        if (EstOuvert(rangee))
            Event_CollapseRow(rangee);
        else
            Event_ExpandRow(rangee);
    }
    // Opening or closing changes rows below this one only, so rangee still designates the row
    // pressed.
    SelectionnerRangee(rangee);
}

void CListBoxPlanDoc2D::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click does what a press does.
    mousePressEvent(e);
}
