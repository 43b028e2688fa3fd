// The formula definitions dialog through its widgets, offscreen: what a user types or
// pastes (numbers that spell a notation of the circuit, pasted definitions, seeded
// random keys and pastes) is stored as it is drawn, or refused with its reason said.
#include "PanneauGrandeursTestSupport.h"

using panneau_grandeurs_test::PanneauGrandeurs;

TEST_F(PanneauGrandeurs, ANumberThatSpellsANotationOfTheCircuitIsNotStored) {
    // A source E1 drawn: 2E1*R1 typed for 2 times E1 times R1 would be stored as 20 R1.
    // At OK the dialog says that 2E1 is read as the number 20 and how to write the
    // product, until the formula is mended; written so, it is stored. 2E3, where no E3 is, is the
    // number it is, stored as typed.
    dessin_test::Dessin dessin(*schema);
    const std::string e = dessin.Dipole("CSourceTension", 0, 1)->GetLitteral()->Notation();
    const std::string r = dessin.Dipole("CResistance", 1, 0)->GetLitteral()->Notation();
    dessin.Masse(0);
    dessin.Construire();
    ASSERT_EQ(e, "E1");
    ASSERT_FALSE(schema->ContientLaNotation("E3"));
    const std::string nombre = "2E1", absent = "E3";
    const std::string message =
        "The number 2E1 is read as 20, not as 2 times E1\nFor a product, put * or a space between them: 2*E1 or 2 E1.";
    struct Cas {
        std::string touches, mende, stocke;
    };
    const std::vector<Cas> cas = {
        {nombre + "*" + r, "\x1C\x1C\x1C\x1C\x1C*", "2*" + e + "*" + r},
        {r + "/" + nombre, "\x1C\x1C \x1D\x1D", "(" + r + ")/(2 " + e + ")"},
    };
    size_t n = Lignes().size();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        bool vu = false;
        const std::string notation = "Q" + std::to_string(n);
        SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
            Ecrire(dlg, QString::fromStdString(notation), "V", "");
            TouchesFormule(dlg, c.touches);
            auto* l = dlg.StaticTextFormuleIllisible;
            const int avant = bips;
            QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
            EXPECT_EQ(bips, avant + 1);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_TRUE(l->isVisible());
            EXPECT_EQ(l->text().toStdString(), message);
            if (&c == &cas.front()) testsupport::GarderImage(dlg.grab(), "dialogue_edition_grandeur_nombre_lu.png");
            TouchesFormule(dlg, c.mende);
            EXPECT_FALSE(l->isVisible()) << dlg.canvasEditeurFormule->TexteFormule();
            vu = true;
            QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        EXPECT_TRUE(vu);
        ASSERT_EQ(Lignes().size(), ++n);
        EXPECT_EQ(Lignes().back(), notation + "=" + c.stocke + " V");
    }
    // No notation after the digits: a number, stored without a word.
    SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
        Ecrire(dlg, "Q9", "V", QString::fromStdString("2" + absent + "*" + r));
        EXPECT_FALSE(dlg.StaticTextFormuleIllisible->isVisible());
        QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    EXPECT_EQ(Lignes().back(), "Q9=2" + absent + "*" + r + " V");
}

