/*
 * Keeps a block's body in whole grid steps and applies the scale when drawing or when measuring
 * text. The frame, inner rectangle and terminals hold absolute coordinates, while the text
 * position is an offset from the anchor. Default initialisation creates the anchor, angle and text
 * style; the frame, inner rectangle, text position and literal must be set by a subclass or a
 * record before the methods that dereference them run. Notation changes made through the schema or
 * the properties text end in ConstruireRep2D, which subclasses implement.
 */
#include "circuit/CBloc.h"

#include <cmath>

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CAngle.h"
#include "geometry/CNotationLitteral2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Cede.h"
#include "platform/OvalShape.h"
#include "platform/Texte.h"

void CBloc::InitialisationParDefaut() {
    CElementSchema::InitialisationParDefaut();
    ancrage = std::make_shared<CPosition>(0, 0);
    CAssertion::ObjetExistant(ancrage, CodeAssertion::kCreation);
    positionAngulaire = std::make_shared<CAngle>(0);
    CAssertion::ObjetExistant(positionAngulaire, CodeAssertion::kCreation);
    styleTexte = std::make_shared<CStyleTexte2D>(echelle(), 0);
    CAssertion::ObjetExistant(styleTexte, CodeAssertion::kCreation);
}

// Terminals are numbered by the order of these calls, the first becoming terminal 1; x and y are
// absolute grid coordinates, not offsets from the anchor.
void CBloc::AjouterBorne(int32_t x, int32_t y) {
    borne.push_back(std::make_shared<CBorneBloc>(x, y, ID()));
    CAssertion::ObjetExistant(borne.back(), CodeAssertion::kCreation);
}

// ---------------------------------------------------------------- geometry

std::shared_ptr<CRectangle> CBloc::GetCadre(bool avecTexte) const {
    auto copie = [this] {
        auto r = cadre->Clone();
        CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
        return r;
    };
    if (!avecTexte || litteral == nullptr) return copie();
    // The text's extent is worked out in drawing units, then brought back to grid steps. With
    // scale 10, anchor column 5, no text offset and a centred width of 70, x0 is 50 and the text
    // runs from 15 to 85.
    const double s = echelle();
    const double x0 = (ancrage->i + positionTexteLitteral->i) * s;
    const double w = styleTexte->largeurTexte;
    double gauche;
    double droite;
    switch (styleTexte->alignement) {
    case 1: gauche = x0; droite = x0 + w; break;
    case 2: droite = x0; gauche = x0 - w; break;
    case 0: gauche = ModuleGeometrie::PartieEntiere(x0 - w / 2.0); droite = gauche + w; break;
    default: gauche = droite = x0; break;
    }
    // Rounding outwards keeps a partly covered grid step inside the frame: 15 to 85 at scale 10
    // gives columns 1 to 9. The scale must not be zero.
    const int32_t gL = static_cast<int32_t>(std::floor(gauche / s));
    const int32_t gR = static_cast<int32_t>(std::ceil(droite / s));
    // Top and height stay those of the frame. A frame from 2 to 8 with text from 1 to 9 becomes
    // left 1, width 8.
    if (gL < cadre->gauche() || cadre->droit() < gR) {
        const int32_t g = std::min(gL, cadre->gauche());
        auto r = std::make_shared<CRectangle>(g, cadre->haut(), std::max(gR, cadre->droit()) - g, cadre->hauteur());
        CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
        return r;
    }
    return copie();
}

void CBloc::DeplacerALaPosition(const CPosition& p) {
    auto d = p - *ancrage;
    DeplacerDe(*d);
}

void CBloc::DeplacerDe(const CPosition& d) {
    CAssertion::CodeCorrect(!insere(), "0510054");
    // The existing drawing is shifted by the scaled offset, not rebuilt. positionTexteLitteral
    // stays as it is below: it is relative to the anchor, and moving it would shift the text
    // twice.
    if (rep2D != nullptr) ModuleCircuit::DeplacerDessin(*rep2D, d.i * echelle(), d.j * echelle());
    ancrage->DeplacerDe(d);
    cadre->DeplacerDe(d);
    rectInterne->DeplacerDe(d);
    for (auto& b : borne) {
        b->DeplacerDe(d);
        platform::Cede();
    }
}

void CBloc::SetEchelle(int32_t e) {
    if (e == echelle()) return;
    styleTexte->SetEchelle(e);
    SetEchelleValeur(e);
}

int CBloc::NombreDeBornes() const { return static_cast<int>(borne.size()); }

