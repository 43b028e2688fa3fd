#pragma once
// Helpers of the geometry tests: object records written to and read from a stream.
#include <memory>
#include <string>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "geometry/ModuleGeometrie.h"

namespace geotest {

// Gives the process an object factory that knows the geometry classes.
inline void InstallerCreateur() {
    if (!App::createurObjet) App::createurObjet = std::make_shared<CObjectCreator>();
    ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
}

// The bytes of an object record of o.
inline std::string Enregistrement(const IStreamObject& o) {
    CObjectStream s;
    s.WriteObject(&o);
    s.Close();
    return s.GetStreamText();
}

// The bytes of o's content alone (what its WriteData writes).
inline std::string Contenu(const IStreamObject& o) {
    CObjectStream s;
    o.WriteData(s);
    s.Close();
    return s.GetStreamText();
}

// The object read back from a record; nullptr when the stream reports an error.
template <typename T>
std::shared_ptr<T> Relire(const std::string& octets, const std::string& classe) {
    InstallerCreateur();
    CObjectStream s(octets);
    auto o = s.ReadObjectAs<T>(classe);
    if (s.AnErrorOccurred()) return nullptr;
    return o;
}

} // namespace geotest
