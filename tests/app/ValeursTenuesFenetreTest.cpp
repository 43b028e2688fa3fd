// A value typed in the component list with more digits than the list shows (1.9375 V
// shown "1.94 V") is held to its last digit through every later edit of the line that
// leaves its text as shown: the renaming of each notation of the line, of the element's
// own and of other elements, a quantity that a control follows, a unit chosen from the
// menu (which scales the value held, not the digits shown), the frequency of an AC
// circuit; and through saving, reopening and switching on. One case per element kind
// that carries values, in DC and in AC, each through the real list and its cell editor.
// The oracles are the typed decimals read by the C library; readings are checked against
// the circuits' closed forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"

using namespace fenetre_test;

namespace {

double Decimal(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// A reading against its closed form, to a relative 1e-12: far below what the digits a
// list shows would change.
::testing::AssertionResult Proche(double lu, double attendu) {
    if (std::fabs(lu - attendu) <= 1e-12 * std::fabs(attendu)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lu << " instead of " << attendu;
}

// The significant digits of a decimal text.
int Chiffres(const std::string& t) {
    int n = 0;
    bool debut = false;
    for (char ch : t) {
        if (ch == 'e') break;
        if (ch < '0' || ch > '9') continue;
        debut = debut || ch != '0';
        if (debut) ++n;
    }
    return n;
}

// A value typed into a cell: the element (by its place in the drawing), the column, the
// text typed and the decimal it stands for.
struct Saisie {
    int bloc;
    int colonne;
    const char* texte;
    const char* oracle;
};
// A unit chosen from a value's unit menu, and the value held then.
struct Unite {
    int bloc;
    int colonne;
    const char* choix;
    const char* oracle;
};
// The closed form of a reading from the values held (by the notations of the cells).
using Lecture = std::function<void(const std::function<double(int, int)>& valeur,
                                   const std::function<double(int, int)>& lu)>;

struct Cas {
    const char* nom;
    bool ac;
    std::function<std::vector<std::shared_ptr<CBloc>>(dessin_test::Dessin&)> dessiner;
    std::vector<Saisie> saisies;
    std::vector<std::pair<int, int>> notations;   // every notation cell renamed, in turn
    std::vector<Unite> unites;
    Lecture lecture;
    // Controlled sources: the control cell (column 4) of the first element given the
    // notation of the second, a meter.
    std::vector<std::pair<int, int>> commandes = {};
};

std::ostream& operator<<(std::ostream& o, const Cas& c) { return o << c.nom; }

using Blocs = std::vector<std::shared_ptr<CBloc>>;

const Cas kCas[] = {
    {"voltage source and resistors", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 2), d.Dipole("CResistance", 2, 0),
                 d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "1.9375", "1.9375"}, {1, 3, "4.6875k", "4.6875e3"}, {2, 3, "2.71875k", "2.71875e3"}},
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
     {{2, 4, "\u03A9", "2.71875"}, {1, 4, "M\u03A9", "4.6875e6"}},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(std::fabs(lu(3, 2)), v(0, 3) * v(2, 3) / (v(1, 3) + v(2, 3)))); }},
    {"current source", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceCourant", 0, 1), d.Dipole("CResistance", 1, 0), d.Dipole("CVoltmetre", 1, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "1.9375m", "1.9375e-3"}, {1, 3, "4.6875k", "4.6875e3"}},
     {{0, 2}, {1, 2}, {2, 2}},
     {{0, 4, "\u00B5A", "1.9375e-6"}},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(std::fabs(lu(2, 2)), v(0, 3) * v(1, 3))); }},
    {"diode", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 2), d.Dipole("CDiode", 2, 0),
                 d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "9.9375", "9.9375"}, {1, 3, "1.0625k", "1.0625e3"}, {2, 4, "0.6875V", "0.6875"}},
     {{2, 2}, {2, 3}, {0, 2}, {1, 2}, {3, 2}},
     {},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(std::fabs(lu(3, 2)), v(2, 4))); }},
    {"LED", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 2), d.Dipole("CLED", 2, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "9.9375", "9.9375"}, {2, 4, "1.6875V", "1.6875"}},
     {{2, 2}, {2, 3}, {1, 2}},
     {},
     nullptr},
    {"controlled voltage source", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 0), d.Dipole("CVoltmetre", 1, 0),
                 d.Dipole("CSourceTensionCommandee", 0, 2), d.Dipole("CResistance", 2, 0),
                 d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "1.9375", "1.9375"}, {3, 3, "2.71875", "2.71875"}, {1, 3, "4.6875k", "4.6875e3"}},
     // The voltmeter that the source's control names: renamed, the control follows.
     {{3, 2}, {2, 2}, {0, 2}, {5, 2}},
     {},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(std::fabs(lu(5, 2)), v(3, 3) * v(0, 3))); },
     {{3, 2}}},
    {"controlled current source", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 0), d.Dipole("CVoltmetre", 1, 0),
                 d.Dipole("CSourceCourantCommandee", 0, 2), d.Dipole("CResistance", 2, 0),
                 d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 3, "1.9375", "1.9375"}, {3, 3, "0.00271875", "2.71875e-3"}, {4, 3, "4.6875k", "4.6875e3"}},
     {{3, 2}, {2, 2}, {4, 2}, {5, 2}},
     {},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(std::fabs(lu(5, 2)), v(3, 3) * v(0, 3) * v(4, 3))); },
     {{3, 2}}},
    {"operational amplifier", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 2, 3), d.Dipole("CResistance", 3, 0),
                 d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         b.push_back(d.Tripole("CAmpliOp", 3, 1, 2));   // minus, plus, output
         return b;
     },
     {{0, 3, "0.4375", "0.4375"}, {1, 3, "2.71875k", "2.71875e3"}, {2, 3, "1.0625k", "1.0625e3"},
      {4, 4, "13.4375", "13.4375"}, {4, 7, "-12.8125", "-12.8125"}},
     {{4, 2}, {4, 3}, {4, 6}, {1, 2}, {3, 2}},
     {},
     [](auto v, auto lu) { EXPECT_TRUE(Proche(lu(3, 2), v(0, 3) * (1 + v(1, 3) / v(2, 3)))); }},
    {"transistor", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 1, 2), d.Dipole("CResistance", 2, 0),
                 d.Dipole("CResistance", 1, 3), d.Dipole("CResistance", 4, 0), d.Dipole("CVoltmetre", 3, 4)};
         d.Masse(0);
         b.push_back(d.Tripole("CTransistor", 2, 3, 4));   // base, collector, emitter
         return b;
     },
     {{0, 3, "12.0625", "12.0625"}, {1, 3, "47k", "47e3"}, {2, 3, "10k", "10e3"}, {3, 3, "4.7k", "4.7e3"},
      {4, 3, "1k", "1e3"}, {6, 5, "101.5625", "101.5625"}, {6, 7, "0.6875V", "0.6875"}},
     {{6, 2}, {6, 4}, {6, 6}, {5, 2}},
     {},
     nullptr},
    {"potentiometer", false,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTension", 0, 1), d.Dipole("CResistance", 2, 0), d.Dipole("CVoltmetre", 2, 0)};
         d.Masse(0);
         b.push_back(d.Tripole("CPotentiometre", 1, 2, 0));
         return b;
     },
     {{0, 3, "1.9375", "1.9375"}, {1, 3, "4.6875k", "4.6875e3"}, {3, 3, "2.71875k", "2.71875e3"},
      {3, 6, "0.3125", "0.3125"}},
     {{3, 2}, {3, 5}, {1, 2}, {2, 2}},
     {{3, 4, "\u03A9", "2.71875"}},
     nullptr},
    {"AC source, resistor, inductor, capacitor", true,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTensionSinus", 0, 1), d.Dipole("CResistance", 1, 2),
                 d.Dipole("CInductance", 2, 3), d.Dipole("CCondensateur", 3, 0), d.Dipole("CVoltmetreSinus", 3, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 4, "1.9375", "1.9375"}, {1, 3, "4.6875k", "4.6875e3"}, {2, 3, "2.71875m", "2.71875e-3"},
      {3, 3, "106.25n", "106.25e-9"}},
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
     {{3, 4, "\u00B5F", "106.25e-6"}, {0, 5, "mV", "1.9375e-3"}},
     nullptr},
    {"AC current source", true,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceCourantSinus", 0, 1), d.Dipole("CResistance", 1, 0),
                 d.Dipole("CVoltmetreSinus", 1, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 4, "1.9375m", "1.9375e-3"}, {1, 3, "4.6875k", "4.6875e3"}},
     {{0, 2}, {1, 2}, {2, 2}},
     {},
     nullptr},
    {"AC controlled sources", true,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTensionSinus", 0, 1), d.Dipole("CResistance", 1, 0),
                 d.Dipole("CVoltmetreSinus", 1, 0), d.Dipole("CSourceTensionCommandeeSinus", 0, 2),
                 d.Dipole("CResistance", 2, 0), d.Dipole("CSourceCourantCommandeeSinus", 0, 3),
                 d.Dipole("CResistance", 3, 0)};
         d.Masse(0);
         return b;
     },
     {{0, 4, "1.9375", "1.9375"}, {3, 3, "2.71875", "2.71875"}, {5, 3, "0.0046875", "4.6875e-3"},
      {4, 3, "1.0625k", "1.0625e3"}},
     {{3, 2}, {5, 2}, {2, 2}, {0, 2}},
     {},
     nullptr,
     {{3, 2}, {5, 2}}},
    {"AC linear amplifier", true,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTensionSinus", 0, 1), d.Dipole("CResistance", 2, 3), d.Dipole("CResistance", 3, 0),
                 d.Dipole("CVoltmetreSinus", 2, 0)};
         d.Masse(0);
         b.push_back(d.Tripole("CAmpliLineaire", 3, 1, 2));
         return b;
     },
     {{0, 4, "0.4375", "0.4375"}, {1, 3, "2.71875k", "2.71875e3"}, {4, 4, "13.4375", "13.4375"},
      {4, 7, "-12.8125", "-12.8125"}},
     {{4, 2}, {4, 3}, {4, 6}, {0, 2}, {3, 2}},
     {},
     nullptr},
    {"AC potentiometer", true,
     [](dessin_test::Dessin& d) {
         Blocs b{d.Dipole("CSourceTensionSinus", 0, 1), d.Dipole("CResistance", 2, 0),
                 d.Dipole("CVoltmetreSinus", 2, 0)};
         d.Masse(0);
         b.push_back(d.Tripole("CPotentiometre", 1, 2, 0));
         return b;
     },
     {{0, 4, "1.9375", "1.9375"}, {3, 3, "4.6875k", "4.6875e3"}, {3, 6, "0.3125", "0.3125"}},
     {{3, 2}, {3, 5}, {0, 2}, {2, 2}},
     {{3, 4, "M\u03A9", "4.6875e6"}},
     nullptr},
};

