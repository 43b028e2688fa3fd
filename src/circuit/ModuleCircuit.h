#pragma once
// What the circuit layer gives the rest of the program besides its classes: the
// registration of its element classes with the object factory, the kind tests of
// element classes that belong to the component families, the caution of a notation
// retyped in other letter case, and the shift of a drawing.
#include <cstdint>
#include <string>

#include "platform/Group2D.h"

class CObjectCreator;
class CElementSchema;

namespace ModuleCircuit {

// Registers the stream constructors of the element classes of this layer (wires,
// straps, the test block, the passive components, the meters, the labels, the
// ground, the sources, the amplifiers, the transistor and the potentiometer; not the
// abstract bases CAppareilMesure and CEtiquette) and of the formula-definition
// record "CDonneesGrandeur", and plugs the circuit's services into the literals
// (InstallerServicesLitteraux).
void EnregistrerClasses(CObjectCreator& createur);
// Gives the literals what they need of circuits: the notation a schema proposes for a
// new literal of a kind, and the class tests of components.
void InstallerServicesLitteraux();

// Kind tests by class, subclasses included (an LED is a diode, a sinusoidal potential
// label is a potential label, a linear amplifier is an operational amplifier).
// True when the drawing norm of the preferences is "normeEU".
bool NormeEU();

bool EstUneEtiquette(const CElementSchema* e);
bool EstUneEtiquettePoint(const CElementSchema* e);
bool EstUneDiode(const CElementSchema* e);
bool EstUnTransistor(const CElementSchema* e);
bool EstUnAmpliOp(const CElementSchema* e);
bool EstUnAppareilMesure(const CElementSchema* e);
// The independent sinusoidal sources, which alone may be the phase reference (the
// controlled sinusoidal sources are not of these classes).
bool EstUneSourceSinusIndependante(const CElementSchema* e);

// Whether an element of the class may stand in a circuit of the regime: the classes of
// one regime's palette only (the DC sources, diodes, LED, transistor, amplifier, meters
// and potential label against their AC counterparts, the inductor and the capacitor);
// every other class (wires, straps, ground, resistor, potentiometer, switch, point
// label, test blocks) in both.
bool ClasseDuRegime(const std::string& classID, int32_t regime);

// The caution of a notation retyped in other letter case only: `tapee` : `gardee` and
// `tapee` are the same notation, ... (notations do not tell capitals from small
// letters, so the quantity keeps `gardee`; the caution says how to change its case).
std::string gCautionCasseSeule(const std::string& tapee, const std::string& gardee);

// Moves every shape of a drawing by (dx, dy) pixels, without rebuilding it.
void DeplacerDessin(platform::Group2D& dessin, double dx, double dy);

} // namespace ModuleCircuit
