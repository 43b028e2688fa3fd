// CSchema: wires, straps, labels and the pad tool.
#include "circuit/CSchema.h"

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"

#include "circuit/CSchemaInterne.h"

using namespace CSchemaInterne;

// ==================================================================== wires

bool CSchema::InsertionSegment(const CSegmentPtr& segment) {
    auto e1 = segment->GetBorne(1);
    auto e2 = segment->GetBorne(2);
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    std::vector<CPositionPtr> coupures;
    auto v = segment->VecteurUnitaire();
    auto p = *e1 + *v;
    while (!p->ConfondueAvec(*e2)) {
        if (platine->ContientUneBorneALaPosition(*p)) coupures.push_back(p->Clone());
        p->DeplacerDe(*v);
        platform::Cede();
    }
    std::vector<CSegmentPtr> morceaux;
    if (coupures.empty()) {
        morceaux.push_back(segment);
    } else {
        const CPosition* debut = e1.get();
        for (const auto& c : coupures) {
            morceaux.push_back(std::make_shared<CSegment>(*debut, *c));
            CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
            debut = c.get();
        }
        morceaux.push_back(std::make_shared<CSegment>(*debut, *e2));
        CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
    }
    for (size_t k = 0; k < morceaux.size(); ++k) {
        if (!InsertionSegmentConforme(morceaux[k])) {
            for (size_t r = k; r-- > 0;) {
                ExtractionElement(morceaux[r]);
                platform::Cede();
            }
            return false;
        }
        platform::Cede();
    }
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "1210055");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionSegment(const CSegmentPtr& segment) { platine->ExtractionSegment(*segment); }

void CSchema::SectionSegmentALaPosition(const CSegmentPtr& segment, const CPosition& p) {
    CAssertion::CodeCorrect(segment->ContientLaPositionInterne(p), "1110053");
    auto a = std::make_shared<CSegment>(*segment->GetBorne(1), p);
    CAssertion::ObjetExistant(a, CodeAssertion::kCreation);
    auto b = std::make_shared<CSegment>(p, *segment->GetBorne(2));
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    ExtractionElement(segment);
    if (InsertionElement(a)) InsertionElement(b);
}

void CSchema::SectionSegmentContenant(const CPosition& p, const char* code) {
    auto e = elements->Element(platine->IDSegmentContenantPositionInterne(p));
    if (e == nullptr) return;
    auto segment = std::dynamic_pointer_cast<CSegment>(e);
    CAssertion::CodeCorrect(segment != nullptr && segment->insere(), code);
    SectionSegmentALaPosition(segment, p);
}

bool CSchema::InsertionSegmentConforme(const CSegmentPtr& segment) {
    const bool accepte = platine->InsertionSegment(*segment);
    if (accepte) ElementAjoute(segment);
    return accepte;
}

bool CSchema::TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const {
    return platine->TraceSegmentAcceptable(depart, limites);
}

std::shared_ptr<platform::Group2D> CSchema::Carte2DPlatine() const { return platine->Carte2D(); }

// ==================================================================== straps and labels

bool CSchema::InsertionStrap(const CStrapPtr& strap) {
    auto e1 = strap->GetBorne(1);
    auto e2 = strap->GetBorne(2);
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    if (!platine->InsertionStrap(*strap)) return false;
    ElementAjoute(strap);
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "3005076");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionStrap(const CStrapPtr& strap) { platine->ExtractionStrap(*strap); }

bool CSchema::InsertionEtiquettePossible(const CBlocPtr& etiquette) const {
    if (etiquette == nullptr) return false;
    auto ancrage = etiquette->GetAncrage();
    if (platine->ContientUneMarqueInterneBlocALaPosition(*ancrage)) return false;
    if (platine->SegmentsCroisesALaPosition(*ancrage)) return false;
    const std::string classePotentiel = Regime() == CodeRegime::AC ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
    const std::pair<std::string, const char*> classes[] = {{"CEtiquettePoint", "2311051"}, {classePotentiel, "2311052"}};
    for (const auto& [classe, code] : classes) {
        for (int32_t id : nomenclature->IDdesElementsDeLaClasse(classe)) {
            auto autre = std::dynamic_pointer_cast<CBloc>(elements->Element(id));
            CAssertion::CodeCorrect(autre != nullptr && ModuleCircuit::EstUneEtiquette(autre.get()), code);
            if (autre->GetAncrage()->ConfondueAvec(*ancrage)) return false;
            platform::Cede();
        }
    }
    return true;
}

// ==================================================================== pad tool

bool CSchema::MiseAJourPastille(const CPosition& noeud) {
    std::vector<int32_t> ids;
    if (platine->PastillePresenteALaPosition(noeud, ids)) {
        // A pad joins exactly four wire ends, one on each side of the node; any other
        // pad (a fifth end, two wires on the same two nodes, a diagonal strap) is left
        // as it is, decided before any wire is removed.
        if (ids.size() != 4) return false;
        CPositionPtr gauche, droite, haut, bas;
        std::vector<CSegmentPtr> segments;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910057");
            auto autre = segment->PositionAutreBorne(noeud);
            CAssertion::CodeCorrect(autre != nullptr, "1910052");
            CPositionPtr* case_ = nullptr;
            if (segment->EstHorizontal()) case_ = autre->i < noeud.i ? &gauche : &droite;
            else if (segment->EstVertical()) case_ = autre->j < noeud.j ? &haut : &bas;
            if (case_ == nullptr || *case_ != nullptr) return false;
            *case_ = autre;
            segments.push_back(segment);
            platform::Cede();
        }
        if (gauche == nullptr || droite == nullptr || haut == nullptr || bas == nullptr) return false;
        for (const auto& segment : segments) ExtractionElement(segment);
        auto horizontal = std::make_shared<CSegment>(*gauche, *droite);
        CAssertion::ObjetExistant(horizontal, CodeAssertion::kCreation);
        auto vertical = std::make_shared<CSegment>(*haut, *bas);
        CAssertion::ObjetExistant(vertical, CodeAssertion::kCreation);
        const bool accepte = InsertionElement(horizontal) && InsertionElement(vertical);
        CAssertion::CodeCorrect(accepte, "1910056");
        return true;
    }
    if (platine->SegmentsCroisesALaPosition(noeud, ids)) {
        std::vector<CPositionPtr> extremites;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910058");
            extremites.push_back(segment->GetBorne(1));
            extremites.push_back(segment->GetBorne(2));
            ExtractionElement(segment);
            platform::Cede();
        }
        for (const auto& extremite : extremites) {
            auto segment = std::make_shared<CSegment>(noeud, *extremite);
            CAssertion::ObjetExistant(segment, CodeAssertion::kCreation);
            CAssertion::CodeCorrect(InsertionElement(segment), "1910059");
            platform::Cede();
        }
        return true;
    }
    return false;
}
