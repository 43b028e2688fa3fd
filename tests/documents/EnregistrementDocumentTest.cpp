// The stored form of documents, pages, element groups and elements: byte layout,
// records written and read back, the runtime state rebuilt on reading, and damaged
// records refused whole without touching an open document.
#include <gtest/gtest.h>

#include <functional>

#include "DocumentsTestSupport.h"
#include "common/TestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "geometry/CPoint.h"

using namespace doctest2d;

namespace {

// Documents are built in memory, turned into bytes by Enregistrement and handed to the Lire
// functions of ModuleDocuments, which return null for a record they refuse. Equality is mostly
// checked on bytes: writing the object read must give the same record, although its elements have
// received new IDs. Malformed input comes from Brut, which puts hand-written content under a
// chosen class ID and can be nested inside ordinary records. SetUp installs a fresh object factory
// before each test.
class EnregistrementDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// A record of any class ID with a content written by hand.
class Brut : public IStreamObject {
public:
    // The content function is kept and run at each write, not here, so anything it captures by
    // reference must outlive the Brut.
    Brut(std::string id, std::function<void(CObjectStream&)> contenu) : id_(std::move(id)), contenu_(std::move(contenu)) {}
    // Empty because a Brut is only written. Its bytes are read by whichever class is registered
    // under the ID it carries.
    void ReadData(CObjectStream&) override {}
    void WriteData(CObjectStream& s) const override { contenu_(s); }
    // This name ends up in the record's header, so it alone decides what the reader believes the
    // content to be.
    std::string GetClassID() const override { return id_; }

private:
    std::string id_;
    std::function<void(CObjectStream&)> contenu_;
};

// Gives bare content, without the class name and length that WriteObject puts in front of it in
// Enregistrement. It suits a constructor that reads directly from a stream.
std::string Octets(const std::function<void(CObjectStream&)>& ecrire) {
    CObjectStream s;
    ecrire(s);
    s.Close();
    return s.GetStreamText();
}

// A document of several pages: titles at three levels (two on one page, added lowest
// first), plain text, picture elements with nested groups, coloured frames.
std::shared_ptr<CDocument2D> DocumentRiche() {
    // A new document already has page 1, so the two insertions bring it to three pages.
    auto d = std::make_shared<CDocument2D>(600, 800);
    d->NouvellePage(2);
    d->NouvellePage(3);
    // The vertical positions decide the expected outline. On page 2, "Section a" is at 100,
    // "Sub-section" at 200 and "Section b" at 400, so the order after "Chapter" is a, sub-section,
    // b, whatever the order of the calls below.
    auto t1 = Texte("Chapter", 20, 30, 300, 30);
    auto t2b = Texte("Section b", 20, 400, 300, 30);
    auto t2a = Texte("Section a", 20, 100, 300, 30);
    auto t3 = Texte("Sub-section", 40, 200, 300, 30);
    // The last three characters take two UTF-8 bytes each: 14 characters but 17 bytes, which would
    // expose a length counted in characters.
    auto plain = Texte("Plain text \xCE\xA9\xCF\x89\xCF\x86", 20, 600, 300, 30);
    d->AjouterElementTexte(t1, 1);
    d->AjouterElementTexte(t2b, 2);
    d->AjouterElementTexte(t2a, 2);
    d->AjouterElementTexte(t3, 2);
    d->AjouterElementTexte(plain, 2);
    // The second argument is now the title level, not the page as in the calls above: t3 lies on
    // page 2 but has level 3. The plain text is deliberately given no level.
    d->AjouterTitre(t1, 1);
    d->AjouterTitre(t2b, 2);
    d->AjouterTitre(t2a, 2);
    d->AjouterTitre(t3, 3);
    // A drawing with groups nested three deep, moved and scaled.
    auto racine = std::make_shared<platform::Group2D>();
    auto g1 = std::make_shared<platform::Group2D>();
    auto g2 = std::make_shared<platform::Group2D>();
    auto r = std::make_shared<platform::RectShape>();
    // Shapes are placed by their centre, so this rectangle covers 0 to 30 by 0 to 10. Shifted by 4
    // in g2 and doubled by g1, it runs from 8 to 68 across and 0 to 20 down, inside the 80 x 40
    // frame.
    r->Width = 30;
    r->Height = 10;
    r->SetX(15);
    r->SetY(5);
    g2->Append(r);
    g2->SetX(4);
    g1->Append(g2);
    g1->Scale = 2;
    racine->Append(g1);
    auto image = std::make_shared<CElement2D>(racine, CCadre(0, 0, 80, 40));
    // An opaque background and two distinct colours let the reading test tell stored values from
    // defaults and the background from the border.
    image->SetFondTransparent(false);
    image->ChangementFormatCadre(ModuleDocuments::Couleur(0xFFEEDD), ModuleDocuments::Couleur(0x102030));
    CPoint p(100, 500);
    d->AjouterElement(image, p, 3);
    CPoint q(300, 50);
    d->AjouterElement(Element(0, 0, 50, 50), q, 1);
    // Set so that the reading test can show these colours are lost: page 2 comes back with a white
    // background.
    d->ChangementFormatPage(2, ModuleDocuments::Couleur(0xFFFFCC), ModuleDocuments::Couleur(0));
    return d;
}

} // namespace