class ValeursTenuesFenetre : public FenetreInstrumentsTest, public ::testing::WithParamInterface<Cas> {
protected:
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    int Rangee(int b) const { return pilote->Schema().GetNomenclature(Liste())->IndexElement(blocs[static_cast<size_t>(b)]->ID()); }
    std::string Cellule(int b, int colonne) const { return Liste()->TexteCellule(Rangee(b), colonne); }
    // The literal whose value a value cell shows: the one named in the cell to its left.
    std::shared_ptr<CLitteral> Litteral(int b, int colonne) const {
        return pilote->Schema().GetLitteralDeNotation(Cellule(b, colonne - 1));
    }
    double Valeur(int b, int colonne) const {
        auto l = Litteral(b, colonne);
        return l ? l->valeur : std::nan("");
    }
    // A cell of the list, edited as the user does: its editor opened, all selected,
    // the text typed, Return.
    void Taper(QTableWidget* liste, int rangee, int colonne, const std::string& texte) {
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        liste->editItem(liste->item(rangee, colonne));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(liste->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(texte));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    void Taper(int b, int colonne, const std::string& texte) { Taper(Liste(), Rangee(b), colonne, texte); }
    void Cliquer(int b, int colonne) {
        const QRect r = Liste()->visualItemRect(Liste()->item(Rangee(b), colonne));
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    double Frequence() const { return dynamic_cast<CSchemaAC&>(pilote->Schema()).ValeurFrequence(); }

    // Every value typed is held to its last digit.
    void VerifierValeurs(const char* etape) {
        SCOPED_TRACE(etape);
        for (const auto& [cle, attendu] : attendues) {
            EXPECT_EQ(Valeur(cle.first, cle.second), attendu)
                << "element " << cle.first << " column " << cle.second << " [" << Cellule(cle.first, cle.second) << "]";
        }
        if (GetParam().ac) {
            EXPECT_EQ(Frequence(), frequence);
        }
        EXPECT_EQ(Liste()->TestConformiteSchema(), "aucune erreur");
    }

    Blocs blocs;
    std::vector<std::pair<std::pair<int, int>, double>> attendues;
    double frequence = 0;
};

TEST_P(ValeursTenuesFenetre, ValuesTypedInTheListAreHeldToTheLastDigit) {
    const Cas& c = GetParam();
    if (c.ac) pilote->ChangerRegime(1);
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), c.ac ? 1 : 0);
    {
        dessin_test::Dessin d(pilote->Schema());
        blocs = c.dessiner(d);
        d.Construire();
    }
    fenetre->Rafraichir();
    QApplication::processEvents();
    for (const Saisie& s : c.saisies) {
        SCOPED_TRACE(s.texte);
        ASSERT_NO_FATAL_FAILURE(Taper(s.bloc, s.colonne, s.texte));
        const double v = Decimal(s.oracle);
        ASSERT_EQ(Valeur(s.bloc, s.colonne), v);
        attendues.push_back({{s.bloc, s.colonne}, v});
    }
    if (c.ac) {
        CListBoxProprietesCommunes* communes = fenetre->EditeurNomenclature()->ListBoxProprietesCommunes;
        ASSERT_NO_FATAL_FAILURE(Taper(communes, 1, 2, "1.234375k"));
        frequence = Decimal("1.234375e3");
        ASSERT_EQ(Frequence(), frequence);
    }
    // The list shows fewer digits than the values hold: each value shown differs from it.
    for (const Saisie& s : c.saisies) {
        if (Chiffres(s.oracle) <= 3) continue;
        double montre = 0;
        ModuleExpAlg::gLireValeurSaisie(Litteral(s.bloc, s.colonne)->grandeur,
                                        Cellule(s.bloc, s.colonne) + "\t" + Cellule(s.bloc, s.colonne + 1), montre);
        EXPECT_NE(montre, Decimal(s.oracle)) << Cellule(s.bloc, s.colonne);
    }
    VerifierValeurs("typed");
    for (const auto& [source, mesure] : c.commandes) {
        ASSERT_NO_FATAL_FAILURE(Taper(source, 4, Cellule(mesure, 2)));
        ASSERT_EQ(Cellule(source, 4), Cellule(mesure, 2));
    }

