#include "circuit/CEtiquette.h"

#include <cmath>

#include "algebra/CLitteral.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CCroix2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "geometry/CStyleTexte2D.h"

namespace {

int32_t Entier(double v) { return static_cast<int32_t>(std::trunc(v)); }

} // namespace

std::string CEtiquette::GetClassID() const { return "CEtiquette"; }

void CEtiquette::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    cadre = std::make_shared<CRectangle>(0, -2, 3, 2);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(1, -2, 2, 1);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(1, -1);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    styleTexte->alignement = AlignementStyle2D::kDebut;
}

void CEtiquette::InitialisationLitterauxParDefaut(CSchema& schema) {
    litteral = std::make_shared<CLitteral>(grandeurEtiquette, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

bool CEtiquette::MemeAncrageQue(const CEtiquette* autre) const {
    return autre != nullptr && autre->ancrage->i == ancrage->i && autre->ancrage->j == ancrage->j;
}

void CEtiquette::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    positionAngulaire = *positionAngulaire + angle;
    PlacerSelonOrientation();
}

void CEtiquette::PlacerSelonOrientation() {
    const int32_t o = positionAngulaire->alpha();
    CAssertion::CodeCorrect(o >= 0 && o <= 3, CodeAssertion::kPrecondition);
    const bool aDroite = o == 0 || o == 1;
    const bool enHaut = o == 0 || o == 3;
    cadre = std::make_shared<CRectangle>(ancrage->i + (aDroite ? 0 : -3), ancrage->j + (enHaut ? -2 : 0), 3, 2);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(ancrage->i + (aDroite ? 1 : -3), ancrage->j + (enHaut ? -2 : 1), 2, 1);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(aDroite ? 1 : -1, enHaut ? -1 : 1);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    styleTexte->alignement = aDroite ? AlignementStyle2D::kDebut : AlignementStyle2D::kFin;
}

// ---------------------------------------------------------------- record

void CEtiquette::WriteData(CObjectStream& stream) const {
    CBloc::WriteData(stream);
    stream.WriteText("/Etiquette/");
    stream.WriteObject(litteral.get());
    stream.WriteLong(grandeurEtiquette);
}

void CEtiquette::ReadData(CObjectStream& stream) { LireEtiquette(stream, "CLitteral"); }

void CEtiquette::LireEtiquette(CObjectStream& stream, const std::string& classeLitteral) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();   // the section marker, taken as it comes
    litteral = stream.ReadObjectAs<CLitteral>(classeLitteral);
    grandeurEtiquette = stream.ReadLong();
}

bool CEtiquette::EnregistrementAcceptable() const {
    const int32_t attendue = GetClassID() == "CEtiquettePoint" ? 17 : 3;
    return CBloc::EnregistrementAcceptable() && NombreDeBornes() == 0 && litteral != nullptr &&
           grandeurEtiquette == attendue && litteral->grandeur == attendue;
}

// ---------------------------------------------------------------- drawing

void CEtiquette::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const int32_t o = positionAngulaire->alpha();
    const CPosition a(ancrage->i * e, ancrage->j * e);
    auto ajouter = [g](platform::Object2DPtr obj) {
        CAssertion::ObjetExistant(obj, CodeAssertion::kCreation);
        g->Append(std::move(obj));
    };
    ajouter(std::make_shared<CCroix2D>(a, Entier(0.4 * e), couleur));
    DessinerNotation2D(*g, 0, (o == 1 || o == 2) ? e : 0, GetClassID() == "CEtiquettePotentielSinus");
    if (grandeurEtiquette == 17) return;
    const platform::Color c = couleur == kNoir ? platform::Color(168, 168, 168) : couleur;
    auto tourne = [o, &a](int32_t dx, int32_t dy) {
        for (int k = 0; k < o; ++k) {
            const int32_t t = dx;
            dx = -dy;
            dy = t;
        }
        return CPosition(a.i + dx, a.j + dy);
    };
    const int32_t x1 = Entier(0.6 * e);
    const int32_t y1 = Entier(-0.6 * e);
    const CPosition p1 = tourne(x1, y1);
    const CPosition p2 = tourne(x1, y1 + Entier(-e / 2.0));
    const CPosition p3 = tourne(x1 + Entier(e / 2.0), y1);
    ajouter(std::make_shared<CSegment2D>(a, p1, c));
    ajouter(std::make_shared<CSegment2D>(p2, p1, c));
    ajouter(std::make_shared<CSegment2D>(p3, p1, c));
}
