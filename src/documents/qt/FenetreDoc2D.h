#pragma once
// What a window or pane that embeds a document view offers it: the view tells its
// host whenever its size limits or page geometry change.
class FenetreDoc2D {
public:
    virtual ~FenetreDoc2D() = default;
    virtual void DimensionsLimitesConteneurDocModifiees() = 0;
};