TEST_F(EnregistrementDocumentTest, AnEmptyPageRecordTakesThirtyBytes) {
    CPageDoc2D page(1, 600, 800);
    // Four bytes of name length (10), the ten letters of the name, four bytes of content length
    // (12), then width 600 (0x258), height 800 (0x320) and an element count of 0: 4 + 10 + 4 + 12
    // = 30. Numbers are stored high byte first.
    EXPECT_EQ(testsupport::Hex(Enregistrement(page)),
              "00 00 00 0A 43 50 61 67 65 44 6F 63 32 44 00 00 00 0C 00 00 02 58 00 00 03 20 00 00 00 00");
}

TEST_F(EnregistrementDocumentTest, ANewDocumentReadsBackAsItWasWritten) {
    CDocument2D d(600, 800);
    auto relu = ModuleDocuments::LireDocument(Enregistrement(d));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->LargeurDesPages(), 600);
    EXPECT_EQ(relu->HauteurDesPages(), 800);
    EXPECT_EQ(relu->NombreDePages(), 1);
    // Page IDs belong to the running document, so a copy read from its record must not share them.
    EXPECT_NE(relu->GetIDPage(1), d.GetIDPage(1));
    EXPECT_TRUE(relu->EstVide());
    EXPECT_TRUE(relu->PlanVide());
    ASSERT_EQ(relu->NombreDeNiveauxDeTitre(), 4);
    // With a null model the format is only looked up. Passing a model can add levels, as the test
    // of title levels does.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(*relu->GetFormatTitre(n, nullptr), *d.GetFormatTitre(n, nullptr));
}

