#pragma once
// What the circuit tests share: the process services (special characters, algebra
// tables, preferences, object factory with every class the circuit records use),
// a document controller that keeps its messages, a resolution driver and a modeller
// that count what they are told, and small builders of elements.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "circuit/CBlocTest.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "common/PiloteEspion.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "algebra/CLitteral.h"
#include "geometry/CAngle.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleGeometrie.h"

namespace circuit_test {

inline void Initialiser() {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::createurObjet = std::make_shared<CObjectCreator>();
    ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
    ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
    ModuleCircuit::EnregistrerClasses(*App::createurObjet);
    App::preferences = std::make_shared<CPreferencesZandrup>();
}

using testsupport::PiloteEspion;
using testsupport::PiloteInstalle;

class SimulateurEspion : public ISimulateurSchema {
public:
    void StructureModifiee(bool drapeau) override { structures.push_back(drapeau); }
    void SolutionModifiee(bool drapeau) override { solutions.push_back(drapeau); }
    void ValeurNumeriqueModifiee(int32_t grandeur) override { valeurs.push_back(grandeur); }
    void NotationModifiee(const std::string& a, const std::string& n) override { notations.push_back(a + ">" + n); }
    std::vector<bool> structures;
    std::vector<bool> solutions;
    std::vector<int32_t> valeurs;
    std::vector<std::string> notations;
};

class ModeliseurEspion : public IModeliseurSchema {
public:
    void ChangementStructureSchema(bool poles) override { structures.push_back(poles); }
    void ChangementValeurNumerique() override { ++valeurs; }
    std::vector<bool> structures;
    int valeurs = 0;
};

// A label of the class, made by the schema, anchored at (x, y), not inserted.
inline CBlocPtr Etiquette(CSchema& schema, int x, int y, const std::string& classe = "CEtiquettePoint") {
    auto e = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
    e->DeplacerALaPosition(CPosition(x, y));
    return e;
}

inline CSegmentPtr Fil(int x1, int y1, int x2, int y2) {
    return std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2));
}

inline CStrapPtr Strap(int x1, int y1, int x2, int y2) {
    return std::make_shared<CStrap>(CPosition(x1, y1), CPosition(x2, y2));
}

// A schema that lays wires as the builds before the crossing rule of labels did while
// `ancien` is set: a wire may then cross another on a label's anchor, an arrangement the
// files of those builds may hold. Cleared, the schema follows today's rules.
template <class S = CSchema>
class SchemaAncien : public S {
public:
    bool ancien = true;
    bool CroisementSurUneEtiquette(const CSegment& segment) const override {
        return !ancien && S::CroisementSurUneEtiquette(segment);
    }
};

// Lays with the older rule a label of the class anchored at (x, y), then a horizontal
// wire from x − 5 to x + 5 and a vertical one from y − 5 to y + 5 over its anchor, and
// goes back to today's rules: the label stands on their crossing. Nullptr when refused.
template <class S>
CBlocPtr EtiquetteSurCroisement(SchemaAncien<S>& schema, const std::string& classe, int x, int y) {
    schema.ancien = true;
    auto e = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
    if (e == nullptr) return nullptr;
    e->DeplacerALaPosition(CPosition(x, y));
    const bool pose = schema.InsertionElement(e) &&
                      schema.InsertionElement(std::make_shared<CSegment>(CPosition(x - 5, y), CPosition(x + 5, y))) &&
                      schema.InsertionElement(std::make_shared<CSegment>(CPosition(x, y - 5), CPosition(x, y + 5)));
    schema.ancien = false;
    return pose && schema.GetPlatine(nullptr)->SegmentsCroisesALaPosition(CPosition(x, y)) ? e : nullptr;
}

