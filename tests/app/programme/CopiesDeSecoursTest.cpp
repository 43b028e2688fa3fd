// The last resort of a lack of memory, in the application's own path. In a child
// process whose address space is bounded and filled (the real heap), a request under a
// guard of the toolkit that the memory never serves: the circuit, switched on and
// modified since it was saved, is switched off to give its results back, then, the
// memory still short, written to a recovery copy beside its file (the file itself left
// as it was) and listed, and the process ends on the memory message. The next start
// offers the copy in a message box: Reopen reads it in as the document of its file,
// unsaved and modified, that switches on as it was left, and removes the copy. Written
// by the same steps, a report's copy reopens in a report window, a circuit's copy that
// is discarded is removed and the document stays as it was, and a file that already
// bears a copy's name is never written over. The end reached on another thread than the
// window's has the window's thread write the copies: between two of its events, or at
// once when it waits for that very thread behind the waiting window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CopiesDeSecoursTestSupport.h"
#include "FenetreProgrammeTestSupport.h"
#include "../../analysis/DessinCircuit.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreRapport.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleCopiesDeSecours.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Sanitizers.h"
#include "platform/Thread.h"

namespace fs = std::filesystem;
using copies_test::BoutonNomme;
using copies_test::Lire;
using copies_test::PreferencesDans;
using copies_test::Repondeur;

namespace {

class CopiesDeSecours : public programme_test::FenetreProgramme {
protected:
    void TearDown() override {
        if (pilote->LeCircuitEstAllume()) Presser();
        pilote->Nouveaudocument();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreRapport*>(w)) {
                f->FermetureValidee();
                f->close();
            }
        QApplication::processEvents();
    }
    // The divider, its voltmeter's notation kept.
    std::shared_ptr<CBloc> Diviseur() {
        auto u = FenetreProgramme::Diviseur();
        notationU = u->GetLitteral()->Notation();
        return u;
    }
    // The voltmeter's reading of the circuit switched on.
    double Lecture() const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(notationU);
        EXPECT_NE(l, nullptr);
        return l ? l->valeur : -1;
    }

    std::string notationU;
};

#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
// Bounds the address space of the calling (child) process 64 MiB above what it maps now.
bool BornerEspaceAdresses() {
    unsigned long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limite{};
    getrlimit(RLIMIT_AS, &limite);
    limite.rlim_cur = tenu + (rlim_t{64} << 20);
    return setrlimit(RLIMIT_AS, &limite) == 0;
}
#endif

} // namespace

TEST_F(CopiesDeSecours, ALackOfMemoryThatLastsEndsOnARecoveryCopyThatTheNextStartReopens) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    // The child runs this test again in a program of its own: the folder is the parent's.
    const bool enfant = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const fs::path dossier =
        fs::temp_directory_path() / ("zandrup-secours-" + std::to_string(enfant ? getppid() : getpid()));
    const fs::path document = dossier / "Divider.zqn";
    const fs::path copie = dossier / "Divider (recovery copy).zqn";
    if (!enfant) {
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    // The voltmeter's name, as the divider drawn into a new document has it.
    Diviseur();
    pilote->Nouveaudocument();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PreferencesDans preferences(dossier / "config");
            // Saved empty, then drawn: the document is modified since its file.
            if (!pilote->EnregistrerFichierDans(document.string())) std::_Exit(20);
            Diviseur();
            if (!fenetre->EstModifiee()) std::_Exit(21);
            Presser();
            if (!pilote->LeCircuitEstAllume()) std::_Exit(22);
            // The window of the end is answered, and its text told.
            Repondeur repondeur([](QMessageBox& b) { return b.buttons().empty() ? nullptr : b.buttons().front(); });
            repondeur.avant = [](QMessageBox& b) {
                const std::string dit = b.text().toStdString() + "\n";
                const ssize_t ecrit = ::write(STDERR_FILENO, dit.data(), dit.size());
                (void)ecrit;
            };
            std::vector<std::unique_ptr<char[]>> blocs;
            blocs.reserve(100000);
            if (!BornerEspaceAdresses()) std::_Exit(23);
            for (int fois = 0; fois < 2; ++fois) {
                try {
                    while (blocs.size() < blocs.capacity()) blocs.emplace_back(new char[256 << 10]);
                } catch (const std::bad_alloc&) {
                }
            }
            platform::AppelBoiteAOutils([] {
                std::unique_ptr<char[]> bloc(new char[std::size_t{16} << 20]);
                bloc[0] = 1;
            });
            std::_Exit(24);
        },
        ::testing::ExitedWithCode(platform::kCodeSortieSansMemoire),
        std::string(ModuleCopiesDeSecours::kFinAvecCopies) + "\n.*" + CSolveur::kMemoireInsuffisante);
    if (enfant) return;

    // The copy beside the document, the document's file as it was saved (empty).
    ASSERT_TRUE(fs::exists(copie));
    ASSERT_TRUE(fs::exists(document));
    EXPECT_NE(Lire(copie), Lire(document));
    PreferencesDans preferences(dossier / "config");
    const std::vector<ModuleCopiesDeSecours::Copie> listees = ModuleCopiesDeSecours::gCopiesListees();
    ASSERT_EQ(listees.size(), 1u);
    EXPECT_EQ(listees[0].genre, "circuit");
    EXPECT_EQ(fs::path(listees[0].copie), copie);
    EXPECT_EQ(fs::path(listees[0].original), document);
    EXPECT_EQ(listees[0].nom, "Divider.zqn");

    // The next start's offer, answered Reopen.
    Repondeur repondeur([](QMessageBox& b) { return BoutonNomme(b, ModuleCopiesDeSecours::kBoutonReouvrir); });
    repondeur.avant = [](QMessageBox& b) { b.grab().save(QStringLiteral("/tmp/zandrup-offre-copie.png")); };
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    ASSERT_EQ(repondeur.textes.size(), 1u);
    EXPECT_EQ(repondeur.textes[0], QString(ModuleCopiesDeSecours::kOffreReouverture)
                                       .arg(QStringLiteral("Divider.zqn"))
                                       .toStdString());
    EXPECT_EQ(fs::path(pilote->Fichier()), document);
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_FALSE(fs::exists(copie));
    EXPECT_TRUE(ModuleCopiesDeSecours::gCopiesListees().empty());
    EXPECT_FALSE(fs::exists(ModuleCopiesDeSecours::gCheminListe()));
    // As it was left: the divider switches on with its reading.
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_NEAR(Lecture(), 9.0, 1e-12);
    fs::remove_all(dossier);
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

