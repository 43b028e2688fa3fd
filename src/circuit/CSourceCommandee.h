/*
 * Layers a gain and a control notation over a voltage or current source class by overriding the
 * operations that would otherwise handle the + and − signs. Setup, record reading and record
 * writing go straight to CBloc, because the CSource versions create, store or require sign
 * positions that these sources do not have. The control is linked by its text alone, so renaming
 * and copying must update that text. Both notations are part of the symbol, and changing either
 * through the property line rebuilds it.
 */
#pragma once
// What the controlled voltage and current sources share, over the independent source
// they derive from (CSourceTension or CSourceCourant, whose fields they keep): a gain
// literal (kind 20, k1, k2 ...) and the notation of the controlling voltage or current,
// `notationCommande`, which the analysis looks up in the circuit's literal table. None
// of the independent source's operations runs on a controlled source: they have no
// signs and their poles never change. The control notation follows the renaming of the
// literal it names, and becomes "?" when that literal leaves the circuit.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CLitteral.h"
#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleSources.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Texte.h"

// Parent has to provide the members of CSource. Because the base depends on the template
// parameter, inherited members are reached through this-> or Parent::, without which the compiler
// would not look them up there.
template <class Parent>
class CSourceCommandee : public Parent {
public:
    const std::string& NotationCommande() const { return notationCommande; }

    void InitialisationParDefaut() override {
        // Skipping the CSource defaults leaves both sign positions null, so inherited code that
        // dereferences them, such as InverserPoles, must not run on this class.
        CBloc::InitialisationParDefaut();
        this->AjouterBorne(-3, 0);
        this->AjouterBorne(3, 0);
        this->cadre = std::make_shared<CRectangle>(-3, -3, 6, 4);
        CAssertion::ObjetExistant(this->cadre, CodeAssertion::kCreation);
        this->rectInterne = std::make_shared<CRectangle>(-2, -3, 4, 4);
        CAssertion::ObjetExistant(this->rectInterne, CodeAssertion::kCreation);
        this->positionTexteLitteral = std::make_shared<CPosition>(0, -2);
        CAssertion::ObjetExistant(this->positionTexteLitteral, CodeAssertion::kCreation);
        // The numbers stay at 1 and 2, but they are still needed: the record stores them and
        // ReadData checks them.
        this->numeroPolePlus = 1;
        this->numeroPoleMoins = 2;
        notationCommande = "?";
    }

    bool AdmisDansLeRegime(int32_t regime) const override {
        // Uses its own hook and not EstSinusoidale, which in CSource also selects a complex
        // literal and the sine sign.
        return regime == (EstAlternative() ? CodeRegime::AC : CodeRegime::DC);
    }

    void InitialisationLitterauxParDefaut(CSchema& schema) override {
        if (!AdmisDansLeRegime(schema.Regime())) return;
        // The gain is a plain literal in both regimes, even in AC. valeurPoles is left alone
        // because the sign of a gain does not move the poles.
        this->litteral = std::make_shared<CLitteral>(20, schema);
        CAssertion::ObjetExistant(this->litteral, CodeAssertion::kCreation);
        this->ConstruireRep2D(nullptr);
    }

    void Rotation(CAngle& angle) override {
        if (angle.alpha() == 0) return;
        for (auto& b : this->borne) b->Rotation(*this->ancrage, angle);
        this->cadre->Rotation(*this->ancrage, angle);
        this->rectInterne->Rotation(*this->ancrage, angle);
        // The new angle has to be stored before couche is worked out from it.
        this->positionAngulaire = *this->positionAngulaire + angle;
        const int32_t ai = this->ancrage->i;
        const int32_t aj = this->ancrage->j;
        const bool couche = this->positionAngulaire->alpha() % 2 == 0;
        // Lying and upright sources use the same places as CSource. With the anchor at (10,10), a
        // quarter turn from flat puts the frame's corner at (9,7), the inner rectangle's at (9,8)
        // and the text offset at (2,0).
        this->cadre->SetGauche(couche ? ai - 3 : ai - 1);
        this->cadre->SetHaut(aj - 3);
        this->rectInterne->SetGauche(couche ? ai - 2 : ai - 1);
        this->rectInterne->SetHaut(couche ? aj - 3 : aj - 2);
        *this->positionTexteLitteral = couche ? CPosition(0, -2) : CPosition(2, 0);
        this->styleTexte->alignement = couche ? 0 : 1;
    }

