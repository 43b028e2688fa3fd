// A component renamed in the window's component list as a hurried student renames it:
// a click on the name of the selected row, then the new name typed at once, its
// capitals with Shift pressed as the keyboard reports it. The rename is taken, the
// list and the canvas show the renamed component, and the file saved then opened again
// holds it and switches on with the values it had.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <string>

#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"

using namespace fenetre_test;

namespace {

class RenommageClavierFenetre : public FenetreInstrumentsTest {
protected:
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    int Rangee(const std::string& notation) const {
        CListBoxNomenclature* l = Liste();
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->TexteCellule(r, 2) == notation) return r;
        return -1;
    }
    // A click on a cell where the window system reports it.
    void Clic(int r, int c) {
        CListBoxNomenclature* l = Liste();
        const QPoint p = l->viewport()->mapTo(fenetre, l->visualRect(l->model()->index(r, c)).center());
        QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {}, p);
    }
    double Valeur(const std::string& notation) const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(notation);
        return l ? l->valeur : std::nan("");
    }
    double Valeur(const std::shared_ptr<CBloc>& b) const { return b->GetLitteral()->valeur; }
    // A value cell of the block's row edited: its editor, everything selected, the text, Return.
    void TaperValeur(const std::shared_ptr<CBloc>& b, const std::string& texte) {
        CListBoxNomenclature* l = Liste();
        const int rangee = pilote->Schema().GetNomenclature(l)->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        l->editItem(l->item(rangee, 3));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(l->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(texte));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The canvas selects the component of the row shown selected, alone.
    bool Accordees(const std::string& notation) const {
        CListBoxNomenclature* l = Liste();
        const auto vues = l->selectionModel()->selectedRows();
        auto selection = pilote->Schema().ElementsSelectionnes();
        return vues.size() == 1 && l->TexteCellule(vues.first().row(), 2) == notation && selection->Count() == 1 &&
               std::to_string(selection->ElementNumero(1)->ID()) == l->TexteCellule(vues.first().row(), 0);
    }
};

} // namespace

TEST_F(RenommageClavierFenetre, ANameWithCapitalsTypedAtOnceIsSavedAndSwitchesOnAsLeft) {
    std::shared_ptr<CBloc> E, R1, R2, U;
    {
        // E, R1 and R2 in series to the ground, the voltmeter U across R2.
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        U = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
    }
    Liste()->MAJAffichage();
    // The values typed in their cells (the resistances in kΩ).
    for (auto [b, v] : {std::pair{R1, "3"}, std::pair{R2, "1"}}) {
        ASSERT_NO_FATAL_FAILURE(TaperValeur(b, v));
    }
    ASSERT_EQ(Valeur(R1), 3000);
    ASSERT_EQ(Valeur(R2), 1000);
    const std::string nE = E->GetLitteral()->Notation(), nR1 = R1->GetLitteral()->Notation(), nR2 = R2->GetLitteral()->Notation(),
                      nU = U->GetLitteral()->Notation();
    const double e = Valeur(E), r1 = Valeur(R1), r2 = Valeur(R2);
    // Independent of the solve: the divider's closed form.
    const double u = e * r2 / (r1 + r2);
    ASSERT_GT(e, 0);
    Allumer();
    ASSERT_NEAR(Valeur(nU), u, 1e-9 * std::abs(u));

    QApplication::setActiveWindow(fenetre);
    ASSERT_NE(nR1, "RA");
    const int rangee = Rangee(nR1);
    ASSERT_GE(rangee, 0);
    Clic(rangee, 2);
    ASSERT_TRUE(Accordees(nR1));
    Clic(rangee, 2);
    // Shift pressed, R with Shift held, Shift released; the same for A.
    QTest::keyClick(fenetre->windowHandle(), 'R', Qt::ShiftModifier);
    QTest::keyClick(fenetre->windowHandle(), 'A', Qt::ShiftModifier);
    QTest::keyClick(fenetre->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(R1->GetLitteral()->Notation(), "RA");
    EXPECT_EQ(Liste()->TexteCellule(Rangee("RA"), 2), "RA");
    EXPECT_TRUE(Accordees("RA"));
    EXPECT_EQ(Liste()->TestConformiteSchema(), "aucune erreur");
    // The circuit stays on, with the value of the component renamed.
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_NEAR(Valeur("RA"), r1, 1e-12 * r1);
    EXPECT_NEAR(Valeur(nU), u, 1e-9 * std::abs(u));

    // Saved, a new document, the file opened again and switched on.
    fichiers = {Chemin("renomme_clavier.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    ASSERT_TRUE(pilote->Schema().SchemaVide());
    fichiers = {Chemin("renomme_clavier.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    Liste()->MAJAffichage();
    ASSERT_GE(Rangee("RA"), 0);
    EXPECT_EQ(Rangee(nR1), -1);   // the old name is gone
    for (const std::string& n : {nE, nR2}) EXPECT_GE(Rangee(n), 0) << n;
    EXPECT_EQ(Liste()->TestConformiteSchema(), "aucune erreur");
    Allumer();
    EXPECT_NEAR(Valeur("RA"), r1, 1e-12 * r1);
    EXPECT_NEAR(Valeur(nE), e, 1e-12 * e);
    EXPECT_NEAR(Valeur(nR2), r2, 1e-12 * r2);
    EXPECT_NEAR(Valeur(nU), u, 1e-9 * std::abs(u));
    EXPECT_TRUE(boites.empty());
}
