// The help window through its real widgets: the shipped help document opened at each
// topic on the page that holds the topic's title, Documentation > Help at the first
// topic, one window per title brought forward again, the window fitted to a page
// within the screen, only Print enabled, and the messages of a damaged help text.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "app/CMarquot.h"
#include "app/FenetreDocumentation.h"
#include "app/FenetreAttenteResolution.h"
#include "app/FenetreRapport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "graphs/CGrapheur.h"
#include "instruments/CProprietesFiltre.h"
#include "app/RessourcesZandrup.h"
#include "core/CObjectStream.h"
#include "documents/CCadreurTexte.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CElementTexte2D.h"
#include "documents/CPageDoc2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

using namespace fenetre_test;

namespace {

class FenetreDocumentationTest : public FenetreTest {
protected:
    void TearDown() override {
        for (auto* f : Fenetres()) delete f;
        FenetreTest::TearDown();
    }
    static std::vector<FenetreDocumentation*> Fenetres() {
        std::vector<FenetreDocumentation*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreDocumentation*>(w)) r.push_back(f);
        return r;
    }
    // The page whose elements hold a text element of that text (an oracle apart from
    // the outline): 0 when none does.
    static int32_t PageDuTexte(const CDocument2D& d, const std::string& texte) {
        for (int32_t n = 1; n <= d.NombreDePages(); ++n)
            for (const auto& e : d.Page(n)->element) {
                auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
                if (t && t->GetTexte() == texte) return n;
            }
        return 0;
    }
};

// Every topic a help button or the equation checker's explanations name, with the
// rest of the program's parts.
const char* const kRubriques[] = {"Getting started", "Drawing a circuit", "Switching on", "Solution",
                                  "Equations",       "Units of the two sides", "Units within one side",
                                  "Ohm's law",       "Mesh law",         "Addition of voltages", "Node law",
                                  "Formulas",        "Graphs",           "Equivalent dipole",   "Oscilloscope",
                                  "Filter description", "Frequency response", "Reports"};

TEST_F(FenetreDocumentationTest, ShippedHelpReadsAndEveryTopicIsATitle) {
    CObjectStream flux(RessourcesZandrup::AideZandrup());
    auto doc = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    ASSERT_TRUE(doc && !flux.AnErrorOccurred());
    EXPECT_EQ(doc->LargeurDesPages(), 580);
    EXPECT_EQ(doc->HauteurDesPages(), 825);
    // Each level-1 topic starts a page of its own, in order; sub-topics follow theirs.
    int32_t page = 0;
    for (const char* r : kRubriques) {
        const int32_t p = PageDuTexte(*doc, r);
        EXPECT_GE(p, page) << r;
        EXPECT_EQ(doc->NumeroDePageDuTitre(r), p) << r;
        page = p;
    }
    EXPECT_EQ(doc->NumeroDePageDuTitre("Getting started"), 1);
    EXPECT_EQ(doc->NumeroDePageDuTitre("Reports"), doc->NombreDePages());
    // A level-1 topic opens its page (a long one goes on over the next page); no page is
    // empty.
    for (const char* r : {"Getting started", "Solution", "Equations", "Formulas", "Graphs", "Equivalent dipole",
                          "Oscilloscope", "Filter description", "Frequency response", "Reports"}) {
        const auto& elements = doc->Page(doc->NumeroDePageDuTitre(r))->element;
        ASSERT_FALSE(elements.empty()) << r;
        auto premier = std::dynamic_pointer_cast<CElementTexte2D>(elements.front());
        ASSERT_TRUE(premier) << r;
        EXPECT_EQ(premier->GetTexte(), r);
    }
    for (int32_t n = 1; n <= doc->NombreDePages(); ++n) EXPECT_FALSE(doc->Page(n)->element.empty()) << n;
    EXPECT_GE(doc->NombreDePages(), 10);
}

// The texts of each topic, in reading order: every text element after the topic's
// title and before the next title (the titles are found by their texts, apart from
// the outline). A line end inside a text reads as the space it stands for.
std::map<std::string, std::string> TextesParRubrique(const CDocument2D& d) {
    std::map<std::string, std::string> r;
    std::string courante;
    for (int32_t n = 1; n <= d.NombreDePages(); ++n)
        for (const auto& e : d.Page(n)->element) {
            auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
            if (!t) continue;
            const std::string texte = t->GetTexte();
            if (std::find(std::begin(kRubriques), std::end(kRubriques), texte) != std::end(kRubriques)) {
                courante = texte;
                continue;
            }
            std::string lu = texte;
            for (char& c : lu)
                if (c == '\r' || c == '\n') c = ' ';
            r[courante] += lu + "\n";
        }
    return r;
}