    // Every notation of every line renamed, one after the other.
    int n = 0;
    for (const auto& [b, colonne] : c.notations) {
        const std::string nouvelle = "Xq" + std::to_string(++n);
        SCOPED_TRACE(nouvelle);
        ASSERT_NO_FATAL_FAILURE(Taper(b, colonne, nouvelle));
        ASSERT_EQ(Cellule(b, colonne), nouvelle);
        VerifierValeurs("renamed");
    }
    // A value cell typed back with the text it shows.
    for (const Saisie& s : c.saisies) ASSERT_NO_FATAL_FAILURE(Taper(s.bloc, s.colonne, Cellule(s.bloc, s.colonne)));
    VerifierValeurs("retyped as shown");
    // A unit chosen from the menu: the first click selects the row, the second opens it.
    std::string choix;
    Liste()->montrerMenu = [&choix](QMenu&) { return choix; };
    for (const Unite& u : c.unites) {
        SCOPED_TRACE(u.choix);
        choix = u.choix;
        Cliquer(u.bloc, u.colonne);
        Cliquer(u.bloc, u.colonne);
        ASSERT_EQ(Cellule(u.bloc, u.colonne), u.choix);
        for (auto& [cle, v] : attendues)
            if (cle == std::pair{u.bloc, u.colonne - 1}) v = Decimal(u.oracle);
        VerifierValeurs("unit chosen");
    }

