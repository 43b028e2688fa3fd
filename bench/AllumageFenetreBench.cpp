// The switch-on as a student meets it, in the program's own window: the application
// started as the program starts it (its waiting window installed), a circuit file
// opened through File > Open, then Instruments > Solution chosen, timed from the press
// to the Solution shown. Beside the time: the longest the window could not take a click
// (a 10 ms timer on the window's thread: the longest time from a tick at which a click
// would have been served — the event loop idle, or the waiting window up — to the next
// such tick; a tick that a yield from inside the work lets in holds input back and
// does not count), the peak resident memory, the outcome (on, the memory message,
// another message), and the longest time from a Stop clicked at 20 %, 50 % and 80 % of
// the switch-on to the Solution shown (the click waits for the waiting window, as a
// user's would). With an instrument, the same for that instrument chosen from the
// Instruments menu once the Solution is shown.
//
// Each run is a child process of its own, with no address-space limit unless one is
// given (--limite MiB: the child's address space bounded so, RLIMIT_AS, as a user's
// ulimit -v does); the parent reads its resident memory every few milliseconds and
// stops it past a bound (--borne MiB, 8192 by default) or a delay (--delai s, 120 by
// default). Beside each switch-on: the resident memory before the press and the price
// of the memory forecast that its linear system last told (MiB; "over" the bound past
// which it stopped, when its polynomials alone would have held more).
//
//   zandrup_bench_fenetre [--borne MiB] [--delai s] [--limite MiB] [--sans-arrets] [FILTER | =NAME ...]
//   zandrup_bench_fenetre --liste
// The circuit files are read from the folder named by ZANDRUP_CIRCUITS (by default the
// bench's own circuits folder); the drawn cases are drawn in the window, saved through
// File > Save as and opened again. With ZANDRUP_BENCH_IMAGE naming a PNG file, an
// equivalent-circuit case saves there the window as it ends. With ZANDRUP_BENCH_GARDER
// naming a folder, a drawn case's file is saved there under the case's name (spaces as
// dashes) and kept, for another build to open.
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CascadesEtats.h"
#include "EchelleGrande.h"
#include "GrilleCarree.h"
#include "FenetreBench.h"
#include "analysis/CLecturesParalleles.h"
#include "MemoireProcessus.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "analysis/CCircuit.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "app/AppZandrup.h"
#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CGroupe.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CAfficheurSolution.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGraphe.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CFractionComplexeNumerique.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "instruments/qt/ConteneurDipoleEquivalent.h"
#include "platform/Tas.h"

#ifndef ZANDRUP_CIRCUITS_BENCH
#define ZANDRUP_CIRCUITS_BENCH "."
#endif

namespace fenetre_bench {

// ---------------------------------------------------------- the equivalent circuit

constexpr const char* kMenuDipole = "MenuDipoleEquivalent";

// A point label at the end of a short wire of its own drawn from the node (x, y) into
// a free place, the first of the directions given (dx, dy) that takes it.
void EtiquetteDipole(CSchema& s, int x, int y, std::vector<std::pair<int, int>> directions) {
    for (const auto& [dx, dy] : directions) {
        auto fil = std::make_shared<CSegment>(CPosition(x, y), CPosition(x + dx, y + dy));
        if (!s.InsertionElement(fil)) continue;
        auto e = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema("CEtiquettePoint"));
        e->DeplacerALaPosition(CPosition(x + dx, y + dy));
        if (s.InsertionElement(e)) return;
        s.ExtractionElement(fil);
    }
    std::fprintf(stderr, "no room for a label at (%d, %d)\n", x, y);
}

// The grid's two free corners, (0, c - 1) and (l - 1, 0), labelled in this order (the
// panel offers them as its poles), each at the end of a wire drawn up or down from it.
void EtiquettesCoins(CSchema& s, int lignes, int colonnes, bool serre) {
    using grille_carree::Grille;
    EtiquetteDipole(s, Grille::X(colonnes - 1, serre), Grille::Y(0), {{0, -4}, {0, -6}});
    EtiquetteDipole(s, Grille::X(0, serre), Grille::Y(lignes - 1), {{0, 4}, {-4, 0}});
}

// The equivalent circuit's cases, between two free corners: the 3 × 4 grids with a
// shunt on every node (DC, and AC read on every node), whose nodes stand where
// GrilleCarree.h puts them, and the 2 × 9 strip, DC and AC, as drawn above.
void CasDipole(std::vector<Cas>& cas) {
    for (const char* f : {"grid34-shunts-two-voltmeters", "grid34-shunts-every-node-ac"}) {
        Cas c;
        c.nom = std::string("equivalent ") + f;
        c.fichier = std::string(f) + ".zqn";
        c.instrument = kMenuDipole;
        c.poles = [](CSchema& s) { EtiquettesCoins(s, 3, 4, false); };
        cas.push_back(c);
    }
    {
        // The 2 x 9 strip in AC as the repro file holds it, between the same corners.
        Cas c;
        c.nom = "equivalent strip9-ac";
        c.fichier = "strip9-ac.zqn";
        c.instrument = kMenuDipole;
        c.poles = [](CSchema& s) { EtiquettesCoins(s, 2, 9, true); };
        cas.push_back(c);
    }
    {
        // A ladder whose equivalent circuit the memory refused, with its own labels.
        Cas c;
        c.nom = "equivalent ladder8-equivalent-refused";
        c.fichier = "ladder8-equivalent-refused.zqn";
        c.instrument = kMenuDipole;
        cas.push_back(c);
    }
    for (const bool ac : {false, true}) {
        Cas c;
        c.nom = std::string("equivalent strip2x9") + (ac ? " AC" : " DC");
        c.ac = ac;
        c.instrument = kMenuDipole;
        c.dessin = [ac](CSchema& s) {
            grille_carree::Options o{2, 9, ac, false, false, ac, false};
            o.serre = true;
            grille_carree::Dessiner(s, o);
            EtiquettesCoins(s, 2, 9, true);
        };
        cas.push_back(c);
    }
}

