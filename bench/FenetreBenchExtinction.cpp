// The switch-off and Stop cases of the window benchmark: once the Solution is shown
// (untimed), the circuit switched off from its tool bar button; or switched off and on
// again with the waiting window's Stop clicked at 20 %, 50 % or 80 % of the first
// switch-on's time; or switched off and at once on again (the new switch-on while the
// old result is destroyed). Timed from the press (from the Stop's moment for a Stop;
// from the second press for the switch-on again) to the window showing what was asked,
// with the longest time the window could not take a click; beside them, the time from
// the press until the resident memory is down to a fifth of what the result held (the
// result destroyed and its pages given back), and the first switch-on's time. The
// switch-off and at once switch-on is also run twenty times in a row in one case (x20),
// each run and the slowest told. And File > New then File > Open with the circuit on,
// timed until the result given up is destroyed and its pages given back.
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FenetreBench.h"
#include "MemoireProcessus.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "formulas/CAfficheurSolution.h"
#include "platform/Tas.h"

namespace fenetre_bench {

namespace {

// The Solution shown and nothing running: the switch-on or its stop has ended.
bool Termine(CMarquot& p) { return Montre(p, "") && !ModuleCalculSimulateur::ResolutionEnCours(); }

// The circuit switched on or off from the tool bar's button, as its click does it.
void PresserMarcheArret(FenetreZandrup* f) {
    f->Event_EnableMenuItems();
    if (QAction* a = f->Bouton("boutonONOFF")) a->trigger();
}

// The event loop turned until the resident memory is down to `seuil` MiB (or 30 s
// have gone); the time from `depuis` to then, in ms.
double AttendreResident(double seuil, Horloge::time_point depuis) {
    const auto limite = Horloge::now() + std::chrono::seconds(30);
    while (bench_memoire::ResidentMiB() > seuil && Horloge::now() < limite) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Ms(Horloge::now() - depuis);
}

// Switch off, then at once Switch on, timed from the second press to the Solution shown
// (MesurerAppui's result).
double EteindreEtRallumer(CMarquot& p, Mesures& m) {
    FenetreZandrup* f = p.Fenetre();
    PresserMarcheArret(f);
    QApplication::processEvents();
    return MesurerAppui(
        m, -1, [f] { PresserMarcheArret(f); }, [&p] { return p.LeCircuitEstAllume() && Termine(p); });
}

// Switch off and at once Switch on, `n` times in a row, each switch-on timed from its
// press to the Solution shown with the longest the window could not take a click and
// the peak resident memory from the switch-off's press. Written: the slowest run's
// figures and the largest freeze and peak of all, then after "tours:" each run's.
int Repetitions(int n, CMarquot& p, double allumage) {
    struct Tour {
        double ms, gel, pic, tenu;
        bool allume;
    };
    std::vector<Tour> tours;
    for (int k = 0; k < n; ++k) {
        bench_memoire::RemiseAZeroPic();
        Mesures m;
        EteindreEtRallumer(p, m);
        tours.push_back(
            {Ms(m.montre - m.appui), m.gel, bench_memoire::PicMiB(), m.residentMontre, p.LeCircuitEstAllume()});
    }
    size_t lent = 0;
    double gel = 0, pic = 0;
    bool allumes = true;
    for (size_t k = 0; k < tours.size(); ++k) {
        if (tours[k].ms > tours[lent].ms) lent = k;
        gel = std::max(gel, tours[k].gel);
        pic = std::max(pic, tours[k].pic);
        allumes = allumes && tours[k].allume;
    }
    const Tour& t = tours[lent];
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret -1 issue %s rendu 0 demarrage %.0f lent %zu gellent %.1f "
                "piclent %.0f gelmax %.1f picmax %.0f tours:",
                t.ms, gel, pic, t.tenu, allumes ? "on" : "off", allumage, lent + 1, t.gel, t.pic, gel, pic);
    for (const Tour& r : tours) std::printf(" %.1f/%.1f/%.0f%s", r.ms, r.gel, r.pic, r.allume ? "" : "/off");
    std::printf("\n");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

void CasExtinction(std::vector<Cas>& cas) {
    auto cherche = [&cas](const std::string& nom) {
        for (const auto& c : cas)
            if (c.nom == nom) return c;
        std::fprintf(stderr, "no case %s\n", nom.c_str());
        return Cas{};
    };
    std::vector<Cas> bases = {cherche("strip10-every-node-dc"), cherche("strip10-every-node-dc with-Q-P")};
    Cas grille = cherche("grid34-shunts-two-voltmeters");
    grille.nom += " with-Q-S-P-T";
    grille.definitions = {{"Q", "U1/U2", ""}, {"S", "sqrt(U1/U2)", ""}, {"P", "U1^2/R1", "W"}, {"T", "Q^2", ""}};
    bases.push_back(grille);
    for (const char* bande : {"strip2x10 DC", "strip2x11 DC"}) {
        Cas c = cherche(bande);
        c.nom += " with-Q-P";
        c.definitions = {{"Q", "U1/E1", ""}, {"P", "Q^2", ""}};
        bases.push_back(c);
    }
    // File > New then File > Open with the AC strip read on every node on.
    {
        Cas c = cherche("strip10-every-node-ac");
        c.nom += " new-open";
        c.extinction = -3;
        cas.push_back(c);
    }
    for (const Cas& b : bases) {
        Cas c = b;
        c.nom += " switch-off";
        c.extinction = -1;
        cas.push_back(c);
        c = b;
        c.nom += " switch-off-on";
        c.extinction = -2;
        cas.push_back(c);
        c.nom += " x20";
        c.repetitions = 20;
        cas.push_back(c);
        for (const int pourcent : {20, 50, 80}) {
            c = b;
            c.nom += " stop" + std::to_string(pourcent);
            c.extinction = pourcent / 100.0;
            cas.push_back(c);
        }
    }
}

int EnfantExtinction(const Cas& c, AppZandrup& app) {
    const double residentAvant = bench_memoire::ResidentMiB();
    // The Solution first, timed as the switch-on that the Stop's moment is a part of.
    const auto debut = Horloge::now();
    if (!Choisir(app.Pilote()->Fenetre(), "MenuSolution")) return 3;
    const auto limite = Horloge::now() + std::chrono::seconds(600);
    while (!Termine(*app.Pilote()) && Horloge::now() < limite) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double allumage = Ms(Horloge::now() - debut);
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p->Fenetre();
    if (!p->LeCircuitEstAllume()) {
        std::printf("ms 0 gel 0 pic %.0f arret -1 issue off\n", bench_memoire::PicMiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    const double residentAllume = bench_memoire::ResidentMiB();
    // Down to a fifth of what the result holds over the window before it.
    const double seuil = residentAvant + 0.2 * (residentAllume - residentAvant);
    // A Stop case's fraction, or another one a developer names (ZANDRUP_BENCH_ARRET).
    double fraction = *c.extinction;
    if (const char* autre = std::getenv("ZANDRUP_BENCH_ARRET"); autre && fraction >= 0) fraction = std::atof(autre);
    double rendu = 0;
    Mesures m;
    double arret = -1;
    if (fraction == -1) {
        bench_memoire::RemiseAZeroPic();
        arret = MesurerAppui(
            m, -1, [&] { PresserMarcheArret(f); }, [p] { return !p->LeCircuitEstAllume() && Termine(*p); });
        rendu = AttendreResident(seuil, m.appui);
    } else if (fraction == -3) {
        // File > New, then File > Open of the same file, the result given up behind:
        // timed until it is destroyed and its pages given back.
        bench_memoire::RemiseAZeroPic();
        arret = MesurerAppui(
            m, -1,
            [&app] {
                Choisir(app.Pilote()->Fenetre(), "FichierNouveau");
                Choisir(app.Pilote()->Fenetre(), "FichierOuvrir");
            },
            [seuil] { return !platform::DestructionsEnCours() && bench_memoire::ResidentMiB() <= seuil; });
        rendu = Ms(m.montre - m.appui);
    } else if (fraction < 0 && c.repetitions > 1) {
        return Repetitions(c.repetitions, *p, allumage);
    } else if (fraction < 0) {
        arret = EteindreEtRallumer(*p, m);
    } else {
        // Switched off and on again, the Stop clicked at the fraction of the first
        // switch-on; the result of the first is given back before.
        PresserMarcheArret(f);
        QApplication::processEvents();
        AttendreResident(seuil, Horloge::now());
        // What holds the memory when it did not come back (a developer reads it).
        if (bench_memoire::ResidentMiB() > seuil)
            std::fprintf(stderr, "memory not back after the switch-off: %.0f MiB over %.0f, circuit %s, button \"%s\"%s\n",
                         bench_memoire::ResidentMiB(), seuil, p->LeCircuitEstAllume() ? "on" : "off",
                         f->Bouton("boutonONOFF") ? f->Bouton("boutonONOFF")->text().toStdString().c_str() : "none",
                         platform::DestructionsEnCours() ? ", destructions under way" : "");
        bench_memoire::RemiseAZeroPic();
        arret = MesurerAppui(
            m, fraction * allumage, [&] { PresserMarcheArret(f); }, [p] { return Termine(*p); });
        // A run that its end came before the Stop keeps its result: nothing to wait for.
        if (!p->LeCircuitEstAllume()) rendu = AttendreResident(seuil, m.appui);
    }
    p = app.Pilote();
    std::string issue = p->LeCircuitEstAllume() ? "on" : "off";
    if (auto circuit = p->Simulateur() ? p->Simulateur()->GetCircuit() : nullptr)
        if (!p->LeCircuitEstAllume() && circuit->MessageErreurResolution() == CSolution::kCalculsInterrompus)
            issue = "stopped";
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret %.1f issue %s rendu %.0f demarrage %.0f\n",
                Ms(m.montre - m.appui), m.gel, bench_memoire::PicMiB(), m.residentMontre, arret, issue.c_str(), rendu,
                allumage);
    std::fflush(stdout);
    std::_Exit(0);
}

void NoteExtinction(const Cas& c, const std::string& ligne) {
    if (!c.extinction || ligne.find("rendu ") == std::string::npos) return;
    const auto champ = [&ligne](const char* cle) {
        const auto k = ligne.find(std::string(cle) + " ");
        return k == std::string::npos ? 0.0 : std::atof(ligne.c_str() + k + std::strlen(cle) + 1);
    };
    if (*c.extinction == -2) {
        std::printf("   the first switch-on %.0f ms", champ("demarrage"));
        if (const auto k = ligne.find("tours:"); k != std::string::npos) {
            // The slowest run, then every run (ms / frozen ms / peak MiB).
            std::printf("; slowest run %.0f: %.0f ms, frozen %.0f ms, peak %.0f MiB; longest freeze %.0f ms, "
                        "largest peak %.0f MiB\n   runs (ms/frozen/peak):%s",
                        champ("lent"), champ("ms"), champ("gellent"), champ("piclent"), champ("gelmax"),
                        champ("picmax"), ligne.substr(k + 6, ligne.find('\n', k) - k - 6).c_str());
        }
        return;
    }
    if (*c.extinction >= 0) std::printf("   stop to shown %.0f ms;", champ("arret"));
    std::printf("   memory back %.0f ms after the press; switch-on %.0f ms", champ("rendu"), champ("demarrage"));
}

} // namespace fenetre_bench
