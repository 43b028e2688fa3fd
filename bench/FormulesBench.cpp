// The formula typesetter and editor: typesetting a 300-character formula with nested
// fractions, powers and roots, and one keystroke inside its deepest fraction with
// the layout changes it causes up the tree; and a long formula of the kind the
// algebra writes for a large circuit, typeset as a document element, at three lengths
// (the time per character stays flat when typesetting grows linearly).
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ConstantesApp.h"
#include "documents/CElement2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CRectangle.h"
#include "platform/Texte.h"

namespace {

// Seven terms of nested fractions, powers and roots: about 300 characters.
std::string Formule300() {
    const std::string r = "\u221A";
    std::string t;
    const char* lettres = "abcdefg";
    for (int i = 0; i < 7; ++i) {
        const std::string a(1, lettres[i]);
        if (i) t += "+";
        t += "(x" + std::to_string(i + 1) + "^23+" + r + "(" + a + "+R/(" + a + "+C/(L^3+" + a + "))))/(y+z/(u+v+w))";
    }
    return t;
}

class ControleBanc : public IControleEditeurFormule2D {
public:
    int32_t maximum = 1000000;
    void Initialisation(const std::shared_ptr<platform::Group2D>&, CEditeurFormule2D*) override {}
    void ImageModifiee(int32_t, int32_t) override {}
    void ActiverCurseur(const std::shared_ptr<CRectangle>&) override {}
    void DesactiverCurseur() override {}
    void AfficherSelection(const std::shared_ptr<CRectangle>&) override {}
    void MasquerSelection(const std::shared_ptr<CRectangle>&) override {}
    int32_t GetLargeurMaximumFormule() const override { return maximum; }
    int32_t GetHauteurMaximumFormule() const override { return maximum; }
    void DepassementDimensionsLimitesFormule() override {}
    void CopieRefusee(const std::string&, const std::string&) override {}
    void TopTimer() override {}
};

void Initialiser() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
}

void BM_Composition300Caracteres(benchmark::State& state) {
    Initialiser();
    const std::string texte = Formule300();
    CCreateurFormule2D createur;
    int32_t largeur = 0;
    for (auto _ : state) {
        PFormule2D f = createur.Formule2D(texte);
        largeur = f->largeur;
        f->Menage();
    }
    state.counters["caracteres"] = static_cast<double>(platform::Len(texte));
    state.counters["largeur"] = largeur;
}
BENCHMARK(BM_Composition300Caracteres)->Unit(benchmark::kMicrosecond);

// A formula as the algebra writes an expanded determinant: a fraction whose numerator
// and denominator are sums of n products of notations and powers of ω, each term with
// a small fraction of its own; typeset whole as a document element (frame and ink).
std::string Determinant(int n) {
    std::string somme;
    for (int k = 0; k < n; ++k) {
        if (k) somme += " + ";
        somme += "R" + std::to_string(k % 10 + 1) + "*C" + std::to_string(k % 7 + 1) + "*ω^" + std::to_string(k % 4 + 1) +
                 "*L" + std::to_string(k % 3 + 1) + "/(R" + std::to_string(k % 5 + 1) + "+1.5e-3)";
    }
    return "©Z = (" + somme + ")/(" + somme + " + j*ω)";
}

void BM_CompositionLongue(benchmark::State& state) {
    Initialiser();
    const std::string texte = Determinant(static_cast<int>(state.range(0)));
    CCreateurFormule2D createur;
    createur.textesDuProgramme = true;
    double largeur = 0;
    for (auto _ : state) {
        auto e = createur.ElementFormule2D(texte);
        largeur = e->Largeur();
    }
    const double n = static_cast<double>(platform::Len(texte));
    state.counters["caracteres"] = n;
    state.counters["largeur"] = largeur;
    state.counters["us_par_caractere"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompositionLongue)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

// The caret at the start of the deepest denominator of the formula.
void PlacerDansLaFractionLaPlusProfonde(CEditeurFormule2D& e) {
    PFormule2D meilleur;
    int profondeurMax = -1;
    std::function<void(const PFormule2D&, int)> parcourir = [&](const PFormule2D& f, int profondeur) {
        for (int32_t i = 1; i <= f->NombreItems(); ++i) {
            auto n = std::dynamic_pointer_cast<CFormule2D>(f->GetItem(i));
            if (!n) continue;
            if (dynamic_cast<CFormuleFraction2D*>(n.get()) && profondeur > profondeurMax) {
                profondeurMax = profondeur;
                meilleur = std::static_pointer_cast<CFormule2D>(n->GetItem(3));
            }
            parcourir(n, profondeur + 1);
        }
    };
    parcourir(e.formule, 0);
    e.curseur->Set(meilleur, 0);
}

// One key typed and taken back with Backspace: two keystrokes an iteration.
void Frappe(benchmark::State& state, int32_t marge) {
    Initialiser();
    ControleBanc controle;
    CEditeurFormule2D editeur(&controle);
    editeur.InsertionTexte(Formule300());
    // A margin just above the formula's width makes every key tried on a copy first.
    if (marge >= 0) controle.maximum = editeur.formule->largeur + 30 + marge;
    PlacerDansLaFractionLaPlusProfonde(editeur);
    for (auto _ : state) {
        editeur.ToucheEnfoncee("k", false);
        editeur.ToucheEnfoncee("\b", false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["largeur"] = editeur.formule->largeur;
    state.counters["lignes"] = editeur.formule->nombreLignes;
}

void BM_FrappeDansLaFractionLaPlusProfonde(benchmark::State& state) { Frappe(state, -1); }
BENCHMARK(BM_FrappeDansLaFractionLaPlusProfonde)->Unit(benchmark::kMicrosecond);

void BM_FrappePresDeLaLimite(benchmark::State& state) { Frappe(state, 100); }
BENCHMARK(BM_FrappePresDeLaLimite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
