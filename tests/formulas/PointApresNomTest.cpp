// A decimal point run into a name (R2., I12,5, e10.5): the formula-text reader reads
// the name, a letter and the letters and digits after it, then meets a point where no
// number begins. The equation checker and the definition dialog say so, naming the
// name and the point, as the editor draws them (the name's digits lowered); a point
// that breaks a number is still said to be the number's. The reader itself is the
// oracle: the token it read last before the point is a notation exactly when the
// message speaks of a name, and that notation is the one quoted.
#include "PanneauEquationTestSupport.h"
#include "PanneauGrandeursTestSupport.h"

#include "DessinLu.h"
#include "algebra/CExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "formulas/CEditeurFormule2D.h"

namespace {

using E = CEditeurFormule2D;

struct Cas {
    std::string droite;   // the right side of U1 = ..., or the formula of a definition
    std::string dessin;   // the right side as drawn
    std::string cause;
};

const std::vector<Cas>& LesCas() {
    static const std::vector<Cas> cas = {
        // A name, then the point.
        {"R1*U2/R2.", "R_1 \u00D7 F{U_2|R_2.}", std::string(E::kPointApresNom) + "R2."},
        {"I12,5", "I_1_2,5", std::string(E::kPointApresNom) + "I12,"},
        {"e10.5*U1", "e_1_0.5 \u00D7 U_1", std::string(E::kPointApresNom) + "e10."},
        {"2.5e-1R1.5", "2.5e-1R_1.5", std::string(E::kPointApresNom) + "R1."},
        {"R1e5.2*U2", "R_1e_5.2 \u00D7 U_2", std::string(E::kPointApresNom) + "R1e5."},
        {"U2*R22.5e-1", "U_2 \u00D7 R_2_2.5e-1", std::string(E::kPointApresNom) + "R22."},
        // A number that the point breaks, or a point that begins none.
        {"1e-3.5*U1", "1e-3.5 \u00D7 U_1", std::string(E::kNombreMalEcrit) + "1e-3.5"},
        {".5*U1", ".5 \u00D7 U_1", std::string(E::kNombreMalEcrit) + ".5"},
        {"0.5.2*U1", "0.5.2 \u00D7 U_1", std::string(E::kNombreMalEcrit) + "0.5.2"},
        {"2E1.5", "2E1.5", std::string(E::kNombreMalEcrit) + "2E1.5"},
    };
    return cas;
}

std::string ConseilDe(const std::string& cause) {
    return cause.rfind(E::kPointApresNom, 0) == 0 ? E::kConseilPointApresNom : E::kConseilNombre;
}

// What the formula-text reader reads of a text up to its first fault: the notation of
// the token just before the fault when it is one, "" otherwise (a number, an operator,
// nothing); `faute` the faulty character.
std::string NotationLueAvantLaFaute(const std::string& texte, std::string& faute) {
    auto table = std::make_shared<CListeLitteraux>();
    for (const char* n : {"U1", "U2", "R1", "R2", "R22", "I12", "e10", "R1e5", "E1"})
        table->Ajouter(std::make_shared<CLitteral>(n, 1.0), false);
    EXPECT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    ModuleExpAlg::errExp = 1;
    ModuleExpAlg::listeSymboles.clear();
    ModuleExpAlg::AnalyseLexicale(texte);
    EXPECT_NE(ModuleExpAlg::errExp, 1) << texte;
    faute = platform::Mid(texte, ModuleExpAlg::indexErreur2, 1);
    std::string nom;
    if (!ModuleExpAlg::listeSymboles.empty()) {
        const auto& dernier = ModuleExpAlg::listeSymboles.back();
        if (dernier->nature == 2 && dernier->litteral) nom = dernier->litteral->Notation();
    }
    ModuleExpAlg::listeSymboles.clear();
    ModuleExpAlg::FinUtilisationCExpAlg();
    return nom;
}

// The oracle: the message speaks of a name exactly when the reader read one just before
// the faulty point, and quotes that name and the point.
void VerifierAvecLeLecteur(const std::string& texte, const std::string& cause) {
    std::string faute;
    const std::string nom = NotationLueAvantLaFaute(texte, faute);
    const std::string prefixe = E::kPointApresNom;
    if (nom.empty()) {
        EXPECT_NE(cause.rfind(prefixe, 0), 0u) << texte;
        return;
    }
    EXPECT_EQ(cause, prefixe + nom + faute) << texte;
    EXPECT_TRUE(faute == "." || faute == ",") << texte;
}

// A name as the editor draws it: each digit after a letter or a lowered digit lowered.
std::string NomDessine(const std::string& nom) {
    std::string t;
    bool dansLeNom = false;
    for (char c : nom) {
        const bool chiffre = c >= '0' && c <= '9';
        t += chiffre && dansLeNom ? std::string("_") + c : std::string(1, c);
        if (!chiffre) dansLeNom = std::isalpha(static_cast<unsigned char>(c)) != 0;
    }
    return t;
}

} // namespace

using panneau_equation_test::PanneauEquation;

TEST_F(PanneauEquation, APointRunIntoANameIsNamedAsTheReaderReadsItAndDrawnSo) {
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    platform::SetClipboardHooks({});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.droite);
        for (int colle = 0; colle < 2; ++colle) {
            Effacer();
            if (colle) Coller(canvas, "U1=" + c.droite);
            else Touches(canvas, "U1=" + c.droite);
            EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), "U_1 = " + c.dessin);
            Cliquer(panneau->boutonVerificationEquation);
            EXPECT_EQ(Resultat(), c.cause + "\n" + ConseilDe(c.cause));
            const std::string texte = Texte();
            VerifierAvecLeLecteur(texte.substr(texte.find('=') + 1), c.cause);
            // The name quoted is drawn as a name, its digits lowered, the point after it.
            if (c.cause.rfind(E::kPointApresNom, 0) == 0) {
                const std::string cite = c.cause.substr(std::string(E::kPointApresNom).size());
                const std::string dessine = NomDessine(cite.substr(0, cite.size() - 1)) + cite.back();
                EXPECT_NE(c.dessin.find(dessine), std::string::npos) << dessine;
            }
        }
    }
}

using panneau_grandeurs_test::PanneauGrandeurs;

TEST_F(PanneauGrandeurs, TheDefinitionDialogNamesAPointRunIntoANameAsTheCheckerDoes) {
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.droite);
        const size_t avant = panneau->DonneesGrandeur().size();
        bool vu = false;
        SurLeDialogue([&](DialogueEditionGrandeur& d) {
            Ecrire(d, "Z", "", "");
            Coller(d, c.droite);
            EXPECT_EQ(dessin_lu::Lecture(*d.canvasEditeurFormule->Editeur()->formule), c.dessin);
            const int bipsAvant = bips;
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(bips, bipsAvant + 1);
            EXPECT_EQ(Defaut(d), c.cause + "\n" + ConseilDe(c.cause));
            VerifierAvecLeLecteur(d.canvasEditeurFormule->TexteFormule(), c.cause);
            vu = true;
            QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        EXPECT_TRUE(vu);
        EXPECT_EQ(panneau->DonneesGrandeur().size(), avant);
    }
}
