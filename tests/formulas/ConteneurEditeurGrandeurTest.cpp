// The formula definitions panel and its dialog through their widgets, offscreen:
// the list read from the schema, a definition added, edited and deleted; the dialog's
// refusals (empty notation, empty formula, a formula larger than the editor allows)
// beep, say why and keep it open; a refused edit leaves the line as stored.
#include "PanneauGrandeursTestSupport.h"

using panneau_grandeurs_test::PanneauGrandeurs;

TEST_F(PanneauGrandeurs, ListsTheSchemasDefinitionsOneUnderTheOther) {
    EXPECT_EQ(editeur->GetClassID(), "CEditeurGrandeur");
    EXPECT_TRUE(editeur->EstUnInstrumentDeMesure());
    EXPECT_EQ(panneau->HauteurMinimum(), 50);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Q=R1+R2 V"}));
    panneau->grab();  // the first paint builds the picture
    ASSERT_TRUE(panneau->Image());
    const auto& d = panneau->DonneesGrandeur();
    ASSERT_TRUE(d[0]->elementFormule2D && d[1]->elementFormule2D);
    EXPECT_EQ(d[0]->elementFormule2D->Gauche(), 6);
    EXPECT_EQ(d[0]->elementFormule2D->Haut(), 6);
    EXPECT_EQ(d[1]->elementFormule2D->Haut(), 6 + d[0]->elementFormule2D->Hauteur() + 6);
    EXPECT_EQ(panneau->Image()->Height(),
              std::max<int>(panneau->CanvasGrandeurs->height(),
                            static_cast<int>(6 + d[0]->elementFormule2D->Hauteur() + d[1]->elementFormule2D->Hauteur() + 12)));
    EXPECT_FALSE(panneau->ScrollBarGrandeursV->isVisible());
    // A press selects, a press in the gap clears; Backspace deletes the selection.
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    EXPECT_EQ(panneau->IndexGrandeurSelectionnee(), 2);
    EXPECT_TRUE(panneau->boutonSupprimerGrandeur->isEnabled());
    testsupport::GarderImage(panneau->grab(), "conteneur_grandeurs.png");
    QTest::qWait(400);
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(panneau->IndexGrandeurSelectionnee(), 0);
    EXPECT_FALSE(panneau->boutonSupprimerGrandeur->isEnabled());
    QTest::qWait(400);
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(1));
    QTest::keyClick(panneau->CanvasGrandeurs, Qt::Key_Backspace);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"Q=R1+R2 V"}));
    EXPECT_EQ(Stockees(), (std::vector<std::string>{"Q=R1+R2 V"}));
    EXPECT_EQ(panneau->IndexGrandeurSelectionnee(), 0);
    std::string aide;
    App::afficheurAide = [&](const std::string& r) { aide = r; };
    Cliquer(panneau->boutonAideFormules);
    App::afficheurAide = nullptr;
    EXPECT_EQ(aide, "Formulas");
    // A reset empties the list, not the schema.
    panneau->Reset();
    EXPECT_TRUE(panneau->DonneesGrandeur().empty());
    EXPECT_EQ(Stockees().size(), 1u);
}

