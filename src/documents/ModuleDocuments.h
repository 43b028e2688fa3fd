#pragma once
// What the documents layer gives the others besides its classes: the registration
// of its persistent classes with the object factory.
class CObjectCreator;

namespace ModuleDocuments {

// Registers the stream constructors of the layer's persistent classes ("CFormatTexte").
void EnregistrerClasses(CObjectCreator& createur);

} // namespace ModuleDocuments
