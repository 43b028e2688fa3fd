#pragma once
// What the instrument configuration asks of a graph instrument (the graph and the
// Bode plots) after the schema changed: check its axes against the quantities still
// usable. True when an axis was cleared and the graph has redefined and redrawn
// itself; False when the graph is not defined or no axis was cleared.
class IInstrumentGraphe {
public:
    virtual bool ActualisationDefinitionGraphe() = 0;

protected:
    ~IInstrumentGraphe() = default;
};