TEST_F(PanneauGrandeurs, APastedDefinitionIsTheSameCharactersTyped) {
    // With a source E1 and a resistor R1 drawn: a definition typed key by key (leaving
    // an exponent with the right arrow) and the same characters pasted into the dialog
    // are drawn alike, refused with the same message naming the same part, or stored
    // as the same text, listed alike and read by the formula-text reader as drawn.
    dessin_test::Dessin dessin(*schema);
    ASSERT_EQ(dessin.Dipole("CSourceTension", 0, 1)->GetLitteral()->Notation(), "E1");
    ASSERT_EQ(dessin.Dipole("CResistance", 1, 0)->GetLitteral()->Notation(), "R1");
    dessin.Masse(0);
    dessin.Construire();
    platform::SetClipboardHooks({});
    const double E = 3, R = 7;
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(std::make_shared<CLitteral>("E1", E), false);
    table->Ajouter(std::make_shared<CLitteral>("R1", R), false);
    const std::string d = "\x1D";
    const std::string mal = std::string(CEditeurFormule2D::kNombreMalEcrit), conseil = CEditeurFormule2D::kConseilNombre;
    struct Cas {
        std::string touches, colle, dessin, stocke, liste, refus;
        double valeur;
    };
    const std::vector<Cas> cas = {
        {"R1^2" + d + "E1", "R1^2E1", "P{R_1|'2}E_1", "(R1)^2 E1", "Z = (R_1)'2~E_1", "", R * R * E},
        {"R1^3" + d + "e1*2", "R1^3e1*2", "P{R_1|'3}e_1 \u00D7 2", "(R1)^3 e1*2", "Z = (R_1)'3~e_1 \u00D7 2", "",
         R * R * R * E * 2},
        {"2.5e-1R1*E1", "2.5e-1R1*E1", "2.5e-1R_1 \u00D7 E_1", "2.5e-1R1*E1", "Z = 2.5e-1R_1 \u00D7 E_1", "", 0.25 * R * E},
        {"1e-3.5*E1", "1e-3.5*E1", "1e-3.5 \u00D7 E_1", "", "", mal + "1e-3.5\n" + conseil, 0},
        {"R12.5e-1", "R12.5e-1", "R_1_2.5e-1", "", "",
         std::string(CEditeurFormule2D::kPointApresNom) + "R12.\n" + CEditeurFormule2D::kConseilPointApresNom, 0},
        {"2.5e+1.0*R1", "2.5e+1.0*R1", "2.5e+1.0 \u00D7 R_1", "", "", mal + "2.5e+1.0\n" + conseil, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle);
        std::vector<std::string> stockes, listes;
        for (int colle = 0; colle < 2; ++colle) {
            const size_t avant = Lignes().size();
            SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
                Ecrire(dlg, "Z", "V", "");
                if (colle) Coller(dlg, c.colle);
                else TouchesFormule(dlg, c.touches);
                EXPECT_EQ(dessin_lu::Lecture(*dlg.canvasEditeurFormule->Editeur()->formule), c.dessin);
                QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
                if (!dlg.isVisible()) return;
                EXPECT_FALSE(c.refus.empty()) << Defaut(dlg);
                EXPECT_EQ(Defaut(dlg), c.refus);
                QTest::mouseClick(dlg.PushButtonAnnuler, Qt::LeftButton);
            });
            Cliquer(panneau->boutonAjouterGrandeur);
            QApplication::processEvents();
            if (!c.refus.empty()) {
                EXPECT_EQ(Lignes().size(), avant);
                continue;
            }
            ASSERT_EQ(Lignes().size(), avant + 1);
            const auto& donnees = *panneau->DonneesGrandeur().back();
            EXPECT_EQ(donnees.texteFormule, c.stocke);
            ASSERT_TRUE(donnees.elementFormule2D);
            EXPECT_EQ(dessin_lu::LectureLigne(*donnees.elementFormule2D->GetRep2D()), c.liste);
            ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
            PExpAlg lu = ModuleExpAlg::ExpTexte(donnees.texteFormule);
            ASSERT_TRUE(lu) << ModuleExpAlg::errExp;
            EXPECT_NEAR(lu->ValeurNumerique(), c.valeur, 1e-9 * c.valeur);
            ModuleExpAlg::FinUtilisationCExpAlg();
        }
    }
}

