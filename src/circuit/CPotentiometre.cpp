/*
 * Gives the potentiometer its geometry, its two literals, its drawing and its two-part model. The
 * literals are created against a schema, may be exchanged for others when the block is inserted,
 * and are handed back when it is removed. Drawing needs the resistance literal, so it is built
 * only once that exists, and built again when the notation it shows changes. Model parts and
 * terminals are tied by position: the order used in ConstruireModele is the one IDModeleConnecteEn
 * relies on.
 */
#include "circuit/CPotentiometre.h"

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleCircuit.h"
#include "circuit/ModuleSources.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CRect2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/Texte.h"

void CPotentiometre::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    // These offsets from the anchor are in grid steps and match T1, T2 and T3 in ConstruireRep2D,
    // which multiplies them by the scale. Changing one set alone would part the drawn leads from
    // the terminals.
    AjouterBorne(0, -3);
    AjouterBorne(2, 0);
    AjouterBorne(0, 3);
    cadre = std::make_shared<CRectangle>(-3, -3, 5, 6);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-3, -2, 4, 4);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(-1, 0);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    styleTexte->alignement = 2;
}

void CPotentiometre::InitialisationLitterauxParDefaut(CSchema& schema) {
    // The kinds 19 and 12 are the ones ReadData demands again when the component is loaded.
    litteral = std::make_shared<CLitteral>(19, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    positionCurseur = std::make_shared<CLitteral>(12, schema);
    CAssertion::ObjetExistant(positionCurseur, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

void CPotentiometre::AjouterLitterauxDansSchema(CSchema& schema) {
    // The schema may hand back a different literal, so the member has to take the result. The
    // wiper's notation is not drawn, which is why only the resistance is compared before and
    // after.
    positionCurseur = schema.VerifierEtAjouterLitteral(positionCurseur);
    const std::string avant = litteral->Notation();
    litteral = schema.VerifierEtAjouterLitteral(litteral);
    if (litteral->Notation() != avant) ConstruireRep2D(nullptr);
}

void CPotentiometre::RetirerLitterauxDuSchema(CSchema& schema) {
    schema.RetirerLitteral(litteral);
    schema.RetirerLitteral(positionCurseur);
}

void CPotentiometre::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    for (const auto& l : {litteral, positionCurseur})
        if (l != nullptr) litteraux.push_back(l);
}

std::vector<std::string> CPotentiometre::NotationsUtilisees() const {
    return {litteral->Notation(), positionCurseur->Notation()};
}

void CPotentiometre::MiseAJourNotations(const platform::Dictionary<std::string>& table) {
    // Notations may be changed only before insertion. Each literal is looked up by the notation it
    // has at that moment, and one missing from the table keeps its own.
    CAssertion::CodeCorrect(!insere(), "0207073");
    for (const auto& l : {litteral, positionCurseur})
        if (table.HasKey(l->Notation())) l->SetNotation(table.Value(l->Notation()));
}

void CPotentiometre::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    for (auto& b : borne) b->Rotation(*ancrage, angle);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    // The text position is an offset from the anchor, not a place on the grid, so it turns about
    // (0, 0) while the terminals and rectangles turn about the anchor.
    positionTexteLitteral->Rotation(CPosition(0, 0), angle);
    positionAngulaire = *positionAngulaire + angle;
    // Indexed by the new angle, in quarter turns from 0 to 3, so the angle must be updated first.
    // Entry 0 equals the default set in InitialisationParDefaut.
    static const int32_t kAlignement[4] = {2, 0, 1, 0};
    styleTexte->alignement = kAlignement[positionAngulaire->alpha()];
}

std::string CPotentiometre::Nomenclature() const {
    const std::string& tab = ConstantesApp::gTAB;
    return EnTetePropriete() + tab + litteral->ProprieteValeur() + tab + positionCurseur->Propriete();
}

std::string CPotentiometre::TexteProprietes() const { return litteral->Texte() + "  " + positionCurseur->Texte(); }

bool CPotentiometre::ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                                          bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) {
    dessinModifie = false;
    plusieursElementsModifies = false;
    valeurNumeriqueModifiee = false;
    // Fields 2 to 4 belong to the resistance and 5 to 6 to the wiper, in the order Nomenclature
    // writes the two literals. The index reaches 6, hence the minimum of seven fields.
    const auto champs = ChampsProprietes(texte);
    if (champs.size() < 7) return false;
    const std::string& tab = ConstantesApp::gTAB;
    std::vector<ChampLitteral> edition(2);
    // The entry takes the address of the member itself, not a copy of the shared pointer.
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[0].valeurEditee = true;
    edition[0].texteValeur = champs[3] + tab + champs[4];
    edition[1].litteral = &positionCurseur;
    edition[1].notation = champs[5];
    edition[1].valeurEditee = true;
    edition[1].texteValeur = champs[6] + tab;
    // Every field is checked before any is applied: a refused edit changes nothing.
    if (!VerifierChamps(schema, edition)) return false;
    // Besides the rename of R, the first difference of R's value, the wiper's notation
    // and its value.
    PremierChangementSeul(edition);
    if (!AppliquerChamps(schema, edition, plusieursElementsModifies, valeurNumeriqueModifiee)) return false;
    // Only the resistance's notation appears in the drawing, so a new value or a wiper change
    // needs no redraw.
    if (edition[0].renommer) {
        ConstruireRep2D(nullptr);
        dessinModifie = true;
    }
    return true;
}

