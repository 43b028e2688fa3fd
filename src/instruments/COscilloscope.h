#pragma once
// The oscilloscope, the AC instrument that shows the complex quantities of the running
// circuit as sinusoidal traces on a screen of 10 x 8 divisions with four channels.
// It holds the circuit facade and the AC schema of the document's resolution driver,
// the screen and its picture, one trace per quantity the circuit offers and the four
// channels (the ID of the trace each shows, 0 for none). It lights up when the
// circuit runs, follows its values and its frequency, rescales on a calibre change,
// lays the screen out again on a resize, and makes the screen a document element.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CInstrument.h"
#include "core/IInstrumentFrequence.h"
#include "instruments/CDictionnaireOscillogrammes.h"
#include "instruments/CEcranOscilloscope.h"

class CCircuitAC;
class CElement2D;
class CGrandeurCalibree;
class CRectangle;
class CSchemaAC;
class CSimulateur;
class IConteneurOscilloscope;

namespace platform {
class Picture;
}

class COscilloscope : public CInstrument, public IInstrumentFrequence {
public:
    // Makes the oscilloscope panel; installed by the panel's layer (none: no panel).
    static inline std::function<IConteneurOscilloscope*(COscilloscope&)> fabriqueConteneur;
    static constexpr int kNombreVoies = 4;

    // AC only ("1201081"); the driver must be given ("1401081").
    explicit COscilloscope(const std::shared_ptr<CSimulateur>& simulateur);
    ~COscilloscope() override;

    // ---- instrument
    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    void Actualisation() override;
    std::string GetClassID() const override { return "COscilloscope"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    bool EstAllume() const { return oscilloAllume; }
    void EteindreOscillo();

    // ---- screen
    bool CreationEcran(int32_t largeur, int32_t hauteur);
    void ConstructionEcran();
    void DessinerImageEcran();
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelectionEcran() const;
    std::shared_ptr<CRectangle> RectangleEtiquetteEchelle(int32_t axe) const;
    std::shared_ptr<platform::Picture> CopieImageEcran(int32_t largeur, int32_t hauteur, bool fondVisible) const;
    bool ChangementDimensions(int32_t largeur, int32_t hauteur);

    // ---- calibres, sampling, frequency
    std::shared_ptr<CGrandeurCalibree> CalibreAxe(int32_t axe) const;
    void ChangementCalibreAxe(int32_t axe, const CGrandeurCalibree& calibre);
    void EchantillonnageOscillogrammes();
    void RepresentationOscillogrammes();
    void FrequenceModifiee(bool enFonctionnement) override;

    // ---- channels
    std::vector<CDonneesOscillogrammePtr> DonneesDesOscillogrammes() const;
    std::shared_ptr<CRectangle> CadreElementSchema(const std::string& notation) const;
    void AppliquerOscillogrammeSurVoie(int32_t id, int32_t numeroVoie);
    void DeconnecterVoie(int32_t numeroVoie);
    void MiseAJourVoies();
    std::vector<CDonneesOscillogrammePtr> DonneesDesVoies() const;
    int32_t NombreOscillogrammes() const { return oscillogrammes.Count(); }
    bool ChangementOscillogrammeDeLaVoie(int32_t id, int32_t numeroVoie);
    CDonneesOscillogrammePtr DonneesDeLaVoie(int32_t numeroVoie) const;
    void VoieCoupee(int32_t numeroVoie);
    std::shared_ptr<CRectangle> RectangleQuadrillageDansImage() const;
    void PlacementAxesVerticaux();
    int32_t Voie(int32_t k) const { return k >= 1 && k <= kNombreVoies ? voie[static_cast<size_t>(k)] : 0; }

    // ---- readouts, element, preferences
    std::string TexteCoordonnees(int32_t x, int32_t y, bool ecart) const;
    std::string DonneesElement2DEcran();
    std::shared_ptr<CElement2D> Element2DEcran();
    void AppliquerPreference(const std::string& cle) override;
    std::shared_ptr<platform::Picture> ImageEcran();

    std::shared_ptr<CCircuitAC> circuit;
    std::shared_ptr<CEcranOscilloscope> ecran;
    std::shared_ptr<platform::Picture> imageEcran;
    std::shared_ptr<CSchemaAC> schema;
    bool oscilloAllume = false;
    // The last refresh went beyond the memory and said so in the message panel.
    bool manqueDeMemoireSignale = false;
    CDictionnaireOscillogrammes oscillogrammes;
    // Index 0 unused; 1 to 4 the channels.
    std::vector<int32_t> voie = std::vector<int32_t>(kNombreVoies + 1, 0);

private:
    // The refresh itself (Actualisation runs it within the memory it has).
    void ActualisationEcran();
    // The panel, while it is shown; nullptr otherwise.
    IConteneurOscilloscope* Panneau() const;
    // The notations of the quantities shown are the set the traces were built for.
    std::vector<std::string> NotationsAffichables() const;
    bool VoieValide(int32_t k) const { return k >= 1 && k <= kNombreVoies; }
    // The new time calibre for the schema's frequency, applied to the screen.
    void NouveauCalibreTemps();
    // A caution in the message panel when the schema's frequency has no time calibre
    // of the table and the screen shows the nearest one.
    void AvertirSiCalibreTempsHorsTable() const;

    IConteneurOscilloscope* panneau = nullptr;
};
