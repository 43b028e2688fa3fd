// The text engine on a long text: laying out a 20,000-character text of twenty
// paragraphs in a frame 480 pixels wide, and one keystroke in the middle of its
// second paragraph (a character typed, then deleted with Backspace), each with its
// relayout. Run on the offscreen platform with the interface font.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "core/App.h"
#include "documents/CCurseurTexte.h"
#include "documents/CEditeurTexte.h"
#include "documents/CIAfficheurTexte.h"
#include "platform/Fonts.h"
#include "platform/Texte.h"

namespace {

constexpr int kLargeur = 480;
constexpr int kCaracteres = 20000;
constexpr int kParagraphes = 20;

// Words of 1 to 10 letters separated by spaces, in paragraphs of equal length.
std::string TexteLong() {
    // The fixed seed makes every call return the same text, so both benchmarks work on identical
    // input and runs of one build can be compared.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> longueur(1, 10);
    std::uniform_int_distribution<int> lettre(0, 25);
    std::string t;
    // 20000 / 20 gives 1000 characters per paragraph: 999 of words and spaces, then the '\r'. The
    // last paragraph has no '\r', so the whole text holds 19,999 characters.
    const int parParagraphe = kCaracteres / kParagraphes;
    for (int p = 0; p < kParagraphes; ++p) {
        std::string para;
        while (static_cast<int>(para.size()) < parParagraphe - 1) {
            int n = longueur(rng);
            // The second condition cuts the last word short when the paragraph is full, which
            // keeps every paragraph at exactly 999 characters.
            for (int i = 0; i < n && static_cast<int>(para.size()) < parParagraphe - 1; ++i)
                para += static_cast<char>('a' + lettre(rng));
            if (static_cast<int>(para.size()) < parParagraphe - 1) para += ' ';
        }
        t += para;
        if (p + 1 < kParagraphes) t += '\r';
    }
    return t;
}

CFormatTexte Format() {
    App::policeApplication = platform::FontExists("Verdana") ? "Verdana"
                             : platform::FontExists("Arial") ? "Arial"
                                                             : "System";
    App::taillePoliceApplication = 12;
    return CFormatTexte();
}

void BM_MiseEnFormeComplete(benchmark::State& state) {
    const std::string texte = TexteLong();
    const CFormatTexte f = Format();
    int lignes = 0;
    for (auto _ : state) {
        // A new object per iteration keeps any layout from being reused; its construction and
        // destruction are timed too.
        CCadreurTexte c;
        c.Initialisation(kLargeur, 100000, f, texte);
        c.SetTexte(texte);
        lignes = c.GetNombreDeLignes();
        benchmark::DoNotOptimize(lignes);
    }
    state.counters["lignes"] = lignes;
}
BENCHMARK(BM_MiseEnFormeComplete)->Unit(benchmark::kMillisecond);

// Empty callbacks keep display work out of the measured keystroke.
struct AfficheurMuet : CIAfficheurTexte {
    void TexteModifie() override {}
    void CadreTexteTropPetit() override {}
    void ImageTexteModifiee() override {}
    void ValidationTexteEdite() override {}
};

void BM_FrappeDeuxiemeParagraphe(benchmark::State& state) {
    const std::string texte = TexteLong();
    // Declared before the editor, which receives their addresses: locals are destroyed in reverse
    // order, so both outlive it.
    AfficheurMuet afficheur;
    CCurseurTexte curseur;
    curseur.Event_Open();
    CEditeurTexte e;
    e.Initialisation(kLargeur, 100000, Format(), texte);
    e.Activer(&afficheur, &curseur);
    e.SetTexte(texte);
    // 1000 + 500 = 1500: the first paragraph and its '\r' fill indices 0 to 999, so this falls
    // halfway through the second.
    const int milieu = kCaracteres / kParagraphes + kCaracteres / kParagraphes / 2;
    e.PlacerCurseurDansTexte(milieu);
    for (auto _ : state) {
        e.ToucheEnfoncee("x");
        // Backspace undoes the "x", so each iteration starts from the same text and the length
        // doesn't drift.
        e.ToucheEnfoncee(std::string(1, static_cast<char>(CEditeurTexte::kToucheBackspace)));
    }
    if (e.texte != texte) state.SkipWithError("the text did not come back");
    // Each iteration makes two keystrokes; the inverted rate is elapsed time divided by their
    // number, so 400 µs per iteration reads as 200 µs per keystroke.
    state.counters["frappe"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e.Desactiver();
}
BENCHMARK(BM_FrappeDeuxiemeParagraphe)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which chooses the platform plugin; a value
    // already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
