#pragma once
// What the window benchmark's programs share: the cases, the measures of a run and the
// window's helpers (zandrup_bench_fenetre: AllumageFenetreBench.cpp, the graph cases in
// FenetreBenchGraphe.cpp, the equation checker's in FenetreBenchEquations.cpp, the
// switch-off and Stop cases in FenetreBenchExtinction.cpp, the value cases in
// FenetreBenchValeurs.cpp, what is shown written out in FenetreBenchTextes.cpp).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AppZandrup;
class CMarquot;
class CSchema;
class FenetreZandrup;
class QWidget;

namespace fenetre_bench {

using Horloge = std::chrono::steady_clock;

inline double Ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Cas {
    std::string nom;
    std::string fichier;                                   // a circuit file, or
    std::function<void(CSchema&)> dessin;                  // a drawing on a new document
    bool ac = false;                                       // the drawing's regime
    struct Definition {
        std::string notation, formule, unite;
    };
    std::vector<Definition> definitions;                   // added after opening
    std::string instrument;                                // a menu item, after the Solution
    std::function<void(CSchema&)> poles;                   // labels drawn after opening
    // A graph opened once the Solution is shown (EnfantGraphe), timed instead of the
    // switch-on: its vertical quantity against R1, or in AC against the frequency.
    struct Graphe {
        std::string y = "U1";
        bool frequence = false;
        bool rafraichir = false;  // the time of a second definition, once it is drawn
        bool rallumer = false;    // the time of Switch on after Switch off, once it is drawn
    };
    std::optional<Graphe> graphe;
    // An equation checked once Equations is shown (EnfantEquation), timed instead;
    // with `etiquette`, a potential label is drawn first on the node that a voltmeter
    // reads, and every "@" of the text names it, every "&" the voltmeter.
    struct Equation {
        std::string texte;
        bool etiquette = false;
    };
    std::optional<Equation> equation;
    // A switch-off (-1), a switch-off and at once a switch-on (-2), or a Stop at this
    // fraction of the switch-on, timed once the Solution is shown (EnfantExtinction).
    std::optional<double> extinction;
    // The switch-off and at once switch-on run this many times in a row, each timed.
    int repetitions = 1;
    // A value typed into the component list's value cell of the element whose value is
    // `notation`, timed once the Solution is shown (EnfantValeur); or, with
    // `solutionApres`, the Solution opened once the circuit is on, timed.
    struct Valeur {
        std::string notation = "R1";
        std::string texte = "1.5";
        bool solutionApres = false;
    };
    std::optional<Valeur> valeur;
};

struct Mesures {
    Horloge::time_point appui, montre;
    Horloge::time_point dernierRepondant;
    double gel = 0;          // the longest the window could not take a click, ms
    double residentMontre = 0;  // the resident memory once shown, MiB
    bool dedans = false;     // inside the press's action
    bool fini = false;
};

// The waiting window when it is shown.
QWidget* FenetreAttenteVisible();
// One press measured as the window runs it: `appuyer` run from the event loop, which
// then turns until `montre` holds, with a 10 ms tick on the window's thread for the
// longest time it could not take a click (m.gel) and, from arretMs (negative: none),
// the waiting window's Stop clicked as soon as it is there. Returns the time from the
// Stop's moment to what was asked shown, -1 without one.
double MesurerAppui(Mesures& m, double arretMs, const std::function<void()>& appuyer,
                    const std::function<bool()>& montre);
// The menu item `nom` of the window chosen, when it is enabled.
bool Choisir(FenetreZandrup* f, const char* nom);
// Whether what the press asked for is shown: the instrument's panel there, no waiting
// window, no Solution being built.
bool Montre(CMarquot& p, const std::string& instrument);
// What the window shows, for a developer comparing builds (FenetreBenchTextes.cpp).
void EcrireTextesMontres(CMarquot& p);
// A graph case, in the child (FenetreBenchGraphe.cpp).
int EnfantGraphe(const Cas& c, AppZandrup& app, double arretMs);
// The equation checker's cases (FenetreBenchEquations.cpp).
void CasEquations(std::vector<Cas>& cas);
int EnfantEquation(const Cas& c, AppZandrup& app, double arretMs);
// The switch-off and Stop cases (FenetreBenchExtinction.cpp): added after the others,
// run in the child, and their own figures written after the table's columns.
void CasExtinction(std::vector<Cas>& cas);
int EnfantExtinction(const Cas& c, AppZandrup& app);
void NoteExtinction(const Cas& c, const std::string& ligne);
// The elements inside the rectangle (x from gauche to droit, y from haut to bas) drawn
// again dx points to the right (FenetreBenchSources.cpp), and the meshes with several
// sources drawn so.
void CopierDecale(CSchema& s, int gauche, int haut, int droit, int bas, int dx);
void CasSources(std::vector<Cas>& cas);
// The RLC ladders (FenetreBenchEchelles.cpp).
void CasEchellesRLC(std::vector<Cas>& cas);
// The value cases (FenetreBenchValeurs.cpp): a value typed with the circuit on.
void CasValeurs(std::vector<Cas>& cas);
int EnfantValeur(const Cas& c, AppZandrup& app);

} // namespace fenetre_bench
