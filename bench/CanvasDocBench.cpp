// The document canvas (offscreen): one paint of a page holding 60 text elements and
// 10 pictures at scale 1; one frame of a mouse drag moving 10 selected elements (the
// drag step and the repaint); and the opening of a 50-page report file in its window.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppZandrup.h"
#include "app/FenetreRapport.h"
#include "app/ModuleDialogues.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/ConstantesApp.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"

namespace {

// Picked by i % 5 while the column is i % 2; as 5 is odd, both columns run through the five
// phrases. The left one takes i = 0, 2, 4, 6, 8, hence phrases 0, 2, 4, 1, 3.
const char* const kPhrases[] = {
    "The two resistors share the source voltage.",
    "Ohm's law gives the current in each branch.",
    "The output is taken across the lower resistor.",
    "At resonance the impedance is purely resistive.",
    "The capacitor blocks the direct current.",
};

// Sets the application-wide state by plain assignment, so running it again at the start of each
// benchmark just replaces the same globals.
void Installer() {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    App::createurObjet = AppZandrup::NouveauCreateurObjet();
    App::versionZandrup = App::NouvelleVersionZandrup();
    App::policeApplication = "Arial";
    App::taillePoliceApplication = 12;
    // Messages are dropped, so no box can wait for a click during an unattended run.
    ModuleDialogues::gBoiteMessage = [](const std::string&) {};
}

// Fills page n with 60 text elements (two columns of 30 lines) and 10 pictures: 5
// vector drawings and 5 bitmaps.
void Remplir(CDocument2D& d, int32_t n) {
    CEditeurTexte2D editeur;
    for (int i = 0; i < 60; ++i) {
        auto t = editeur.CreerElementTexte(kPhrases[i % 5], 270, 200, nullptr);
        // Columns start at x = 10 and x = 300, lines are 26 apart: i = 59 gives (300, 764), still
        // within the page height of 825.
        t->DeplacerDe(10 + (i % 2) * 290, 10 + (i / 2) * 26);
        d.AjouterElementTexte(t, n);
    }
    for (int i = 0; i < 10; ++i) {
        std::shared_ptr<CElement2D> e;
        if (i % 2 == 0) {
            auto g = std::make_shared<platform::Group2D>();
            auto o = std::make_shared<platform::OvalShape>();
            o->Width = 60;
            o->Height = 40;
            o->SetX(30);
            o->SetY(20);
            o->FillColor = platform::Color(0x30, 0x60, 0xC0);
            g->Append(o);
            auto r = std::make_shared<platform::RectShape>();
            r->Width = 50;
            r->Height = 10;
            r->SetX(30);
            r->SetY(20);
            g->Append(r);
            // The frame is written by hand to match the oval's 60 by 40; a change of the oval's
            // size must be repeated here.
            e = std::make_shared<CElement2D>(g, CCadre(0, 0, 60, 40));
        } else {
            auto p = platform::Picture::NewPicture(60, 40, 32);
            if (auto* gr = p->Graphics()) {
                gr->ForeColor = platform::Color(0xC0, 0x40, 0x30);
                gr->FillRect(5, 5, 50, 30);
            }
            e = std::make_shared<CElement2D>(*p);
        }
        // Two rows of five: i = 7 gives (240, 760). The rows start at y = 700 and 760, among the
        // last text lines, so a repaint there has both kinds of element to draw.
        CPoint point(20 + (i % 5) * 110, 700 + (i / 5) * 60);
        // Pictures are added after the texts; BM_GlisserDixElements relies on this order to find
        // them at the end of the list.
        d.AjouterElement(e, point, n);
    }
}

// A shown view on a one-page filled document. Building it before the timing loop, with the pending
// show and layout events already processed, keeps that work out of the first measured frame. It
// creates widgets, so a QApplication must exist.
struct Vue {
    std::unique_ptr<ConteneurDoc2D> vue;
    Vue() {
        auto d = std::make_shared<CDocument2D>(580, 825);
        Remplir(*d, 1);
        vue = std::make_unique<ConteneurDoc2D>(ConteneurDoc2D::kRapport, true, nullptr);
        vue->resize(620, 920);
        vue->show();
        vue->NouveauDocument(d);
        QApplication::processEvents();
    }
};

void BM_PeindrePage(benchmark::State& state) {
    Installer();
    Vue v;
    // repaint() paints before it returns, whereas update() would only queue the paint and the loop
    // would time almost nothing.
    for (auto _ : state) v.vue->Canvas()->repaint();
    state.counters["elements"] = static_cast<double>(v.vue->Document().Elements().Count());
}

void BM_GlisserDixElements(benchmark::State& state) {
    Installer();
    Vue v;
    CCanvasDoc2D* canvas = v.vue->Canvas();
    // Ten elements selected: the ten pictures.
    CGroupeElements2D dix(nullptr);
    const auto& tous = v.vue->Document().Elements();
    // ElementNumero counts from 1, so the last ten of 70 elements are numbers 61 to 70.
    for (int k = tous.Count() - 9; k <= tous.Count(); ++k) dix.Ajouter(tous.ElementNumero(k));
    canvas->NouvelleSelection(dix);
    auto premier = dix.ElementNumero(1);
    // The press must land on a selected element to start a move: 20 pixels in from the first
    // picture's left and top is inside its 60 by 40. Adding xImage and yImage turns page
    // coordinates into canvas ones, which holds without a factor only at scale 1.
    const QPoint depart(static_cast<int>(premier->Gauche()) + 20 + canvas->xImage,
                        static_cast<int>(premier->Haut()) + 20 + canvas->yImage);
    QMouseEvent presse(QEvent::MouseButtonPress, QPointF(depart), canvas->mapToGlobal(QPointF(depart)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &presse);
    // Without a gesture under way the loop would time plain mouse moves and repaints, and report
    // them as a drag.
    if (!canvas->GesteEnCours()) {
        state.SkipWithError("no move gesture");
        return;
    }
    int sens = 1;
    QPoint p = depart;
    for (auto _ : state) {
        // The sign flips each frame, so the pointer goes to depart + (3, -2) and back to depart;
        // however many iterations run, the selection never drifts off the page.
        p += QPoint(3 * sens, -2 * sens);
        // A move carries no button of its own, but the left one must appear in the held buttons
        // for it to count as a drag.
        QMouseEvent bouge(QEvent::MouseMove, QPointF(p), canvas->mapToGlobal(QPointF(p)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &bouge);
        canvas->repaint();
        sens = -sens;
    }
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(p), canvas->mapToGlobal(QPointF(p)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &relache);
    state.counters["selected"] = static_cast<double>(canvas->Selection().Count());
}

// Writes the report once, untimed, then times each opening from the file to the processed show
// events. The inner block frees the source document and its window before the loop starts.
void BM_OuvrirRapport50Pages(benchmark::State& state) {
    Installer();
    const std::string chemin = QDir::temp().filePath("zandrup_bench_50_pages.zqk").toStdString();
    {
        auto d = std::make_shared<CDocument2D>(580, 825);
        // A new document already has page 1, so pages are added from 2; the 50 pages then hold 50
        // × 70 = 3500 elements.
        for (int32_t n = 2; n <= 50; ++n) d->NouvellePage(n);
        for (int32_t n = 1; n <= 50; ++n) Remplir(*d, n);
        auto* f = new FenetreRapport;
        f->Conteneur()->NouveauDocument(d);
        if (!f->EnregistrerFichierDans(chemin)) {
            delete f;
            state.SkipWithError("the report file cannot be written");
            return;
        }
        delete f;
    }
    for (auto _ : state) {
        FenetreRapport* f = FenetreRapport::OuvrirRapport(chemin);
        // The page count is checked each time so that a partly read file is not timed as a
        // success; the null test comes first because the second operand dereferences f.
        if (!f || f->Conteneur()->Document().NombreDePages() != 50) {
            state.SkipWithError("the report did not open");
            delete f;
            break;
        }
        f->show();
        QApplication::processEvents();
        // Destroying the window and its 50 pages is kept out of the measured time.
        state.PauseTiming();
        // With this attribute set, closing the window makes Qt schedule a deletion of its own;
        // cleared, the delete below is the only one.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        delete f;
        state.ResumeTiming();
    }
    // Also reached after the break above, so a failed opening leaves no file in the temporary
    // directory.
    std::remove(chemin.c_str());
}

} // namespace

// No iteration count is fixed: the library chooses it and may call a function several times, which
// is why each one rebuilds its view or file from nothing.
BENCHMARK(BM_PeindrePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlisserDixElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvrirRapport50Pages)->Unit(benchmark::kMillisecond);
