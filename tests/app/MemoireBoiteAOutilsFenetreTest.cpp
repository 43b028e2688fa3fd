// Switching a small circuit on with the window's own button, clicked through the
// program's application (AppZandrup::notify), when one allocation is refused after the
// solve: every request from the solve's end to the end of the button's action is
// refused in turn, whether it is the program's or the toolkit's (the message panel and
// its text field made, the message window, the instruments' panels refreshed, the
// fonts and painters of the typesetting). Each press ends with the circuit on and its
// reading right, or off with the memory message where the user reads it (the message
// panel or window, or the Solution's first lines); no internal check fails, the
// toolkit is left whole (no warning of a painter left active or of a paint still under
// way), and the next press switches the circuit on with the reading of an independent
// solve. A table of windows: the Solution closed or open, the messages in message
// windows (the column full), the instruments of either regime open. Then the same
// presses in a shortage (every request refused from one on), and every instrument's
// paint in a shortage.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "app/CColonneFenetre.h"
#include "app/ISolveurCircuit.h"
#include "circuit/CSchemaAC.h"
#include "common/NouveauRefusable.h"
#include "editor/CConteneurInstrument.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"
#include "formulas/CAfficheurSolution.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"

using namespace fenetre_test;

namespace {

// The window's solver, with `apres` called once its switch-on with the document's
// driver has solved the circuit and made the readings' texts.
class SolveurPuis : public ISolveurCircuit {
public:
    SolveurPuis(std::shared_ptr<ISolveurCircuit> s, std::function<void()> a)
        : solveur_(std::move(s)), apres_(std::move(a)) {}
    bool Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) override {
        return solveur_->Allumer(schema, regime, messageEchec);
    }
    bool AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) override {
        const bool r = solveur_->AllumerSimulateur(simulateur, messageEchec);
        apres_();
        return r;
    }
    void Eteindre() override { solveur_->Eteindre(); }
    CSimulateur* Simulateur() const override { return solveur_->Simulateur(); }

private:
    std::shared_ptr<ISolveurCircuit> solveur_;
    std::function<void()> apres_;
};

// What the toolkit says meanwhile (a painter left active, a paint still under way),
// but the offscreen platform's notes on what it does not do (raise a window, pass
// its size hints on).
std::vector<std::string>* gAvertissements = nullptr;
void Avertissement(QtMsgType, const QMessageLogContext&, const QString& m) {
    if (gAvertissements && !m.startsWith("This plugin does not support")) gAvertissements->push_back(m.toStdString());
}

// A window of the table: its regime, the instruments opened (menu items, in order),
// whether the last one is dragged down to the bottom of its column (so that no message
// panel fits and the messages go to message windows), and which requests are refused:
// where the instruments compute long (the Solution's typesetting, the AC analyses), one
// in `pas`, drawn by a seeded generator, but the `derniers` last ones (the window's own
// steps after the instruments: the message, the button; a press with no instrument
// open makes about 320 requests after the solve), which are all refused.
struct Disposition {
    const char* nom;
    int32_t regime;
    std::vector<const char*> instruments;
    bool jusquAuBas;
    int pas;
    long derniers;
};
void PrintTo(const Disposition& d, std::ostream* os) { *os << d.nom; }

