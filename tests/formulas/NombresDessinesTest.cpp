// Numbers as they are drawn and as they are read, through the formula editor control
// on the offscreen platform: a number's signed exponent is drawn in its number, in the
// editor after each key and in the formula that a typed text gives (the Formulas list,
// a definition opened again, the equation after its check); a "+" or "-" anywhere else
// is an operator. A seeded walk of keys checks at every step that what the editor
// draws is read, by a plain evaluation of its picture, as the formula-text reader reads
// the editor's text.
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <random>
#include <gtest/gtest.h>

#include "DessinLu.h"
#include "FormulesTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "common/ImagesEssai.h"
#include "core/CPreferencesZandrup.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"

using namespace formules_test;
using namespace ModuleFormules2D;

namespace {

class NombresDessines : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserFormules();
        platform::SetBeepHook([] {});
        platform::SetClipboardHooks({[this] { return pressePapier; }, [this](const std::string& t) { pressePapier = t; }});
        fenetre = std::make_unique<QMainWindow>();
        auto* centre = new QWidget;
        auto* l = new QVBoxLayout(centre);
        canvas = new CCanvasEditeurFormule2D;
        canvas->setMinimumSize(360, 60);
        l->addWidget(canvas);
        fenetre->setCentralWidget(centre);
        fenetre->resize(400, 100);
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        canvas->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        fenetre.reset();
        platform::SetBeepHook({});
        platform::SetClipboardHooks({});
    }
    // Keys as a student presses them: "\x1C" and "\x1D" the left and right arrow keys,
    // "\b" Backspace; every other character its own key.
    void Touches(const std::string& touches) {
        for (char32_t c : platform::CodePoints(touches)) {
            if (c == 0x1C) QTest::keyClick(canvas, Qt::Key_Left);
            else if (c == 0x1D) QTest::keyClick(canvas, Qt::Key_Right);
            else if (c == 0x08) QTest::keyClick(canvas, Qt::Key_Backspace);
            else QTest::keyClicks(canvas, QString::fromStdString(platform::EncodeUtf8(c)));
        }
    }
    const CFormule2D& Formule() const { return *canvas->Editeur()->formule; }
    // A text put on the clipboard, then Edit > Paste's shortcut in the editor.
    void Coller(const std::string& texte) {
        if (platform::SetClipboardHooks({}).text) platform::SetClipboardHooks({});
        QApplication::clipboard()->setText(QString::fromStdString(texte));
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    }
    // Why the editor's formula is not let out as an equation, as the checker asks: the
    // cause, or "" when it is let out.
    std::string Message() const {
        CEditeurFormule2D::DefautTexte d = canvas->DefautTexteFormule();
        if (!d.Existe()) d = canvas->Editeur()->DefautFormeFormule(true);
        return d.cause;
    }
    // The formula that a typed text gives where it is shown.
    static std::string LectureDuTexte(const std::string& texte) {
        CCreateurFormule2D createur;
        PFormule2D f = createur.Formule2D(texte);
        const std::string lu = dessin_lu::Lecture(*f);
        f->Menage();
        return lu;
    }

    std::unique_ptr<QMainWindow> fenetre;
    CCanvasEditeurFormule2D* canvas = nullptr;
    std::string pressePapier;
};

} // namespace

