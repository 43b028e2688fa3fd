#pragma once
// Deep copies of vector pictures: trees of shapes of every kind, groups nested in
// groups. A copy shares no shape and no picture with its source. A shape of a class
// of the system derived from a framework shape is copied as its framework kind.
#include <memory>

#include "platform/Group2D.h"
#include "platform/Object2D.h"

class CDuplicateurObjetVectoriel {
public:
    CDuplicateurObjetVectoriel() = default;
    virtual ~CDuplicateurObjetVectoriel() = default;

    // A new shape equal to the source (for a group, CopieGroupe2D's copy); never nullptr.
    virtual std::shared_ptr<platform::Object2D> CopieObjet2D(const platform::Object2D& source);
    // A new group holding a copy of every item of the source, in order, placed, scaled
    // and turned as the source group is.
    virtual std::shared_ptr<platform::Group2D> CopieGroupe2D(const platform::Group2D& source);
};
