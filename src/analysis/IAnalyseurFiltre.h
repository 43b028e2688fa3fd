#pragma once
// What the AC circuit facade asks of the filter analyser it holds (the analyser
// itself lives in a higher layer and makes the snapshots): forget the analysis when
// the circuit's structure changes, analyse again before the next snapshot after a
// change of a notation, and evaluate the analysis again at the new values after a
// change of a value (the circuit's formulas are the same: the analysis is kept
// unless what it chose depends on the values).
class IAnalyseurFiltre {
public:
    virtual ~IAnalyseurFiltre() = default;
    virtual void Reset() = 0;
    virtual void NotationOuValeurModifiee() = 0;
    virtual void ValeurModifiee() = 0;
};
