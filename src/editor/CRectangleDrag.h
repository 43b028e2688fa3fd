#pragma once
// A rectangle spanned by a fixed corner and a moving corner, kept normalised: its
// left and top are the smaller coordinates, its width and height never negative.
#include <memory>

#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

class CRectangleDrag : public CRectangle {
public:
    // A nil corner is taken as (0, 0).
    CRectangleDrag(const CPosition* coin1, const CPosition* coin2);
    std::shared_ptr<CRectangle> Clone() const override;
    void AjustementRectangle();
    void DeplacementCoinMobileDe(const CPosition& decalage);
    void DeplacementCoinMobileEn(const CPosition& position);
    const CPosition& CoinFixe() const { return *coinFixe; }
    const CPosition& CoinMobile() const { return *coinMobile; }

private:
    std::shared_ptr<CPosition> coinFixe;
    std::shared_ptr<CPosition> coinMobile;
};
