#pragma once
// What the editor's GUI tests share: a schema shown on a canvas with its palette,
// real mouse and key events sent through the widgets, and the net list of a schema
// computed independently from its wires and terminals (union of the points that
// wire ends join).
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <memory>
#include <set>

#include "circuit/CBloc.h"
#include "circuit/CBorneBloc.h"
#include "circuit/CBorneSegment.h"
#include "circuit/CGroupe.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CircuitTestSupport.h"
#include "editor/CCanvasSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "editor/CBoutonPalette.h"
#include "platform/Beep.h"

namespace editeur_test {

class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        bips = 0;
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        schema = std::make_shared<CSchema>();
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(900, 700);
        palette = new PaletteEditionSchema(fenetre.get());
        palette->move(0, 0);
        canvas = new CCanvasSchema(fenetre.get());
        canvas->setGeometry(70, 0, 800, 600);
        palette->SetCanvas(canvas);
        canvas->SetPalette(palette);
        fenetre->show();
        fenetre->activateWindow();
        (void)QTest::qWaitForWindowActive(fenetre.get());
        canvas->Event_Open(schema);
    }
    void TearDown() override {
        fenetre.reset();
        platform::SetBeepHook(ancienBip);
    }

    int Pas() const { return schema->GetPasGrille(); }
    // The canvas pixel of a grid node.
    QPoint Pixel(int i, int j) const {
        return QPoint(i * Pas() - canvas->xImageCourant(), j * Pas() - canvas->yImageCourant());
    }
    void Outil(int numero) {
        CBoutonPalette* b = palette->GetBouton(numero);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Entrer(QPoint p) {
        QEnterEvent e(p, p, canvas->mapToGlobal(p));
        QApplication::sendEvent(canvas, &e);
    }
    void Sortir() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(canvas, &e);
    }
    void Deplacer(QPoint p, Qt::MouseButtons boutons = Qt::NoButton, Qt::KeyboardModifiers m = {}) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(canvas->mapToGlobal(p)), Qt::NoButton, boutons, m);
        QApplication::sendEvent(canvas, &e);
    }
    void Cliquer(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(canvas, Qt::LeftButton, m, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, m, p);
    }
    // A press at a, moves in `etapes` steps to b, release at b.
    void Glisser(QPoint a, QPoint b, int etapes = 6, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(canvas, Qt::LeftButton, m, a);
        for (int k = 1; k <= etapes; ++k) {
            QPoint p = a + (b - a) * k / etapes;
            Deplacer(p, Qt::LeftButton, m);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, m, b);
    }
    void TracerFil(int i1, int j1, int i2, int j2) {
        Outil(4);
        Glisser(Pixel(i1, j1), Pixel(i2, j2));
    }
    // Places a component with the tool at the node, as the user does: enter, move, press.
    std::shared_ptr<CBloc> Placer(int outil, int i, int j, int quarts = 0) {
        Outil(outil);
        Entrer(Pixel(i, j) + QPoint(3, 3));
        Deplacer(Pixel(i, j));
        for (int k = 0; k < quarts; ++k) QTest::keyClick(canvas, Qt::Key_R);
        Cliquer(Pixel(i, j));
        Sortir();
        return std::dynamic_pointer_cast<CBloc>(schema->ElementUniqueALaPosition(CPosition(i, j)));
    }
    std::shared_ptr<CGroupe> Elements() const { return circuit_test::Elements(*schema); }
    int Compter(bool blocs) const {
        auto g = Elements();
        int n = 0;
        for (int k = 1; k <= g->Count(); ++k) {
            const bool estBloc = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(k)) != nullptr;
            if (estBloc == blocs) ++n;
        }
        return n;
    }

    // Nets: every wire joins its two ends; two points are in one net when a chain of
    // wires joins them.
    std::map<long, long> parent;
    static long Cle(const CPosition& p) { return p.i + 1000L * p.j; }
    long Racine(long x) {
        if (!parent.count(x)) parent[x] = x;
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    void CalculerReseaux() {
        parent.clear();
        auto g = Elements();
        for (int k = 1; k <= g->Count(); ++k)
            if (auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(k)))
                parent[Racine(Cle(*s->GetBorne(1)))] = Racine(Cle(*s->GetBorne(2)));
    }
    bool Relies(const CPosition& a, const CPosition& b) { return Racine(Cle(a)) == Racine(Cle(b)); }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<QWidget> fenetre;
    PaletteEditionSchema* palette = nullptr;
    CCanvasSchema* canvas = nullptr;
    int bips = 0;
    std::function<void()> ancienBip;
};

} // namespace editeur_test
