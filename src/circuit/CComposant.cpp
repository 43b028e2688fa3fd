/*
 * Links a component to its dipole models and carries out the geometry and property edits that
 * two-terminal components share. Modelling stamps each model with the element ID and remembers the
 * model IDs, which the terminal lookup later reads. An edit makes two passes over a list of
 * fields: VerifierChamps fills in the flags, then AppliquerChamps acts on them.
 * PremierChangementSeul and ValeurFinale also read those flags, so they belong after the check.
 */
#include "circuit/CComposant.h"

#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"
#include "geometry/CAngle.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Cede.h"

void CComposant::NouveauRegime(const CSchema& schema) { regime = schema.Regime(); }

std::vector<CDipoleModelePtr> CComposant::Modelisation() {
    auto modeles = ConstruireModele();
    pNbModeles = static_cast<int32_t>(modeles.size());
    pIDmodele.assign(modeles.size(), 0);
    for (size_t k = 0; k < modeles.size(); ++k) {
        pIDmodele[k] = modeles[k]->IDmodele;
        modeles[k]->IDcomposant = ID();
    }
    return modeles;
}

std::vector<CDipoleModelePtr> CComposant::ConstruireModele() { return {}; }

void CComposant::IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                    std::vector<int32_t>& extremites) const {
    // The end number follows the terminal's place in the list: the first gives 1, the second 2,
    // and an ID that matches neither is an assertion failure.
    if (NombreDeBornes() >= 1 && borne[0]->IDborne == idBorne) extremites.push_back(1);
    else if (NombreDeBornes() >= 2 && borne[1]->IDborne == idBorne) extremites.push_back(2);
    else CAssertion::CodeCorrect(false, "30110510");
    // Only the first model is reported, and 0 stands in when no model ID has been recorded, so the
    // two output lists still grow together.
    idModeles.push_back(pIDmodele.empty() ? 0 : pIDmodele[0]);
}

int CComposant::NombreEtatsPossibles() const { return 1; }

std::string CComposant::TexteEtat(int etat) const {
    (void)etat;
    return "";
}

std::string CComposant::GetNom() const { return litteral->Notation(); }

// ---------------------------------------------------------------- two-terminal components

void CComposant::InitialisationDeuxBornes() {
    AjouterBorne(-3, 0);
    AjouterBorne(3, 0);
    cadre = std::make_shared<CRectangle>(-3, -2, 6, 3);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-2, -2, 4, 3);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(0, -1);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
}

void CComposant::RotationDeuxBornes(CAngle& angle) {
    if (angle.alpha() == 0) return;
    // Done before anything turns, since the frame, inner rectangle, terminals and orientation must
    // all use the same angle. From orientation 1, a request of 1 becomes -1 and the component ends
    // at 1 - 1 = 0.
    if (positionAngulaire->alpha() == 1) angle.SetAlpha(-1);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    positionAngulaire = *positionAngulaire + angle;
    PlacerTexteSelonOrientation();
}

void CComposant::PlacerTexteSelonOrientation() {
    if (positionAngulaire->alpha() % 2 == 0) {
        positionTexteLitteral = std::make_shared<CPosition>(0, -1);
        styleTexte->alignement = AlignementStyle2D::kCentre;
    } else {
        positionTexteLitteral = std::make_shared<CPosition>(1, 0);
        styleTexte->alignement = AlignementStyle2D::kDebut;
    }
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
}

bool CComposant::ValeurEditeeAcceptable(const CLitteral& litteral, const std::string& texteValeur,
                                        double& valeur, bool& change) {
    std::string message;
    // Read over the text the line shows for the held value: a field left as shown keeps
    // the value to its last digit.
    const bool acceptable = ModuleExpAlg::gValeurEditeeAcceptable(litteral.grandeur, texteValeur,
                                                                  litteral.ProprieteValeur(), litteral.valeur,
                                                                  valeur, message);
    change = valeur != litteral.valeur;
    // The difference is tested before the verdict, so a refusal by the value check matters only
    // when the value read is not the one held, and no message appears otherwise.
    if (!change) return true;
    if (!acceptable) {
        if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(message, 2, false);
        return false;
    }
    return true;
}

bool CComposant::Renommer(CSchema& schema, std::shared_ptr<CLitteral>& l, const std::string& nouvelle) {
    // Works on a copy of the pointer, so the component's field is replaced only once the schema
    // has accepted; it may then point to another literal.
    auto copie = l;
    if (!schema.ChangementNotationLitteral(copie, nouvelle)) return false;
    l = copie;
    return true;
}

CLitteral& CComposant::PorteurValeur(CLitteral& l, bool module) {
    if (module)
        if (auto* c = dynamic_cast<CLitteralComplexe*>(&l); c != nullptr && c->leModule != nullptr) return *c->leModule;
    return l;
}

