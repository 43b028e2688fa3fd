/*
 * Holds a formula definition as three texts and numbers it at construction; a stream carries only
 * the texts, so a definition read back has a new ID and no composed literal.
 */
#include "circuit/CDefinitionGrandeur.h"

#include "core/CObjectStream.h"

CDefinitionGrandeur::CDefinitionGrandeur(const std::string& n, const std::string& f, const std::string& u,
                                         std::shared_ptr<CLitteralCompose> l)
    : IDdef(NouvelID()) {
    notation = n;
    texteFormule = f;
    unite = u;
    litteral = std::move(l);
}

CDefinitionGrandeur::CDefinitionGrandeur(CObjectStream* stream) : IDdef(NouvelID()) {
    // A null stream leaves the texts empty.
    if (stream != nullptr) ReadData(*stream);
}

int32_t CDefinitionGrandeur::NouvelID() { return ++compteurID; }

void CDefinitionGrandeur::ReadData(CObjectStream& stream) {
    // The texts are read in the order WriteData writes them.
    notation = stream.ReadText();
    texteFormule = stream.ReadText();
    unite = stream.ReadText();
}

void CDefinitionGrandeur::WriteData(CObjectStream& stream) const {
    stream.WriteText(notation);
    stream.WriteText(texteFormule);
    stream.WriteText(unite);
}

std::string CDefinitionGrandeur::GetClassID() const { return "CDefinitionGrandeur"; }
