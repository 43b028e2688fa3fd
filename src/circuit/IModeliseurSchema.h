#pragma once
// What a schema tells the equivalent-dipole modeller working on it: structure changes
// (with whether the pole labels changed) and value changes. The modeller implements
// it and links itself with CSchema::SetModeliseur.
class IModeliseurSchema {
public:
    virtual ~IModeliseurSchema() = default;
    virtual void ChangementStructureSchema(bool etiquettesPolesModifiees) = 0;
    virtual void ChangementValeurNumerique() = 0;
};