std::string Minuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each topic says what its window does: the statements the program backs are there,
// and the ones it contradicts are gone.
TEST_F(FenetreDocumentationTest, TopicsDescribeWhatTheWindowsDo) {
    CObjectStream flux(RessourcesZandrup::AideZandrup());
    auto doc = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    ASSERT_TRUE(doc && !flux.AnErrorOccurred());
    const auto textes = TextesParRubrique(*doc);
    for (const char* r : kRubriques) EXPECT_FALSE(textes.count(r) == 0 || textes.at(r).empty()) << r;
    struct Cas {
        const char* rubrique;
        std::vector<const char*> presents;
        std::vector<const char*> absents;   // letter case ignored
    };
    const Cas cas[] = {
        // The formula definitions panel: a list of the user's definitions, + and -,
        // their values in Solution.
        {"Formulas",
         {"list of your own definitions", "The + button (Add a formula) adds a definition",
          "\u2212 button (Delete selected formula)", "Double-click a definition to edit it",
          "The values of your definitions appear in Solution"},
         {"shows how each quantity of the circuit is defined from the others", "choose a quantity to see its formula"}},
        // The component list opens its editor on a double-click or a click on the
        // selected row.
        {"Drawing a circuit",
         {"Click a row to select its component", "or double-click a cell, to edit it"},
         {"click a cell of the list to change"}},
        // The placement ghost answers the r key.
        {"Drawing a circuit", {"type r to turn it a quarter of a turn before you click"}, {"the rotation tool turns it"}},
        // Values are edited while the circuit is on.
        {"Switching on",
         {"The circuit can still be edited while it is on", "A value changed in the list of components keeps it on",
          "a change of the drawing", "switches it off",
          "the new values are computed behind it too, and its Stop switches the circuit off with \"Solving stopped\""},
         {"cannot be edited", "show the new values at once"}},
        // A lasting shortage of memory leaves recovery copies, offered at the next start.
        {"Switching on",
         {"writes each modified circuit and report to a recovery copy beside its file",
          "at the next start it offers to reopen each copy"},
         {}},
        // One voltage scale for every channel.
        {"Oscilloscope",
         {"One voltage scale serves all the voltage traces", "one current scale all the current traces",
          "first graduation of an axis", "press on it with Ctrl held and drag it onto a page of the report"},
         {"sensitivity of each channel", "phase shift between the channels"}},
        // The Bode cursor reads the pointer's position.
        {"Frequency response",
         {"shows the coordinates of the pointer", "wherever it stands over the plot", "first graduation of the frequency axis",
          "press on it with Ctrl held and drag it onto a page of the report"},
         {"move along a curve", "read the gain and the phase at a", "fallen by 3 db"}},
        // The calibre dialog and the drag into a report of a graph.
        {"Graphs",
         {"click the number of its first graduation, the one next to zero", "press on it with Ctrl held and drag it onto a page of the report",
          "Edit > Copy graph, then Edit > Paste"},
         {}},
        {"Solution", {"press on it with Ctrl held and drag it onto a page of the report"}, {"the equations that were written for them"}},
        {"Reports", {"press on the drawing with Ctrl held and drag it onto a page of the report"}, {}},
        {"Getting started",
         {"the help button of the Equations, Formulas, Graph, Oscilloscope and Frequency response panels"},
         {"the help button of each instrument"}},
        // The list under the drawing is headed "Circuit properties"; the message panel
        // opens below the panels open at the time, not always at the bottom.
        {"Getting started",
         {"headed Circuit properties", "one below the other", "the message panel opens in that column too"},
         {"message panel at the bottom"}},
        // The state of a circuit of diodes comes under its own heading.
        {"Solution", {"the lines under Circuit state give the state found"}, {"the next line gives the state"}},
        // In AC each line is an rms value and a phase; the format button answers only
        // with the selection tool.
        {"Solution",
         {"the formula of its rms value (its modulus, such as U1rms)", "of its phase (such as \u03B8U1)"},
         {"values of its modulus and argument"}},
        {"Reports",
         {"While the selection tool is chosen, the format button opens the Formats palette", "Tick Title, and choose its level"},
         {"it. The format button opens"}},
        // The Thevenin/Norton button is offered in AC too, for a source with an impedance.
        {"Equivalent dipole",
         {"is a source with a resistance or an impedance, the Thevenin/Norton button that appears shows one form or the other"},
         {"is a source with a resistance, the Thevenin"}},
        {"Equivalent dipole", {"press the button beside them (Show equivalent circuit)"}, {"press the Show equivalent circuit button"}},
        // The equation checker's buttons are a check mark and an eraser; the toolbar
        // button opens it in AC too, where the menu item is disabled; erasing leaves the
        // last answer.
        {"Equations",
         {"the Equations button of the tool bar, in either regime, or Instruments > Equations in direct current",
          "press the check mark button (Verify equation)", "The eraser button (Erase equation) clears the equation",
          "the last answer stays until the next check"},
         {"press the Verify equation button", "The Erase equation button"}},
        // A definition of a notation in use is kept in the list, unstored, to be corrected.
        {"Formulas",
         {"A definition whose notation the circuit already uses is not taken",
          "its line stays in the list until you double-click it to correct it or delete it"},
         {"already uses is refused"}},
        // The parameter: the Define graph dialog or the strip's ?; the cursor and the
        // legend hold the graph's clicks; the legend names the states.
        {"Graphs",
         {"the Define graph dialog asks for it, or click the ? of the strip above the graph",
          "names the state of the circuit that each colour of curve shows",
          "While the cursor coordinates or the legend are shown, clicks on the axes and drags of the graph do nothing"},
         {"tells the curves of the circuit's states apart", "chosen in the strip above the graph."}},
        // As many channel buttons as traces, up to four; a cursor is dragged by its square.
        {"Oscilloscope",
         {"Each trace takes a channel of the screen, up to four", "Drag a cursor by its small square"},
         {"The screen has four channels", "Drag a cursor, or move it"}},
        // The panel gives the value and phase of H at the circuit's frequency, and the
        // cut-off frequencies' values.
        {"Filter description",
         {"value and its phase \u03B8H at the frequency of the circuit", "as formulas of the component values and as values"},
         {}},
        // The phase is named theta; the decades follow from the two limits; the cursor
        // holds the plot's clicks.
        {"Frequency response",
         {"the phase difference \u03B8 between the two voltages", "with a logarithmic frequency axis, H with a linear one",
          "the dialog shows the number of decades between them",
          "While the cursor is on, clicks on the axes and drags of the plot do nothing"},
         {"\u03C6", "and the number of decades of a logarithmic axis", "in decibels on a logarithmic axis"}},
        // A bare number takes the row's unit; a refused cell says why until the next change.
        {"Drawing a circuit",
         {"so 100 in a row in k\u03A9 is 100 k\u03A9", "the message panel says why until your next change",
          "a circuit file that holds such a label opens without it"},
         {}},
        // Where a point name or a potential label may stand: its anchor, the six points
        // of its name and their sides, and what refuses it.
        {"Drawing a circuit",
         {"names the point of the grid where you click, its anchor",
          "in the six points of the grid from one to three steps to its right and one to two steps above it",
          "Type r before you click to write it below on the right, then below on the left, then above on the left",
          "it may not be inside a component, where two wires cross without a contact, or on a point that another "
          "point name or potential label names",
          "no wire, no component, its terminals included, and no other label, its name or its named point, may "
          "stand there", "refused with a beep and nothing is placed"},
         {}},
        // A name retyped in other letter case is kept, and the caution says why.
        {"Drawing a circuit",
         {"e1 typed over E1 keeps E1, and the message panel says so", "rename it to another name first, then to e1"},
         {}},
        // The circuit's File and Circuit items answer in the report and help windows.
        {"Getting started", {"work from a report window and from this help window too"}, {}},
        // Definitions switch the circuit off; the editor's keys and its message.
        {"Formulas",
         {"switches the circuit off: switch it on again", "What you type goes where the cursor stands",
          "The right arrow key leaves that part", "so type 3*R1^2 for 3\u00B7R1\u00B2",
          "\"Unmatched bracket in a fraction, power or root\"", "\"A number right after a power joins its exponent\""},
         {"^ followed by a digit a power"}},
        // A malformed equation is told where its fault stands and is not checked; the
        // dialog's advice stays in view until the formula is mended.
        {"Equations",
         {"An equation is checked only when it is well formed", "\"The = stands in the denominator of a fraction\"",
          "\"This bracket is not closed: (R1+R2\""},
         {"would be read as another one and is not checked"}},
        // Every function is refused by the checker, not a square root alone.
        {"Equations",
         {"An equation to check holds no function: one with sin, cos, tan, atn, ln, exp or abs, in any letter case, "
          "or with a square root, in any spelling, is not checked, and the answer says why"},
         {"A square root, in any spelling, is refused"}},
        // A definition renamed in other letter case only keeps its notation, and the
        // caution says how to change the case.
        {"Formulas",
         {"q5 typed over Q5 in the dialog is not taken, the message panel says so and the line keeps Q5",
          "rename it to another notation first, then to q5"},
         {}},
        {"Formulas", {"stand in red under the formula until the formula is mended"}, {"point at it"}},
        // A number with an exponent is one number, its exponent's sign drawn in it; a
        // letter after it begins a name, as one after a power does; where it spells a
        // notation, the message and the product; an empty part is framed where it stands.
        {"Formulas",
         {"drawn as one with the sign and digits of its exponent on the line",
          "4.7e3 is 4700, 2.5e-1 is 0.25 and 2E1 is 20, never 2 times E1", "2.5e-1E1 is 0.25 times E1",
          "x^2, the right arrow, then E1 is x\u00B2 times E1", "x^2E1 pasted is read the same way, as x\u00B2 times E1",
          "\"The number 2E1 is read as 20, not as 2 times E1\"",
          "put * or a space between them: 2*E1 or 2 E1", "an empty part of a fraction, power or root is framed in red"},
         {"shown on one line"}},
        {"Equations", {"when a number written with an exponent spells a name of the circuit, as 2E1 does E1"}, {}},
        // Definitions with functions: typed by name, without a unit, one part of a fraction
        // with its argument, a root after a name a product; one without a value reads
        // Undefined and is named at the switch-on.
        {"Formulas",
         {"The functions sin, cos, tan, atn (the arc tangent), ln, exp and abs are typed by name",
          "that argument has no unit", "\"The formula of K is not homogeneous\"",
          "ln(U1/E1, the right arrow, then ) for ln(U1/E1)",
          "A function with its argument is one part of a fraction or a power, as it is computed: ln(U1/E1)/ln(10) is "
          "ln(U1/E1) over ln(10), and ln(x)^2, drawn (ln(x))\u00B2, the square of ln(x)",
          "A root after a name multiplies it: E1, Alt+R, then x is E1 times \u221Ax",
          "reads Undefined in Solution, such as S = Undefined",
          "the message panel names it with the reason: \"The formula of S has no value: Square root of a negative "
          "number\""},
         {}},
        {"Solution",
         {"the line under it why when it is not", "a formula of your own that has no value reads Undefined",
          "as in Z = 2 e1, which is 2 times e1 (2e1 would be the number 20)"},
         {"says that the circuit is solved, or why it is not"}},
        // The checker's verdict on a division by a quantity that is always 0.
        {"Equations",
         {"An equation that divides by a quantity that is always 0 in this circuit",
          "where the ammeter I1 carries no current, gets \"Error while computing the numerical value of expression. "
          "Division by 0\""},
         {}},
        // The checker's verdict on an equation that needs a definition without a value.
        {"Equations",
         {"gets \"Equation not verified. The formula of Q has no value:\" with the reason",
          "unless it holds whatever the values, such as Q = Q"},
         {}},
        // The waiting window and its Stop; where a failure is told; the memory message.
        {"Switching on",
         {"or names each formula of your own that has no value", "a click on its Stop button, or on its close box, ends it",
          "a key typed while it is up is refused with a beep",
          "is told in the message panel, or in the Solution when it is open, and the circuit stays off",
          "So is a switch-on ended with Stop",
          "An internal error that makes the program quit writes the same recovery copies",
          "An instrument whose own calculation the memory cannot hold says so too"},
         {"no solution, is told in the message panel, and the circuit stays off"}},
        // What a Stop leaves in each instrument, and what computes it again.
        {"Graphs",
         {"can be ended with Stop: the graph then has no curve",
          "the next change of the graph or of a value computes it again"},
         {}},
        {"Equivalent dipole", {"and the button computes the equivalent circuit again"}, {}},
        {"Filter description", {"until Transfer function is chosen again or a value is changed"}, {}},
        {"Frequency response",
         {"the plot has no curve and says Computing stopped until Frequency response is chosen again or a value is "
          "changed"},
         {}},
        // A report window's dialogs are its own.
        {"Reports", {"The file dialogs and messages of a report window's commands open over that window"}, {}},
        // Only some wrong equations get a kind; adding a definition switches the
        // circuit off, which clears the checker.
        {"Equations",
         {"names the kind of error when it can tell", "gets only \"Incorrect equation\"",
          "a formula definition added, deleted or changed, switches it off and clears the equation and the answer"},
         {"says what kind of error it found"}},
        // A prefix is typed in the component list; the graph limits take it from their unit cell.
        {"Drawing a circuit", {"In this list a value may be written with a prefix, such as 4.7k or 100n"}, {}},
        {"Graphs",
         {"A limit is typed as a value is in the component list: a prefix written after the number, as in 4.7k, "
          "takes the place of the one in the unit cell beside it"},
         {"4.7k is refused"}},
        // A full column: the message window, and the panel refused.
        {"Switching on", {"(the message window, when the column has no room for the panel)"}, {}},
        {"Getting started",
         {"a small message window of its own, with an OK button, says it instead",
          "drag the bar under the lowest panel of the column upwards"},
         {}},
        // Wide plots are scaled to the page; the cursor label keeps clear of the axes' texts.
        {"Graphs", {"A plot wider than the page is scaled down to fit it", "above or beside it where it would cover"}, {}},
        {"Frequency response",
         {"A plot wider than the page is scaled down to fit it", "above or beside it where it would cover"},
         {}},
        {"Oscilloscope",
         {"A screen wider than the page is scaled down to fit it", "the cursors and their label leave the screen"},
         {}},
        {"Reports",
         {"the report window narrows or widens by its width", "larger than the page are not pasted, and a message says so"},
         {}},
        // A large schematic's picture is scaled into the page; a report open already
        // is not opened twice.
        {"Reports",
         {"Whatever is pasted or dropped lies within the page: a picture larger than the page, such as that of a "
          "large circuit, is scaled down to fit it",
          "A report that a window shows already is not opened a second time: Report > Open report brings that "
          "window to the front"},
         {"an element larger than the page is not pasted"}},
    };
    for (const Cas& k : cas) {
        ASSERT_TRUE(textes.count(k.rubrique)) << k.rubrique;
        const std::string& t = textes.at(k.rubrique);
        for (const char* p : k.presents) EXPECT_NE(t.find(p), std::string::npos) << k.rubrique << ": " << p << "\n" << t;
        for (const char* a : k.absents)
            EXPECT_EQ(Minuscules(t).find(Minuscules(a)), std::string::npos) << k.rubrique << ": " << a;
    }
    // The caution of a full column, word for word as the window shows it.
    EXPECT_NE(textes.at("Getting started").find(std::string("\"") + CMarquot::kPasDePlace + "\""), std::string::npos);
    // The texts the help quotes, word for word as the windows show them.
    const struct {
        const char* rubrique;
        std::string texte;
    } cites[] = {
        {"Switching on", std::string("\"") + FenetreAttenteResolution::kTexte + "\": a click on its " +
                             FenetreAttenteResolution::kBoutonArret + " button"},
        {"Switching on", std::string("\"") + CSolution::kCalculsInterrompus + "\""},
        {"Switching on", std::string("\"") + CSolveur::kMemoireInsuffisante + "\""},
        {"Solution", std::string("S = ") + CCircuit::kSansValeur},
        {"Formulas", std::string("S = ") + CCircuit::kSansValeur},
        {"Graphs", std::string("says ") + CGrapheur::kCalculArrete},
        {"Equivalent dipole", std::string("\"") + CSolution::kCalculsInterrompus + "\""},
        {"Filter description", std::string("\"") + CProprietesFiltre::kNonAnalyse + "\""},
    };
    for (const auto& c : cites)
        EXPECT_NE(textes.at(c.rubrique).find(c.texte), std::string::npos) << c.rubrique << ": " << c.texte;
    // No topic asks for Alt to drag into a report: the drags start with Ctrl.
    for (const auto& [rubrique, t] : textes) {
        EXPECT_EQ(t.find("Alt held"), std::string::npos) << rubrique;
        EXPECT_EQ(t.find("Alt-drag"), std::string::npos) << rubrique;
    }
}

