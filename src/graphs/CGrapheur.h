#pragma once
// The graph instrument: the model behind one graph panel of a circuit document. It
// keeps the circuit facade and the schema of the document's resolution driver, the
// notations the user may plot and sweep, the graph and its two pictures (graph and
// parameter strip) and the legend of the last computation. It follows the circuit's
// changes, renames and preferences, computes the series, checks the definitions the
// user makes and serves the panel's view requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CInstrument.h"
#include "core/IInstrumentGraphe.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGraphe.h"
#include "graphs/CLegendeGraphe.h"
#include "platform/Dictionary.h"

class CCalculateurCourbe;
class CCarteObstacles;
class CCircuit;
class CElement2D;
class CGrandeurCalibree;
class CLitteral;
class CPoint;
class CPosition;
class CRectangle;
class CSchema;
class CSimulateur;
class IConteneurGraphe;

namespace platform {
class Picture;
class Timer;
}

class CGrapheur : public CInstrument, public IInstrumentGraphe {
public:
    // Makes the graph panel; installed by the panel's layer (none: no panel).
    static inline std::function<IConteneurGraphe*(CGrapheur&)> fabriqueConteneur;
    // The text drawn on the graph while a computation waits for the algebra engine.
    static constexpr const char* kCalculReporte = "Computing postponed";
    // The text drawn on the graph after the user stopped its computation.
    static constexpr const char* kCalculArrete = "Computing stopped";
    // A computation whose points take at least this many terms of fractions to evaluate
    // (each point) runs on the resolution thread, behind the waiting window and its
    // Stop; a shorter one runs inline.
    static inline int64_t termesCalculEnTache = 15000;

