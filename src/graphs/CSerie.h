#pragma once
// One continuous piece of curve: the points of one run of a sweep that stay defined,
// inside the frame and in one circuit state, kept as three parallel lists (from 0),
// and the polyline that draws them in graph pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CPointCourbe;

class CSerie {
public:
    CSerie(int32_t reference, int32_t numeroCourbe);
    virtual ~CSerie() = default;

    virtual double DerniereValeurParametre() const;
    // Appends copies of the point's p, x and y.
    virtual void AjouterPoint(const CPointCourbe& point);
    virtual int32_t NombreDePoints() const;
    virtual int32_t GetReference() const;
    // A new polyline: one segment per pair of consecutive points, in `couleur`, at
    // (x × echelleX, −y × echelleY). The series must hold two points at least.
    virtual void ConstruireRepresentation2D(double echelleX, double echelleY, platform::Color couleur);
    // The same polyline group emptied and filled again at new scales.
    virtual void ChangementEchelles(double echelleX, double echelleY, platform::Color couleur);
    // Multiply the stored x (y, p) values by the factor; 1 changes nothing.
    virtual void ConversionX(double facteur);
    virtual void ConversionY(double facteur);
    virtual void ConversionP(double facteur);
    virtual double DerniereValeurX() const;

    int32_t numeroCourbe = 0;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> p;
    platform::Group2DPtr serie2D;
    int32_t reference = 0;

private:
    void Remplir(double echelleX, double echelleY, platform::Color couleur);
    static void Convertir(std::vector<double>& v, double facteur);
};

using CSeriePtr = std::shared_ptr<CSerie>;
