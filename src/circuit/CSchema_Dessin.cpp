// CSchema: drawing, grid and scale.
#include "circuit/CSchema.h"

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"

#include "circuit/CSchemaInterne.h"

using namespace CSchemaInterne;

// ==================================================================== drawing, grid, scale

void CSchema::InitialisationSchema2D() {
    // Rebuilds the drawing from nothing. The order of the layers matters to the other methods: the
    // background is item 0, the grid item 1 when it is shown, and the pads come after.
    while (schema2D->Count() > 0) {
        schema2D->Remove(0);
        platform::Cede();
    }
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    // The sheet measures 100 by 70 grid steps, so a step of 10 gives 1000 by 700.
    fond->Width = 100.0 * pasGrille;
    fond->Height = 70.0 * pasGrille;
    // X and Y place the centre of the shape: half its size brings its top left corner to the
    // origin.
    fond->SetX(fond->Width / 2);
    fond->SetY(fond->Height / 2);
    fond->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
    fond->Fill = 100;
    fond->Border = 0;
    schema2D->Append(fond);
    // The emptied drawing holds no grid any more, and the flag has to say so before SetQuadrillage
    // reads it.
    quadrillageAjoute = false;
    SetQuadrillage(App::preferences != nullptr && App::preferences->quadrillageSchema());
    auto pastilles = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(pastilles, CodeAssertion::kCreation);
    schema2D->Append(pastilles);
    // The board receives the same group as the drawing, so it can work on the pads without going
    // through the schema.
    platine->pastilles2D = pastilles;
    platine->echelle = pasGrille;
}

// Calling it with true while the grid is shown replaces the grid, which is how a new colour takes
// effect.
void CSchema::SetQuadrillage(bool v) {
    // Worked out before the flag is overwritten on the next line.
    const bool resteAffiche = quadrillageAjoute && v;
    quadrillageAjoute = v;
    // The type is checked as well as the place, because without a grid item 1 is the group of
    // pads, which must not be removed.
    auto grilleEnPlace = [this] {
        return schema2D->Count() > 1 && std::dynamic_pointer_cast<CQuadrillage2D>(schema2D->Item(1)) != nullptr;
    };
    if (v) {
        if (resteAffiche && grilleEnPlace()) schema2D->Remove(1);
        const platform::Color couleur =
            App::preferences != nullptr ? App::preferences->couleurQuadrillageSchema() : platform::Color(0xCC, 0xCC, 0xCC);
        // Place 1 puts the grid over the background and under the pads.
        schema2D->Insert(1, std::make_shared<CQuadrillage2D>(100, 70, pasGrille, couleur));
    } else if (grilleEnPlace()) {
        schema2D->Remove(1);
    }
}

int32_t CSchema::GetPasGrille() const { return pasGrille; }

// Numbers run from 1 to 4 and any other is ignored. Number 3 reads entry 2 of the table, a step of
// 14, and the background becomes 1400 by 980.
void CSchema::SetEchelleNumero(int32_t numero) {
    if (numero < 1 || numero > 4) return;
    const int32_t pas = kPasEchelle[numero - 1];
    pasGrille = pas;
    platine->SetEchelle(pas);
    // The drawing may still be empty, in which case there is no background to resize.
    if (schema2D->Count() >= 1) {
        if (auto fond = std::dynamic_pointer_cast<platform::RectShape>(schema2D->Item(0))) {
            fond->Width = 100.0 * pas;
            fond->Height = 70.0 * pas;
            fond->SetX(fond->Width / 2);
            fond->SetY(fond->Height / 2);
        }
    }
    // Off then on builds a new grid with the step set above.
    if (quadrillageAjoute) {
        SetQuadrillage(false);
        SetQuadrillage(true);
    }
    for (int k = 1; k <= elements->Count(); ++k) {
        elements->ElementNumero(k)->SetEchelle(pas);
        platform::Cede();
    }
}

// The inverse of SetEchelleNumero: a step of 12 gives 2. A step outside the table fails the
// assertion, and the 0 returned is a number SetEchelleNumero ignores.
int32_t CSchema::GetNumeroEchelle() const {
    for (int32_t n = 1; n <= 4; ++n)
        if (kPasEchelle[n - 1] == pasGrille) return n;
    CAssertion::CodeCorrect(false, "0211051");
    return 0;
}

// The key only says which preference changed; its value is read from App::preferences. A key that
// matches none of the names has no effect.
void CSchema::AppliquerPreference(const std::string& cle) {
    auto pourChaqueElement = [this](auto action) {
        for (int k = 1; k <= elements->Count(); ++k) {
            action(*elements->ElementNumero(k));
            platform::Cede();
        }
    };
    auto est = [&cle](const char* nom) { return platform::TexteEgal(cle, nom); };
    if (est("normeSchema")) {
        pourChaqueElement([](CElementSchema& e) { e.ChangementNormeSchema(); });
    } else if (est("quadrillageSchema") || est("couleurQuadrillageSchema")) {
        // A change of colour alone takes the same path, since SetQuadrillage draws a shown grid
        // anew and leaves a hidden one hidden.
        SetQuadrillage(App::preferences != nullptr && App::preferences->quadrillageSchema());
    } else if (est("representationMesure")) {
        const std::string representation = App::preferences != nullptr ? App::preferences->representationMesure() : "";
        pourChaqueElement([&representation](CElementSchema& e) {
            if (auto* appareil = dynamic_cast<CAppareilMesure*>(&e)) appareil->SetRepresentation(representation);
        });
    } else if (est("nombreChiffresSignificatifs") || est("anglesAffichesEnDegre")) {
        nomenclature->MiseAJourComplete(*elements);
    } else if (est("dessinerBornesComposants")) {
        pourChaqueElement([](CElementSchema& e) { e.ReconstruireSchema(); });
    }
}

std::shared_ptr<platform::Picture> CSchema::ImageSchema(const IDemandeurSchema* demandeur) {
    if (demandeur == nullptr || !demandeur->EstUnCanvasSchema()) {
        CAssertion::CodeCorrect(false, "3009051");
        return nullptr;
    }
    auto image = platform::Picture::NewPicture(100 * pasGrille, 70 * pasGrille, 0);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    // The picture refers to the live drawing and not to a snapshot, unlike ImageBitMapSchema,
    // which paints it into pixels.
    image->Objects = schema2D;
    return image;
}

std::shared_ptr<platform::Picture> CSchema::ImageBitMapSchema(bool transparent) {
    auto image = platform::Picture::NewPicture(100 * pasGrille, 70 * pasGrille, 32);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    // Relies on the background being item 0, as InitialisationSchema2D places it.
    auto fond = schema2D->Item(0);
    if (transparent) {
        image->Transparent = 1;
        if (fond != nullptr) fond->Fill = 0;
    }
    {
        // The inner block ends the life of the graphics context before the picture is handed back.
        auto g = image->NewGraphics();
        if (g != nullptr) g->DrawObject(*schema2D, 0, 0);
    }
    // The background belongs to the live drawing, so its fill is put back to the 100 it was
    // created with; otherwise the schema itself would stay without its white sheet.
    if (transparent && fond != nullptr) fond->Fill = 100;
    return image;
}

std::shared_ptr<CRectangle> CSchema::CadreSchema() const { return elements->GetCadre(false); }

std::shared_ptr<CRectangle> CSchema::CadreElement(const std::string& notation) const {
    // When no block uses the literal there is no frame to give, and the result is null.
    auto bloc = elements->BlocUtilisantLeLitteral(litteraux->GetLitteral(notation));
    return bloc == nullptr ? nullptr : bloc->GetCadre(false);
}

void CSchema::Test() {}