TEST_F(EnregistrementDocumentTest, ARichDocumentReadsBackByteForByteWithItsOutlineRebuilt) {
    auto d = DocumentRiche();
    const std::string octets = Enregistrement(*d);
    auto relu = ModuleDocuments::LireDocument(octets);
    ASSERT_NE(relu, nullptr);
    // Comparing whole records covers every stored field at once; the checks that follow look at
    // what is rebuilt or deliberately not stored.
    EXPECT_EQ(Enregistrement(*relu), octets);
    EXPECT_EQ(relu->NombreDePages(), 3);
    EXPECT_EQ(relu->Elements().Count(), d->Elements().Count());
    EXPECT_EQ(relu->ListingTitresDuPlan(), d->ListingTitresDuPlan());
    ASSERT_EQ(relu->GetPlan().NombreDeTitres(), 4);
    const int niveaux[4] = {1, 2, 3, 2};
    for (int i = 1; i <= 4; ++i) {
        auto t = relu->GetTitre(i);
        EXPECT_EQ(t->indexTitre, i);
        EXPECT_EQ(t->niveauTitre, niveaux[i - 1]);
        // Compares pointers: the outline must refer to the very element held by the document, not
        // to a copy, or a change to one would miss the other.
        EXPECT_EQ(relu->Elements().Element(t->GetID()), t);
    }
    EXPECT_EQ(relu->GetTitre(2)->GetTexte(), "Section a");
    EXPECT_EQ(relu->GetTitre(2)->numeroPage, 2);
    // The title was written "Sub-section", so the search has to ignore letter case.
    EXPECT_EQ(relu->NumeroDePageDuTitre("sub-section"), 2);
    // The plain text stays out of the outline; every element has a new ID.
    for (int n = 1; n <= relu->Elements().Count(); ++n) {
        auto e = relu->Elements().ElementNumero(n);
        // Looking up the new ID in the source document must find nothing, which proves that no ID
        // was carried over.
        EXPECT_EQ(d->Elements().Element(e->GetID()), nullptr);
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(e);
        if (t && t->GetTexte().rfind("Plain", 0) == 0) {
            EXPECT_FALSE(t->EstUnTitre());
        }
    }
    // Page colours are not stored; frame colours and transparency are.
    auto fond = std::dynamic_pointer_cast<platform::RectShape>(relu->RepresentationVectoriellePage(2)->Item(0));
    EXPECT_EQ(fond->FillColor, ModuleDocuments::Couleur(0xFFFFFF));
    // Pages are numbered from 1, but the element list of a page is indexed from 0.
    auto image = relu->Page(3)->element.at(0);
    EXPECT_EQ(image->CouleurDuFond(), ModuleDocuments::Couleur(0xFFEEDD));
    EXPECT_EQ(image->CouleurDuBord(), ModuleDocuments::Couleur(0x102030));
    EXPECT_FALSE(image->fondTransparent());
    EXPECT_DOUBLE_EQ(image->Gauche(), 100);
    EXPECT_DOUBLE_EQ(image->Haut(), 500);
}

TEST_F(EnregistrementDocumentTest, TitleLevelsAndPageSizeComeFromTheRecordAsStored) {
    CDocument2D d(600, 800);
    CFormatTexte modele;
    // Asking for level 6 with a model extends the four initial levels to six. The call is made for
    // that effect, and its result is not used.
    d.GetFormatTitre(6, &modele);
    auto relu = ModuleDocuments::LireDocument(Enregistrement(d));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->NombreDeNiveauxDeTitre(), 6);

    // Writes the content of an empty page: width, height and no elements. The sizes are captured
    // by value because the function runs later, when the page is written.
    auto pageLarge = [](int l, int h) {
        return std::make_shared<Brut>("CPageDoc2D", [l, h](CObjectStream& s) {
            s.WriteLong(l);
            s.WriteLong(h);
            s.WriteLong(0);
        });
    };
    // Document content in stored order: width, height, page count, pages, format count, formats.
    // The unusual 3000 x 20 size and the zero format count must be kept, not replaced by defaults.
    Brut sansNiveau("CDocument2D", [&](CObjectStream& s) {
        s.WriteLong(3000);
        s.WriteLong(20);
        s.WriteLong(1);
        // The temporary page lives until the end of this statement, by which time it has been
        // written.
        s.WriteObject(pageLarge(3000, 20).get());
        s.WriteLong(0);
    });
    auto large = ModuleDocuments::LireDocument(Enregistrement(sansNiveau));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->LargeurDesPages(), 3000);
    EXPECT_EQ(large->HauteurDesPages(), 20);
    EXPECT_EQ(large->NombreDeNiveauxDeTitre(), 0);
    // With no title level at all, asking for a title colour still answers, with black.
    EXPECT_EQ(large->GetCouleurTitre(1), platform::Color(0, 0, 0));
}

