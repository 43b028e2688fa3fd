#pragma once
// What the AC circuit facade asks of the filter analyser it holds (the analyser
// itself lives in a higher layer and makes the snapshots): forget the analysis when
// the circuit's structure changes, and analyse again before the next snapshot after
// a change of a notation or of a value.
class IAnalyseurFiltre {
public:
    virtual ~IAnalyseurFiltre() = default;
    virtual void Reset() = 0;
    virtual void NotationOuValeurModifiee() = 0;
};
