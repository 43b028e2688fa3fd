/*
 * Keeps a three-terminal block consistent across its symbol, its edit line, its record and its two
 * dipole models. InitialisationParDefaut sets the geometry, then InitialisationLitterauxParDefaut
 * the literals, which the drawing needs. Rotation and Permutation change the stored geometry
 * without redrawing, while an edit of the name or type redraws at once. The collector and emitter
 * numbers are shared state: the arrow, the record and the mapping from terminals to models all
 * follow them.
 */
#include "circuit/CTransistor.h"

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleSources.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CFleche2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Texte.h"

void CTransistor::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    // The order fixes the numbering: these become terminals 1, 2 and 3, the base first, then the
    // two that numeroCollecteur and numeroEmetteur refer to.
    AjouterBorne(-2, 0);
    AjouterBorne(2, -4);
    AjouterBorne(2, 4);
    cadre = std::make_shared<CRectangle>(-2, -4, 4, 8);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-1, -3, 3, 6);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(-1, -3);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    numeroCollecteur = 2;
    numeroEmetteur = 3;
    positionFlecheEmetteur = std::make_shared<CPosition>(1, 1);
    CAssertion::ObjetExistant(positionFlecheEmetteur, CodeAssertion::kCreation);
    type = 0;
    styleTexte->alignement = 1;
}

void CTransistor::InitialisationLitterauxParDefaut(CSchema& schema) {
    // In a regime other than DC no literal is made and nothing is drawn, since ConstruireRep2D
    // requires the name literal.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    // Kinds 15, 11 and 7 are the ones ReadData insists on, so a change here must be made there
    // too.
    litteral = std::make_shared<CLitteral>(15, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    beta = std::make_shared<CLitteral>(11, schema);
    CAssertion::ObjetExistant(beta, CodeAssertion::kCreation);
    tensionSeuil = std::make_shared<CLitteral>(*this, 7);
    CAssertion::ObjetExistant(tensionSeuil, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

void CTransistor::AjouterLitterauxDansSchema(CSchema& schema) {
    // The old name is copied because the next line may replace the literal. Only this notation
    // appears in the symbol, so a change to beta or the threshold needs no redraw.
    const std::string avant = litteral->Notation();
    litteral = schema.VerifierEtAjouterLitteral(litteral);
    tensionSeuil = schema.VerifierEtAjouterLitteral(tensionSeuil);
    beta = schema.VerifierEtAjouterLitteral(beta);
    if (litteral->Notation() != avant) ConstruireRep2D(nullptr);
}

void CTransistor::RetirerLitterauxDuSchema(CSchema& schema) {
    schema.RetirerLitteral(litteral);
    schema.RetirerLitteral(beta);
    schema.RetirerLitteral(tensionSeuil);
}

void CTransistor::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    for (const auto& l : {litteral, tensionSeuil, beta})
        if (l != nullptr) litteraux.push_back(l);
}

std::vector<std::string> CTransistor::NotationsUtilisees() const {
    return {litteral->Notation(), beta->Notation(), tensionSeuil->Notation()};
}

void CTransistor::MiseAJourNotations(const platform::Dictionary<std::string>& table) {
    // Renaming writes straight into the literals without going through a schema, hence the demand
    // that the block is not inserted yet.
    CAssertion::CodeCorrect(!insere(), "0207073");
    for (const auto& l : {litteral, beta, tensionSeuil})
        if (table.HasKey(l->Notation())) l->SetNotation(table.Value(l->Notation()));
}

// ---------------------------------------------------------------- turning, reversal

void CTransistor::PlacerFlecheEmetteur() {
    *positionFlecheEmetteur = CPosition(1, numeroEmetteur == 3 ? 1 : -1);
    // The head was set for an unturned block and is an offset from the anchor, so it turns about
    // (0, 0) by the whole present angle.
    positionFlecheEmetteur->Rotation(CPosition(0, 0), *positionAngulaire);
}

void CTransistor::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    // Terminals and rectangles hold grid positions and turn about the anchor; the arrow and text
    // places are offsets from it and turn about (0, 0).
    for (auto& b : borne) b->Rotation(*ancrage, angle);
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    const CPosition origine(0, 0);
    positionFlecheEmetteur->Rotation(origine, angle);
    positionTexteLitteral->Rotation(origine, angle);
    positionAngulaire = *positionAngulaire + angle;
    const int32_t a = positionAngulaire->alpha();
    // Alignment depends on the total angle, not on this turn: a block at 1 turned by 2 ends at 3
    // and gets alignment 1.
    styleTexte->alignement = (a == 0 || a == 3) ? 1 : 2;
}

void CTransistor::Permutation() {
    permute = !permute;
    // The swap must come before the arrow is placed, which reads numeroEmetteur. From 2 and 3 the
    // collector becomes 3 and the emitter 2, while the terminals themselves stay where they are.
    std::swap(numeroCollecteur, numeroEmetteur);
    PlacerFlecheEmetteur();
}

// ---------------------------------------------------------------- list line, edit

std::string CTransistor::TexteType() const {
    CAssertion::CodeCorrect(type == 0 || type == 1, "1211051");
    return type == 1 ? "PNP" : "NPN";
}

std::string CTransistor::Nomenclature() const {
    const std::string& tab = ConstantesApp::gTAB;
    // ChangementProprietes looks for the type in field 3, beta from field 4 and the threshold from
    // field 6, so this order and those indexes have to change together.
    return EnTetePropriete() + tab + TexteType() + tab + beta->Propriete() + tab + tensionSeuil->Propriete();
}

std::string CTransistor::TexteProprietes() const {
    return litteral->Notation() + "  " + TexteType() + "  " + beta->Texte() + "  " + tensionSeuil->Texte();
}

bool CTransistor::ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                                       bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) {
    dessinModifie = false;
    plusieursElementsModifies = false;
    valeurNumeriqueModifiee = false;
    const auto champs = ChampsProprietes(texte);
    // Fields up to index 8 are read below, so a shorter line is refused with all three flags
    // false.
    if (champs.size() < 9) return false;
    CAssertion::CodeCorrect(champs[3] == "NPN" || champs[3] == "PNP", "1911053");
    const int32_t nouveauType = champs[3] == "PNP" ? 1 : 0;
    const std::string& tab = ConstantesApp::gTAB;
    std::vector<ChampLitteral> edition(3);
    edition[0].litteral = &litteral;
    edition[0].notation = champs[2];
    edition[1].litteral = &beta;
    edition[1].notation = champs[4];
    edition[1].valeurEditee = true;
    edition[1].texteValeur = champs[5] + tab;
    edition[2].litteral = &tensionSeuil;
    edition[2].notation = champs[6];
    edition[2].valeurEditee = true;
    edition[2].texteValeur = champs[7] + tab + champs[8];
    // Every field is checked before any is applied: a refused edit changes nothing.
    if (!VerifierChamps(schema, edition)) return false;
    // Besides the name, a new type is the whole edit; otherwise the first difference of
    // beta's notation, beta's value, the threshold's notation and its value.
    if (nouveauType != type) {
        // Clearing these marks makes the type win: a line that turns NPN into PNP and also alters
        // beta's value leaves beta alone. Entry 0, the name, is skipped so a rename still goes
        // through.
        for (size_t k = 1; k < edition.size(); ++k) {
            edition[k].renommer = edition[k].rejoint = false;
            edition[k].change = false;
        }
    } else {
        PremierChangementSeul(edition);
    }
    // The type is assigned only after this succeeds, so a failure here leaves it unchanged.
    if (!AppliquerChamps(schema, edition, plusieursElementsModifies, valeurNumeriqueModifiee)) return false;
    bool redessiner = edition[0].renommer;
    if (nouveauType != type) {
        type = nouveauType;
        redessiner = true;
        // The type is handed to the models by value when they are built, unlike the literals they
        // share, so the schema is told that its structure changed.
        schema.StructureModifiee(false, false);
    }
    if (redessiner) {
        ConstruireRep2D(nullptr);
        dessinModifie = true;
    }
    return true;
}

