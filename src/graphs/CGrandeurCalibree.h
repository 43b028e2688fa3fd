#pragma once
// The calibre table, 1 2 5 10 20 50 100 200 500 times each SI prefix from pico to
// tera (81 calibres numbered 1 to 81 in increasing value, each a text: the mantissa,
// one blank and the prefix letter), its lookups and nearest searches; and, as an
// object, one calibrated quantity with the range of calibres a user may choose.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CGrandeurCalibree {
public:
    // Entry 0 is the empty text; 1 to 81 the calibres.
    static std::vector<std::string> calibrePredefini;
    // Key of each calibre (mega calibres with the prefix "MM") to its number.
    static platform::Dictionary<int32_t> numerosDesCalibresPredefinis;

    static void Initialisation();
    static int32_t NumeroDuCalibre(const std::string& texte);
    static double ValeurDuCalibre(const std::string& texte);
    static std::string GetCalibreNumero(int32_t numero);
    static std::string CalibreLePlusPetitSuperieurA(double valeur);
    static std::string CalibreLePlusGrandInferieurA(double valeur);
    // The calibre whose value is nearest the value by ratio (the smaller one on a tie).
    static std::string CalibreLePlusProche(double valeur);

    // A calibrated quantity for an axis of kind `grandeur` and unit `unite` ("°" for
    // degrees) between `minimum` and `maximum`, whose current calibre is `calibre`
    // (a calibre of the table).
    CGrandeurCalibree(const std::string& notation, int32_t grandeur, const std::string& unite, double minimum,
                      double maximum, const std::string& calibre);
    virtual ~CGrandeurCalibree() = default;
    // The range narrowed to the calibres from the smallest at least x to the largest
    // at most y.
    virtual void RestreindreCalibresLimites(double x, double y);

    std::string notation;
    std::string unite;
    std::string calibre;
    int32_t numeroMaxCalibre = 0;
    int32_t numeroMinCalibre = 0;
    int32_t numeroCalibre = 0;

private:
    static double V(int32_t k) { return ValeurDuCalibre(GetCalibreNumero(k)); }
    static void Recherche(double valeur, int32_t& lo, int32_t& hi);
};
