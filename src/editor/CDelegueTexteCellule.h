#pragma once
// Paints the cells of a list box and lets the list draw a cell's text itself: the
// cell's background and selection are drawn as usual, then the list's handler is
// given the graphics and the text origin (the start of the text and its baseline,
// where the list control would draw it). When the handler answers False the cell
// is drawn plainly.
#include <QStyledItemDelegate>

#include <functional>
#include <string>

namespace platform { class Graphics; }

class CDelegueTexteCellule : public QStyledItemDelegate {
public:
    using Peintre = std::function<bool(platform::Graphics& g, int rangee, int colonne, int x, int y)>;
    CDelegueTexteCellule(Peintre peintre, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws a notation from (x, y) in the graphics' font, character by character: its
    // digits as subscripts (two points smaller, two points lower), its first letter
    // bold when premiereEnGras; leaves the graphics upright at `taille`.
    static void DessinerNotation(platform::Graphics& g, const std::string& texte, int x, int y, int taille,
                                 bool premiereEnGras);

private:
    Peintre peintre;
};