// ---------------------------------------------------------------- models, states

std::string CTransistor::TexteEtat(int etat) const {
    switch (etat) {
    case 1: return "off";
    case 2: return "linear mode";
    case 3: return "saturated";
    default: return "";
    }
}

std::vector<CDipoleModelePtr> CTransistor::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    if (fabrique == nullptr) return {};
    const std::string& nom = litteral->Notation();
    // Both models take the transistor's name. Base-emitter goes first and collector-emitter
    // second, an order IDModeleConnecteEn relies on for its indexes 0 and 1.
    auto [be, ce] = fabrique->Transistor(nom, tensionSeuil, nom, beta, type);
    return {be, ce};
}

void CTransistor::IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                     std::vector<int32_t>& extremites) const {
    // Yields ID 0 when the model is not in the list, for instance before models have been built.
    auto modele = [this](size_t k) { return k < IDmodele().size() ? IDmodele()[k] : 0; };
    auto est = [&](int32_t n) { return n >= 1 && n <= NombreDeBornes() && borne[n - 1]->IDborne == idBorne; };
    auto ajouter = [&](size_t m, int32_t bout) {
        idModeles.push_back(modele(m));
        extremites.push_back(bout);
    };
    if (est(1)) {
        // The base is end 1 of the base-emitter model and the collector end 1 of the other. After
        // a reversal terminal 3 is the collector, so it reports model 1, end 1.
        ajouter(0, 1);
    } else if (est(numeroCollecteur)) {
        ajouter(1, 1);
    } else if (est(numeroEmetteur)) {
        // The emitter is common to both models and is end 2 of each, so this terminal adds two
        // entries.
        ajouter(0, 2);
        ajouter(1, 2);
    } else {
        CAssertion::CodeCorrect(false, "0212051");
    }
}