// A paragraph broken into lines at a space shows every line from its first word: the
// help's lines are drawn as they are laid out, one text shape per line, and none
// begins with the blank that broke it from the line before. Each line is full: with
// the next line's first word it would not fit the help's text column (500 pixels).
TEST_F(FenetreDocumentationTest, WrappedLinesBeginWithAWord) {
    CObjectStream flux(RessourcesZandrup::AideZandrup());
    auto doc = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    ASSERT_TRUE(doc && !flux.AnErrorOccurred());
    int lignesSuivantes = 0;
    for (int32_t n = 1; n <= doc->NombreDePages(); ++n)
        for (const auto& e : doc->Page(n)->element) {
            auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
            if (!t) continue;
            auto dessin = t->GetRep2D();
            ASSERT_TRUE(dessin);
            for (int k = 1; k < dessin->Count(); ++k) {
                auto ligne = std::dynamic_pointer_cast<platform::StringShape>(dessin->Item(k));
                ASSERT_TRUE(ligne) << t->GetTexte() << " item " << k;
                if (k > 1) ++lignesSuivantes;
                EXPECT_FALSE(!ligne->Text.empty() && ligne->Text.front() == ' ')
                    << "page " << n << ", line " << k << ": \"" << ligne->Text << "\"";
                if (k + 1 < dessin->Count()) {
                    auto suivante = std::dynamic_pointer_cast<platform::StringShape>(dessin->Item(k + 1));
                    ASSERT_TRUE(suivante);
                    const std::string plus = ligne->Text + " " + suivante->Text.substr(0, suivante->Text.find(' '));
                    CCadreurTexte colonne;
                    ASSERT_TRUE(colonne.Initialisation(500, 1, *t->GetFormatTexte(), ""));
                    EXPECT_LT(colonne.LongueurPremiereLigneDe(plus), platform::Len(plus))
                        << "page " << n << ", line " << k << " could take a word: \"" << plus << "\"";
                }
            }
        }
    // The help's paragraphs do wrap: the check saw many continued lines.
    EXPECT_GT(lignesSuivantes, 100);
}

