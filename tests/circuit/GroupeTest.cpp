// The element group: its record read back (a record of another kind of object is a
// damaged record), its pictures, the renaming of clashing notations on import against
// the paste that keeps them, and the refusal of elements of the other regime.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "geometry/CCadre.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"

using namespace circuit_test;

namespace {

// A block whose frame is 4 x 2 grid steps from its anchor, without a literal, drawn as
// a black rectangle filling that frame.
class BlocCadre : public CBloc {
public:
    std::string GetClassID() const override { return "CBlocTest"; }
    void InitialisationParDefaut() override {
        CBloc::InitialisationParDefaut();
        cadre = std::make_shared<CRectangle>(0, 0, 4, 2);
        rectInterne = std::make_shared<CRectangle>(0, 0, 4, 2);
        positionTexteLitteral = std::make_shared<CPosition>(0, 0);
    }
    void ConstruireRep2D(platform::Group2D* groupe) override {
        platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
        const double s = echelle();
        auto r = std::make_shared<platform::RectShape>();
        r->Width = 4 * s;
        r->Height = 2 * s;
        r->SetX(cadre->gauche() * s + r->Width / 2);
        r->SetY(cadre->haut() * s + r->Height / 2);
        r->FillColor = platform::Color(0, 0, 0);
        r->Border = 0;
        g->Append(r);
    }
    // Gives the block a literal whose text, left-aligned at the anchor, is that wide in pixels.
    void AvecTexte(double largeur) {
        litteral = std::make_shared<CLitteral>("X1", 1.0, 10, 1);
        styleTexte->alignement = 1;
        styleTexte->largeurTexte = largeur;
    }
};

std::shared_ptr<BlocCadre> Cadre(int x, int y, int echelle) {
    auto b = CElementSchema::Nouveau<BlocCadre>();
    b->DeplacerALaPosition(CPosition(x, y));
    b->SetEchelleValeur(echelle);
    b->ConstruireRep2D(nullptr);
    return b;
}

class GroupeTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

std::string EcrireGroupe(const CGroupe& g) {
    CObjectStream s("");
    g.EcrireDonnees(s);
    s.Close();
    return s.GetStreamText();
}

std::vector<std::string> Notations(const CGroupe& g) {
    std::vector<std::string> n;
    for (int k = 1; k <= g.Count(); ++k)
        if (auto b = std::dynamic_pointer_cast<CBloc>(g.ElementNumero(k))) n.push_back(b->GetLitteral()->Notation());
    return n;
}

} // namespace

TEST_F(GroupeTest, PictureSizesFollowTheFrameAndTheScale) {
    const struct { int echelle, image, hauteurImage, cadre, hauteurCadre; } cas[] = {
        {12, 72, 48, 52, 28},
        {16, 96, 64, 68, 36},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.echelle);
        CGroupe g;
        g.Ajouter(Cadre(10, 5, c.echelle));
        auto image = g.ImageDuGroupe(c.echelle, false);
        EXPECT_EQ(image->Width(), c.image);
        EXPECT_EQ(image->Height(), c.hauteurImage);
        EXPECT_EQ(image->Depth(), 0);
        EXPECT_EQ(image->Transparent, 0);
        // Grid point (L - 1, T - 1) at the picture's origin.
        EXPECT_EQ(image->Objects->X(), -9.0 * c.echelle);
        EXPECT_EQ(image->Objects->Y(), -4.0 * c.echelle);
        EXPECT_EQ(g.ImageDuGroupe(c.echelle, true)->Transparent, 1);

        auto element = g.ElementVectorielDuGroupe(c.echelle);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->cadre->gauche(), 0);
        EXPECT_EQ(element->cadre->haut(), 0);
        EXPECT_EQ(element->cadre->largeur(), c.cadre);
        EXPECT_EQ(element->cadre->hauteur(), c.hauteurCadre);
        // Pixel point (L s - 2, T s - 2) at the element's origin.
        EXPECT_EQ(element->dessin->X(), -(10.0 * c.echelle - 2));
        EXPECT_EQ(element->dessin->Y(), -(5.0 * c.echelle - 2));

        auto bitmap = g.ImageBitMapDuGroupe(c.echelle);
        EXPECT_EQ(bitmap->Width(), c.cadre);
        EXPECT_EQ(bitmap->Height(), c.hauteurCadre);
        EXPECT_EQ(bitmap->Depth(), 32);
        EXPECT_EQ(bitmap->Transparent, 1);
        // The block fills its frame, 2 pixels inside the bitmap's edges.
        EXPECT_EQ(bitmap->Pixel(0, 0), platform::Color(255, 255, 255));
        EXPECT_EQ(bitmap->Pixel(c.cadre / 2, c.hauteurCadre / 2), platform::Color(0, 0, 0));
        EXPECT_EQ(bitmap->Pixel(c.cadre - 1, c.hauteurCadre - 1), platform::Color(255, 255, 255));
    }
}

