/*
 * Holds the row formats as one constant table of compact strings and expands an entry into
 * per-cell lists. An entry can serve several classes, so the search yields both the entry and the
 * class's rank in it; the constructor picks the label by that rank, then splits the parallel
 * strings and reads field j of each as cell j. Fields must therefore stay aligned by position when
 * an entry is edited.
 */
#include "editor/CFormatRangeeListBox.h"

#include <cstdlib>

#include "core/CAssertion.h"
#include "platform/Texte.h"

namespace {

struct Format {
    const char* classes;   // comma-separated
    const char* labels;    // one per class, "|"-separated
    // Index of the last cell, counted from 0: 2 means three cells, hence three fields in each
    // per-cell string below.
    int derniere;
    const char* types;
    const char* menus;
    // Compared with "1" as text, so a blank before the digit, harmless in `types` and `menus`,
    // would make the cell count as holding no notation.
    const char* notations;
    bool complexe;
    // A comma starts the next cell's text, so a help text cannot contain one.
    const char* sens;
};

// For CTransistor, cell 3 takes type 1, menu -2, no notation and the help "type".
const Format kFormats[] = {
    {"CVoltmetre", "Voltmeter", 2, "0,0,3", "-1, -1,-1", "0,0,1", false, ",,measured voltage notation"},
    {"CAmperemetre", "Ammeter", 2, "0,0,3", "-1, -1,-1", "0,0,1", false, ",,measured intensity notation"},
    {"CInterrupteur", "Switch", 2, "0,0,3", "-1, -1,-1", "0,0,1", false, ",,name"},
    {"CEtiquettePotentiel", "Potential", 2, "0,0,3", "-1, -1,-1", "0,0,1", false, ",,measured potential notation"},
    {"CEtiquettePoint", "Point", 2, "0,0,3", "-1, -1,-1", "0,0,1", false, ",,name"},
    {"CAmperemetreSinus", "Ammeter", 4, "0,0,3,0,0", "-1,-1,-1,-1,-1", "0,0,1,1,1", true,
     ",,complex notation of measured intensity,notation of measured intensity rms value,notation of measured "
     "intensity phase"},
    {"CVoltmetreSinus", "Voltmeter", 4, "0,0,3,0,0", "-1,-1,-1,-1,-1", "0,0,1,1,1", true,
     ",,complex notation of measured voltage,notation of measured voltage rms value,notation of measured voltage "
     "phase"},
    {"CEtiquettePotentielSinus", "Potential", 4, "0,0,3,0,0", "-1,-1,-1,-1,-1", "0,0,1,1,1", true,
     ",,complex potential notation, rms potential notation,potential phase notation"},
    {"CResistance", "Resistor", 4, "0,0,3,3,1", "-1, -1,-1, -1,10", "0,0,1,0,0", false, ",,notation,value,unit"},
    {"CCondensateur", "Capacitor", 4, "0,0,3,3,1", "-1, -1,-1, -1,26", "0,0,1,0,0", false, ",,capacity,value,unit"},
    {"CInductance", "Inductor", 4, "0,0,3,3,1", "-1, -1,-1, -1,27", "0,0,1,0,0", false, ",,inductance,value,unit"},
    {"CDiode,CLED", "Diode|LED", 5, "0,0,3,3,3,1", "-1, -1,-1, -1,-1,6", "0,0,1,1,0,0", false,
     ",,name,threshold voltage notation,threshold voltage value,threshold voltage unit"},
    {"CSourceTension", "Voltage source", 4, "0,0,3,3,1", "-1, -1,-1, -1,5", "0,0,1,0,0", false,
     ",,voltage notation,voltage value,voltage unit"},
    {"CSourceTensionCommandee,CSourceTensionCommandeeSinus,CSourceCourantCommandee,CSourceCourantCommandeeSinus",
     "Controlled voltage source|Controlled AC voltage source|Controlled current source|Controlled AC current source",
     4, "0,0,3,3,3", "-1,-1,-1,-1,-1", "0,0,1,0,0", false,
     ",,control constant notation,control constant value,control voltage or intensity"},
    {"CSourceCourant", "Current source", 4, "0,0,3,3,1", "-1, -1,-1, -1,2", "0,0,1,0,0", false,
     ",,intensity notation,intensity value,Intensity unit"},
    {"CAmpliOp,CAmpliLineaire", "Amplifier|Amplifier", 8, "0,0,3,3,3,1,3,3,1", "-1,-1,-1,-1,-1,8,-1,-1,9",
     "0,0,1,1,0,0,1,0,0", false,
     ",,name,high saturation voltage notation,high saturation voltage value,voltage unit,low saturation voltage "
     "notation,low saturation voltage value,voltage unit"},
    {"CTransistor", "Transistor", 8, "0, 0,3,1,3,3,3,3,1", "-1,-1,-1,-2,-1,-1,-1,-1,7", "0,0,1,0,1,0,1,0,0", false,
     ",,name,type,current amplification notation,current amplification value,threshold voltage notation,threshold "
     "voltage value,threshold voltage unit"},
    {"CPotentiometre", "Potentiometer", 6, "0,0,3,3,1,3,3", "-1,-1,-1,-1,19,-1,-1", "0,0,1,0,0,1,0", false,
     ",,resistance notation,resistance value,resistance unit,wiper position notation,wiper position value (between "
     "0 and 1)"},
    {"CSourceTensionSinus", "AC voltage source", 8, "0,0,3,0,3,1,0,0,0", "-1,-1,-1,-1,-1,33,-1,-1,-1",
     "0,0,1,1,0,0,1,0,0", true,
     ",,complex emf notation,rms emf notation, rms emf value,rms value unit,phase notation,phase value,phase unit"},
    {"CSourceCourantSinus", "AC current source", 8, "0,0,3,0,3,1,0,0,0", "-1,-1,-1,-1,-1,30,-1,-1,-1",
     "0,0,1,1,0,0,1,0,0", true,
     ",,complex intensity notation,rms intensity notation, rms intensity value,rms value unit,phase notation,phase "
     "value,phase unit"},
};

// Keeps empty fields, because a field's position is its cell: ",,name" gives "", "" and "name". An
// empty text gives one empty field, so the result is never empty.
std::vector<std::string> Decouper(const std::string& texte, char sep) {
    std::vector<std::string> r;
    std::string courant;
    for (char c : texte) {
        if (c == sep) {
            r.push_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    r.push_back(courant);
    return r;
}

// `rang` is written only on a match: "CLED" in "CDiode,CLED" sets it to 1. Names are not trimmed,
// so `classes` must have no blank around its commas. The pointer returned is into the constant
// table and nobody frees it.
const Format* Chercher(const std::string& classe, int& rang) {
    for (const Format& f : kFormats) {
        auto noms = Decouper(f.classes, ',');
        for (size_t k = 0; k < noms.size(); ++k)
            if (platform::TexteEgal(noms[k], classe)) {
                rang = static_cast<int>(k);
                return &f;
            }
    }
    return nullptr;
}

} // namespace

// Uses the constructor's own search, so true means that the class can be given to the constructor.
bool CFormatRangeeListBox::ExistePour(const std::string& classe) {
    int rang = 0;
    return Chercher(classe, rang) != nullptr;
}

CFormatRangeeListBox::CFormatRangeeListBox(const std::string& classe) {
    int rang = 0;
    const Format* f = Chercher(classe, rang);
    // Must come before the first use of f, which is null for an unknown class.
    CAssertion::CodeCorrect(f != nullptr, "1411051");
    // Needs as many labels as classes, which is why "Amplifier" is written twice for the two
    // amplifier classes.
    const std::string label = Decouper(f->labels, '|')[static_cast<size_t>(rang)];
    indexDerniereCellule = f->derniere;
    grandeur1Complexe = f->complexe;
    const auto types = Decouper(f->types, ',');
    const auto menus = Decouper(f->menus, ',');
    const auto notations = Decouper(f->notations, ',');
    const auto sens = Decouper(f->sens, ',');
    // The bound is inclusive, so the four lists all end with indexDerniereCellule + 1 items and
    // can be indexed by the same column.
    for (int j = 0; j <= indexDerniereCellule; ++j) {
        const size_t k = static_cast<size_t>(j);
        // A missing field falls back to a neutral value: type 0, no menu, no notation, empty help.
        // atoi skips leading blanks, so " -1" reads as -1.
        typeCellule.push_back(k < types.size() ? std::atoi(types[k].c_str()) : 0);
        grandeurMenuUnite.push_back(k < menus.size() ? std::atoi(menus[k].c_str()) : -1);
        celluleContenantUneNotation.push_back(k < notations.size() && notations[k] == "1");
        tagCellule.push_back(label + " : " + (k < sens.size() ? sens[k] : std::string()));
    }
}
