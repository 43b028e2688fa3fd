#pragma once
// What an instrument asks of its panel. The panel class (CConteneurInstrument, a
// widget of the editor layer) implements it, so that the model side never needs the
// widget's definition.
class CConteneurInstrument;
class CInstrument;

class IConteneurInstrument {
public:
    // The panel itself.
    virtual CConteneurInstrument* Panneau() = 0;
    // True when the panel is placed in a window and is visible.
    virtual bool EstAffiche() const = 0;
    // The panel takes its instrument, or forgets it (nullptr).
    virtual void AttacherInstrument(CInstrument* instrument) = 0;

protected:
    ~IConteneurInstrument() = default;
};