TEST_F(FenetreDocumentationTest, OpensAtEachTopicInOneWindow) {
    CObjectStream flux(RessourcesZandrup::AideZandrup());
    auto oracle = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    ASSERT_TRUE(oracle);
    for (const char* r : kRubriques) {
        AppZandrup::AfficherAideZandrup(r);
        QApplication::processEvents();
        const auto fenetres = Fenetres();
        ASSERT_EQ(fenetres.size(), 1u) << r;
        auto* f = fenetres.front();
        EXPECT_EQ(f->windowTitle(), "Zandrup help");
        EXPECT_TRUE(f->isVisible());
        const int32_t attendue = PageDuTexte(*oracle, r);
        ASSERT_GT(attendue, 0) << r;
        EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), attendue) << r;
        EXPECT_EQ(f->Conteneur()->EditFieldNumeroPage()->text().toInt(), attendue) << r;
        testsupport::GarderImage(f->grab(), QString("aide_rubrique_%1.png").arg(QString(r).replace(' ', '_')));
    }
    // Topics are titles compared without letter case; an unknown one leaves the page.
    AppZandrup::AfficherAideZandrup("graphs");
    auto* f = Fenetres().front();
    const int32_t pageGraphes = PageDuTexte(*oracle, "Graphs");
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), pageGraphes);
    AppZandrup::AfficherAideZandrup("No such topic");
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), pageGraphes);
    AppZandrup::AfficherAideZandrup("");
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), pageGraphes);
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(Fenetres().size(), 1u);
    // The window is found again by its title, letter case ignored, whatever text is given.
    EXPECT_EQ(AppZandrup::OuvrirDocumentation("", "ZANDRUP HELP", "Reports"), f);
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), PageDuTexte(*oracle, "Reports"));
    EXPECT_TRUE(boites.empty());
    // Another title is another window.
    auto* g = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), "Other help", "Graphs");
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, f);
    EXPECT_EQ(g->Conteneur()->NumeroPageCourante(), pageGraphes);
    EXPECT_EQ(Fenetres().size(), 2u);
}

