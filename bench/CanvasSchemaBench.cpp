// Frames of the schematic canvas on the offscreen platform: a full repaint of a
// 40-component circuit at the largest zoom, and the frames of a drag that moves ten
// selected components.
#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

#include "algebra/ModuleExpAlg.h"
#include "circuit/CElementSchema.h"
#include "circuit/CSchema.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "editor/CCanvasSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CPosition.h"
#include "geometry/ModuleGeometrie.h"

namespace {

struct Banc {
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<QWidget> fenetre;
    CCanvasSchema* canvas = nullptr;
    PaletteEditionSchema* palette = nullptr;

    Banc() {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        App::createurObjet = std::make_shared<CObjectCreator>();
        ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
        ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
        ModuleCircuit::EnregistrerClasses(*App::createurObjet);
        App::preferences = std::make_shared<CPreferencesZandrup>();
        schema = std::make_shared<CSchema>();
        schema->SetEchelleNumero(4);
        const char* classes[] = {"CResistance", "CSourceTension", "CResistance", "CDiode", "CResistance"};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c) {
                auto e = schema->NouvelElementSchema(classes[r]);
                e->SetEchelle(schema->GetPasGrille());
                e->DeplacerALaPosition(CPosition(10 + 11 * c, 9 + 12 * r));
                schema->InsertionElement(e);
            }
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(1700, 1130);
        palette = new PaletteEditionSchema(fenetre.get());
        canvas = new CCanvasSchema(fenetre.get());
        canvas->setGeometry(64, 0, 1600, 1120);
        canvas->SetPalette(palette);
        palette->SetCanvas(canvas);
        fenetre->show();
        canvas->Event_Open(schema);
        QApplication::processEvents();
    }
    QPoint Pixel(int i, int j) const { return QPoint(i * schema->GetPasGrille(), j * schema->GetPasGrille()); }
    void Souris(QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(t, QPointF(p), QPointF(canvas->mapToGlobal(p)), b, bs, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
};

// The bench's window lives while the application does: main frees it before the
// application goes (a widget destroyed after it crashes at exit).
std::unique_ptr<Banc>& BancCourant() {
    static std::unique_ptr<Banc> banc;
    return banc;
}

Banc& LeBanc() {
    if (!BancCourant()) BancCourant() = std::make_unique<Banc>();
    return *BancCourant();
}

void BM_RepaintCanvas40ComposantsZoom16(benchmark::State& state) {
    Banc& b = LeBanc();
    for (auto _ : state) {
        b.canvas->update();
        b.canvas->repaint();
    }
    state.SetLabel("1600x1120, step " + std::to_string(b.schema->GetPasGrille()));
}
BENCHMARK(BM_RepaintCanvas40ComposantsZoom16)->Unit(benchmark::kMillisecond);

void BM_DragDeplacement10Composants(benchmark::State& state) {
    Banc& b = LeBanc();
    b.schema->ViderSelection();
    // The first row of eight and two of the second: ten components.
    b.schema->SelectionnerElementsDansRectangle(CRectangle(5, 4, 85, 7));
    for (int c = 0; c < 2; ++c)
        if (auto e = b.schema->ElementUniqueALaPosition(CPosition(10 + 11 * c - 3, 21)))
            b.schema->SelectionElement(e->ID(), true);
    const int n = b.schema->NombreElementsSelectionnes();
    const QPoint depart = b.Pixel(10, 8);
    b.Souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    QPoint p = depart;
    int pas = 0;
    for (auto _ : state) {
        // Back and forth, a few pixels per frame, as a hand drags; each frame repaints
        // the whole canvas (the worst case: the drag itself asks only for its frames).
        const int sens = (pas / 40) % 2 == 0 ? 3 : -3;
        const int vertical = 1 - 2 * ((pas / 20) % 2);
        ++pas;
        p += QPoint(sens, vertical);
        b.Souris(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        b.canvas->repaint();
    }
    b.Souris(QEvent::MouseButtonRelease, depart, Qt::LeftButton, Qt::NoButton);
    state.SetLabel("selected " + std::to_string(n));
}
BENCHMARK(BM_DragDeplacement10Composants)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BancCourant().reset();
    return 0;
}