// The graph cases: the 3 x 4 grid with shunts (with and without Q = U1/U2, Q
// plotted), the 2 x 9 strip in DC (with and without Q = U1/E1) and in AC, and the 3 x 4
// grid with shunts read on every node in AC (U12 against R1 and the frequency, and the
// latter after Switch off and on), and the small AC strip's file (U1 against the
// frequency, the same three ways); S and T of the every-node strip's and the grid's
// definitions against R1.
void CasGraphes(std::vector<Cas>& cas) {
    auto cherche = [&cas](const std::string& nom) {
        for (const auto& c : cas)
            if (c.nom == nom) return c;
        return Cas{};
    };
    auto ajoute = [&cas](Cas c, const std::string& suffixe, Cas::Graphe g) {
        c.nom += suffixe;
        c.graphe = g;
        cas.push_back(std::move(c));
    };
    // The strip's own definition, of a size the memory of a small machine holds.
    Cas strip = cherche("strip2x9 DC");
    strip.nom += " with-Q";
    strip.definitions = {{"Q", "U1/E1", ""}};
    cas.push_back(strip);  // its switch-on, for comparison
    for (const bool r : {false, true}) {
        const std::string quoi = r ? " graph-R1-refresh" : " graph-R1";
        ajoute(cherche("grid34-shunts-two-voltmeters"), quoi, {"U1", false, r});
        ajoute(cherche("grid34-shunts-two-voltmeters with-Q"), quoi, {"Q", false, r});
        ajoute(cherche("strip2x9 DC"), quoi, {"U1", false, r});
        ajoute(strip, quoi, {"Q", false, r});
        ajoute(cherche("strip2x9 AC"), quoi, {"U1", false, r});
        ajoute(cherche("strip2x9 AC"), r ? " graph-f-refresh" : " graph-f", {"U1", true, r});
        ajoute(cherche("grid34-shunts-every-node-ac"), quoi, {"U12", false, r});
        ajoute(cherche("grid34-shunts-every-node-ac"), r ? " graph-f-refresh" : " graph-f", {"U12", true, r});
        ajoute(cherche("strip9-ac"), r ? " graph-f-refresh" : " graph-f", {"U1", true, r});
    }
    // The same graphs refreshed by Switch off, then Switch on (its switch-on included).
    ajoute(cherche("grid34-shunts-every-node-ac"), " graph-f-switch-on", {"U12", true, false, true});
    ajoute(cherche("strip9-ac"), " graph-f-switch-on", {"U1", true, false, true});
    ajoute(cherche("strip10-every-node-dc with-P1-P2-S"), " graph-R1", {"S", false, false});
    ajoute(cherche("grid34-shunts-two-voltmeters with-P1-P2-S-T"), " graph-R1", {"T", false, false});
}

// ------------------------------------------------- the frequency-response instruments

// Transfer function and Frequency response opened once the Solution is shown, on the
// 2xK strips in AC up to 2x10 (the corner's capacitor, the voltmeter on the far corner
// of the first row: a first-order H between the source and the voltmeter) and on the
// 3x4 and 4x4 grids of resistors in AC (H a ratio of resistances).
const char* const kMenusFiltre[] = {"MenuFonctionTransfert", "MenuReponseEnFrequence"};

void CasFiltres(std::vector<Cas>& cas) {
    auto ajouter = [&cas](const std::string& nom, std::function<void(CSchema&)> d) {
        for (const char* menu : kMenusFiltre) {
            Cas c;
            c.nom = nom + (menu == kMenusFiltre[0] ? " transfer-function" : " frequency-response");
            c.ac = true;
            c.dessin = d;
            c.instrument = menu;
            cas.push_back(c);
        }
    };
    for (int k = 4; k <= 10; ++k)
        ajouter("strip2x" + std::to_string(k) + " AC", [k](CSchema& s) {
            grille_carree::Options o{2, k, true, false, false, true, false};
            o.serre = true;
            grille_carree::Dessiner(s, o);
        });
    // The strip's repro file, its Frequency response beside its switch-on.
    {
        Cas c;
        c.nom = "strip9-ac frequency-response";
        c.fichier = "strip9-ac.zqn";
        c.instrument = kMenusFiltre[1];
        cas.push_back(c);
    }
    for (const int l : {3, 4}) {
        auto grille = [l](CSchema& s) { grille_carree::Dessiner(s, grille_carree::Options{l, 4, true}); };
        // The grid's switch-on alone, beside its instruments (the strips' are among the others).
        Cas seul;
        seul.nom = "grid" + std::to_string(l) + "x4 resistors AC";
        seul.ac = true;
        seul.dessin = grille;
        cas.push_back(seul);
        ajouter(seul.nom, grille);
    }
}