// What the program can make again is given back: the switched-on circuit goes off (its
// results and what the instruments made of them dropped); with nothing switched on,
// nothing is given back.
TEST_F(CopiesDeSecours, TheResultsAreGivenBackByTheCircuitSwitchedOff) {
    Diviseur();
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(ModuleCopiesDeSecours::gLiberer());
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(pilote->Simulateur()->GetCircuit()->EstEnFonctionnement());
    EXPECT_FALSE(ModuleCopiesDeSecours::gLiberer());
    // Once the memory is back, the circuit switches on as before.
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_NEAR(Lecture(), 9.0, 1e-12);
}

// Every modified document gets its copy, and only those: the circuit's beside its
// file, under the first name that no file bears (a file that bears the copy's name is
// the user's, never written over), an untitled report's in the preferences folder; the
// documents themselves are left as they were. The end's window says so. At the next
// start, the circuit's copy discarded is removed (the document stays as it was), the
// report's reopened is an untitled report modified, with the pages it had.
TEST_F(CopiesDeSecours, EachModifiedDocumentGetsACopyNeverOverAFileAndTheOfferReopensOrDiscardsEach) {
    const fs::path dossier = fs::temp_directory_path() / ("zandrup-secours-copies-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    PreferencesDans preferences(dossier / "config");
    const fs::path document = dossier / "Divider.zqn";
    ASSERT_TRUE(pilote->EnregistrerFichierDans(document.string()));
    Diviseur();
    ASSERT_TRUE(fenetre->EstModifiee());
    const fs::path dejaLa = dossier / "Divider (recovery copy).zqn";
    std::ofstream(dejaLa) << "the user's own file";
    auto* rapport = new FenetreRapport;
    rapport->show();
    rapport->Conteneur()->NouvellePage();
    ASSERT_TRUE(rapport->Conteneur()->documentModifie());
    const std::string nomRapport = rapport->windowTitle().remove(QStringLiteral("[*]")).toStdString();
    auto* intact = new FenetreRapport;
    intact->show();
    QApplication::processEvents();

    ModuleCopiesDeSecours::gSauver();
    const std::vector<ModuleCopiesDeSecours::Copie> copies = ModuleCopiesDeSecours::gCopiesListees();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].genre, "circuit");
    EXPECT_EQ(fs::path(copies[0].copie), dossier / "Divider (recovery copy 2).zqn");
    EXPECT_EQ(fs::path(copies[0].original), document);
    EXPECT_EQ(copies[1].genre, "report");
    EXPECT_EQ(fs::path(copies[1].copie), dossier / "config" / (nomRapport + " (recovery copy).zqk"));
    EXPECT_EQ(copies[1].original, "");
    EXPECT_EQ(copies[1].nom, nomRapport);
    for (const auto& c : copies) EXPECT_TRUE(fs::exists(c.copie)) << c.copie;
    EXPECT_EQ(Lire(dejaLa), "the user's own file");
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_EQ(fs::path(pilote->Fichier()), document);
    EXPECT_TRUE(rapport->Conteneur()->documentModifie());

    {
        Repondeur fin([](QMessageBox& b) { return b.buttons().empty() ? nullptr : b.buttons().front(); });
        fin.avant = [](QMessageBox& b) { b.grab().save(QStringLiteral("/tmp/zandrup-fin-copies.png")); };
        ModuleCopiesDeSecours::gDire();
        ASSERT_EQ(fin.textes.size(), 1u);
        EXPECT_EQ(fin.textes[0], ModuleCopiesDeSecours::kFinAvecCopies);
    }

    // The program ended: its documents are gone.
    rapport->FermetureValidee();
    rapport->close();
    intact->close();
    pilote->Nouveaudocument();
    QApplication::processEvents();
    const int32_t pages = 2;

    Repondeur offre([](QMessageBox& b) {
        const bool circuit = b.text().contains(QStringLiteral("Divider"));
        return BoutonNomme(b, circuit ? ModuleCopiesDeSecours::kBoutonAbandonner : ModuleCopiesDeSecours::kBoutonReouvrir);
    });
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    ASSERT_EQ(offre.textes.size(), 2u);
    EXPECT_EQ(offre.textes[1],
              QString(ModuleCopiesDeSecours::kOffreReouverture).arg(QString::fromStdString(nomRapport)).toStdString());
    for (const auto& c : copies) EXPECT_FALSE(fs::exists(c.copie)) << c.copie;
    EXPECT_FALSE(fs::exists(ModuleCopiesDeSecours::gCheminListe()));
    EXPECT_EQ(Lire(dejaLa), "the user's own file");
    EXPECT_TRUE(pilote->Schema().SchemaVide());
    EXPECT_FALSE(fenetre->EstModifiee());
    EXPECT_EQ(pilote->Fichier(), "");
    FenetreRapport* repris = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FenetreRapport*>(w); f != nullptr && f->isVisible()) repris = f;
    ASSERT_NE(repris, nullptr);
    EXPECT_EQ(repris->Fichier(), "");
    EXPECT_TRUE(repris->isWindowModified());
    EXPECT_TRUE(repris->Conteneur()->documentModifie());
    EXPECT_EQ(repris->windowTitle().toStdString(), "Report " + std::to_string(FenetreRapport::NombreFenetresOuvertes()) + "[*]");
    EXPECT_EQ(repris->Conteneur()->Document().NombreDePages(), pages);
    fs::remove_all(dossier);
}

