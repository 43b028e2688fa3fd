#pragma once
// A window or panel that hosts splitters: a splitter asks it, from its drag, whether
// it may move by the pointer's movement. True means the host has already rearranged
// its panels for the move and the splitter follows; False leaves everything as it was.
class CSeparateurVertical;
class CSeparateurHorizontal;

class FenetreAvecSeparateurs {
public:
    virtual ~FenetreAvecSeparateurs() = default;
    virtual bool DragSeparateurVertical(int dx, CSeparateurVertical* separateur) = 0;
    virtual bool DragSeparateurHorizontal(int dy, CSeparateurHorizontal* separateur) = 0;
};
