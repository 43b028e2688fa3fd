// Seeded damage of whole report files given to Open and of whole circuit files (header, window geometry, regime and circuit
// record) given to Open, and of exported selections given to Import, in both regimes.
// Nothing reaches an internal check; a refused file says so in one message and leaves
// the document empty (Open) or as it was (Import); an opened file is saved, opened and
// saved again to the same bytes.
#include <QFile>

#include "FenetreTestSupport.h"
#include "app/FenetreRapport.h"
#include "common/MutationsFlux.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/CurveShape.h"
#include "platform/StringShape.h"

using namespace fenetre_test;

namespace {

// Both circuit tests give this one list to their mutators; the report test passes its own list,
// since its files hold other class names.
const std::vector<std::string> kMarqueurs = {"Version", "Zandrup", "CResistance", "CLitteral", "CPosition",
                                             "CRectangle", "CSource", "CDiode", "CCondensateur", "grandeurs"};

// Closing happens when f goes out of scope, so the bytes are on disk before the caller opens the
// file. No Text flag is set, so carriage returns and zero bytes go out unchanged. A failed ASSERT
// here leaves only this function, not the calling test.
void Ecrire(const std::string& chemin, const std::string& contenu) {
    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenu.data(), static_cast<qint64>(contenu.size()));
}

} // namespace

class FichiersFuzzTest : public FenetreTest {
protected:
    // The document filled in the regime, saved and exported whole: the two files.
    void Preparer(int regime, std::string& circuit, std::string& exportation) {
        // Changing regime replaces the document with an empty circuit, so the reply must be queued
        // first in case the current one is modified.
        if (regime == 1) {
            reponses = {"NePasEnregistrer"};
            ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        }
        Remplir();
        // These come on top of the four elements of Remplir, under the class names of the regime:
        // regime 0 places CVoltmetre, regime 1 CVoltmetreSinus.
        Placer(regime ? "CVoltmetreSinus" : "CVoltmetre", 60, 20);
        Placer(regime ? "CAmpliLineaire" : "CAmpliOp", 60, 40);
        Placer(regime ? "CEtiquettePotentielSinus" : "CMasse", 80, 20);
        ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("sain.zqn")));
        // Export writes the selection only, so everything must be selected for the exported file
        // to hold the whole circuit.
        pilote->Schema().ToutSelectionner();
        ASSERT_TRUE(pilote->ExporterFichierDans(Chemin("sain.exp.zqn")));
        pilote->Schema().ViderSelection();
        circuit = Lire(Chemin("sain.zqn"));
        exportation = Lire(Chemin("sain.exp.zqn"));
        ASSERT_FALSE(circuit.empty());
        ASSERT_FALSE(exportation.empty());
    }
};

TEST_F(FichiersFuzzTest, DamagedCircuitFilesGivenToOpen) {
    for (int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        std::string sain, exportation;
        Preparer(regime, sain, exportation);
        // Seed 61 for direct current and 62 for alternating current: each regime gets its own
        // sequence, and a failing trial can be repeated.
        testsupport::Mutateur m(61 + static_cast<uint64_t>(regime), kMarqueurs);
        // A file that does not read leaves the document as it was before the attempt.
        std::string avant, fichierAvant;
        testsupport::EssaisAbimes(
            sain, 600, m,
            testsupport::LectureEcriture<bool>{
                .lire =
                    [&](const std::string& t) {
                        Ecrire(Chemin("abime.zqn"), t);
                        // Emptied for each trial, so that the count in refus covers this attempt
                        // alone.
                        boites.clear();
                        // Taken just before each attempt, because an accepted file replaces the
                        // document: a refusal is compared with what the previous trial left, not
                        // with the sound circuit.
                        avant = Donnees();
                        fichierAvant = pilote->Fichier();
                        return pilote->OuvrirFichier(Chemin("abime.zqn"));
                    },
                .ecrire =
                    [&](const bool&) {
                        // A failed save yields an empty string, as this callback returns text and
                        // has no other way to report it.
                        return pilote->EnregistrerFichierDans(Chemin("premier.zqn")) ? Lire(Chemin("premier.zqn"))
                                                                                     : std::string();
                    },
                .verifier = [&](const bool&) { EXPECT_EQ(pilote->Schema().TestConformite(), "aucune erreur"); },
                .refus =
                    [&] {
                        EXPECT_EQ(boites.size(), 1u);
                        // Compared inside EXPECT_TRUE so that a failure prints the short message
                        // instead of two whole circuit records.
                        EXPECT_TRUE(Donnees() == avant) << "a refused open changed the document";
                        EXPECT_EQ(pilote->Fichier(), fichierAvant);
                    }});
    }
}

