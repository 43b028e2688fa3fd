// Writes the program's help document at build time: a paged 2D document of titled
// sections, laid out with the program's own text engine and written with its own
// object stream (one document record, no file header), then emitted as a C++ source
// that holds those bytes, so that the help always reads with the current records.
//
//     zandrup_aide <output.cpp>
//
// The document is read back and every topic looked up before anything is written;
// a failure ends the build.
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/ModuleDocuments.h"
#include "documents/ModuleLignesPleines.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Fonts.h"

namespace {

struct Rubrique {
    const char* titre;
    int32_t niveau;
    bool nouvellePage;
    std::vector<const char*> paragraphes;
};

// The help, in reading order. A level-1 topic starts a page; its sub-topics follow it.
const std::vector<Rubrique>& Rubriques() {
    static const std::vector<Rubrique> r = {
        {"Getting started", 1, true,
         {"Zandrup teaches the analysis of electrical circuits. You draw a circuit on a grid, switch it on, and "
          "read the exact formulas and values of its currents and voltages.",
          "The circuit window holds, on its left, the palette of tools and components beside the drawing grid, "
          "with the list of components, headed Circuit properties, below them. The panels of the instruments open "
          "in the column on the right, one below the other, and the message panel opens in that column too when "
          "there is something to tell; when that column has no room left for it, a small message window of its "
          "own, with an OK button, says it instead and closes itself after 15 seconds. "
          "Documentation > Help opens this help at any time; the help button of the Equations, Formulas, Graph, "
          "Oscilloscope and Frequency response panels opens it at the topic of that panel.",
          "A panel opens only where the column on the right has room for it. When the column is full, the panel "
          "does not open and a message says \"Not enough room inside the window to open an additional part. You "
          "can try to enlarge the window or to close other parts to get more available space\" (Graph uses the "
          "graph panel already open instead, when there is one, and says nothing). Make room, then choose the "
          "command again: make the window taller or maximise it, close a panel you no longer need with the close box at its top right "
          "corner, or drag the bar under the lowest panel of the column upwards to make that panel smaller.",
          "The File menu's New, Open..., Open recent and Import, and the Circuit menu, work from a report "
          "window and from this help window too: they act on the circuit, and the circuit window comes to the "
          "front to ask its questions and show the result."}},
        {"Drawing a circuit", 2, false,
         {"Choose a component in the palette, then click on the grid where it goes: a click places one "
          "component, and the palette goes back to the tool used before. While the component follows the "
          "pointer over the grid, type r to turn it a quarter of a turn before you click. A component already "
          "placed turns a quarter of a turn when you click it with the Rotation tool.",
          "With the Selection tool, click a component to select it (Shift adds to the selection, a drag from an "
          "empty place selects what its frame holds) and drag it to move it. The arrow keys move the selection; "
          "Backspace deletes it, and the Eraser tool deletes what you click.",
          "With the Wire tool, press on a point of the grid and drag: the wire follows the row or the column "
          "of the grid, and is laid when you release the button.",
          "Each component gets a name and a value in the list of components. Click a row to select its "
          "component; then click a name or value cell of the selected row, or double-click a cell, to edit it, "
          "and press Return. In this list a value may be written with a prefix, such as 4.7k or 100n; a number written "
          "without one is taken in the unit shown in its row, so 100 in a row in k\u03A9 is 100 k\u03A9. A click "
          "on the unit cell of the selected row gives a menu of units. A name or a value that cannot be taken "
          "is refused: the cell shows what it held before, and the message panel says why until your next "
          "change to the circuit is taken. Capitals and small letters do not make another name: e1 typed over E1 "
          "keeps E1, and the message panel says so; to write it e1, rename it to another name first, then to e1. "
          "A new name is written wherever the old one stood: in the formulas of your own that name it (see "
          "Formulas), which the file keeps so, in the equation you are typing in Equations, on the axes of a "
          "graph and on the oscilloscope. The name of a function, such as ln or sqrt, is reserved.",
          "A point name (the Point name tool) or a potential label (the Potential tool) names the point of the "
          "grid where you click, its anchor, and its name is written beside that point: in the six points of the "
          "grid from one to three steps to its right and one to two steps above it. Type r before you click to "
          "write it below on the right, then below on the left, then above on the left; the Rotation tool turns "
          "a placed label to the next side where it fits. The anchor may be a free point of the grid, the end of "
          "a wire or a point along one, or a component's terminal; it may not be inside a component, where two "
          "wires cross without a contact, or on a point that another point name or potential label names. The "
          "six points where the name is written must be free: no wire, no component, its terminals included, "
          "and no other label, its name or its named point, may stand there, so beside a component the name "
          "goes on the side away from it. A place that breaks one of these rules is refused with a beep and "
          "nothing is placed.",
          "A point or potential label cannot be placed where its name would cover the point of another label; "
          "a circuit file that holds such a label opens without it, and the message panel names it."}},
        {"Switching on", 2, false,
         {"Choose Direct current or Alternating current in the Circuit menu, or press the first button of the "
          "tool bar, which shows the regime. A change of regime starts a new, empty circuit, after asking "
          "whether to save a modified one.",
          "Press the Switch on button of the tool bar or choose Circuit > Switch on. The program analyses the "
          "drawing (nodes, branches and meshes), writes the equations of the circuit and solves them, and the "
          "message panel says that the circuit is on (the message window, when the column has no room for the "
          "panel), or names each formula of your own that has no value (see Formulas). A longer calculation, of "
          "the switch-on or of an instrument, runs behind a small window, \"Solving ...\": a click on its Stop "
          "button, or on its close box, ends it; a key typed while it is up is refused with a beep. Opening the Solution, Equations, Graph, Oscilloscope, "
          "Transfer function or Frequency response panel switches the circuit on as well.",
          "A drawing that cannot be analysed (no component, parts not connected to each other, a wire that "
          "touches no component, no ground where an amplifier or a potential needs one), or a circuit that has "
          "no solution, is told in the message panel, or in the Solution when it is open, and the circuit stays "
          "off. So is a switch-on ended with Stop, \"Solving stopped\", and one that the computer's memory "
          "cannot hold: \"The circuit is too large to be solved with the memory available.\" Each switch-on's "
          "message takes the place of the one before. An instrument whose own calculation the memory cannot "
          "hold says so too and shows nothing of it, until its next calculation ends; the window goes on. "
          "Should the memory run out for good, the program writes each modified circuit and report to a "
          "recovery copy beside its file (an untitled one in the preferences folder), says so and quits; at the "
          "next start it offers to reopen each copy. An internal error that makes the program quit writes the "
          "same recovery copies first, then says so and quits.",
          "The circuit can still be edited while it is on. A value changed in the list of components keeps it "
          "on, and the instruments show the new values; on a circuit whose switch-on runs behind the "
          "\"Solving ...\" window, the new values are computed behind it too, and its Stop switches the circuit "
          "off with \"Solving stopped\", the value kept; a change of the drawing (a component or a wire added, "
          "moved or removed) switches it off, and Switch on solves it again."}},
        {"Solution", 1, true,
         {"Instruments > Solution shows the results of the switched-on circuit as a document. Its first line "
          "says whether the circuit is solved, and the line under it why when it is not; when components such as "
          "diodes have several possible states, the lines under Circuit state give the state found, such as D1 on.",
          "Then comes, for each ammeter, voltmeter, potential label and formula of your own, its exact formula "
          "in the values of the components and its value with its unit; a formula of your own that has no value "
          "reads Undefined, such as S = Undefined (see Formulas). A number before a name that begins with e or E "
          "stands apart from it, as in Z = 2 e1, which is 2 times e1 (2e1 would be the number 20). In "
          "alternating current, each quantity "
          "has its complex formula, the formula of its rms value (its modulus, such as U1rms), and the values of "
          "its rms value and of its phase (such as \u03B8U1).",
          "Click a line to select it (Shift-click adds another). Edit > Copy copies the selection; to carry a "
          "selected line into a report, press on it with Ctrl held and drag it onto a page of the report."}},
        {"Equations", 1, true,
         {"The equation checker (the Equations button of the tool bar, in either regime, or Instruments > "
          "Equations in direct current) checks an equation that you write yourself. Type the equation in the "
          "editor of the panel with the names of the circuit, such as U1 = R1*I1; the var button inserts a name "
          "of the circuit and the op button an operator. Then press the check mark button (Verify equation). "
          "An equation is checked only when it is well formed: one = on its main line, outside every bracket, "
          "fraction, power or root, and every bracket closed in its own part. Otherwise the answer says what "
          "stands where, such as \"The = stands in the denominator of a fraction\" or \"This bracket is not "
          "closed: (R1+R2\", with how to mend it, and nothing is checked. So it is too when the equation as "
          "shown would be read as another one, and when a number written with an exponent spells a name of "
          "the circuit, as 2E1 does E1 (see Formulas). An equation to check holds no function: one with "
          "sin, cos, tan, atn, ln, exp or abs, in any letter case, or with a square root, in any spelling, is "
          "not checked, and the answer says why.",
          "The answer below the editor says whether the equation is right for this circuit. When it is not, it "
          "names the kind of error when it can tell, such as a sign error, sides of different units or an "
          "incorrect use of Ohm's law, and may give advice; an equation that it cannot match with one of the laws "
          "below gets only \"Incorrect equation\". An equation that divides by a quantity that is always 0 in "
          "this circuit, such as U1/I1 = R2 where the ammeter I1 carries no current, gets \"Error while "
          "computing the numerical value of expression. Division by 0\". An equation that needs the value of a "
          "formula definition that has none (it reads Undefined in the Solution) gets \"Equation not verified. "
          "The formula of Q has no value:\" with the reason, unless it holds whatever the values, such as Q = Q. "
          "An equation that names a formula definition holding a root or a function, such as S = sqrt(U1/E1), "
          "is checked on values: it must hold at the circuit's values and at three other sets of component "
          "values. A check that takes long runs behind the \"Solving ...\" window; Stop ends it and leaves no "
          "answer. "
          "The eraser button (Erase equation) "
          "clears the equation; the last answer stays until the next check, or until the circuit is switched "
          "off: a change of the drawing, or a formula definition added, deleted or changed, switches it off and "
          "clears the equation and the answer. The topics below explain each kind of error."}},
        {"Units of the two sides", 2, false,
         {"Both sides of an equation must have the same unit: a voltage equals a voltage, a current a current. "
          "Check that each side measures the same quantity."}},
        {"Units within one side", 2, false,
         {"The terms of a sum or a difference must all have the same unit: a voltage cannot be added to a "
          "current. Look for a term that lacks a resistance or has one too many."}},
        {"Ohm's law", 2, false,
         {"Across a resistor, the voltage equals the resistance times the current through it, U = R*I, with the "
          "voltage arrow and the current arrow in opposite directions. Check the resistor and the current that "
          "you used, and the sign."}},
        {"Mesh law", 2, false,
         {"Around a closed loop, the voltages add up to zero. Go round the mesh in one direction and give each "
          "voltage a plus sign when its arrow points the same way, a minus sign otherwise."}},
        {"Addition of voltages", 2, false,
         {"The voltage between two points is the sum of the voltages along any path that joins them. Check that "
          "the path is continuous and that every sign follows the direction of its arrow."}},
        {"Node law", 2, false,
         {"At a node, the currents that come in add up to the currents that go out. Check that every branch of "
          "the node is in the equation, once, with the right sign."}},
        {"Formulas", 1, true,
         {"In direct current, Instruments > Formulas opens the list of your own definitions: quantities that you "
          "name and define by a formula of the circuit's quantities, such as P = U1*I1, each shown typeset in "
          "the list.",
          "The + button (Add a formula) adds a definition: the Formula definition dialog asks for its notation, its unit and its "
          "formula. Double-click a definition to edit it in the same dialog. Click a definition to select it, "
          "then press the \u2212 button (Delete selected formula) or Backspace to delete it. A definition whose "
          "notation the circuit already uses is not taken: the message panel says why, and its line stays in the "
          "list until you double-click it to correct it or delete it. Capitals and small letters do not make "
          "another notation: q5 typed over Q5 in the dialog is not taken, the message panel says so and the line "
          "keeps Q5; to write it q5, rename it to another notation first, then to q5. When a quantity of the "
          "circuit or one of your definitions gets a new name, every formula of the list that names it is "
          "rewritten with the new name, whole names only: renaming E1 changes neither E12 nor the exponent of "
          "2e1.",
          "The values of your definitions appear in Solution, each with its formula in the values of the "
          "components, once the circuit is switched on; a graph can plot them too. A definition that has no value "
          "at the circuit's values (a square root of a negative number, the logarithm of a number not above 0, a "
          "division by a quantity that is always 0) reads Undefined in Solution, such as S = Undefined, and, when "
          "the circuit is switched on, the message panel names it with the reason: \"The formula of S has no "
          "value: Square root of a negative number\". Adding or deleting a "
          "definition, or changing its formula or its unit, switches the circuit off: switch it on again to "
          "see the new values.",
          "In the formula editor, type the formula as a line of text, for instance (R1+R2)/R2, and the editor "
          "sets it out as you type: / makes a fraction, ^ a power, Alt+R a square root. The functions sin, cos, "
          "tan, atn (the arc tangent), ln, exp and abs are typed by name, each with its argument in brackets "
          "after it, such as ln(U1/E1); that argument has no unit: with U1 a voltage, a definition K = cos(U1) "
          "keeps the circuit off, and switching on says \"The formula of K is not homogeneous\". The "
          "arrow keys move through the formula; Edit > Cut, Copy, Paste and Select all work in the editor.",
          "What you type goes where the cursor stands: after / into the denominator, after ^ into the exponent, "
          "which takes digits only, after Alt+R under the root sign. The right arrow key leaves that part: type "
          "x^2, the right arrow, then +1 for x\u00B2+1, and ln(U1/E1, the right arrow, then ) for ln(U1/E1). A "
          "function with its argument is one part of a fraction or a power, as it is computed: ln(U1/E1)/ln(10) "
          "is ln(U1/E1) over ln(10), and ln(x)^2, drawn (ln(x))\u00B2, the square of ln(x). A "
          "number written before a notation joins the base of a power: 3R1^2 is (3R1)\u00B2, so type 3*R1^2 for "
          "3\u00B7R1\u00B2. A root after a name multiplies it: E1, Alt+R, then x is E1 times \u221Ax.",
          "When the formula shown would be read as another one, the equation is not checked, the definition "
          "is not stored and Copy copies nothing, and a message says why. \"Unmatched bracket in a fraction, "
          "power or root\": a bracket stands in a numerator, a denominator, the base of a power or under a root "
          "sign without its partner in that same part; close it there or delete it, and to put a bracket after "
          "a fraction, power or root, first leave it with the right arrow key. \"A number right after a power "
          "joins its exponent\": x^2, the right arrow, then 3 would be read as x to the power 23; type * "
          "between them, as in x^2*3, or write the number first. \"The letters sqrt would be read as a square "
          "root\": press Alt+R for a square root, or put a space or * between the letters (in the equation "
          "checker, which takes no root, a space or *). The Formula definition dialog also refuses a formula "
          "with a bracket left open, an operator without its term or an =, and says where: an empty part of a "
          "fraction, power or root is framed in red where it stands. In that dialog the "
          "message and how to mend it stand in red under the formula until the formula is mended.",
          "A number written with an exponent is one number, drawn as one with the sign and digits of its "
          "exponent on the line: 4.7e3 is 4700, 2.5e-1 is 0.25 and 2E1 is 20, never 2 times E1. A letter after "
          "the exponent's digits begins a name: 2.5e-1E1 is 0.25 times E1. A notation after a power stays apart "
          "from its exponent, which holds digits only: x^2, the right arrow, then E1 is x\u00B2 times E1, and "
          "x^2E1 pasted is read the same way, as x\u00B2 times E1. When the letter and digits "
          "after the digits of a number on the line are a name of the circuit, as "
          "in 2E1 with a source E1, the equation is not checked and the definition is not stored: the message "
          "says \"The number 2E1 is read as 20, not as 2 times E1\". For the product, put * or a space between "
          "them: 2*E1 or 2 E1."}},
        {"Graphs", 1, true,
         {"Instruments > Graph plots one quantity of the circuit against another: a current, a voltage or a "
          "potential against the value of a component or, in alternating current, against the frequency. A "
          "curve that takes long to compute can be ended with Stop: the graph then has no curve and says "
          "Computing stopped, and the next change of the graph or of a value computes it again.",
          "Click the ? or the name of an axis to choose its quantity in a menu, or press the Define graph button to choose "
          "the quantities and the limits of both axes at once. A limit is typed as a value is in the component "
          "list: a prefix written after the number, as in 4.7k, takes the place of the one in the unit cell "
          "beside it; or type 4.7 and choose k\u03A9 in that cell, which gives a menu of units when you click "
          "it. When neither axis is the value of a component "
          "(a current against a voltage, for instance), a parameter is asked for too: a component value that "
          "goes from one limit to another: the Define graph dialog asks for it, or click the ? of the strip above "
          "the graph to choose it and then its limits in that strip.",
          "To change the scale of an axis, click the number of its first graduation, the one next to zero: its "
          "scale dialog opens, and its slider chooses the scale. Drag the graph to move its origin. The Cursor "
          "coordinates button shows the coordinates of the pointer; a click pins a label there, and a click on a "
          "pinned label removes it. The label stands under the point, or above or beside it where it would "
          "cover the numbers or the name of an axis. In direct current, the Legend button names the state of the circuit that "
          "each colour of curve shows, such as D1 on and D1 off. While the cursor coordinates or the legend "
          "are shown, clicks on the axes and drags of the graph do nothing: press the button again to hide "
          "them.",
          "To put the graph into a report, press on it with Ctrl held and drag it onto a page of the report. Or "
          "choose Edit > Copy graph, then Edit > Paste in the report window with its selection tool. A plot "
          "wider than the page is scaled down to fit it."}},
        {"Equivalent dipole", 1, true,
         {"Instruments > Equivalent circuit replaces the circuit seen from two of its points by a simpler one: a "
          "source with a resistance, or in alternating current an impedance, in series (Thevenin) or in parallel "
          "(Norton). The two points are point names, placed on the drawing with the Point name tool of the "
          "palette.",
          "Choose the two terminals in the menus of the panel, then press the button beside them (Show "
          "equivalent circuit): "
          "the panel shows the equivalent circuit with the formulas and values of its elements. When the model "
          "is a source with a resistance or an impedance, the Thevenin/Norton button that appears shows one form "
          "or the other. After a Stop of a long calculation the panel says \"Solving stopped\", and the button "
          "computes the equivalent circuit again. A circuit with "
          "a non-linear component has no equivalent circuit, and the panel says so."}},
        {"Oscilloscope", 1, true,
         {"In alternating current, Instruments > Oscilloscope shows the currents and voltages of the circuit as "
          "they vary in time, like the screen of a real oscilloscope: a trace for each quantity that an "
          "ammeter, a voltmeter, a potential label or a source gives. Each trace takes a channel of the screen, "
          "up to four, with its button beside the screen.",
          "The button of a channel gives a menu of the traces, and GND to leave the channel empty. One voltage "
          "scale serves all the voltage traces, one current scale all the current traces, and one time scale the "
          "whole screen: click the number of the first graduation of an axis, the one next to zero, to change "
          "its scale.",
          "The Cursors button gives 1 cursor, 2 cursors or None. Drag a cursor by its small square, or move it "
          "with the arrow keys, "
          "to read the time and the value where it stands; with two cursors the label gives their differences, "
          "such as the time between the peaks of two traces. When the circuit is switched off, the traces, the "
          "channel buttons, the cursors and their label leave the screen; when it is switched on again, the "
          "cursors come back where they were.",
          "To put the screen into a report, press on it with Ctrl held and drag it onto a page of the report. "
          "Or choose Edit > Copy graph, then Edit > Paste in the report window. A screen wider than the page "
          "is scaled down to fit it."}},
        {"Filter description", 1, true,
         {"In alternating current, Instruments > Transfer function describes the circuit as a filter between an "
          "input and an output voltage: the voltage of the circuit's one voltage source and the voltage that its "
          "one voltmeter reads. Without them, the panel says what is missing. After a Stop of a long analysis the "
          "panel says \"Transfer function not analyzed\" and, under it, Computing stopped, until Transfer "
          "function is chosen again or a value is changed.",
          "The panel gives the kind of filter (low-pass, high-pass, band-pass, band-stop, or amplifier, "
          "integrator, derivator) and the transfer function H as a formula of the angular frequency, with its "
          "value and its phase \u03B8H at the frequency of the circuit; then, when the filter has them, the "
          "maximum Hmax of H with the frequency where it is reached, and the cut-off frequencies, as formulas of "
          "the component values and as values."}},
        {"Frequency response", 1, true,
         {"In alternating current, Instruments > Frequency response draws the Bode plot of the transfer function "
          "H, the output voltage over the input voltage (see Filter description): the gain against the "
          "frequency, or the phase difference \u03B8 between the two voltages. After a Stop of a long analysis of "
          "the transfer function the plot has no curve and says Computing stopped until Frequency response is "
          "chosen again or a value is changed.",
          "The Frequency axis button chooses a logarithmic or a linear frequency axis; the Vertical axis button "
          "chooses the gain (G = 20 log H in decibels with a logarithmic frequency axis, H with a linear one) or "
          "the phase \u03B8. Click the number of the first graduation of the frequency axis to choose the minimum "
          "and maximum frequencies of a logarithmic axis (the dialog shows the number of decades between them), "
          "or the scale of a linear one; click that of the vertical axis to change its scale. Drag the plot to "
          "move its origin.",
          "The Cursor button shows the coordinates of the pointer, the frequency and the value at its position, "
          "wherever it stands over the plot; a click pins a label there, and a click on a pinned label removes "
          "it. The label stands under the point, or above or beside it where it would cover the numbers or the "
          "name of an axis. While the cursor is on, clicks on the axes and drags of the plot do nothing: press the Cursor "
          "button again to turn it off.",
          "To put the plot into a report, press on it with Ctrl held and drag it onto a page of the report. Or "
          "choose Edit > Copy graph, then Edit > Paste in the report window. A plot wider than the page is "
          "scaled down to fit it."}},
        {"Reports", 1, true,
         {"Report > New report opens a report window, in which you write a report beside the circuit. A report "
          "has pages of texts, pictures of the schematic, formulas and graphs. Report > Add a new page and "
          "Remove current page add and remove pages.",
          "With the text tool, click on the page to write a new text, or on a text to change it. With the "
          "selection tool, click elements to select them (Shift adds), drag them to move them, drag their "
          "handles to resize them, and copy and paste them with the Edit menu; a double-click on a text edits "
          "it. While the selection tool is chosen, the format button opens the Formats palette, which changes the "
          "colours of the page and of the selected element and the font, size, alignment, colour and style of "
          "the selected text. Tick Title, and choose its level, to make a text a title of the outline, the list "
          "beside the page. The plan button of the tool strip hides or shows that list, and the report window "
          "narrows or widens by its width, so the page keeps its room. Elements that together are larger than "
          "the page are not pasted, and a message says so.",
          "To bring a picture of the circuit, select part of the drawing, then press on the drawing with Ctrl "
          "held and drag it onto a page of the report; or choose Edit > Copy in the circuit window and "
          "Edit > Paste in the report. Graphs, the oscilloscope screen, Bode plots and the lines of the Solution "
          "come the same way (see their topics). Edit > Paste image pastes a picture copied in another program. "
          "Whatever is pasted or dropped lies within the page: a picture larger than the page, such as that of "
          "a large circuit, is scaled down to fit it.",
          "Report > Save report writes the report to a file, which Report > Open report reads again. A report "
          "that a window shows already is not opened a second time: Report > Open report brings that window to "
          "the front, and no other report is saved over its file: a message says so and nothing is written. "
          "Report > Print... prints it, one sheet per page. The file dialogs and messages of a report window's "
          "commands open over that window, which is in front again when they close."}},
    };
    return r;
}

constexpr int32_t kLargeurPage = 580, kHauteurPage = 825;
constexpr int32_t kMargeHaut = 30, kMargeBas = 30, kGaucheTexte = 40, kLargeurTexte = 500;

std::string PoliceInstallee() {
    if (platform::FontExists("Verdana")) return "Verdana";
    if (platform::FontExists("Arial")) return "Arial";
    return "System";
}

// The document, or nullptr (with a message) when a text does not fit.
std::shared_ptr<CDocument2D> Construire() {
    auto doc = std::make_shared<CDocument2D>(kLargeurPage, kHauteurPage);
    CEditeurTexte2D editeur;
    int32_t page = 1;
    double y = kMargeHaut;
    bool premiere = true;
    auto placer = [&](const CElementTexte2DPtr& e, double x) {
        if (y + e->Hauteur() > kHauteurPage - kMargeBas) {
            doc->NouvellePage(++page);
            y = kMargeHaut;
        }
        e->DeplacerDe(x - e->Gauche(), y - e->Haut());
        y += e->Hauteur();
        return doc->AjouterElementTexte(e, page);
    };
    for (const Rubrique& r : Rubriques()) {
        if (r.nouvellePage && !premiere) {
            doc->NouvellePage(++page);
            y = kMargeHaut;
        }
        premiere = false;
        const double retrait = 20.0 * r.niveau;
        auto format = doc->GetFormatTitre(r.niveau, nullptr);
        auto titre = editeur.CreerElementTexte(r.titre, kLargeurPage - retrait - 20, 200, format.get());
        if (r.niveau > 1) y += 6;
        if (!titre || !placer(titre, retrait)) {
            std::fprintf(stderr, "help: the title \"%s\" does not fit\n", r.titre);
            return nullptr;
        }
        doc->AjouterTitre(titre, r.niveau);
        y += 8;
        for (const char* p : r.paragraphes) {
            const int32_t hauteur = kHauteurPage - kMargeHaut - kMargeBas;
            // Full lines, each from its word.
            auto texte = editeur.CreerElementTexte(
                ModuleLignesPleines::TexteEnLignesPleines(p, kLargeurTexte, CFormatTexte()), kLargeurTexte, hauteur,
                nullptr);
            if (!texte || !placer(texte, kGaucheTexte)) {
                std::fprintf(stderr, "help: a paragraph of \"%s\" does not fit\n", r.titre);
                return nullptr;
            }
            y += 8;
        }
    }
    return doc;
}

std::string SourceCpp(const std::string& octets) {
    std::string s =
        "// Generated at build time by zandrup_aide from the help texts: do not edit.\n"
        "#include <string>\n\nnamespace RessourcesZandrup {\n\n"
        "std::string TexteAideZandrupGenere() {\n    static const unsigned char k[] = {";
    static const char* chiffres = "0123456789abcdef";
    for (size_t i = 0; i < octets.size(); ++i) {
        if (i % 16 == 0) s += "\n        ";
        const auto c = static_cast<unsigned char>(octets[i]);
        s += "0x";
        s += chiffres[c >> 4];
        s += chiffres[c & 15];
        s += ',';
    }
    s += "\n    };\n    return std::string(reinterpret_cast<const char*>(k), sizeof k);\n}\n\n"
         "} // namespace RessourcesZandrup\n";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zandrup_aide <output.cpp>\n");
        return 2;
    }
    // Text measures need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    App::policeApplication = PoliceInstallee();
    App::taillePoliceApplication = 12;
    App::createurObjet = std::make_shared<CObjectCreator>();
    ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
    ModuleDocuments::EnregistrerClasses(*App::createurObjet);

