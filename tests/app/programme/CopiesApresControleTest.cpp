// A failed internal check in the application's own path keeps the user's work. In a
// child process running the application's own reaction to a failed check (the
// fatal-error dialog, then the end of the process), a check fails in the middle of a
// switch-on's solve, on the window's thread (an inline solve) or on the resolution
// thread (a solve behind the waiting window): the circuit, modified since it was
// saved, is written to a recovery copy beside its file (the file left as it was) and
// listed before the dialog ends the process. The next start offers the copy in words
// that name the failed check: Reopen reads it in as the document of its file, unsaved
// and modified, that switches on with the readings of the circuit as it was left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CopiesDeSecoursTestSupport.h"
#include "FenetreProgrammeTestSupport.h"
#include "../../analysis/DessinCircuit.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CGestionErreurFatale.h"
#include "app/CMarquot.h"
#include "app/DialogueErreurFatale.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleCopiesDeSecours.h"
#include "app/FenetreRapport.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "geometry/CPosition.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

namespace fs = std::filesystem;

namespace {

// The code of the check that the tests fail.
constexpr const char* kCode = "3012261";

struct Cas {
    const char* nom;
    copies_test::Circuit (*dessiner)(CSchema&);
    // Whether the check fails on the window's thread (else on the resolution thread).
    bool surLeFilDeLaFenetre;
};
void PrintTo(const Cas& c, std::ostream* o) { *o << c.nom; }

// A wire whose writing fails a check (no drawing of the user's makes one).
class SegmentQuiEchoue : public CSegment {
public:
    using CSegment::CSegment;
    void WriteData(CObjectStream&) const override { CAssertion::CodeCorrect(false, "3012262"); }
};

// Answers the fatal-error dialog with a click on OK, once its text is written to the
// error stream.
class RepondeurErreur : public QObject {
public:
    RepondeurErreur() { startTimer(10); }

protected:
    void timerEvent(QTimerEvent*) override {
        auto* d = qobject_cast<DialogueErreurFatale*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible() || repondu_) return;
        repondu_ = true;
        const std::string dit = d->EditFieldTexteErreur->toPlainText().toStdString() + "\n";
        const ssize_t ecrit = ::write(STDERR_FILENO, dit.data(), dit.size());
        (void)ecrit;
        QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
    }

private:
    bool repondu_ = false;
};

class CopiesApresControle : public programme_test::FenetreProgramme, public ::testing::WithParamInterface<Cas> {
protected:
    void TearDown() override {
        if (pilote->LeCircuitEstAllume()) Presser();
        pilote->Nouveaudocument();
        QApplication::processEvents();
    }
};

} // namespace

