#pragma once
// The legend box of a graph: for each series colour in use, the text naming it (the
// circuit state's text), written in that colour inside a light frame at the top
// right of the graph picture. Built once; only moved afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CRectangle;

class CLegendeGraphe {
public:
    // couleurs[i] is the colour of textes[i]; a text may hold several lines; the
    // picture is largeur × hauteur pixels.
    CLegendeGraphe(const std::vector<std::string>& textes, const std::vector<platform::Color>& couleurs,
                   int32_t largeur, int32_t hauteur);
    virtual ~CLegendeGraphe() = default;
    virtual void DeplacerDe(int32_t dx, int32_t dy);

    platform::Group2DPtr legende2D;
    std::shared_ptr<CRectangle> cadre;
    std::string texte;
    bool estVide = true;
    bool estContenueDansCadre = false;
};

using CLegendeGraphePtr = std::shared_ptr<CLegendeGraphe>;
