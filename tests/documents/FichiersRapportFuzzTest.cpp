// Seeded damage of what a report reads from outside: a report file's document record
// (texts with lines and titles, pictures with nested groups, several pages), a group of
// report elements from the internal clipboard, one element dropped as "zqnG" data and
// the payload of several dropped elements. Nothing reaches an internal check; what is
// accepted holds finite frames and drawings and writes, reads and writes again to the
// same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DocumentsTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CBloc.h"
#include "circuit/CGroupe.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/ModuleCircuit.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CPosition.h"
#include "common/MutationsFlux.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CGroupeElements2D.h"
#include "documents/CLigneTexte.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "geometry/CPoint.h"
#include "platform/CurveShape.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"

using namespace doctest2d;

namespace {

const std::vector<std::string> kMarqueurs = {"Shape", "Group2D", "CCadre", "CPageDoc2D", "CElement2D",
                                             "CElementTexte2D", "CFormatTexte", "CGroupeElements2D"};

// A text element laid out on two lines (line shapes in its picture).
std::shared_ptr<CElementTexte2D> TexteEnLignes(const std::string& texte, double g, double h) {
    CFormatTexte format;
    std::vector<CLigneTexte> lignes = {CLigneTexte{6, 18, "Two", 1, true, 24}, CLigneTexte{6, 33, "lines", 5, false, 30}};
    return std::make_shared<CElementTexte2D>(texte, lignes, &format, CCadre(g, h, 200, 50));
}

// A picture of every kind of vector shape, groups nested, the way formulas (texts and
// lines), graphs (curves, axes, figures) and instruments draw.
std::shared_ptr<CElement2D> Dessin(double g, double h) {
    auto racine = std::make_shared<platform::Group2D>();
    auto interieur = std::make_shared<platform::Group2D>();
    auto s = std::make_shared<platform::StringShape>();
    s->Text = "R1 = 5 k\xCE\xA9";
    s->TextFont = "Arial";
    s->TextSize = 12;
    s->SetX(g + 10);
    s->SetY(h + 20);
    interieur->Append(s);
    auto c = std::make_shared<platform::CurveShape>();
    c->SetX(g + 5);
    c->SetY(h + 40);
    c->X2 = g + 120;
    c->Y2 = h + 5;
    c->Order = 2;
    c->SetControlX(0, g + 30);
    c->SetControlY(0, h);
    c->SetControlX(1, g + 60);
    c->SetControlY(1, h + 50);
    interieur->Append(c);
    auto f = std::make_shared<platform::FigureShape>();
    f->AddLine(g + 1, h + 1, g + 20, h + 1);
    f->AddLine(g + 20, h + 1, g + 10, h + 15);
    interieur->Append(f);
    racine->Append(interieur);
    auto pix = std::make_shared<platform::PixmapShape>(platform::Picture::NewPicture(3, 2, 32));
    pix->SetX(g + 100);
    pix->SetY(h + 30);
    racine->Append(pix);
    return std::make_shared<CElement2D>(racine, CCadre(g, h, 150, 60));
}

std::shared_ptr<CDocument2D> Rapport() {
    auto d = std::make_shared<CDocument2D>(600, 800);
    d->NouvellePage(2);
    auto titre = TexteEnLignes("Two\nlines", 20, 30);
    d->AjouterElementTexte(titre, 1);
    d->AjouterTitre(titre, 1);
    d->AjouterElementTexte(Texte("Plain", 20, 300), 2);
    CPoint p(100, 400);
    d->AjouterElement(Dessin(0, 0), p, 1);
    CPoint q(50, 50);
    d->AjouterElement(Element(0, 0, 40, 40), q, 2);
    return d;
}

// Every frame and drawing of the elements finite.
void VerifierElements(const CGroupeElements2D& elements) {
    for (int n = 1; n <= elements.Count(); ++n) {
        auto e = elements.ElementNumero(n);
        ASSERT_NE(e, nullptr);
        for (double v : {e->Gauche(), e->Haut(), e->Largeur(), e->Hauteur(), e->GetEchelle()})
            EXPECT_TRUE(std::isfinite(v)) << e->GetClassID();
        ASSERT_NE(e->GetRep2D(), nullptr);
        EXPECT_TRUE(testsupport::FormeFinie(*e->GetRep2D())) << e->GetClassID();
    }
}

class FichiersRapportFuzz : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }

    // Reads each damaged copy with `lire`; an accepted one is checked by `verifier`,
    // written by `ecrire`, read again and written again to the same bytes.
    template <typename T>
    void Fuzz(const std::string& sain, uint64_t graine, int essais,
              const std::function<std::shared_ptr<T>(const std::string&)>& lire,
              const std::function<std::string(const T&)>& ecrire, const std::function<void(const T&)>& verifier) {
        ASSERT_FALSE(sain.empty());
        auto temoin = lire(sain);
        ASSERT_NE(temoin, nullptr);
        ASSERT_EQ(ecrire(*temoin), sain);
        testsupport::Mutateur m(graine, kMarqueurs);
        testsupport::EssaisAbimes(sain, essais, m,
                                  testsupport::LectureEcriture<std::shared_ptr<T>>{
                                      .lire = lire,
                                      .ecrire = [&](const std::shared_ptr<T>& lu) { return ecrire(*lu); },
                                      .verifier = [&](const std::shared_ptr<T>& lu) { verifier(*lu); }});
    }
};

} // namespace

