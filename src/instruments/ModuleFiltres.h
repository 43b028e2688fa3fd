#pragma once
// The filter analysis of an AC circuit facade: its analyser, made on first use and
// kept by the facade (which tells it of the changes of the filter data), and the
// snapshots the two frequency-response instruments ask for.
#include <memory>

class CAnalyseurFiltre;
class CCircuitAC;
class CProprietesFiltre;

namespace ModuleFiltres {

CAnalyseurFiltre& gAnalyseurFiltre(CCircuitAC& circuit);
// A new snapshot of the circuit's filter, analysed first when out of date; never
// null. It records whether the circuit was on.
std::shared_ptr<CProprietesFiltre> gProprietesFiltre(CCircuitAC& circuit);
// True when the last snapshot found the algebra engine busy and the analysis waits.
bool gAnalyseEnAttente(CCircuitAC& circuit);

} // namespace ModuleFiltres