std::shared_ptr<CRectangle> CBloc::GetRectInterne() const {
    auto r = rectInterne->Clone();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

CBorneBlocPtr CBloc::GetBorne(int n) const {
    if (n < 1 || n > NombreDeBornes()) return nullptr;
    return borne[static_cast<size_t>(n - 1)]->CloneBorne();
}

CBorneBlocPtr CBloc::GetBorneDePosition(const CPosition& p) const {
    for (const auto& b : borne) {
        if (b->ConfondueAvec(p)) return b->CloneBorne();
        platform::Cede();
    }
    return nullptr;
}

CPositionPtr CBloc::GetAncrage() const { return ancrage->Clone(); }

void CBloc::Rotation(CAngle& angle) { (void)angle; }

void CBloc::Permutation() {}

void CBloc::DessinerBornes2D(platform::Group2D& groupe) const {
    if (App::preferences == nullptr || !App::preferences->dessinerBornesComposants()) return;
    const double s = echelle();
    for (const auto& b : borne) {
        auto o = std::make_shared<platform::OvalShape>();
        CAssertion::ObjetExistant(o, CodeAssertion::kCreation);
        o->SetX(b->i * s + 1);
        o->SetY(b->j * s + 1);
        o->Width = 3;
        o->Height = 3;
        o->Fill = 100;
        o->Border = 100;
        o->FillColor = couleur;
        o->BorderColor = couleur;
        groupe.Append(o);
        platform::Cede();
    }
}

// dx and dy are in drawing units and are not scaled: with scale 10, anchor column 5, text offset 1
// and dx 2, X is 62 plus the notation's own shift. The literal must exist.
void CBloc::DessinerNotation2D(platform::Group2D& groupe, double dx, double dy, bool premiereLettreEnGras) {
    const double s = echelle();
    auto n = std::make_shared<CNotationLitteral2D>(litteral->Notation(), *styleTexte, couleur, premiereLettreEnGras);
    CAssertion::ObjetExistant(n, CodeAssertion::kCreation);
    // The notation's own X is the shift its alignment gives it.
    n->SetX(ancrage->i * s + n->X() + positionTexteLitteral->i * s + dx);
    n->SetY(ancrage->j * s + positionTexteLitteral->j * s + dy);
    groupe.Append(n);
}

// ---------------------------------------------------------------- record

bool CBloc::EnregistrementAcceptable() const {
    // Default initialisation at this level leaves the frame, inner rectangle and text position
    // null, and a failed read can too, so the pointers are tested before their coordinates.
    if (ancrage == nullptr || cadre == nullptr || rectInterne == nullptr || positionTexteLitteral == nullptr)
        return false;
    if (!CoordonneesAcceptables(*ancrage) || !CoordonneesAcceptables(*cadre) ||
        !CoordonneesAcceptables(*rectInterne) || !CoordonneesAcceptables(*positionTexteLitteral))
        return false;
    for (const auto& b : borne)
        if (!CoordonneesAcceptables(*b)) return false;
    return true;
}

void CBloc::WriteBornes(CObjectStream* stream) const {
    if (stream == nullptr) return;
    stream->WriteLong(NombreDeBornes());
    for (const auto& b : borne) {
        stream->WriteObject(b.get());
        platform::Cede();
    }
}

void CBloc::ReadBornes(CObjectStream* stream) {
    if (stream == nullptr) return;
    const int32_t n = stream->ReadLong();
    if (stream->AnErrorOccurred()) return;
    // Terminals added by default initialisation must go first, or the record's would be numbered
    // after them. Clearing after the error test lets an unreadable count leave the existing ones
    // in place; a count of zero or less leaves none.
    borne.clear();
    for (int32_t k = 1; k <= n; ++k) {
        // Only the coordinates are taken from the record; AjouterBorne makes new terminals under
        // this block's ID. The first unreadable position ends the loop, whatever the count.
        auto p = stream->ReadObjectAs<CPosition>("CPosition");
        if (p == nullptr) break;
        AjouterBorne(p->i, p->j);
        platform::Cede();
    }
}

// ReadData takes the fields back in this same order, so both must change together. The literal is
// not written at this level.
void CBloc::WriteData(CObjectStream& stream) const {
    CElementSchema::WriteData(stream);
    stream.WriteText("/bloc/");
    stream.WriteObject(ancrage.get());
    WriteBornes(&stream);
    stream.WriteObject(cadre.get());
    stream.WriteObject(rectInterne.get());
    stream.WriteObject(positionAngulaire.get());
    stream.WriteBoolean(permute);
    stream.WriteObject(positionTexteLitteral.get());
    stream.WriteLong(styleTexte->alignement);
}

void CBloc::ReadData(CObjectStream& stream) {
    CElementSchema::ReadData(stream);
    (void)stream.ReadText();
    // A field that cannot be read keeps its default: the stream is then in error and
    // the element is dropped by its reader.
    if (auto p = stream.ReadObjectAs<CPosition>("CPosition")) ancrage = p;
    ReadBornes(&stream);
    if (auto r = stream.ReadObjectAs<CRectangle>("CRectangle")) cadre = r;
    if (auto r = stream.ReadObjectAs<CRectangle>("CRectangle")) rectInterne = r;
    if (auto a = stream.ReadObjectAs<CAngle>("CAngle")) positionAngulaire = a;
    permute = stream.ReadBoolean();
    if (auto p = stream.ReadObjectAs<CPosition>("CPosition")) positionTexteLitteral = p;
    styleTexte = std::make_shared<CStyleTexte2D>(echelle(), 0);
    CAssertion::ObjetExistant(styleTexte, CodeAssertion::kCreation);
    styleTexte->alignement = stream.ReadLong();
}

// ---------------------------------------------------------------- literal

void CBloc::InitialisationLitterauxParDefaut(CSchema& schema) { (void)schema; }

void CBloc::AjouterLitterauxDansSchema(CSchema& schema) {
    // Copying the notation first makes the comparison below hold whether the schema renames this
    // literal in place or returns another.
    const std::string avant = litteral->Notation();
    litteral = schema.VerifierEtAjouterLitteral(litteral);
    if (litteral->Notation() != avant) ConstruireRep2D(nullptr);
}

void CBloc::RetirerLitterauxDuSchema(CSchema& schema) { schema.RetirerLitteral(litteral); }

std::shared_ptr<CLitteral> CBloc::GetLitteral() const { return litteral; }

void CBloc::SetLitteral(const std::shared_ptr<CLitteral>& l) {
    auto precedent = litteral;
    litteral = l;
    // A first assignment or a clearing causes no redraw, nor does passing the literal already
    // held, whose notation is then compared with itself.
    if (precedent != nullptr && l != nullptr && precedent->Notation() != l->Notation()) ConstruireRep2D(nullptr);
}

void CBloc::TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const {
    if (litteral != nullptr) litteraux.push_back(litteral);
}

std::vector<std::string> CBloc::NotationsUtilisees() const { return {litteral->Notation()}; }

void CBloc::MiseAJourNotations(const platform::Dictionary<std::string>& table) {
    CAssertion::CodeCorrect(!insere(), "0207071");
    // One step of the table is applied per call: with R1 to R2 and R2 to R3, a literal R1 ends as
    // R2. An absent notation stays, and nothing is redrawn here.
    if (table.HasKey(litteral->Notation())) litteral->SetNotation(table.Value(litteral->Notation()));
}

std::string CBloc::EnTetePropriete() const {
    const std::string& tab = ConstantesApp::gTAB;
    std::string t = platform::TexteEntier(ID()) + tab + GetClassID() + tab;
    if (litteral != nullptr) t += litteral->Notation();
    return t;
}

std::string CBloc::Nomenclature() const { return EnTetePropriete(); }

std::vector<std::string> CBloc::ChampsProprietes(const std::string& texte) const {
    auto champs = platform::Split(texte, ConstantesApp::gTAB);
    // The first two fields must match the ID and class that EnTetePropriete writes. More than
    // three fields are accepted, which leaves room for what a subclass appends.
    CAssertion::CodeCorrect(champs.size() >= 3 && platform::Val(champs[0]) == ID() &&
                                platform::TexteEgal(champs[1], GetClassID()),
                            "1811051");
    return champs;
}

bool CBloc::VerificationEnTeteProprietes(const std::string& texte, CSchema& schema) {
    const auto champs = ChampsProprietes(texte);
    const std::string& notation = champs[2];
    if (platform::TexteEgal(notation, litteral->Notation())) return true;
    // The schema works on a local pointer, so a refusal leaves the member pointing at the literal
    // it held.
    auto l = litteral;
    if (!schema.ChangementNotationLitteral(l, notation)) return false;
    litteral = l;
    return true;
}

bool CBloc::ChangementProprietes(const std::string& texte, CSchema& schema, bool& representationModifiee,
                                 bool& nomenclatureModifiee, bool& valeurModifiee) {
    // Only the notation can change at this level, so these two flags stay false. A refusal returns
    // false with all three false; an unchanged notation returns true without a redraw.
    nomenclatureModifiee = false;
    valeurModifiee = false;
    const std::string avant = litteral->Notation();
    if (!VerificationEnTeteProprietes(texte, schema)) {
        representationModifiee = false;
        return false;
    }
    representationModifiee = !platform::TexteEgal(litteral->Notation(), avant);
    if (representationModifiee) ConstruireRep2D(nullptr);
    return true;
}