TEST_F(PanneauGrandeurs, AddingThroughTheDialogWithItsRefusals) {
    bool ouvertApresRefus = false;
    SurLeDialogue([&](DialogueEditionGrandeur& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Formula definition");
        EXPECT_EQ(d.StaticTextFormule->text().toStdString(), "Formula");
        // No notation: refused with its red text, the formula is not looked at.
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextNotationNonDefinie->isVisible());
        EXPECT_FALSE(d.StaticTextFormuleNonDefinie->isVisible());
        // A notation, no formula.
        QTest::keyClicks(d.EditFieldNotation, "Pt");
        EXPECT_EQ(d.StaticTextFormule->text().toStdString(), "Formula of ");
        EXPECT_EQ(d.EditFieldNotation2->text().toStdString(), "Pt");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextFormuleNonDefinie->isVisible());
        // A formula larger than the editor now allows: said, and the dialog stays.
        d.canvasEditeurFormule->setFocus();
        QTest::keyClicks(d.canvasEditeurFormule, "R1*R2+R1");
        d.canvasEditeurFormule->SetLargeurMaximumFormule(20);
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextFormuleTropLongue->isVisible());
        EXPECT_EQ(d.StaticTextFormuleTropLongue->text().toStdString(), "The formula is too long");
        ouvertApresRefus = d.isVisible();
        testsupport::GarderImage(d.grab(), "dialogue_edition_grandeur.png");
        // The tick hides the red texts.
        d.TimerErreur_Action();
        EXPECT_FALSE(d.StaticTextNotationNonDefinie->isVisible() || d.StaticTextFormuleNonDefinie->isVisible() ||
                     d.StaticTextFormuleTropLongue->isVisible());
        d.canvasEditeurFormule->SetLargeurMaximumFormule(1600);
        QTest::keyClicks(d.EditFieldUnite, "W");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    EXPECT_TRUE(ouvertApresRefus);
    EXPECT_EQ(bips, 3);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Q=R1+R2 V", "Pt=R1*R2+R1 W"}));
    EXPECT_EQ(Stockees(), Lignes());
    EXPECT_NE(panneau->DonneesGrandeur()[2]->IDdefinition, 0);
    // Cancel adds nothing.
    SurLeDialogue([](DialogueEditionGrandeur& d) {
        Ecrire(d, "Z", "V", "R1");
        QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    EXPECT_EQ(Lignes().size(), 3u);
    // A notation in use: the caution, and the line stays (not stored).
    SurLeDialogue([](DialogueEditionGrandeur& d) {
        Ecrire(d, "P", "V", "R2");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    ASSERT_FALSE(pilote.messages.empty());
    EXPECT_EQ(pilote.messages.back(), "P : this notation is already in use.");
    EXPECT_EQ(Lignes().size(), 4u);
    EXPECT_EQ(panneau->DonneesGrandeur()[3]->IDdefinition, 0);
    EXPECT_EQ(Stockees().size(), 3u);
}

TEST_F(PanneauGrandeurs, WhatIsStoredIsWhatIsShown) {
    // A formula whose text would read back as another than the editor shows is not
    // stored: under the editor the error line names the cause and how to mend it, with a
    // beep, and the dialog stays open; the line stays past the ten seconds of the other
    // red texts. A refused copy is said on the same line. Mended, the formula is stored
    // as shown.
    std::string pressePapier = "kept";
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) { pressePapier = t; }});
    using E = CEditeurFormule2D;
    bool ouvert = false;
    std::string ligne;
    int bipsCopie = 0;
    SurLeDialogue([&](DialogueEditionGrandeur& d) {
        Ecrire(d, "Pr", "W", "R1/(R2+1");
        QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Right);
        QTest::keyClicks(d.canvasEditeurFormule, "+1");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        ouvert = d.isVisible();
        ligne = d.StaticTextFormuleIllisible->isVisible() ? d.StaticTextFormuleIllisible->text().toStdString() : "";
        EXPECT_FALSE(d.StaticTextFormuleTropLongue->isVisible());
        testsupport::GarderImage(d.grab(), "dialogue_edition_grandeur_defaut.png");
        d.TimerErreur_Action();
        EXPECT_TRUE(d.StaticTextFormuleIllisible->isVisible());
        // Copy of the whole formula: refused, said on the error line.
        const int avant = bips;
        d.canvasEditeurFormule->setFocus();
        QTest::keyClick(d.canvasEditeurFormule, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.canvasEditeurFormule, Qt::Key_C, Qt::ControlModifier);
        bipsCopie = bips - avant;
        EXPECT_TRUE(d.StaticTextFormuleIllisible->isVisible());
        EXPECT_EQ(d.StaticTextFormuleIllisible->text().toStdString(),
                  std::string("Nothing was copied. ") + E::kParentheseSansPartenaire + "\n" + E::kConseilParenthese);
        EXPECT_EQ(pressePapier, "kept");
        // Mended: the bracket closed in the denominator.
        Ecrire(d, "Pr", "W", "R1/(R2+1)");
        QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Right);
        QTest::keyClicks(d.canvasEditeurFormule, "+1");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    platform::SetClipboardHooks({});
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(ligne, std::string(E::kParentheseSansPartenaire) + "\n" + E::kConseilParenthese);
    EXPECT_EQ(bipsCopie, 1);
    EXPECT_EQ(bips, 2);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Q=R1+R2 V", "Pr=(R1)/(R2+1)+1 W"}));
    EXPECT_EQ(Stockees(), Lignes());
}