// A test block of the schema, anchored at (x, y), not inserted: terminals at
// (x − 3, y) and (x + 3, y), inner rectangle from (x − 2, y − 2) to (x + 2, y + 1).
inline std::shared_ptr<CBlocTest> BlocTest(CSchema& schema, int x, int y) {
    auto b = std::dynamic_pointer_cast<CBlocTest>(schema.NouvelElementSchema("CBlocTest"));
    b->DeplacerALaPosition(CPosition(x, y));
    return b;
}

// A block of the class made by the schema, anchored at (x, y), not inserted.
inline CBlocPtr BlocDeClasse(CSchema& schema, const std::string& classID, int x, int y) {
    auto b = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classID));
    if (b != nullptr) b->DeplacerALaPosition(CPosition(x, y));
    return b;
}

// How many wires of the schema have the two nodes as their ends (either way).
inline int CompterFils(CSchema& schema, int x1, int y1, int x2, int y2) {
    std::shared_ptr<CGroupe> g;
    std::shared_ptr<CListeLitteraux> l;
    schema.DonneesAnalyseStructure(g, l, nullptr);
    int n = 0;
    for (int k = 1; k <= g->Count(); ++k) {
        auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(k));
        if (s == nullptr) continue;
        auto a = s->GetBorne(1);
        auto b = s->GetBorne(2);
        if ((a->i == x1 && a->j == y1 && b->i == x2 && b->j == y2) || (a->i == x2 && a->j == y2 && b->i == x1 && b->j == y1))
            ++n;
    }
    return n;
}

inline std::shared_ptr<CGroupe> Elements(CSchema& schema) {
    std::shared_ptr<CGroupe> g;
    std::shared_ptr<CListeLitteraux> l;
    schema.DonneesAnalyseStructure(g, l, nullptr);
    return g;
}

inline std::shared_ptr<CListeLitteraux> Litteraux(CSchema& schema) {
    std::shared_ptr<CGroupe> g;
    std::shared_ptr<CListeLitteraux> l;
    schema.DonneesAnalyseStructure(g, l, nullptr);
    return l;
}

// Every node of the board with its marks and its pad, in key order, and the number of
// elements: two equal texts mean the same board.
inline std::string EtatPlatine(CSchema& schema) {
    auto platine = schema.GetPlatine(nullptr);
    std::map<int32_t, std::string> noeuds;
    for (int k = 0; k < platine->Count(); ++k) {
        const auto& p = platine->ValueAt(k);
        std::string t = std::to_string(p->i) + "," + std::to_string(p->j) + (p->prive ? "P" : "") + ":";
        for (const auto& m : p->marque) t += std::to_string(m.nature) + " ";
        if (p->pastille2D) t += "pad";
        noeuds[platine->Key(k)] = t;
    }
    std::string r;
    for (auto& [k, t] : noeuds) r += t + ";";
    return r + "elements=" + std::to_string(Elements(schema)->Count());
}

// EtatPlatine with each node's marks in sorted order: a wire put back where it stood
// comes after the marks that came after it before.
inline std::string EtatPlatineSansOrdre(CSchema& schema) {
    auto platine = schema.GetPlatine(nullptr);
    std::map<int32_t, std::string> noeuds;
    for (int k = 0; k < platine->Count(); ++k) {
        const auto& p = platine->ValueAt(k);
        std::vector<int32_t> natures;
        for (const auto& m : p->marque) natures.push_back(m.nature);
        std::sort(natures.begin(), natures.end());
        std::string t = std::to_string(p->i) + "," + std::to_string(p->j) + (p->prive ? "P" : "") + ":";
        for (int32_t n : natures) t += std::to_string(n) + " ";
        noeuds[platine->Key(k)] = t + (p->pastille2D ? "pad" : "");
    }
    std::string r;
    for (auto& [k, t] : noeuds) r += t + ";";
    return r + "elements=" + std::to_string(Elements(schema)->Count());
}

// The stream text of one object written on its own.
inline std::string Ecrire(const IStreamObject& o) {
    CObjectStream s("");
    s.WriteObject(&o);
    s.Close();
    return s.GetStreamText();
}

} // namespace circuit_test
