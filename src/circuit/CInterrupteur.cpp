/*
 * Keeps the open or closed state in the inherited permute flag: Permutation flips it, and the
 * blade and the model read it through EstFerme. The literal has to exist before the drawing, the
 * model or the property text is asked for; it comes from InitialisationLitterauxParDefaut or from
 * ReadData. A record holds the base data, a section marker and the literal, in that order.
 */
#include "circuit/CInterrupteur.h"

#include "algebra/CLitteral.h"
#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CRond2D.h"
#include "geometry/CSegment2D.h"

namespace {

constexpr CodeGrandeur kGrandeur = 13;

} // namespace

std::string CInterrupteur::GetClassID() const { return "CInterrupteur"; }

void CInterrupteur::InitialisationParDefaut() {
    CComposant::InitialisationParDefaut();
    InitialisationDeuxBornes();
}

void CInterrupteur::InitialisationLitterauxParDefaut(CSchema& schema) {
    litteral = std::make_shared<CLitteral>(kGrandeur, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    // The drawing comes after the literal because ConstruireRep2D has the literal as a
    // precondition.
    ConstruireRep2D(nullptr);
}

std::string CInterrupteur::TexteProprietes() const { return litteral->Notation(); }

void CInterrupteur::Rotation(CAngle& angle) { RotationDeuxBornes(angle); }

void CInterrupteur::Permutation() { permute = !permute; }

std::vector<CDipoleModelePtr> CInterrupteur::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    // With no factory installed the component yields an empty list, not a list holding a null
    // model.
    if (fabrique == nullptr) return {};
    // The model receives the state as it is at this call, together with the name.
    auto modele = fabrique->Interrupteur(litteral->Notation(), EstFerme());
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    return {modele};
}

void CInterrupteur::WriteData(CObjectStream& stream) const {
    CComposant::WriteData(stream);
    // ReadData does not compare this text, but it must be written all the same: it is read just
    // before the literal, and leaving it out would shift what follows.
    stream.WriteText("/Interupteur/");
    stream.WriteObject(litteral.get());
}

void CInterrupteur::ReadData(CObjectStream& stream) {
    CComposant::ReadData(stream);
    (void)stream.ReadText();   // the section marker, taken as it comes
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
}

bool CInterrupteur::EnregistrementAcceptable() const {
    // The order matters: the literal is tested for null before its grandeur is read, and a literal
    // of another kind than 13 is refused.
    return CComposant::EnregistrementAcceptable() && NombreDeBornes() == 2 && litteral != nullptr &&
           litteral->grandeur == kGrandeur;
}

void CInterrupteur::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const double s = echelle();
    const double ax = ancrage->i * s;
    const double ay = ancrage->j * s;
    const platform::Color c = couleur;
    // Only the parity of alpha counts, so a half turn leaves the pivot on the same side.
    const bool horizontal = positionAngulaire->alpha() % 2 == 0;
    auto ajouter = [&](platform::Object2DPtr o) {
        CAssertion::ObjetExistant(o, CodeAssertion::kCreation);
        g->Append(std::move(o));
    };
    auto trait = [&](double x1, double y1, double x2, double y2) {
        ajouter(std::make_shared<CSegment2D>(x1, y1, x2, y2, c));
    };
    // The contacts one step either side of the anchor; the blade pivots on the first
    // (horizontal) or the second (vertical) and ends 2 pixels off the other when closed,
    // one step off it when open.
    const double ecart = EstFerme() ? 2 : s;
    if (horizontal) {
        ajouter(std::make_shared<CRond2D>(ax - s, ay, 2, c, true));
        ajouter(std::make_shared<CRond2D>(ax + s, ay, 2, c, true));
        // At s = 10 the blade runs from (ax - 10, ay) to (ax + 10, ay - 2) when closed, and to (ax
        // + 10, ay - 10) when open.
        trait(ax - s, ay, ax + s, ay - ecart);
        trait(ax - s, ay, ax - 3 * s, ay);
        trait(ax + s, ay, ax + 3 * s, ay);
        DessinerNotation2D(*g, 0, 0, false);
    } else {
        ajouter(std::make_shared<CRond2D>(ax, ay - s, 2, c, true));
        ajouter(std::make_shared<CRond2D>(ax, ay + s, 2, c, true));
        // Standing, the pivot is the lower contact and the free end moves to the right by ecart at
        // the upper one.
        trait(ax + ecart, ay - s, ax, ay + s);
        trait(ax, ay - s, ax, ay - 3 * s);
        trait(ax, ay + s, ax, ay + 3 * s);
        DessinerNotation2D(*g, 0, s / 2, false);
    }
    DessinerBornes2D(*g);
}
