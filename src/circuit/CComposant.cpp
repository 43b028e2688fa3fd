#include "circuit/CComposant.h"

#include "algebra/CLitteral.h"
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
    if (NombreDeBornes() >= 1 && borne[0]->IDborne == idBorne) extremites.push_back(1);
    else if (NombreDeBornes() >= 2 && borne[1]->IDborne == idBorne) extremites.push_back(2);
    else CAssertion::CodeCorrect(false, "30110510");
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
    const bool acceptable = ModuleExpAlg::gValeurSaisieAcceptable(litteral.grandeur, texteValeur, valeur, message);
    change = valeur != litteral.valeur;
    if (!change) return true;
    if (!acceptable) {
        if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(message, 2, false);
        return false;
    }
    return true;
}

bool CComposant::Renommer(CSchema& schema, std::shared_ptr<CLitteral>& l, const std::string& nouvelle) {
    auto copie = l;
    if (!schema.ChangementNotationLitteral(copie, nouvelle)) return false;
    l = copie;
    return true;
}

bool CComposant::ChangementProprietesValeur(const std::string& texte, CSchema& schema, bool& notationModifiee,
                                            bool& miseAJourComplete, bool& valeurModifiee) {
    notationModifiee = false;
    miseAJourComplete = false;
    valeurModifiee = false;
    const auto champs = ChampsProprietes(texte);
    if (champs.size() < 5) return false;
    const bool renommer = !platform::TexteEgal(champs[2], litteral->Notation());
    if (renommer && !schema.ChangementNotationLitteralPossible(litteral, champs[2])) return false;
    double valeur = 0.0;
    bool change = false;
    if (!ValeurEditeeAcceptable(*litteral, champs[3] + ConstantesApp::gTAB + champs[4], valeur, change)) return false;

    if (renommer) {
        if (!Renommer(schema, litteral, champs[2])) return false;
        notationModifiee = true;
    }
    if (change) {
        litteral->valeur = valeur;
        miseAJourComplete = litteral->nbOccurences > 1;
        valeurModifiee = true;
    }
    if (notationModifiee) ConstruireRep2D(nullptr);
    return true;
}