TEST_F(GroupeTest, LiteralTextWidensTheFramedPictures) {
    // Frame columns 10 to 14; a text of 100 pixels from pixel 120 reaches column 19.
    auto avecTexte = Cadre(10, 5, 12);
    avecTexte->AvecTexte(100);
    auto court = Cadre(10, 5, 12);
    court->AvecTexte(20);
    CGroupe a, b, c;
    a.Ajouter(Cadre(10, 5, 12));
    b.Ajouter(avecTexte);
    c.Ajouter(court);
    ASSERT_EQ(b.GetCadre(true)->largeur(), 9);
    EXPECT_EQ(b.ImageDuGroupe(12, false)->Width(), 11 * 12);
    EXPECT_EQ(b.ElementVectorielDuGroupe(12)->cadre->largeur(), 9 * 12 + 4);
    EXPECT_EQ(b.ImageBitMapDuGroupe(12)->Width(), 9 * 12 + 4);
    // A text inside the frame, or no literal at all: the block's frame alone.
    for (const CGroupe* g : {&a, &c}) {
        EXPECT_EQ(g->ImageDuGroupe(12, false)->Width(), 72);
        EXPECT_EQ(g->ElementVectorielDuGroupe(12)->cadre->largeur(), 52);
    }
}

namespace {

// Pixels that are not white.
int Encre(const platform::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.Pixel(x, y) != platform::Color(255, 255, 255)) ++n;
    return n;
}

// The drawing of the group, in full: drawn far from every edge of a large bitmap.
int EncreDuDessin(const CGroupe& g, int echelle) {
    auto r = g.GetCadre(true);
    const int marge = 4 * echelle;
    auto image = platform::Picture::NewPicture((r->largeur()) * echelle + 2 * marge,
                                               (r->hauteur()) * echelle + 2 * marge, 32);
    image->NewGraphics()->DrawObject(*g.Representation2D(), marge - r->gauche() * echelle,
                                     marge - r->haut() * echelle);
    return Encre(*image, 0, 0, image->Width(), image->Height());
}

} // namespace

TEST_F(GroupeTest, TheBitmapHoldsWhatTheDrawingsShowBeyondTheirGridFrames) {
    // Sources whose "+" and "-" (or sine) signs stand on the edge of their grid frame,
    // turned every way, alone or with a wire; the bitmap of the copy shows all of
    // them, and nothing touches its edges.
    for (const char* classe : {"CSourceTension", "CSourceCourant"})
        for (int quarts = 0; quarts < 4; ++quarts)
            for (int echelle : {12, 16})
                for (bool fil : {false, true}) {
                    SCOPED_TRACE(testing::Message() << classe << " turned " << quarts << " at " << echelle
                                                    << (fil ? " with a wire" : ""));
                    CSchema schema;
                    auto source = BlocDeClasse(schema, classe, 10, 10);
                    ASSERT_NE(source, nullptr);
                    CAngle a(quarts);
                    source->Rotation(a);
                    source->SetEchelleValeur(echelle);
                    source->SetInsere(true);
                    CGroupe g;
                    g.Ajouter(source);
                    if (fil) {
                        auto f = Fil(13, 10, 20, 10);
                        f->SetEchelleValeur(echelle);
                        f->SetInsere(true);
                        g.Ajouter(f);
                    }
                    auto bitmap = g.ImageBitMapDuGroupe(echelle);
                    ASSERT_NE(bitmap, nullptr);
                    const int W = bitmap->Width(), H = bitmap->Height();
                    // Never smaller than the grid frame and its two pixels.
                    auto r = g.GetCadre(true);
                    EXPECT_GE(W, r->largeur() * echelle + 4);
                    EXPECT_GE(H, r->hauteur() * echelle + 4);
                    EXPECT_EQ(Encre(*bitmap, 0, 0, W, H), EncreDuDessin(g, echelle));
                    EXPECT_EQ(Encre(*bitmap, 0, 0, W, 1) + Encre(*bitmap, 0, H - 1, W, H) +
                                  Encre(*bitmap, 0, 0, 1, H) + Encre(*bitmap, W - 1, 0, W, H),
                              0);
                    // The element of a paste has the bitmap's frame.
                    auto element = g.ElementVectorielDuGroupe(echelle);
                    EXPECT_EQ(element->cadre->largeur(), W);
                    EXPECT_EQ(element->cadre->hauteur(), H);
                }
}