TEST_F(PanneauGrandeurs, AMalformedFormulaIsRefusedAndTheAdviceStaysUnderTheEditorUntilMended) {
    // Typed key by key: a bracket alone, or an "=", is refused with a beep; under the
    // editor, between it and the buttons, the cause and how to mend it, whole and
    // readable, past the ten seconds of the other red texts; the record keeps its texts.
    // Mending the formula takes the message away and gives the dialog its size back.
    using E = CEditeurFormule2D;
    const std::string d = "\x1D";
    struct Cas {
        std::string touches, mende, cause, conseil, stocke;
    };
    const std::vector<Cas> cas = {
        {"R1*R2/(R1+R2", ")", std::string(E::kParentheseNonFermee) + "(R1+R2", E::kConseilParentheseNonFermee,
         "R1*(R2)/(R1+R2)"},
        {"(R1+R2", ")", std::string(E::kParentheseNonFermee) + "(R1+R2", E::kConseilParentheseNonFermee, "(R1+R2)"},
        {"R1+R2)", "\b", std::string(E::kParentheseNonOuverte) + "R1+R2)", E::kConseilParentheseNonOuverte, "R1+R2"},
        {"[R1+R2]", "\x1C\x1C\x1C\x1C\x1C\x1C\b(\x1D\x1D\x1D\x1D\x1D\x1D\b)",
         std::string(E::kCrochet) + "[R1+R2]", E::kConseilCrochet, "(R1+R2)"},
        {"P=R1*R2", "\x1C\x1C\x1C\x1C\x1C\b\b", E::kEgalDansDefinition, E::kConseilEgalDansDefinition, "R1*R2"},
        {"R1/R2=R1", "\b\b\b", E::kEgalDansDefinition, E::kConseilEgalDansDefinition, "(R1)/(R2)"},
        {"R1>R2", "\x1C\x1C\b*", std::string(E::kComparaison) + ">", E::kConseilComparaison, "R1*R2"},
        {"R1*2.", "5", std::string(E::kNombreMalEcrit) + "2.", E::kConseilNombre, "R1*2.5"},
        {"R1+", "R2", std::string(E::kOperateurEnFin) + "R1+", E::kConseilOperateurSeul, "R1+R2"},
        {"R1/", "R2", E::kDenominateurVide, E::kConseilPartieVide, "(R1)/(R2)"},
        {"R1^2" + d + ".5", "\b\b*0.5", E::kPointApresPuissance, E::kConseilPoint, "(R1)^2*0.5"},
    };
    size_t n = Lignes().size();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        const std::string notation = "Pt" + std::to_string(n);
        bool vu = false;
        SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
            const QSize taille = dlg.size();
            Ecrire(dlg, QString::fromStdString(notation), "W", "");
            TouchesFormule(dlg, c.touches);
            if (&c == &cas.front()) {
                dlg.resize(700, taille.height());
                QApplication::processEvents();
            }
            const int avant = bips;
            QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
            EXPECT_EQ(bips, avant + 1);
            EXPECT_TRUE(dlg.isVisible());
            auto* l = dlg.StaticTextFormuleIllisible;
            EXPECT_TRUE(l->isVisible());
            EXPECT_EQ(l->text().toStdString(), c.cause + "\n" + c.conseil);
            // Where the student reads it: under the editor, above the buttons, all its
            // lines inside the label.
            EXPECT_GE(l->geometry().top(), dlg.canvasEditeurFormule->geometry().bottom() - 1);
            EXPECT_LE(l->geometry().bottom(), dlg.PushButtonOK->geometry().top());
            EXPECT_GE(l->height(), l->heightForWidth(l->width()));
            EXPECT_LE(dlg.PushButtonOK->geometry().bottom(), dlg.height());
            EXPECT_GE(dlg.canvasEditeurFormule->height(), 98);
            if (&c == &cas.front()) testsupport::GarderImage(dlg.grab(), "dialogue_edition_grandeur_conseil.png");
            dlg.TimerErreur_Action();
            EXPECT_TRUE(l->isVisible());
            // Said in a wide dialog, then narrowed: the message keeps its lines whole.
            const bool large = &c == &cas.front();
            if (large) {
                dlg.resize(taille.width(), dlg.height());
                QApplication::processEvents();
                EXPECT_EQ(l->width(), taille.width() - 40);
                EXPECT_GE(l->height(), l->heightForWidth(l->width()));
                EXPECT_LE(l->geometry().bottom(), dlg.PushButtonOK->geometry().top());
            }
            // Mended: the message goes at once, and the dialog is as it was.
            TouchesFormule(dlg, c.mende);
            EXPECT_FALSE(l->isVisible());
            if (!large) {
                EXPECT_EQ(dlg.size(), taille);
            }
            EXPECT_EQ(dlg.PushButtonOK->geometry().bottom(), dlg.height() - 21);
            vu = true;
            QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        EXPECT_TRUE(vu);
        ASSERT_EQ(Lignes().size(), ++n);
        EXPECT_EQ(Lignes().back(), notation + "=" + c.stocke + " W");
        EXPECT_EQ(Stockees(), Lignes());
    }
}

