// A user's definition on the whole path of switching on: the DC resistor ladder of 2 to
// 10 sections with voltmeters on the middle node (section n / 2) and the last node,
// without definition, with P = U^2/R1 over the middle reading, and with the root
// definition P = U^2/R1*sqrt(R1/R2) (R2 the first shunt), each size without then with,
// in one program. Each iteration draws a new document, so that the analysis
// and the symbolic solve run every time, and reads every result line as the Solution
// reads it (each formula written as far as a line of its page shows it). Each reports the
// peak resident set of its own run ("pic_mib": the memory freed before is handed back
// and the kernel's high-water mark reset before the run, /proc/self/clear_refs) and the
// first iteration's time ("premiere_ms").
//
// Then definitions over two readings of meshed circuits, as the window runs them (no
// address-space limit): the 3×3 and 3×4 resistor grids (GrilleCarree.h), with and
// without shunts, read on every node, without definition and with Q = U/V,
// Q = sqrt(U/V), Q = U^2/R1 and the chain Q = U/V, P = Q^2 (P checked too), U the
// reading of the far corner (0, k - 1), V that of
// the node (1, 1), R1 the first resistor of the top row. Each iteration switches a new
// document on in a child process (EnfantSurveille.h), builds every result line as the
// Solution builds it and
// checks Q's value against a nodal solve; the parent stops a child whose resident set
// passes 4 GiB (or the MiB of the environment's ZANDRUP_BENCH_BORNE_MIB) or that runs
// past 120 s ("arrete" 1). Reported: the child's time
// (the iteration's time), its peak resident set ("pic_mib") and whether Q was right
// ("correct").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoucleDocuments.h"
#include "EchelleGrande.h"
#include "EnfantSurveille.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CCreateurFormule2D.h"

namespace {

// What the previous runs freed goes back to the system, then the peak is brought down
// to the present resident set.
void RemiseAZeroPic() {
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();
}

// The terms a sum of a result line may have, as the Solution writes its lines.
int TermesDeLaSolution() {
    return ModuleTextesBornes::TermesAuPlusSurLaLargeur(CAfficheurSolution::kLargeurLigneMax,
                                                         CCreateurFormule2D::kLargeurSigne);
}

enum class Definition { kAucune, kPuissance, kRacine };

void Echelle(benchmark::State& state, Definition definition) {
    InitialisationAnalyse();
    RemiseAZeroPic();
    const int n = static_cast<int>(state.range(0));
    double premiere = -1.0;
    const bool correct = bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        const auto debut = std::chrono::steady_clock::now();
        doc.schema = std::make_shared<CSchema>();
        const auto places = echelle_grande::Echelle(*doc.schema, n, false, {n / 2});
        if (definition != Definition::kAucune) {
            CDonneesGrandeur d;
            d.notation = "P";
            const std::string r1 = places[1]->GetLitteral()->Notation(), r2 = places[2]->GetLitteral()->Notation();
            d.texteFormule = places.back()->GetLitteral()->Notation() + "^2/" + r1;
            if (definition == Definition::kRacine) d.texteFormule += "*sqrt(" + r1 + "/" + r2 + ")";
            d.unite = "W";
            if (!doc.schema->NouvelleDefinitionGrandeur(&d)) return false;
        }
        doc.simulateur = std::make_unique<CSimulateur>(doc.schema, 0);
        doc.simulateur->ResolutionCircuit();
        const auto resultats = doc.simulateur->GetCircuit()->ResultatsResolution(TermesDeLaSolution());
        benchmark::DoNotOptimize(resultats);
        if (premiere < 0)
            premiere = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        return doc.simulateur->GetCircuit()->EstEnFonctionnement() &&
               resultats->formuleGrandeurMesuree.size() == (definition != Definition::kAucune ? 3u : 2u);
    });
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    state.counters["premiere_ms"] = premiere;
    if (!correct) state.SkipWithError("not solved");
}

void BM_EchelleDeuxLectures(benchmark::State& state) { Echelle(state, Definition::kAucune); }

void BM_EchelleDeuxLecturesEtP(benchmark::State& state) { Echelle(state, Definition::kPuissance); }

void BM_EchelleDeuxLecturesEtRacine(benchmark::State& state) { Echelle(state, Definition::kRacine); }

enum class DefinitionGrille { kAucune, kQuotient, kRacine, kPuissance, kChaine };

