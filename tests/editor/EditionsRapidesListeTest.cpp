// Quick edits in the component list, as a hurried student makes them: a seeded random
// walk of cell editors opened on rows selected or not (a double-click, a click that
// selects the row then a click on the selected row, F2), on cells editable or not,
// texts typed over them, often at once on the keyboard (renames that share, follow or
// are refused, values with more digits than the list shows, the text a cell shows),
// and edits ended every way (Return, Enter, Tab, Backtab, Escape, a click on another
// cell, a click on the canvas, the list rebuilt while the editor is open), with or
// without the events in between handled. After each step: a double-click edited the
// cell double-clicked at once, a click on the selected row the cell clicked, a cell
// with nothing editable opened no editor, the canvas selected the component of the row
// clicked, the view never met an editor that was not its own (a Qt message handler
// fails on the warnings that say so), no internal check was reached, every row shows
// its component's line, and every value is the one held before or the decimal typed
// into its cell, to the last digit: a text left as shown keeps the value it shows
// rounded.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "editor/CListBoxNomenclature.h"

using namespace editeur_test;

namespace {

// The warnings of the item views about an editor they were handed but do not own.
std::vector<std::string> gAvertissements;
QtMessageHandler gAncienGestionnaire = nullptr;
void Gestionnaire(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    const std::string t = texte.toStdString();
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (t.find("QAbstractItemView") != std::string::npos || t.find("editor") != std::string::npos))
        gAvertissements.push_back(t);
    if (gAncienGestionnaire) gAncienGestionnaire(type, contexte, texte);
}

// Value texts with their decimal oracle (the digits and the decade the prefix or unit
// typed gives); nullptr where the text is no value of any kind.
struct Texte {
    const char* texte;
    const char* oracle;
};
const Texte kValeurs[] = {
    {"1.9375k", "1.9375e3"},  {"2.71875m", "2.71875e-3"}, {"4.6875V", "4.6875"},   {"0.6875V", "0.6875"},
    {"-1.0625V", "-1.0625"},  {"12.0625k", "12.0625e3"},  {"0.4375A", "0.4375"},   {"3.03125mA", "3.03125e-3"},
    {"-5k", "-5e3"},          {"abc", nullptr},           {"1e308", nullptr},      {"", nullptr},
};
const char* const kNotations[] = {"R1", "R2", "E1", "U1", "Xa", "Xb", "xa", "sqrt", "1R", "f", "VsatH", "Vd",
                                  "R 1", "Ub", "D1", "k1", "E2", "Zz9"};

// The value cells of a row: (notation column, value column) of each literal shown.
std::vector<std::pair<int, int>> CellulesValeur(const std::string& classe) {
    if (classe == "CDiode") return {{3, 4}};
    if (classe == "CSourceTensionSinus" || classe == "CSourceCourantSinus") return {{3, 4}};
    if (classe == "CResistance" || classe == "CSourceTension" || classe == "CSourceCourant" ||
        classe == "CCondensateur" || classe == "CInductance" || classe == "CSourceTensionCommandee" ||
        classe == "CSourceTensionCommandeeSinus")
        return {{2, 3}};
    return {};
}