TEST_F(PanneauGrandeurs, RandomKeysInTheDialogStoreOnlyWhatTheEngineReads) {
    // Seeded walks of keys into the dialog, with OK now and then: a refusal always shows
    // its reason, and what the dialog stores is read by the algebra engine, as the
    // circuit will read it once switched on (its notations aside, which the circuit
    // checks).
    std::mt19937 alea(5252);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"R1", "R2", "R1", "R2", "2", "25", "2.5", "2e", ".", " ", "+", "-", "*",
                                              "/", "^", "(", ")", "[", "=", "\x1C", "\x1D", "\x1D", "\b"};
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(std::make_shared<CLitteral>("R1", 100, 10, 1), false);
    table->Ajouter(std::make_shared<CLitteral>("R2", 220, 10, 1), false);
    int acceptees = 0, refusees = 0;
    for (int essai = 0; essai < 60; ++essai) {
        const std::string notation = "Z" + std::to_string(essai);
        const size_t avant = Lignes().size();
        SurLeDialogue([&](DialogueEditionGrandeur& d) {
            Ecrire(d, QString::fromStdString(notation), "W", "");
            for (int tour = 0; tour < 10; ++tour) {
                const int n = 1 + tirer(3);
                for (int k = 0; k < n; ++k) TouchesFormule(d, touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))]);
                QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
                if (!d.isVisible()) return;
                ++refusees;
                const bool dit = (d.StaticTextFormuleIllisible->isVisible() && !d.StaticTextFormuleIllisible->text().isEmpty()) ||
                                 d.StaticTextFormuleNonDefinie->isVisible();
                EXPECT_TRUE(dit) << d.canvasEditeurFormule->TexteFormule();
            }
            QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        if (Lignes().size() == avant) continue;
        ++acceptees;
        const std::string texte = panneau->DonneesGrandeur().back()->texteFormule;
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
        CDescriptifFormuleLitteralCompose lu(CLitteralCompose(notation, texte, "W"));
        ModuleExpAlg::FinUtilisationCExpAlg();
        // The notations are the circuit's to check: here R1 and R2 only are defined.
        if (lu.msgErreur != "The formula of " + notation + " contains an undefined notation") {
            EXPECT_EQ(lu.msgErreur, "") << texte;
        }
    }
    EXPECT_GT(acceptees, 5);
    EXPECT_GT(refusees, 20);
}

TEST_F(PanneauGrandeurs, EveryRedTextOfTheDialogGoesWhenItsCauseEnds) {
    bool vu = false;
    SurLeDialogue([&](DialogueEditionGrandeur& d) {
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextNotationNonDefinie->isVisible());
        QTest::keyClicks(d.EditFieldNotation, "Pt");
        EXPECT_FALSE(d.StaticTextNotationNonDefinie->isVisible());
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextFormuleNonDefinie->isVisible());
        d.canvasEditeurFormule->setFocus();
        QTest::keyClicks(d.canvasEditeurFormule, "R1*R2+R1");
        EXPECT_FALSE(d.StaticTextFormuleNonDefinie->isVisible());
        d.canvasEditeurFormule->SetLargeurMaximumFormule(30);
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_TRUE(d.StaticTextFormuleTropLongue->isVisible());
        for (int k = 0; k < 7; ++k) QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Backspace);
        EXPECT_FALSE(d.StaticTextFormuleTropLongue->isVisible());
        vu = true;
        QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    EXPECT_TRUE(vu);
}

