/*
 * Builds, turns, edits, records and draws a three-terminal amplifier made of an input model and an
 * output model. On reversal the terminals stay in place: two numbers say which input is + and
 * which is −, and they are exchanged together with the sign positions, so that model lookup and
 * drawing agree. Defaults come first, then the literals, which the drawing, the list line and the
 * edit dereference. Sign, triangle and name positions are offsets from the anchor, whereas
 * terminals hold circuit coordinates. The linear variant changes the regime admitted and the
 * models requested.
 */
#include "circuit/CAmpliOp.h"

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleSources.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CRect2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "geometry/CSigneMoins2D.h"
#include "geometry/CSignePlus2D.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CTriangle2D.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

CPositionPtr Position(int32_t i, int32_t j) {
    auto p = std::make_shared<CPosition>(i, j);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

} // namespace

void CAmpliOp::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    // The order of these calls fixes the terminal numbers: 1 and 2 are the inputs at -3, 3 is the
    // output at 3. The drawing and the model lookup index the terminals by it.
    AjouterBorne(-3, -1);
    AjouterBorne(-3, 1);
    AjouterBorne(3, 0);
    cadre = std::make_shared<CRectangle>(-3, -2, 6, 4);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-2, -2, 4, 4);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = Position(1, 2);
    // Numbers and signs must agree: − is terminal 1, so its sign sits at height -1 like that
    // terminal, and + is terminal 2, at height 1.
    numeroEntreeMoins = 1;
    numeroEntreePlus = 2;
    positionSignePlus = Position(-1, 1);
    positionSigneMoins = Position(-1, -1);
    positionTriangle = Position(1, -1);
}

bool CAmpliOp::AdmisDansLeRegime(int32_t regime) const {
    return regime == (EstLineaire() ? CodeRegime::AC : CodeRegime::DC);
}

void CAmpliOp::InitialisationLitterauxParDefaut(CSchema& schema) {
    // In a refused regime the three literals stay null, and the methods that dereference them must
    // not be called.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    litteral = std::make_shared<CLitteral>(16, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    tensionSaturationHaute = std::make_shared<CLitteral>(*this, 8);
    CAssertion::ObjetExistant(tensionSaturationHaute, CodeAssertion::kCreation);
    tensionSaturationBasse = std::make_shared<CLitteral>(*this, 9);
    CAssertion::ObjetExistant(tensionSaturationBasse, CodeAssertion::kCreation);
    // The drawing requires the name literal, so it comes after the creations.
    ConstruireRep2D(nullptr);
}

void CAmpliOp::AjouterLitterauxDansSchema(CSchema& schema) {
    // The schema may hand back another literal than the one given, so the members take its
    // answers. The name is the one notation drawn, hence the redraw when it changes and not when a
    // saturation voltage does.
    const std::string avant = litteral->Notation();
    litteral = schema.VerifierEtAjouterLitteral(litteral);
    tensionSaturationHaute = schema.VerifierEtAjouterLitteral(tensionSaturationHaute);
    tensionSaturationBasse = schema.VerifierEtAjouterLitteral(tensionSaturationBasse);
    if (litteral->Notation() != avant) ConstruireRep2D(nullptr);
}

void CAmpliOp::RetirerLitterauxDuSchema(CSchema& schema) {
    schema.RetirerLitteral(litteral);
    schema.RetirerLitteral(tensionSaturationBasse);
    schema.RetirerLitteral(tensionSaturationHaute);
}

void CAmpliOp::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    // Null literals are skipped, so this can be called before they are created.
    for (const auto& l : {litteral, tensionSaturationHaute, tensionSaturationBasse})
        if (l != nullptr) litteraux.push_back(l);
}

std::vector<std::string> CAmpliOp::NotationsUtilisees() const {
    return {litteral->Notation(), tensionSaturationBasse->Notation(), tensionSaturationHaute->Notation()};
}

// ---------------------------------------------------------------- turning, reversal

