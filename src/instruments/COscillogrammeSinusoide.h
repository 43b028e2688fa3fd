#pragma once
// One trace of the oscilloscope: the sinusoid y(t) = A sin(2 pi t / P + phi) of one
// complex quantity of the solved circuit, with its notation, colour, kind and an ID
// unique in the process. It samples itself over the screen's time window from one
// shared table of 1025 sine values (no sine per sample: the samples fall on the
// table's points, only the two ends of the window are exact sines), and builds its
// vector drawing for the screen's scales.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/CDonneesOscillogramme.h"
#include "instruments/COscillogramme2D.h"
#include "platform/Color.h"

class COscillogrammeSinusoide {
public:
    // The sine table, entries 0 to 1024 (sin of i/1024 of a turn), 512 and 1024 exactly 0.
    static std::vector<double> sinus;
    // Fills the table once (a second call does nothing).
    static void Initialisation();
    // The notation as a function of time: first character in lower case, then "(t)".
    static std::string NotationAffichee(const std::string& notation);
    // At most this many samples per pixel of the time axis: a trace of more than half a
    // period per pixel is drawn as the band its peaks cover.
    static constexpr int32_t kEchantillonsParPixel = 2;

    // Kind 1 or 2: a current trace; 3, 4 or 5: a voltage trace; any other kind fails
    // the internal check "2501081".
    COscillogrammeSinusoide(const std::string& notation, double amplitude, double phase, double frequence,
                            platform::Color couleur, int32_t grandeur);
    virtual ~COscillogrammeSinusoide() = default;
    COscillogrammeSinusoide(const COscillogrammeSinusoide&) = delete;
    COscillogrammeSinusoide& operator=(const COscillogrammeSinusoide&) = delete;

    virtual void ResetEchantillonnage();
    virtual bool EstEchantillonne() const;
    // Samples from time 0 to tmax for a time axis `longueur` pixels long.
    virtual void Echantillonner(double tmax, int32_t longueur);
    virtual int32_t ID() const { return pID; }
    virtual bool EstUneTension() const { return grandeur == 4; }
    // The drawing for these scales (pixels per second, per volt or ampere), limited to
    // plus or minus `demiHauteur` pixels; kept and returned.
    virtual std::shared_ptr<COscillogramme2D> ConstruireRepresentationVectorielle(double echelleT, double echelleY,
                                                                                int32_t demiHauteur);
    virtual double GetValeurMaximale() const { return valeurMaximale; }
    virtual double GetPhaseOrigine() const { return phaseOrigine; }
    virtual double GetPeriode() const { return periode; }
    virtual bool FrequenceNulle() const { return frequenceNulle; }
    virtual void ChangerValeurs(double amplitude, double phase);
    virtual std::string GetNotation() const { return notation; }
    // Frequency 0 makes the trace a flat line; another frequency gives the period and
    // makes it a sinusoid again.
    virtual void ChangerFrequence(double frequence);
    virtual CDonneesOscillogrammePtr Donnees() const;
    virtual std::shared_ptr<COscillogramme2D> GetOscillogramme2D() const { return oscillogramme2D; }
    virtual void ChangerNotation(const std::string& n) { notation = n; }
    platform::Color GetCouleur() const { return couleur; }
    // The kind of record handed to the panel (CDonneesOscillogramme::Type).
    int32_t TypeDonnees() const { return typeDonnees; }

    const std::vector<double>& T() const { return t; }
    const std::vector<double>& Y() const { return y; }

private:
    std::string notation;
    int32_t grandeur = 0;
    double valeurMaximale = 0;
    double phaseOrigine = 0;
    double periode = 0;
    std::vector<double> y;
    std::vector<double> t;
    int32_t pID = 0;
    bool frequenceNulle = false;
    std::shared_ptr<COscillogramme2D> oscillogramme2D;
    platform::Color couleur;
    int32_t typeDonnees = 0;

    static int32_t leNumero;
};

using COscillogrammeSinusoidePtr = std::shared_ptr<COscillogrammeSinusoide>;