// The window of a disposition, its circuit, its presses and what is wrong after them.
class FenetreBoiteAOutils : public FenetreGraphesTest {
protected:
    virtual const Disposition& D() const = 0;

    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        ancienGestionnaire = qInstallMessageHandler(Avertissement);
        gAvertissements = &avertissements;
    }
    void TearDown() override {
        nouveau_refusable::Desarmer();
        sansCede.reset();
        qInstallMessageHandler(ancienGestionnaire);
        gAvertissements = nullptr;
        FermerFenetresMessage();
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }

    // In DC, a source behind a resistor ladder of two sections, the voltmeter on its
    // last node; in AC, the source behind two RC sections. Values from a seeded
    // generator; the reading (in AC its modulus) by a nodal solve.
    void Circuit() {
        const bool ac = D().regime == 1;
        if (ac) {
            pilote->ChangerRegime(1);
            ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
        }
        std::mt19937 alea(20240611);
        std::uniform_int_distribution<int> centaines(1, 100);
        dessin_test::Dessin d(pilote->Schema());
        auto e = d.Dipole(ac ? "CSourceTensionSinus" : "CSourceTension", 0, 1);
        const std::pair<int, int> branches[] = {{1, 2}, {2, 0}, {2, 3}, {3, 0}};
        std::vector<std::shared_ptr<CBloc>> b;
        for (std::size_t k = 0; k < 4; ++k)
            b.push_back(d.Dipole(ac && k % 2 == 1 ? "CCondensateur" : "CResistance", branches[k].first,
                                 branches[k].second));
        u = d.Dipole(ac ? "CVoltmetreSinus" : "CVoltmetre", 3, 0);
        d.Masse(0);
        d.Construire();
        oracle_ac::Reseau oracle;
        oracle.masse = 0;
        oracle.omega = ac ? dynamic_cast<CSchemaAC&>(pilote->Schema()).GetPulsation()->valeur() : 1;
        // In AC the user gives the source's rms value, its modulus's.
        auto ce = std::dynamic_pointer_cast<CLitteralComplexe>(e->GetLitteral());
        (ce && ce->leModule ? ce->leModule : e->GetLitteral())->valeur = 10;
        oracle.Ajouter({oracle_ac::Type::E, 1, 0, 10});
        for (std::size_t k = 0; k < b.size(); ++k) {
            const bool c = ac && k % 2 == 1;
            b[k]->GetLitteral()->valeur = c ? 1e-9 * centaines(alea) : 100.0 * centaines(alea);
            oracle.Ajouter({c ? oracle_ac::Type::C : oracle_ac::Type::R, branches[k].first, branches[k].second,
                            b[k]->GetLitteral()->valeur});
        }
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        attendue = std::abs(v[3] - v[0]);
        ASSERT_GT(attendue, 0.1);
    }
    // The notation of the reading: the voltmeter's, or in AC its modulus's.
    std::string NotationLecture() const {
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(u->GetLitteral()); c && c->leModule)
            return c->leModule->Notation();
        return u->GetLitteral()->Notation();
    }

    // The button clicked as the user does. The refusal armed after the solve ends with
    // the button's action: a handler connected after the window's takes it back.
    void Cliquer() {
        if (!relie) {
            relie = true;
            QObject::connect(fenetre->BarreOutil(), &QToolBar::actionTriggered, fenetre, [this] {
                if (nouveau_refusable::tAvantRefus >= 0) reste = nouveau_refusable::tAvantRefus;
                nouveau_refusable::Desarmer();
                sansCede.reset();
            });
        }
        fenetre->Event_EnableMenuItems();
        QWidget* b = fenetre->BarreOutil()->widgetForAction(fenetre->Bouton("boutonONOFF"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The message windows open now, and the texts they show.
    static std::vector<FenetreMessage*> FenetresMessage() {
        std::vector<FenetreMessage*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f != nullptr && f->isVisible()) r.push_back(f);
        return r;
    }
    static std::vector<std::string> TextesFenetres() {
        std::vector<std::string> t;
        for (FenetreMessage* f : FenetresMessage())
            t.push_back(f->afficheurMessage->ChampMessage->toPlainText().toStdString());
        return t;
    }
    static void FermerFenetresMessage() {
        for (FenetreMessage* f : FenetresMessage()) f->close();
        QApplication::processEvents();
    }

    // The messages the user reads: the message panel's, then the message windows'.
    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        if (const std::string t = fenetre->TexteMessage().toStdString(); !t.empty()) m.push_back(t);
        for (const auto& t : TextesFenetres()) m.push_back(t);
        return m;
    }
    std::string Message() const {
        std::string m;
        for (const auto& t : Messages()) m += (m.empty() ? "" : " | ") + t;
        return m;
    }
    bool SolutionOuverte() const {
        for (const char* i : D().instruments)
            if (std::string(i) == "MenuSolution") return true;
        return false;
    }

    // What is wrong after a press, empty when nothing: on, the reading right and the
    // switch-on said (or the memory message, when the Solution's document could not be
    // made); off, only after a refusal, with the memory message where the user reads it.
    std::string Faute(bool refuse) {
        std::string faux;
        if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += "the engine is still claimed\n";
        for (const auto& a : avertissements) faux += "the toolkit says: " + a + "\n";
        avertissements.clear();
        const std::string trop = CSolveur::kMemoireInsuffisante;
        const std::string allume = "The circuit is on and is correct.";
        const bool solution = SolutionOuverte();
        const std::string entete = solution ? EnTeteSolution(*fenetre) : std::string();
        if (pilote->LeCircuitEstAllume()) {
            auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(NotationLecture());
            if (!l || std::fabs(l->valeur - attendue) > 1e-9 * attendue)
                faux += "the reading is " + (l ? std::to_string(l->valeur) : std::string("missing")) + ", not " +
                        std::to_string(attendue) + "\n";
            // A refresh of the Solution that the memory could not hold says so too.
            const auto m = Messages();
            bool dit = !m.empty();
            for (const auto& t : m) dit = dit && (t == allume || (refuse && t == trop));
            if (!dit) faux += "on, the messages read \"" + Message() + "\"\n";
            if (solution && entete.rfind("Circuit solved", 0) != 0 &&
                !(refuse && entete.find(trop) != std::string::npos))
                faux += "on, the Solution reads \"" + entete + "\"\n";
            return faux;
        }
        if (!refuse) return faux + "off without a refusal: " + Message() + " | " + entete + "\n";
        if (solution) {
            if (entete.rfind("Circuit not solved", 0) != 0 || entete.find(trop) == std::string::npos)
                faux += "off, the Solution reads \"" + entete + "\"\n";
            // No message says what the press no longer did.
            for (const auto& t : Messages())
                if (t != trop) faux += "off, a message stays: \"" + t + "\"\n";
        } else if (Messages() != std::vector<std::string>{trop}) {
            faux += "off, the messages read \"" + Message() + "\"\n";
        }
        return faux;
    }

    // The window of the case, the circuit off.
    void Disposer() {
        for (const char* i : D().instruments) ASSERT_TRUE(Choisir(i)) << i;
        if (pilote->LeCircuitEstAllume()) Cliquer();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        if (!D().jusquAuBas) return;
        CColonneFenetre& c = *fenetre->Colonne(2);
        ASSERT_FALSE(c.separateur.empty());
        ASSERT_TRUE(fenetre->DragSeparateurHorizontal(fenetre->Colonne(1)->bas - c.bas, c.separateur.back()));
        QApplication::processEvents();
    }

    bool relie = false;
    long reste = -1;
    std::optional<platform::SansCede> sansCede;
    std::shared_ptr<CBloc> u;
    double attendue = 0;
    std::vector<std::string> avertissements;
    QtMessageHandler ancienGestionnaire = nullptr;
};