void CAmpliOp::Rotation(CAngle& angle) {
    // A zero turn leaves both the amplifier and the caller's angle untouched.
    if (angle.alpha() == 0) return;
    angle.SetAlpha(2);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    // A half turn about the anchor negates an offset: + at (-1, 1) goes to (1, -1). The list
    // copies the pointers, not the positions, so the assignment reaches the members' own objects.
    for (auto& p : {positionSignePlus, positionSigneMoins}) *p = CPosition(-p->i, -p->j);
    positionAngulaire = *positionAngulaire + angle;
    // The amplifier's own operations leave it at 0 or 2; its records are checked so.
    CAssertion::CodeCorrect(positionAngulaire->alpha() % 2 == 0, "2710051");
    // The name and the small triangle are placed afresh instead of being turned: they change side
    // but keep their height, the name going from (1, 2) to (-1, 2), not (-1, -2).
    const bool retourne = positionAngulaire->alpha() == 2;
    *positionTexteLitteral = CPosition(retourne ? -1 : 1, 2);
    *positionTriangle = CPosition(retourne ? -1 : 1, -1);
}

void CAmpliOp::Permutation() {
    // The terminals do not move. From the defaults, + becomes terminal 1 and its sign goes from
    // (-1, 1) to (-1, -1), level with that terminal. Exchanging numbers without signs would make
    // the drawing contradict the models.
    std::swap(numeroEntreePlus, numeroEntreeMoins);
    positionSignePlus->PermuterAvec(*positionSigneMoins);
    permute = !permute;
}

// ---------------------------------------------------------------- list line, edit

std::string CAmpliOp::Nomenclature() const {
    const std::string& tab = ConstantesApp::gTAB;
    return EnTetePropriete() + tab + tensionSaturationHaute->Propriete() + tab + tensionSaturationBasse->Propriete();
}

std::string CAmpliOp::TexteProprietes() const {
    return litteral->Notation() + "  " + tensionSaturationHaute->Texte() + "  " + tensionSaturationBasse->Texte();
}

bool CAmpliOp::ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                                    bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) {
    dessinModifie = false;
    plusieursElementsModifies = false;
    valeurNumeriqueModifiee = false;
    const auto champs = ChampsProprietes(texte);
    // Indexes up to 8 are read below; a shorter text is refused with the three flags already
    // false. Field 2 is the name, 3 to 5 the high voltage's notation and two value parts, 6 to 8
    // the low one's.
    if (champs.size() < 9) return false;
    const std::string& tab = ConstantesApp::gTAB;
    std::vector<ChampLitteral> edition(3);
    // The entries hold the addresses of the members, so the edit helpers work on the amplifier's
    // own literals and not on copies.
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[1].litteral = &tensionSaturationHaute;
    edition[1].notation = champs[3];
    edition[1].valeurEditee = true;
    edition[1].texteValeur = champs[4] + tab + champs[5];
    edition[2].litteral = &tensionSaturationBasse;
    edition[2].notation = champs[6];
    edition[2].valeurEditee = true;
    edition[2].texteValeur = champs[7] + tab + champs[8];
    // Every field is checked before any is applied: a refused edit changes nothing.
    if (!VerifierChamps(schema, edition)) return false;
    // Besides the name, the first rename of a saturation voltage is the whole edit;
    // otherwise both values apply together.
    for (size_t k : {1u, 2u}) {
        // With both voltages renamed, k = 1 wins: the low one's rename and both value changes are
        // dropped, and the break keeps k = 2 from being considered. Entry 0, the name, is outside
        // the inner loop and survives.
        if (!edition[k].renommer) continue;
        for (size_t j = 1; j < edition.size(); ++j) {
            edition[j].change = false;
            if (j != k) edition[j].renommer = edition[j].rejoint = false;
        }
        break;
    }
    // A rejoined literal counts as a value change, since its final value enters the comparison
    // too. A plain rename skips the test and so raises no warning.
    const bool valeurs = edition[1].change || edition[1].rejoint || edition[2].change || edition[2].rejoint;
    // Equal values are refused as well: 15 and 15 fail, 15 and 14 pass. This must precede
    // AppliquerChamps, so that a refusal leaves the amplifier unchanged.
    if (valeurs && ValeurFinale(schema, edition[1]) <= ValeurFinale(schema, edition[2])) {
        ModuleSources::AfficherAvertissement(
            "Incompatible saturation voltages values. High saturation voltage value should be larger than low "
            "saturation voltage value.");
        return false;
    }
    if (!AppliquerChamps(schema, edition, plusieursElementsModifies, valeurNumeriqueModifiee)) return false;
    // The saturation voltages are not drawn, so editing them alone leaves dessinModifie false.
    if (edition[0].renommer) {
        ConstruireRep2D(nullptr);
        dessinModifie = true;
    }
    return true;
}

