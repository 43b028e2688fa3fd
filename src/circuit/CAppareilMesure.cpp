/*
 * Holds what the meters have in common: two terminals, a literal, a record and two drawings, a
 * lettered circle or an arrow. A subclass sets the quantity, the symbol and the arrow ends after
 * the base defaults, and the literal is then created from that quantity. Dots and arrow ends are
 * offsets from the anchor, added to it when drawn, while terminals hold circuit coordinates.
 * Turning and swapping must therefore move both kinds together. ConstruireRep2D picks the drawing
 * from representeParUneFleche, which comes from the preferences and is not recorded.
 */
#include "circuit/CAppareilMesure.h"

#include <cmath>

#include "algebra/CLitteral.h"
#include "circuit/CAmperemetre.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CCroix2D.h"
#include "geometry/CFleche2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CRond2D.h"
#include "geometry/CSegment2D.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CTexte2D.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

const platform::Color kRougeRond(255, 1, 49);
const platform::Color kBleuRond(5, 3, 185);

// Without preferences the answer is false, which selects the circle.
bool FlechesPreferees() {
    return App::preferences != nullptr && platform::TexteEgal(App::preferences->representationMesure(), "Fleche");
}

// Truncates towards zero, so opposite values stay symmetric: 2.5 gives 2 and -2.5 gives -2.
int32_t Entier(double v) { return static_cast<int32_t>(std::trunc(v)); }

} // namespace

std::string CAppareilMesure::GetClassID() const { return "CAppareilMesure"; }

void CAppareilMesure::InitialisationParDefaut() {
    CComposant::InitialisationParDefaut();
    InitialisationDeuxBornes();
    // Cleared so that a second initialisation still leaves exactly two dots, index 0 at -1 and
    // index 1 at 1, which the rest of the class indexes directly.
    positionRond.clear();
    for (int32_t i : {-1, 1}) {
        positionRond.push_back(std::make_shared<CPosition>(i, 0));
        CAssertion::ObjetExistant(positionRond.back(), CodeAssertion::kCreation);
    }
    // Both ends start on the anchor; a subclass replaces them after calling this method, as the
    // ammeter does.
    origineFleche = std::make_shared<CPosition>(0, 0);
    CAssertion::ObjetExistant(origineFleche, CodeAssertion::kCreation);
    extremiteFleche = std::make_shared<CPosition>(0, 0);
    CAssertion::ObjetExistant(extremiteFleche, CodeAssertion::kCreation);
    representeParUneFleche = FlechesPreferees();
}

