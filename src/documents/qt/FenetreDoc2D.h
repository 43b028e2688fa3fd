#pragma once
// What a window or pane that embeds a document view offers it: the view tells its
// host whenever its size limits or page geometry change.
class FenetreDoc2D {
public:
    virtual ~FenetreDoc2D() = default;
    virtual void DimensionsLimitesConteneurDocModifiees() = 0;
    // The view is about to show (positive) or hide (negative) its outline list of that
    // width; its size limits follow, then DimensionsLimitesConteneurDocModifiees. A
    // host whose width follows the outline (the report window) widens or narrows by
    // the list's width; the others keep their width, and the page area takes the change.
    virtual void LargeurPlanModifiee(int /*difference*/) {}
};