bool EstInstrumentFiltre(const std::string& menu) {
    return menu == kMenusFiltre[0] || menu == kMenusFiltre[1];
}

// The filter analysis of the window's circuit, nullptr while there is none.
CAnalyseurFiltre* AnalyseurFiltre(CMarquot& p) {
    auto* s = p.Simulateur();
    auto c = s ? std::dynamic_pointer_cast<CCircuitAC>(s->GetCircuit()) : nullptr;
    return c ? &ModuleFiltres::gAnalyseurFiltre(*c) : nullptr;
}

// The instrument shown with what its analysis ended with: the description's document
// or the Bode plot's curve, or the analysis stopped, refused for memory or not made;
// none waits for another try.
bool InstrumentFiltreMontre(CMarquot& p, const std::string& menu) {
    CAnalyseurFiltre* a = AnalyseurFiltre(p);
    if (a == nullptr || a->analyseEnTache || a->analyseEnAttente) return false;
    const auto& config = p.Configuration();
    if (menu == kMenusFiltre[0]) {
        auto d = std::dynamic_pointer_cast<CDescripteurFiltre>(config.InstrumentDeMesureExistant("CDescripteurFiltre"));
        return d && d->DocumentAffiche() && d->proprietesFiltre;
    }
    auto b = std::dynamic_pointer_cast<CGrapheurBode>(config.InstrumentDeMesureExistant("CGrapheurBode"));
    if (!b || !b->Graphe()) return false;
    const bool analyse = b->proprietesFiltre && b->proprietesFiltre->filtreAnalyse;
    return !analyse || b->Graphe()->ContientDesSeries() || a->analyseArretee;
}

// What the filter analysis ended with: analysed, stopped, too-large or not-analysed.
std::string IssueFiltre(CMarquot& p) {
    CAnalyseurFiltre* a = AnalyseurFiltre(p);
    if (a == nullptr) return "no-circuit";
    if (a->analyseArretee) return a->arretParUtilisateur ? "stopped" : "too-large";
    return a->resultatsDisponibles ? "analysed" : "not-analysed";
}