void CAppareilMesure::InitialisationLitterauxParDefaut(CSchema& schema) {
    // The quantity must already be the subclass's own, so the defaults have to run first.
    litteral = std::make_shared<CLitteral>(grandeurMesuree, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

std::string CAppareilMesure::TexteProprietes() const { return litteral->Notation(); }

void CAppareilMesure::SetRepresentation(const std::string& representation) {
    const bool avant = representeParUneFleche;
    // An unknown text keeps the current representation, and the symbol is redrawn just when the
    // choice really changes.
    if (platform::TexteEgal(representation, "Appareil")) representeParUneFleche = false;
    else if (platform::TexteEgal(representation, "Fleche")) representeParUneFleche = true;
    if (representeParUneFleche != avant) ConstruireRep2D(nullptr);
}

// ---------------------------------------------------------------- rotation and swap

void CAppareilMesure::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    // Despite its tense, debout says how the meter will end: true when it lies now and is about to
    // stand.
    const bool debout = positionAngulaire->alpha() == 0;
    // Whatever turn was asked, the meter toggles: one quarter turn to stand, three to lie again,
    // four in all, which brings everything back exactly. The caller's angle is rewritten to the
    // turn really made.
    angle.SetAlpha(debout ? 1 : 3);
    positionAngulaire = std::make_shared<CAngle>(debout ? 1 : 0);
    CAssertion::ObjetExistant(positionAngulaire, CodeAssertion::kCreation);
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    // Terminals and rectangles turn about the anchor, but these are offsets and turn about (0, 0);
    // using the anchor would displace them.
    const CPosition origine(0, 0);
    origineFleche->Rotation(origine, angle);
    extremiteFleche->Rotation(origine, angle);
    for (auto& p : positionRond) p->Rotation(origine, angle);
    PlacerTexteSelonOrientation();
}

void CAppareilMesure::Permutation() {
    // The terminals themselves change places here, so the arrow ends and the dots must change with
    // them, or the wires would cross the symbol. The flag later tells the drawing on which side
    // dot 1 now lies.
    borne[0]->PermuterAvec(*borne[1]);
    origineFleche->PermuterAvec(*extremiteFleche);
    positionRond[0]->PermuterAvec(*positionRond[1]);
    permute = !permute;
}

// ---------------------------------------------------------------- record

void CAppareilMesure::WriteData(CObjectStream& stream) const {
    // LireAppareil reads the fields back in this same order.
    CComposant::WriteData(stream);
    stream.WriteText("/AppareilMesure/");
    stream.WriteObject(litteral.get());
    stream.WriteLong(grandeurMesuree);
    stream.WriteText(symbole);
    stream.WriteObject(positionRond[0].get());
    stream.WriteObject(positionRond[1].get());
    stream.WriteColor(couleurFleche);
    stream.WriteObject(origineFleche.get());
    stream.WriteObject(extremiteFleche.get());
}

void CAppareilMesure::ReadData(CObjectStream& stream) {
    LireAppareil(stream, "CLitteral");
}

void CAppareilMesure::LireAppareil(CObjectStream& stream, const std::string& classeLitteral) {
    // The class of the literal is a parameter so that a meter with a complex literal can use the
    // same record layout.
    CComposant::ReadData(stream);
    // The defaults of the class, set by the first step: a voltmeter's record holds a
    // voltage and "V", an ammeter's a current and "A".
    const int32_t grandeurDeLaClasse = grandeurMesuree;
    const std::string symboleDeLaClasse = symbole;
    (void)stream.ReadText();   // the section marker, taken as it comes
    litteral = stream.ReadObjectAs<CLitteral>(classeLitteral);
    grandeurMesuree = stream.ReadLong();
    symbole = stream.ReadText();
    if (grandeurMesuree != grandeurDeLaClasse || symbole != symboleDeLaClasse) stream.SignalerErreur();
    // Reads as many positions as the vector holds, so it must already have its two entries, the
    // number WriteData writes.
    for (auto& p : positionRond) p = stream.ReadObjectAs<CPosition>("CPosition");
    couleurFleche = stream.ReadColor();
    origineFleche = stream.ReadObjectAs<CPosition>("CPosition");
    extremiteFleche = stream.ReadObjectAs<CPosition>("CPosition");
    representeParUneFleche = FlechesPreferees();
}

bool CAppareilMesure::EnregistrementAcceptable() const {
    if (!CComposant::EnregistrementAcceptable() || NombreDeBornes() != 2) return false;
    // The null test must stay first, since the last comparison dereferences the literal.
    if (litteral == nullptr || (grandeurMesuree != 1 && grandeurMesuree != 4) || litteral->grandeur != grandeurMesuree)
        return false;
    // A meter only ever lies (0) or stands (1): its turns and drawings know no other way.
    if (positionAngulaire->alpha() != 0 && positionAngulaire->alpha() != 1) return false;
    // Reading accepts null positions, so they are caught here, before a turn or a drawing
    // dereferences them.
    for (const auto& p : {origineFleche, extremiteFleche, positionRond[0], positionRond[1]})
        if (p == nullptr || !CoordonneesAcceptables(*p)) return false;
    return true;
}

// ---------------------------------------------------------------- drawing

bool CAppareilMesure::NotationComplexe() const {
    // Compares exact class names: a further class with a complex notation, even one derived from
    // these two, has to be added here.
    const std::string id = GetClassID();
    return id == "CVoltmetreSinus" || id == "CAmperemetreSinus";
}

void CAppareilMesure::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    if (representeParUneFleche) ConstruireRep2DFleche(*g);
    else ConstruireRep2DAppareil(*g);
}

