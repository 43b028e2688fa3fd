#pragma once
// The File and Circuit items that act on the circuit document from any window: New,
// Open..., Open recent, Import, Direct current, Alternating current and Switch on/off.
// In the report and help windows each runs the circuit window's own handler, on the
// one circuit document, with the circuit window brought to the front so that its
// question, dialog or result shows. At those windows' menu refresh the items take the
// circuit window's state: enabled or not, the regime's check mark, "Switch on" or
// "Switch off", and the recent files of the document in "Open recent".
class QMenuBar;
class QObject;

namespace ModuleMenusCircuit {

// Binds the items of another window's bar; `contexte` is that window.
void Relier(QMenuBar* barre, QObject* contexte);
// Brings those items of the bar in step with the circuit document; without a circuit
// window they show disabled.
void Actualiser(QMenuBar* barre);

} // namespace ModuleMenusCircuit
