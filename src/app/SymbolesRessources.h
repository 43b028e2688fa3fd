#pragma once
// The pictures of the schematic palette: the component symbols, drawn in 32 x 32 on the
// line y = 16 as the schematic draws them (eu: the European symbol, else the US one),
// and the palette's tools, in 32 x 32.
#include <QPainter>

namespace SymbolesRessources {

// Component symbols, drawn in 32 x 32 on the line y = 16 as the schematic draws them.
void SymboleResistance(QPainter& p, bool eu);

void SymboleDiode(QPainter& p, bool eu, double y = 16, double demi = 6);

void SymboleLED(QPainter& p, bool eu);

void SymboleSourceTension(QPainter& p, bool eu, bool commandee);

void SymboleSourceCourant(QPainter& p, bool eu, bool commandee);

void SymboleAO(QPainter& p, bool eu);

void SymboleMasse(QPainter& p, bool eu);

void SymbolePotentiometre(QPainter& p, bool eu);

void SymboleInterrupteur(QPainter& p);

void SymboleTransistor(QPainter& p);

// A meter: its circle, its letter in strokes, and the red and blue dots of its terminals.
void SymboleAppareil(QPainter& p, bool voltmetre);

void SymbolePoint(QPainter& p);

void SymbolePotentiel(QPainter& p);

void SymboleCondensateur(QPainter& p);

void SymboleInductance(QPainter& p);

// Tools of the schematic palette, in 32 x 32.
void OutilSelection(QPainter& p);

void OutilCablage(QPainter& p);

void OutilGomme(QPainter& p);

void OutilPastille(QPainter& p);

void OutilPermutation(QPainter& p);

void OutilRotation(QPainter& p);

} // namespace SymbolesRessources