void CAppareilMesure::ConstruireRep2DAppareil(platform::Group2D& g) {
    const int32_t e = echelle();
    const bool noir = couleur == kNoir;
    auto a = *ancrage * e;
    auto t1 = *borne[0] * e;
    auto t2 = *borne[1] * e;
    // The dot offset is scaled and added to the scaled anchor: with anchor (5, 5), scale 10 and
    // offset (-1, 0), the wire ends at (40, 50), on the edge of the circle of radius 10.
    auto r1 = *a + *(*positionRond[0] * e);
    auto r2 = *a + *(*positionRond[1] * e);
    auto ajouter = [&g](platform::Object2DPtr o) {
        CAssertion::ObjetExistant(o, CodeAssertion::kCreation);
        g.Append(std::move(o));
    };
    ajouter(std::make_shared<CSegment2D>(*t1, *r1, couleur));
    ajouter(std::make_shared<CSegment2D>(*t2, *r2, couleur));
    ajouter(std::make_shared<CRond2D>(a->i, a->j, e, couleur, false));
    auto lettre = std::make_shared<CTexte2D>(symbole, styleTexte->police, Entier(1.3 * styleTexte->taillePolice), couleur);
    CAssertion::ObjetExistant(lettre, CodeAssertion::kCreation);
    lettre->SetX(a->i);
    lettre->SetY(a->j + Entier(0.6 * e));
    g.Append(lettre);
    DessinerNotationAppareil(g);

    // The dots just outside the circle, on the wires: the red one on terminal 1's side.
    const double d = e / 4.0;
    double o1 = 0, o2 = 0;
    // The shift must point away from the circle, so its sign follows the side the dot is on. At
    // scale 10, d is 2.5: unswapped and lying, the dots at 40 and 60 move to 37 and 62. Swapped,
    // dot 1 is at 60 and goes to 61, dot 2 to 37.
    if (!permute) {
        o1 = -d - 1;
        o2 = d;
    } else if (positionAngulaire->alpha() == 0) {
        o1 = d - 1;
        o2 = -d - 1;
    } else {
        o1 = d;
        o2 = -d - 1;
    }
    const bool horizontal = positionAngulaire->alpha() == 0;
    const int32_t rayon = Entier(d);
    auto rond = [&](const CPosition& r, double o, platform::Color c) {
        // The shift runs along the wire: on x when lying, on y when standing.
        const double x = horizontal ? r.i + Entier(o) : r.i;
        const double y = horizontal ? r.j : r.j + Entier(o);
        ajouter(std::make_shared<CRond2D>(x, y, rayon, c, true));
    };
    // Red and blue appear just on a black symbol; another colour covers the dots too.
    rond(*r1, o1, noir ? kRougeRond : couleur);
    rond(*r2, o2, noir ? kBleuRond : couleur);
    DessinerBornes2D(g);
}

void CAppareilMesure::ConstruireRep2DFleche(platform::Group2D& g) {
    const int32_t e = echelle();
    const platform::Color k = couleur == kNoir ? couleurFleche : couleur;
    auto a = *ancrage * e;
    auto t1 = *borne[0] * e;
    auto t2 = *borne[1] * e;
    auto o = *a + *(*origineFleche * e);
    auto x = *a + *(*extremiteFleche * e);
    auto ajouter = [&g](platform::Object2DPtr obj) {
        CAssertion::ObjetExistant(obj, CodeAssertion::kCreation);
        g.Append(std::move(obj));
    };
    // A current meter is part of the circuit, so wires join the arrow to the terminals. For the
    // other quantity, crosses mark the terminals instead.
    if (grandeurMesuree == 1) {
        ajouter(std::make_shared<CSegment2D>(*t1, *x, couleur));
        ajouter(std::make_shared<CSegment2D>(*t2, *o, couleur));
    }
    const double h = grandeurMesuree == 4 ? 0.15 : 0.3;
    // The ammeter's ends are passed exchanged because it stores them backwards; the cast also
    // covers classes derived from it.
    if (dynamic_cast<const CAmperemetre*>(this) != nullptr) ajouter(std::make_shared<CFleche2D>(x.get(), o.get(), k, h));
    else ajouter(std::make_shared<CFleche2D>(o.get(), x.get(), k, h));
    if (grandeurMesuree == 4) {
        ajouter(std::make_shared<CCroix2D>(*t1, 6, k));
        ajouter(std::make_shared<CCroix2D>(*t2, 6, k));
    }
    DessinerNotationAppareil(g);
}

void CAppareilMesure::DessinerNotationAppareil(platform::Group2D& g) {
    const int32_t e = echelle();
    // Both drawings place the name here. At scale 10 it is shifted by (0, -4) when lying and by
    // (4, 5) when standing.
    if (positionAngulaire->alpha() == 0) DessinerNotation2D(g, 0, -Entier(0.4 * e), NotationComplexe());
    else DessinerNotation2D(g, Entier(0.4 * e), Entier(0.5 * e), NotationComplexe());
}