    auto doc = Construire();
    if (!doc) return 1;
    CObjectStream flux;
    flux.WriteObject(doc.get());
    if (flux.AnErrorOccurred()) {
        std::fprintf(stderr, "help: the document could not be written\n");
        return 1;
    }
    flux.Close();
    const std::string octets = flux.GetStreamText();

    // Read back as the application will, every topic found.
    CObjectStream lecture(octets);
    auto relu = lecture.ReadObjectAs<CDocument2D>("CDocument2D");
    if (!relu || lecture.AnErrorOccurred() || relu->NombreDePages() != doc->NombreDePages()) {
        std::fprintf(stderr, "help: the document does not read back\n");
        return 1;
    }
    for (const Rubrique& r : Rubriques())
        if (relu->NumeroDePageDuTitre(r.titre) < 1) {
            std::fprintf(stderr, "help: the topic \"%s\" is not found\n", r.titre);
            return 1;
        }

    const std::string sortie = argv[1];
    const std::string temporaire = sortie + ".tmp";
    {
        std::ofstream f(temporaire, std::ios::binary | std::ios::trunc);
        f << SourceCpp(octets);
        if (!f.good()) {
            std::fprintf(stderr, "help: cannot write %s\n", temporaire.c_str());
            return 1;
        }
    }
    if (std::rename(temporaire.c_str(), sortie.c_str()) != 0) {
        std::fprintf(stderr, "help: cannot write %s\n", sortie.c_str());
        return 1;
    }
    return 0;
}
