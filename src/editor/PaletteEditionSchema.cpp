/*
 * Keeps one current tool among 24 buttons and passes each change of it to the canvas. A press
 * reaches boutonPalette_Action, which either zooms or releases the old button, records the new one
 * and calls ChangementOutil. Buttons live in a vector by control index, and IndexBouton leads from
 * a tool number to that index, which GetBouton uses for the other methods. A change of regime
 * rewrites the number, class and picture of existing buttons without touching IndexBouton.
 * Component tools are not remembered as the previous tool, which lets ResetOutil go back to the
 * last tool that is not one.
 */
#include "editor/PaletteEditionSchema.h"

#include <QPainter>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "editor/CCanvasSchema.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "editor/boutonPalette.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// One row per button; its position in the table is the control index used throughout the class. A
// `comportement` of 0 acts at once and leaves the current tool alone, 2 makes the button the
// current tool.
struct Disposition {
    int left, top, outil;
    const char* aide;
    int comportement;
    bool bloc;
    const char* classe;
    const char* image;
};

// The 24 buttons in control order.
const Disposition kBoutons[24] = {
    {3, 3, 1, "Selection", 2, false, "", "ImageBoutonSelection"},
    {33, 3, 2, "Eraser", 2, false, "", "ImageBoutonGomme"},
    {3, 33, 3, "Rotation", 2, false, "", "ImageBoutonRotation"},
    {33, 33, 8, "Reverse", 2, false, "", "ImageBoutonPermutation"},
    {3, 63, 5, "Zoom", 0, false, "", "ImageBoutonZoomPlus"},
    {33, 63, 6, "Zoom", 0, false, "", "ImageBoutonZoomMoins"},
    {3, 93, 4, "Wire", 2, false, "", "ImageBoutonCablage"},
    {3, 123, 18, "Ground", 2, true, "CMasse", "ImageBoutonMasseEU"},
    {33, 94, 21, "Contact", 2, false, "", "ImageBoutonPastille"},
    {3, 152, 11, "Resistor", 2, true, "CResistance", "ImageBoutonResistanceEU"},
    {33, 123, 12, "Switch", 2, true, "CInterrupteur", "ImageBoutonInterrupteur"},
    {3, 182, 13, "Diode", 2, true, "CDiode", "ImageBoutonDiodeEU"},
    {33, 182, 14, "LED", 2, true, "CLED", "ImageBoutonLEDEU"},
    {3, 212, 9, "Voltage source", 2, true, "CSourceTension", "ImageBoutonSourceTensionEU"},
    {33, 212, 10, "Current source", 2, true, "CSourceCourant", "ImageBoutonSourceCourantEU"},
    {3, 272, 16, "Amplifier", 2, true, "CAmpliOp", "ImageBoutonAOEU"},
    {33, 272, 15, "Transistor", 2, true, "CTransistor", "ImageBoutonTransistor"},
    {33, 152, 17, "Potentiometer", 2, true, "CPotentiometre", "ImageBoutonPotentiometreEU"},
    {3, 302, 22, "Voltmeter", 2, true, "CVoltmetre", "ImageBoutonVoltmetre"},
    {33, 302, 23, "Ammeter", 2, true, "CAmperemetre", "ImageBoutonAmperemetre"},
    {3, 332, 20, "Potential", 2, true, "CEtiquettePotentiel", "ImageBoutonPotentiel"},
    {33, 332, 19, "Point name", 2, true, "CEtiquettePoint", "ImageBoutonPoint"},
    {3, 242, 27, "Controlled voltage source", 2, true, "CSourceTensionCommandee",
     "ImageBoutonSourceTensionCommandeeEU"},
    {33, 242, 28, "Controlled current source", 2, true, "CSourceCourantCommandee",
     "ImageBoutonSourceCourantCommandeeEU"},
};