TEST_F(FenetreDocumentationTest, DocumentationHelpOpensAtTheFirstTopic) {
    ASSERT_TRUE(Choisir("DocumentationAide"));
    const auto fenetres = Fenetres();
    ASSERT_EQ(fenetres.size(), 1u);
    auto* f = fenetres.front();
    auto* c = f->Conteneur();
    EXPECT_EQ(c->NumeroPageCourante(), 1);
    EXPECT_EQ(c->Document().GetTitre(1)->GetTexte(), "Getting started");
    EXPECT_EQ(c->Document().NumeroDePageDuTitre("Getting started"), 1);
    EXPECT_TRUE(boites.empty());
    // Read-only: no tool buttons, the outline shown, no modified mark, no question.
    EXPECT_TRUE(c->PaletteOutilsDoc()->isVisible());
    EXPECT_TRUE(c->PlanAffiche());
    EXPECT_FALSE(c->Canvas()->DocEditable());
    c->SetDocumentModifie(true);
    EXPECT_FALSE(f->isWindowModified());
    // Of the ten items routed to the view, only Print is enabled.
    f->Event_EnableMenuItems();
    for (const char* nom : {"EditPaste", "RapportNouvellePage", "RapportSupprimerPage", "RapportEnregistrer",
                            "RapportEnregistrerSous", "EditCopy", "EditPasteImage"})
        if (QAction* a = f->Item(nom)) {
            EXPECT_FALSE(a->isEnabled()) << nom;
        }
    ASSERT_NE(f->Item("RapportImprimer"), nullptr);
    EXPECT_TRUE(f->Item("RapportImprimer")->isEnabled());
    // Closing asks nothing.
    EXPECT_TRUE(f->close());
    QApplication::processEvents();
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(Fenetres().empty());
}

