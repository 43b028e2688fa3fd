#pragma once
// What the equivalent-dipole modeller asks of its panel (the panel implements it): the
// modeller calls these only while the panel is shown.
#include <string>

#include "core/IConteneurInstrument.h"

class IConteneurDipole : public IConteneurInstrument {
public:
    // After a change of the circuit's structure; True when the point labels changed.
    virtual void StructureSchemaModifiee(bool polesModifies) = 0;
    // Shows the model or the message of the panel's last result.
    virtual void MAJAffichage() = 0;
    // A point label was renamed.
    virtual void ChangementNomPole(const std::string& ancien, const std::string& nouveau) = 0;

protected:
    ~IConteneurDipole() = default;
};