TEST_F(GroupeTest, EmptyGroupPictures) {
    CGroupe vide;
    for (bool transparent : {false, true}) {
        auto image = vide.ImageDuGroupe(12, transparent);
        EXPECT_EQ(image->Width(), 10);
        EXPECT_EQ(image->Height(), 10);
        EXPECT_EQ(image->Depth(), 0);
        EXPECT_EQ(image->Transparent, transparent ? 1 : 0);
    }
    auto bitmap = vide.ImageBitMapDuGroupe(16);
    EXPECT_EQ(bitmap->Width(), 10);
    EXPECT_EQ(bitmap->Height(), 10);
    EXPECT_EQ(bitmap->Depth(), 0);
    EXPECT_EQ(bitmap->Transparent, 0);
    EXPECT_EQ(vide.Representation2D()->Count(), 0);
    // No frame, so no document element: a paste of the empty group does nothing.
    EXPECT_EQ(vide.ElementVectorielDuGroupe(12), nullptr);
}

TEST_F(GroupeTest, SuccessivePicturesAreIndependent) {
    CGroupe g;
    auto b = Cadre(3, 3, 12);
    g.Ajouter(b);
    g.Ajouter(Fil(1, 1, 1, 8));
    auto r1 = g.Representation2D();
    auto r2 = g.Representation2D();
    ASSERT_EQ(r1->Count(), 2);
    EXPECT_NE(r1->Item(0), r2->Item(0));
    EXPECT_NE(r1->Item(0), b->GetRep2D());
    const int avant = b->GetRep2D()->Count();
    r1->SetX(50);
    std::static_pointer_cast<platform::Group2D>(r1->Item(0))->Clear();
    EXPECT_EQ(r2->X(), 0);
    EXPECT_EQ(std::static_pointer_cast<platform::Group2D>(r2->Item(0))->Count(), avant);
    EXPECT_EQ(b->GetRep2D()->Count(), avant);
}

TEST_F(GroupeTest, RecordOfAnotherKindOfObjectPutsTheStreamInError) {
    CSchema source;
    CGroupe g;
    g.Ajouter(BlocTest(source, 10, 10));
    g.Ajouter(BlocTest(source, 20, 10));
    // A group record of three: a test block, a literal, a test block.
    CObjectStream s("");
    s.WriteLong(3);
    s.WriteObject(g.ElementNumero(1).get());
    CLitteral litteral("R9", 5.0, 10, 1);
    s.WriteObject(&litteral);
    s.WriteObject(g.ElementNumero(2).get());
    s.Close();
    const std::string texte = s.GetStreamText();
    {
        CGroupe lu;
        CObjectStream lecture(texte);
        lu.LireDonnees(&lecture);
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_EQ(lu.Count(), 1);   // the element before it stays; the records after it are not read
    }
    // The schema inserts nothing; the stream's error is reported once, by the file's reader.
    {
        PiloteInstalle p;
        CSchema schema;
        CObjectStream lecture(texte);
        schema.LireDonnees(lecture);
        EXPECT_TRUE(schema.SchemaVide());
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_TRUE(p.pilote.messages.empty());
        EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    }
}

TEST_F(GroupeTest, ClashingNotationsTakeOneCommonSuffix) {
    const struct {
        std::vector<std::string> circuit, importe, attendu;
    } cas[] = {
        {{"R1", "Rx"}, {"R1", "R2"}, {"R11", "R21"}},
        {{"R1", "R11"}, {"R1"}, {"R12"}},
        {{"R5"}, {"R1", "R2"}, {"R1", "R2"}},
        {{"r1"}, {"R1"}, {"R11"}},
        {{"R2"}, {"R1", "R2", "R1"}, {"R11", "R21", "R11"}},
        {{}, {"R1"}, {"R1"}},
        {{"R1"}, {}, {}},
    };
    for (const auto& c : cas) {
        CSchema schema;
        CGroupe circuit, importe;
        for (const auto& n : c.circuit) {
            auto b = BlocTest(schema, 10, 10);
            b->GetLitteral()->SetNotation(n);
            circuit.Ajouter(b);
        }
        circuit.Ajouter(Fil(1, 1, 1, 5));
        for (const auto& n : c.importe) {
            auto b = BlocTest(schema, 10, 10);
            b->GetLitteral()->SetNotation(n);
            importe.Ajouter(b);
        }
        // Blocks sharing one notation share their literal, as they do when read.
        if (c.importe.size() == 3)
            std::dynamic_pointer_cast<CBloc>(importe.ElementNumero(3))
                ->SetLitteral(std::dynamic_pointer_cast<CBloc>(importe.ElementNumero(1))->GetLitteral());
        importe.Ajouter(Fil(2, 1, 2, 5));
        importe.ResolutionConflitsNotationsAvec(circuit);
        EXPECT_EQ(Notations(importe), c.attendu);
    }
}