// ---------------------------------------------------------------- record

void CTransistor::WriteData(CObjectStream& stream) const {
    CBloc::WriteData(stream);
    stream.WriteText("/Transistor/");
    // ReadData takes the fields back in exactly this order, after the marker text.
    stream.WriteObject(litteral.get());
    stream.WriteObject(beta.get());
    stream.WriteObject(tensionSeuil.get());
    stream.WriteLong(type);
    stream.WriteLong(numeroCollecteur);
    stream.WriteLong(numeroEmetteur);
    stream.WriteObject(positionFlecheEmetteur.get());
}

void CTransistor::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
    beta = stream.ReadObjectAs<CLitteral>("CLitteral");
    tensionSeuil = stream.ReadObjectAs<CLitteral>("CLitteral");
    type = stream.ReadLong();
    numeroCollecteur = stream.ReadLong();
    numeroEmetteur = stream.ReadLong();
    positionFlecheEmetteur = stream.ReadObjectAs<CPosition>("CPosition");
    // Checked once the whole record is read. Collector and emitter must be 2 and 3 in either
    // order, since they select terminals and the arrow's branch; a bad record is reported through
    // the stream.
    if (!ModuleSources::LitteralAcceptable(litteral, 15) || !ModuleSources::LitteralAcceptable(beta, 11) ||
        !ModuleSources::LitteralAcceptable(tensionSeuil, 7) || (type != 0 && type != 1) ||
        !ModuleSources::Permutation(numeroCollecteur, numeroEmetteur, 2, 3) || positionFlecheEmetteur == nullptr ||
        NombreDeBornes() != 3)
        stream.SignalerErreur();
}

bool CTransistor::EnregistrementAcceptable() const {
    return CComposant::EnregistrementAcceptable() && positionFlecheEmetteur != nullptr &&
           CoordonneesAcceptables(*positionFlecheEmetteur);
}

// ---------------------------------------------------------------- symbol

void CTransistor::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const platform::Color c = couleur;
    // Turns an offset in grid steps into a drawing point: shift by the anchor first, then scale,
    // so the anchor is scaled as well.
    auto pixel = [&](int32_t i, int32_t j) {
        CPosition p(i, j);
        p.DeplacerDe(*ancrage);
        p.NouvelleEchelle(e);
        return p;
    };
    const CPosition o = pixel(0, 0);
    CPosition P[8] = {o, pixel(-2, 0), pixel(2, -4), pixel(2, 4), pixel(2, -2), pixel(2, 2), pixel(0, -2), pixel(0, 2)};
    // These points start from unturned offsets and are turned here about the centre. F and N below
    // are not, because Rotation has already turned their stored offsets; turning them again would
    // double the angle.
    for (int k = 1; k <= 7; ++k) P[k].Rotation(o, *positionAngulaire);
    const CPosition F = pixel(positionFlecheEmetteur->i, positionFlecheEmetteur->j);
    CPosition N = pixel(positionTexteLitteral->i, positionTexteLitteral->j);
    auto ligne = [&](const CPosition& a, const CPosition& b) {
        auto s = std::make_shared<CSegment2D>(a, b, c);
        CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
        g->Append(s);
    };
    ligne(P[1], o);
    ligne(P[6], P[7]);
    ligne(P[2], P[4]);
    ligne(P[4], o);
    ligne(o, P[5]);
    ligne(P[5], P[3]);
    // The head F lies halfway along the emitter's oblique line, so only the tail tells the types
    // apart. NPN starts at the centre and points outward; PNP starts at the line's outer end, P[5]
    // for emitter 3 or P[4] for emitter 2, and points inward.
    const CPosition& queue = type != 1 ? o : (numeroEmetteur == 3 ? P[5] : P[4]);
    auto fleche = std::make_shared<CFleche2D>(&queue, &F, c, 0.3);
    CAssertion::ObjetExistant(fleche, CodeAssertion::kCreation);
    g->Append(fleche);
    static const int32_t kDecalage[4][2] = {{-4, 6}, {4, 6}, {4, 2}, {-4, 2}};
    const int32_t a = positionAngulaire->alpha();
    // Applied after scaling, so the nudge is the same at every scale: at angle 1 the text moves by
    // (4, 6). The angle indexes the table and must stay within 0 to 3.
    N.DeplacerDe(kDecalage[a][0], kDecalage[a][1]);
    ModuleSources::DessinerNotation(*g, litteral->Notation(), *styleTexte, c, false, N, CPosition(0, 0), e, 0);
    DessinerBornes2D(*g);
}