// Part 1 lies between terminal 1 and the wiper, part 2 between terminal 3 and the wiper. With no
// factory installed the list is empty.
std::vector<CDipoleModelePtr> CPotentiometre::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    if (fabrique == nullptr) return {};
    return {fabrique->PartiePotentiometre(1, litteral, positionCurseur),
            fabrique->PartiePotentiometre(2, litteral, positionCurseur)};
}

void CPotentiometre::IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                        std::vector<int32_t>& extremites) const {
    // A part that has no model id yet is reported as 0 rather than read past the end of the list.
    auto modele = [this](size_t k) { return k < IDmodele().size() ? IDmodele()[k] : 0; };
    auto est = [&](int32_t n) { return n <= NombreDeBornes() && borne[n - 1]->IDborne == idBorne; };
    if (est(1)) {
        extremites.push_back(1);
        idModeles.push_back(modele(0));
    } else if (est(3)) {
        extremites.push_back(1);
        idModeles.push_back(modele(1));
    } else if (est(2)) {
        // Both parts have their end 2 at the wiper. With model ids {7, 8}, terminal 2 appends ends
        // 2, 2 and ids 7, 8, while terminal 3 appends end 1 and id 8. The two lists must grow
        // together.
        extremites.insert(extremites.end(), {2, 2});
        idModeles.insert(idModeles.end(), {modele(0), modele(1)});
    } else {
        CAssertion::CodeCorrect(false, "0212053");
    }
}

void CPotentiometre::WriteData(CObjectStream& stream) const {
    CBloc::WriteData(stream);
    stream.WriteText("/Potentiometre/");
    stream.WriteObject(litteral.get());
    stream.WriteObject(positionCurseur.get());
}

void CPotentiometre::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();
    // The resistance comes first and the wiper second, as WriteData puts them; swapping them would
    // fail the kind checks below.
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
    positionCurseur = stream.ReadObjectAs<CLitteral>("CLitteral");
    if (!ModuleSources::LitteralAcceptable(litteral, 19) || !ModuleSources::LitteralAcceptable(positionCurseur, 12) ||
        NombreDeBornes() != 3)
        stream.SignalerErreur();
}

void CPotentiometre::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const platform::Color c = couleur;
    auto A = ancrage->Clone();
    A->NouvelleEchelle(e);
    const int32_t h = static_cast<int32_t>(e * 0.5);
    // Offsets are given for the unrotated symbol, and the lambda turns them about the scaled
    // anchor.
    auto point = [&](int32_t dx, int32_t dy) {
        CPosition p(A->i + dx, A->j + dy);
        p.Rotation(*A, *positionAngulaire);
        return p;
    };
    // With e = 12, h is 6: the leads run from (0, -36) to (0, -12) and from (0, 12) to (0, 36),
    // and the wiper from (24, 0) to its arrow tip at (6, 0), on the edge of the body.
    const CPosition T1 = point(0, -3 * e), B1 = point(0, -e), T2 = point(2 * e, 0), W = point(h, 0),
                    H1 = point(e, -h), H2 = point(e, h), B2 = point(0, e), T3 = point(0, 3 * e);
    for (auto [a, b] : {std::pair{&T1, &B1}, {&W, &T2}, {&B2, &T3}, {&W, &H1}, {&W, &H2}}) {
        auto s = std::make_shared<CSegment2D>(*a, *b, c);
        CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
        g->Append(s);
    }
    const int32_t alpha = positionAngulaire->alpha();
    CAssertion::CodeCorrect(alpha >= 0 && alpha <= 3, "2810051");
    const bool debout = alpha % 2 == 0;
    // A half turn leaves the body unchanged, so two boxes cover the four angles. With e = 12 they
    // are 12 by 24 upright and 24 by 12 lying, both centred on the anchor.
    CRectangle boite = debout ? CRectangle(-h, -e, e, 2 * e) : CRectangle(-e, -h, 2 * e, e);
    boite.DeplacerDe(*A);
    // The correction depends on the angle: with e = 12 it is 6 for angles 0 and 2, 0 for angle 1
    // and 12 for angle 3.
    const double correction = debout ? h : (alpha == 3 ? e : 0);
    if (ModuleCircuit::NormeEU()) {
        auto r = std::make_shared<CRect2D>(&boite, c);
        CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
        g->Append(r);
    } else {
        const double x = ancrage->i * static_cast<double>(e);
        const double y = ancrage->j * static_cast<double>(e);
        if (debout) g->Append(std::make_shared<CZigZag2D>(x - e / 2.0, y - e, e, 2.0 * e, false, c));
        else g->Append(std::make_shared<CZigZag2D>(x - e, y - e / 2.0, 2.0 * e, e, true, c));
    }
    ModuleSources::DessinerNotation(*g, litteral->Notation(), *styleTexte, c, false, *A, *positionTexteLitteral, e,
                                    correction);
    DessinerBornes2D(*g);
}