    explicit CGrapheur(const std::shared_ptr<CSimulateur>& simulateur);
    ~CGrapheur() override;

    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    void Actualisation() override;
    std::string GetClassID() const override { return "CGrapheur"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void Reset() override {}
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    bool ActualisationDefinitionGraphe() override;
    virtual void ConstructionGraphe(bool recalculer);
    virtual std::vector<std::string> NotationsXYUtilisables() const { return notationAxe; }
    virtual std::vector<std::string> NotationsParametreUtilisables() const { return notationParametre; }
    virtual void DefinirNotationAxe(const std::string& notation, int32_t typeAxe);
    virtual void CreationGraphe(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre);
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelectionGraphe() const;
    // The rectangles of the graph picture that its texts cover (axis titles, graduation
    // numbers), in picture pixels; none without a graph.
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDesTextes() const;
    // What a label on the graph picture must leave free (`CGraphe.CarteDesObstacles`),
    // for the picture as last drawn; nullptr without a graph or a picture.
    std::shared_ptr<const CCarteObstacles> CarteDesObstacles() const;
    virtual std::shared_ptr<CGrandeurCalibree> CalibreAxe(int32_t typeAxe) const;
    virtual std::shared_ptr<CRectangle> RectangleEtiquetteEchelle(int32_t typeAxe) const;
    virtual void ChangementCalibreAxe(int32_t typeAxe, const CGrandeurCalibree& calibre);
    virtual void DeplacementPositionOrigine(int32_t dx, int32_t dy, bool final);
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelectionParametre() const;
    virtual bool GrapheParametre() const;
    virtual void CalculDesSeries();
    virtual void ResetDesSeries();
    virtual std::shared_ptr<CDonneesAxe> GetDonneesAxe(int32_t typeAxe) const;
    virtual void ChangementLimitesAxe(const CDonneesAxe& donnees);
    virtual void ChangementDimensions(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre);
    virtual void RedessinerLesImages();
    // Over the graph's picture, in dark red, that its computation is postponed or was
    // stopped, when it is.
    void DessinerEtatCalcul();
    virtual bool GrapheDefini() const;
    virtual bool LegendeDefinie() const;
    virtual std::string TexteCoordonneesDuPixelDansImage(const CPosition& p) const;
    virtual std::shared_ptr<CPoint> PixelImageToPointGraphe(const CPosition& p) const;
    virtual std::shared_ptr<CPosition> PointGrapheToPixelImage(const CPoint& p) const;
    // Whether the picture pixel lies in the plotted range (`CGraphe.PixelDansLesLimites`).
    bool PixelDansLesLimites(const CPosition& p) const;
    virtual CLegendeGraphePtr GetLegende() const;
    virtual bool LegendeContenueDansGraphe() const;
    virtual platform::Dictionary<int32_t> GrandeursDesNotationsXY() const;
    virtual platform::Dictionary<std::string> UnitesDesNotationsXY() const;
    // False, with a beep and the reason in `refus`, when a record is refused.
    virtual bool DefinitionGraphe(CDonneesAxe& x, CDonneesAxe& y, CDonneesAxe& p);
    virtual bool DonneesAxeCorrectes(CDonneesAxe& donnees);
    virtual std::vector<std::string> GetNotationsAxes() const;
    void AppliquerPreference(const std::string& cle) override;
    // The graph as a document element: its shapes (shared), a new legend when it is
    // shown and fits, the pinned coordinates labels, in a frame 5 pixels beyond the
    // picture. As stream text (empty when the stream failed), in a one-element group,
    // or as a picture.
    virtual std::string DonneesElement2DGraphe();
    virtual std::shared_ptr<CElement2D> Element2DGraphe();
    virtual std::string DonneesGroupeElement2DGraphe();
    virtual std::shared_ptr<platform::Picture> ImageDuGraphe();

    // True while a computation waits for the algebra engine (it runs again when free).
    bool CalculReporte() const { return calculReporte; }
    // True after the user stopped the last computation (the graph holds no series).
    bool CalculArrete() const { return calculArrete; }
    // Why the last computation failed (the circuit too large for the memory, or too
    // complex), as told in the message panel; empty after one that did not fail.
    const std::string& EchecCalcul() const { return echecCalcul; }
    // Whether the last computation ran on the resolution thread.
    bool CalculEnTache() const { return calculEnTache; }
    // Why the last definition was refused (empty after an accepted one).
    const std::string& RaisonRefus() const { return refus; }

    std::shared_ptr<CCircuit> circuit;
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CGraphe> graphe;
    std::vector<std::string> notationAxe;
    std::vector<std::string> notationParametre;
    std::shared_ptr<platform::Picture> imageGraphe;
    std::shared_ptr<platform::Picture> imageParametre;
    CLegendeGraphePtr legendeGraphe;

protected:
    // For a subclass that checks its data object itself and offers no notations to
    // choose: nothing is fetched here.
    struct SansNotations {};
    explicit CGrapheur(SansNotations);
    // The panel, while it is shown; nullptr otherwise.
    IConteneurGraphe* Panneau() const;
    // "°" for an angle when the preference says degrees, else the literal's unit.
    static std::string UniteAffichee(const CLitteral& l);
    static int32_t Index(const std::vector<std::string>& liste, const std::string& n);
    // One notation that a rename changed, followed in the lists and on the axes; true
    // when an axis showed it.
    bool SuivreNotation(const std::string& ancienne, const std::string& nouvelle);
    static void Trier(std::vector<std::string>& liste);
    void Refuser(const std::string& raison);
    // Asks a moment later for the refresh that `calculReporte` says is owed; while a
    // switching on runs, the timer waits for its end.
    void Relancer();

    // How a sweep ended: all its series, postponed (the engine busy), stopped by the
    // user, or failed (memory, recursion), with the failure's message.
    enum class IssueBalayage { Complete, Reportee, Arretee, Echec };
    // The sweep of the calculator, inline or, when its points are long, on the
    // resolution thread behind the waiting window with its Stop, what it needs made
    // there; inside the engine-use bracket. `fin` runs after the sweep, where it ran,
    // whatever its outcome, once the sweep's working data has gone (a refusal of
    // memory in it is left to the caller).
    IssueBalayage Balayer(CCalculateurCourbe& calculateur, std::string& message, const std::function<void()>& fin);
    // About the terms of fractions that one point of the calculator evaluates, told
    // from their sizes (nothing is made).
    int64_t TermesParPoint(const CCalculateurCourbe& calculateur) const;

    IConteneurGraphe* panneau = nullptr;
    bool calculReporte = false;
    bool calculArrete = false;
    bool calculEnTache = false;
    std::string echecCalcul;
    std::unique_ptr<platform::Timer> relance;
    std::string refus;
    // The map of the picture as last drawn, made at the first request after a drawing;
    // every drawing of the pictures forgets it.
    mutable std::shared_ptr<const CCarteObstacles> carteObstacles;
};
