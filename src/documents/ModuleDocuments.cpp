#include "documents/ModuleDocuments.h"

#include <memory>

#include "core/CObjectCreator.h"
#include "documents/CFormatTexte.h"

namespace ModuleDocuments {

void EnregistrerClasses(CObjectCreator& createur) {
    createur.Enregistrer("CFormatTexte", [](CObjectStream* s) { return std::make_shared<CFormatTexte>(s); });
}

} // namespace ModuleDocuments
