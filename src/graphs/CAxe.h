#pragma once
// The base of every axis of a graph: the definition (notation, unit, quantity kind),
// the two limits and the length in pixels, and what the drawing derives from them:
// the unit prefix, the graduation step (2, 5 or 10 times a power of ten), the pixels
// between graduations (a multiple of 5), the origin's offset, the scale, the first
// and last graduation numbers and the calibre. It pans, applies calibres, builds its
// definition record and the coordinate text under the cursor. The subclasses draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/CDonneesAxe.h"
#include "graphs/CEtiquetteGraphe.h"
#include "platform/Color.h"
#include "platform/Group2D.h"

class CGrandeurCalibree;
class CRectangle;

class CAxe {
public:
    virtual ~CAxe() = default;
    CAxe(const CAxe&) = delete;
    CAxe& operator=(const CAxe&) = delete;

    // Limits an axis accepts: finite, min < max, a span that the scale can represent
    // (finite, at least 1e-300) and at least 1 % of the larger magnitude. A pan keeps
    // the limits acceptable: it stops where they would not be.
    static bool LimitesAcceptables(double minimum, double maximum);

    virtual int32_t PositionOrigine() const { return 0; }
    virtual bool ChangementDefinition(const std::string& notation, int32_t grandeur, const std::string& unite);
    virtual void ChoisirValeursLimitesParDefaut();
    virtual void CalculGraduation();
    virtual void MiseAJourRepresentationTitre();
    virtual void MiseAJourRepresentationGraduation() {}
    virtual void MiseAJourRepresentationAxe() {}
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const;
    virtual std::shared_ptr<CRectangle> CadreAxe() const { return nullptr; }
    // The axis's calibrated quantity; nullptr, with a beep, when its calibre is not one
    // of the table.
    virtual std::shared_ptr<CGrandeurCalibree> CalibreAxe() const;
    virtual std::shared_ptr<CRectangle> RectangleEtiquetteEchelle() const;
    // Applies the calibre the quantity holds; a text outside the table beeps.
    virtual void ChangementCalibre(const CGrandeurCalibree& calibre);
    virtual bool EstDefini() const { return !notation.empty(); }
    virtual bool TranslationEtendue(int32_t pixels);
    virtual int32_t GetLongueur() const { return longueur; }
    virtual void Decalage(int32_t decalage) { (void)decalage; }
    virtual double GetValeurMaximum() const { return valeurMaximum; }
    virtual double GetValeurMinimum() const { return valeurMinimum; }
    virtual std::string GetNotation() const { return notation; }
    virtual void Reset();
    virtual double GetEchelle() const { return echelle; }
    virtual platform::Group2DPtr TraitsDeQuadrillage(int32_t a, int32_t b, platform::Color couleur);
    virtual std::shared_ptr<CDonneesAxe> GetDonnees() const;
    virtual void ChangementLimites(double minimum, double maximum);
    virtual std::vector<int32_t> PositionsDeQuadrillage() const;
    virtual void AjusterPositionTitreEntre(int32_t min, int32_t max) { (void)min, (void)max; }
    virtual void SetLongueur(int32_t n);
    virtual void NotationModifiee(const std::string& nouvelle);
    virtual std::string TexteCoordonnee(double valeur) const;
    virtual void ChangementDonnees(const CDonneesAxe* donnees);
    virtual bool AxeEnDegre() const;
    virtual bool ChangementUniteAngle(const std::string& unite);
    virtual std::string TexteDeGraduation(int32_t index, const std::string& motif) const;

    std::string notation;
    std::string unite;
    int32_t grandeur = 0;
    platform::Group2DPtr axe2D;
    int32_t type = ModuleCourbes::Horizontal;
    double valeurMaximum = 0;
    double valeurMinimum = 0;
    int32_t longueur = 0;
    int32_t placement = ModuleCourbes::EPlaceAxe::Zero;
    CEtiquetteGraphePtr etiquetteTitre;
    std::string prefixeUnite;
    int32_t pOrigine = 0;
    double valeurPas = 0;
    int32_t pasEnPixels = 0;
    int32_t position1ereGraduation = 0;
    int32_t index1ereGraduation = 0;
    double echelle = 0;
    CEtiquetteGraphePtr etiquetteEchelle;
    std::string calibre;
    int32_t indexDerniereGraduation = 0;

protected:
    CAxe() = default;
    // The three updates after a new graduation.
    void MisesAJour();
    // The hot-rectangle code of the title (scale label: the code + 2).
    int32_t CodeTitre() const { return type == ModuleCourbes::Horizontal ? 1 : 2; }
    // The scale label alone as hot rectangle, under the given code; none while the
    // label is missing, or (when requested) while the axis has no notation.
    std::vector<std::shared_ptr<CRectangle>> RectangleEchelleSeul(int32_t code, bool exigerNotation = true) const;
};

using CAxePtr = std::shared_ptr<CAxe>;
