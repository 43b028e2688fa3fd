// The letters sqrt are a square root only where the formula-text reader reads the
// function: a name of these four letters alone. Inside a longer name of the circuit
// (Esqrt, R1sqrt, sqrtx) they are that name's: the editor draws them as letters, the
// checker's var menu inserts such a name as it is, an equation naming it is checked,
// and a definition naming it is stored, listed and opened again with the name whole.
#include "PanneauEquationTestSupport.h"
#include "PanneauGrandeursTestSupport.h"

#include "DessinLu.h"
#include "algebra/CExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "formulas/CEditeurFormule2D.h"
#include "platform/Clipboard.h"

TEST(LettresRacineDansUnNom, TheEditorReadsARootWhereTheReaderReadsTheFunction) {
    // The oracle is the formula-text reader: each sqrt token it reads is a root sign of
    // the editor's reading, and each name it reads keeps its letters.
    formules_test::InitialiserFormules();
    auto table = std::make_shared<CListeLitteraux>();
    for (const char* n : {"x", "R1", "Esqrt", "R1sqrt", "sqrtx", "sqrt2", "Rsqrt1"})
        table->Ajouter(std::make_shared<CLitteral>(n, 2.0), false);
    const std::string racine = ModuleFormules2D::kCaractereRacine;
    const std::vector<std::string> textes = {
        "Esqrt*2",       "sqrt(x)",         "2sqrt(x)",        "R1sqrt+sqrt(R1)", "sqrtx",    "x sqrt(x)",
        "SQRT(x)",       "sqrt2",           "2e1sqrt(x)",      "Sqrt x*Esqrt",    "Rsqrt1",   "(sqrt(x))/Esqrt",
        "2.5sqrt(x)",    "R1 sqrt(R1sqrt)", "sqrt(sqrt(x))",
    };
    for (const std::string& texte : textes) {
        SCOPED_TRACE(texte);
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
        ModuleExpAlg::errExp = 1;
        ModuleExpAlg::listeSymboles.clear();
        ModuleExpAlg::AnalyseLexicale(texte);
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
        int fonctions = 0;
        for (const auto& s : ModuleExpAlg::listeSymboles)
            if (s->nature == 7 && s->operateur == 12) ++fonctions;
        ModuleExpAlg::listeSymboles.clear();
        ModuleExpAlg::FinUtilisationCExpAlg();
        const std::string lu = CEditeurFormule2D::TexteLu(texte);
        int signes = 0;
        for (size_t p = lu.find(racine); p != std::string::npos; p = lu.find(racine, p + 1)) ++signes;
        EXPECT_EQ(signes, fonctions) << lu;
        EXPECT_TRUE(platform::TexteEgal(platform::ReplaceAll(lu, racine, "sqrt"), texte)) << lu;
    }
}

using panneau_equation_test::PanneauEquation;

TEST_F(PanneauEquation, ANameHoldingTheLettersSqrtIsInsertedDrawnAndCheckedWhole) {
    Diviseur("Esqrt");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    platform::SetClipboardHooks({});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    // The var menu inserts the name as it is.
    ASSERT_TRUE(Choisir(0, "Esqrt"));
    EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), "Esqrt");
    Touches(canvas, "=U1+U2");
    EXPECT_EQ(Texte(), "Esqrt=U1+U2");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat().rfind("Correct equation", 0), 0u) << Resultat();
    // Typed and pasted, drawn as letters and checked; a root beside it is still refused.
    struct Cas {
        std::string texte, dessin, reponse;
    };
    const std::vector<Cas> cas = {
        {"U1+U2=Esqrt", "U_1 + U_2 = Esqrt", "Correct equation"},
        {"U1=Esqrt-U2", "U_1 = Esqrt \u2212 U_2", "Correct equation"},
        {"U1=sqrt(Esqrt)", "U_1 = R{Esqrt}", "The equation should not contain  any mathematical function."},
    };
    for (const Cas& c : cas)
        for (int colle = 0; colle < 2; ++colle) {
            SCOPED_TRACE(c.texte + (colle ? " pasted" : " typed"));
            if (!colle && c.texte.find("sqrt(") != std::string::npos) continue;   // typed letters sqrt( are said apart
            Effacer();
            if (colle) Coller(canvas, c.texte);
            else Touches(canvas, c.texte);
            EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), c.dessin);
            Cliquer(panneau->boutonVerificationEquation);
            EXPECT_EQ(Resultat().rfind(c.reponse, 0), 0u) << Resultat();
        }
}

using panneau_grandeurs_test::PanneauGrandeurs;

TEST_F(PanneauGrandeurs, ADefinitionNamingANameWithTheLettersSqrtKeepsItWhole) {
    SurLeDialogue([](DialogueEditionGrandeur& d) {
        Ecrire(d, "Z", "", "Esqrt*2");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << Defaut(d).c_str();
        if (d.isVisible()) QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    ASSERT_EQ(Lignes().back(), "Z=Esqrt*2 ");
    EXPECT_EQ(Stockees().back(), "Z=Esqrt*2 ");
    const auto& ligne = panneau->DonneesGrandeur().back();
    ASSERT_TRUE(ligne->elementFormule2D);
    EXPECT_EQ(dessin_lu::LectureLigne(*ligne->elementFormule2D->GetRep2D()), "Z = Esqrt \u00D7 2");
    // Listed from the schema, and opened again: the editor shows the name whole, and an
    // OK that changes the unit alone keeps the formula's text.
    for (const auto& d : schema->DonneesGrandeursDefinies())
        if (d->notation == "Z") {
            ASSERT_TRUE(d->elementFormule2D);
            EXPECT_EQ(dessin_lu::LectureLigne(*d->elementFormule2D->GetRep2D()), "Z = Esqrt \u00D7 2");
        }
    panneau->grab();
    QTest::qWait(400);
    const QPoint centre = Centre(static_cast<int>(panneau->DonneesGrandeur().size()));
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, centre);
    bool vu = false;
    SurLeDialogue([&vu](DialogueEditionGrandeur& d) {
        vu = true;
        EXPECT_EQ(dessin_lu::Lecture(*d.canvasEditeurFormule->Editeur()->formule), "Esqrt \u00D7 2");
        QTest::keyClicks(d.EditFieldUnite, "V");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, centre);
    QApplication::processEvents();
    EXPECT_TRUE(vu);
    EXPECT_EQ(Stockees().back(), "Z=Esqrt*2 V");
}