std::vector<Cas> LesCas() {
    std::vector<Cas> cas;
    auto fichier = [&cas](const std::string& nom) {
        Cas c;
        c.nom = nom;
        c.fichier = nom + ".zqn";
        cas.push_back(c);
        return cas.size() - 1;
    };
    for (const char* f : {"strip9-ac", "grid4-rc-far-corner-capacitor", "grid4-every-node-ac", "strip9-every-node-ac",
                          "grid34-shunts-every-node-ac", "grid3-shunts-every-node", "strip10-every-node-dc",
                          "strip10-every-node-ac", "grid4-shunts-too-large", "ladder10-two-voltmeters",
                          "opamp-cascade8", "diodes12", "ladder8-equivalent-refused", "strip10-dc-15-definitions"})
        fichier(f);
    {
        const size_t q = fichier("grid34-shunts-two-voltmeters");
        Cas avec = cas[q];
        avec.nom += " with-Q";
        avec.definitions = {{"Q", "U1/U2", ""}};
        cas.push_back(avec);
        Cas plus = cas[q];
        plus.nom += " with-Q-S-P";
        plus.definitions = {{"Q", "U1/U2", ""}, {"S", "sqrt(U1/U2)", ""}, {"P", "U1^2/R1", "W"}};
        cas.push_back(plus);
        // A chain: P named over Q.
        Cas chaine = cas[q];
        chaine.nom += " with-Q-P";
        chaine.definitions = {{"Q", "U1/U2", ""}, {"P", "Q^2", ""}};
        cas.push_back(chaine);
        // Two powers over the two readings, their sum and its ratio to the first, typed
        // as a student types them.
        Cas puissances = cas[q];
        puissances.nom += " with-P1-P2-S-T";
        puissances.definitions = {
            {"P1", "U1*U2/R1", "W"}, {"P2", "U2^2/R2", "W"}, {"S", "P1 + P2", "W"}, {"T", "S/P1", ""}};
        cas.push_back(puissances);
    }
    {
        // The 3 x 4 grid with shunts read on every node in AC, with a second source (and
        // its ground) drawn as the first is, over the first row's other end.
        Cas deux;
        deux.nom = "grid34-shunts-every-node-ac two-sources";
        deux.fichier = "grid34-shunts-every-node-ac.zqn";
        deux.poles = [](CSchema& s) { CopierDecale(s, 0, -6, 20, 9, 60); };
        cas.push_back(deux);
        // The same grid with the second source in place of a resistor of the second row,
        // between two nodes.
        Cas serie = deux;
        serie.nom = "grid34-shunts-every-node-ac floating-source";
        serie.poles = [](CSchema& s) {
            const auto r8 = s.ElementsInterieursAuRectangle(CRectangle(16, 18, 8, 5));
            for (int n = 1; const auto e = r8->ElementNumero(n); ++n)
                if (e->GetClassID() == "CResistance") s.ExtractionElement(e);
            grille_carree::Placer(s, "CSourceTensionSinus", 20, 21);
        };
        cas.push_back(serie);
    }
    // The strip read on every node, with a quotient of its two end readings and its
    // square named over it.
    for (size_t k = 0; k < cas.size(); ++k)
        if (cas[k].nom == "strip10-every-node-dc") {
            Cas bande = cas[k];
            bande.nom += " with-Q-P";
            bande.definitions = {{"Q", "U1/U19", ""}, {"P", "Q^2", ""}};
            cas.push_back(bande);
            // Two powers of products of readings over one denominator and their sum.
            Cas puissances = cas[k];
            puissances.nom += " with-P1-P2-S";
            puissances.definitions = {{"P1", "U1*U11/R1", "W"}, {"P2", "U2*U12/R1", "W"}, {"S", "P1+P2", "W"}};
            cas.push_back(puissances);
            break;
        }
    auto dessin = [&cas](const std::string& nom, bool ac, std::function<void(CSchema&)> d) {
        Cas c;
        c.nom = nom;
        c.ac = ac;
        c.dessin = std::move(d);
        cas.push_back(c);
    };
    for (const bool ac : {false, true}) {
        dessin(std::string("ladder10 every-node") + (ac ? " AC" : " DC"), ac, [ac](CSchema& s) {
            echelle_grande::Echelle(s, 10, ac, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        });
    }
    // The DC and AC twins of the meshes of the files, drawn the same way.
    for (const bool shunts : {false, true})
        for (const auto& [l, c] : {std::pair{3, 4}, std::pair{4, 4}})
            for (const int maniere : {0, 1, 2}) {
                // DC; AC with the far corner on the ground; AC with a capacitor to it.
                const bool ac = maniere > 0, condensateur = maniere == 2;
                const std::string n = "grid" + std::to_string(l) + "x" + std::to_string(c) +
                                      (shunts ? " shunts" : " bare") + " every-node" + (ac ? " AC" : " DC") +
                                      (condensateur ? " capacitor" : "");
                dessin(n, ac, [l, c, ac, shunts, condensateur](CSchema& s) {
                    grille_carree::Dessiner(s, grille_carree::Options{l, c, ac, shunts, true, condensateur, false});
                });
            }
    for (int k = 2; k <= 12; ++k)
        for (const bool ac : {false, true}) {
            dessin("strip2x" + std::to_string(k) + (ac ? " AC" : " DC"), ac, [k, ac](CSchema& s) {
                grille_carree::Options o{2, k, ac, false, false, ac, false};
                o.serre = true;
                grille_carree::Dessiner(s, o);
            });
        }
    CasFiltres(cas);
    CasEchellesRLC(cas);
    CasSources(cas);
    for (const int n : {6, 8, 10})
        dessin("opamp-stages" + std::to_string(n), false, [n](CSchema& s) { cascades_etats::DessinerCascade(s, n); });
    // The same stages with E = 1 V and every Rf 100 kΩ against Rin 1 kΩ: each would give a
    // hundred times its input and stays at a saturation voltage instead.
    for (const int n : {6, 8, 10})
        dessin("opamp-stages" + std::to_string(n) + " saturated", false, [n](CSchema& s) {
            auto c = cascades_etats::DessinerCascade(s, n);
            c.source->GetLitteral()->valeur = 1;
            for (auto& e : c.etage) {
                e.rin->GetLitteral()->valeur = 1000;
                e.rf->GetLitteral()->valeur = 100000;
            }
        });
    // The same stages with E = 20 V and every Rf equal to its Rin: each would give its
    // input back, 20 V for the first, beyond the saturation voltages of 15 V.
    for (const int n : {6, 8, 10})
        dessin("opamp-stages" + std::to_string(n) + " saturated 20V unit-gain", false, [n](CSchema& s) {
            auto c = cascades_etats::DessinerCascade(s, n);
            c.source->GetLitteral()->valeur = 20;
            for (auto& e : c.etage) {
                e.rin->GetLitteral()->valeur = 1000;
                e.rf->GetLitteral()->valeur = 1000;
            }
        });
    for (const int n : {10, 12, 15})
        dessin("diodes" + std::to_string(n), false, [n](CSchema& s) { cascades_etats::DessinerChaine(s, n); });
    CasDipole(cas);
    CasGraphes(cas);
    CasEquations(cas);
    CasValeurs(cas);
    CasExtinction(cas);
    return cas;
}

// ------------------------------------------------------------------ the child

QWidget* FenetreAttenteVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FenetreAttente" && w->isVisible()) return w;
    return nullptr;
}

double MesurerAppui(Mesures& m, double arretMs, const std::function<void()>& appuyer,
                    const std::function<bool()>& montre) {
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    m.dernierRepondant = Horloge::now();
    QObject::connect(&tic, &QTimer::timeout, [&m] {
        const auto t = Horloge::now();
        m.gel = std::max(m.gel, Ms(t - m.dernierRepondant));
        if (!m.dedans || FenetreAttenteVisible()) m.dernierRepondant = t;
    });
    bool arretClique = false;
    Horloge::time_point momentArret;
    QTimer cliqueur;
    QObject::connect(&cliqueur, &QTimer::timeout, [&] {
        if (arretClique || m.fini) return;
        if (QWidget* w = FenetreAttenteVisible()) {
            if (auto* b = w->findChild<QPushButton*>("boutonArret"); b && b->isEnabled()) {
                b->click();
                arretClique = true;
            }
        }
    });
    // Both calls below reach this frame's objects: each is tied to one of them, so that
    // a call still due once the press is shown (a Stop's moment that the run's end came
    // before) is dropped with it instead of running in a later event loop.
    QTimer::singleShot(0, &tic, [&] {
        m.appui = Horloge::now();
        m.dernierRepondant = m.appui;
        tic.start(10);
        if (arretMs >= 0) {
            momentArret = m.appui + std::chrono::microseconds(static_cast<long>(arretMs * 1000));
            QTimer::singleShot(static_cast<int>(arretMs), Qt::PreciseTimer, &cliqueur, [&] { cliqueur.start(5); });
        }
        m.dedans = true;
        appuyer();
        m.dedans = false;
    });
    // The event loop turns until what was asked is shown.
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
        if (m.appui == Horloge::time_point() || m.dedans || !montre()) return;
        m.montre = Horloge::now();
        m.gel = std::max(m.gel, Ms(m.montre - m.dernierRepondant));
        m.residentMontre = bench_memoire::ResidentMiB();
        m.fini = true;
        QApplication::exit(0);
    });
    veille.start(1);
    QApplication::exec();
    return arretMs >= 0 && m.montre >= momentArret ? Ms(m.montre - momentArret) : -1;
}