TEST_F(PanneauGrandeurs, ARefusedEditLeavesTheLineAsStored) {
    panneau->grab();
    // Double click on Q, rename it to P (in use): refused.
    QTest::qWait(400);
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    SurLeDialogue([](DialogueEditionGrandeur& d) {
        EXPECT_EQ(d.EditFieldNotation->text().toStdString(), "Q");
        EXPECT_EQ(d.canvasEditeurFormule->TexteFormule(), "R1+R2");
        Ecrire(d, "P", "A", "R1-R2");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    QApplication::processEvents();
    ASSERT_FALSE(pilote.messages.empty());
    EXPECT_EQ(pilote.messages.back(), "P : this notation is already in use.");
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Q=R1+R2 V"}));
    EXPECT_EQ(Stockees(), Lignes());
    EXPECT_EQ(panneau->IndexGrandeurSelectionnee(), 0);
    // A good edit is stored and shown.
    QTest::qWait(400);
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    SurLeDialogue([](DialogueEditionGrandeur& d) {
        Ecrire(d, "Qa", "V", "R1-R2");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    QApplication::processEvents();
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Qa=R1-R2 V"}));
    EXPECT_EQ(Stockees(), Lignes());
}

TEST_F(PanneauGrandeurs, ADefinitionIsListedAsItIsDrawnAndRead) {
    // With a source E1 and a resistor R1 drawn: definitions typed in the dialog are
    // stored as the editor writes them, listed as the editor drew them (a number's
    // signed exponent in its number, an exponent apart from the notation after it, the
    // minus of R1-2 an operator) and read by the formula-text reader as drawn; opened
    // again, the dialog's editor draws them the same.
    dessin_test::Dessin dessin(*schema);
    const std::string e = dessin.Dipole("CSourceTension", 0, 1)->GetLitteral()->Notation();
    const std::string r = dessin.Dipole("CResistance", 1, 0)->GetLitteral()->Notation();
    dessin.Masse(0);
    dessin.Construire();
    ASSERT_EQ(e, "E1");
    ASSERT_EQ(r, "R1");
    const double E = 3, R = 7;
    struct Cas {
        std::string notation, touches, stocke, liste, editeur;
        double valeur;
    };
    const std::vector<Cas> cas = {
        {"W", "2E-1*E1", "2E-1*E1", "W = 2E-1 \u00D7 E_1", "2E-1 \u00D7 E_1", 0.2 * E},
        {"XC", "4.7E+2*E1", "4.7E+2*E1", "XC = 4.7E+2 \u00D7 E_1", "4.7E+2 \u00D7 E_1", 470 * E},
        {"Z", "2.5e-1R1", "2.5e-1R1", "Z = 2.5e-1R_1", "2.5e-1R_1", 0.25 * R},
        {"Y", "R1^2\x1D" "E1", "(R1)^2 E1", "Y = (R_1)'2~E_1", "P{(R_1)|'2}~E_1", R * R * E},
        {"V", "R1-2", "R1-2", "V = R_1 \u2212 2", "R_1 \u2212 2", R - 2},
    };
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(std::make_shared<CLitteral>("E1", E), false);
    table->Ajouter(std::make_shared<CLitteral>("R1", R), false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        const size_t avant = Lignes().size();
        SurLeDialogue([&](DialogueEditionGrandeur& d) {
            Ecrire(d, QString::fromStdString(c.notation), "V", "");
            TouchesFormule(d, c.touches);
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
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
    panneau->grab();
    testsupport::GarderImage(panneau->grab(), "conteneur_grandeurs_exposant_signe.png");
    // Opened again: the dialog's editor reads the stored text as it was drawn.
    for (size_t k = 0; k < cas.size(); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(c.notation);
        const int ligne = static_cast<int>(Lignes().size() - cas.size() + k + 1);
        std::string vu;
        QTest::qWait(400);
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(ligne));
        SurLeDialogue([&](DialogueEditionGrandeur& d) {
            vu = dessin_lu::Lecture(*d.canvasEditeurFormule->Editeur()->formule);
            QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        });
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(ligne));
        QApplication::processEvents();
        EXPECT_EQ(vu, c.editeur);
    }
}



// The typeset definitions hold every glyph they draw, a fraction bar and a glyph at
// either end included: their pictures cut nothing, and in the panel's picture each
// stands whole, apart from the others.
TEST_F(PanneauGrandeurs, DefinitionsArePicturedWhole) {
    ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(Donnees("Jf", "R1/R2", "").get()));
    ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(Donnees("If", "R1*R2/(R1+R2)", "").get()));
    delete panneau;
    editeur = std::make_shared<CEditeurGrandeur>(schema);
    panneau = dynamic_cast<ConteneurEditeurGrandeur*>(editeur->NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    panneau->resize(330, 167);
    panneau->show();
    QApplication::processEvents();
    panneau->grab();
    const auto& d = panneau->DonneesGrandeur();
    ASSERT_EQ(d.size(), 4u);
    double bas = 0;
    for (const auto& x : d) {
        SCOPED_TRACE(x->notation);
        ASSERT_TRUE(x->elementFormule2D);
        EXPECT_TRUE(encre_test::ElementTientSonDessin(*x->elementFormule2D));
        // One under the other, 6 pixels from the left.
        EXPECT_EQ(x->elementFormule2D->Gauche(), 6);
        EXPECT_GE(x->elementFormule2D->Haut(), bas + 6);
        bas = x->elementFormule2D->Haut() + x->elementFormule2D->Hauteur();
    }
}

// A rename that the controller passes on: the stored lines read as the schema now
// holds them, a line the schema refused keeps its notation and follows in its formula,
// whole names only, and the selected line stays selected.
TEST_F(PanneauGrandeurs, TheListFollowsARename) {
    SurLeDialogue([&](DialogueEditionGrandeur& d) {
        Ecrire(d, "Q", "V", "P*3+P2");   // Q is taken: refused, and listed
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    Cliquer(panneau->boutonAjouterGrandeur);
    QApplication::processEvents();
    ASSERT_EQ(Lignes(), (std::vector<std::string>{"P=R1*R2 W", "Q=R1+R2 V", "Q=P*3+P2 V"}));
    ASSERT_EQ(panneau->DonneesGrandeur()[2]->IDdefinition, 0);
    QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(2));
    ASSERT_EQ(panneau->IndexGrandeurSelectionnee(), 2);
    // P renamed in its own line; Q then names it, through the schema.
    auto q = schema->DonneesGrandeursDefinies()[1];
    q->texteFormule = "P+R2";
    ASSERT_TRUE(schema->ModifierDefinitionGrandeur(q.get()));
    auto p = schema->DonneesGrandeursDefinies()[0];
    p->notation = "Pa";
    ASSERT_TRUE(schema->ModifierDefinitionGrandeur(p.get()));
    editeur->NotationModifiee("P", "Pa");
    EXPECT_EQ(Stockees(), (std::vector<std::string>{"Pa=R1*R2 W", "Q=Pa+R2 V"}));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"Pa=R1*R2 W", "Q=Pa+R2 V", "Q=Pa*3+P2 V"}));
    for (const auto& d : panneau->DonneesGrandeur()) {
        ASSERT_TRUE(d->elementFormule2D);
        auto attendu = CDonneesGrandeur::gCreateurFormule2D(d->notation, d->texteFormule);
        ASSERT_TRUE(attendu);
        EXPECT_EQ(solution_test::Caracteres(*d->elementFormule2D), solution_test::Caracteres(*attendu)) << d->texteFormule;
    }
    EXPECT_EQ(panneau->IndexGrandeurSelectionnee(), 2);
    EXPECT_TRUE(panneau->DonneesGrandeur()[1]->elementFormule2D->EstSelectionne());
}

TEST_F(PanneauGrandeurs, FunctionsAndRootsAreListedAsTheDialogDrawsThem) {
    // With a source E1 and a resistor R1: a function typed before "/" is the numerator
    // whole, in the dialog and in the list, and a root typed with Alt+R is drawn with
    // its sign in both, as the Solution draws it; the engine reads the stored text as
    // drawn, and the dialog opened again draws the definition as it is listed.
    dessin_test::Dessin dessin(*schema);
    const std::string e = dessin.Dipole("CSourceTension", 0, 1)->GetLitteral()->Notation();
    const std::string r = dessin.Dipole("CResistance", 1, 0)->GetLitteral()->Notation();
    dessin.Masse(0);
    dessin.Construire();
    ASSERT_EQ(e, "E1");
    ASSERT_EQ(r, "R1");
    const double E = 3, R = 7;
    const std::string d = "\x1D", racine = "\u00AE";
    struct Cas {
        std::string notation, touches, stocke, dialogue, liste;
        double valeur;
    };
    const std::vector<Cas> cas = {
        {"L", "20*ln(R1/E1" + d + ")/ln(10)", "20*(ln((R1)/(E1)))/(ln(10))", "20 \u00D7 F{ln(F{R_1|E_1})|ln(10)}",
         "L = 20 \u00D7 F{ln(F{R_1|E_1})|ln(10)}", 20 * std::log(R / E) / std::log(10)},
        {"S", racine + "R1/E1", "sqrt((R1)/(E1))", "R{F{R_1|E_1}}", "S = R{F{R_1|E_1}}", std::sqrt(R / E)},
        {"T", "E1*" + racine + "R1", "E1*sqrt(R1)", "E_1 \u00D7 R{R_1}", "T = E_1 \u00D7 R{R_1}", E * std::sqrt(R)},
        {"X", "exp(R1/E1" + d + ")^2" + d + "/E1", "((exp((R1)/(E1)))^2)/(E1)", "F{(exp(F{R_1|E_1}))'2|E_1}",
         "X = F{(exp(F{R_1|E_1}))'2|E_1}", std::exp(2 * R / E) / E},
    };
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(std::make_shared<CLitteral>("E1", E), false);
    table->Ajouter(std::make_shared<CLitteral>("R1", R), false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        const size_t avant = Lignes().size();
        std::string dialogue;
        SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
            Ecrire(dlg, QString::fromStdString(c.notation), "", "");
            TouchesFormule(dlg, c.touches);
            dialogue = dessin_lu::LecturePlane(*dlg.canvasEditeurFormule->Editeur()->formule->Representation2D());
            if (&c == &cas.front()) testsupport::GarderImage(dlg.grab(), "dialogue_edition_grandeur_fonction.png");
            QTest::mouseClick(dlg.PushButtonOK, Qt::LeftButton);
        });
        Cliquer(panneau->boutonAjouterGrandeur);
        QApplication::processEvents();
        ASSERT_EQ(Lignes().size(), avant + 1);
        EXPECT_EQ(dialogue, c.dialogue);
        const auto& donnees = *panneau->DonneesGrandeur().back();
        EXPECT_EQ(donnees.texteFormule, c.stocke);
        EXPECT_NE(donnees.IDdefinition, 0) << donnees.msgErreur;
        ASSERT_TRUE(donnees.elementFormule2D);
        EXPECT_EQ(dessin_lu::LecturePlane(*donnees.elementFormule2D->GetRep2D()), c.liste);
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
        PExpAlg lu = ModuleExpAlg::ExpTexte(donnees.texteFormule);
        ASSERT_TRUE(lu) << ModuleExpAlg::errExp;
        EXPECT_NEAR(lu->ValeurNumerique(), c.valeur, 1e-9 * std::abs(c.valeur));
        ModuleExpAlg::FinUtilisationCExpAlg();
    }
    panneau->resize(330, 360);
    QApplication::processEvents();
    testsupport::GarderImage(panneau->grab(), "conteneur_grandeurs_fonctions.png");
    // Read from the schema as the panel opens, and opened again in the dialog: the same.
    delete panneau;
    editeur = std::make_shared<CEditeurGrandeur>(schema);
    panneau = dynamic_cast<ConteneurEditeurGrandeur*>(editeur->NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    panneau->resize(330, 240);
    panneau->show();
    QApplication::processEvents();
    for (size_t k = 0; k < cas.size(); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(c.notation);
        const int ligne = static_cast<int>(Lignes().size() - cas.size() + k + 1);
        const auto& donnees = *panneau->DonneesGrandeur()[static_cast<size_t>(ligne - 1)];
        ASSERT_EQ(donnees.notation, c.notation);
        EXPECT_EQ(dessin_lu::LecturePlane(*donnees.elementFormule2D->GetRep2D()), c.liste);
        std::string vu;
        QTest::qWait(400);
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(ligne));
        SurLeDialogue([&](DialogueEditionGrandeur& dlg) {
            vu = dessin_lu::LecturePlane(*dlg.canvasEditeurFormule->Editeur()->formule->Representation2D());
            QTest::mouseClick(dlg.PushButtonAnnuler, Qt::LeftButton);
        });
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, Centre(ligne));
        QApplication::processEvents();
        EXPECT_EQ(c.notation + " = " + vu, c.liste);
    }
}
