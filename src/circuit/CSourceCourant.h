#pragma once
// The DC current source: a current of one literal (kind 2, I1, I2 ...).
#include <string>

#include "circuit/CSource.h"

class CSourceCourant : public CSource {
public:
    CSourceCourant() = default;
    ~CSourceCourant() override = default;

    std::string GetClassID() const override { return "CSourceCourant"; }
    bool EstUneSourceDeTension() const override { return false; }

protected:
    std::string Marqueur() const override { return "/SourceCourant/"; }
};