TEST_F(EnregistrementDocumentTest, GroupsAndTextElementsReadBackWithNewIds) {
    CGroupeElements2D vide;
    auto relu = ModuleDocuments::LireGroupe(Enregistrement(vide));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->Count(), 0);

    CGroupeElements2D g;
    auto t = Texte("Titre", 10, 10);
    // Set by hand, with no document around: a group has no outline to recompute these from, so
    // they must come back exactly as stored.
    t->indexTitre = 3;
    t->niveauTitre = 2;
    g.Ajouter(t);
    g.Ajouter(Element(1, 2, 3, 4));
    auto deux = ModuleDocuments::LireGroupe(Enregistrement(g));
    ASSERT_NE(deux, nullptr);
    ASSERT_EQ(deux->Count(), 2);
    // The list by number and the lookup by ID must lead to the same object once the new IDs are
    // given.
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(deux->Element(deux->ElementNumero(n)->GetID()), deux->ElementNumero(n));
    auto tl = std::dynamic_pointer_cast<CElementTexte2D>(deux->ElementNumero(1));
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->GetTexte(), "Titre");
    EXPECT_EQ(tl->indexTitre, 3);
    EXPECT_EQ(tl->niveauTitre, 2);
    EXPECT_EQ(*tl->GetFormatTexte(), *t->GetFormatTexte());
    // The highlight group travels with the element: never a second one.
    std::string octets = Enregistrement(*t);
    for (int i = 0; i < 3; ++i) {
        auto e = std::dynamic_pointer_cast<CElementTexte2D>(ModuleDocuments::LireElement(octets));
        ASSERT_NE(e, nullptr);
        // Six items are the five frame rectangles and the highlight group. If reading added
        // another highlight group, the count would grow with each turn, since every turn starts
        // from the record written by the one before.
        EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(e->GetRep2D()->Item(0))->Count(), 6);
        octets = Enregistrement(*e);
    }
}

TEST_F(EnregistrementDocumentTest, ATextRecordWithoutFormatGivesDefaultsAndFailsTheStream) {
    auto t = Texte("abc", 0, 0);
    t->indexTitre = 2;
    Brut sansFormat("CElementTexte2D", [&](CObjectStream& s) {
        // The qualified call writes only the base class part. A lone text follows, so the content
        // ends before a text format can be read.
        t->CElement2D::WriteData(s);
        s.WriteText("abc");
    });
    CObjectStream s(Octets([&](CObjectStream& w) { sansFormat.WriteData(w); }));
    // A constructor cannot return null, so it leaves the object at its defaults and marks the
    // stream as failed. LireElement turns the same failure into null at the end of the test.
    CElementTexte2D lu(&s);
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(*lu.GetFormatTexte(), CFormatTexte());
    EXPECT_EQ(lu.GetTexte(), "");
    EXPECT_EQ(lu.indexTitre, 0);
    EXPECT_EQ(ModuleDocuments::LireElement(Enregistrement(sansFormat)), nullptr);
}

TEST_F(EnregistrementDocumentTest, ADocumentCutAnywhereIsRefusedWhole) {
    const std::string octets = Enregistrement(*DocumentRiche());
    // Tries each prefix from the empty one to the record less its last byte, so the cut falls
    // inside every count, name and value in turn.
    for (size_t n = 0; n < octets.size(); ++n)
        ASSERT_EQ(ModuleDocuments::LireDocument(octets.substr(0, n)), nullptr) << "cut at " << n;
    // One byte too many is refused as well: the record must end exactly where the text ends.
    EXPECT_EQ(ModuleDocuments::LireDocument(octets + "x"), nullptr);
}

