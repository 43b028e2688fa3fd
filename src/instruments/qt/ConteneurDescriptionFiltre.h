#pragma once
// The panel of the filter description: a title band reading "Transfer function" over
// a read-only document view that shows the description document of each refresh.
// After each new document the panel asks the circuit window for the height of one
// whole page, never under its minimum; a refused move leaves the view scrolling.
#include <QLabel>

#include <memory>

#include "documents/qt/FenetreDoc2D.h"
#include "editor/CConteneurInstrument.h"
#include "instruments/IConteneurDescriptionFiltre.h"

class CDescripteurFiltre;
class ConteneurDoc2D;

class ConteneurDescriptionFiltre : public CConteneurInstrument,
                                   public IConteneurDescriptionFiltre,
                                   public FenetreDoc2D {
    Q_OBJECT
public:
    static constexpr int kHauteurMinimum = 95;
    static constexpr int kHautVue = 26;

    explicit ConteneurDescriptionFiltre(CDescripteurFiltre& descripteur, QWidget* parent = nullptr);
    ~ConteneurDescriptionFiltre() override;

    // CConteneurInstrument
    int HauteurMinimum() const override { return kHauteurMinimum; }
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // IConteneurDescriptionFiltre
    bool NouveauDocument(std::shared_ptr<CDocument2D> document) override;
    void AjustementHauteur() override;

    // FenetreDoc2D: the view's minimum must fit inside the panel ("0000001").
    void DimensionsLimitesConteneurDocModifiees() override;

    // The height the panel asks for the document shown: one page and the scroll bar
    // under the title band, at least the minimum, plus 16.
    int HauteurVoulue() const;

    QLabel* StaticTextSolution = nullptr;
    ConteneurDoc2D* ConteneurDocFiltre2D = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void DisposerControles();
};
