/*
 * Carries the equivalent model of a two-pole circuit from its three literals to numbers, texts and
 * a drawing. The correct flag opens most of this work, and typeModele then chooses which elements
 * count. CalculValeursNumeriquesDesElements makes negative source values positive and records the
 * reversal in a permutation flag that Dessin reads, so drawing has to follow it. Formula texts may
 * be prepared once and reused, and the methods that change a fraction forget them first.
 */
#include "instruments/CModeleBipolaire.h"

#include <limits>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CBloc.h"
#include "circuit/CEtiquettePoint.h"
#include "circuit/CGroupe.h"
#include "circuit/CInterrupteur.h"
#include "circuit/CResistance.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CSourceCourant.h"
#include "circuit/CSourceTension.h"
#include "core/CAssertion.h"
#include "geometry/CAngle.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Texte.h"

namespace {

std::shared_ptr<CLitteral> NouvelElement(const CSchema& schema, const std::string& base, int32_t grandeur) {
    auto l = std::make_shared<CLitteral>(CModeleBipolaire::NotationLibre(schema, base), 0.0, grandeur, 1);
    CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
    return l;
}

// Drops the result fraction and zeroes the value.
void ViderElement(CLitteral* l) {
    if (l == nullptr) return;
    if (l->formuleFraction) {
        l->formuleFraction->Reset();
        l->formuleFraction.reset();
    }
    l->valeur = 0.0;
}

// Negates the element's fraction and value.
void ChangerSigne(CLitteral& l) {
    // Callers test formuleFraction first. Formula and number change sign together so that the two
    // displayed lines agree.
    l.formuleFraction->ChangerDeSigne();
    l.valeur = -l.valeur;
}

} // namespace

std::string CModeleBipolaire::NotationLibre(const CSchema& schema, const std::string& base) {
    std::string candidat = base;
    // The bare base is tried first, then numbered forms: with Req and Req1 already in the schema,
    // the answer is Req2.
    for (int compteur = 1; schema.ContientLaNotation(candidat); ++compteur) {
        candidat = base + std::to_string(compteur);
        platform::Cede();
    }
    return candidat;
}

CModeleBipolaire::CModeleBipolaire() = default;

CModeleBipolaire::CModeleBipolaire(const CSchema& schema) {
    fem = NouvelElement(schema, "Eeq", 5);
    intensiteCourtCircuit = NouvelElement(schema, "Ieq", 2);
    resistance = NouvelElement(schema, "Req", 10);
}

CModeleBipolaire::~CModeleBipolaire() = default;

std::string CModeleBipolaire::DiagnosticValeur(const CLitteral* element) const {
    // The match is on the object's address, so a copy of a literal finds no message; an empty
    // answer means that no error was recorded for it.
    for (const auto& [l, message] : diagnostics)
        if (l == element) return message;
    return {};
}

void CModeleBipolaire::ResetChamps() {
    diagnostics.clear();
    correct = false;
    IDmodeleSource = 0;
    IDsourceMontee = 0;
    notationSource.clear();
    typeModele = TypeModeleBipolaire::kNonDetermine;
    nomPole[1].clear();
    nomPole[2].clear();
    fonctionnementLineaireAOImpossible = false;
}

void CModeleBipolaire::Reset() {
    ResetChamps();
    // The prepared texts hold addresses of the literals and the wording of the old formulas, so
    // they go with the fractions. The literals themselves stay and keep their notations.
    OublierTextes();
    ViderElement(fem.get());
    ViderElement(resistance.get());
    ViderElement(intensiteCourtCircuit.get());
    sourceCourantModelePermutee = false;
    sourceTensionModelePermutee = false;
}

