// The graph cases of the window benchmark: the Graph opened once the Solution is shown,
// defined through its dialog and timed from the press to the graph drawn; the points'
// fingerprint printed beside the times, so that two builds can be seen to draw the same
// curve.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>

#include "FenetreBench.h"
#include "MemoireProcessus.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "editor/CBoutonPalette.h"
#include "graphs/CGraphe.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"

namespace fenetre_bench {

// ------------------------------------------------------------- the graph cases

// The notation chosen in an axis panel of the definition dialog, as a user picks it
// from the panel's menu.
bool ChoisirNotation(ConteneurDefinitionAxe* axe, const std::string& n) {
    QTest::mouseClick(axe->CanvasNotationChoisie, Qt::LeftButton);
    for (QAction* a : axe->menuNotationAxe->actions())
        if (a->text().toStdString() == n) {
            a->trigger();
            axe->menuNotationAxe->hide();
            return true;
        }
    axe->menuNotationAxe->hide();
    return false;
}

void EcrireLimites(ConteneurDefinitionAxe* axe, double a, double b) {
    QTableWidget* liste = axe->SelecteurLimitesAxe->ListBoxLimites;
    char t[64];
    std::snprintf(t, sizeof t, "%.4f", a);
    liste->item(0, 1)->setText(t);
    std::snprintf(t, sizeof t, "%.4f", b);
    liste->item(1, 1)->setText(t);
    for (int l = 0; l < 2; ++l) liste->item(l, 2)->setText(QString::fromStdString(axe->donneesAxe->unite));
}

struct AxesGraphe {
    std::string x, y;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// The graph panel's definition through its dialog, as a user gives it: the two
// notations (when `choisir`), the limits, OK. False when the dialog did not open or
// refused the definition.
bool Definir(ConteneurGraphe* panneau, const AxesGraphe& a, bool choisir) {
    bool fait = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
        if (!d) {
            std::fprintf(stderr, "graph: no definition dialog\n");
            return;
        }
        if (choisir && (!ChoisirNotation(d->ConteneurDefinitionAxeHorizontal, a.x) ||
                        !ChoisirNotation(d->ConteneurDefinitionAxeVertical, a.y))) {
            std::fprintf(stderr, "notation %s or %s not offered\n", a.x.c_str(), a.y.c_str());
            QTest::mouseClick(d->boutonAnnuler, Qt::LeftButton);
            return;
        }
        EcrireLimites(d->ConteneurDefinitionAxeHorizontal, a.xMin, a.xMax);
        EcrireLimites(d->ConteneurDefinitionAxeVertical, a.yMin, a.yMax);
        QTest::mouseClick(d->boutonOK, Qt::LeftButton);
        fait = !d->isVisible();
        if (!fait)
            std::fprintf(stderr, "graph: definition refused: %s\n",
                         panneau->GetGrapheur() ? panneau->GetGrapheur()->RaisonRefus().c_str() : "");
        if (!fait) QTest::mouseClick(d->boutonAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(panneau->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
    return fait;
}

// A graph case: the Solution shown first (untimed), then the Graph item pressed and
// the graph defined through its dialog, timed from the press to the graph drawn (for a
// refresh, from a second press of the definition button, the horizontal range halved;
// for a switch-on, once drawn, from the press of Switch on after Switch off to the
// Solution and the graph shown again). The Stop, when asked, is clicked in the first
// waiting window from that moment on (the graph's computation, or the switch-on's).
int EnfantGraphe(const Cas& c, AppZandrup& app, double arretMs) {
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p->Fenetre();
    if (!Choisir(f, "MenuSolution")) return 3;
    const auto limite = Horloge::now() + std::chrono::seconds(600);
    while (!Montre(*app.Pilote(), "") && Horloge::now() < limite) QApplication::processEvents(QEventLoop::AllEvents, 5);
    p = app.Pilote();
    f = p->Fenetre();
    auto circuit = p->Simulateur() ? p->Simulateur()->GetCircuit() : nullptr;
    if (!circuit || !circuit->EstEnFonctionnement()) {
        std::printf("ms 0 gel 0 pic %.0f arret -1 issue off\n", bench_memoire::PicMiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    // Room for the panel below a long Solution, as a user makes it.
    f->resize(f->width(), std::max(f->height(), 1200));
    QApplication::processEvents();
    CSchema& schema = p->Schema();
    // The plotted quantity (its modulus in AC) and its range, from the source's value.
    auto lecture = schema.GetLitteralDeNotation(c.graphe->y);
    // A modulus has no negative values: its range starts at 0.
    const bool module = std::dynamic_pointer_cast<CLitteralComplexe>(lecture) != nullptr;
    if (auto z = std::dynamic_pointer_cast<CLitteralComplexe>(lecture)) lecture = z->leModule;
    auto source = schema.GetLitteralDeNotation("E1");
    if (auto z = std::dynamic_pointer_cast<CLitteralComplexe>(source)) source = z->leModule;
    if (!lecture || !source) return 3;
    const double e = std::fabs(source->valeur);
    AxesGraphe a;
    a.y = lecture->Notation();
    if (c.graphe->y == "Q") {
        // Around the quotient's value at the circuit's values.
        const double q = std::fabs(lecture->valeur);
        a.yMin = -2 * std::max(1.0, q);
        a.yMax = 2 * std::max(1.0, q);
    } else {
        a.yMin = module ? 0 : -1.05 * e;
        a.yMax = 1.05 * e;
    }
    if (c.graphe->frequence) {
        auto* ac = dynamic_cast<CSchemaAC*>(&schema);
        if (!ac) return 3;
        a.x = ac->GetFrequence()->Notation();
        a.xMin = 10;
        a.xMax = 100000;
    } else {
        a.x = "R1";
        a.xMin = 10;
        a.xMax = 10000;
    }
    QApplication::processEvents();
    ConteneurGraphe* panneau = nullptr;
    auto ouvrir = [&] {
        if (!Choisir(f, "MenuCourbe")) return false;
        const auto panneaux = f->findChildren<ConteneurGraphe*>();
        panneau = panneaux.isEmpty() ? nullptr : panneaux.back();
        if (panneau == nullptr) std::fprintf(stderr, "graph: no panel (no room)\n");
        return panneau != nullptr && Definir(panneau, a, true);
    };
    // The switch-on button, as the user presses it.
    auto allumage = [&] {
        f = app.Pilote()->Fenetre();
        f->Event_EnableMenuItems();
        QAction* b = f->Bouton("boutonONOFF");
        if (b == nullptr || !b->isEnabled()) return false;
        b->trigger();
        return true;
    };
    if (c.graphe->rafraichir || c.graphe->rallumer) {
        if (!ouvrir()) return 3;
        QApplication::processEvents();
        a.xMax /= 2;
    }
    if (c.graphe->rallumer) {
        // Switched off (untimed) until the circuit is off.
        if (!allumage()) return 3;
        while (circuit->EstEnFonctionnement() || FenetreAttenteVisible()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();

    Mesures m;
    bool defini = false;
    CGrapheur* g = panneau ? panneau->GetGrapheur() : nullptr;
    const double arret = MesurerAppui(
        m, arretMs,
        [&] {
            if (c.graphe->rallumer) defini = allumage();
            else defini = c.graphe->rafraichir ? Definir(panneau, a, false) : ouvrir();
        },
        [&] {
            if (FenetreAttenteVisible() != nullptr) return false;
            if (!c.graphe->rallumer) return true;
            // Switched on again (or refused), the Solution and the graph computed again.
            auto s = app.Pilote()->Simulateur() ? app.Pilote()->Simulateur()->GetCircuit() : nullptr;
            if (!s || !s->EstEnFonctionnement()) return true;
            return Montre(*app.Pilote(), "") && g &&
                   (g->graphe->ContientDesSeries() || g->CalculArrete() || !g->EchecCalcul().empty());
        });
    g = panneau ? panneau->GetGrapheur() : nullptr;
    std::string issue = "undefined";
    size_t points = 0;
    // The points' bits (FNV-1a over p, x and y of every point in order): two builds that
    // draw the same curve print the same print.
    uint64_t empreinte = 0xcbf29ce484222325ull;
    auto melanger = [&empreinte](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        for (int k = 0; k < 8; ++k) empreinte = (empreinte ^ ((b >> (8 * k)) & 0xff)) * 0x100000001b3ull;
    };
    if (defini && g && g->graphe) {
        for (const auto& s : g->graphe->serie) {
            points += static_cast<size_t>(s->NombreDePoints());
            for (size_t i = 0; i < s->p.size(); ++i) {
                melanger(s->p[i]);
                melanger(s->x[i]);
                melanger(s->y[i]);
            }
        }
        if (g->graphe->ContientDesSeries()) issue = "drawn";
        else if (g->CalculArrete()) issue = "stopped";
        else if (g->EchecCalcul() == CSolveur::kMemoireInsuffisante) issue = "too-large";
        else issue = "empty";
    }
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret %.1f issue %s points %zu empreinte %016llx\n",
                Ms(m.montre - m.appui), m.gel, bench_memoire::PicMiB(), m.residentMontre, arret, issue.c_str(), points,
                static_cast<unsigned long long>(empreinte));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace fenetre_bench
