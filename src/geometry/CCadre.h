#pragma once
// A real axis-aligned frame of documents and pictures: left, top, width and height in
// pixels that may be fractional. The value constructors and the size setters keep the
// size non-negative; a stored record is taken as it is.
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CObjectStream;
class CPoint;

class CCadre : public IStreamObject {
public:
    CCadre() = default;
    // A negative size is made positive without moving the left or top edge.
    CCadre(double gauche, double haut, double largeur, double hauteur);
    // Read from the stream; all zero when the stream is nullptr.
    explicit CCadre(CObjectStream* stream);
    // The frame spanned by two opposite corners given in any order.
    CCadre(const CPoint& p1, const CPoint& p2);
    ~CCadre() override = default;

    double gauche() const { return pGauche; }
    void SetGauche(double v) { pGauche = v; }
    double haut() const { return pHaut; }
    void SetHaut(double v) { pHaut = v; }
    double droit() const { return pGauche + pLargeur; }
    void SetDroit(double v) { pGauche = v - pLargeur; }
    double bas() const { return pHaut + pHauteur; }
    void SetBas(double v) { pHaut = v - pHauteur; }
    double largeur() const { return pLargeur; }
    void SetLargeur(double v);
    double hauteur() const { return pHauteur; }
    void SetHauteur(double v);

    virtual void DeplacerDe(const CPoint& p);
    virtual void DeplacerDe(double dx, double dy);
    // Moves every side outwards by d (inwards when negative), the centre kept; a shrink
    // stops when the smaller size reaches 0.
    virtual void Gonfler(double d);
    // Multiplies all four fields by k.
    virtual void NouvelleEchelle(double k);
    virtual std::shared_ptr<CPoint> CoinSuperieurGauche() const;
    virtual std::shared_ptr<CPoint> CoinSuperieurDroit() const;
    virtual std::shared_ptr<CPoint> CoinInferieurGauche() const;
    virtual std::shared_ptr<CPoint> CoinInferieurDroit() const;
    // Edges included.
    virtual bool ContientLePoint(const CPoint& p) const;
    virtual bool ContientLeCadre(const CCadre& c) const;
    // The common part, or nullptr when the frames are apart (touching gives a zero size).
    virtual std::shared_ptr<CCadre> IntersectionAvecCadre(const CCadre& c) const;
    virtual std::shared_ptr<CCadre> UnionAvecCadre(const CCadre& c) const;
    virtual std::shared_ptr<CCadre> Clone() const;
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;

private:
    double pGauche = 0.0;
    double pHaut = 0.0;
    double pLargeur = 0.0;
    double pHauteur = 0.0;
};

using CCadrePtr = std::shared_ptr<CCadre>;