class MemoireBoiteAOutilsFenetre : public FenetreBoiteAOutils, public ::testing::WithParamInterface<Disposition> {
protected:
    const Disposition& D() const override { return GetParam(); }
};

} // namespace

TEST_P(MemoireBoiteAOutilsFenetre, ARefusalAfterTheSolveEndsOnOrOnTheMemoryMessage) {
    ASSERT_NO_FATAL_FAILURE(Circuit());
    // -1: the requests are counted; -2: nothing is refused.
    long avant = -2;
    CMarquot::SetSolveur(std::make_shared<SolveurPuis>(solveur, [&] {
        if (avant == -2) return;
        // A yield would let the toolkit's own paint events run under the refusal: that
        // is the yield's concern; here the window's own steps are.
        sansCede.emplace();
        nouveau_refusable::Armer(avant < 0 ? LONG_MAX : avant);
    }));
    ASSERT_NO_FATAL_FAILURE(Disposer());
    ASSERT_TRUE(avertissements.empty()) << avertissements.front();
    // The requests of a press after the solve.
    avant = -1;
    reste = -1;
    Cliquer();
    avant = -2;
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    ASSERT_GE(reste, 0);
    const long total = LONG_MAX - reste;
    ASSERT_GT(total, 100);
    // Where the message goes.
    if (GetParam().jusquAuBas) {
        ASSERT_EQ(TextesFenetres(), std::vector<std::string>{"The circuit is on and is correct."});
        ASSERT_TRUE(fenetre->TexteMessage().isEmpty());
    } else {
        ASSERT_EQ(Messages(), std::vector<std::string>{"The circuit is on and is correct."});
    }
    ASSERT_EQ(Faute(false), "");
    int eteints = 0;
    std::mt19937 alea(1789);
    std::bernoulli_distribution tirage(1.0 / GetParam().pas);
    for (long n = 0; n < total; ++n) {
        if (n < total - GetParam().derniers && !tirage(alea)) continue;
        SCOPED_TRACE("request " + std::to_string(n) + " of " + std::to_string(total) + " refused");
        if (pilote->LeCircuitEstAllume()) Cliquer();
        FermerFenetresMessage();
        avertissements.clear();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        avant = n;
        Cliquer();
        avant = -2;
        const bool refuse = nouveau_refusable::Refusee();
        ASSERT_EQ(Faute(refuse), "");
        if (pilote->LeCircuitEstAllume()) continue;
        ++eteints;
        // The memory back: the next press switches the circuit on, right.
        FermerFenetresMessage();
        Cliquer();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
        ASSERT_EQ(Faute(false), "");
    }
    // Refusals in the window's own steps give the switch-on up.
    EXPECT_GT(eteints, 50);
}

