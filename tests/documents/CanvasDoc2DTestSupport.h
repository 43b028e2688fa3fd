#pragma once
// A report view on the offscreen platform for the canvas tests: a document of its
// own page size, a clock of ticks the test sets, the fixed text metric, refusals
// counted instead of shown, and the mouse driven in page coordinates through the
// canvas's real events.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "DocumentsTestSupport.h"
#include "MetriqueTexteTest.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "documents/qt/FenetreDoc2D.h"

namespace canvastest {

class HoteVide : public FenetreDoc2D {
public:
    void DimensionsLimitesConteneurDocModifiees() override {}
};

struct VueEnTest {
    HoteVide hote;
    std::unique_ptr<ConteneurDoc2D> vue;
    int32_t ticks = 1000;
    // Ticks that pass before each press (half a second unless a test counts them itself).
    int32_t ticksParPression = 30;
    std::vector<std::string> refus;

    explicit VueEnTest(std::shared_ptr<CDocument2D> doc = nullptr, int32_t mode = ConteneurDoc2D::kRapport,
                       int largeur = 800, int hauteur = 700) {
        vue = std::make_unique<ConteneurDoc2D>(mode, mode != ConteneurDoc2D::kAide, &hote);
        vue->resize(largeur, hauteur);
        vue->show();
        QApplication::processEvents();
        if (!doc) doc = std::make_shared<CDocument2D>(600, 800);
        vue->NouveauDocument(doc);
        Canvas()->horlogeTicks = [this] { return ticks; };
        Canvas()->messageRefus = [this](const std::string& t) { refus.push_back(t); };
        QApplication::processEvents();
    }
    ConteneurDoc2D& Vue() { return *vue; }
    CCanvasDoc2D* Canvas() { return vue->Canvas(); }
    CDocument2D& Doc() { return vue->Document(); }

    QPoint Ecran(double x, double y) {
        return QPoint(static_cast<int>(x) + Canvas()->xImage, static_cast<int>(y) + Canvas()->yImage);
    }
    void Presser(double x, double y, Qt::KeyboardModifiers m = {}) {
        ticks += ticksParPression;
        QTest::mousePress(Canvas(), Qt::LeftButton, m, Ecran(x, y));
    }
    void Glisser(double x, double y) {
        const QPoint p = Ecran(x, y);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), Canvas()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Canvas(), &e);
    }
    void Relacher(double x, double y) { QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, Ecran(x, y)); }
    // Press, one drag step and release.
    void Tirer(double x0, double y0, double x1, double y1, Qt::KeyboardModifiers m = {}) {
        Presser(x0, y0, m);
        Glisser(x1, y1);
        Relacher(x1, y1);
    }
    void Cliquer(double x, double y, Qt::KeyboardModifiers m = {}) {
        Presser(x, y, m);
        Relacher(x, y);
    }
};

} // namespace canvastest
