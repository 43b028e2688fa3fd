#pragma once
// An instrument that follows a change of the AC frequency itself (the oscilloscope
// and the filter description) rather than through its refresh. The flag tells
// whether the circuit is on.
class IInstrumentFrequence {
public:
    virtual void FrequenceModifiee(bool enFonctionnement) = 0;

protected:
    ~IInstrumentFrequence() = default;
};
