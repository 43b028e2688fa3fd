#pragma once
// What the panels of the circuit window and the messenger ask of that window: the
// circuit window implements it. A panel finds it as its window.
class CConteneurInstrument;

class IFenetreInstruments {
public:
    virtual ~IFenetreInstruments() = default;
    // Places the panel at the bottom of its column (`numeroColonne`); False, with
    // nothing placed, when the column has no room for it.
    virtual bool InstallerConteneur(CConteneurInstrument* panneau) = 0;
    // The panel closed: it leaves its column and the document controller is told.
    virtual void SuppressionConteneur(CConteneurInstrument* panneau) = 0;
    // Changes the panel's height by `difference` pixels; False when it cannot.
    virtual bool AjustementHauteurConteneur(CConteneurInstrument* panneau, int difference) = 0;
    // An edit in a panel changed the document.
    virtual void DonneesModifiees() = 0;
};
