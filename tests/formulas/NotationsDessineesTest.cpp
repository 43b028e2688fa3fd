// The notation of a definition line is drawn as a name, whatever it holds: a line that
// the schema refused under a function's name (sqrt, ln) or under a notation spelled
// wrongly (a/b, x^2, R1.5) stays in the Formulas list drawn with the characters typed,
// nothing of it read as a root, a fraction, a power or a sign; a stored one (Psqrt,
// Q12) is drawn so too, by the dialog and by the list read from the schema.
#include "PanneauGrandeursTestSupport.h"

#include "formulas/CCreateurFormule2D.h"

using panneau_grandeurs_test::PanneauGrandeurs;

TEST_F(PanneauGrandeurs, ANotationIsDrawnAsANameWhetherTheSchemaTookItOrNot) {
    const std::string incorrecte =
        " : incorrect notation. A notation or a name should begin with a letter, the following characters should be "
        "letters or digits";
    struct Cas {
        std::string notation, formule, refus, ligne;
    };
    const std::vector<Cas> cas = {
        {"sqrt", "e1", "sqrt : reserved notation", "sqrt = e_1"},
        {"SQRT", "e1", "SQRT : reserved notation", "SQRT = e_1"},
        {"ln", "2*e1", "ln : reserved notation", "ln = 2 \u00D7 e_1"},
        {"a/b", "e1", "a/b" + incorrecte, "a/b = e_1"},
        {"x^2", "e1", "x^2" + incorrecte, "x^2 = e_1"},
        {"R1.5", "e1", "R1.5" + incorrecte, "R_1.5 = e_1"},
        {"2x", "e1", "2x" + incorrecte, "2x = e_1"},
        {"(Q", "e1", "(Q" + incorrecte, "(Q = e_1"},
        {"a+b", "e1", "a+b" + incorrecte, "a+b = e_1"},
        {"Q#", "e1", "Q#" + incorrecte, "Q# = e_1"},
        {"Psqrt", "e1", "", "Psqrt = e_1"},
        {"Q12", "e1", "", "Q_1_2 = e_1"},
    };
    panneau->grab();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.notation);
        const size_t messages = pilote.messages.size();
        SurLeDialogue([&c](DialogueEditionGrandeur& d) {
            Ecrire(d, QString::fromStdString(c.notation), "", QString::fromStdString(c.formule));
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        ASSERT_FALSE(panneau->DonneesGrandeur().empty());
        const auto& ligne = *panneau->DonneesGrandeur().back();
        ASSERT_EQ(ligne.notation, c.notation);
        if (c.refus.empty()) {
            EXPECT_EQ(pilote.messages.size(), messages);
            EXPECT_NE(ligne.IDdefinition, 0);
        } else {
            ASSERT_EQ(pilote.messages.size(), messages + 1);
            EXPECT_EQ(pilote.messages.back(), c.refus);
            EXPECT_EQ(ligne.IDdefinition, 0);
        }
        // The line the dialog typeset, which the list shows, and the one the record
        // makes of its texts, as the list read from the schema does.
        ASSERT_TRUE(ligne.elementFormule2D);
        EXPECT_EQ(dessin_lu::LectureLigne(*ligne.elementFormule2D->GetRep2D()), c.ligne);
        CDonneesGrandeur relue;
        relue.Initialisation(c.notation, ligne.texteFormule, "", 0);
        ASSERT_TRUE(relue.elementFormule2D);
        EXPECT_EQ(dessin_lu::LectureLigne(*relue.elementFormule2D->GetRep2D()), c.ligne);
        EXPECT_EQ(relue.elementFormule2D->Largeur(), ligne.elementFormule2D->Largeur());
    }
    panneau->resize(330, 330);
    QApplication::processEvents();
    testsupport::GarderImage(panneau->grab(), "grandeurs_notations_dessinees.png");
    // The stored ones, listed again from the schema when the panel opens.
    std::vector<std::string> lues;
    for (const auto& d : schema->DonneesGrandeursDefinies())
        if (d->elementFormule2D) lues.push_back(dessin_lu::LectureLigne(*d->elementFormule2D->GetRep2D()));
    EXPECT_EQ(lues, (std::vector<std::string>{"P = R_1 \u00D7 R_2", "Q = R_1 + R_2", "Psqrt = e_1", "Q_1_2 = e_1"}));
}

TEST(NotationsDessinees, TheFormulaAfterTheNotationIsReadAsTheEditorReadsIt) {
    // The notation's characters never join the formula's structures, nor the formula's
    // the notation: a fraction takes its numerator after the "=", a root its radicand,
    // and the tree is the one of the formula alone with the name and "=" before it.
    formules_test::InitialiserFormules();
    struct Cas {
        std::string notation, formule, arbre;
    };
    const std::vector<Cas> cas = {
        {"sqrt", "e1/e2", "sqrt = F{e_1|e_2}"},
        {"a/b", "\u221A(e1)", "a/b = R{e_1}"},
        {"x^", "(e1+e2)^2", "x^ = P{(e_1 + e_2)|'2}"},
        {"Q5", "U1/I1", "Q_5 = F{U_1|I_1}"},
        {"ln", "ln(e1)", "ln = ln(e_1)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.notation + "=" + c.formule);
        CCreateurFormule2D createur;
        PFormule2D f = createur.FormuleDefinition2D(c.notation, c.formule);
        EXPECT_EQ(dessin_lu::Lecture(*f), c.arbre);
        // The formula's own tree, as the builder reads it alone, follows the name.
        PFormule2D seule = createur.Formule2D(c.formule);
        const std::string nom = dessin_lu::Lecture(*f);
        EXPECT_EQ(nom.substr(nom.size() - dessin_lu::Lecture(*seule).size()), dessin_lu::Lecture(*seule));
        PFormule2D nomSeul = createur.FormuleDefinition2D(c.notation, "");
        EXPECT_EQ(f->largeur, seule->largeur + nomSeul->largeur);
        for (const PFormule2D& g : {f, seule, nomSeul}) g->Menage();
    }
}
