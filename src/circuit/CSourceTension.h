#pragma once
// The DC voltage source: an electromotive force of one literal (kind 5, E1, E2 ...).
#include <string>

#include "circuit/CSource.h"

class CSourceTension : public CSource {
public:
    CSourceTension() = default;
    ~CSourceTension() override = default;

    std::string GetClassID() const override { return "CSourceTension"; }
    bool EstUneSourceDeTension() const override { return true; }

protected:
    std::string Marqueur() const override { return "/SourceTension/"; }
};
