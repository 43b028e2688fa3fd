/*
 * Sets a radicand under a radical sign and resizes the sign with it. The radicand's corner keeps
 * its offset, so a size change updates the node's totals, resizes the sign and goes up to the
 * parent without moving an item.
 */
#include "formulas/CFormuleRacine2D.h"

#include "core/CAssertion.h"
#include "formulas/CSigneRacine2D.h"
#include "formulas/ModuleFormules2D.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

CFormuleRacine2D::CFormuleRacine2D(const PFormule2D& radicande) {
    CAssertion::CodeCorrect(radicande && radicande->type == kFormule, "2904061");
    type = kRacine;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    largeur = radicande->largeur + 15;
    nombreLignes = radicande->nombreLignes + 1;
    numeroLigneDeBase = radicande->numeroLigneDeBase + 1;
    auto signe = std::make_shared<CSigneRacine2D>(largeur, nombreLignes);
    CAssertion::ObjetExistant(signe, CodeAssertion::kCreation);
    radicande->type = kRadicande;
    radicande->formuleParente = this;
    radicande->ResetPosition();
    radicande->DeplacerDe(15, kHauteurLigne);
    item = {signe, radicande};
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Item0Rep2D());
    g->Append(signe->rep2D);
    g->Append(radicande->rep2D);
    rep2D = g;
}

void CFormuleRacine2D::VariationDimensionsFormuleIncluse(CFormule2D*, int32_t dw, int32_t dh, int32_t L) {
    // The totals come first because the sign is resized from them.
    largeur += dw;
    nombreLignes += dh / kHauteurLigne;
    numeroLigneDeBase += L;
    // A node fresh from NouvelleInstanceVide has no items, hence the test for an empty list.
    if (auto* signe = dynamic_cast<CSigneRacine2D*>(item.empty() ? nullptr : item[0].get()))
        signe->NouvellesDimensions(largeur, nombreLignes * kHauteurLigne);
    if (formuleParente && (dw != 0 || dh != 0 || L != 0)) formuleParente->VariationDimensionsFormuleIncluse(this, dw, dh, L);
}

std::shared_ptr<CFormule2D> CFormuleRacine2D::NouvelleInstanceVide() const {
    return std::shared_ptr<CFormuleRacine2D>(new CFormuleRacine2D());
}
