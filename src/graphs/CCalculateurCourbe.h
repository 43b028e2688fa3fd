#pragma once
// The curve of one circuit quantity (x) against another (y) while a third literal,
// the parameter p, sweeps from pMin to pMax. For each value of p the circuit gives a
// new operating point; the step adapts so that the curve moves by at most 2 pixels,
// guessed from the derivatives dx/dp and dy/dp (CDeriveeParametre) and halved at most
// six times.
// The curve is cut into series where a point is undefined, leaves the frame or lies
// in another circuit state. One calculator serves one sweep, inside the caller's
// engine-use bracket; the caller saves and restores the literals' values. Its loops
// yield through platform::CederOuArreter: inside a stoppable zone, the user's stop
// ends the sweep with platform::ArretDemande.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphs/CDeriveeParametre.h"
#include "graphs/CPointCourbe.h"
#include "graphs/CSerie.h"

class CCircuit;
class CFormesDeBalayage;
class CLitteral;
class CPointsDeBalayage;

class CCalculateurCourbe {
public:
    // litteraux: x, y and parameter literals; limites: xMin, xMax, yMin, yMax, pMin,
    // pMax (SI units, angles in radians); echelles: pixels per unit of x and of y.
    CCalculateurCourbe(std::shared_ptr<CCircuit> circuit, const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                       const std::vector<double>& limites, const std::vector<double>& echelles);
    virtual ~CCalculateurCourbe();
    CCalculateurCourbe(const CCalculateurCourbe&) = delete;
    CCalculateurCourbe& operator=(const CCalculateurCourbe&) = delete;

    virtual void CalculerLesSeries();
    virtual bool NouvelleSerie(double p);
    virtual bool PointSuivant();
    virtual double PasEchantillonnageAuPoint(const CPointCourbe& point) const;
    virtual CPointCourbePtr CalculerPoint(double p);
    virtual CPointCourbePtr CalculerPointEtDerivees(double p);
    virtual void CalculerFonctionsDerivees();
    virtual CPointCourbePtr PremierPointSerie(double p);
    virtual CPointCourbePtr DernierPointDeSerie();

    // The operating points of the sweep, which evaluate only what the search of a
    // point's state and its two quantities read (CPointsDeBalayage); nullptr for a
    // circuit that gives its operating point only whole.
    std::unique_ptr<CPointsDeBalayage> balayage;
    // The sweep's polynomials read in its swept literals, for its operating points and
    // its derivatives alike.
    std::shared_ptr<CFormesDeBalayage> formesDeBalayage;

    // The literals whose values the sweep writes: the parameter, and with a frequency
    // its angular frequency.
    std::vector<const CLitteral*> LitterauxBalayes() const;

    // The last value the sweep wrote into the parameter (NaN before the first).
    double DerniereValeurParametreEcrite() const { return derniereValeurEcrite; }

    std::shared_ptr<CCircuit> circuit;
    std::shared_ptr<CLitteral> xLitt;
    std::shared_ptr<CLitteral> yLitt;
    std::shared_ptr<CLitteral> pLitt;
    double xMin = 0, pMin = 0, yMin = 0, xMax = 0, yMax = 0, pMax = 0;
    double echelleX = 0, echelleY = 0;
    std::vector<CPointCourbePtr> point;
    std::vector<CSeriePtr> seriesCalculees;
    double deltaParametreParDefaut = 0;
    double facteurPasX = 0, facteurPasY = 0;
    std::shared_ptr<const CDeriveeParametre> deriveeX;
    std::shared_ptr<const CDeriveeParametre> deriveeY;
    double deltaParametreMinimum = 0;

protected:
    // True when the point continues the series whose last accepted point is point(0).
    bool ContinueLaSerie(const CPointCourbe& c) const;
    static bool PeutCommencerUneSerie(const CPointCourbe& c) { return c.dansCadreCourbe && c.defini; }
    // dx/dp and dy/dp at the current operating point, 0 and 0 on an evaluation error.
    void EvaluerDerivees(CPointCourbe& c) const;
    void DonnerValeurParametre(double p);
    // The first point c of a new series found, before the sweep goes on: the
    // derivatives (again when the series changes reference) evaluated at c, whose
    // operating point the circuit still holds.
    virtual void DebutSerie(CPointCourbe& c);

    double derniereValeurEcrite;
};