TEST_P(CopiesApresControle, ACheckFailedInTheSolveEndsOnARecoveryCopyBesideTheFileThatTheNextStartReopens) {
    const Cas cas = GetParam();
    // The child runs this test again in a program of its own: the folder is the parent's.
    const bool enfant = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const fs::path dossier = fs::temp_directory_path() / ("zandrup-controle-" + std::string(cas.nom) + "-" +
                                                          std::to_string(enfant ? getppid() : getpid()));
    const fs::path document = dossier / "Circuit.zqn";
    const fs::path copie = dossier / "Circuit (recovery copy).zqn";
    if (!enfant) {
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    // The voltmeter's name and the reading, as the circuit drawn into a new document has
    // them.
    const copies_test::Circuit circuit = cas.dessiner(pilote->Schema());
    const std::string notation = circuit.voltmetre->GetLitteral()->Notation();
    pilote->Nouveaudocument();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            copies_test::PreferencesDans preferences(dossier / "config");
            // Saved empty, then drawn: the document is modified since its file.
            if (!pilote->EnregistrerFichierDans(document.string())) std::_Exit(20);
            cas.dessiner(pilote->Schema());
            if (!fenetre->EstModifiee()) std::_Exit(21);
            // The application's own reaction to a failed check, its dialog answered OK.
            app->gestionErreurs.Installer();
            RepondeurErreur repondeur;
            // The check fails at the solve's first look at the user's stop on the thread
            // of the case.
            static std::atomic<bool> arme{true};
            static bool surLaFenetre = false;
            surLaFenetre = cas.surLeFilDeLaFenetre;
            platform::SetUserCancelledHook([] {
                if (!ModuleCalculSimulateur::ResolutionEnCours() || platform::FilDeLApplication() != surLaFenetre ||
                    !arme.exchange(false))
                    return false;
                const char* ou = surLaFenetre ? "on the window's thread\n" : "on another thread\n";
                const ssize_t ecrit = ::write(STDERR_FILENO, ou, std::char_traits<char>::length(ou));
                (void)ecrit;
                CAssertion::CodeCorrect(false, kCode);
                return false;
            });
            Presser();
            std::_Exit(22);
        },
        ::testing::ExitedWithCode(CGestionErreurFatale::kCodeSortie),
        std::string(cas.surLeFilDeLaFenetre ? "on the window's thread" : "on another thread") + "\n.*" +
            CAssertion::TexteErreur(kCode));
    if (enfant) return;

    // The copy beside the document, the document's file as it was saved (empty).
    ASSERT_TRUE(fs::exists(copie));
    ASSERT_TRUE(fs::exists(document));
    EXPECT_NE(copies_test::Lire(copie), copies_test::Lire(document));
    copies_test::PreferencesDans preferences(dossier / "config");
    const std::vector<ModuleCopiesDeSecours::Copie> listees = ModuleCopiesDeSecours::gCopiesListees();
    ASSERT_EQ(listees.size(), 1u);
    EXPECT_EQ(listees[0].genre, "circuit");
    EXPECT_EQ(fs::path(listees[0].copie), copie);
    EXPECT_EQ(fs::path(listees[0].original), document);
    EXPECT_EQ(listees[0].nom, "Circuit.zqn");
    EXPECT_EQ(listees[0].cause, ModuleCopiesDeSecours::kCauseErreur);

    // The next start's offer, answered Reopen.
    copies_test::Repondeur repondeur(
        [](QMessageBox& b) { return copies_test::BoutonNomme(b, ModuleCopiesDeSecours::kBoutonReouvrir); });
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    ASSERT_EQ(repondeur.textes.size(), 1u);
    EXPECT_EQ(repondeur.textes[0], "Zandrup had to quit after an internal error while \"Circuit.zqn\" had unsaved "
                                   "changes. They were kept in a recovery copy. Do you want to reopen it?");
    EXPECT_EQ(fs::path(pilote->Fichier()), document);
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_FALSE(fs::exists(copie));
    EXPECT_TRUE(ModuleCopiesDeSecours::gCopiesListees().empty());
    // As it was left: the circuit switches on with its reading.
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(notation);
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->valeur, circuit.lecture, 1e-12 * circuit.lecture);
    fs::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Solves, CopiesApresControle,
                         ::testing::Values(Cas{"inline", &copies_test::DessinerDiviseur, true}, Cas{"threaded", &copies_test::DessinerEchelle, false}),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

// A check that fails while the copies are written gives up the document being written,
// never ends the process a second time: the dialog shows the first failure, and the
// other documents still get their copies.
TEST_F(CopiesApresControle, ACheckFailedWhileTheCopiesAreWrittenGivesUpThatDocumentAndNoOther) {
    const bool enfant = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const fs::path dossier =
        fs::temp_directory_path() / ("zandrup-controle-double-" + std::to_string(enfant ? getppid() : getpid()));
    const fs::path document = dossier / "Circuit.zqn";
    if (!enfant) {
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            copies_test::PreferencesDans preferences(dossier / "config");
            if (!pilote->EnregistrerFichierDans(document.string())) std::_Exit(20);
            copies_test::DessinerDiviseur(pilote->Schema());
            if (!pilote->Schema().InsertionElement(std::make_shared<SegmentQuiEchoue>(CPosition(60, 40), CPosition(66, 40))))
                std::_Exit(21);
            auto* rapport = new FenetreRapport;
            rapport->show();
            rapport->Conteneur()->NouvellePage();
            if (!rapport->Conteneur()->documentModifie()) std::_Exit(22);
            app->gestionErreurs.Installer();
            RepondeurErreur repondeur;
            CAssertion::CodeCorrect(false, kCode);
            std::_Exit(23);
        },
        ::testing::ExitedWithCode(CGestionErreurFatale::kCodeSortie), CAssertion::TexteErreur(kCode) + "\n");
    if (enfant) return;

    copies_test::PreferencesDans preferences(dossier / "config");
    const std::vector<ModuleCopiesDeSecours::Copie> listees = ModuleCopiesDeSecours::gCopiesListees();
    ASSERT_EQ(listees.size(), 1u);
    EXPECT_EQ(listees[0].genre, "report");
    EXPECT_TRUE(fs::exists(listees[0].copie));
    EXPECT_EQ(listees[0].cause, ModuleCopiesDeSecours::kCauseErreur);
    EXPECT_FALSE(fs::exists(dossier / "Circuit (recovery copy).zqn"));
    // The offer, discarded: the copy goes.
    copies_test::Repondeur repondeur(
        [](QMessageBox& b) { return copies_test::BoutonNomme(b, ModuleCopiesDeSecours::kBoutonAbandonner); });
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    EXPECT_EQ(repondeur.textes.size(), 1u);
    EXPECT_FALSE(fs::exists(listees[0].copie));
    fs::remove_all(dossier);
}