bool CComposant::VerifierChamps(CSchema& schema, std::vector<ChampLitteral>& champs) {
    for (size_t k = 0; k < champs.size(); ++k) {
        ChampLitteral& c = champs[k];
        CAssertion::CodeCorrect(c.litteral != nullptr && *c.litteral != nullptr, CodeAssertion::kPrecondition);
        const auto& l = *c.litteral;
        c.renommer = !platform::TexteEgal(c.notation, l->Notation());
        c.rejoint = false;
        c.change = false;
        if (c.renommer) {
            if (!schema.ChangementNotationLitteralPossible(l, c.notation)) return false;
            // Two literals of one component cannot take one new notation.
            for (size_t j = 0; j < k; ++j)
                if (champs[j].renommer && platform::TexteEgal(champs[j].notation, c.notation)) return false;
            // Finding the literal itself under the new notation is not joining; only a different
            // holder sets the flag. Renaming R1 to R2 while another literal holds R2 sets it.
            auto tenu = schema.GetLitteralDeNotation(c.notation);
            c.rejoint = tenu != nullptr && tenu != l;
        }
        if (c.valeurEditee) {
            if (!ValeurEditeeAcceptable(PorteurValeur(*l, c.valeurDuModule), c.texteValeur, c.valeur, c.change))
                return false;
            // The shared literal keeps its value: no other holder's value changes.
            if (c.rejoint && c.change) return false;
        }
    }
    return true;
}

bool CComposant::AppliquerChamps(CSchema& schema, std::vector<ChampLitteral>& champs,
                                 bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) {
    // Renames come first because each may replace the component's pointer; the values are then
    // written through the pointer as it stands.
    for (auto& c : champs)
        if (c.renommer && !Renommer(schema, *c.litteral, c.notation)) return false;
    for (auto& c : champs) {
        if (!c.valeurEditee || !c.change || c.rejoint) continue;
        PorteurValeur(**c.litteral, c.valeurDuModule).valeur = c.valeur;
        if ((*c.litteral)->nbOccurences > 1) plusieursElementsModifies = true;
        valeurNumeriqueModifiee = true;
    }
    return true;
}

// The rename of field 0 does not count as the first difference, but its value change does. With a
// new value in field 0 and a new notation in field 1, the value stays and the rename is dropped;
// with only field 1 differing, in both notation and value, the rename stays and the value is
// dropped.
void CComposant::PremierChangementSeul(std::vector<ChampLitteral>& champs) {
    bool trouve = false;
    for (size_t k = 0; k < champs.size(); ++k) {
        ChampLitteral& c = champs[k];
        // The notation of the first field is the header's: its rename always applies.
        if (k > 0) {
            if (trouve) {
                c.renommer = false;
                c.rejoint = false;
            } else if (c.renommer) {
                trouve = true;
                c.change = false;
                continue;
            }
        }
        if (!c.valeurEditee) continue;
        if (trouve) c.change = false;
        else if (c.change) trouve = true;
    }
}

double CComposant::ValeurFinale(const CSchema& schema, const ChampLitteral& c) {
    if (c.rejoint) {
        auto tenu = schema.GetLitteralDeNotation(c.notation);
        CAssertion::ObjetExistant(tenu, CodeAssertion::kPrecondition);
        return PorteurValeur(*tenu, c.valeurDuModule).valeur;
    }
    if (c.change) return c.valeur;
    return PorteurValeur(**c.litteral, c.valeurDuModule).valeur;
}

bool CComposant::ChangementProprietesValeur(const std::string& texte, CSchema& schema, bool& notationModifiee,
                                            bool& miseAJourComplete, bool& valeurModifiee) {
    notationModifiee = false;
    miseAJourComplete = false;
    valeurModifiee = false;
    const auto champs = ChampsProprietes(texte);
    if (champs.size() < 5) return false;
    std::vector<ChampLitteral> edition(1);
    // Points at the member itself, so that a rename which joins another literal replaces the
    // component's own pointer.
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[0].valeurEditee = true;
    // Fields 3 and 4 are put back together as number, TAB and unit, the form in which the value
    // check takes its text.
    edition[0].texteValeur = champs[3] + ConstantesApp::gTAB + champs[4];
    if (!VerifierChamps(schema, edition)) return false;
    if (!AppliquerChamps(schema, edition, miseAJourComplete, valeurModifiee)) return false;
    notationModifiee = edition[0].renommer;
    // Only a rename redraws here; a change of value alone is left to the flags handed back.
    if (notationModifiee) ConstruireRep2D(nullptr);
    return true;
}