    // Saved, opened again and switched on: the same values, in the circuit solved too.
    fichiers = {Chemin("valeurs.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("valeurs.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), c.ac ? 1 : 0);
    // The elements read from the file, found again by their places in the list.
    std::vector<std::shared_ptr<CBloc>> relus;
    for (const auto& b : blocs) {
        auto trouve = std::dynamic_pointer_cast<CBloc>(pilote->Schema().ElementUniqueALaPosition(*b->GetAncrage()));
        ASSERT_NE(trouve, nullptr);
        ASSERT_EQ(trouve->GetClassID(), b->GetClassID());
        relus.push_back(trouve);
    }
    blocs = relus;
    fenetre->Rafraichir();
    QApplication::processEvents();
    VerifierValeurs("reopened");
    Allumer();
    auto circuit = pilote->Simulateur()->GetCircuit();
    for (const auto& [cle, v] : attendues) {
        auto l = circuit->Litteraux()->GetLitteral(Cellule(cle.first, cle.second - 1));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->valeur, v) << Cellule(cle.first, cle.second - 1);
    }
    if (c.lecture) {
        auto lu = [&](int b, int colonne) {
            auto l = circuit->Litteraux()->GetLitteral(Cellule(b, colonne));
            return l ? l->valeur : std::nan("");
        };
        c.lecture([this](int b, int colonne) { return Valeur(b, colonne); }, lu);
    }
    EXPECT_TRUE(boites.empty());
}

INSTANTIATE_TEST_SUITE_P(Elements, ValeursTenuesFenetre, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                             std::string n;
                             for (char ch : std::string(i.param.nom))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

} // namespace
