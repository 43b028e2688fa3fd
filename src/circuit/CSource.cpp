/*
 * Manages a two-terminal source whose + and − poles follow the sign of its literal's value. The
 * default geometry is set first and the literal second, because drawing asserts that a literal
 * exists. From then on valeurPoles remembers the value the poles were last matched to, and
 * AccorderAuLitteral compares it with the present one to decide on a swap. Pole numbers and sign
 * places change together, and virtual hooks select voltage or current and direct or sinusoidal
 * behaviour.
 */
#include "circuit/CSource.h"

#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleSources.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CRectangle.h"
#include "geometry/CSigneMoins2D.h"
#include "geometry/CSignePlus2D.h"
#include "geometry/CSigneSinus2D.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Texte.h"

void CSource::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    AjouterBorne(-3, 0);
    AjouterBorne(3, 0);
    // Both rectangles are laid out for an anchor at (0,0) and match the even-angle case of
    // Rotation. The text and sign positions are offsets from the anchor, which ConstruireRep2D
    // adds when drawing.
    cadre = std::make_shared<CRectangle>(-3, -3, 6, 4);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-2, -3, 4, 4);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(0, -2);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    numeroPolePlus = 1;
    numeroPoleMoins = 2;
    positionSignePlus = std::make_shared<CPosition>(-2, 1);
    CAssertion::ObjetExistant(positionSignePlus, CodeAssertion::kCreation);
    positionSigneMoins = std::make_shared<CPosition>(2, 1);
    CAssertion::ObjetExistant(positionSigneMoins, CodeAssertion::kCreation);
}

// Each source belongs to exactly one regime: a sinusoidal one is refused in DC and a direct one in
// AC.
bool CSource::AdmisDansLeRegime(int32_t regime) const {
    return regime == (EstSinusoidale() ? CodeRegime::AC : CodeRegime::DC);
}

void CSource::InitialisationLitterauxParDefaut(CSchema& schema) {
    // A class of the other regime gets no literal: the schema refuses it.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    if (EstSinusoidale()) litteral = std::make_shared<CLitteralComplexe>(GrandeurSource(), schema);
    else litteral = std::make_shared<CLitteral>(GrandeurSource(), schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    // Gives AccorderAuLitteral a starting value. Left at 0, its product test could not detect the
    // first change of sign.
    valeurPoles = litteral->valeur;
    ConstruireRep2D(nullptr);
}

// ---------------------------------------------------------------- turning, poles

void CSource::InverserPoles() {
    // The numbers and the sign places must be exchanged together, or the drawn + would stand by a
    // terminal other than numeroPolePlus. Nothing is redrawn here; both callers rebuild the symbol
    // afterwards.
    std::swap(numeroPolePlus, numeroPoleMoins);
    positionSignePlus->PermuterAvec(*positionSigneMoins);
}

// Angles count quarter turns, so an even total means the source lies flat and an odd one that it
// stands upright. Terminals and rectangles turn about the anchor, then the rectangles, text and
// signs are put at fixed places for the new angle. The drawing is not rebuilt.
void CSource::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    for (auto& b : borne) b->Rotation(*ancrage, angle);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    positionAngulaire = *positionAngulaire + angle;
    const int32_t a = positionAngulaire->alpha();
    const int32_t ai = ancrage->i;
    const int32_t aj = ancrage->j;
    // Without a literal the value counts as 0, which is treated as positive.
    const double v = litteral != nullptr ? litteral->valeur : 0.0;
    const bool positif = v >= 0;
    if (a % 2 == 0) {
        // The frame is not centred on the anchor: it spans -3 to 1 vertically. Setting its corner
        // again after the turn keeps the room for the text on the same side after a half turn.
        cadre->SetGauche(ai - 3);
        cadre->SetHaut(aj - 3);
        rectInterne->SetGauche(ai - 2);
        rectInterne->SetHaut(aj - 3);
        *positionTexteLitteral = CPosition(0, -2);
        styleTexte->alignement = 0;
        *positionSignePlus = positif ? CPosition(-2, 1) : CPosition(2, 1);
        *positionSigneMoins = positif ? CPosition(2, 1) : CPosition(-2, 1);
    } else {
        // Upright, the text goes two units to the right of the anchor, so the rectangles start
        // only one unit to its left.
        cadre->SetGauche(ai - 1);
        cadre->SetHaut(aj - 3);
        rectInterne->SetGauche(ai - 1);
        rectInterne->SetHaut(aj - 2);
        *positionTexteLitteral = CPosition(2, 0);
        styleTexte->alignement = 1;
        *positionSignePlus = positif ? CPosition(-1, -2) : CPosition(-1, 2);
        *positionSigneMoins = positif ? CPosition(-1, 2) : CPosition(-1, -2);
    }
    // The pole numbers depend on the sign of the value alone, not on the angle, because the
    // terminals themselves have turned.
    numeroPolePlus = positif ? 1 : 2;
    numeroPoleMoins = positif ? 2 : 1;
    // The places above suit angles 0 and 1; angles 2 and 3 are their mirror images. With a = 2 and
    // v = 5, the + moves from (-2,1) to (2,1), following terminal 1 from (-3,0) to (3,0), and
    // numeroPolePlus stays 1.
    if (a >= 2) positionSignePlus->PermuterAvec(*positionSigneMoins);
    valeurPoles = v;
}

