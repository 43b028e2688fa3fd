#pragma once
// The Bode plot instrument: a graph instrument whose graph is the Bode graph of the
// circuit's transfer function H = output voltage / input voltage. At each refresh it
// takes a new filter snapshot; with an analysed filter it computes the curve from the
// numeric H (no algebra engine), choosing the axes' limits from the filter only when
// no curve is shown yet, so the user's calibres and decades survive the refreshes;
// without one it shows the axes alone. It changes the graph type, follows the graph
// preferences, resizes and exports the graph. The general graph's choice of
// quantities does not apply: those operations are refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphs/CGrapheur.h"

class CCircuitAC;
class CGrapheBode;
class CLimitesAxeLogFrequence;
class CProprietesFiltre;
class CSimulateur;

class CGrapheurBode : public CGrapheur {
public:
    // Makes the Bode panel; installed by the panel's layer.
    static inline std::function<IConteneurGraphe*(CGrapheurBode&)> fabriqueConteneurBode;

    // The regime must be AC ("2103086"), the data the resolution driver ("2606061")
    // and its circuit the AC facade ("2103087").
    explicit CGrapheurBode(CSimulateur* simulateur);

    CConteneurInstrument* NouveauConteneur() override;
    void Actualisation() override;
    void ActualisationDemandee() override;
    std::string GetClassID() const override { return "CGrapheurBode"; }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    bool ActualisationDefinitionGraphe() override { return false; }
    void ConstructionGraphe(bool recalculer) override { ConstructionGraphe(false, recalculer); }
    std::vector<std::string> NotationsXYUtilisables() const override;
    std::vector<std::string> NotationsParametreUtilisables() const override;
    void DefinirNotationAxe(const std::string& notation, int32_t typeAxe) override;
    void CreationGraphe(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre) override;
    void DeplacementPositionOrigine(int32_t dx, int32_t dy, bool final) override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelectionParametre() const override;
    void CalculDesSeries() override;
    void ChangementDimensions(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre) override;
    void RedessinerLesImages() override;
    bool LegendeDefinie() const override { return false; }
    CLegendeGraphePtr GetLegende() const override;
    bool LegendeContenueDansGraphe() const override { return false; }
    platform::Dictionary<int32_t> GrandeursDesNotationsXY() const override;
    platform::Dictionary<std::string> UnitesDesNotationsXY() const override { return {}; }
    bool DefinitionGraphe(CDonneesAxe&, CDonneesAxe&, CDonneesAxe&) override { return false; }
    bool DonneesAxeCorrectes(CDonneesAxe& donnees) override;
    std::shared_ptr<CElement2D> Element2DGraphe() override;

    // The rebuild: limits chosen from the filter when asked, the curve computed (or
    // cleared without an analysed filter) when asked, the picture redrawn.
    virtual void ConstructionGraphe(bool ajusterLimites, bool calculerSeries);
    virtual int32_t GetTypeGraphe() const;
    virtual void SetTypeGraphe(int32_t type);
    // Entries 1 to 4: horizontal then vertical minimum and maximum ("0404081" unless
    // the snapshot's filter is analysed).
    virtual std::vector<double> ValeursLimitesAjustees() const;
    virtual std::shared_ptr<CLimitesAxeLogFrequence> GetLimitesAxeLogFrequence() const;
    virtual void ChangementLimitesAxeLogFrequence(const CLimitesAxeLogFrequence& limites);
    // The input and output voltages' notations, or nothing without an analysed filter.
    virtual std::vector<std::string> NotationsTensionsEntreeSortie() const;

    CGrapheBode* Graphe() const;
    // Evaluations of H by the last curve computation.
    int64_t EvaluationsDernierCalcul() const { return evaluations; }

    std::shared_ptr<CCircuitAC> circuitAC;
    std::shared_ptr<CProprietesFiltre> proprietesFiltre;

private:
    void NouvelleImage(int32_t largeur, int32_t hauteur);
    bool FiltreAnalyse() const;
    int64_t evaluations = 0;
    // The last series went beyond the memory and said so in the message panel.
    bool manqueDeMemoireSignale = false;
};
