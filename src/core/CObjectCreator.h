#pragma once
// The object factory: turns a stored class ID into a new object built by the class's
// stream constructor. It knows the 43 class names of the persistent classes; each
// layer registers the constructors of its own classes (the application registers
// every layer at start-up, tests register what they use). A class ID outside the
// table, or one whose class is not registered in this program, gives nullptr and
// reads nothing.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/IStreamObject.h"

class CObjectCreator {
public:
    using Constructeur = std::function<IStreamObjectPtr(CObjectStream* stream)>;

    // The class names the factory knows, in the table's order.
    static const std::vector<std::string>& NomsDeClasses();
    static bool EstNomConnu(const std::string& classID);

    // Registers the constructor of a class of the table; refuses (false) any other name.
    bool Enregistrer(const std::string& classID, Constructeur constructeur);
    bool EstEnregistre(const std::string& classID) const;

    // A new object of the class, read from the stream (or made by default when the
    // stream is nullptr); nullptr for an unknown class ID.
    virtual IStreamObjectPtr NewObject(const std::string& classID, CObjectStream* stream) const;
    virtual ~CObjectCreator() = default;

private:
    std::unordered_map<std::string, Constructeur> constructeurs_;
};