// A half turn exchanges the places of the two terminals, and the flag records it; a second call
// sets the flag back.
void CSource::Permutation() {
    auto demiTour = std::make_shared<CAngle>(2);
    CAssertion::ObjetExistant(demiTour, CodeAssertion::kCreation);
    Rotation(*demiTour);
    permute = !permute;
}

// Returns true only when the poles were swapped and the symbol rebuilt, so the caller knows the
// drawing changed.
bool CSource::AccorderAuLitteral() {
    if (litteral == nullptr) return false;
    const double v = litteral->valeur;
    const bool inverse = v * valeurPoles < 0;
    // Zero has no sign and is not remembered, so a swap can still be found across it: from 5 to 0
    // the product is 0 and 5 is kept, then -3 gives -15 and the poles swap.
    if (v != 0) valeurPoles = v;
    if (!inverse) return false;
    InverserPoles();
    ConstruireRep2D(nullptr);
    return true;
}

void CSource::SetLitteral(const std::shared_ptr<CLitteral>& l) {
    CAssertion::ObjetExistant(l, CodeAssertion::kPrecondition);
    // The old literal is held here because its value and notation are still needed once the member
    // is replaced.
    auto ancien = litteral;
    litteral = l;
    valeurPoles = l->valeur;
    if (ancien == nullptr) {
        ConstruireRep2D(nullptr);
        return;
    }
    // Going from 5 to -3 gives -15 and swaps the poles. With no change of sign, only a new
    // notation calls for a redraw, since the value itself is not drawn.
    if (l->valeur * ancien->valeur < 0) {
        InverserPoles();
        ConstruireRep2D(nullptr);
    } else if (l->Notation() != ancien->Notation()) {
        ConstruireRep2D(nullptr);
    }
}

// ---------------------------------------------------------------- list line, edit

std::string CSource::Nomenclature() const {
    const std::string& tab = ConstantesApp::gTAB;
    // Both tests are needed: the cast gives access to the modulus and argument, and a literal that
    // is not complex falls through to the single value below.
    if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(litteral); c != nullptr && EstSinusoidale())
        return EnTetePropriete() + tab + c->leModule->Notation() + tab + c->leModule->ProprieteValeur() + tab +
               c->argument->Notation() + tab + c->argument->ProprieteValeur();
    return EnTetePropriete() + tab + litteral->ProprieteValeur();
}

std::string CSource::TexteProprietes() const { return litteral->Texte(); }

bool CSource::ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                                   bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) {
    // Cleared before the first return, so a line refused for having too few fields reports no
    // change.
    dessinModifie = false;
    plusieursElementsModifies = false;
    valeurNumeriqueModifiee = false;
    const auto champs = ChampsProprietes(texte);
    // A sinusoidal source's line holds the rms value in fields 5 and 6 (of 9), for its
    // modulus literal; the phase is shown only.
    const bool sinus = EstSinusoidale() && std::dynamic_pointer_cast<CLitteralComplexe>(litteral) != nullptr;
    if (champs.size() < (sinus ? 9u : 5u)) return false;
    // Three leading fields come first. A direct source then has its value and unit at 3 and 4,
    // while a sinusoidal one has the modulus notation at 3, which pushes them to 4 and 5.
    const size_t k = sinus ? 4 : 3;
    std::vector<ChampLitteral> edition(1);
    // The address of the member is passed, so the shared pointer itself can be replaced and not
    // only the literal's contents.
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[0].valeurEditee = true;
    edition[0].texteValeur = champs[k] + ConstantesApp::gTAB + champs[k + 1];
    edition[0].valeurDuModule = sinus;
    // Checking comes before applying, so a refused field leaves the source as it was.
    if (!VerifierChamps(schema, edition)) return false;
    if (!AppliquerChamps(schema, edition, plusieursElementsModifies, valeurNumeriqueModifiee)) return false;
    if (edition[0].renommer) {
        ConstruireRep2D(nullptr);
        dessinModifie = true;
    }
    // The signs follow the sign of the value held now, as for a new literal.
    if ((edition[0].rejoint || valeurNumeriqueModifiee) && AccorderAuLitteral()) dessinModifie = true;
    return true;
}