TEST_F(NombresDessines, TheEditorDrawsASignedExponentInItsNumber) {
    // After the keys: what the editor draws, and the text it gives. The sign of an
    // exponent stands in its number, as narrow as its character; every other "+" and
    // "-" is an operator. The number is one operand of a fraction or a power, and the
    // sign changes its look when the letter before it comes or goes.
    const std::string g = "\x1C", b = "\b";
    struct Cas {
        std::string touches, dessin, texte;
        // Where the text is shown (the reader shows a power's base with the brackets
        // that the text writes around it, and the blank after an exponent): "" when the
        // same.
        std::string montre = std::string();
    };
    const std::vector<Cas> cas = {
        {"U1=2.5e-1R1*I1*4", "U_1 = 2.5e-1R_1 \u00D7 I_1 \u00D7 4", "U1=2.5e-1R1*I1*4"},
        {"E1=4.7E+2*E1/470", "E_1 = 4.7E+2 \u00D7 F{E_1|470}", "E1=4.7E+2*(E1)/(470)"},
        {"2E-1*E1", "2E-1 \u00D7 E_1", "2E-1*E1"},
        {"1e+3R1", "1e+3R_1", "1e+3R1"},
        {"0,5E-2", "0,5E-2", "0,5E-2"},
        // After a number's exponent, a name: E1 after 2.5e-1 and after 2E-12.
        {"2.5e-1E1*4", "2.5e-1E_1 \u00D7 4", "2.5e-1E1*4"},
        {"2E-12E1", "2E-12E_1", "2E-12E1"},
        // Operators: between numbers, after a name (R1e is a name), after an exponent.
        {"2-3", "2 \u2212 3", "2-3"},
        {"R1-2", "R_1 \u2212 2", "R1-2"},
        {"R1e-2", "R_1e \u2212 2", "R1e-2"},
        {"2e1-3", "2e1 \u2212 3", "2e1-3"},
        {"2*-1", "2 \u00D7  \u2212 1", "2*-1"},
        // An exponent without digits yet: the sign already stands in the number.
        {"2e-", "2e-", "2e-"},
        // The whole number is the numerator, or the base.
        {"2.5e-1/4", "F{2.5e-1|4}", "(2.5e-1)/(4)"},
        {"3*2.5e-1^2", "3 \u00D7 P{2.5e-1|'2}", "3*(2.5e-1)^2", "3 \u00D7 P{(2.5e-1)|'2}"},
        // The e taken away, the sign is an operator; another e put back, a sign again.
        {"2e-1" + g + g + b, "2 \u2212 1", "2-1"},
        {"2e-1" + g + g + b + "E", "2E-1", "2E-1"},
        // The digits before the E taken away, the digit after it is a notation's.
        {"2E1" + g + g + b, "E_1", "E1"},
        // A letter typed before the e makes it a name's: 2Re-1 is 2 times Re, less 1.
        {"2e-1" + g + g + g + "R", "2Re \u2212 1", "2Re-1"},
        // An exponent, the right arrow, then a notation: apart in the text as drawn.
        {"R1^2\x1D" "E1", "P{R_1|'2}E_1", "(R1)^2 E1", "P{(R_1)|'2}~E_1"},
        {"U1*(R1+R2)=R1^1\x1D" "E1", "U_1 \u00D7 (R_1 + R_2) = P{R_1|'1}E_1", "U1*(R1+R2)=(R1)^1 E1",
         "U_1 \u00D7 (R_1 + R_2) = P{(R_1)|'1}~E_1"},
        {"R1^2\x1D" "e1", "P{R_1|'2}e_1", "(R1)^2 e1", "P{(R_1)|'2}~e_1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(c.touches);
        EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
        EXPECT_EQ(canvas->TexteFormule(), c.texte);
        EXPECT_EQ(ErreurMiseEnPage(Formule()), "");
        // The text reads back as what is drawn, and is shown again as it is drawn.
        EXPECT_FALSE(canvas->DefautTexteFormule().Existe()) << canvas->DefautTexteFormule().cause;
        EXPECT_EQ(LectureDuTexte(canvas->TexteFormule()), c.montre.empty() ? c.dessin : c.montre);
        if (&c == &cas.front()) testsupport::GarderImage(canvas->grab(), "editeur_nombre_exposant_signe.png");
    }
    // A sign drawn in its number is as wide as its character, an operator 23 pixels.
    canvas->ToutEffacer();
    Touches("2e-1-1");
    const CFormule2D& f = Formule();
    ASSERT_EQ(f.NombreItems(), 6);
    EXPECT_EQ(f.GetItem(3)->largeur, CCreateurFormule2D::alphabet->LargeurCaractere("-"));
    EXPECT_EQ(f.GetItem(5)->largeur, 23);
}

TEST_F(NombresDessines, ATypedTextIsShownAsTheReaderReadsIt) {
    // The formula of a typed text, as the Formulas list shows a definition, the editor
    // shows a definition opened again and the checker shows the equation it judged:
    // drawn as the formula-text reader reads it.
    struct Cas {
        std::string texte, dessin;
    };
    const std::vector<Cas> cas = {
        {"W=2E-1*E1", "W = 2E-1 \u00D7 E_1"},
        {"XC=4.7E+2*E1", "XC = 4.7E+2 \u00D7 E_1"},
        {"U1=2.5e-1R1*I1*4", "U_1 = 2.5e-1R_1 \u00D7 I_1 \u00D7 4"},
        {"U2-U1=2.5e-1E1*4", "U_2 \u2212 U_1 = 2.5e-1E_1 \u00D7 4"},
        {"2-3+R1-2", "2 \u2212 3 + R_1 \u2212 2"},
        // A denominator that begins with a number holds its exponent's sign.
        {"1/2.5e-1", "F{1|2.5e-1}"},
        {"1/2e+3R1", "F{1|2e+3R_1}"},
        // An exponent apart from a notation after it, as the editor writes it.
        {"U1=(R1)^2 E1", "U_1 = P{(R_1)|'2}~E_1"},
        // An exponent written with an exponent of its own is the whole number read:
        // the reader takes 2E1 after "^" for 20, 1E1 for 10, 20E-1 for 2.
        {"U1=(R1)^2E1", "U_1 = P{(R_1)|'2'0}"},
        {"U1=((R2)/(R1+R2))^1E1", "U_1 = P{(F{R_2|R_1 + R_2})|'1'0}"},
        {"R1^20E-1", "P{R_1|'2}"},
        {"1/(R1+R2)^1e1", "F{1|P{(R_1 + R_2)|'1'0}}"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(LectureDuTexte(c.texte), c.dessin);
        // Pasted or inserted into the editor, the same.
        canvas->ToutEffacer();
        canvas->InsererTexte(c.texte);
        EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
    }
}

TEST_F(NombresDessines, RandomKeysDrawWhatTheReaderReads) {
    // Seeded walks of keys mixing numbers with signed exponents, operators, powers,
    // fractions, brackets, the arrows out of exponents and parts, Backspace, and the
    // notations E1, R1 and e1 (the same notation as E1: notations ignore case). At every
    // step the editor's picture, read and evaluated plainly, is the formula that the
    // reader reads from the editor's text, on random values of the notations, whenever
    // the text is one the editor lets out (the definition dialog's checks); and the
    // formula that the text gives where it is shown reads the same.
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
    auto table = std::make_shared<CListeLitteraux>();
    auto e1 = std::make_shared<CLitteral>("E1", 1.0);
    auto r1 = std::make_shared<CLitteral>("R1", 1.0);
    table->Ajouter(e1, false);
    table->Ajouter(r1, false);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    std::mt19937 alea(6060);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    std::uniform_real_distribution<double> valeurs(0.5, 3.0);
    // Pieces that keep a formula well formed more often than single keys do, and the
    // single keys that break it, go back or leave a part.
    const std::vector<std::string> termes = {
        "2", "25", "2.5", "0,5", "2.5e-1", "4.7E+2", "1e3", "3E-2", "1e+1", "5e-3", "E1", "R1", "e1", "+R1", "-2",
        "*E1", "*2.5e-1", "-3E-1", "+4.7E+2*e1", "R1", "*R1", "E1", "2E1", "(R1+E1)", "^2\x1D", "^3\x1D", "^12\x1D",
        "/R1\x1D", "/2e-1\x1D", "/(E1-1e-1)\x1D", " ", "*(", ")"};
    const std::vector<std::string> touches = {"0", "1", "7", ".", "e", "E", "e-", "E+", "+", "-", "*", "^", "/", "(",
                                              ")", " ", "R", "\x1D", "\x1D", "\x1C", "\x1C", "\b", "\b"};
    int comparees = 0, refuseesParLeLecteur = 0;
    for (int marche = 0; marche < 800; ++marche) {
        canvas->ToutEffacer();
        for (int pas = 0; pas < 16; ++pas) {
            const std::vector<std::string>& choix = tirer(3) ? termes : touches;
            Touches(choix[static_cast<size_t>(tirer(static_cast<int>(choix.size())))]);
            const CFormule2D& f = Formule();
            const std::string texte = canvas->TexteFormule();
            SCOPED_TRACE(texte + "  drawn  " + dessin_lu::Lecture(f));
            ASSERT_EQ(ErreurMiseEnPage(f), "");
            if (f.NombreItems() == 0) continue;
            // The text that the editor lets out: one that reads back as the formula shown
            // (the checker and the dialog check its form too; a text they refuse is
            // compared as well, whenever the reader reads it).
            if (canvas->DefautTexteFormule().Existe()) continue;
            ModuleExpAlg::errExp = 1;
            PExpAlg lu = ModuleExpAlg::ExpTexte(texte);
            const int32_t erreur = ModuleExpAlg::errExp;
            for (int essai = 0; essai < 2; ++essai) {
                e1->valeur = valeurs(alea);
                r1->valeur = valeurs(alea);
                dessin_lu::Evaluation evaluation({{"E1", e1->valeur}, {"R1", r1->valeur}});
                const dessin_lu::Valeur vu = evaluation.Lire(f);
                if (!lu) {
                    // Refused with a message: never a verdict on another formula. What
                    // the picture shows cannot then be read either, but for a power's
                    // cost or an exponent beyond the reader's.
                    ++refuseesParLeLecteur;
                    if (vu.lue) {
                        EXPECT_EQ(erreur, 8) << "read from the picture as " << vu.valeur;
                    }
                    break;
                }
                ModuleExpAlg::errExp = 1;
                const double v = lu->ValeurNumerique();
                if (ModuleExpAlg::errExp != 1 || !std::isfinite(v)) break;
                ASSERT_TRUE(vu.lue) << "the picture is not read: " << vu.faute << "; the reader reads " << v;
                ASSERT_NEAR(vu.valeur, v, 1e-9 * (1 + vu.echelle)) << "values E1 " << e1->valeur << ", R1 " << r1->valeur;
                // Where the text is shown, the same formula.
                CCreateurFormule2D createur;
                PFormule2D montre = createur.Formule2D(texte);
                const dessin_lu::Valeur vm = evaluation.Lire(*montre);
                ASSERT_TRUE(vm.lue) << dessin_lu::Lecture(*montre) << ": " << vm.faute;
                ASSERT_NEAR(vm.valeur, v, 1e-9 * (1 + vm.echelle)) << dessin_lu::Lecture(*montre);
                montre->Menage();
                ++comparees;
            }
        }
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
    EXPECT_GT(comparees, 1500);
    EXPECT_GT(refuseesParLeLecteur, 10);
}

TEST_F(NombresDessines, ARootAfterANameIsWrittenApartFromIt) {
    // The root sign is written in letters: after a name it is kept apart by a blank, so
    // that the text reads as the product drawn; after a number it needs none.
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
    auto table = std::make_shared<CListeLitteraux>();
    const std::map<std::string, double> valeurs = {{"E1", 3.0}, {"R1", 5.0}, {"R1e", 7.0}, {"x", 4.0}};
    for (const auto& [notation, valeur] : valeurs) table->Ajouter(std::make_shared<CLitteral>(notation, valeur), false);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    struct Cas {
        std::string avant, texte;
    };
    const std::vector<Cas> cas = {
        {"E1", "E1 sqrt(x)"},          {"R1e", "R1e sqrt(x)"},     {"x", "x sqrt(x)"},
        {"2.5e-1R1", "2.5e-1R1 sqrt(x)"}, {"2", "2sqrt(x)"},        {"2.5e-1", "2.5e-1sqrt(x)"},
        {"3E1", "3E1sqrt(x)"},         {"E1+", "E1+sqrt(x)"},      {"(E1)", "(E1)sqrt(x)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.avant);
        canvas->ToutEffacer();
        Touches(c.avant);
        QTest::keyClick(canvas, Qt::Key_R, Qt::AltModifier);
        Touches("x");
        EXPECT_EQ(canvas->TexteFormule(), c.texte);
        EXPECT_FALSE(canvas->DefautTexteFormule().Existe()) << canvas->DefautTexteFormule().cause;
        ModuleExpAlg::errExp = 1;
        PExpAlg lu = ModuleExpAlg::ExpTexte(canvas->TexteFormule());
        ASSERT_TRUE(lu) << "refused with " << ModuleExpAlg::errExp;
        if (c.avant.back() == '+') continue;
        dessin_lu::Evaluation evaluation(valeurs);
        const dessin_lu::Valeur vu = evaluation.Lire(Formule());
        ASSERT_TRUE(vu.lue) << vu.faute;
        EXPECT_NEAR(lu->ValeurNumerique(), vu.valeur, 1e-9 * (1 + vu.echelle));
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
}

namespace {

// The last item before the "=" of f's main line, and the first after it; the whole
// line and 0 when it has none.
void Cotes(const CFormule2D& f, int32_t& finGauche, int32_t& debutDroite) {
    finGauche = f.NombreItems();
    debutDroite = 0;
    for (int32_t i = 1; i <= f.NombreItems(); ++i)
        if (!f.GetItem(i)->EstUneFormule() && f.GetItem(i)->caractere == "=") {
            finGauche = i - 1;
            debutDroite = i + 1;
            return;
        }
}

} // namespace

TEST_F(NombresDessines, TypedAndPastedTextsAreDrawnAndReadAlike) {
    // The same characters typed key by key in the editor (leaving an exponent with the
    // right arrow, since an exponent takes digits alone) and pasted from the clipboard:
    // the same drawing, the same text, the same message naming the same part, and,
    // where there is no message, each side drawn as the formula-text reader reads the
    // editor's text. A stray decimal point's message names the whole number written
    // around it, signed exponent included; every digit of a name is a subscript.
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
    const std::map<std::string, double> valeurs = {{"U1", 2.0}, {"U2", 3.0}, {"R1", 5.0}, {"R2", 7.0},
                                                   {"I1", 0.5}, {"E1", 11.0}, {"R12", 13.0}, {"R1e5", 17.0}};
    auto table = std::make_shared<CListeLitteraux>();
    for (const auto& [notation, valeur] : valeurs) table->Ajouter(std::make_shared<CLitteral>(notation, valeur), false);
    const std::string d = "\x1D";
    const std::string mal = CEditeurFormule2D::kNombreMalEcrit, nom = CEditeurFormule2D::kPointApresNom;
    struct Cas {
        std::string touches, colle, dessin, message;
    };
    const std::vector<Cas> cas = {
        // A power's exponent is its run of digits: the notation after it is a factor.
        {"U1^2" + d + "E1=(R1*I1)^2" + d + "E1", "U1^2E1=(R1*I1)^2E1",
         "P{U_1|'2}E_1 = P{(R_1 \u00D7 I_1)|'2}E_1", ""},
        {"U1*I1^2" + d + "E1=R1*I1^3" + d + "E1", "U1*I1^2E1=R1*I1^3E1",
         "U_1 \u00D7 P{I_1|'2}E_1 = R_1 \u00D7 P{I_1|'3}E_1", ""},
        {"R1^12" + d + "e1", "R1^12e1", "P{R_1|'1'2}e_1", ""},
        {"R1^2" + d + ".5", "R1^2.5", "P{R_1|'2}.5", CEditeurFormule2D::kPointApresPuissance},
        // A point after a number's exponent: the whole number is named.
        {"U1=R1*I1*1e-3.5", "U1=R1*I1*1e-3.5", "U_1 = R_1 \u00D7 I_1 \u00D7 1e-3.5", mal + "1e-3.5"},
        {"2.5e+1.0", "2.5e+1.0", "2.5e+1.0", mal + "2.5e+1.0"},
        {"1e-3.R1", "1e-3.R1", "1e-3.R_1", mal + "1e-3."},
        {"1e3.5", "1e3.5", "1e3.5", mal + "1e3.5"},
        {"2-1E+2.5e1", "2-1E+2.5e1", "2 \u2212 1E+2.5e1", mal + "1E+2.5e1"},
        // A name run into a decimal point is drawn as the name read, its digits lowered,
        // and the message names that name and the point.
        {"U2-U1=R22.5e-1*E1", "U2-U1=R22.5e-1*E1", "U_2 \u2212 U_1 = R_2_2.5e-1 \u00D7 E_1", nom + "R22."},
        {"I1e0.52", "I1e0.52", "I_1e_0.52", nom + "I1e0."},
        {"R1.5", "R1.5", "R_1.5", nom + "R1."},
        // Names with inner digits: every digit a subscript.
        {"R12+R1e5-2E12*U1", "R12+R1e5-2E12*U1", "R_1_2 + R_1e_5 \u2212 2E12 \u00D7 U_1", ""},
        {"2.5e-1R12=R12^2" + d + "R1", "2.5e-1R12=R12^2R1", "2.5e-1R_1_2 = P{R_1_2|'2}R_1", ""},
        {"2E-12E1*R1 2", "2E-12E1*R1 2", "2E-12E_1 \u00D7 R_1~2", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle);
        canvas->ToutEffacer();
        Touches(c.touches);
        const std::string tape = dessin_lu::Lecture(Formule()), texteTape = canvas->TexteFormule(), messageTape = Message();
        canvas->ToutEffacer();
        Coller(c.colle);
        EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
        EXPECT_EQ(tape, c.dessin);
        EXPECT_EQ(canvas->TexteFormule(), texteTape);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(messageTape, c.message);
        EXPECT_EQ(ErreurMiseEnPage(Formule()), "");
        if (!c.message.empty()) continue;
        // Each side as drawn and as the reader reads the editor's text.
        const std::string texte = canvas->TexteFormule();
        int32_t finGauche = 0, debutDroite = 0;
        Cotes(Formule(), finGauche, debutDroite);
        const size_t egal = texte.find('=');
        struct Cote {
            std::string texte;
            int32_t premier, dernier;
        };
        std::vector<Cote> cotes = {{texte.substr(0, egal), 1, finGauche}};
        if (egal != std::string::npos) cotes.push_back({texte.substr(egal + 1), debutDroite, Formule().NombreItems()});
        for (const Cote& cote : cotes) {
            ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
            ModuleExpAlg::errExp = 1;
            PExpAlg lu = ModuleExpAlg::ExpTexte(cote.texte);
            ASSERT_TRUE(lu) << cote.texte << " refused with " << ModuleExpAlg::errExp;
            const double v = lu->ValeurNumerique();
            ModuleExpAlg::FinUtilisationCExpAlg();
            dessin_lu::Evaluation evaluation(valeurs);
            const dessin_lu::Valeur vu = evaluation.Lire(Formule(), cote.premier, cote.dernier);
            ASSERT_TRUE(vu.lue) << cote.texte << ": " << vu.faute;
            EXPECT_NEAR(vu.valeur, v, 1e-9 * (1 + vu.echelle)) << cote.texte;
        }
    }
}

TEST_F(NombresDessines, EveryDigitOfANameIsASubscriptWhateverTheEdits) {
    // A name is a letter and the letters and digits after it, as the reader cuts it:
    // each of its digits is drawn lowered, and no other digit is. Edits that make or
    // break a name (a digit typed inside it, a letter typed before digits, a point or
    // a blank typed into it or deleted from it, a fraction cutting it) leave every digit
    // placed as the same text is when read afresh.
    const std::string g = "\x1C", b = "\b";
    struct Cas {
        std::string touches, structure;
    };
    const std::vector<Cas> cas = {
        {"R12", "R_1_2"},
        {"R2" + g + "1", "R_1_2"},
        {"12" + g + g + "R", "R_1_2"},
        {"R12" + g + g + ".", "R.12"},
        {"R.12" + g + g + b, "R_1_2"},
        {"R1 2" + g + b, "R_1_2"},
        {"R12" + g + g + b, "12"},
        {"R12" + g + " ", "R_1~2"},
        {"E17e05", "E_1_7e_0_5"},
        {"2E12", "2E12"},
        {"2E12" + g + g + g + b, "E_1_2"},
        {"x2E12", "x_2E_1_2"},
        {"2.5e-1E12", "2.5e-1E_1_2"},
        {"R12" + g + "/", "F{R_1|2}"},
        {"R12" + g + g + "*", "R*12"},
        {"R1e5" + g + g + b + "3", "R_3e_5"},
        {"R1e5" + g + b + "3", "R_1_3_5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(c.touches);
        EXPECT_EQ(Structure(Formule()), c.structure);
        CCreateurFormule2D createur;
        PFormule2D relu = createur.Formule2D(canvas->TexteFormule());
        EXPECT_EQ(Structure(*relu), c.structure) << canvas->TexteFormule();
        relu->Menage();
        EXPECT_EQ(ErreurMiseEnPage(Formule()), "");
    }
}
