/*
 * Paints a cell in two layers, the style's background and then its text, and keeps count of the
 * cell editors still in use. paint works out the text origin from the style's own layout and hands
 * it to peintre; when that returns false, the style draws the text instead. createEditor and
 * destroyEditor maintain the list editeurs, which eventFilter consults both before and after a
 * commit so that an edit already ended is not closed again. DessinerNotation uses none of this
 * state.
 */
#include "editor/CDelegueTexteCellule.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "algebra/ModuleExpAlg.h"
#include "platform/Graphics.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"

CDelegueTexteCellule::CDelegueTexteCellule(Peintre p, QObject* parent) : QStyledItemDelegate(parent), peintre(std::move(p)) {}

QWidget* CDelegueTexteCellule::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
    // The editors gone are forgotten on the way.
    std::erase_if(editeurs, [](const QPointer<QWidget>& e) { return e.isNull(); });
    if (editeur != nullptr) editeurs.emplace_back(editeur);
    return editeur;
}

void CDelegueTexteCellule::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Removed from the list before the base class disposes of it: the base only schedules the
    // deletion, so the QPointer would stay non-null for a while and EditeurTenu would still answer
    // true.
    std::erase_if(editeurs, [editor](const QPointer<QWidget>& e) { return e.isNull() || e.data() == editor; });
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Null is refused first because a QPointer whose editor has been deleted also yields null and
// would match it.
bool CDelegueTexteCellule::EditeurTenu(const QWidget* editeur) const {
    return editeur != nullptr &&
           std::any_of(editeurs.begin(), editeurs.end(), [editeur](const QPointer<QWidget>& e) { return e.data() == editeur; });
}

bool CDelegueTexteCellule::EditeurTenu(const QAbstractItemView& vue, const QWidget* editeur) {
    // A view with another delegate has no list to consult, so its editors are taken as held.
    auto* d = dynamic_cast<const CDelegueTexteCellule*>(vue.itemDelegate());
    return d == nullptr || d->EditeurTenu(editeur);
}

bool CDelegueTexteCellule::eventFilter(QObject* objet, QEvent* evenement) {
    auto* editeur = qobject_cast<QWidget*>(objet);
    // Keys for an editor that is no longer held, and all other events, go to the base class.
    // Return and Enter are consumed, so the base never queues a second end of the edit.
    if (editeur != nullptr && evenement->type() == QEvent::KeyPress && EditeurTenu(editeur)) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            emit commitData(editeur);
            // The commit may have ended the edit already (the view moved to another cell).
            if (EditeurTenu(editeur)) emit closeEditor(editeur, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objet, evenement);
}

void CDelegueTexteCellule::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The original option is passed on, not opt, since the base class fills in its own copy.
    if (!peintre || opt.text.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the list control would start the text and put its baseline.
    const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QFontMetrics fm(opt.font);
    const int largeur = fm.horizontalAdvance(opt.text);
    int x = zone.left();
    // With a zone starting at 10, 100 wide, and a text 40 wide, centring gives 10 + 60 / 2 = 40.
    // Aligned right, zone.right() is 109 and x is 69.
    if (opt.displayAlignment & Qt::AlignHCenter) x = zone.left() + (zone.width() - largeur) / 2;
    else if (opt.displayAlignment & Qt::AlignRight) x = zone.right() - largeur;
    // Centres the ascent and descent together. With top 0, height 20, ascent 12 and descent 4, the
    // baseline is (20 + 8) / 2 = 14, so the text spans 2 to 18.
    const int y = zone.top() + (zone.height() + fm.ascent() - fm.descent()) / 2;

    // Only this copy loses its text: the style then paints everything but the text, and opt keeps
    // it for the plain drawing below.
    QStyleOptionViewItem fond = opt;
    fond.text.clear();
    painter->save();
    style->drawControl(QStyle::CE_ItemViewItem, &fond, painter, widget);
    painter->restore();

    painter->save();
    // Keeps the callback's drawing inside the cell; the restore after the call lifts the clip.
    painter->setClipRect(opt.rect);
    platform::QtGraphics g(painter);
    const QPalette::ColorGroup groupe = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor c = opt.palette.color(groupe, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                    : QPalette::Text);
    g.ForeColor = platform::Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                  static_cast<uint8_t>(c.blue()));
    const bool fait = peintre(g, index.row(), index.column(), x, y);
    painter->restore();
    if (!fait) {
        // Drawn plainly: the text alone, over the background already painted.
        painter->save();
        opt.backgroundBrush = Qt::NoBrush;
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        // drawItemText is given no text role, so it draws with the painter's pen, which must hold
        // the colour chosen for the selection state.
        painter->setPen(c);
        style->drawItemText(painter, zone, static_cast<int>(opt.displayAlignment), opt.palette, true, opt.text);
        painter->restore();
    }
}

void CDelegueTexteCellule::DessinerNotation(platform::Graphics& g, const std::string& texte, int x, int y, int taille,
                                            bool premiereEnGras) {
    const int n = platform::Len(texte);
    for (int k = 1; k <= n; ++k) {
        const std::string c = platform::Mid(texte, k, 1);
        g.Bold = premiereEnGras && k == 1 && ModuleExpAlg::EstUneLettre(c);
        const bool chiffre = ModuleExpAlg::EstUnChiffre(c);
        g.TextSize = chiffre ? taille - 2 : taille;
        g.DrawString(c, x, chiffre ? y + 2 : y);
        // Measured while Bold and TextSize still have this character's values, so the advance fits
        // what was drawn. For "R1" at taille 12, R is drawn at size 12 on y, then 1 at size 10 on
        // y + 2.
        x += static_cast<int>(g.StringWidth(c));
    }
    g.Bold = false;
    g.TextSize = taille;
}