// The end reached on a thread that is not the window's (one the toolkit started for its
// own work), while the window's thread goes on with its events, which take a resistor
// out of the schematic and put it back one event after the other: the documents are
// the window's thread's, which writes their copies itself, between two of its events.
// The circuit's copy goes beside its file and reads back whole (the resistor in, or
// out), the modified report gets its copy too, and the thread that asked waits for
// them. (Under the thread sanitizer no access to the schema or the widgets races.)
TEST_F(CopiesDeSecours, TheEndReachedOnAnotherThreadHasTheWindowsThreadWriteTheCopiesBetweenItsEvents) {
    const fs::path dossier = fs::temp_directory_path() / ("zandrup-secours-fil-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    PreferencesDans preferences(dossier / "config");
    const fs::path document = dossier / "Divider.zqn";
    ASSERT_TRUE(pilote->EnregistrerFichierDans(document.string()));
    dessin_test::Dessin d(pilote->Schema());
    auto e = d.Dipole("CSourceTension", 0, 1);
    auto r1 = d.Dipole("CResistance", 1, 2);
    auto r2 = d.Dipole("CResistance", 2, 0);
    auto u = d.Dipole("CVoltmetre", 2, 0);
    d.Masse(0);
    d.Construire();
    e->GetLitteral()->valeur = 12;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 3000;
    ASSERT_TRUE(fenetre->EstModifiee());
    const std::string notationR1 = r1->GetLitteral()->Notation();
    const std::string notationR2 = r2->GetLitteral()->Notation();
    notationU = u->GetLitteral()->Notation();
    auto* rapport = new FenetreRapport;
    rapport->show();
    rapport->Conteneur()->NouvellePage();
    ASSERT_TRUE(rapport->Conteneur()->documentModifie());

    // R2 out, then back in, each in an event of its own.
    class Basculeur : public QObject {
    public:
        Basculeur(CSchema& schema, std::shared_ptr<CBloc> bloc) : schema_(schema), bloc_(std::move(bloc)) {
            startTimer(0);
        }
        ~Basculeur() override {
            if (dehors_) schema_.InsertionBloc(bloc_);
        }
        int fois = 0;

    protected:
        void timerEvent(QTimerEvent*) override {
            if (dehors_) {
                EXPECT_TRUE(schema_.InsertionBloc(bloc_));
            } else {
                schema_.ExtractionBloc(bloc_);
            }
            dehors_ = !dehors_;
            ++fois;
        }

    private:
        CSchema& schema_;
        std::shared_ptr<CBloc> bloc_;
        bool dehors_ = false;
    };
    std::vector<ModuleCopiesDeSecours::Copie> copies;
    {
        Basculeur basculeur(pilote->Schema(), r2);
        while (basculeur.fois < 4) QCoreApplication::processEvents();
        std::atomic<bool> fini{false};
        std::thread autre([&fini] {
            ModuleCopiesDeSecours::gSauver();
            fini = true;
        });
        while (!fini) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        autre.join();
        copies = ModuleCopiesDeSecours::gCopiesListees();
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].genre, "circuit");
    EXPECT_EQ(fs::path(copies[0].copie), dossier / "Divider (recovery copy).zqn");
    EXPECT_EQ(fs::path(copies[0].original), document);
    EXPECT_EQ(copies[1].genre, "report");
    EXPECT_EQ(fs::path(copies[1].copie).parent_path(), dossier / "config");
    for (const auto& c : copies) EXPECT_TRUE(fs::exists(c.copie)) << c.copie;

    // The program ended; at the next start the circuit's copy reopens whole, the
    // report's is discarded.
    rapport->FermetureValidee();
    rapport->close();
    pilote->Nouveaudocument();
    QApplication::processEvents();
    Repondeur offre([](QMessageBox& b) {
        const bool circuit = b.text().contains(QStringLiteral("Divider"));
        return BoutonNomme(b, circuit ? ModuleCopiesDeSecours::kBoutonReouvrir : ModuleCopiesDeSecours::kBoutonAbandonner);
    });
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    ASSERT_EQ(offre.textes.size(), 2u);
    EXPECT_EQ(fs::path(pilote->Fichier()), document);
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_TRUE(pilote->Schema().ContientLaNotation(notationR1));
    EXPECT_TRUE(pilote->Schema().ContientLaNotation(notationU));
    // With R2 the divider reads 9 V; without it the voltmeter reads the source itself.
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_NEAR(Lecture(), pilote->Schema().ContientLaNotation(notationR2) ? 9.0 : 12.0, 1e-12);
    for (const auto& c : copies) EXPECT_FALSE(fs::exists(c.copie)) << c.copie;
    fs::remove_all(dossier);
}

