/*
 * Implements a two-terminal block that carries two literals but draws only the notation of the
 * first. Turning and swapping update the geometry, text placement and flag without touching the
 * drawing; ConstruireRep2D then derives the shapes from that state. It needs the literal to exist,
 * so default geometry comes first, then the default literals, then the drawing.
 */
#include "circuit/CBlocTest.h"

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CRect2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CTexte2D.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/OvalShape.h"

namespace {

// The text position and alignment of each orientation: lying (0, 2) or standing (1, 3).
void PlacerTexte(int32_t alpha, CPosition& position, CStyleTexte2D& style) {
    // Alignment 0 centres the text on its position and 1 starts it there, as CBloc::GetCadre reads
    // them. A standing block thus has its text running away to the right of the body.
    if (alpha % 2 == 0) {
        position.i = 0;
        position.j = -1;
        style.alignement = 0;
    } else {
        position.i = 1;
        position.j = 0;
        style.alignement = 1;
    }
}

} // namespace

std::string CBlocTest::GetClassID() const { return "CBlocTest"; }

void CBlocTest::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    AjouterBorne(-3, 0);
    CAssertion::ObjetExistant(borne[0], CodeAssertion::kCreation);
    AjouterBorne(3, 0);
    CAssertion::ObjetExistant(borne[1], CodeAssertion::kCreation);
    // The frame spans columns -3 to 3 and rows -2 to 1, with the terminals on its side edges. The
    // inner rectangle below stops at columns -2 and 2, which leaves both terminals outside it.
    cadre = std::make_shared<CRectangle>(-3, -2, 6, 3);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-2, -2, 4, 3);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(0, -1);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
}

void CBlocTest::InitialisationLitterauxParDefaut(CSchema& schema) {
    litteral = std::make_shared<CLitteral>(10, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    nom = std::make_shared<CLitteral>(16, schema);
    CAssertion::ObjetExistant(nom, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

void CBlocTest::AjouterLitterauxDansSchema(CSchema& schema) {
    for (auto* l : {&litteral, &nom}) {
        const std::string avant = (*l)->Notation();
        *l = schema.VerifierEtAjouterLitteral(*l);
        if ((*l)->Notation() != avant) ConstruireRep2D(nullptr);
    }
}

void CBlocTest::RetirerLitterauxDuSchema(CSchema& schema) {
    schema.RetirerLitteral(litteral);
    schema.RetirerLitteral(nom);
}

void CBlocTest::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    CBloc::TestLitterauxUtilises(litteraux);
    if (nom != nullptr) litteraux.push_back(nom);
}

bool CBlocTest::EnregistrementAcceptable() const {
    // The null tests come before the kinds are read; 10 and 16 are the kinds
    // InitialisationLitterauxParDefaut gives.
    return CBloc::EnregistrementAcceptable() && litteral != nullptr && nom != nullptr && litteral->grandeur == 10 &&
           nom->grandeur == 16;
}

void CBlocTest::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    // A standing block turns back instead of going on: from 0 an angle of 1 gives 1, and the next
    // 1 is replaced by -1, giving 0 again. The caller sees the replaced value, since the angle is
    // passed by reference.
    if (positionAngulaire->alpha() == 1) angle.SetAlpha(-1);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    positionAngulaire = *positionAngulaire + angle;
    // The text is placed afresh from the new orientation, so this must follow the angle's update.
    PlacerTexte(positionAngulaire->alpha(), *positionTexteLitteral, *styleTexte);
}

void CBlocTest::Permutation() { permute = !permute; }

void CBlocTest::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const double s = echelle();
    const double x0 = ancrage->i * s;
    const double y0 = ancrage->j * s;
    const platform::Color c = couleur;
    auto trait = [&](double xa, double ya, double xb, double yb) {
        auto t = std::make_shared<platform::CurveShape>();
        t->SetX(xa);
        t->SetY(ya);
        t->X2 = xb;
        t->Y2 = yb;
        t->BorderColor = c;
        g->Append(t);
    };
    auto texte = std::make_shared<CTexte2D>(litteral->Notation(), *styleTexte, c);
    auto point = std::make_shared<platform::OvalShape>();
    point->Width = 4;
    point->Height = 4;
    point->FillColor = c;
    if (positionAngulaire->alpha() % 2 == 0) {
        // With scale 10 and the anchor at 50, the body runs from 40 to 60 and the leads reach 20
        // and 80, where terminals three steps away lie.
        g->Append(std::make_shared<CRect2D>(x0 - s, y0 - s / 2, 2 * s, s, c));
        trait(x0 + s, y0, x0 + 3 * s, y0);
        trait(x0 - s, y0, x0 - 3 * s, y0);
        texte->SetX(x0 + texte->X() + positionTexteLitteral->i * s);
        texte->SetY(y0 + positionTexteLitteral->j * s);
        g->Append(texte);
        // The dot marks the swap: it sits one and a half steps from the anchor, on the side of
        // terminal 1 unless permute is set. At scale 10 and x0 50 that is 35, or 65 when swapped.
        point->SetX(permute ? x0 + 3 * s / 2 : x0 - 3 * s / 2);
        point->SetY(y0 - s / 2);
    } else {
        g->Append(std::make_shared<CRect2D>(x0 - s / 2, y0 - s, s, 2 * s, c));
        trait(x0, y0 + s, x0, y0 + 3 * s);
        trait(x0, y0 - s, x0, y0 - 3 * s);
        texte->SetX(x0 + texte->X() + positionTexteLitteral->i * s);
        texte->SetY(y0 + positionTexteLitteral->j * s + s / 2);
        g->Append(texte);
        point->SetX(x0 + s / 2);
        point->SetY(permute ? y0 + 3 * s / 2 : y0 - 3 * s / 2);
    }
    g->Append(point);
}

void CBlocTest::WriteData(CObjectStream& stream) const {
    CBloc::WriteData(stream);
    stream.WriteText("/bloc test/");
    stream.WriteObject(litteral.get());
    stream.WriteObject(nom.get());
}

void CBlocTest::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();
    // Unlike the fields in CBloc::ReadData, a literal that cannot be read replaces the old one
    // with null, which EnregistrementAcceptable then refuses.
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
    nom = stream.ReadObjectAs<CLitteral>("CLitteral");
}