// ---------------------------------------------------------------- models, states

std::string CAmpliOp::TexteEtat(int etat) const {
    // States are numbered from 1, matching the three that NombreEtatsPossibles announces; other
    // numbers give an empty text.
    switch (etat) {
    case 1: return "high saturation";
    case 2: return "low saturation";
    case 3: return "linear mode";
    default: return "";
    }
}

std::vector<CDipoleModelePtr> CAmpliOp::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    // Without an installed factory there are no models to return.
    if (fabrique == nullptr) return {};
    auto [entree, sortie] =
        fabrique->Amplificateur(litteral->Notation(), tensionSaturationHaute, tensionSaturationBasse, EstLineaire());
    // The order is relied on by IDModeleConnecteEn, which takes index 0 for the input model and
    // index 1 for the output.
    return {entree, sortie};
}

void CAmpliOp::IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                  std::vector<int32_t>& extremites) const {
    // A model without an identifier yet is reported as 0.
    auto modele = [this](size_t k) { return k < IDmodele().size() ? IDmodele()[k] : 0; };
    // Terminal numbers start at 1 and the vector at 0; a number out of range matches nothing
    // instead of reading outside it.
    auto est = [&](int32_t n) { return n >= 1 && n <= NombreDeBornes() && borne[n - 1]->IDborne == idBorne; };
    if (est(3)) {
        extremites.push_back(1);
        idModeles.push_back(modele(1));
    } else if (est(numeroEntreeMoins)) {
        // The input model has + at extremity 1 and − at extremity 2. After a reversal
        // numeroEntreeMoins is 2, so terminal 2 now reports extremity 2 of that same model.
        extremites.push_back(2);
        idModeles.push_back(modele(0));
    } else if (est(numeroEntreePlus)) {
        extremites.push_back(1);
        idModeles.push_back(modele(0));
    } else {
        // The identifier belongs to none of the three terminals, which breaks the caller's side of
        // the contract.
        CAssertion::CodeCorrect(false, "0212052");
    }
}

// ---------------------------------------------------------------- record

void CAmpliOp::WriteData(CObjectStream& stream) const {
    // ReadData takes these fields back in exactly this order, so a change here needs the same
    // change there.
    CBloc::WriteData(stream);
    stream.WriteText("/AmpliOp/");
    stream.WriteObject(litteral.get());
    stream.WriteObject(tensionSaturationHaute.get());
    stream.WriteObject(tensionSaturationBasse.get());
    stream.WriteLong(numeroEntreeMoins);
    stream.WriteLong(numeroEntreePlus);
    stream.WriteObject(positionSigneMoins.get());
    stream.WriteObject(positionSignePlus.get());
    stream.WriteObject(positionTriangle.get());
}

void CAmpliOp::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
    tensionSaturationHaute = stream.ReadObjectAs<CLitteral>("CLitteral");
    tensionSaturationBasse = stream.ReadObjectAs<CLitteral>("CLitteral");
    numeroEntreeMoins = stream.ReadLong();
    numeroEntreePlus = stream.ReadLong();
    positionSigneMoins = stream.ReadObjectAs<CPosition>("CPosition");
    positionSignePlus = stream.ReadObjectAs<CPosition>("CPosition");
    positionTriangle = stream.ReadObjectAs<CPosition>("CPosition");
    // A missing orientation becomes -1, which the test below rejects along with quarter turns.
    const int32_t a = positionAngulaire != nullptr ? positionAngulaire->alpha() : -1;
    // The two input numbers must be 1 and 2 in either order. A bad record is signalled on the
    // stream, not repaired: the members keep what was read.
    if (!ModuleSources::LitteralAcceptable(litteral, 16) ||
        !ModuleSources::LitteralAcceptable(tensionSaturationHaute, 8) ||
        !ModuleSources::LitteralAcceptable(tensionSaturationBasse, 9) ||
        !ModuleSources::Permutation(numeroEntreeMoins, numeroEntreePlus, 1, 2) || positionSigneMoins == nullptr ||
        positionSignePlus == nullptr || positionTriangle == nullptr || (a != 0 && a != 2) || NombreDeBornes() != 3)
        stream.SignalerErreur();
}