TEST_F(FenetreDocumentationTest, HelpFromAReportWindowAndFromTheHelpWindowItself) {
    auto* rapport = new FenetreRapport;
    rapport->show();
    QApplication::processEvents();
    ASSERT_NE(rapport->Item("DocumentationAide"), nullptr);
    rapport->Item("DocumentationAide")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Fenetres().size(), 1u);
    auto* f = Fenetres().front();
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), 1);
    // At another topic, the help's own Help item leaves its page and its one window.
    f->AfficherLaRubrique("Reports");
    const int32_t page = f->Conteneur()->NumeroPageCourante();
    EXPECT_GT(page, 1);
    f->Item("DocumentationAide")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Fenetres().size(), 1u);
    EXPECT_EQ(f->Conteneur()->NumeroPageCourante(), page);
    delete rapport;
}

TEST_F(FenetreDocumentationTest, ViewButtonsShowTheProgramsPictures) {
    ConteneurDoc2D::imagesBoutons = [](const char* nom) { return RessourcesZandrup::Image(nom).toImage(); };
    auto* rapport = new FenetreRapport;
    rapport->show();
    QApplication::processEvents();
    auto* c = rapport->Conteneur();
    // The previous-page button draws the program's picture, scaled to the button.
    const QImage attendue = RessourcesZandrup::imageBoutonPagePrecedente().toImage();
    ASSERT_FALSE(attendue.isNull());
    const QImage bouton = c->BoutonPage(0)->grab().toImage();
    EXPECT_EQ(bouton.size(), QSize(30, 30));
    int differents = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (qAlpha(bouton.pixel(x, y)) != 0 && bouton.pixel(x, y) != bouton.pixel(0, 0)) ++differents;
    EXPECT_GT(differents, 10);
    testsupport::GarderImage(rapport->grab(), "rapport_boutons.png");
    ConteneurDoc2D::imagesBoutons = nullptr;
    delete rapport;
}

