// The exchange forms of document elements: the multi-element payload and the single
// element record read back exactly what was written, and any truncation, trailing
// byte, corruption or foreign record is refused whole without reading out of bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "DocumentsTestSupport.h"
#include "MetriqueTexteTest.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/ModuleEchangeDoc2D.h"

using namespace doctest2d;
namespace X = ModuleEchangeDoc2D;

namespace {

class ModuleEchangeDoc2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
    testsupport::GardeMetriqueTexte metrique;
};

// Seeded random elements: pictures of random frames and texts of random words.
std::vector<X::ElementPlace> Aleatoires(std::mt19937& g, int n) {
    std::uniform_real_distribution<double> pos(-500, 500), taille(1, 300);
    CEditeurTexte2D editeur;
    std::vector<X::ElementPlace> r;
    for (int i = 0; i < n; ++i) {
        X::ElementPlace p;
        if (g() % 3 == 0) {
            std::string t;
            for (int k = 0; k < 1 + static_cast<int>(g() % 6); ++k) t += (k ? " " : "") + std::string(1 + g() % 7, 'a' + g() % 26);
            p.element = editeur.CreerElementTexte(t, 300, 1000, nullptr);
        } else {
            p.element = Element(pos(g), pos(g), taille(g), taille(g));
        }
        p.dx = i == 0 ? 0 : pos(g);
        p.dy = i == 0 ? 0 : pos(g);
        r.push_back(p);
    }
    return r;
}

TEST_F(ModuleEchangeDoc2DTest, PayloadsReadBackWhatWasWritten) {
    std::mt19937 g(2026);
    for (int cas = 0; cas < 20; ++cas) {
        const auto elements = Aleatoires(g, 1 + static_cast<int>(g() % 8));
        const std::string texte = X::gTexteElementsPlaces(elements);
        ASSERT_FALSE(texte.empty());
        std::vector<X::ElementPlace> lus;
        ASSERT_TRUE(X::gLireElementsPlaces(texte, lus));
        ASSERT_EQ(lus.size(), elements.size());
        for (size_t i = 0; i < lus.size(); ++i) {
            EXPECT_EQ(lus[i].dx, elements[i].dx);
            EXPECT_EQ(lus[i].dy, elements[i].dy);
            EXPECT_EQ(lus[i].element->GetClassID(), elements[i].element->GetClassID());
            EXPECT_EQ(Enregistrement(*lus[i].element), Enregistrement(*elements[i].element));
            EXPECT_NE(lus[i].element->GetID(), elements[i].element->GetID());   // new elements
        }
    }
}

TEST_F(ModuleEchangeDoc2DTest, EveryTruncationAndTrailingByteIsRefused) {
    std::mt19937 g(7);
    const std::string texte = X::gTexteElementsPlaces(Aleatoires(g, 3));
    std::vector<X::ElementPlace> lus;
    for (size_t n = 0; n < texte.size(); ++n) {
        EXPECT_FALSE(X::gLireElementsPlaces(texte.substr(0, n), lus)) << n;
        EXPECT_TRUE(lus.empty());
    }
    EXPECT_FALSE(X::gLireElementsPlaces(texte + std::string(1, '\0'), lus));
    const std::string un = X::gTexteElement(*Element(1, 2, 30, 40));
    for (size_t n = 0; n < un.size(); ++n) EXPECT_EQ(X::gLireElement(un.substr(0, n)), nullptr) << n;
    EXPECT_EQ(X::gLireElement(un + un), nullptr);
    ASSERT_NE(X::gLireElement(un), nullptr);
    EXPECT_DOUBLE_EQ(X::gLireElement(un)->Largeur(), 30);
}

// Random corruptions: each is either refused whole or gives sound elements; nothing
// reads out of bounds (the sanitizer build checks that part).
TEST_F(ModuleEchangeDoc2DTest, CorruptedPayloadsNeverGiveHalfAResult) {
    std::mt19937 g(99);
    const auto elements = Aleatoires(g, 4);
    const std::string texte = X::gTexteElementsPlaces(elements);
    int refuses = 0;
    for (int cas = 0; cas < 400; ++cas) {
        std::string abime = texte;
        for (int k = 0; k < 1 + static_cast<int>(g() % 3); ++k) abime[g() % abime.size()] = static_cast<char>(g());
        std::vector<X::ElementPlace> lus;
        if (!X::gLireElementsPlaces(abime, lus)) {
            EXPECT_TRUE(lus.empty());
            ++refuses;
            continue;
        }
        ASSERT_EQ(lus.size(), elements.size());
        for (const auto& e : lus) {
            ASSERT_TRUE(e.element);
            EXPECT_TRUE(std::isfinite(e.dx) && std::fabs(e.dx) <= X::kDecalageMax);
            EXPECT_TRUE(std::isfinite(e.element->Largeur()));
        }
    }
    EXPECT_GT(refuses, 100);
}

TEST_F(ModuleEchangeDoc2DTest, ForeignRecordsAndSchematicTextsAreRefused) {
    CObjectStream s;
    CCadre c(0, 0, 5, 5);
    s.WriteObject(&c);
    s.Close();
    EXPECT_EQ(X::gLireElement(s.GetStreamText()), nullptr);
    EXPECT_EQ(X::gLireElement(""), nullptr);
    EXPECT_EQ(X::gLireElement(std::string(X::kTailleMaxDonnees + 1, 'a')), nullptr);
    std::vector<X::ElementPlace> lus;
    EXPECT_FALSE(X::gLireElementsPlaces(std::string(X::kTailleMaxDonnees + 1, 'a'), lus));
    // Nothing is written for an empty list or an offset beyond the limit.
    EXPECT_TRUE(X::gTexteElementsPlaces({}).empty());
    EXPECT_TRUE(X::gTexteElementsPlaces({{Element(0, 0, 5, 5), X::kDecalageMax * 2, 0}}).empty());
    // A schematic group text that does not read, or an unusable grid step.
    EXPECT_EQ(X::gElementDuGroupeSchema("garbage", 10), nullptr);
    EXPECT_EQ(X::gElementDuGroupeSchema(std::string("\0\0\0\0", 4), 10), nullptr);   // empty group
    EXPECT_EQ(X::gElementDuGroupeSchema(std::string("\0\0\0\0", 4), 0), nullptr);
}

} // namespace
