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
          "read the exact equations and values of every current and voltage.",
          "The circuit window holds the drawing grid, the palette of components on its left, the list of "
          "components below the grid and the message panel. Documentation > Help opens this help at any time; "
          "the help button of each instrument opens it at the topic of that instrument."}},
        {"Drawing a circuit", 2, false,
         {"Choose a component in the palette, then click on the grid where it goes. Drag a component to move it; "
          "the rotation tool turns it a quarter of a turn.",
          "Draw wires with the wire tool from one terminal to another: a wire follows a row or a column of the "
          "grid. Every terminal of a component must be connected before the circuit can be switched on.",
          "Each component gets a name and a value in the list of components. Click a cell of the list to change "
          "a value or a name; a value may be written with a prefix, such as 4.7k or 100n."}},
        {"Switching on", 2, false,
         {"Choose Direct current or Alternating current in the Circuit menu, then press the switch button or "
          "choose Circuit > Switch on. The program checks the drawing, finds the nodes, branches and meshes, "
          "writes the equations of the circuit and solves them.",
          "A fault of the drawing (a terminal left open, a short circuit, a source loop) is told in the message "
          "panel and the circuit stays off. While the circuit is on it cannot be edited: switch it off to change "
          "it. The instruments of the Instruments menu work on the switched-on circuit."}},
        {"Solution", 1, true,
         {"Instruments > Solution shows the solved circuit as a document: the unknown currents and voltages, the "
          "equations that were written for them and the result of each, as an exact formula of the component "
          "values and as a number with its unit.",
          "Use the page buttons and the outline on the left to move through the document. Drag a formula into a "
          "report to keep it."}},
        {"Equations", 1, true,
         {"The equation checker (Instruments > Equations) checks an equation that you write yourself. Type the "
          "equation with the names of the circuit, such as U1 = R1*I1, then press the check button.",
          "The checker tells whether the equation is right for this circuit. When it is not, it says what kind "
          "of error it found and gives advice. The erase button clears the equation. The topics below explain "
          "each kind of error."}},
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
         {"Instruments > Formulas shows how each quantity of the circuit is defined from the others. Choose a "
          "quantity to see its formula, typeset with fractions, powers and roots.",
          "You may write your own formula for a quantity in the formula editor: type it as a line of text, for "
          "instance (R1+R2)/R2, and the editor sets it out as you type. The arrow keys move through the formula; "
          "the clipboard commands copy and paste it as text."}},
        {"Graphs", 1, true,
         {"Instruments > Graph plots a quantity of the switched-on circuit against the value of a component or, "
          "in alternating current, against the frequency.",
          "Choose the quantity to plot and the variable, then the limits of the axes. Drag the graph to move its "
          "origin; the graph can be copied with Edit > Copy graph and pasted into a report."}},
        {"Equivalent dipole", 1, true,
         {"Instruments > Equivalent circuit replaces the circuit seen from two of its nodes by a simpler one: a "
          "source with a resistance or an impedance in series (Thevenin) or in parallel (Norton).",
          "Choose the two nodes; the document shows the values of the equivalent dipole and the formulas that "
          "give them."}},
        {"Oscilloscope", 1, true,
         {"Instruments > Oscilloscope shows voltages of a circuit in alternating current as they vary in time, "
          "like the screen of a real oscilloscope.",
          "Connect each channel to a voltage of the circuit, then set the time base and the sensitivity of each "
          "channel so that a few periods fill the screen. The screen shows the amplitude and the phase shift "
          "between the channels."}},
        {"Filter description", 1, true,
         {"Instruments > Transfer function describes the circuit as a filter between an input and an output "
          "voltage: its transfer function as a formula of the frequency, its kind (low-pass, high-pass, band-pass "
          "...), its order and its characteristic values such as the cut-off frequency."}},
        {"Frequency response", 1, true,
         {"Instruments > Frequency response draws the Bode plots of the transfer function: the gain in decibels "
          "and the phase, against the frequency on a logarithmic scale.",
          "Set the range of frequencies to plot. Move along a curve to read the gain and the phase at a "
          "frequency; the cut-off frequencies show where the gain has fallen by 3 dB."}},
        {"Reports", 1, true,
         {"Report > New report opens a report window, in which you write a report beside the circuit. A report "
          "has pages of text, titles, pictures of the schematic, formulas and graphs.",
          "With the text tool, click on the page to write a text. With the selection tool, select elements to "
          "move them, resize them by their handles, copy and paste them. The format button opens the Formats "
          "palette, which changes the colours of the page and of the selected element and the font, size, style "
          "and alignment of the selected text. Tick Title to make a text a title of the outline.",
          "Report > Save report writes the report to a file, which Report > Open report reads again. "
          "Report > Print... prints it, one sheet per page."}},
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
            auto texte = editeur.CreerElementTexte(p, kLargeurTexte, kHauteurPage - kMargeHaut - kMargeBas, nullptr);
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