void CModeleBipolaire::CalculValeursNumeriquesDesElements() {
    // A record without its real literals (the AC record's base) has nothing to evaluate.
    if (!correct || !fem || !intensiteCourtCircuit || !resistance) return;
    OublierTextes();
    diagnostics.clear();
    for (CLitteral* l : {resistance.get(), fem.get(), intensiteCourtCircuit.get()}) {
        // The engine's error is the caller's: it is kept as it was.
        const CodeErreurExpAlg avant = ModuleExpAlg::errExp;
        // errExp is shared state of the engine, and 1 is the value tested below as no error;
        // setting it for each literal keeps one failure from being blamed on the next.
        ModuleExpAlg::errExp = 1;
        l->ApplicationNumerique();
        if (ModuleExpAlg::errExp != 1) {
            // The message is asked for while errExp still holds the failure, before the caller's
            // value is put back.
            diagnostics.emplace_back(l, ModuleExpAlg::DiagnosticErreurExpressionAlgebrique(std::string()));
            // NaN does not by itself cause a source to be turned: the comparisons with 0 below are
            // false for it.
            l->valeur = std::numeric_limits<double>::quiet_NaN();
        }
        ModuleExpAlg::errExp = avant;
    }
    switch (typeModele) {
    case TypeModeleBipolaire::kSourceCourantSeule:
        if (intensiteCourtCircuit->formuleFraction && intensiteCourtCircuit->valeur < 0) {
            ChangerSigne(*intensiteCourtCircuit);
            // The flag is toggled and not set, because the source may already be turned: -2
            // becomes 2 with the flag reversed, and a second change of sign brings the flag back.
            sourceCourantModelePermutee = !sourceCourantModelePermutee;
        }
        break;
    case TypeModeleBipolaire::kSourceTensionSeule:
        if (fem->formuleFraction && fem->valeur < 0) {
            ChangerSigne(*fem);
            sourceTensionModelePermutee = !sourceTensionModelePermutee;
        }
        break;
    case TypeModeleBipolaire::kSourceEtResistance:
        // One turn of the model reverses both sources: E = -10 with R = 5 and I = -2 becomes 10
        // and 2. With R = -5 and I = 2, this step gives E = 10 and I = -2, and the last step then
        // turns the current source back to 2, its flag toggled twice.
        if (fem->formuleFraction && intensiteCourtCircuit->formuleFraction && fem->valeur < 0) {
            ChangerSigne(*fem);
            ChangerSigne(*intensiteCourtCircuit);
            sourceTensionModelePermutee = !sourceTensionModelePermutee;
            sourceCourantModelePermutee = !sourceCourantModelePermutee;
        }
        break;
    default: break;
    }
    // With a negative resistance the two sources may disagree in sign: the current
    // source is turned on its own.
    if (intensiteCourtCircuit->formuleFraction && intensiteCourtCircuit->valeur < 0) {
        ChangerSigne(*intensiteCourtCircuit);
        sourceCourantModelePermutee = !sourceCourantModelePermutee;
    }
}

std::string CModeleBipolaire::Listing() const {
    if (!correct) return "non correct";
    std::string t = "type : " + std::to_string(typeModele) + platform::EndOfLine;
    for (const auto* l : {resistance.get(), fem.get(), intensiteCourtCircuit.get()}) {
        if (l == nullptr || !l->formuleFraction) continue;
        t += l->Notation() + " = " + l->formuleFraction->Texte() + platform::EndOfLine;
        t += l->Propriete() + platform::EndOfLine;
    }
    return t;
}

// Only the formulas are rewritten: valeur is left alone, so a new numeric evaluation is the
// caller's to ask for.
void CModeleBipolaire::RemplacerLitteraux(CSchema& schema) {
    OublierTextes();
    std::shared_ptr<CListeLitteraux> litts;
    schema.DonneesModeliseurDipole(litts, nullptr);
    if (!litts) return;
    for (const auto* l : {fem.get(), intensiteCourtCircuit.get(), resistance.get()})
        if (l != nullptr && l->formuleFraction) l->formuleFraction->RemplacementLitteraux(*litts);
}