TEST_F(FenetreDocumentationTest, FitsAWholePageWithinTheScreen) {
    auto* f = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), "Zandrup help", "");
    ASSERT_NE(f, nullptr);
    auto* c = f->Conteneur();
    const int barre = f->height() - c->height();
    const int l = c->LargeurTotalePourPageComplete(), h = c->HauteurTotalePourPageComplete() + barre;
    EXPECT_EQ(l, 580 + c->ScrollBarDocV()->width() + c->LargeurPlanAffiche());
    struct Cas {
        int largeurEcran, hauteurEcran, largeur, hauteur;
    };
    const Cas cas[] = {{l + 50, h + 50, l, h}, {l + 400, h + 300, l, h}, {l + 49, h + 300, l - 1, h},
                       {l + 300, 700, l, 650}, {700, 600, 650, 550}};
    for (const Cas& k : cas) {
        f->AjustementDimensions(k.largeurEcran, k.hauteurEcran);
        QApplication::processEvents();
        EXPECT_EQ(f->width(), k.largeur) << k.largeurEcran << "x" << k.hauteurEcran;
        EXPECT_EQ(f->height(), k.hauteur) << k.largeurEcran << "x" << k.hauteurEcran;
    }
    // At the full size the whole page shows: no scrolling left.
    f->AjustementDimensions(l + 100, h + 100);
    QApplication::processEvents();
    EXPECT_EQ(c->ScrollBarDocV()->maximum(), 0);
    EXPECT_EQ(c->ScrollBarDocH()->maximum(), 0);
    f->AfficherLaRubrique("Equations");
    QApplication::processEvents();
    testsupport::GarderImage(f->grab(), "aide_fenetre_equations.png");
    f->AfficherLaRubrique("Getting started");
    QApplication::processEvents();
    const QImage g = f->grab().toImage();
    testsupport::GarderImage(g, "aide_fenetre.png");
    // The first title is drawn: dark ink in its frame.
    auto titre = c->Document().GetTitre(1);
    const QPoint o = c->Canvas()->mapTo(f, QPoint(0, 0));
    int encre = 0;
    for (int y = static_cast<int>(titre->Haut()); y < titre->Haut() + titre->Hauteur(); ++y)
        for (int x = static_cast<int>(titre->Gauche()); x < titre->Gauche() + titre->Largeur(); ++x)
            if (qGray(g.pixel(o + QPoint(x, y))) < 160) ++encre;
    EXPECT_GT(encre, 30);
}

