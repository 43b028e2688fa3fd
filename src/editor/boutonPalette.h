#pragma once
// A button of the schematic tool palette: a 27 × 27 picture button that carries a
// tool number, its behaviour (0 push, 2 sticky), whether it places a component and
// the class ID of that component.
#include <QToolButton>

#include <cstdint>
#include <string>

class boutonPalette : public QToolButton {
public:
    boutonPalette(QWidget* parent, int index);

    int index() const { return indexControle; }
    // Pressed state of a sticky button (drawn down).
    bool Value() const { return isChecked(); }
    void SetValue(bool v) { setChecked(v); }
    // Releases the button.
    void Reset() { setChecked(false); }
    // Clicks the button from code: a sticky button that is up goes down and acts.
    void Clic();
    // Sets the picture from a short glyph and, for component tools, the symbol text.
    void SetImage(const QString& glyphe);
    QString Glyphe() const { return glyphe; }

    int32_t numeroOutil = 0;
    int32_t comportement = 2;
    bool estUnOutilBloc = false;
    std::string blocClassID;

private:
    int indexControle;
    QString glyphe;
};