// Pictures of the buttons whose symbol follows the drawing norm (European, American),
// in the order they are applied.
struct ImageNorme {
    int outil;
    const char* eu;
    const char* us;
};
const ImageNorme kNorme[] = {
    {16, "ImageBoutonAOEU", "ImageBoutonAOUS"},
    {18, "ImageBoutonMasseEU", "NewImageBoutonMasseUS"},
    {11, "ImageBoutonResistanceEU", "ImageBoutonResistanceUS"},
    {10, "ImageBoutonSourceCourantEU", "ImageBoutonSourceCourantUS"},
    {28, "ImageBoutonSourceCourantCommandeeEU", "ImageBoutonSourceCourantCommandeeUS"},
    {9, "ImageBoutonSourceTensionEU", "ImageBoutonSourceTensionUS"},
    {27, "ImageBoutonSourceTensionCommandeeEU", "ImageBoutonSourceTensionCommandeeUS"},
    {17, "ImageBoutonPotentiometreEU", "ImageBoutonPotentiometreUS"},
    {13, "ImageBoutonDiodeEU", "ImageBoutonDiodeUS"},
    {14, "ImageBoutonLEDEU", "ImageBoutonLEDUS"},
};

QPixmap Image(const char* nom) { return ModuleRessourcesEditeur::gImage(nom); }

// The picture of a button in that norm: its American symbol, for a button whose
// symbol follows the norm, in the American norm; else the picture given.
const char* ImageDansLaNorme(int32_t outil, const char* image, bool us) {
    // Tool 11 in the American norm gives ImageBoutonResistanceUS; tool 12 has no row in kNorme and
    // keeps the picture passed in.
    if (us)
        for (const ImageNorme& g : kNorme)
            if (g.outil == outil) return g.us;
    return image;
}

} // namespace

PaletteEditionSchema::PaletteEditionSchema(QWidget* parent) : QWidget(parent) {
    setObjectName("palette");
    setFixedSize(63, 363);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF9, 0xF9, 0xF9));
    setPalette(pal);
    // The buttons open with the pictures of the norm in the preferences: only those are
    // drawn, when the buttons are first painted.
    const bool us = App::preferences && App::preferences->normeSchema() == "normeUS";
    if (us) norme = "normeUS";
    for (int i = 0; i < 24; ++i) {
        const Disposition& d = kBoutons[i];
        // The palette, as Qt parent, frees the buttons; the vector only refers to them.
        auto* b = new boutonPalette(this, i);
        b->move(d.left, d.top);
        b->numeroOutil = d.outil;
        b->comportement = d.comportement;
        b->estUnOutilBloc = d.bloc;
        b->blocClassID = d.classe;
        b->setToolTip(QString::fromUtf8(d.aide));
        // The capture is a pointer to a string literal, so it is still valid when the picture is
        // fetched later.
        b->imageInitialeDifferee = [nom = ImageDansLaNorme(d.outil, d.image, us)] { return Image(nom); };
        b->Action = [this, i] { boutonPalette_Action(i); };
        b->Event_Open();
        boutons.push_back(b);
    }
    Event_Open();
}

void PaletteEditionSchema::Event_Open() {
    IndexBouton.Clear();
    nbBoutonsPalette = 0;
    for (boutonPalette* b : boutons) {
        ++nbBoutonsPalette;
        IndexBouton.SetValue(b->numeroOutil, b->index());
    }
    // Tools 24 and 25 share the buttons of 13 and 14, at indexes 11 and 12, so a lookup by either
    // number works in both regimes. The two source keys must be in the index by now, so this runs
    // while the buttons carry 13 and 14.
    IndexBouton.SetValue(24, IndexBouton.Value(13));
    IndexBouton.SetValue(25, IndexBouton.Value(14));
}

CBoutonPalette* PaletteEditionSchema::Bouton(int index) const {
    return index >= 0 && index < static_cast<int>(boutons.size()) ? boutons[static_cast<size_t>(index)] : nullptr;
}

void PaletteEditionSchema::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    p.setPen(QColor(0xDD, 0xDD, 0xDD));
    // A one-pixel outline reaches one pixel past the given width, hence the minus 1: 62 by 362
    // follows the very edge of the 63 by 363 palette.
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(QColor(0xEE, 0xEE, 0xEE));
    p.drawRect(1, 1, width() - 3, height() - 3);
}

