#pragma once
// Paints the cells of a list box and lets the list draw a cell's text itself: the
// cell's background and selection are drawn as usual, then the list's handler is
// given the graphics and the text origin (the start of the text and its baseline,
// where the list control would draw it). When the handler answers False the cell
// is drawn plainly.
//
// It also keeps the cell editors it made until their view lets them go, and ends an
// edit with Return or Enter at once (the toolkit would end it later, by a queued call:
// keys and clicks that follow at once would end the edit first, and the queued end
// would then reach a view that no longer holds the editor). A view asks it whether an
// editor it is handed is still one of its cells' (`EditeurTenu`).
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <vector>

namespace platform { class Graphics; }

class CDelegueTexteCellule : public QStyledItemDelegate {
public:
    using Peintre = std::function<bool(platform::Graphics& g, int rangee, int colonne, int x, int y)>;
    CDelegueTexteCellule(Peintre peintre, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The editor was made for a cell and its view has not let it go.
    bool EditeurTenu(const QWidget* editeur) const;
    // The same for the delegate of a view (True when the view has another delegate).
    static bool EditeurTenu(const QAbstractItemView& vue, const QWidget* editeur);

    // Draws a notation from (x, y) in the graphics' font, character by character: its
    // digits as subscripts (two points smaller, two points lower), its first letter
    // bold when premiereEnGras; leaves the graphics upright at `taille`.
    static void DessinerNotation(platform::Graphics& g, const std::string& texte, int x, int y, int taille,
                                 bool premiereEnGras);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    Peintre peintre;
    mutable std::vector<QPointer<QWidget>> editeurs;
};
