#pragma once
// The panel of the Solution instrument: a title band with the caption "Solution" and
// a close box, and below it a read-only document view (pane mode) that shows the
// solution document. After each new document it asks the window for the height the
// page needs, within the room of its column. While its instrument rebuilds the
// document the panel takes no input, and a close asked meanwhile waits for the end.
#include <QLabel>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/qt/FenetreDoc2D.h"
#include "editor/CConteneurInstrument.h"
#include "formulas/IConteneurSolution.h"

class CAfficheurSolution;
class ConteneurDoc2D;

class ConteneurSolution : public CConteneurInstrument, public IConteneurSolution, public FenetreDoc2D {
    Q_OBJECT
public:
    static constexpr int kHauteurMinimum = 95;
    static constexpr int kHauteurBandeTitre = 26;

    explicit ConteneurSolution(CAfficheurSolution& afficheur, QWidget* parent = nullptr);
    ~ConteneurSolution() override;

    // Makes this panel the panel of every Solution instrument.
    static void Installer();

    // CConteneurInstrument
    int HauteurMinimum() const override { return kHauteurMinimum; }
    bool AnnulerFermetureConteneur() override;
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // IConteneurSolution
    int32_t LargeurCanvasDoc() const override;
    bool NouveauDocumentSolution(std::shared_ptr<CDocument2D> doc) override;
    void AjustementHauteur() override;
    void RedessinerDocument() override;
    void DebutConstruction() override;
    void FinConstruction() override;

    // FenetreDoc2D
    void DimensionsLimitesConteneurDocModifiees() override;

    // The height the panel asks of its window for the page shown.
    int HauteurVoulue() const;
    // The menu items the view enables now ("EditCopy", "RapportImprimer").
    std::vector<std::string> Event_EnableMenuItems() const;
    bool ConstructionEnCours() const { return enConstruction; }

    QLabel* StaticTextSolution = nullptr;
    ConteneurDoc2D* ConteneurDocSolution2D = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Event_Open();
    void DisposerControles();

    bool enConstruction = false;
    bool fermetureEnAttente = false;
    // The scroll position of the page that a new document replaced, until the panel
    // has taken its new height.
    std::optional<QPoint> placeLue;
};