TEST_F(EnregistrementDocumentTest, DamagedRecordsAreRefusedAndTheOpenDocumentStaysAsItWas) {
    auto ouvert = DocumentRiche();
    // Snapshot compared again after each refused record, so a reader that altered shared state
    // would be caught at the case that did it.
    const std::string avant = Enregistrement(*ouvert);

    // The default count of -2 means "the true number of elements"; -1 could not serve, being one
    // of the bad counts tested. Another value changes only the announced number, not the objects
    // that follow.
    auto page = [](int32_t l, int32_t h, std::vector<std::shared_ptr<IStreamObject>> elements, int32_t compte = -2) {
        return std::make_shared<Brut>("CPageDoc2D", [=](CObjectStream& s) {
            s.WriteLong(l);
            s.WriteLong(h);
            s.WriteLong(compte == -2 ? static_cast<int32_t>(elements.size()) : compte);
            for (auto& e : elements) s.WriteObject(e.get());
        });
    };
    // Returns the finished bytes, not an object. With nPages at 0x7FFFFFFF and one page given, the
    // record announces 2147483647 pages and holds one.
    auto document = [](int32_t l, int32_t h, std::vector<std::shared_ptr<IStreamObject>> pages,
                       std::vector<std::shared_ptr<IStreamObject>> formats, int32_t nPages = -2,
                       int32_t nFormats = -2, const std::string& id = "CDocument2D") {
        return Enregistrement(Brut(id, [=](CObjectStream& s) {
            s.WriteLong(l);
            s.WriteLong(h);
            s.WriteLong(nPages == -2 ? static_cast<int32_t>(pages.size()) : nPages);
            for (auto& p : pages) s.WriteObject(p.get());
            s.WriteLong(nFormats == -2 ? static_cast<int32_t>(formats.size()) : nFormats);
            for (auto& f : formats) s.WriteObject(f.get());
        }));
    };
    auto format = std::make_shared<CFormatTexte>();
    auto element = Element(0, 0, 10, 10);
    auto texte = Texte("x", 0, 0);
    // An element whose picture is given by hand (frame, colours, flag, then the group writer).
    auto elementImage = [](const std::string& id, std::shared_ptr<IStreamObject> cadre,
                           std::function<void(CObjectStream&)> image) {
        // Capturing by value keeps the frame and the picture writer alive as long as the Brut,
        // which is written well after this lambda returns.
        return std::make_shared<Brut>(id, [=](CObjectStream& s) {
            s.WriteObject(cadre.get());
            s.WriteColor({});
            s.WriteColor({});
            s.WriteBoolean(true);
            image(s);
        });
    };
    auto cadre = std::make_shared<CCadre>(0, 0, 10, 10);
    // The first item is a rectangle, where an element's picture must start with a group, its frame
    // picture.
    auto imageSansCadre = [](CObjectStream& s) {
        platform::Group2D g;
        g.Append(std::make_shared<platform::RectShape>());
        s.WriteGroup2D(&g);
    };
    // A frame picture whose highlight slot holds groups nested `profondeur` deep.
    auto imageImbriquee = [](int profondeur) {
        return [profondeur](CObjectStream& s) {
            platform::Group2D feuille;
            std::shared_ptr<platform::Group2D> g = std::make_shared<platform::Group2D>();
            auto plus = g;
            // Starts at 1 because g itself counts as the first level: a depth of 3 appends two
            // groups.
            for (int i = 1; i < profondeur; ++i) {
                auto dedans = std::make_shared<platform::Group2D>();
                plus->Append(dedans);
                plus = dedans;
            }
            // Written by hand: the writer itself refuses to go that deep.
            std::function<void(const platform::Group2D&)> ecrire = [&](const platform::Group2D& gr) {
                s.WriteText("Group2D");
                s.WriteLong(gr.Count());
                for (int i = 0; i < gr.Count(); ++i) {
                    if (auto sous = std::dynamic_pointer_cast<platform::Group2D>(gr.Item(i))) {
                        s.WriteText("Group2D");
                        ecrire(*sous);
                    }
                }
            };
            s.WriteText("Group2D");
            s.WriteLong(1);
            s.WriteText("Group2D");   // the frame picture: five rectangles, then the nested groups
            s.WriteText("Group2D");
            s.WriteLong(6);
            for (int i = 0; i < 5; ++i) {
                s.WriteText("RectShape");
                // The values must keep the number and order of a stored rectangle. If they did
                // not, the deep record would be refused for that reason and the nesting limit
                // would go untested; the accepted depth of 50 guards against this.
                for (double v : {0.0}) s.WriteDouble(v);
                s.WriteColor({});
                for (double v : {1.0, 0.0}) s.WriteDouble(v);
                s.WriteColor({});
                for (double v : {0.0, 1.0, 5.0, 5.0, 6.0, 6.0}) s.WriteDouble(v);
            }
            s.WriteText("Group2D");
            ecrire(*g);
        };
    };
    auto imageValide = [](CObjectStream& s) { s.WriteGroup2D(Element(0, 0, 10, 10)->GetRep2D()); };
    // The third value is the width, so only its sign makes this frame unacceptable.
    auto cadreNegatif = std::make_shared<Brut>("CCadre", [](CObjectStream& s) {
        for (double v : {0.0, 0.0, -5.0, 10.0}) s.WriteDouble(v);
    });
    auto p1 = [&](std::vector<std::shared_ptr<IStreamObject>> el) { return page(600, 800, std::move(el)); };

    struct Cas {
        const char* nom;
        std::string octets;
    };
    // The first entry is the sound reference and must stay first, because the loop below starts at
    // 1. In the size cases for 0 and 40000, page and document agree, so the refusal comes from the
    // size itself and not from a mismatch.
    const std::vector<Cas> cas = {
        {"sound record, for reference", document(600, 800, {p1({element, texte})}, {format})},
        {"huge page count", document(600, 800, {p1({})}, {format}, 0x7FFFFFFF)},
        {"negative page count", document(600, 800, {p1({})}, {format}, -1)},
        {"no page", document(600, 800, {}, {format})},
        {"huge format count", document(600, 800, {p1({})}, {format}, -2, 0x7FFFFFFF)},
        {"negative format count", document(600, 800, {p1({})}, {format}, -2, -5)},
        {"huge element count", document(600, 800, {page(600, 800, {element}, 0x7FFFFFFF)}, {format})},
        {"negative element count", document(600, 800, {page(600, 800, {}, -1)}, {format})},
        {"page of another size", document(600, 800, {page(600, 801, {})}, {format})},
        {"page size of zero", document(0, 800, {page(0, 800, {})}, {format})},
        {"page size beyond a picture", document(40000, 800, {page(40000, 800, {})}, {format})},
        {"document of another class", document(600, 800, {p1({})}, {format}, -2, -2, "CPageDoc2D")},
        {"class ID in other letter case", document(600, 800, {p1({})}, {format}, -2, -2, "cdocument2d")},
        {"unknown class ID", document(600, 800, {p1({})}, {format}, -2, -2, "CInconnu")},
        {"element where a page belongs", document(600, 800, {element}, {format})},
        {"frame where a format belongs", document(600, 800, {p1({})}, {cadre})},
        {"frame where an element belongs", document(600, 800, {p1({cadre})}, {format})},
        {"group where an element belongs", document(600, 800, {p1({std::make_shared<CGroupeElements2D>()})}, {format})},
        {"element frame of another class", document(600, 800, {p1({elementImage("CElement2D", format, imageValide)})}, {format})},
        {"element frame of negative size", document(600, 800, {p1({elementImage("CElement2D", cadreNegatif, imageValide)})}, {format})},
        {"picture without frame picture", document(600, 800, {p1({elementImage("CElement2D", cadre, imageSansCadre)})}, {format})},
        {"groups nested too deep", document(600, 800, {p1({elementImage("CElement2D", cadre, imageImbriquee(70))})}, {format})},
    };
    // Controls: if the helpers themselves wrote bad records, every refusal below would pass for
    // the wrong reason.
    ASSERT_NE(ModuleDocuments::LireDocument(cas[0].octets), nullptr);
    ASSERT_NE(ModuleDocuments::LireDocument(
                  document(600, 800, {p1({elementImage("CElement2D", cadre, imageValide)})}, {format})),
              nullptr);
    // Nesting within the limit is read.
    ASSERT_NE(ModuleDocuments::LireDocument(
                  document(600, 800, {p1({elementImage("CElement2D", cadre, imageImbriquee(50))})}, {format})),
              nullptr);
    for (size_t i = 1; i < cas.size(); ++i) {
        EXPECT_EQ(ModuleDocuments::LireDocument(cas[i].octets), nullptr) << cas[i].nom;
        // The document already open must write the same bytes after each refusal.
        EXPECT_EQ(Enregistrement(*ouvert), avant) << cas[i].nom;
    }
    // Group records of the clipboard are refused the same way.
    for (int32_t compte : {-1, 1000000})
        EXPECT_EQ(ModuleDocuments::LireGroupe(
                      Enregistrement(Brut("CGroupeElements2D", [compte](CObjectStream& c) { c.WriteLong(compte); }))),
                  nullptr);
    EXPECT_EQ(ModuleDocuments::LireGroupe(""), nullptr);
    // A sound record of a registered class is still refused when that class is not an element.
    EXPECT_EQ(ModuleDocuments::LireElement(Enregistrement(*format)), nullptr);
}
