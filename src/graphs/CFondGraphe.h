#pragma once
// The white background of a graph picture: one rectangle covering the picture, kept
// in step with its size and with the origin of the axes (shapes are placed in
// origin-relative pixels).
#include <cstdint>
#include <memory>

#include "platform/RectShape.h"

class CCadre;

class CFondGraphe {
public:
    CFondGraphe(int32_t largeur, int32_t hauteur);
    virtual ~CFondGraphe() = default;
    // The whole picture as a frame in origin-relative pixels.
    virtual std::shared_ptr<CCadre> CadreDuGraphe() const;

    int32_t largeur() const { return pLargeur; }
    void SetLargeur(int32_t v);
    int32_t hauteur() const { return pHauteur; }
    void SetHauteur(int32_t v);
    int32_t hOrigine() const { return phOrigine; }
    void SetHOrigine(int32_t v);
    int32_t vOrigine() const { return pvOrigine; }
    void SetVOrigine(int32_t v);

    int32_t pLargeur = 0;
    int32_t pHauteur = 0;
    int32_t phOrigine = 0;
    int32_t pvOrigine = 0;
    std::shared_ptr<platform::RectShape> fond2D;
};
