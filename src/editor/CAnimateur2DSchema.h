#pragma once
// The ghost of the component about to be placed: it follows the pointer over the
// canvas, turns by quarter turns on request, and shows a one-line help text with the
// first ten ghosts of a run.
#include <memory>
#include <string>

#include "editor/CAnimateur2D.h"
#include "geometry/CAngle.h"

class CBloc;

class CAnimateur2DSchema : public CAnimateur2D {
public:
    void Reset() override;
    virtual void Rotation();
    virtual void Initialisation(std::shared_ptr<CBloc> composant, int x, int y, CCanvasSchema* canvas);
    using CAnimateur2D::Initialisation;
    // The quarter turns given to the ghost since it was set up.
    virtual std::shared_ptr<CAngle> GetAngleRotation() const { return angle; }
    virtual std::string GetMessageAide() const;
    virtual void EcrireAide(platform::Graphics& g) const;
    std::shared_ptr<CBloc> Bloc() const { return bloc; }

    // Ghosts set up so far in this run.
    static int nbInitialisations;

private:
    std::shared_ptr<CRectangle> CadreFantome() const;

    std::shared_ptr<CAngle> angle;
    std::shared_ptr<CBloc> bloc;
    std::string msgAide;
};