// ---------------------------------------------------------------- model

std::vector<CDipoleModelePtr> CSource::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    // With no factory installed the source contributes no model; otherwise it contributes exactly
    // one.
    if (fabrique == nullptr) return {};
    if (EstUneSourceDeTension()) return {fabrique->SourceTension(litteral)};
    return {fabrique->SourceCourant(litteral)};
}

// ---------------------------------------------------------------- record

void CSource::WriteData(CObjectStream& stream) const {
    // ReadData depends on this order, and the subclass hook Marqueur supplies the text between the
    // block data and the literal.
    CBloc::WriteData(stream);
    stream.WriteText(Marqueur());
    stream.WriteObject(litteral.get());
    stream.WriteLong(numeroPolePlus);
    stream.WriteLong(numeroPoleMoins);
    stream.WriteObject(positionSignePlus.get());
    stream.WriteObject(positionSigneMoins.get());
}

void CSource::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();
    litteral = stream.ReadObjectAs<CLitteral>(ClasseLitteral());
    numeroPolePlus = stream.ReadLong();
    numeroPoleMoins = stream.ReadLong();
    positionSignePlus = stream.ReadObjectAs<CPosition>("CPosition");
    positionSigneMoins = stream.ReadObjectAs<CPosition>("CPosition");
    // Unusable content is reported through the stream and reading goes on, so the code below still
    // has to test for a null literal.
    if (!ModuleSources::LitteralAcceptable(litteral, GrandeurSource()) ||
        !ModuleSources::Permutation(numeroPolePlus, numeroPoleMoins, 1, 2) || positionSignePlus == nullptr ||
        positionSigneMoins == nullptr || NombreDeBornes() != 2)
        stream.SignalerErreur();
    // Nothing sets the phase of an independent sinusoidal source: whatever the record
    // says, it is 0, as the results take it.
    if (auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(litteral);
        complexe != nullptr && EstSinusoidale() && complexe->argument != nullptr)
        complexe->argument->valeur = 0.0;
    // The recorded poles are taken as matching the recorded value, so later values are compared
    // with it.
    if (litteral != nullptr) valeurPoles = litteral->valeur;
}

bool CSource::EnregistrementAcceptable() const {
    // The null tests come first because the coordinate checks dereference both positions.
    return CComposant::EnregistrementAcceptable() && positionSignePlus != nullptr && positionSigneMoins != nullptr &&
           CoordonneesAcceptables(*positionSignePlus) && CoordonneesAcceptables(*positionSigneMoins);
}

// ---------------------------------------------------------------- symbol

void CSource::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const CPosition o(ancrage->i * e, ancrage->j * e);
    const int32_t alpha = positionAngulaire->alpha();
    ModuleSources::DessinerCorpsSource(*g, o, e, alpha, EstUneSourceDeTension(), couleur);
    ModuleSources::DessinerNotation(*g, litteral->Notation(), *styleTexte, couleur, EstSinusoidale(), o,
                                    *positionTexteLitteral, e, alpha % 2 == 1 ? e / 2.0 : 0.0);
    // Sign offsets are in grid units and are scaled before being added to the anchor. With e = 10,
    // an anchor at (4,5) and an offset of (-2,1), the sign goes to (40 - 20, 50 + 10) = (20,60).
    auto placer = [&](const std::shared_ptr<platform::Group2D>& signe, const CPosition& p) {
        signe->SetX(o.i + p.i * e);
        signe->SetY(o.j + p.j * e);
        g->Append(signe);
    };
    if (EstSinusoidale()) {
        // The sine sign takes the place of the +. The place of the − is not drawn but is still
        // turned and recorded.
        placer(std::make_shared<CSigneSinus2D>(0.9 * e, couleur), *positionSignePlus);
    } else {
        placer(std::make_shared<CSignePlus2D>(0.9 * e, couleur), *positionSignePlus);
        placer(std::make_shared<CSigneMoins2D>(0.9 * e, couleur), *positionSigneMoins);
    }
    DessinerBornes2D(*g);
}