    void Permutation() override {
        auto demiTour = std::make_shared<CAngle>(2);
        CAssertion::ObjetExistant(demiTour, CodeAssertion::kCreation);
        // Goes through the virtual Rotation, so the version without signs is the one that runs.
        this->Rotation(*demiTour);
        this->permute = !this->permute;
    }

    void SetLitteral(const std::shared_ptr<CLitteral>& l) override {
        CAssertion::ObjetExistant(l, CodeAssertion::kPrecondition);
        auto ancien = this->litteral;
        this->litteral = l;
        // The null test must come first, as the comparison dereferences the old literal. A new
        // value under the same notation leaves the symbol unchanged and needs no redraw.
        if (ancien == nullptr || ancien->Notation() != l->Notation()) this->ConstruireRep2D(nullptr);
    }

    // The poles do not depend on the sign of the gain, so there is never a swap to report.
    bool AccorderAuLitteral() override { return false; }

    std::string Nomenclature() const override {
        const std::string& tab = ConstantesApp::gTAB;
        // The order matches what ChangementProprietes reads back: after three leading fields, the
        // gain value is field 3 and the control notation field 4, which makes the five fields it
        // asks for.
        return this->EnTetePropriete() + tab + this->litteral->ProprieteValeur() + tab + notationCommande;
    }