const Disposition kDispositions[] = {
    {"MessagePanel", 0, {}, false, 1, 0},
    {"SolutionOpen", 0, {"MenuSolution"}, false, 6, 400},
    {"MessageWindows", 0, {"menuEquations"}, true, 1, 0},
    {"InstrumentsDC", 0, {"menuEquations", "MenuFormules", "MenuCourbe", "MenuDipoleEquivalent"}, false, 1, 0},
    {"InstrumentsAC", 1, {"MenuOscillo", "MenuFonctionTransfert", "MenuReponseEnFrequence"}, false, 24, 0},
};

INSTANTIATE_TEST_SUITE_P(Fenetres, MemoireBoiteAOutilsFenetre, ::testing::ValuesIn(kDispositions),
                         [](const ::testing::TestParamInfo<Disposition>& i) { return std::string(i.param.nom); });

namespace {

// A shortage of the presses below: what room it leaves (NouveauRefusable.h).
struct Manque {
    const char* nom;
    nouveau_refusable::Penurie penurie;
    // The refusals that the toolkit's calls of one press at least are served.
    unsigned long servisAuMoins;
};
void PrintTo(const Manque& m, std::ostream* os) { *os << m.nom; }

const Manque kManques[] = {
    // Until the program's own code is refused: the toolkit's calls before it see every
    // request refused.
    {"UntilTheProgramsStep", {0, false, true}, 10},
    // The room that the reserve given back makes (its size), and the frees': a real
    // shortage, to the end of the press (refusals inside the toolkit come when the
    // reserve has been taken again).
    {"ReserveRoom", {platform::kTailleReserve, true, false}, 1},
    // No room at all, to the end of the press.
    {"NoRoom", {0, false, false}, 10},
};

class PenurieBoiteAOutilsFenetre : public FenetreBoiteAOutils,
                                   public ::testing::WithParamInterface<std::tuple<Disposition, Manque>> {
protected:
    const Disposition& D() const override { return std::get<0>(GetParam()); }
    const Manque& M() const { return std::get<1>(GetParam()); }
};

} // namespace