void PaletteEditionSchema::boutonPalette_Action(int i) {
    CBoutonPalette* b = Bouton(i);
    if (b == nullptr) return;
    if (b->comportement == 0) {
        if (b->numeroOutil == 5) {
            if (canvas) canvas->ZoomPlus();
        } else if (b->numeroOutil == 6) {
            if (canvas) canvas->ZoomMoins();
        } else {
            CAssertion::CodeCorrect(false, "2809051");
        }
        return;
    }
    // A release, or a press on the tool already current, changes nothing; without this the current
    // button would be reset by its own click.
    if (b->comportement != 2 || !b->Value() || i == indexBoutonSelectionne) return;
    if (CBoutonPalette* ancien = Bouton(indexBoutonSelectionne)) {
        ancien->Reset();
        if (ancien->numeroOutil == 1 && canvas) canvas->FinUtilisationOutilSelection();
    }
    indexBoutonSelectionne = i;
    if (canvas) canvas->ChangementOutil(b->numeroOutil);
    // Wire (index 6) then Resistor (index 9) leaves 6 here, so ResetOutil(11) clicks Wire again.
    if (!b->estUnOutilBloc) indexBoutonPrecedent = i;
}

void PaletteEditionSchema::boutonPalette_Close(int index) {
    CBoutonPalette* b = Bouton(index);
    if (b && IndexBouton.HasKey(b->numeroOutil)) {
        IndexBouton.Remove(b->numeroOutil);
        --nbBoutonsPalette;
    }
}

void PaletteEditionSchema::Cliquer(int index) {
    if (CBoutonPalette* b = Bouton(index)) b->Clic();
}

void PaletteEditionSchema::ResetOutil(int32_t numeroOutil) {
    if (!IndexBouton.HasKey(numeroOutil)) return;
    CBoutonPalette* b = GetBouton(numeroOutil);
    CAssertion::ObjetExistant(b, "2809052");
    // Only component tools are given up; for Eraser or Wire the call does nothing.
    if (!b->estUnOutilBloc) return;
    if (indexBoutonPrecedent >= 0 && indexBoutonPrecedent < nbBoutonsPalette) Cliquer(indexBoutonPrecedent);
    else b->Reset();
}

int32_t PaletteEditionSchema::OutilSelectionne() const {
    CBoutonPalette* b = Bouton(indexBoutonSelectionne);
    if (indexBoutonSelectionne >= nbBoutonsPalette || b == nullptr) return 0;
    // The button's present number, not the table's: index 11 gives 13 in regime 0 and 24 in regime
    // 1.
    return b->numeroOutil;
}

void PaletteEditionSchema::ValidationOutil(int32_t numeroOutil, bool actif) {
    if (!IndexBouton.HasKey(numeroOutil)) return;
    CBoutonPalette* b = GetBouton(numeroOutil);
    CAssertion::ObjetExistant(b, "2809053");
    // Since 13 and 24 lead to one button, enabling or disabling either does the same to the other.
    b->setEnabled(actif);
}

bool PaletteEditionSchema::EstUnOutilBloc(int32_t numeroOutil) const {
    CBoutonPalette* b = GetBouton(numeroOutil);
    return b != nullptr && b->estUnOutilBloc;
}

// The answer follows the regime: tool 9 gives CSourceTension in regime 0 and CSourceTensionSinus
// in regime 1.
std::string PaletteEditionSchema::ClassIDOutil(int32_t numeroOutil) const {
    CBoutonPalette* b = GetBouton(numeroOutil);
    return b == nullptr ? std::string() : b->blocClassID;
}

CBoutonPalette* PaletteEditionSchema::GetBouton(int32_t numeroOutil) const {
    if (!IndexBouton.HasKey(numeroOutil)) return nullptr;
    return Bouton(IndexBouton.Value(numeroOutil));
}

void PaletteEditionSchema::MAJNormeSchema(const std::string& n) {
    const bool us = n == "normeUS";
    // An unknown norm leaves both the stored norm and the pictures as they were.
    if (!us && n != "normeEU") return;
    norme = n;
    for (const ImageNorme& g : kNorme) {
        // Outside regime 0 these two buttons show the inductor and the capacitor, but 13 and 14
        // still find them through the index; without the skip a diode would replace their
        // pictures.
        if ((g.outil == 13 || g.outil == 14) && regime != 0) continue;
        if (CBoutonPalette* b = GetBouton(g.outil)) b->SetImage(Image(us ? g.us : g.eu));
    }
}