class EditionsRapidesListe : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        gAvertissements.clear();
        gAncienGestionnaire = qInstallMessageHandler(Gestionnaire);
    }
    void TearDown() override {
        qInstallMessageHandler(gAncienGestionnaire);
        gAncienGestionnaire = nullptr;
        CanvasFixture::TearDown();
    }
    void Inserer(const std::string& classe, int x, int y) {
        auto b = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema(classe));
        ASSERT_NE(b, nullptr) << classe;
        b->DeplacerALaPosition(CPosition(x, y));
        ASSERT_TRUE(schema->InsertionElement(b)) << classe;
    }
    void Ouvrir(bool ac) {
        if (ac) {
            schema = std::make_shared<CSchemaAC>();
            canvas->Event_Open(schema);
            palette->MAJRegimeFonctionnement(1);
        }
        liste = new CListBoxNomenclature(fenetre.get());
        liste->setGeometry(70, 600, 800, 100);
        liste->show();
        liste->Event_Open(schema);
        liste->SetCanvasSchema(canvas);
        canvas->SetListBoxNomenclature(liste);
        liste->montrerMenu = [](QMenu&) { return std::string(); };
        const std::vector<std::string> classes =
            ac ? std::vector<std::string>{"CSourceTensionSinus", "CResistance", "CResistance", "CCondensateur",
                                          "CInductance", "CVoltmetreSinus", "CSourceTensionCommandeeSinus"}
               : std::vector<std::string>{"CSourceTension", "CResistance", "CResistance", "CResistance", "CVoltmetre",
                                          "CSourceTensionCommandee", "CDiode", "CSourceCourant"};
        for (size_t k = 0; k < classes.size(); ++k) Inserer(classes[k], 12 + 14 * static_cast<int>(k % 4), 12 + 12 * static_cast<int>(k / 4));
        liste->MAJAffichage();
        // A value with more digits than the list shows, on every value cell.
        for (int r = 0; r < liste->rowCount(); ++r)
            for (auto [n, v] : CellulesValeur(liste->TexteCellule(r, 1)))
                if (auto l = schema->GetLitteralDeNotation(liste->TexteCellule(r, n))) l->valeur *= 1.0078125;
        schema->GetNomenclature(liste)->MiseAJourComplete(*Elements());
        liste->MAJAffichage();
        // The list laid out as the user sees it (its scroll bar shown).
        QApplication::processEvents();
        Releve();
    }
    int Tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }

    // The literals of the value cells, and the value each holds.
    std::map<std::shared_ptr<CLitteral>, double> Valeurs() const {
        std::map<std::shared_ptr<CLitteral>, double> r;
        for (int i = 0; i < liste->rowCount(); ++i) {
            const auto champs = platform::Split(schema->GetNomenclature(liste)->ProprietesElement(i), "\t");
            for (auto [n, v] : CellulesValeur(champs[1]))
                if (auto l = schema->GetLitteralDeNotation(champs[static_cast<size_t>(n)])) r[l] = l->valeur;
        }
        return r;
    }
    void Releve() {
        for (const auto& [l, v] : Valeurs()) tenues[l] = v;
    }
    // Each value is the one held, or the decimal last typed into a cell of its literal;
    // a literal that a rename made is the copy of a literal held.
    void VerifierValeurs() {
        for (const auto& [l, v] : Valeurs()) {
            auto t = tenues.find(l);
            if (t == tenues.end()) {
                bool copie = false;
                for (const auto& [autre, w] : tenues) copie = copie || (w == v && autre->grandeur == l->grandeur);
                ASSERT_TRUE(copie) << l->Notation() << " = " << v << ", a value held by none";
                tenues[l] = v;
                continue;
            }
            if (v == t->second) continue;
            auto p = tapees.find(l);
            ASSERT_TRUE(p != tapees.end()) << l->Notation() << ": " << t->second << " became " << v;
            ASSERT_EQ(v, p->second) << l->Notation() << ": " << t->second << " became " << v;
            t->second = v;
            ++acceptees;
        }
    }

    // The cell editor open, if any (an editor the view let go is hidden at once).
    QLineEdit* Editeur() const {
        for (QLineEdit* e : liste->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // The centre of a cell, the list scrolled first to show it as the user would.
    QPoint CentreCellule(int r, int c) const {
        liste->scrollToItem(liste->item(r, c));
        return liste->visualItemRect(liste->item(r, c)).center();
    }
    // A cell that can be edited, mostly; on a row not selected half of the time.
    std::pair<int, int> Cellule() {
        const auto vues = liste->selectionModel()->selectedRows();
        const int choisie = vues.isEmpty() ? -1 : vues.first().row();
        int r = Tirer(liste->rowCount());
        if (choisie >= 0 && Tirer(2) == 0) r = choisie;
        else if (r == choisie) r = (r + 1) % liste->rowCount();
        std::vector<int> editables;
        for (int c = 2; c < liste->columnCount(); ++c)
            if (Editable(r, c)) editables.push_back(c);
        if (editables.empty() || Tirer(8) == 0) return {r, 2 + Tirer(8)};
        return {r, editables[static_cast<size_t>(Tirer(static_cast<int>(editables.size())))]};
    }
    bool Editable(int r, int c) const { return liste->item(r, c) && (liste->item(r, c)->flags() & Qt::ItemIsEditable); }
    // The editor open is the cell's, and it has the keyboard.
    void EditeurDe(int r, int c) {
        QLineEdit* e = Editeur();
        ASSERT_NE(e, nullptr) << "no editor on " << r << "," << c;
        EXPECT_EQ(liste->indexAt(e->geometry().center()), liste->model()->index(r, c));
        EXPECT_EQ(QApplication::focusWidget(), e);
    }
    // The canvas selects the component of the row the list shows selected, alone.
    bool Accordees() const {
        const auto vues = liste->selectionModel()->selectedRows();
        auto selection = schema->ElementsSelectionnes();
        return vues.size() == 1 && selection->Count() == 1 &&
               selection->ElementNumero(1)->ID() == std::stoi(liste->TexteCellule(vues.first().row(), 0));
    }
    // After a click or a double-click on a row: the canvas selects that row's component
    // alone, and the list shows that row selected (checked when they agreed before the
    // gesture; a row selected with the keys, as a Tab at a row's end does, selects its
    // component as well).
    void SelectionsAccordees(int r) {
        if (!accordAvant) return;
        const auto vues = liste->selectionModel()->selectedRows();
        ASSERT_EQ(vues.size(), 1) << action;
        EXPECT_EQ(vues.first().row(), r) << action;
        EXPECT_EQ(liste->RangeeSelectionnee(), r);
        auto selection = schema->ElementsSelectionnes();
        ASSERT_EQ(selection->Count(), 1);
        EXPECT_EQ(selection->ElementNumero(1)->ID(), std::stoi(liste->TexteCellule(r, 0))) << action;
    }

    // Opens an editor as the user does. `auClavier`: the text follows at once on the
    // keyboard (to the widget that has it), as a hurried user types after a double-click
    // or a click on the selected row.
    void OuvrirEditeur() {
        const auto [r, c] = Cellule();
        cellule = {r, c};
        auClavier = false;
        const bool editable = Editable(r, c);
        const int geste = Tirer(3);
        const auto vues = liste->selectionModel()->selectedRows();
        accordAvant = vues.isEmpty() || vues.first().row() != r || Accordees();
        action = "gesture " + std::to_string(geste) + " on " + std::to_string(r) + "," + std::to_string(c) +
                 ", row selected before: " + std::to_string(vues.isEmpty() ? -1 : vues.first().row());
        switch (geste) {
        case 0:
            // The double-clicked cell is edited at once, its row selected before or not
            // (the window's events: a press, its release, the double-click, its release).
            QTest::mouseDClick(fenetre->windowHandle(), Qt::LeftButton, {},
                               liste->viewport()->mapTo(fenetre.get(), CentreCellule(r, c)));
            if (editable) {
                ASSERT_NO_FATAL_FAILURE(EditeurDe(r, c));
                auClavier = true;
            } else {
                ASSERT_EQ(Editeur(), nullptr);
            }
            ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(r));
            break;
        case 1:
            // A click that selects the row, another on the selected row: the list's own
            // editing starts after the double-click interval, or at the first key.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CentreCellule(r, c));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CentreCellule(r, c));
            ASSERT_EQ(Editeur(), nullptr);
            ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(r));
            if (Tirer(8) == 0) {
                if (editable) {
                    (void)QTest::qWaitFor([this] { return Editeur() != nullptr; }, 10000);
                    ASSERT_NO_FATAL_FAILURE(EditeurDe(r, c));
                } else {
                    QTest::qWait(QApplication::doubleClickInterval() + 100);
                    ASSERT_EQ(Editeur(), nullptr);
                }
            } else {
                auClavier = editable;
            }
            break;
        default:
            liste->setFocus();
            liste->setCurrentCell(r, c, QItemSelectionModel::NoUpdate);
            QTest::keyClick(liste, Qt::Key_F2);
            if (editable) ASSERT_NO_FATAL_FAILURE(EditeurDe(r, c));
            else ASSERT_EQ(Editeur(), nullptr);
            break;
        }
    }
    // Types into the editor open (e), or at once on the keyboard.
    void Saisir(QLineEdit* e) {
        int r = cellule.first, c = cellule.second;
        if (e != nullptr && !auClavier) {
            // The cell of the editor open (the walk's last edit may have left it on
            // another cell than the last asked for).
            const QModelIndex index = liste->indexAt(e->geometry().center());
            if (!index.isValid()) return;
            r = index.row();
            c = index.column();
        }
        std::string texte;
        const std::string classe = r < liste->rowCount() ? liste->TexteCellule(r, 1) : std::string();
        std::optional<std::pair<int, int>> valeur;
        for (auto nv : CellulesValeur(classe))
            if (nv.second == c) valeur = nv;
        if (valeur && Tirer(3) == 0) {
            texte = liste->TexteCellule(r, c);   // the text shown, given back
        } else if (valeur && Tirer(3) != 0) {
            const Texte& t = kValeurs[Tirer(static_cast<int>(std::size(kValeurs)))];
            texte = t.texte;
            if (t.oracle != nullptr)
                if (auto l = schema->GetLitteralDeNotation(liste->TexteCellule(r, valeur->first)))
                    tapees[l] = std::strtod(t.oracle, nullptr);
        } else {
            texte = kNotations[Tirer(static_cast<int>(std::size(kNotations)))];
        }
        if (auClavier) {
            // The cell's text, selected when its editor opens, is replaced by the keys.
            QTest::keyClicks(nullptr, QString::fromStdString(texte));
            if (!texte.empty()) {
                ASSERT_NO_FATAL_FAILURE(EditeurDe(r, c)) << action << " then typed \"" << texte << "\"";
            }
        } else {
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QString::fromStdString(texte));
        }
        action += " typed \"" + texte + "\" in " + std::to_string(r) + "," + std::to_string(c);
    }
    void Terminer(QLineEdit* e) {
        switch (Tirer(9)) {
        case 0: case 1: QTest::keyClick(e, Qt::Key_Return); break;
        case 2: QTest::keyClick(e, Qt::Key_Enter); break;
        case 3: QTest::keyClick(e, Qt::Key_Tab); break;
        case 4: QTest::keyClick(e, Qt::Key_Backtab); break;
        case 5: QTest::keyClick(e, Qt::Key_Escape); break;
        case 6: {
            const auto [r, c] = Cellule();
            if (liste->item(r, c)) QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, CentreCellule(r, c));
            break;
        }
        case 7: QTest::mouseClick(canvas, Qt::LeftButton, {}, Pixel(2 + Tirer(50), 2 + Tirer(40))); break;
        default: liste->MAJAffichage(); break;   // a refresh from elsewhere, the editor open
        }
    }

    void Pas() {
        action.clear();
        auClavier = false;
        if (Editeur() == nullptr) {
            tapees.clear();
            OuvrirEditeur();
            action = "opened " + std::to_string(cellule.first) + "," + std::to_string(cellule.second);
            if (HasFatalFailure()) return;
            if (!auClavier && Tirer(2) == 0) QApplication::processEvents();
        }
        QLineEdit* e = Editeur();
        if (e != nullptr || auClavier) {
            Saisir(e);
            if (HasFatalFailure()) return;
            e = Editeur();
            if (e != nullptr && Tirer(6) != 0) Terminer(e);
            ++editions;
        }
        if (Tirer(3) != 0) QApplication::processEvents();
    }

    void Marcher(unsigned graine, int pas) {
        if (const char* autre = std::getenv("ZANDRUP_GRAINE")) graine += static_cast<unsigned>(std::atoi(autre));
        gen.seed(graine);
        testsupport::PiloteInstalle pilote;
        for (int k = 0; k < pas; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            try {
                ASSERT_NO_FATAL_FAILURE(Pas()) << action;
            } catch (const AssertionEchouee& e) {
                FAIL() << "internal check " << e.Code() << " reached at step " << k << ": " << action;
            }
            ASSERT_TRUE(gAvertissements.empty()) << gAvertissements.front() << " after: " << action;
            ASSERT_EQ(schema->TestConformite(), "aucune erreur") << action;
            ASSERT_EQ(liste->TestConformiteSchema(), "aucune erreur") << action;
            ASSERT_NO_FATAL_FAILURE(VerifierValeurs()) << action;
        }
        // The walk's last editor ended, its edit handled.
        if (QLineEdit* e = Editeur()) QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(gAvertissements.empty());
        ASSERT_NO_FATAL_FAILURE(VerifierValeurs());
        EXPECT_GE(editions, pas / 3);
        EXPECT_GE(acceptees, 5);
    }

    CListBoxNomenclature* liste = nullptr;
    std::mt19937 gen;
    std::pair<int, int> cellule{0, 2};
    bool auClavier = false;
    bool accordAvant = true;
    std::map<std::shared_ptr<CLitteral>, double> tenues;
    std::map<std::shared_ptr<CLitteral>, double> tapees;
    int editions = 0;
    int acceptees = 0;
    std::string action;
};

} // namespace

TEST_F(EditionsRapidesListe, QuickEditsInDC) {
    Ouvrir(false);
    Marcher(41, 600);
}

TEST_F(EditionsRapidesListe, QuickEditsInAC) {
    Ouvrir(true);
    Marcher(42, 600);
}