bool Choisir(FenetreZandrup* f, const char* nom) {
    f->Event_EnableMenuItems();
    QAction* a = f->Item(nom);
    if (a == nullptr || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

// Whether what the press asked for is shown: the instrument's panel there, no waiting
// window, no Solution being built.
bool Montre(CMarquot& p, const std::string& instrument) {
    if (FenetreAttenteVisible()) return false;
    auto s = std::dynamic_pointer_cast<CAfficheurSolution>(p.Configuration().InstrumentDeMesureExistant("CAfficheurSolution"));
    if (!s || s->ConstructionEnCours()) return false;
    return instrument.empty() || (EstInstrumentFiltre(instrument) && InstrumentFiltreMontre(p, instrument));
}

// The equivalent circuit, once the Solution is shown: Instruments > Equivalent circuit
// chosen, its panel given the two labels as poles (the panel offers the first two),
// its button pressed, as one press; timed from the menu item's press to the model (or
// a message) shown, with the longest the window could not take a click, the peak
// resident memory since the press, and the delay from a Stop clicked at arretMs
// (negative: none) to the end. The switch-on's own time and peak come beside them.
int MesurerDipole(AppZandrup& app, double arretMs, double allumageMs, double allumagePic) {
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p->Fenetre();
    // Room for the panel below a long Solution, as a user makes it.
    f->resize(f->width(), std::max(f->height(), 1200));
    QApplication::processEvents();
    platform::RendreMemoireLibre();
    const double residentAvant = bench_memoire::ResidentMiB();
    bench_memoire::RemiseAZeroPic();
    auto panneau = [p]() -> ConteneurDipoleEquivalent* {
        for (const auto& i : p->Configuration().instrumentMesure)
            if (auto* d = dynamic_cast<CModeliseurDipole*>(i.get()))
                return dynamic_cast<ConteneurDipoleEquivalent*>(d->Conteneur());
        return nullptr;
    };
    Mesures m;
    std::string poles;
    const double arret = MesurerAppui(
        m, arretMs,
        [&] {
            const bool choisi = Choisir(f, kMenuDipole);
            if (!choisi || !panneau())
                std::fprintf(stderr, "equivalent circuit: %s\n", choisi ? "no panel (no room)" : "menu item disabled");
            if (choisi)
                if (ConteneurDipoleEquivalent* d = panneau()) {
                    poles = d->boutonNomPole[0]->text().toStdString() + "-" + d->boutonNomPole[1]->text().toStdString();
                    // What a click on the equivalent-circuit button runs.
                    d->BoutonSchemaEquivalent->Action();
                }
        },
        [] { return FenetreAttenteVisible() == nullptr; });
    std::string issue = "none", message;
    if (ConteneurDipoleEquivalent* d = panneau()) {
        message = d->EditFieldMessage->toPlainText().toStdString();
        if (d->ConteneurDocModele->isVisible()) issue = "model";
        else if (message == CSolveur::kMemoireInsuffisante) issue = "too-large";
        else if (message == CSolution::kCalculsInterrompus) issue = "stopped";
        else issue = "message";
    }
    std::printf(
        "ms %.1f gel %.1f pic %.0f tenu %.0f arret %.1f issue %s allumage %.0f picallumage %.0f avant %.0f poles %s\n",
        Ms(m.montre - m.appui), m.gel, bench_memoire::PicMiB(), m.residentMontre, arret, issue.c_str(), allumageMs,
        allumagePic, residentAvant, poles.c_str());
    if (std::getenv("ZANDRUP_BENCH_STDERR")) std::fprintf(stderr, "message: %s\n", message.c_str());
    EcrireTextesMontres(*p);
    // The window as it ends, for a developer to look at.
    if (const char* image = std::getenv("ZANDRUP_BENCH_IMAGE")) f->grab().save(image);
    std::fflush(stdout);
    std::_Exit(0);
}

// The price that the switch-on's linear system last told beforehand (bytes; 0 when
// none was told), negated when the forecast stopped past the budget (what its
// polynomials alone would have held beyond).
double Prevision(CMarquot& p) {
    CSimulateur* s = p.Simulateur();
    if (!s || !s->solveur || !s->solveur->systemeLineaire) return 0;
    const auto& prevision = s->solveur->systemeLineaire->prevision;
    return prevision.prix > 0 ? prevision.prix : -prevision.tenus;
}

int Enfant(const Cas& c, double arretMs, const std::string& dossier) {
    // The equivalent circuit's Stop is clicked in its own calculation, not in the
    // switch-on before it.
    const bool dipole = c.instrument == kMenuDipole;
    const double arretDipole = arretMs;
    if (dipole) arretMs = -1;
    // The instrument timed here (the equivalent circuit's press is timed after the
    // switch-on, which is timed here as for no instrument).
    const std::string instrument = dipole ? std::string() : c.instrument;
    int argc = 1;
    char nom[] = "zandrup_bench_fenetre";
    char* argv[] = {nom, nullptr};
    AppZandrup app(argc, argv);
    if (auto fin = app.Event_Open()) return *fin;
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p ? p->Fenetre() : nullptr;
    if (f == nullptr) return 3;
    f->show();
    QApplication::processEvents();
    std::string chemin = dossier + "/" + c.fichier;
    ModuleDialogues::gBoiteMessage = [](const std::string& t) { std::fprintf(stderr, "box: %s\n", t.c_str()); };
    ModuleDialogues::gQuestionSauver = [](QWidget*, bool, const std::string&) { return std::string("Don't save"); };
    if (c.dessin) {
        if (c.ac) Choisir(f, "menuRegimeSinusoidal");
        p = app.Pilote();
        f = p->Fenetre();
        c.dessin(p->Schema());
        if (const char* garder = std::getenv("ZANDRUP_BENCH_GARDER")) {
            chemin = std::string(garder) + "/" + c.nom + ".zqn";
            std::replace(chemin.begin() + static_cast<std::ptrdiff_t>(std::strlen(garder)) + 1, chemin.end(), ' ', '-');
        } else {
            char modele[] = "/tmp/zandrup-bench-XXXXXX";
            const int fd = mkstemp(modele);
            if (fd < 0) return 3;
            close(fd);
            chemin = std::string(modele) + ".zqn";
            unlink(modele);
        }
        ModuleDialogues::gChoisirFichierEnregistrement = [chemin](const std::string&, const std::string&,
                                                                  const std::string&) { return chemin; };
        if (!Choisir(f, "FichierEnregistrerSous")) return 3;
        QApplication::processEvents();
        Choisir(f, "FichierNouveau");
        QApplication::processEvents();
    }
    ModuleDialogues::gChoisirFichierOuverture = [chemin](const std::string&, const std::string&) { return chemin; };
    if (!Choisir(f, "FichierOuvrir")) return 3;
    QApplication::processEvents();
    if (c.dessin && !std::getenv("ZANDRUP_BENCH_GARDER")) unlink(chemin.c_str());
    p = app.Pilote();
    f = p->Fenetre();
    // The equivalent circuit's poles, drawn in the circuit opened.
    if (c.poles) c.poles(p->Schema());
    for (const auto& def : c.definitions) {
        CDonneesGrandeur d;
        d.notation = def.notation;
        d.texteFormule = def.formule;
        d.unite = def.unite;
        if (!p->Schema().NouvelleDefinitionGrandeur(&d))
            std::fprintf(stderr, "definition %s refused: %s\n", def.notation.c_str(), d.msgErreur.c_str());
    }
    QApplication::processEvents();
    if (c.graphe) return EnfantGraphe(c, app, arretMs);
    if (c.equation) return EnfantEquation(c, app, arretMs);
    if (c.extinction) return EnfantExtinction(c, app);
    if (c.valeur) return EnfantValeur(c, app);
    if (!instrument.empty()) {
        // The Solution first, untimed, until it is shown (its time told beside, for the
        // ratio of the instrument to its own switch-on).
        const auto debut = Horloge::now();
        if (!Choisir(f, "MenuSolution")) return 3;
        while (!Montre(*app.Pilote(), "")) QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (std::getenv("ZANDRUP_BENCH_STDERR"))
            std::fprintf(stderr, "switch-on before the instrument: %.0f ms\n", Ms(Horloge::now() - debut));
        f = app.Pilote()->Fenetre();
    }

    // For a developer measuring an instrument's own memory: what the switch-on left free
    // given back, and the peak brought down to what is held, before the press.
    if (std::getenv("ZANDRUP_BENCH_PIC_PROPRE")) {
        platform::RendreMemoireLibre();
        malloc_trim(0);
        bench_memoire::RemiseAZeroPic();
    }
    Mesures m;
    const double residentAvant = bench_memoire::ResidentMiB();
    // From the Stop's moment to the Solution shown.
    const double arret = MesurerAppui(
        m, arretMs, [&] { Choisir(f, instrument.empty() ? "MenuSolution" : instrument.c_str()); },
        [&] { return Montre(*app.Pilote(), instrument); });
    if (dipole) return MesurerDipole(app, arretDipole, Ms(m.montre - m.appui), bench_memoire::PicMiB());
    p = app.Pilote();
    std::string issue = "off";
    std::string message;
    if (CSimulateur* s = p->Simulateur()) {
        if (auto circuit = s->GetCircuit()) {
            if (circuit->EstEnFonctionnement()) issue = "on";
            message = circuit->MessageErreurResolution();
        }
    }
    if (issue != "on" && message == CSolveur::kMemoireInsuffisante) issue = "too-large";
    else if (issue != "on" && message == CSolution::kCalculsInterrompus) issue = "stopped";
    if (issue == "on" && EstInstrumentFiltre(instrument)) {
        issue = IssueFiltre(*p);
        // The analysis's own forecast, for a developer fitting its price.
        if (std::getenv("ZANDRUP_BENCH_TERMES"))
            if (CAnalyseurFiltre* a = AnalyseurFiltre(*p))
                std::fprintf(stderr, "filter analysis: %lld terms, priced %.0f MiB, %.0f MiB could be taken\n",
                             static_cast<long long>(a->termesAnalyse), a->prixAnalyse / 1048576.0,
                             a->disponibleAnalyse / 1048576.0);
        // What the analysis shows, and its transfer function at a few frequencies to the
        // last digit, for a developer comparing two builds.
        if (std::getenv("ZANDRUP_BENCH_FILTRE"))
            if (CAnalyseurFiltre* a = AnalyseurFiltre(*p)) {
                std::fprintf(stderr, "filter: %s\n", a->texteValeursFonctionDeTransfert.c_str());
                for (const auto* l : {&a->textesTmax, &a->textesFrequenceCoupure})
                    for (const std::string& t : *l) std::fprintf(stderr, "filter: %s\n", t.c_str());
                std::fprintf(stderr, "filter: centre %.17g\n", a->valeurFrequenceCentrale);
                if (auto& h = a->fonctionTransfertNumerique)
                    for (double f : {1.0, 50.0, 1e3, 2e4, 1e6}) {
                        h->ApplicationNumerique(f);
                        std::fprintf(stderr, "filter: H(%g) %.17g %.17g\n", f, h->valeurModule, h->valeurArgument);
                    }
            }
    }
    EcrireTextesMontres(*p);
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret %.1f issue %s avant %.0f prevision %.0f\n",
                Ms(m.montre - m.appui), m.gel, bench_memoire::PicMiB(), m.residentMontre, arret, issue.c_str(),
                residentAvant, Prevision(*p) / 1048576.0);
    if (const char* cartes = std::getenv("ZANDRUP_BENCH_CARTES")) {
        if (FILE* f = std::fopen("/proc/self/maps", "r")) {
            if (FILE* g = std::fopen(cartes, "w")) {
                char ligne[512];
                while (std::fgets(ligne, sizeof ligne, f)) std::fputs(ligne, g);
                std::fclose(g);
            }
            std::fclose(f);
        }
    }
    if (std::getenv("ZANDRUP_BENCH_STDERR")) {
        std::fprintf(stderr, "message: %s\naddress space: %.0f MiB, at its peak %.0f MiB\n", message.c_str(),
                     bench_memoire::LigneStatus("VmSize:"), bench_memoire::LigneStatus("VmPeak:"));
        if (CSimulateur* s = p->Simulateur(); s && s->solveur && s->solveur->systemeLineaire) {
            const auto& pr = s->solveur->systemeLineaire->prevision;
            // The terms the forecast was told, for a developer fitting its prices.
            std::fprintf(stderr, "forecast: det C %.0f terms, numerators %.0f terms, expansion %.0f MiB, %.0f bytes a term\n",
                         pr.determinant, pr.numerateurs, pr.tenus / 1048576, pr.octetsParTerme);
        }
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// ----------------------------------------------------------------- the parent

struct Lancement {
    bool fini = false, tue = false;
    std::string ligne;
    double picParent = 0, ms = 0;
};

Lancement Lancer(const char* programme, size_t cas, double arret, double borneMiB, double delaiS,
                 double limiteMiB) {
    Lancement m;
    int tube[2];
    if (pipe(tube) != 0) return m;
    const auto debut = Horloge::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], 1);
        // Qt's own notices are left out, unless asked for.
        if (!std::getenv("ZANDRUP_BENCH_STDERR"))
            if (const int nul = open("/dev/null", O_WRONLY); nul >= 0) dup2(nul, 2);
        close(tube[0]);
        close(tube[1]);
        if (limiteMiB > 0) {
            const auto octets = static_cast<rlim_t>(limiteMiB * 1048576.0);
            const rlimit limite{octets, octets};
            if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(126);
        }
        const std::string a = std::to_string(cas), b = std::to_string(arret);
        execl(programme, programme, "--cas", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tube[1]);
    fcntl(tube[0], F_SETFL, O_NONBLOCK);
    int statut = 0;
    for (;;) {
        char tampon[4096];
        ssize_t lus;
        while ((lus = read(tube[0], tampon, sizeof tampon)) > 0) m.ligne.append(tampon, static_cast<size_t>(lus));
        if (waitpid(pid, &statut, WNOHANG) == pid) break;
        m.picParent = std::max(m.picParent, bench_memoire::ResidentMiB(pid));
        if (m.picParent > borneMiB || Ms(Horloge::now() - debut) > delaiS * 1000) {
            kill(pid, SIGKILL);
            waitpid(pid, &statut, 0);
            m.tue = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char tampon[4096];
    ssize_t lus;
    while ((lus = read(tube[0], tampon, sizeof tampon)) > 0) m.ligne.append(tampon, static_cast<size_t>(lus));
    close(tube[0]);
    m.ms = Ms(Horloge::now() - debut);
    m.fini = !m.tue && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && m.ligne.find("ms ") != std::string::npos;
    // A child that ended otherwise: how, on the error stream.
    if (!m.tue && !m.fini)
        std::fprintf(stderr, "case %zu: %s %d\n", cas, WIFSIGNALED(statut) ? "signal" : "exit code",
                     WIFSIGNALED(statut) ? WTERMSIG(statut) : WEXITSTATUS(statut));
    return m;
}

double Champ(const std::string& ligne, const char* cle) {
    const auto k = ligne.find(std::string(cle) + " ");
    return k == std::string::npos ? 0 : std::atof(ligne.c_str() + k + std::strlen(cle) + 1);
}

std::string Mot(const std::string& ligne, const char* cle) {
    const auto k = ligne.find(std::string(cle) + " ");
    if (k == std::string::npos) return "?";
    const auto d = k + std::strlen(cle) + 1;
    return ligne.substr(d, ligne.find_first_of(" \n", d) - d);
}

} // namespace fenetre_bench

using namespace fenetre_bench;

int main(int argc, char** argv) {
    platform::ReglerTas();
    if (const char* f = std::getenv("ZANDRUP_BENCH_FILS")) CLecturesParalleles::filsAuPlus = std::max(1, std::atoi(f));
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* d = std::getenv("ZANDRUP_CIRCUITS");
    const std::string dossier = d ? d : ZANDRUP_CIRCUITS_BENCH;
    const std::vector<Cas> cas = LesCas();
    if (argc >= 4 && std::strcmp(argv[1], "--cas") == 0)
        return Enfant(cas[static_cast<size_t>(std::atoi(argv[2]))], std::atof(argv[3]), dossier);
    if (argc == 2 && std::strcmp(argv[1], "--liste") == 0) {
        for (size_t k = 0; k < cas.size(); ++k) std::printf("%zu %s\n", k, cas[k].nom.c_str());
        return 0;
    }
    double borne = 8192, delai = 120, limite = 0;
    bool arrets = true;
    std::vector<std::string> filtres;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--borne") == 0 && i + 1 < argc) borne = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--delai") == 0 && i + 1 < argc) delai = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--limite") == 0 && i + 1 < argc) limite = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--sans-arrets") == 0) arrets = false;
        else filtres.emplace_back(argv[i]);
    }
    std::printf("%-44s %9s %9s %9s %9s  %-10s %9s\n", "case", "ms", "frozen", "peak MiB", "held MiB", "outcome",
                "stop ms");
    for (size_t k = 0; k < cas.size(); ++k) {
        bool garde = filtres.empty();
        // A filter matches the names that hold it; "=name", that name alone.
        for (const auto& f : filtres)
            garde = garde || (f[0] == '=' ? cas[k].nom == f.substr(1) : cas[k].nom.find(f) != std::string::npos);
        if (!garde) continue;
        // A case of repeated presses has the delay of each.
        const Lancement m = Lancer(argv[0], k, -1, borne, delai * cas[k].repetitions, limite);
        std::string issue = "failed";
        double ms = m.ms, pic = m.picParent, gel = 0, tenu = 0;
        if (m.tue) {
            issue = m.picParent > borne ? "over bound" : "over delay";
        } else if (m.fini) {
            ms = Champ(m.ligne, "ms");
            gel = Champ(m.ligne, "gel");
            tenu = Champ(m.ligne, "tenu");
            pic = std::max(pic, Champ(m.ligne, "pic"));
            issue = Mot(m.ligne, "issue");
        }
        std::string arret = "-";
        if (arrets && m.fini && !cas[k].extinction && !cas[k].valeur) {
            double pire = 0;
            bool faux = false;
            for (const double f : {0.2, 0.5, 0.8}) {
                const Lancement a = Lancer(argv[0], k, f * ms, borne, delai, limite);
                const double v = a.fini ? Champ(a.ligne, "arret") : -2;
                faux = faux || v == -2;
                pire = std::max(pire, v);
            }
            char t[32];
            std::snprintf(t, sizeof t, "%.0f%s", pire, faux ? " (!)" : "");
            arret = t;
        }
        std::printf("%-44s %9.0f %9.0f %9.0f %9.0f  %-10s %9s", cas[k].nom.c_str(), ms, gel, pic, tenu,
                    issue.c_str(), arret.c_str());
        // The switch-on's resident memory before the press and the forecast told.
        if (m.fini && m.ligne.find("prevision ") != std::string::npos) {
            const double prevision = Champ(m.ligne, "prevision");
            std::printf("   before %.0f MiB, forecast %s%.0f MiB", Champ(m.ligne, "avant"), prevision < 0 ? "over " : "",
                        std::fabs(prevision));
        }
        // The equivalent circuit's own peak and its switch-on's, beside the whole run's.
        if (m.fini && m.ligne.find("allumage ") != std::string::npos)
            std::printf("   own peak %.0f MiB from %.0f; switch-on %.0f ms, %.0f MiB", Champ(m.ligne, "pic"),
                        Champ(m.ligne, "avant"), Champ(m.ligne, "allumage"), Champ(m.ligne, "picallumage"));
        NoteExtinction(cas[k], m.ligne);
        if (cas[k].valeur && m.fini && m.ligne.find("demarrage ") != std::string::npos)
            std::printf("   switch-on %.0f ms, own peak %.0f MiB", Champ(m.ligne, "demarrage"), Champ(m.ligne, "pic"));
        // A graph's own peak (from its press, the switch-on's memory given back before)
        // and the fingerprint of its points.
        if (m.fini && m.ligne.find("empreinte ") != std::string::npos)
            std::printf("   own peak %.0f MiB, points %s", Champ(m.ligne, "pic"), Mot(m.ligne, "empreinte").c_str());
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