bool CAmpliOp::EnregistrementAcceptable() const {
    if (!CComposant::EnregistrementAcceptable()) return false;
    // The null test comes first because the bound check dereferences the position.
    for (const auto& p : {positionSigneMoins, positionSignePlus, positionTriangle})
        if (p == nullptr || !CoordonneesAcceptables(*p)) return false;
    return true;
}

// ---------------------------------------------------------------- symbol

void CAmpliOp::ConstruireRep2D(platform::Group2D* groupe) {
    // The name is drawn, so its literal must have been created or read beforehand.
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const platform::Color c = couleur;
    const CPosition o(ancrage->i * e, ancrage->j * e);
    // Inner ends of the wires, in terminal order. With scale 10 and anchor (5, 5), the centre is
    // (50, 50) and the ends are (30, 40), (30, 60) and (70, 50).
    CPosition E[3] = {CPosition(o.i - 2 * e, o.j - e), CPosition(o.i - 2 * e, o.j + e), CPosition(o.i + 2 * e, o.j)};
    const bool retourne = positionAngulaire->alpha() != 0;
    if (retourne) {
        auto demiTour = std::make_shared<CAngle>(2);
        CAssertion::ObjetExistant(demiTour, CodeAssertion::kCreation);
        // The terminals were already moved by Rotation, so their wire ends must follow: in the
        // same example they become (70, 60), (70, 40) and (30, 50). Without this the wires would
        // cross the body.
        for (auto& p : E) p.Rotation(o, *demiTour);
    }
    for (int k = 0; k < 3; ++k) {
        const CPosition t(borne[k]->i * e, borne[k]->j * e);
        auto s = std::make_shared<CSegment2D>(t, E[k], c);
        CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
        g->Append(s);
    }
    auto plus = std::make_shared<CSignePlus2D>(0.6 * e, c);
    CAssertion::ObjetExistant(plus, CodeAssertion::kCreation);
    plus->SetX(o.i + positionSignePlus->i * e);
    plus->SetY(o.j + positionSignePlus->j * e);
    g->Append(plus);
    auto moins = std::make_shared<CSigneMoins2D>(0.6 * e, c);
    CAssertion::ObjetExistant(moins, CodeAssertion::kCreation);
    moins->SetX(o.i + positionSigneMoins->i * e);
    moins->SetY(o.j + positionSigneMoins->j * e);
    g->Append(moins);
    // Without preferences the US symbol is drawn. A norm that is neither of the two gets no
    // outline, and its name no vertical shift.
    const std::string norme = App::preferences != nullptr ? App::preferences->normeSchema() : "normeUS";
    double dy = 0;
    if (norme == "normeUS") {
        auto t = std::make_shared<CTriangle2D>(o, 2.0 * e, c, retourne);
        CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
        g->Append(t);
        // The cast truncates towards zero: at scale 8 the shift is 1 here, and -3 in the EU
        // symbol.
        dy = static_cast<int32_t>(0.2 * e);
    } else if (norme == "normeEU") {
        auto r = std::make_shared<CRect2D>(rectInterne.get(), static_cast<double>(e), c);
        CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
        g->Append(r);
        // Scaling and moving change the position in place, so a copy is used; otherwise each
        // redraw would shift the stored offset further.
        auto p = positionTriangle->Clone();
        p->NouvelleEchelle(e);
        p->DeplacerDe(o);
        // Unlike the US triangle, this one is not flipped by a half turn; just its place changes.
        auto t = std::make_shared<CTriangle2D>(*p, 0.4 * e, c, false);
        CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
        g->Append(t);
        dy = static_cast<int32_t>(-0.4 * e);
    }
    ModuleSources::DessinerNotation(*g, litteral->Notation(), *styleTexte, c, false, o, *positionTexteLitteral, e, dy);
    DessinerBornes2D(*g);
}
