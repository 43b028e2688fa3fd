#pragma once
// Small measuring instruments standing for the ones built later, for the tests of the
// instrument configuration and of the controller's instrument commands: each counts
// what it is told, keeps its data object, and makes a plain panel of a given minimum
// height. A graph can be told to lose an axis quantity at the next schema change.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CConfigurationMarquot.h"
#include "core/CInstrument.h"
#include "core/IInstrumentFrequence.h"
#include "core/IInstrumentGraphe.h"
#include "editor/CConteneurInstrument.h"

namespace instruments_test {

// Every call on the fakes, in order: "<id>#<n>:<call>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class PanneauEssai : public CConteneurInstrument {
public:
    explicit PanneauEssai(int h) : hauteur(h) { resize(310, h); }
    int HauteurMinimum() const override { return hauteur; }
    int hauteur;
};

class InstrumentEssai : public CInstrument {
public:
    InstrumentEssai(std::string id, std::any d) : classID(std::move(id)), donnee(std::move(d)) {
        static int compteur = 0;
        numero = ++compteur;
    }
    std::string GetClassID() const override { return classID; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    CConteneurInstrument* NouveauConteneur() override {
        auto* p = new PanneauEssai(hauteurPanneau);
        p->aUneBarreDeTitre = true;
        AttacherConteneur(p);
        return p;
    }
    void Actualisation() override { Noter("Actualisation"); ++actualisations; }
    void Reset() override { Noter("Reset"); ++resets; }
    void NotationModifiee(const std::string& a, const std::string& n) override {
        Noter("NotationModifiee " + a + ">" + n);
        ++notations;
    }
    void AppliquerPreference(const std::string& cle) override { preferences.push_back(cle); }
    void Noter(const std::string& quoi) { Journal().push_back(classID + "#" + std::to_string(numero) + ":" + quoi); }

    std::string classID;
    std::any donnee;
    int numero = 0;
    int hauteurPanneau = 120;
    int actualisations = 0;
    int resets = 0;
    int notations = 0;
    // The preference keys it was told, in order.
    std::vector<std::string> preferences;
};

class GrapheEssai : public InstrumentEssai, public IInstrumentGraphe {
public:
    using InstrumentEssai::InstrumentEssai;
    bool ActualisationDefinitionGraphe() override {
        Noter("ActualisationDefinitionGraphe");
        ++verifications;
        const bool perdu = perdAxe;
        perdAxe = false;
        return perdu;
    }
    bool perdAxe = false;
    int verifications = 0;
};

class FrequenceEssai : public InstrumentEssai, public IInstrumentFrequence {
public:
    using InstrumentEssai::InstrumentEssai;
    void FrequenceModifiee(bool enFonctionnement) override {
        Noter(std::string("FrequenceModifiee ") + (enFonctionnement ? "on" : "off"));
        ++frequences;
    }
    int frequences = 0;
};

// Registers a fake maker for each class given (graphs for the graph IDs, frequency
// followers for the oscilloscope and the filter description) and puts the makers in
// force back when it goes.
class FabriquesEssai {
public:
    explicit FabriquesEssai(const std::vector<std::string>& classes = CConfigurationMarquot::ClassesInstrumentsDeMesure())
        : avant(CConfigurationMarquot::Fabriques()) {
        CConfigurationMarquot::Fabriques().clear();
        Journal().clear();
        for (const std::string& c : classes) {
            CConfigurationMarquot::EnregistrerFabrique(c, [this, c](const std::any& d) -> std::shared_ptr<CInstrument> {
                std::shared_ptr<InstrumentEssai> i;
                if (c == "CGrapheur" || c == "CGrapheurBode") i = std::make_shared<GrapheEssai>(c, d);
                else if (c == "COscilloscope" || c == "CDescripteurFiltre") i = std::make_shared<FrequenceEssai>(c, d);
                else i = std::make_shared<InstrumentEssai>(c, d);
                i->hauteurPanneau = hauteurPanneau;
                faits.push_back(i);
                return i;
            });
        }
    }
    ~FabriquesEssai() { CConfigurationMarquot::Fabriques() = avant; }
    FabriquesEssai(const FabriquesEssai&) = delete;
    FabriquesEssai& operator=(const FabriquesEssai&) = delete;

    // Every instrument made, in order (kept alive here for the checks).
    std::vector<std::shared_ptr<InstrumentEssai>> faits;
    int hauteurPanneau = 120;

private:
    std::map<std::string, CConfigurationMarquot::Fabrique> avant;
};

template <class T>
T* Comme(const std::shared_ptr<CInstrument>& i) {
    return dynamic_cast<T*>(i.get());
}

} // namespace instruments_test
