// The value cases of the window benchmark: once the Solution is shown (untimed), a value
// typed into the component list's value cell of one resistor, as the cell's editor
// commits it. Timed from the commit to the window showing the Solution again with the
// circuit on and nothing running, with the longest time the window could not take a
// click; beside them, the switch-on's time. And the Solution opened on a circuit that
// was switched on with no panel open (untimed): timed from the menu item to the
// Solution shown.
#include <QAction>
#include <QApplication>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FenetreBench.h"
#include "MemoireProcessus.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"

namespace fenetre_bench {

namespace {

bool Termine(CMarquot& p) { return Montre(p, "") && !ModuleCalculSimulateur::ResolutionEnCours(); }

} // namespace

void CasValeurs(std::vector<Cas>& cas) {
    const std::vector<Cas> bases = cas;
    for (const char* nom : {"strip9-ac", "grid4-every-node-ac", "grid34-shunts-every-node-ac", "grid3-shunts-every-node",
                            "strip10-every-node-dc", "strip10-every-node-ac", "grid34-shunts-two-voltmeters",
                            "ladder10-two-voltmeters", "opamp-cascade8", "diodes12", "strip2x11 DC"}) {
        for (const auto& b : bases) {
            if (b.nom != nom) continue;
            Cas c = b;
            c.nom += " value";
            c.valeur = Cas::Valeur{};
            cas.push_back(c);
            c = b;
            c.nom += " solution-after";
            c.valeur = Cas::Valeur{};
            c.valeur->solutionApres = true;
            cas.push_back(c);
            break;
        }
    }
    // The Solution opened after the switch-on alone, for the cases that a value is not
    // typed in.
    for (const auto& b : bases)
        if (b.nom == "grid34-shunts-two-voltmeters with-P1-P2-S-T") {
            Cas c = b;
            c.nom += " solution-after";
            c.valeur = Cas::Valeur{};
            c.valeur->solutionApres = true;
            cas.push_back(c);
        }
}

// Switched on from the tool bar with no panel open, then the Solution opened, timed.
int EnfantSolutionApres(AppZandrup& app) {
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p->Fenetre();
    const auto debut = Horloge::now();
    f->Event_EnableMenuItems();
    if (QAction* a = f->Bouton("boutonONOFF")) a->trigger();
    const auto limite = Horloge::now() + std::chrono::seconds(600);
    while ((FenetreAttenteVisible() || ModuleCalculSimulateur::ResolutionEnCours()) && Horloge::now() < limite)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    const double allumage = Ms(Horloge::now() - debut);
    if (!p->LeCircuitEstAllume()) {
        std::printf("ms 0 gel 0 pic %.0f arret -1 issue off\n", bench_memoire::PicMiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    bench_memoire::RemiseAZeroPic();
    Mesures m;
    MesurerAppui(
        m, -1, [&] { Choisir(f, "MenuSolution"); }, [p] { return Termine(*p); });
    EcrireTextesMontres(*p);
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret -1 issue %s demarrage %.0f\n", Ms(m.montre - m.appui), m.gel,
                bench_memoire::PicMiB(), m.residentMontre, p->LeCircuitEstAllume() ? "on" : "off", allumage);
    std::fflush(stdout);
    std::_Exit(0);
}

int EnfantValeur(const Cas& c, AppZandrup& app) {
    if (c.valeur->solutionApres) return EnfantSolutionApres(app);
    const auto debut = Horloge::now();
    if (!Choisir(app.Pilote()->Fenetre(), "MenuSolution")) return 3;
    const auto limite = Horloge::now() + std::chrono::seconds(600);
    while (!Termine(*app.Pilote()) && Horloge::now() < limite) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double allumage = Ms(Horloge::now() - debut);
    CMarquot* p = app.Pilote();
    if (!p->LeCircuitEstAllume()) {
        std::printf("ms 0 gel 0 pic %.0f arret -1 issue off\n", bench_memoire::PicMiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    CListBoxNomenclature* liste = p->Fenetre()->EditeurNomenclature()->listBoxNomenclature;
    int rangee = -1;
    for (int r = 0; r < liste->rowCount() && rangee < 0; ++r)
        if (liste->TexteCellule(r, 2) == c.valeur->notation) rangee = r;
    if (rangee < 0) {
        std::fprintf(stderr, "no %s in the list\n", c.valeur->notation.c_str());
        return 4;
    }
    bench_memoire::RemiseAZeroPic();
    Mesures m;
    MesurerAppui(
        m, -1, [&] { liste->EditerCellule(rangee, 3, c.valeur->texte); },
        [p] { return p->LeCircuitEstAllume() && Termine(*p); });
    EcrireTextesMontres(*p);
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret -1 issue %s demarrage %.0f\n", Ms(m.montre - m.appui), m.gel,
                bench_memoire::PicMiB(), m.residentMontre, p->LeCircuitEstAllume() ? "on" : "off", allumage);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace fenetre_bench