// The same presses in a shortage that starts after the solve, at depths over the whole
// press: every request from there on is refused, the program's and the toolkit's, but
// what the shortage leaves room for. The toolkit's operations see many refusals, each
// served (never thrown through its frames); the program's steps see theirs thrown.
// Each press ends on, its reading right, or off with the memory message where the user
// reads it, the toolkit whole; the next press switches the circuit on with the
// independent solve's reading.
TEST_P(PenurieBoiteAOutilsFenetre, AShortageAfterTheSolveEndsOnOrOnTheMemoryMessage) {
    ASSERT_NO_FATAL_FAILURE(Circuit());
    // -1: the requests are counted; -2: nothing is refused.
    long avant = -2;
    CMarquot::SetSolveur(std::make_shared<SolveurPuis>(solveur, [&] {
        if (avant == -2) return;
        sansCede.emplace();
        if (avant < 0) nouveau_refusable::Armer(LONG_MAX);
        else nouveau_refusable::ArmerPenurie(avant, M().penurie);
    }));
    ASSERT_NO_FATAL_FAILURE(Disposer());
    ASSERT_TRUE(avertissements.empty()) << avertissements.front();
    avant = -1;
    reste = -1;
    Cliquer();
    avant = -2;
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    ASSERT_GE(reste, 0);
    const long total = LONG_MAX - reste;
    ASSERT_GT(total, 100);
    ASSERT_EQ(Faute(false), "");
    int eteints = 0;
    unsigned long servisAuPlus = 0;
    // The depths: the first request, depths over the whole press drawn by a seeded
    // generator, and each of the last requests (the window's message and button).
    std::vector<long> depuis{0};
    std::mt19937 alea(2718);
    std::uniform_int_distribution<long> tirage(1, total - 13);
    for (int k = 0; k < 36; ++k) depuis.push_back(tirage(alea));
    for (long n = total - 12; n < total; ++n) depuis.push_back(n);
    for (const long n : depuis) {
        SCOPED_TRACE("a shortage from request " + std::to_string(n) + " of " + std::to_string(total));
        if (pilote->LeCircuitEstAllume()) Cliquer();
        FermerFenetresMessage();
        avertissements.clear();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        const unsigned long servis = platform::GardeBoiteAOutils::RefusServis();
        avant = n;
        Cliquer();
        avant = -2;
        servisAuPlus = std::max(servisAuPlus, platform::GardeBoiteAOutils::RefusServis() - servis);
        const bool refuse = nouveau_refusable::Refusee();
        ASSERT_EQ(Faute(refuse), "");
        if (pilote->LeCircuitEstAllume()) continue;
        ++eteints;
        FermerFenetresMessage();
        Cliquer();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
        ASSERT_EQ(Faute(false), "");
    }
    EXPECT_GT(eteints, 10);
    std::printf("[ measure  ] at most %lu refusals served inside the toolkit in one press\n", servisAuPlus);
    // Refusals inside the toolkit, many in one press where the shortage leaves no room.
    EXPECT_GE(servisAuPlus, M().servisAuMoins);
}

INSTANTIATE_TEST_SUITE_P(Fenetres, PenurieBoiteAOutilsFenetre,
                         ::testing::Combine(::testing::ValuesIn(kDispositions), ::testing::ValuesIn(kManques)),
                         [](const ::testing::TestParamInfo<std::tuple<Disposition, Manque>>& i) {
                             return std::string(std::get<0>(i.param).nom) + "_" + std::get<1>(i.param).nom;
                         });

namespace {

// Repaints one widget with its paint in a shortage from its `avant`-th request (every
// request from there on refused; -1: the requests are counted instead), as the toolkit
// paints it; keeps whether anything escaped the paint.
class PeintureEnPenurie : public QObject {
public:
    explicit PeintureEnPenurie(QWidget* w) : widget_(w) { widget_->installEventFilter(this); }
    ~PeintureEnPenurie() override { widget_->removeEventFilter(this); }
    // The requests of an undisturbed paint.
    long Compter() {
        avant_ = -1;
        widget_->repaint();
        avant_ = -2;
        return compte_;
    }
    void Peindre(long avant) {
        avant_ = avant;
        widget_->repaint();
        avant_ = -2;
    }
    bool echappee = false;
    int peintures = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet != widget_ || e->type() != QEvent::Paint || avant_ == -2 || dedans_) return false;
        dedans_ = true;
        ++peintures;
        if (avant_ < 0) nouveau_refusable::Armer(LONG_MAX);
        else nouveau_refusable::ArmerPenurie(avant_, {});
        try {
            QCoreApplication::sendEvent(widget_, e);
        } catch (...) {
            echappee = true;
        }
        if (avant_ < 0) compte_ = LONG_MAX - nouveau_refusable::tAvantRefus;
        nouveau_refusable::Desarmer();
        dedans_ = false;
        return true;
    }

