#pragma once
// The panel half of every instrument: a bevelled frame, an optional title band with
// a close box, the closing sequence that unhooks the panel from the circuit window
// and from its instrument, a minimum height, and the modified flag through which an
// edit in the panel marks the document modified.
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "core/IConteneurInstrument.h"

class CInstrument;
class QPainter;

class CConteneurInstrument : public QWidget, public IConteneurInstrument {
    Q_OBJECT
public:
    explicit CConteneurInstrument(QWidget* parent = nullptr);
    ~CConteneurInstrument() override;

    bool jusquEnBas = false;
    int32_t numeroColonne = 2;
    CInstrument* instrument = nullptr;
    bool caseFermetureVisible = false;
    bool aUneBarreDeTitre = false;

    virtual int HauteurMinimum() const { return 20; }
    virtual bool AnnulerFermetureConteneur() { return false; }
    virtual void Reset() {}
    // A panel that will not be shown: the instrument and the panel forget each other.
    virtual void Menage();
    virtual void FinInstallation() {}
    // Closes the panel unless it refuses; True when it closed.
    virtual bool Fermeture();
    bool PositionDansCaseFermeture(int x, int y) const;
    bool CaseEnfoncee() const { return clicSurCaseFermeture; }

    bool DonneesModifiees() const { return estModifie; }
    void SetDonneesModifiees(bool v);
    void OublierInstrument() { instrument = nullptr; }

    // IConteneurInstrument
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return parentWidget() != nullptr && !isHidden(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // The pictures of the close box, up and pressed; the application installs its
    // own. Without them a plain box is drawn.
    static inline std::function<QPixmap(bool enfonce)> imageCaseFermeture;

    // The bevelled frame of the panels over the rectangle (x1, y1)-(x2, y2): four light
    // lines at the top and left, four dark ones at the bottom and right. The toolbar
    // draws the same one.
    static void DessinerBordsCadre(QPainter& g, int x1, int y1, int x2, int y2);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    virtual void DessinerConteneur(class QPainter& g);

private:
    bool estModifie = false;
    bool clicSurCaseFermeture = false;
};
