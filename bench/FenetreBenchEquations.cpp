// The equation checker's cases of the window benchmark: Equations opened once the
// Solution is shown, a law typed in its editor, and the check button pressed, timed from
// the press to the verdict shown, with the longest time the window could not take a
// click. The same law is then checked three times more (ZANDRUP_BENCH_REPETITIONS times,
// when more, each one's held memory told), untimed: what the process holds after the
// first check and after the last tells whether the checks keep anything. A check stopped
// from its waiting window shows the blank verdict.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

#include "FenetreBench.h"
#include "MemoireProcessus.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CBloc.h"
#include "circuit/CGroupe.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"
#include "editor/CBoutonPalette.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEquation.h"
#include "platform/Tas.h"

namespace fenetre_bench {

namespace {

ConteneurEquation* PanneauEquation(FenetreZandrup* f) {
    const auto l = f->findChildren<ConteneurEquation*>();
    return l.isEmpty() ? nullptr : l.front();
}

// The verdict in one word, from the result field's first line.
std::string Issue(const std::string& resultat) {
    const std::string ligne = resultat.substr(0, resultat.find('\n'));
    if (ligne == "Correct equation" || ligne == "Correct expression") return "correct";
    if (ligne == "Incorrect equation. Sign error") return "sign-error";
    if (ligne == "Incorrect equation") return "incorrect";
    if (ligne.empty()) return "none";
    if (ligne.rfind("Incorrect ", 0) == 0) return "law";
    return "other";
}

// A potential label on the node that a voltmeter reads (its terminal 1), at the end of a
// short wire from that terminal: the voltmeter's notation and the label's, empty when
// there is no room beside any voltmeter.
std::pair<std::string, std::string> Etiquette(CSchema& s, bool ac) {
    std::shared_ptr<CGroupe> g;
    std::shared_ptr<CListeLitteraux> l;
    s.DonneesAnalyseStructure(g, l, nullptr);
    std::vector<std::shared_ptr<CBloc>> voltmetres;
    for (int n = 1; g && n <= g->Count(); ++n)
        if (auto b = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(n)))
            if (b->GetLitteral() && b->GetLitteral()->Notation().rfind("U", 0) == 0 && b->GetBorne(1))
                voltmetres.push_back(b);
    std::vector<std::pair<int, int>> directions;
    for (int d = 2; d <= 10; ++d)
        for (const auto& [u, v] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            directions.push_back({u * d, v * d});
    for (const auto& voltmetre : voltmetres) {
        const int x = voltmetre->GetBorne(1)->i, y = voltmetre->GetBorne(1)->j;
        for (const auto& [dx, dy] : directions) {
            auto fil = std::make_shared<CSegment>(CPosition(x, y), CPosition(x + dx, y + dy));
            if (!s.InsertionElement(fil)) continue;
            auto e = std::dynamic_pointer_cast<CBloc>(
                s.NouvelElementSchema(ac ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel"));
            e->InitialisationLitterauxParDefaut(s);
            e->DeplacerALaPosition(CPosition(x + dx, y + dy));
            if (s.InsertionElement(e) && e->GetLitteral())
                return {voltmetre->GetLitteral()->Notation(), e->GetLitteral()->Notation()};
            s.ExtractionElement(fil);
        }
    }
    return {};
}

// What the process holds once the memory that is free has gone back to the system.
double Tenu() {
    platform::RendreMemoireLibre();
    malloc_trim(0);
    return bench_memoire::ResidentMiB();
}

} // namespace

// The checks of the equation c.equation on the circuit opened: the Solution first
// (untimed), Equations from the menu (from the tool bar in AC, where the menu's item is
// greyed), the law typed, then the check button pressed, timed. The Stop, when asked, is
// clicked in the check's waiting window.
int EnfantEquation(const Cas& c, AppZandrup& app, double arretMs) {
    CMarquot* p = app.Pilote();
    FenetreZandrup* f = p->Fenetre();
    std::string texte = c.equation->texte;
    if (c.equation->etiquette) {
        const auto [u, v] = Etiquette(p->Schema(), c.ac);
        if (v.empty()) {
            std::fprintf(stderr, "no room for the potential label\n");
            return 3;
        }
        for (size_t k; (k = texte.find('@')) != std::string::npos;) texte.replace(k, 1, v);
        for (size_t k; (k = texte.find('&')) != std::string::npos;) texte.replace(k, 1, u);
        QApplication::processEvents();
    }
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
    if (std::getenv("ZANDRUP_BENCH_STDERR")) {
        // The quantities the equation may name, with the size of their fractions.
        if (auto liste = circuit->Litteraux())
            for (int32_t k = 1; k <= liste->Count(); ++k)
                if (auto l = liste->LitteralNumero(k)) {
                    const auto fr = l->FractionResultat();
                    std::fprintf(stderr, "%s = %g (%d + %d terms)\n", l->Notation().c_str(), l->valeur,
                                 fr && fr->num ? fr->num->NombreTermes() : 0, fr && fr->den ? fr->den->NombreTermes() : 0);
                }
    }
    // Room for the panel below a long Solution, as a user makes it.
    f->resize(f->width(), std::max(f->height(), 1200));
    QApplication::processEvents();
    if (c.ac) {
        f->Event_EnableMenuItems();
        if (QAction* b = f->Bouton("boutonVerificationEquation")) b->trigger();
    } else if (!Choisir(f, "menuEquations")) {
        return 3;
    }
    QApplication::processEvents();
    ConteneurEquation* panneau = PanneauEquation(f);
    if (panneau == nullptr || !panneau->Actif()) {
        std::fprintf(stderr, "equations: %s\n", panneau ? "panel inactive" : "no panel (no room)");
        return 3;
    }
    auto taper = [&] {
        panneau->canvasEditeurFormule->ToutEffacer();
        panneau->canvasEditeurFormule->InsererTexte(texte);
        panneau->EditFieldResultat->setPlainText("");
    };
    auto presser = [&] {
        CBoutonPalette* b = panneau->boutonVerificationEquation;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    };
    auto verdict = [&] { return panneau->EditFieldResultat->toPlainText().toStdString(); };
    auto montre = [&] {
        return FenetreAttenteVisible() == nullptr && !panneau->VerificationEnCours() && !verdict().empty();
    };
    taper();
    QApplication::processEvents();
    const double avant = Tenu();
    bench_memoire::RemiseAZeroPic();

    Mesures m;
    const double arret = MesurerAppui(m, arretMs, presser, [&] {
        // A stopped check shows the blank verdict: shown once it has ended.
        return arretMs >= 0 ? FenetreAttenteVisible() == nullptr && !panneau->VerificationEnCours() : montre();
    });
    const std::string premier = verdict();
    const double pic = bench_memoire::PicMiB();
    const double tenu1 = Tenu();
    double tenu4 = tenu1;
    if (arretMs < 0) {
        // ZANDRUP_BENCH_REPETITIONS checks instead of three, to follow what is held.
        const char* r = std::getenv("ZANDRUP_BENCH_REPETITIONS");
        const int n = r ? std::max(3, std::atoi(r)) : 3;
        for (int k = 0; k < n; ++k) {
            taper();
            presser();
            while (!montre()) QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (r) std::fprintf(stderr, "held after check %d: %.0f MiB\n", k + 2, Tenu());
        }
        tenu4 = Tenu();
    }
    std::printf("ms %.1f gel %.1f pic %.0f tenu %.0f arret %.1f issue %s avant %.0f tenu1 %.0f tenu4 %.0f\n",
                Ms(m.montre - m.appui), m.gel, pic, m.residentMontre, arret,
                arretMs >= 0 && Issue(premier) == "none" ? "stopped" : Issue(premier).c_str(), avant, tenu1, tenu4);
    if (std::getenv("ZANDRUP_BENCH_STDERR")) std::fprintf(stderr, "%s: %s\n", texte.c_str(), premier.c_str());
    std::fflush(stdout);
    std::_Exit(0);
}

// The three laws on each circuit: right, wrong by one sign (the first candidate of the
// search mends it), wrong past every sign (each candidate fails, the law recognisers
// answer). A potential label drawn on the node that a voltmeter reads gives the right
// laws ("&" names the voltmeter, "@" the label); on the 3 x 4 grid with shunts a right
// law goes through a definition, Q = U1/U2, too; on the 2 x 10 strip, laws over
// definitions of products of its readings, and in AC laws over its readings.
void CasEquations(std::vector<Cas>& cas) {
    auto ajouter = [&cas](const std::string& fichier, bool ac, std::vector<Cas::Definition> definitions,
                          const std::string& quoi, const std::string& texte) {
        Cas c;
        c.nom = "equation " + fichier + " " + quoi;
        c.fichier = fichier + ".zqn";
        c.ac = ac;
        c.definitions = std::move(definitions);
        c.equation = Cas::Equation{texte, texte.find('@') != std::string::npos};
        cas.push_back(std::move(c));
    };
    const std::string grille = "grid34-shunts-two-voltmeters", bande = "strip9-ac";
    ajouter(grille, false, {}, "right", "&=@");
    ajouter(grille, false, {{"Q", "U1/U2", ""}}, "right-Q", "U1=Q*U2");
    ajouter(grille, false, {}, "one-sign", "&=-@");
    ajouter(grille, false, {}, "wrong", "U1=2*U2");
    ajouter(grille, false, {}, "wrong-long", "U1=2*U2+U1/3");
    // Laws over definitions of the 2 x 10 strip read on every node, whose readings hold
    // ten million terms: their sum, and one of them wrong by a sign.
    const std::vector<Cas::Definition> puissances = {
        {"P1", "U1*U11/R1", "W"}, {"P2", "U2*U12/R1", "W"}, {"S", "P1+P2", "W"}};
    ajouter("strip10-every-node-dc", false, puissances, "right-S", "S=P1+P2");
    ajouter("strip10-every-node-dc", false, puissances, "wrong-S", "S=P1-P2");
    ajouter(bande, true, {}, "right", "&=@");
    ajouter(bande, true, {}, "one-sign", "&=-@");
    ajouter(bande, true, {}, "wrong", "U1=2*E1");
    // The 2 x 10 strip read on every node in AC: twelve million terms in its readings.
    ajouter("strip10-every-node-ac", true, {}, "right", "&=@");
    ajouter("strip10-every-node-ac", true, {}, "wrong", "U1=2*U2");
}

} // namespace fenetre_bench