private:
    QWidget* widget_;
    long avant_ = -2;
    long compte_ = 0;
    bool dedans_ = false;
};

class PeinturesInstrumentsFenetre : public FenetreBoiteAOutils, public ::testing::WithParamInterface<Disposition> {
protected:
    const Disposition& D() const override { return GetParam(); }
};

const Disposition kInstruments[] = {
    {"Solution", 0, {"MenuSolution"}, false, 1, 0},
    {"DC", 0, {"menuEquations", "MenuFormules", "MenuCourbe", "MenuDipoleEquivalent"}, false, 1, 0},
    {"AC", 1, {"MenuOscillo", "MenuFonctionTransfert", "MenuReponseEnFrequence"}, false, 1, 0},
};

} // namespace

// Every widget of every instrument's panel, the circuit on, painted in a shortage from
// each depth of its paint on (every request refused, the program's and the toolkit's,
// to the paint's end): each refusal is served, nothing escapes the paint, the toolkit
// says nothing of a painter or a paint left half done, no message is said (the paint
// ended whole), and the widget's picture is the one of an undisturbed paint. The
// circuit then switches off and on again with the independent solve's reading.
TEST_P(PeinturesInstrumentsFenetre, APaintInAShortageEndsWhole) {
    ASSERT_NO_FATAL_FAILURE(Circuit());
    ASSERT_NO_FATAL_FAILURE(Disposer());
    Cliquer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    ASSERT_EQ(Faute(false), "");
    FermerFenetresMessage();
    fenetre->Event_EnableMenuItems();
    QApplication::processEvents();
    const std::string messages = Message();
    std::vector<QWidget*> widgets;
    for (CConteneurInstrument* panneau : fenetre->findChildren<CConteneurInstrument*>()) {
        if (!panneau->isVisible()) continue;
        widgets.push_back(panneau);
        for (QWidget* w : panneau->findChildren<QWidget*>())
            if (w->isVisible() && w->width() > 0 && w->height() > 0) widgets.push_back(w);
    }
    ASSERT_GT(widgets.size(), 10u);
    const unsigned long servisAvant = platform::GardeBoiteAOutils::RefusServis();
    int peints = 0;
    for (QWidget* w : widgets) {
        SCOPED_TRACE(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString());
        PeintureEnPenurie peinture(w);
        const long requetes = peinture.Compter();
        if (peinture.peintures == 0 || requetes == 0) continue;
        ++peints;
        const QImage avant = w->grab().toImage();
        for (long n = 0; n < requetes; n += std::max(1L, requetes / 6)) {
            SCOPED_TRACE("a shortage from request " + std::to_string(n) + " of " + std::to_string(requetes));
            peinture.Peindre(n);
            ASSERT_FALSE(peinture.echappee);
            for (const auto& a : avertissements) ADD_FAILURE() << "the toolkit says: " << a;
            avertissements.clear();
            ASSERT_EQ(Message(), messages);
            ASSERT_TRUE(w->grab().toImage() == avant);
        }
    }
    EXPECT_GT(peints, 10);
    EXPECT_GT(platform::GardeBoiteAOutils::RefusServis() - servisAvant, 100u);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    Cliquer();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    Cliquer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    EXPECT_EQ(Faute(false), "");
}

INSTANTIATE_TEST_SUITE_P(Instruments, PeinturesInstrumentsFenetre, ::testing::ValuesIn(kInstruments),
                         [](const ::testing::TestParamInfo<Disposition>& i) { return std::string(i.param.nom); });
