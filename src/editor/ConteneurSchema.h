#pragma once
// The schematic editor panel: the canvas between a vertical and a horizontal scroll
// bar, the tool palette at its top left. It turns the scroll bars and the mouse wheel
// into scroll offsets of the canvas, keeps the scroll ranges in step with the image
// of the grid at the current zoom, and routes the Edit menu to the canvas.
#include <memory>
#include <string>
#include <vector>

#include "editor/CConteneurInstrument.h"

class CCanvasSchema;
class CSchema;
class PaletteEditionSchema;
class QScrollBar;

class ConteneurSchema : public CConteneurInstrument {
public:
    explicit ConteneurSchema(QWidget* parent = nullptr);
    // The panel is shown whole only from its design height.
    int HauteurMinimum() const override { return 365; }
    // Links the canvas to the schema and computes the scroll ranges.
    void Event_Open(std::shared_ptr<CSchema> schema);
    void AjustementMaximumScrollBars();
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    // The palette shows the symbols of the drawing norm ("normeEU" or "normeUS").
    void MAJNormeSchema(const std::string& norme);
    // The wheel over the canvas: `notches` of the wheel, positive towards the user.
    bool canvasSchema_MouseWheel(int dx, int dy);
    // The Edit items the panel enables (the canvas decides).
    std::vector<std::string> Event_EnableMenuItems() const;
    // Edit commands; each reports the command as not handled, as the menu expects.
    bool EditCopy();
    bool EditPaste();
    bool EditCut();
    bool EditSelectAll();

    CCanvasSchema* canvasSchema = nullptr;
    PaletteEditionSchema* palette = nullptr;
    QScrollBar* ScrollBarVSchema = nullptr;
    QScrollBar* ScrollBarHSchema = nullptr;

    // Pixels scrolled per notch of the wheel: the scroll bars' page step.
    static constexpr int kPasMolette = 20;
    // A panel lower than the palette (a window on a small screen): the wheel over the
    // palette slides it by one row of buttons per notch, so that every tool stays in
    // reach. How far it is slid up, in pixels.
    static constexpr int kPasPalette = 30;
    int DecalagePalette() const { return decalagePalette; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PlacerPalette(int decalage);
    int decalagePalette = 0;
};