TEST_F(GroupeTest, PasteKeepsNotationsWhereImportRenamesThem) {
    PiloteInstalle p;
    CSchema schema;
    auto r = BlocTest(schema, 20, 20);
    ASSERT_TRUE(schema.InsertionElement(r));
    CGroupe selection;
    selection.Ajouter(r);
    const std::string texte = EcrireGroupe(selection);
    // A paste from the internal clipboard: the group rebuilt from its text, moved and inserted.
    auto colle = std::make_shared<CGroupe>();
    CObjectStream lecture(texte);
    colle->LireDonnees(&lecture);
    ASSERT_FALSE(lecture.AnErrorOccurred());
    colle->DeplacerDe(CPosition(0, 10));
    ASSERT_TRUE(schema.InsertionGroupe(colle.get()));
    auto copie = std::dynamic_pointer_cast<CBloc>(colle->ElementNumero(1));
    EXPECT_EQ(copie->GetLitteral()->Notation(), r->GetLitteral()->Notation());
    EXPECT_EQ(copie->GetLitteral(), r->GetLitteral());   // a resistance is shared by notation
    // An import of the same text renames.
    CObjectStream fichier("");
    fichier.WriteText("");
    CObjectStream import(texte);
    const CPosition clic(60, 40);
    schema.ImporterDonnees(import, &clic);
    ASSERT_EQ(Elements(schema)->Count(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<CBloc>(Elements(schema)->ElementNumero(3))->GetLitteral()->Notation(),
              r->GetLitteral()->Notation() + "1");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(GroupeTest, ElementsOfTheOtherRegimeAreRefused) {
    const std::string kRegime =
        "Sorry, these elements belong to the other regime (DC or AC) and cannot be added to this circuit.";
    // An AC circuit's group: a resistance-like test block and a sinusoidal source.
    CSchemaAC ac;
    ASSERT_TRUE(ac.InsertionElement(BlocTest(ac, 10, 10)));
    ASSERT_TRUE(ac.InsertionElement(BlocDeClasse(ac, "CSourceTensionSinus", 30, 10)));
    const std::string texteAC = EcrireGroupe(*Elements(ac));
    auto lire = [](const std::string& t) {
        auto g = std::make_shared<CGroupe>();
        CObjectStream s(t);
        g->LireDonnees(&s);
        EXPECT_FALSE(s.AnErrorOccurred());
        return g;
    };
    CSchema dc;
    {
        PiloteInstalle p;
        auto g = lire(texteAC);
        EXPECT_FALSE(dc.InsertionGroupe(g.get()));
        EXPECT_TRUE(dc.SchemaVide());
        EXPECT_EQ(p.pilote.messages, std::vector<std::string>{kRegime});
        EXPECT_EQ(p.pilote.types, std::vector<TypeMessage>{2});
    }
    {
        PiloteInstalle p;
        CObjectStream s(texteAC);
        dc.ImporterDonnees(s, nullptr);
        EXPECT_TRUE(dc.SchemaVide());
        EXPECT_EQ(p.pilote.messages, std::vector<std::string>{kRegime});
    }
    {
        // A circuit record holding them is a damaged record of this document.
        PiloteInstalle p;
        CObjectStream s(texteAC);
        dc.LireDonnees(s);
        EXPECT_TRUE(dc.SchemaVide());
        EXPECT_TRUE(s.AnErrorOccurred());
        EXPECT_TRUE(p.pilote.messages.empty());   // reported once, by the file's reader
    }
    EXPECT_EQ(dc.TestConformite(), "aucune erreur");
    // A DC-only class in an AC circuit.
    {
        PiloteInstalle p;
        CGroupe g;
        g.Ajouter(Etiquette(dc, 50, 50, "CEtiquettePotentiel"));   // made by a schema of its regime
        g.Ajouter(BlocTest(ac, 60, 50));
        EXPECT_FALSE(ac.InsertionGroupe(&g));
        EXPECT_EQ(Elements(ac)->Count(), 2);
        EXPECT_EQ(p.pilote.messages, std::vector<std::string>{kRegime});
    }
    // Classes of both regimes pass either way.
    {
        PiloteInstalle p;
        CGroupe g;
        g.Ajouter(Etiquette(dc, 50, 50, "CEtiquettePoint"));
        g.Ajouter(BlocTest(dc, 60, 50));
        g.Ajouter(Fil(40, 40, 40, 45));
        EXPECT_TRUE(dc.InsertionGroupe(&g));
        EXPECT_TRUE(p.pilote.messages.empty());
        EXPECT_EQ(dc.TestConformite(), "aucune erreur");
    }
}
