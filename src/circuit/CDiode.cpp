#include "circuit/CDiode.h"

#include <cmath>

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

constexpr CodeGrandeur kGrandeurNom = 14;

} // namespace

std::string CDiode::GetClassID() const { return "CDiode"; }

void CDiode::InitialisationParDefaut() {
    CComposant::InitialisationParDefaut();
    InitialisationDeuxBornes();
}

void CDiode::InitialisationLitterauxParDefaut(CSchema& schema) {
    litteral = std::make_shared<CLitteral>(kGrandeurNom, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    tensionSeuil = std::make_shared<CLitteral>(*this, GrandeurSeuil());
    CAssertion::ObjetExistant(tensionSeuil, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

// ---------------------------------------------------------------- literals

void CDiode::AjouterLitterauxDansSchema(CSchema& schema) {
    const std::string nom = litteral->Notation();
    litteral = schema.VerifierEtAjouterLitteral(litteral);
    const std::string seuil = tensionSeuil->Notation();
    tensionSeuil = schema.VerifierEtAjouterLitteral(tensionSeuil);
    if (litteral->Notation() != nom || tensionSeuil->Notation() != seuil) ConstruireRep2D(nullptr);
}

void CDiode::RetirerLitterauxDuSchema(CSchema& schema) {
    schema.RetirerLitteral(litteral);
    schema.RetirerLitteral(tensionSeuil);
}

void CDiode::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    CComposant::TestLitterauxUtilises(litteraux);
    if (tensionSeuil != nullptr) litteraux.push_back(tensionSeuil);
}

std::vector<std::string> CDiode::NotationsUtilisees() const {
    return {litteral->Notation(), tensionSeuil->Notation()};
}

void CDiode::MiseAJourNotations(const platform::Dictionary<std::string>& table) {
    CAssertion::CodeCorrect(!insere(), "0207072");
    if (table.HasKey(litteral->Notation())) litteral->SetNotation(table.Value(litteral->Notation()));
    if (table.HasKey(tensionSeuil->Notation())) tensionSeuil->SetNotation(table.Value(tensionSeuil->Notation()));
}

// ---------------------------------------------------------------- properties

std::string CDiode::Nomenclature() const {
    return EnTetePropriete() + ConstantesApp::gTAB + tensionSeuil->Propriete();
}

std::string CDiode::TexteProprietes() const { return litteral->Notation() + "  " + tensionSeuil->Texte(); }

bool CDiode::ChangementProprietes(const std::string& texte, CSchema& schema, bool& notationModifiee,
                                  bool& miseAJourComplete, bool& valeurModifiee) {
    notationModifiee = false;
    miseAJourComplete = false;
    valeurModifiee = false;
    const auto champs = ChampsProprietes(texte);
    if (champs.size() < 6) return false;
    std::vector<ChampLitteral> edition(2);
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[1].litteral = &tensionSeuil;
    edition[1].notation = champs[3];
    edition[1].valeurEditee = true;
    edition[1].texteValeur = champs[4] + ConstantesApp::gTAB + champs[5];
    if (!VerifierChamps(schema, edition)) return false;
    if (!AppliquerChamps(schema, edition, miseAJourComplete, valeurModifiee)) return false;
    notationModifiee = edition[0].renommer;
    if (notationModifiee) ConstruireRep2D(nullptr);
    return true;
}

// ---------------------------------------------------------------- geometry

void CDiode::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    positionAngulaire = *positionAngulaire + angle;
    if (positionAngulaire->alpha() % 2 == 0) {
        cadre->DeplacerDe(ancrage->i - 3 - cadre->gauche(), ancrage->j - 2 - cadre->haut());
        rectInterne->DeplacerDe(ancrage->i - 2 - rectInterne->gauche(), ancrage->j - 2 - rectInterne->haut());
    } else {
        cadre->DeplacerDe(ancrage->i - 1 - cadre->gauche(), ancrage->j - 3 - cadre->haut());
        rectInterne->DeplacerDe(ancrage->i - 1 - rectInterne->gauche(), ancrage->j - 2 - rectInterne->haut());
    }
    PlacerTexteSelonOrientation();
}

void CDiode::Permutation() {
    auto demiTour = std::make_shared<CAngle>(2);
    CAssertion::ObjetExistant(demiTour, CodeAssertion::kCreation);
    Rotation(*demiTour);
    permute = !permute;
}

// ---------------------------------------------------------------- model and states

std::vector<CDipoleModelePtr> CDiode::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    if (fabrique == nullptr) return {};
    auto modele = fabrique->Diode(litteral->Notation(), tensionSeuil);
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    return {modele};
}

int CDiode::NombreEtatsPossibles() const { return 2; }

std::string CDiode::TexteEtat(int etat) const {
    switch (etat) {
    case 1: return "off";
    case 2: return "on";
    default: return "";
    }
}

// ---------------------------------------------------------------- record

void CDiode::EcrireDiode(CObjectStream& stream, const std::string& marqueur) const {
    CComposant::WriteData(stream);
    stream.WriteText(marqueur);
    stream.WriteObject(litteral.get());
    stream.WriteObject(tensionSeuil.get());
}

void CDiode::WriteData(CObjectStream& stream) const { EcrireDiode(stream, "/Diode/"); }

void CDiode::ReadData(CObjectStream& stream) {
    CComposant::ReadData(stream);
    (void)stream.ReadText();   // the section marker, taken as it comes
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
    tensionSeuil = stream.ReadObjectAs<CLitteral>("CLitteral");
}

bool CDiode::EnregistrementAcceptable() const {
    return CComposant::EnregistrementAcceptable() && NombreDeBornes() == 2 && litteral != nullptr &&
           litteral->grandeur == kGrandeurNom && tensionSeuil != nullptr &&
           tensionSeuil->grandeur == GrandeurSeuil();
}

// ---------------------------------------------------------------- drawing

void CDiode::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t s = echelle();
    const int32_t q = positionAngulaire->alpha();
    const platform::Color c = couleur;
    // The points of orientation 0, in scale units from the anchor, turned q quarter turns.
    auto point = [&](int32_t di, int32_t dj) {
        for (int k = 0; k < q; ++k) {
            const int32_t t = di;
            di = -dj;
            dj = t;
        }
        return CPosition((ancrage->i + di) * s, (ancrage->j + dj) * s);
    };
    const CPosition p1 = point(-3, 0), p2 = point(3, 0), p3 = point(-1, -1), p4 = point(-1, 0),
                    p5 = point(-1, 1), p6 = point(1, -1), p7 = point(1, 0), p8 = point(1, 1);
    auto trait = [&](const CPosition& a, const CPosition& b) {
        auto t = std::make_shared<CSegment2D>(a, b, c);
        CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
        g->Append(t);
    };
    trait(p1, p4);
    if (ModuleCircuit::NormeEU()) trait(p4, p7);
    trait(p7, p2);
    trait(p3, p5);
    trait(p6, p8);
    trait(p3, p7);
    trait(p5, p7);
    DessinerNotation2D(*g, 0, q % 2 == 1 ? std::trunc(s / 2.0) : 0, false);
    DessinerBornes2D(*g);
}