TEST_F(FichiersFuzzTest, DamagedExportsGivenToImport) {
    for (int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        std::string circuit, sain;
        Preparer(regime, circuit, sain);
        testsupport::Mutateur m(71 + static_cast<uint64_t>(regime), kMarqueurs);
        int importes = 0;
        for (int essai = 0; essai < 600; ++essai) {
            // An accepted import adds to the document, so without this reopening the elements of
            // earlier trials would pile up and avant would no longer be the sound circuit.
            SCOPED_TRACE("essai " + std::to_string(essai));
            // The document holds the sound circuit before each import.
            ASSERT_TRUE(pilote->OuvrirFichier(Chemin("sain.zqn")));
            const std::string avant = Donnees();
            Ecrire(Chemin("abime.exp.zqn"), m.Muter(sain));
            boites.clear();
            // Declared outside the macro, whose own block would otherwise end its life before the
            // test below.
            bool importe = false;
            ASSERT_NO_THROW(importe = pilote->ImporterFichier(Chemin("abime.exp.zqn")));
            if (!importe) {
                EXPECT_TRUE(Donnees() == avant) << "a refused import changed the document";
                // No box at all is allowed here: an export of the other regime is refused with a
                // caution in the window's message text and no box.
                EXPECT_LE(boites.size(), 1u);
                continue;
            }
            // An import may be accepted and still leave the data equal, so only those that changed
            // the document count.
            if (Donnees() != avant) ++importes;
            EXPECT_EQ(pilote->Schema().TestConformite(), "aucune erreur");
        }
        // Guards against a loop in which every damaged file is refused and the conformity check
        // never meets a changed circuit.
        EXPECT_GT(importes, 0);
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
    }
}

namespace {

// Every frame and drawing of the report's elements finite.
bool DocumentFini(const CDocument2D& d) {
    // Elements are numbered from 1, so the last valid number is Count() itself. An empty document
    // passes.
    for (int n = 1; n <= d.Elements().Count(); ++n) {
        auto e = d.Elements().ElementNumero(n);
        if (!e || !testsupport::FormeFinie(*e->GetRep2D())) return false;
        // The frame is tested apart from the drawing, since finite shapes can sit in a frame with
        // an infinite or NaN side.
        for (double v : {e->Gauche(), e->Haut(), e->Largeur(), e->Hauteur()})
            if (!std::isfinite(v)) return false;
    }
    return true;
}

// Returns null when the report is refused. The callers hold the window in a unique_ptr, so
// deletion on close is switched off; otherwise closing it would delete it a second time.
FenetreRapport* Ouvrir(const std::string& chemin) {
    FenetreRapport* f = FenetreRapport::OuvrirRapport(chemin);
    if (f) f->setAttribute(Qt::WA_DeleteOnClose, false);
    return f;
}

} // namespace

TEST_F(FichiersFuzzTest, DamagedReportFilesGivenToOpen) {
    CDocument2D d(580, 825);
    d.NouvellePage(2);
    auto g = std::make_shared<platform::Group2D>();
    auto s = std::make_shared<platform::StringShape>();
    s->Text = "V1 = 2 V";
    s->TextFont = "Arial";
    s->TextSize = 12;
    s->SetX(10);
    s->SetY(20);
    g->Append(s);
    auto c = std::make_shared<platform::CurveShape>();
    c->X2 = 100;
    c->Y2 = 40;
    g->Append(c);
    CPoint p(40, 60);
    ASSERT_TRUE(d.AjouterElement(std::make_shared<CElement2D>(g, CCadre(0, 0, 120, 50)), p, 1));
    d.AjouterElementTexte(std::make_shared<CElementTexte2D>("Notes", std::vector<CLigneTexte>{}, nullptr,
                                                            CCadre(20, 300, 200, 30)),
                          2);
    // The file is assembled by hand as header text followed by the document object, the layout a
    // report file has.
    CObjectStream flux("");
    flux.WriteText(AppZandrup::EnTeteFichier(FenetreRapport::kNomTypeRapport));
    flux.WriteObject(&d);
    flux.Close();
    const std::string sain = flux.GetStreamText();
    Ecrire(Chemin("sain.zqk"), sain);
    {
        std::unique_ptr<FenetreRapport> f(Ouvrir(Chemin("sain.zqk")));
        ASSERT_NE(f, nullptr);
        // Shows that the hand-made bytes equal what the window itself writes, so the trials start
        // from the program's own form.
        ASSERT_EQ(f->TexteFichier(), sain);
    }
    testsupport::Mutateur m(81, {"Version", "Rapport", "Shape", "Group2D", "CCadre", "CPageDoc2D", "CElement2D",
                                 "CElementTexte2D", "CFormatTexte"});
    bool vueRefusee = false;   // opened, but the view refused the document, said in its message
    testsupport::EssaisAbimes(
        sain, 800, m,
        testsupport::LectureEcriture<std::unique_ptr<FenetreRapport>>{
            .lire =
                [&](const std::string& t) {
                    Ecrire(Chemin("abime.zqk"), t);
                    boites.clear();
                    std::unique_ptr<FenetreRapport> f(Ouvrir(Chemin("abime.zqk")));
                    // Set afresh on every trial: a null window gives false, and refus then demands
                    // exactly one box.
                    vueRefusee = f && !boites.empty();
                    // Dropping the window turns a refusal by the view into the same null result as
                    // a file that did not open.
                    if (vueRefusee) f.reset();
                    return f;
                },
            .ecrire = [](const std::unique_ptr<FenetreRapport>& f) { return f->TexteFichier(); },
            .verifier =
                [](const std::unique_ptr<FenetreRapport>& f) {
                    EXPECT_TRUE(DocumentFini(f->Conteneur()->Document()));
                },
            .refus =
                [&] {
                    if (!vueRefusee) {
                        EXPECT_EQ(boites.size(), 1u);
                    }
                },
            .relire =
                [&](const std::string& t) {
                    Ecrire(Chemin("premier.zqk"), t);
                    std::unique_ptr<FenetreRapport> relue(Ouvrir(Chemin("premier.zqk")));
                    // The list needs no clearing first, because lire hands back a window only when
                    // no box appeared.
                    EXPECT_TRUE(boites.empty());
                    return relue;
                }});
}
