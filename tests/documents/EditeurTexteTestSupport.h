#pragma once
// An editor under test: the fixed metric, a display that counts what it hears, a
// caret over a large canvas, and a frame of 200 x 200 in the default format (margin
// 6, size 12, line height 15) unless told otherwise.
#include <memory>
#include <string>

#include "MetriqueTexteTest.h"
#include "core/App.h"
#include "documents/CCurseurTexte.h"
#include "documents/CEditeurTexte.h"
#include "documents/CIAfficheurTexte.h"

namespace testsupport {

struct AfficheurEspion : CIAfficheurTexte {
    int texteModifie = 0;
    int tropPetit = 0;
    int image = 0;
    int validation = 0;
    void TexteModifie() override { ++texteModifie; }
    void CadreTexteTropPetit() override { ++tropPetit; }
    void ImageTexteModifiee() override { ++image; }
    void ValidationTexteEdite() override { ++validation; }
};

// An editor whose Command key is what the test says.
class EditeurTexteTest : public CEditeurTexte {
public:
    bool commande = false;

protected:
    bool CommandeEnfoncee() const override { return commande; }
};

struct EditeurEnTest {
    GardeMetriqueTexte metrique;
    AfficheurEspion afficheur;
    CCurseurTexte curseur;
    EditeurTexteTest editeur;

    explicit EditeurEnTest(const std::string& texte, int32_t largeur = 200, int32_t hauteur = 200,
                           CFormatTexte format = Format()) {
        curseur.canvasDoc = [](CCurseurTexte::ZoneCanvas& z) {
            z = {-1000, -1000, 5000, 5000};
            return true;
        };
        curseur.Event_Open();
        editeur.Initialisation(largeur, hauteur, format, texte);
        editeur.Activer(&afficheur, &curseur);
        editeur.SetTexte(texte);
    }

    static CFormatTexte Format() {
        App::policeApplication = "System";
        App::taillePoliceApplication = 12;
        return CFormatTexte();
    }

    void Touche(const std::string& t) { editeur.ToucheEnfoncee(t); }
    void Touche(int code) { editeur.ToucheEnfoncee(std::string(1, static_cast<char>(code))); }
};

} // namespace testsupport