// One switch-on of the grid in the child: drawn with 1 kΩ resistors and shunts and a
// 10 V source, Q defined, solved, every result line made; true when it came on and Q
// (if any) has the nodal solve's value.
bool AllumageGrille(int lignes, int colonnes, bool shunts, DefinitionGrille definition) {
    auto schema = std::make_shared<CSchema>();
    const auto g = grille_carree::DessinerRectangle(*schema, lignes, colonnes, false, shunts, true);
    oracle_ac::Reseau oracle;
    oracle.masse = 0;
    oracle.omega = 1;
    auto noeud = [&](int i, int j) { return i == lignes - 1 && j == colonnes - 1 ? 0 : 1 + colonnes * i + j; };
    auto r = [&](const std::shared_ptr<CBloc>& b, int a, int c) {
        b->GetLitteral()->valeur = 1000;
        oracle.Ajouter({oracle_ac::Type::R, a, c, 1000});
    };
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) {
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (j + 1 < colonnes) r(g.horizontale[ui][uj], noeud(i, j), noeud(i, j + 1));
            if (i + 1 < lignes) r(g.verticale[ui][uj], noeud(i + 1, j), noeud(i, j));
            if (shunts && noeud(i, j) != 0) r(g.shunt[ui][uj], noeud(i, j), 0);
        }
    g.source->GetLitteral()->valeur = 10;
    oracle.Ajouter({oracle_ac::Type::E, 0, noeud(0, 0), 10});
    const auto& lu = g.voltmetre[0][static_cast<size_t>(colonnes - 1)];
    const auto& autre = g.voltmetre[1][1];
    const std::string u = lu->GetLitteral()->Notation(), v = autre->GetLitteral()->Notation();
    const std::string r1 = g.horizontale[0][0]->GetLitteral()->Notation();
    if (definition != DefinitionGrille::kAucune) {
        CDonneesGrandeur d;
        d.notation = "Q";
        d.texteFormule = definition == DefinitionGrille::kQuotient || definition == DefinitionGrille::kChaine
                             ? u + "/" + v
                         : definition == DefinitionGrille::kRacine ? "sqrt(" + u + "/" + v + ")"
                                                                    : u + "^2/" + r1;
        d.unite = definition == DefinitionGrille::kPuissance ? "W" : "";
        if (!schema->NouvelleDefinitionGrandeur(&d)) return false;
        if (definition == DefinitionGrille::kChaine) {
            CDonneesGrandeur p;
            p.notation = "P";
            p.texteFormule = "Q^2";
            if (!schema->NouvelleDefinitionGrandeur(&p)) return false;
        }
    }
    auto simulateur = std::make_unique<CSimulateur>(schema, 0);
    simulateur->ResolutionCircuit();
    const auto circuit = simulateur->GetCircuit();
    if (!circuit->EstEnFonctionnement()) return false;
    const auto resultats = circuit->ResultatsResolution(TermesDeLaSolution());
    benchmark::DoNotOptimize(resultats);
    if (definition == DefinitionGrille::kAucune) return true;
    std::vector<oracle_ac::Complexe> pot, cou;
    if (!oracle.Resoudre(pot, cou)) return false;
    const double vu = (pot[static_cast<size_t>(noeud(0, colonnes - 1))] - pot[0]).real();
    const double vv = (pot[static_cast<size_t>(noeud(1, 1))] - pot[0]).real();
    const double attendu = definition == DefinitionGrille::kQuotient || definition == DefinitionGrille::kChaine
                               ? vu / vv
                           : definition == DefinitionGrille::kRacine ? std::sqrt(vu / vv)
                                                                      : vu * vu / 1000;
    auto q = circuit->Litteraux()->GetLitteral("Q");
    if (!q || std::fabs(q->valeur - attendu) > 1e-9 * std::fabs(attendu)) return false;
    if (definition != DefinitionGrille::kChaine) return true;
    auto p = circuit->Litteraux()->GetLitteral("P");
    return p && std::fabs(p->valeur - attendu * attendu) <= 1e-9 * attendu * attendu;
}

void Grille(benchmark::State& state, DefinitionGrille definition) {
    InitialisationAnalyse();
    const int lignes = static_cast<int>(state.range(0)), colonnes = static_cast<int>(state.range(1));
    const bool shunts = state.range(2) != 0;
    const char* texteBorne = std::getenv("ZANDRUP_BENCH_BORNE_MIB");
    const double borne = texteBorne ? std::atof(texteBorne) : 4096.0;
    double pic = 0;
    bool arrete = false, correct = true;
    for (auto _ : state) {
        const auto issue = bench_enfant::Surveiller(
            [&] { return AllumageGrille(lignes, colonnes, shunts, definition); }, borne, 120.0);
        state.SetIterationTime(issue.ms / 1000.0);
        pic = std::max(pic, issue.picMiB);
        arrete = arrete || issue.arrete;
        correct = correct && issue.correct;
    }
    state.counters["pic_mib"] = pic;
    state.counters["arrete"] = arrete ? 1 : 0;
    state.counters["correct"] = correct ? 1 : 0;
}

void Enregistrer() {
    for (int n = 2; n <= 10; ++n) {
        benchmark::RegisterBenchmark("BM_EchelleDeuxLectures", BM_EchelleDeuxLectures)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleDeuxLecturesEtP", BM_EchelleDeuxLecturesEtP)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleDeuxLecturesEtRacine", BM_EchelleDeuxLecturesEtRacine)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
    struct Cas {
        const char* nom;
        DefinitionGrille definition;
    };
    for (const auto& [lignes, colonnes] : {std::pair{3, 3}, std::pair{3, 4}})
        for (const int shunts : {0, 1})
            for (const Cas& c : {Cas{"BM_GrilleChaqueNoeud", DefinitionGrille::kAucune},
                                 Cas{"BM_GrilleChaqueNoeudEtQuotient", DefinitionGrille::kQuotient},
                                 Cas{"BM_GrilleChaqueNoeudEtRacine", DefinitionGrille::kRacine},
                                 Cas{"BM_GrilleChaqueNoeudEtPuissance", DefinitionGrille::kPuissance},
                                 Cas{"BM_GrilleChaqueNoeudEtChaine", DefinitionGrille::kChaine}}) {
                const DefinitionGrille d = c.definition;
                benchmark::RegisterBenchmark(c.nom, [d](benchmark::State& s) { Grille(s, d); })
                    ->Args({lignes, colonnes, shunts})
                    ->ArgNames({"lignes", "colonnes", "shunts"})
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
}
const bool enregistres = (Enregistrer(), true);

} // namespace