TEST_F(FichiersRapportFuzz, DamagedReportDocuments) {
    Fuzz<CDocument2D>(
        Enregistrement(*Rapport()), 41, 20000,
        [](const std::string& t) { return ModuleDocuments::LireDocument(t); },
        [](const CDocument2D& d) { return Enregistrement(d); },
        [](const CDocument2D& d) {
            EXPECT_GE(d.NombreDePages(), 1);
            VerifierElements(d.Elements());
        });
}

TEST_F(FichiersRapportFuzz, DamagedClipboardElementGroups) {
    CGroupeElements2D groupe;
    groupe.Ajouter(TexteEnLignes("Two\nlines", 20, 30));
    groupe.Ajouter(Dessin(10, 10));
    Fuzz<CGroupeElements2D>(
        Enregistrement(groupe), 42, 10000,
        [](const std::string& t) { return ModuleDocuments::LireGroupe(t); },
        [](const CGroupeElements2D& g) { return Enregistrement(g); },
        [](const CGroupeElements2D& g) { VerifierElements(g); });
}

TEST_F(FichiersRapportFuzz, DamagedDroppedElements) {
    for (auto sain : {std::static_pointer_cast<CElement2D>(TexteEnLignes("Two\nlines", 20, 30)), Dessin(5, 5)}) {
        Fuzz<CElement2D>(
            ModuleEchangeDoc2D::gTexteElement(*sain), 43, 8000,
            [](const std::string& t) { return ModuleEchangeDoc2D::gLireElement(t); },
            [](const CElement2D& e) { return ModuleEchangeDoc2D::gTexteElement(e); },
            [](const CElement2D& e) {
                for (double v : {e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()}) EXPECT_TRUE(std::isfinite(v));
                EXPECT_TRUE(testsupport::FormeFinie(*e.GetRep2D()));
            });
    }
}

TEST_F(FichiersRapportFuzz, DamagedDroppedElementPayloads) {
    using ModuleEchangeDoc2D::ElementPlace;
    struct Charge {
        std::vector<ElementPlace> elements;
    };
    Charge sain{{ElementPlace{TexteEnLignes("Two\nlines", 20, 30), 0, 0}, ElementPlace{Dessin(0, 0), 40.5, -12}}};
    Fuzz<Charge>(
        ModuleEchangeDoc2D::gTexteElementsPlaces(sain.elements), 44, 10000,
        [](const std::string& t) -> std::shared_ptr<Charge> {
            auto c = std::make_shared<Charge>();
            return ModuleEchangeDoc2D::gLireElementsPlaces(t, c->elements) ? c : nullptr;
        },
        [](const Charge& c) { return ModuleEchangeDoc2D::gTexteElementsPlaces(c.elements); },
        [](const Charge& c) {
            for (const auto& e : c.elements) {
                EXPECT_TRUE(std::isfinite(e.dx) && std::isfinite(e.dy));
                EXPECT_TRUE(testsupport::FormeFinie(*e.element->GetRep2D()));
            }
        });
}

// The internal clipboard's schematic group, damaged, turned into a report element (a
// schematic pasted into a report): nothing or an element whose frame and drawing are
// finite and which writes back stably.
TEST_F(FichiersRapportFuzz, DamagedSchematicGroupsPastedIntoAReport) {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
    ModuleCircuit::EnregistrerClasses(*App::createurObjet);
    App::preferences = std::make_shared<CPreferencesZandrup>();
    CSchema schema;
    CGroupe g;
    int x = 10;
    for (const char* classe : {"CSourceTension", "CResistance", "CAmpliOp", "CTransistor", "CVoltmetre", "CMasse"}) {
        auto b = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        ASSERT_NE(b, nullptr) << classe;
        b->DeplacerALaPosition(CPosition(x, 10));
        b->SetInsere(true);
        g.Ajouter(b);
        x += 12;
    }
    auto fil = std::make_shared<CSegment>(CPosition(10, 30), CPosition(40, 30));
    fil->SetInsere(true);
    g.Ajouter(fil);
    CObjectStream flux("");
    g.EcrireDonnees(flux);
    flux.Close();
    const std::string sain = flux.GetStreamText();
    ASSERT_NE(ModuleEchangeDoc2D::gElementDuGroupeSchema(sain, 12), nullptr);
    testsupport::Mutateur m(45, {"CPosition", "CRectangle", "CLitteral", "CSegment", "CSource", "CAmpliOp",
                                 "CTransistor", "CResistance"});
    testsupport::EssaisAbimes(
        sain, 3000, m,
        testsupport::LectureEcriture<CElement2DPtr>{
            .lire = [](const std::string& t) { return ModuleEchangeDoc2D::gElementDuGroupeSchema(t, 12); },
            .ecrire = [](const CElement2DPtr& e) { return ModuleEchangeDoc2D::gTexteElement(*e); },
            .verifier =
                [](const CElement2DPtr& e) {
                    for (double v : {e->Gauche(), e->Haut(), e->Largeur(), e->Hauteur()}) EXPECT_TRUE(std::isfinite(v));
                    EXPECT_TRUE(testsupport::FormeFinie(*e->GetRep2D()));
                },
            // The element written is read back as a dropped one is.
            .relire = [](const std::string& t) { return ModuleEchangeDoc2D::gLireElement(t); }});
}