    std::string TexteProprietes() const override {
        return this->litteral->Notation() + " " + notationCommande + "  " + this->litteral->Texte();
    }

    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                              bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) override {
        dessinModifie = false;
        plusieursElementsModifies = false;
        valeurNumeriqueModifiee = false;
        const auto champs = this->ChampsProprietes(texte);
        if (champs.size() < 5) return false;
        // The gain: its notation and its value (no unit field); every field is checked
        // before any is applied.
        std::vector<typename Parent::ChampLitteral> edition(1);
        edition[0].litteral = &this->litteral;
        edition[0].notation = champs[2];
        edition[0].valeurEditee = true;
        // The value text is expected as a value and a unit separated by a tab; the trailing tab
        // supplies an empty unit.
        edition[0].texteValeur = champs[3] + ConstantesApp::gTAB;
        if (!Parent::VerifierChamps(schema, edition)) return false;
        if (!Parent::AppliquerChamps(schema, edition, plusieursElementsModifies, valeurNumeriqueModifiee)) return false;
        // Compared only once the gain has been accepted and applied, so a line refused for its
        // gain does not touch the control.
        const bool commande = champs[4] != notationCommande;
        if (commande) {
            notationCommande = champs[4];
            // Another controlling quantity is another circuit: what was analysed goes.
            schema.StructureModifiee(false, false);
        }
        // The symbol shows both notations, so a change to either redraws it. A change to the
        // gain's value alone leaves dessinModifie false.
        if (edition[0].renommer || commande) {
            this->ConstruireRep2D(nullptr);
            dessinModifie = true;
        }
        return true;
    }

    void MiseAJourNotations(const platform::Dictionary<std::string>& table) override {
        CAssertion::CodeCorrect(!this->insere(), "0207074");
        // A gain missing from the table keeps its notation, unlike the control below.
        if (table.HasKey(this->litteral->Notation()))
            this->litteral->SetNotation(table.Value(this->litteral->Notation()));
        // A control missing from the table names nothing that is carried over, so it falls back to
        // the unset mark. With a table holding only k1 to k4, a source with gain k1 and control U2
        // ends up with k4 and "?".
        notationCommande = table.HasKey(notationCommande) ? table.Value(notationCommande) : std::string("?");
    }

    bool RenommerNotationCommande(const std::string& ancienne, const std::string& nouvelle) override {
        // Returns true only when the text really changes, so a control naming another literal, or
        // one already holding the new text, causes no redraw.
        if (!platform::TexteEgal(notationCommande, ancienne) || notationCommande == nouvelle) return false;
        notationCommande = nouvelle;
        // ConstruireRep2D asserts a literal, so a source that has none yet takes the new text
        // without being drawn.
        if (this->litteral != nullptr) this->ConstruireRep2D(nullptr);
        return true;
    }

    std::vector<CDipoleModelePtr> ConstruireModele() override {
        IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
        if (fabrique == nullptr) return {};
        // The control is handed over as text; no lookup is made here, even when it is still "?".
        if (this->EstUneSourceDeTension()) return {fabrique->SourceTensionCommandee(this->litteral, notationCommande)};
        return {fabrique->SourceCourantCommandee(this->litteral, notationCommande)};
    }

    void WriteData(CObjectStream& stream) const override {
        CBloc::WriteData(stream);
        stream.WriteText(this->Marqueur());
        stream.WriteObject(this->litteral.get());
        stream.WriteLong(this->numeroPolePlus);
        stream.WriteLong(this->numeroPoleMoins);
        // The control notation stands where CSource writes the two sign positions, so the two
        // record layouts cannot be exchanged.
        stream.WriteText(notationCommande);
    }

    void ReadData(CObjectStream& stream) override {
        CBloc::ReadData(stream);
        (void)stream.ReadText();
        // The class is fixed here rather than taken from ClasseLitteral(), since the gain is
        // created as a plain CLitteral.
        this->litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
        this->numeroPolePlus = stream.ReadLong();
        this->numeroPoleMoins = stream.ReadLong();
        notationCommande = stream.ReadText();
        // A wrong kind of gain, pole numbers other than 1 and 2 in some order, or a terminal count
        // other than two is reported through the stream, with the fields already assigned.
        if (!ModuleSources::LitteralAcceptable(this->litteral, 20) ||
            !ModuleSources::Permutation(this->numeroPolePlus, this->numeroPoleMoins, 1, 2) ||
            this->NombreDeBornes() != 2)
            stream.SignalerErreur();
    }

    // A controlled source stores no signs: the block's checks alone.
    bool EnregistrementAcceptable() const override { return CBloc::EnregistrementAcceptable(); }

    // The controlled symbol: the independent source's body, without signs, with the
    // gain's notation and the control notation as its text.
    void ConstruireRep2D(platform::Group2D* groupe) override {
        CAssertion::CodeCorrect(this->litteral != nullptr, CodeAssertion::kPrecondition);
        // A group given by the caller takes precedence over the source's own; with neither there
        // is nothing to draw into.
        platform::Group2D* g = groupe != nullptr ? groupe : this->rep2D.get();
        if (g == nullptr) return;
        this->ViderRep2D(g);
        const int32_t e = this->echelle();
        const CPosition o(this->ancrage->i * e, this->ancrage->j * e);
        const int32_t alpha = this->positionAngulaire->alpha();
        ModuleSources::DessinerCorpsSource(*g, o, e, alpha, this->EstUneSourceDeTension(), this->couleur);
        // Both notations form one text, such as "k1 U2". The false keeps its first letter plain,
        // where CSource passes EstSinusoidale() to make it bold.
        ModuleSources::DessinerNotation(*g, this->litteral->Notation() + " " + notationCommande, *this->styleTexte,
                                        this->couleur, false, o, *this->positionTexteLitteral, e,
                                        alpha % 2 == 1 ? e / 2.0 : 0.0);
        this->DessinerBornes2D(*g);
    }

protected:
    // True for the AC classes, which stand in AC circuits only.
    virtual bool EstAlternative() const { return false; }

    // A link by text, not by pointer: it stays right only through MiseAJourNotations and
    // RenommerNotationCommande. "?" means that no controlling quantity is named.
    std::string notationCommande = "?";
};
