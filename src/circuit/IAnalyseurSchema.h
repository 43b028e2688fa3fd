#pragma once
// The analyser as the schema sees it: the object that takes the schema's element
// group, literal table and board at the start of each analysis
// (CSchema::DonneesAnalyseStructure, CSchema::GetPlatine). The schema only passes
// the requester on; the analyser of the analysis layer implements this interface, so
// that the circuit layer never names a class of a higher layer.
class IAnalyseurSchema {
public:
    virtual ~IAnalyseurSchema() = default;
};