void PaletteEditionSchema::MAJRegimeFonctionnement(int32_t r) {
    if (r == regime) return;
    // European when there are no preferences; a value other than normeEU counts as American here.
    const bool eu = !(App::preferences && App::preferences->normeSchema() != "normeEU");
    auto bouton = [this](int32_t outil, const char* code) {
        CBoutonPalette* b = GetBouton(outil);
        CAssertion::ObjetExistant(b, code);
        return b;
    };
    if (r == 0) {
        // Key 24 finds the button that regime 1 renumbered; giving it back 13 needs no change to
        // the index, which holds both keys.
        auto* b = bouton(24, "0410072");
        b->numeroOutil = 13; b->blocClassID = "CDiode"; b->setToolTip("Diode");
        b->SetImage(Image(eu ? "ImageBoutonDiodeEU" : "ImageBoutonDiodeUS"));
        b = bouton(25, "0410074");
        b->numeroOutil = 14; b->blocClassID = "CLED"; b->setToolTip("LED");
        b->SetImage(Image(eu ? "ImageBoutonLEDEU" : "ImageBoutonLEDUS"));
        bouton(16, "0410076")->blocClassID = "CAmpliOp";
        bouton(9, "0410078")->blocClassID = "CSourceTension";
        bouton(27, "04100110")->blocClassID = "CSourceTensionCommandee";
        bouton(10, "04100712")->blocClassID = "CSourceCourant";
        bouton(28, "04100714")->blocClassID = "CSourceCourantCommandee";
        bouton(15, "04100716")->setVisible(true);
        bouton(23, "04100718")->blocClassID = "CAmperemetre";
        bouton(22, "04100720")->blocClassID = "CVoltmetre";
        bouton(20, "04100722")->blocClassID = "CEtiquettePotentiel";
    } else if (r == 1) {
        // Button 11 is found by 13 and then carries 24, so the canvas gets 24 when it is next
        // chosen; ResetOutil and ValidationOutil still accept 13.
        auto* b = bouton(13, "0410071");
        b->numeroOutil = 24; b->blocClassID = "CInductance"; b->setToolTip("Inductor");
        b->SetImage(Image("imageBoutonInductance"));
        b = bouton(14, "0410073");
        b->numeroOutil = 25; b->blocClassID = "CCondensateur"; b->setToolTip("Capacitor");
        b->SetImage(Image("imageBoutonCondensateur"));
        // The tools from here on keep their number and picture: their classes change, and the
        // transistor is hidden.
        bouton(16, "0410075")->blocClassID = "CAmpliLineaire";
        bouton(9, "0410077")->blocClassID = "CSourceTensionSinus";
        bouton(27, "0410079")->blocClassID = "CSourceTensionCommandeeSinus";
        bouton(10, "04100711")->blocClassID = "CSourceCourantSinus";
        bouton(28, "04100713")->blocClassID = "CSourceCourantCommandeeSinus";
        bouton(15, "04100715")->setVisible(false);
        bouton(23, "04100717")->blocClassID = "CAmperemetreSinus";
        bouton(22, "04100719")->blocClassID = "CVoltmetreSinus";
        bouton(20, "04100721")->blocClassID = "CEtiquettePotentielSinus";
    }
    regime = r;
    // A current tool whose button is now hidden cannot stay current: back to Selection.
    CBoutonPalette* courant = Bouton(indexBoutonSelectionne);
    // isHidden() looks at the button's own state; isVisible() would also be false while the
    // palette's window is not shown.
    if (courant != nullptr && courant->isHidden()) {
        // Otherwise a later ResetOutil would click the hidden button.
        if (indexBoutonPrecedent == indexBoutonSelectionne) indexBoutonPrecedent = 0;
        Cliquer(0);
        // If the click did not make button 0 current, the same change is made by hand, and the
        // canvas is told tool 1, the number of that button.
        if (indexBoutonSelectionne != 0) {
            courant->Reset();
            indexBoutonSelectionne = 0;
            if (canvas) canvas->ChangementOutil(1);
        }
    }
}