// The help window keeps its width when its outline is hidden or shown: the page area
// takes the list's and the separator's widths.
TEST_F(FenetreDocumentationTest, TheOutlineButtonKeepsTheWindowsWidth) {
    auto* f = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), "Zandrup help", "");
    ASSERT_NE(f, nullptr);
    auto* c = f->Conteneur();
    // A width both with and without the outline allow.
    f->resize(560, f->height());
    QApplication::processEvents();
    ASSERT_TRUE(c->PlanAffiche());
    ASSERT_EQ(f->width(), 560);
    const int page = c->Canvas()->width();
    QTest::mouseClick(c->BoutonPlan(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(c->PlanAffiche());
    EXPECT_EQ(f->width(), 560);
    EXPECT_EQ(c->Canvas()->width(), page + c->ListBoxPlan()->width() + 10);
    testsupport::GarderImage(f->grab(), "aide_plan_masque.png");
    QTest::mouseClick(c->BoutonPlan(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(c->PlanAffiche());
    EXPECT_EQ(f->width(), 560);
    EXPECT_EQ(c->Canvas()->width(), page);
}

TEST_F(FenetreDocumentationTest, DamagedHelpTextsOpenNoWindow) {
    const std::string bon = RessourcesZandrup::AideZandrup();
    // A text that does not read: cut short, another class, empty.
    for (const std::string& texte : {bon.substr(0, bon.size() / 2), std::string("\0\0\0\x03" "abc", 7),
                                     std::string()}) {
        boites.clear();
        EXPECT_EQ(AppZandrup::OuvrirDocumentation(texte, "Damaged help", "Graphs"), nullptr);
        EXPECT_EQ(boites, std::vector<std::string>{"Unavailable documentation\nError 0312061"});
    }
    // A document that reads but that the view refuses: pages 3000 pixels wide (the
    // widest a document can be made is 2000; the record's two widths are raised).
    CDocument2D grand(2000, 825);
    CObjectStream ecriture;
    ecriture.WriteObject(&grand);
    ecriture.Close();
    std::string large = ecriture.GetStreamText();
    const std::string l2000("\0\0\x07\xD0", 4), l3000("\0\0\x0B\xB8", 4);
    int remplacees = 0;
    for (size_t i = large.find(l2000); i != std::string::npos; i = large.find(l2000, i + 4), ++remplacees)
        large.replace(i, 4, l3000);
    ASSERT_EQ(remplacees, 2);
    CObjectStream relecture(large);
    auto relu = relecture.ReadObjectAs<CDocument2D>("CDocument2D");
    ASSERT_TRUE(relu && !relecture.AnErrorOccurred());
    EXPECT_EQ(relu->LargeurDesPages(), 3000);
    boites.clear();
    EXPECT_EQ(AppZandrup::OuvrirDocumentation(large, "Damaged help", ""), nullptr);
    EXPECT_EQ(boites, std::vector<std::string>{"Unavailable documentation\nError 0312062"});
    QApplication::processEvents();
    EXPECT_TRUE(Fenetres().empty());
}

} // namespace