TEST_F(PanneauGrandeurs, RandomKeysAndPastesInTheDialogAreStoredAsDrawn) {
    // Seeded walks of keys and pastes, with signed exponents, powers followed by names,
    // points after numbers and names run into numbers, and OK now and then: no internal
    // check is reached; whenever the dialog's editor lets its formula out, its picture,
    // read plainly, is the formula that the formula-text reader reads of its text; a
    // refusal always says why; what is stored is the editor's text, listed as the
    // reader reads it.
    platform::SetClipboardHooks({});
    std::mt19937 alea(7373);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::map<std::string, double> valeurs = {{"R1", 100}, {"R2", 220}, {"E1", 9}};
    auto table = std::make_shared<CListeLitteraux>();
    for (const auto& [n, v] : valeurs) table->Ajouter(std::make_shared<CLitteral>(n, v, 10, 1), false);
    const std::vector<std::string> touches = {"R1", "R2", "E1", "2", "5", "2.5e-1", "1e-3", "4.7E+2", "e-", "E+", ".",
                                              " ", "+", "-", "*", "/", "^", "^2", "(", ")", "\x1C", "\x1D", "\x1D",
                                              "\b"};
    const std::vector<std::string> termes = {"R1", "R2", "E1", "e1", "2", "0.5", "2.5e-1", "1e-3", "4.7E+2", "3E-2",
                                             "2E-1E1", "2.5e-1R1", "R1^2E1", "R2^3e1", "E1^12", "(R1+R2)^2E1",
                                             "(R1-2e-1)", "R1 2", "1e-3.5", "R12.5e-1", ".5"};
    const std::vector<std::string> operateurs = {"+", "-", "*", "/", " ", "*", "^2"};
    // The value of the formula f as its picture reads, compared with the reader's value
    // of the text, when the reader gives one; a text the reader refuses reads nothing
    // from its picture either, but for a power's cost.
    int comparees = 0, acceptees = 0, collees = 0;
    auto comparer = [&](const CFormule2D& f, const std::string& texte) {
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
        ModuleExpAlg::errExp = 1;
        PExpAlg lu = ModuleExpAlg::ExpTexte(texte);
        const int32_t erreur = ModuleExpAlg::errExp;
        double v = 0;
        if (lu) v = lu->ValeurNumerique();
        const bool valeur = lu && ModuleExpAlg::errExp == 1 && std::isfinite(v);
        ModuleExpAlg::FinUtilisationCExpAlg();
        dessin_lu::Evaluation evaluation(valeurs);
        const dessin_lu::Valeur vu = evaluation.Lire(f);
        if (!lu) {
            if (vu.lue) {
                EXPECT_EQ(erreur, 8) << texte << " read from the picture as " << vu.valeur;
            }
            return;
        }
        if (!valeur) return;
        ASSERT_TRUE(vu.lue) << texte << ": " << vu.faute << "; drawn " << dessin_lu::Lecture(f);
        ASSERT_NEAR(vu.valeur, v, 1e-9 * (1 + vu.echelle)) << texte << "; drawn " << dessin_lu::Lecture(f);
        ++comparees;
    };
    for (int essai = 0; essai < 80; ++essai) {
        const std::string notation = "Z" + std::to_string(essai);
        const size_t avant = Lignes().size();
        std::string ecrit;
        // A failed assertion leaves the walk: the dialog is then cancelled.
        auto marche = [&](DialogueEditionGrandeur& d) {
            Ecrire(d, QString::fromStdString(notation), "W", "");
            CCanvasEditeurFormule2D& canvas = *d.canvasEditeurFormule;
            for (int pas = 0; pas < 12; ++pas) {
                const int choix = tirer(9);
                if (choix < 4) {
                    TouchesFormule(d, touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))]);
                } else if (choix < 7) {
                    std::string texte = termes[static_cast<size_t>(tirer(static_cast<int>(termes.size())))];
                    for (int k = tirer(4); k > 0; --k)
                        texte += operateurs[static_cast<size_t>(tirer(static_cast<int>(operateurs.size())))] +
                                 termes[static_cast<size_t>(tirer(static_cast<int>(termes.size())))];
                    if (tirer(2) == 0) QTest::keyClick(&canvas, Qt::Key_A, Qt::ControlModifier);
                    Coller(d, texte);
                    ++collees;
                } else {
                    ecrit = canvas.TexteFormule();
                    QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
                    if (!d.isVisible()) return;
                    const bool dit = !Defaut(d).empty() || d.StaticTextFormuleNonDefinie->isVisible() ||
                                     d.StaticTextFormuleTropLongue->isVisible();
                    ASSERT_TRUE(dit) << ecrit;
                }
                const CFormule2D& f = *canvas.Editeur()->formule;
                SCOPED_TRACE(canvas.TexteFormule() + "  drawn  " + dessin_lu::Lecture(f));
                ASSERT_EQ(formules_test::ErreurMiseEnPage(f), "");
                if (f.NombreItems() == 0 || canvas.DefautTexteFormule().Existe() ||
                    canvas.Editeur()->DefautFormeFormule(false).Existe())
                    continue;
                comparer(f, canvas.TexteFormule());
                if (HasFatalFailure()) return;
            }
            ecrit = canvas.TexteFormule();
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        };
        SurLeDialogue([&](DialogueEditionGrandeur& d) {
            marche(d);
            if (d.isVisible()) QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        if (HasFatalFailure()) return;
        if (Lignes().size() == avant) continue;
        ++acceptees;
        // Stored as the editor wrote it, and listed as the reader reads the stored text.
        const std::string stocke = panneau->DonneesGrandeur().back()->texteFormule;
        EXPECT_EQ(stocke, ecrit);
        CCreateurFormule2D createur;
        PFormule2D liste = createur.Formule2D(stocke);
        comparer(*liste, stocke);
        liste->Menage();
    }
    EXPECT_GT(comparees, 100);
    EXPECT_GT(collees, 150);
    EXPECT_GT(acceptees, 25);
}