// The end reached on the resolution thread, while the window's thread waits for it
// behind the waiting window: the window's thread writes the copy at once, beside the
// file, and the resolution thread, which waits for it, goes on once it is written.
TEST_F(CopiesDeSecours, TheEndReachedOnTheResolutionThreadHasTheWaitingWindowsThreadWriteTheCopy) {
    const fs::path dossier = fs::temp_directory_path() / ("zandrup-secours-resolution-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    PreferencesDans preferences(dossier / "config");
    const fs::path document = dossier / "Ladder.zqn";
    ASSERT_TRUE(pilote->EnregistrerFichierDans(document.string()));
    const copies_test::Circuit echelle = copies_test::DessinerEchelle(pilote->Schema());
    notationU = echelle.voltmetre->GetLitteral()->Notation();
    ASSERT_TRUE(fenetre->EstModifiee());
    // At the solve's first look at the user's stop on the resolution thread.
    static std::atomic<int> surLeFil{0};
    static std::atomic<bool> arme{true};
    surLeFil = 0;
    arme = true;
    platform::SetUserCancelledHook([] {
        if (platform::FilDeLApplication() || !arme.exchange(false)) return false;
        surLeFil = CThreadResolution::SurLeFil() ? 1 : 2;
        ModuleCopiesDeSecours::gSauver();
        return false;
    });
    Presser();
    platform::SetUserCancelledHook(nullptr);
    EXPECT_EQ(surLeFil.load(), 1);
    const std::vector<ModuleCopiesDeSecours::Copie> copies = ModuleCopiesDeSecours::gCopiesListees();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::path(copies[0].copie), dossier / "Ladder (recovery copy).zqn");
    EXPECT_TRUE(fs::exists(copies[0].copie));
    // The switch-on went on, with its reading.
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_NEAR(Lecture(), echelle.lecture, 1e-12 * echelle.lecture);
    Presser();
    // The copy reopens as the circuit was.
    pilote->Nouveaudocument();
    Repondeur offre([](QMessageBox& b) { return BoutonNomme(b, ModuleCopiesDeSecours::kBoutonReouvrir); });
    ModuleCopiesDeSecours::gProposerReouverture(pilote);
    ASSERT_EQ(offre.textes.size(), 1u);
    EXPECT_EQ(fs::path(pilote->Fichier()), document);
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_NEAR(Lecture(), echelle.lecture, 1e-12 * echelle.lecture);
    fs::remove_all(dossier);
}
