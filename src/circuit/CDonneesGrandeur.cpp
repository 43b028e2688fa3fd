#include "circuit/CDonneesGrandeur.h"

#include "algebra/CLitteral.h"

#include "core/CObjectStream.h"
#include "platform/Texte.h"

CDonneesGrandeur::CDonneesGrandeur(CObjectStream* stream) {
    if (stream != nullptr) ReadData(*stream);
}

bool CDonneesGrandeur::DonneesModifiees() const { return notationModifiee || texteFormuleModifie || uniteModifee; }

void CDonneesGrandeur::Composer() {
    if (gCreateurFormule2D) elementFormule2D = gCreateurFormule2D(notation, texteFormule);
}

void CDonneesGrandeur::Initialisation(const std::string& n, const std::string& f, const std::string& u,
                                      int32_t idDefinition) {
    notation = n;
    texteFormule = f;
    unite = u;
    IDdefinition = idDefinition;
    notationModifiee = texteFormuleModifie = uniteModifee = false;
    Composer();
}

void CDonneesGrandeur::ReadData(CObjectStream& stream) {
    notation = stream.ReadText();
    texteFormule = stream.ReadText();
    unite = stream.ReadText();
    // A definition's texts are UTF-8, its notation free of control characters: any other
    // record is damaged.
    if (!stream.AnErrorOccurred() && (!CLitteral::NotationLisible(notation) ||
                                      !platform::TexteUtf8Valide(texteFormule) ||
                                      !platform::TexteUtf8Valide(unite)))
        stream.SignalerErreur();
    IDdefinition = 0;
    notationModifiee = texteFormuleModifie = uniteModifee = false;
    Composer();
}

void CDonneesGrandeur::WriteData(CObjectStream& stream) const {
    stream.WriteText(notation);
    stream.WriteText(texteFormule);
    stream.WriteText(unite);
}

std::string CDonneesGrandeur::GetClassID() const { return "CDonneesGrandeur"; }
