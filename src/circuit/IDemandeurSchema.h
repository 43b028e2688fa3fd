#pragma once
// An object that asks the schema for a guarded part of it: the live picture of the
// drawing is only for the schematic canvas, the component list only for the
// component-list list box. The editor's classes tell what they are by overriding.
class IDemandeurSchema {
public:
    virtual ~IDemandeurSchema() = default;
    virtual bool EstUnCanvasSchema() const { return false; }
    virtual bool EstUneListBoxNomenclature() const { return false; }
};
