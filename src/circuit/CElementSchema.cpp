#include "circuit/CElementSchema.h"

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "platform/Cede.h"

std::atomic<int32_t> CElementSchema::nouvelID{0};

void CElementSchema::Construire(CObjectStream* stream) {
    if (stream != nullptr) {
        ReadData(*stream);
        // Every coordinate and size the record gave is checked before anything is
        // drawn: the drawing computes on them in 32 bits. A record that could not be
        // read, or whose shape is refused, leaves an element that is not drawn, and the
        // stream's error makes its reader drop it.
        if (!stream->AnErrorOccurred() && !EnregistrementAcceptable()) stream->SignalerErreur();
        if (!stream->AnErrorOccurred()) ConstruireRep2D(nullptr);
    } else {
        InitialisationParDefaut();
        if (!EstUnBloc()) ConstruireRep2D(nullptr);
    }
}

void CElementSchema::SetInsere(bool v) {
    if (v == pInsere) return;
    pInsere = v;
    couleur = v ? kNoir : kGris;
    ConstruireRep2D(nullptr);
}

void CElementSchema::SetSelectionne(bool v) {
    if (v == pSelectionne) return;
    pSelectionne = v;
    if (v) couleur = kBleu;
    else couleur = pInsere ? kNoir : kGris;
    ConstruireRep2D(nullptr);
}

void CElementSchema::SetEchelleValeur(int32_t v) {
    if (v == pEchelle) return;
    pEchelle = v;
    ConstruireRep2D(nullptr);
}

namespace {

bool DansLaLimite(int32_t v, int32_t limite) { return v >= -limite && v <= limite; }

} // namespace

bool CElementSchema::CoordonneesAcceptables(const CPosition& p) {
    return DansLaLimite(p.i, kLimiteCoordonnee) && DansLaLimite(p.j, kLimiteCoordonnee);
}

bool CElementSchema::CoordonneesAcceptables(const CRectangle& r) {
    return DansLaLimite(r.gauche(), kLimiteCoordonnee) && DansLaLimite(r.haut(), kLimiteCoordonnee) &&
           DansLaLimite(r.largeur(), kLimiteCoordonnee) && DansLaLimite(r.hauteur(), kLimiteCoordonnee);
}

void CElementSchema::ReadData(CObjectStream& stream) {
    (void)stream.ReadText();   // the section marker, taken as it comes
    InitialisationParDefaut();
}

void CElementSchema::WriteData(CObjectStream& stream) const {
    stream.WriteText("/élement schéma/");
}

std::string CElementSchema::GetClassID() const { return "CElementSchema"; }

void CElementSchema::ConstruireRep2D(platform::Group2D* groupe) { (void)groupe; }

void CElementSchema::Rotation(CAngle& angle) { (void)angle; }

void CElementSchema::Permutation() {}

std::shared_ptr<platform::Group2D> CElementSchema::GetRep2D() const { return rep2D; }

void CElementSchema::ViderRep2D(platform::Group2D* groupe) {
    platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
    if (g == nullptr) return;
    while (g->Count() > 0) {
        g->Remove(0);
        platform::Cede();
    }
}

platform::Group2D* CElementSchema::GroupeDeDessin(platform::Group2D* groupe) {
    platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
    if (g != nullptr) ViderRep2D(g);
    return g;
}

void CElementSchema::AjouterTrait(platform::Group2D& g, double x1, double y1, double x2, double y2) const {
    auto t = std::make_shared<CSegment2D>(x1, y1, x2, y2, couleur);
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    g.Append(t);
}

std::shared_ptr<CRectangle> CElementSchema::GetCadre(bool avecTexte) const {
    (void)avecTexte;
    return nullptr;
}

void CElementSchema::DeplacerALaPosition(const CPosition& p) { (void)p; }

void CElementSchema::DeplacerDe(const CPosition& d) { (void)d; }

std::shared_ptr<platform::Group2D> CElementSchema::CopieRep2D() {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    ConstruireRep2D(g.get());
    return g;
}

void CElementSchema::InitialisationParDefaut() {
    pID = ++nouvelID;
    couleur = kGris;
    pEchelle = 12;
    rep2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(rep2D, CodeAssertion::kCreation);
}

void CElementSchema::ChangementNormeSchema() { ConstruireRep2D(nullptr); }

void CElementSchema::SetEchelle(int32_t e) {
    if (e != pEchelle) SetEchelleValeur(e);
}

std::string CElementSchema::Nomenclature() const { return ""; }

bool CElementSchema::ChangementProprietes(const std::string& texte, CSchema& schema, bool& representationModifiee,
                                          bool& nomenclatureModifiee, bool& valeurModifiee) {
    (void)texte; (void)schema; (void)representationModifiee; (void)nomenclatureModifiee; (void)valeurModifiee;
    return false;
}

void CElementSchema::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    (void)litteraux;
}

std::string CElementSchema::TexteProprietes() const { return ""; }

void CElementSchema::ReconstruireSchema() { ConstruireRep2D(nullptr); }