std::shared_ptr<CCadre> CModeleBipolaire::CadreSchemaEquivalent() const {
    auto c = std::make_shared<CCadre>(0, 0, 192, 96);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

platform::Group2DPtr CModeleBipolaire::SchemaEquivalent2D(bool formeThevenin, bool pole1AGauche) const {
    auto avec = [](std::shared_ptr<CBloc> b, const std::shared_ptr<CLitteral>& l) {
        b->SetLitteral(l);
        return b;
    };
    // Dessin receives makers and not elements, so that only those the model type needs are made;
    // another set of makers can reuse the same layout.
    return Dessin(
        formeThevenin, pole1AGauche, [&] { return avec(CElementSchema::Nouveau<CSourceTension>(), fem); },
        [&] { return avec(CElementSchema::Nouveau<CSourceCourant>(), intensiteCourtCircuit); },
        [&] { return avec(CElementSchema::Nouveau<CResistance>(), resistance); });
}

platform::Group2DPtr CModeleBipolaire::Dessin(bool formeThevenin, bool pole1AGauche, const Fabrique& sourceTension,
                                              const Fabrique& sourceCourant, const Fabrique& resistanceModele) const {
    auto resultat = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(resultat, CodeAssertion::kCreation);
    if (!correct) return resultat;

    auto etiquette = [](const std::string& nom, int i, bool tournee) {
        auto e = CElementSchema::Nouveau<CEtiquettePoint>();
        e->SetLitteral(std::make_shared<CLitteral>(nom, 0.0));
        e->DeplacerALaPosition(CPosition(i, 4));
        if (tournee) {
            CAngle a(3);
            e->Rotation(a);
        }
        return e;
    };
    auto gauche = etiquette(pole1AGauche ? nomPole[1] : nomPole[2], 2, true);
    auto droite = etiquette(pole1AGauche ? nomPole[2] : nomPole[1], 14, false);

    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    auto bloc = [&groupe](const std::shared_ptr<CBloc>& b, int i, int j, bool orienter, bool permutee, bool gaucheOk) {
        b->DeplacerALaPosition(CPosition(i, j));
        // orienter is true for sources only, since their direction carries meaning. Two reasons
        // can turn a source, pole 1 on the right and a reversed model; when both hold it is turned
        // twice.
        if (orienter) {
            if (!gaucheOk) b->Permutation();
            if (permutee) b->Permutation();
        }
        b->SetInsere(true);
        groupe->Ajouter(b);
    };
    auto fil = [&groupe](int i1, int j1, int i2, int j2) {
        auto s = std::make_shared<CSegment>(CPosition(i1, j1), CPosition(i2, j2));
        s->SetInsere(true);
        groupe->Ajouter(s);
    };
    auto filsLateraux = [&fil] {
        // The poles sit at columns 2 and 14 and a block centred at 8 reaches from 5 to 11, so one
        // wire on each side closes the gap.
        fil(2, 4, 5, 4);
        fil(14, 4, 11, 4);
    };
    switch (typeModele) {
    case TypeModeleBipolaire::kCourtCircuit: fil(2, 4, 14, 4); break;
    case TypeModeleBipolaire::kCircuitOuvert: {
        auto k = CElementSchema::Nouveau<CInterrupteur>();
        k->SetLitteral(std::make_shared<CLitteral>("K", 0.0));
        bloc(k, 8, 4, false, false, true);
        filsLateraux();
        break;
    }
    case TypeModeleBipolaire::kResistanceSeule:
        bloc(resistanceModele(), 8, 4, false, false, true);
        filsLateraux();
        break;
    case TypeModeleBipolaire::kSourceTensionSeule:
        bloc(sourceTension(), 8, 4, true, sourceTensionModelePermutee, pole1AGauche);
        filsLateraux();
        break;
    case TypeModeleBipolaire::kSourceCourantSeule:
        bloc(sourceCourant(), 8, 4, true, sourceCourantModelePermutee, pole1AGauche);
        filsLateraux();
        break;
    case TypeModeleBipolaire::kSourceEtResistance:
        if (formeThevenin) {
            // Two blocks in series need no side wires: being 6 columns long, they cover 2 to 8 and
            // 8 to 14, and meet in the middle.
            bloc(sourceTension(), 5, 4, true, sourceTensionModelePermutee, pole1AGauche);
            bloc(resistanceModele(), 11, 4, false, false, true);
        } else {
            // In the parallel form the source lies on row 3 and the resistance on row 7; two
            // vertical wires join their ends, and the leads and labels move from row 4 to row 5,
            // between the branches.
            bloc(sourceCourant(), 8, 3, true, sourceCourantModelePermutee, pole1AGauche);
            bloc(resistanceModele(), 8, 7, false, false, true);
            // The labels are moved before they are marked inserted.
            gauche->DeplacerDe(CPosition(0, 1));
            droite->DeplacerDe(CPosition(0, 1));
            fil(2, 5, 5, 5);
            fil(14, 5, 11, 5);
            fil(5, 3, 5, 7);
            fil(11, 3, 11, 7);
        }
        break;
    default: break;
    }
    gauche->SetInsere(true);
    groupe->Ajouter(gauche);
    droite->SetInsere(true);
    groupe->Ajouter(droite);
    // The drawing is taken before the group is reset, while it still holds its elements.
    resultat->Append(groupe->Representation2D());
    groupe->Reset();
    return resultat;
}

void CModeleBipolaire::OublierTextes() {
    textesPrepares_.clear();
    borneTextesPrepares_ = 0;
}

void CModeleBipolaire::PreparerTextes(bool formeThevenin) {
    OublierTextes();
    if (!correct) return;
    for (const CLitteral* l : ElementsMontres(formeThevenin)) {
        textesPrepares_.push_back({l, EcrireTextesFormules(*l)});
        platform::CederOuArreter();
    }
    // The bound is recorded with the texts because they were written under it; TextesFormules
    // reuses them only while Termes gives the same value.
    borneTextesPrepares_ = CFormePolynomiale::TexteBorne::Termes();
}

std::vector<std::string> CModeleBipolaire::TextesFormules(const CLitteral& element) const {
    // Prepared texts are found by address, so element must be the literal itself; under another
    // bound, or for an element that was not prepared, the text is written anew, which needs a
    // fraction.
    if (!textesPrepares_.empty() && borneTextesPrepares_ == CFormePolynomiale::TexteBorne::Termes())
        for (const auto& p : textesPrepares_)
            if (p.element == &element) return p.textes;
    return EcrireTextesFormules(element);
}

std::vector<std::string> CModeleBipolaire::EcrireTextesFormules(const CLitteral& element) const {
    return {element.Notation() + " = " + element.formuleFraction->Texte()};
}

std::vector<const CLitteral*> CModeleBipolaire::ElementsMontres(bool formeThevenin) const {
    std::vector<const CLitteral*> elements;
    auto montrer = [&elements](const std::shared_ptr<CLitteral>& l) {
        // An element without a fraction is left out, so PreparerTextes may write each formula
        // without a test. A short circuit or an open circuit shows none.
        if (l && l->formuleFraction) elements.push_back(l.get());
    };
    switch (typeModele) {
    case TypeModeleBipolaire::kResistanceSeule: montrer(resistance); break;
    case TypeModeleBipolaire::kSourceTensionSeule: montrer(fem); break;
    case TypeModeleBipolaire::kSourceCourantSeule: montrer(intensiteCourtCircuit); break;
    case TypeModeleBipolaire::kSourceEtResistance:
        montrer(formeThevenin ? fem : intensiteCourtCircuit);
        montrer(resistance);
        break;
    default: break;
    }
    return elements;
}

std::vector<std::string> CModeleBipolaire::TexteDesFormulesEtValeurs(bool formeThevenin) const {
    // The list opens with one empty line, then has two lines for each element, formula and value:
    // a source with resistance gives 5 lines.
    std::vector<std::string> lignes(1);
    auto ajouter = [this, &lignes](const std::shared_ptr<CLitteral>& l, const char* code) {
        CAssertion::CodeCorrect(l != nullptr && l->formuleFraction != nullptr, code);
        lignes.push_back(TextesFormules(*l).front());
        const std::string diagnostic = DiagnosticValeur(l.get());
        // After a failed evaluation valeur is NaN, so the message takes the place of the number.
        lignes.push_back(diagnostic.empty() ? l->Texte() : l->Notation() + " = " + diagnostic);
    };
    switch (typeModele) {
    case TypeModeleBipolaire::kResistanceSeule: ajouter(resistance, "1606071"); break;
    case TypeModeleBipolaire::kSourceTensionSeule: ajouter(fem, "1606072"); break;
    case TypeModeleBipolaire::kSourceCourantSeule: ajouter(intensiteCourtCircuit, "1606073"); break;
    case TypeModeleBipolaire::kSourceEtResistance:
        if (formeThevenin) ajouter(fem, "1606074");
        else ajouter(intensiteCourtCircuit, "1606075");
        ajouter(resistance, "1606076");
        break;
    default: break;
    }
    return lignes;
}
