#pragma once
// The outline of a document beside its page: one row per visible title, in outline
// order. A title with sub-titles is a folder, closed when the list is rebuilt, that
// a click on its triangle opens (its sub-titles are inserted under it) or closes
// (every row below it that is deeper goes). Each row is drawn in its level's colour,
// indented 12 pixels a level; a click on a title shows it in the view.
#include <QListWidget>

#include <cstdint>

class CPlanDoc2D;
class ConteneurDoc2D;

class CListBoxPlanDoc2D : public QListWidget {
public:
    // Where a row's text starts before its indent, and the width of the triangle zone.
    static constexpr int kMarge = 8;
    static constexpr int kZoneTriangle = 20;

    CListBoxPlanDoc2D(ConteneurDoc2D* conteneur, QWidget* parent);

    // Rows of the titles under the whole document, every folder closed; nullptr keeps
    // the rows.
    void NouveauPlan(const CPlanDoc2D* plan);
    void Event_ExpandRow(int32_t rangee);
    void Event_CollapseRow(int32_t rangee);
    // A click at x in the row: shows the title unless the row is selected or the click
    // is on the triangle. Always false: the list goes on with its own handling.
    bool Event_CellClick(int32_t rangee, int32_t colonne, int32_t x, int32_t y);
    // Selects the row of the title of that index, or of the nearest shown title before it.
    void SelectionnerTitre(int32_t index);
    void SelectionnerRangee(int32_t rangee);

    // The columns of a row: text, outline index, level; whether it is a folder, open.
    int32_t IndexTitre(int32_t rangee) const;
    int32_t Niveau(int32_t rangee) const;
    bool EstUnDossier(int32_t rangee) const;
    bool EstOuvert(int32_t rangee) const;
    int32_t RangeeSelectionnee() const { return rangeeSelectionnee; }
    const CPlanDoc2D* Plan() const { return plan; }
    ConteneurDoc2D* Conteneur() const { return conteneur; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void InsererTitres(int32_t index, int32_t rangee);

    ConteneurDoc2D* conteneur;
    const CPlanDoc2D* plan = nullptr;
    int32_t rangeeSelectionnee = 0;
};
