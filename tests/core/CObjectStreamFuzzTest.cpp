// Damaged streams: every record kind is written into one stream, which is then fed
// to the readers cut at every length and with many deterministic corruptions. The
// readers must never crash, read outside the buffer or allocate from a damaged
// count, and a cut stream must always end in error.
#include <gtest/gtest.h>

#include <cstdint>

#include "CObjectStreamTestSupport.h"
#include "common/MutationsFlux.h"

using namespace fluxtest;

namespace {

// Writes one of every record kind.
void EcrireTout(CObjectStream& s) {
    s.WriteText("Zandrup fichier 1");
    s.WriteLong(-123456);
    s.WriteDouble(3.5e-7);
    s.WriteBoolean(true);
    s.WriteColor(platform::Color(9, 8, 7));
    s.WriteText("\xCF\x89 = 2\xCF\x80" "f");
    s.WriteBooleanArray({false, true, true, false}, 1);
    s.WriteDoubleArray({0.0, 1.25, -8.0}, 1);
    s.WriteLongArray({0, 5, -6, 7}, 1);
    s.WriteLabel("section");

    auto feuille = std::make_shared<Position>(11, -12);
    IStreamObjectPtr o = feuille;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Conteneur>();
        c->numero = 100 + i;
        c->valeurs = {0.0, double(i), 2.0 * i};
        c->enfant = o;
        o = c;
    }
    s.WriteObject(o);
    auto z = std::make_shared<LitteralComplexe>();
    z->nom = "Z1";
    z->valeur = 1;
    z->imaginaire = -1;
    s.WriteObject(z);
    s.WriteObject(std::make_shared<Vide>());

    s.WriteGroup2D(DessinComplet());
    s.WriteLabel("fin");
    s.WriteLong(77);
}

// Reads it all back in the same order; true when every value read is the one written.
bool LireTout(CObjectStream& s) {
    bool juste = true;
    auto verifie = [&](bool b) { juste = juste && b; };
    verifie(s.ReadText() == "Zandrup fichier 1");
    verifie(s.ReadLong() == -123456);
    verifie(s.ReadDouble() == 3.5e-7);
    verifie(s.ReadBoolean());
    verifie(s.ReadColor() == platform::Color(9, 8, 7));
    verifie(s.ReadText() == "\xCF\x89 = 2\xCF\x80" "f");
    verifie(s.ReadBooleanArray(1).size() == 4);
    verifie(s.ReadDoubleArray(1).size() == 3);
    verifie(s.ReadLongArray(1).size() == 4);
    verifie(!s.ReadLabel("absente"));
    // Where the label is missing, the next value is a text all the same.
    if (!s.ReadLabel("section")) {
        s.ReadText();
        verifie(false);
    }

    auto c = s.ReadObjectAs<Conteneur>("CRectangle");
    int profondeur = 0;
    IStreamObjectPtr o = c;
    while (auto k = std::dynamic_pointer_cast<Conteneur>(o)) { ++profondeur; o = k->enfant; }
    auto feuille = std::dynamic_pointer_cast<Position>(o);
    verifie(profondeur == 3 && feuille && feuille->x == 11 && feuille->y == -12);
    auto z = s.ReadObjectAs<LitteralComplexe>("");
    verifie(z && z->nom == "Z1" && z->imaginaire == -1);
    verifie(s.ReadObjectAs<Vide>("CAngle") != nullptr);

    auto g = s.ReadGroup2D();
    verifie(g && g->Count() == DessinComplet()->Count());
    if (!s.ReadLabel("fin")) {
        s.ReadText();
        verifie(false);
    }
    verifie(s.ReadLong() == 77);
    return juste;
}

class CObjectStreamFuzz : public AvecCreateur {
protected:
    void SetUp() override {
        AvecCreateur::SetUp();
        CObjectStream s("");
        EcrireTout(s);
        s.Close();
        ASSERT_FALSE(s.AnErrorOccurred());
        texte_ = s.GetStreamText();
    }

    // Reads a damaged copy; a stream read without error keeps the text it was made from.
    void LireCopie(const std::string& copie) {
        CObjectStream s(copie);
        LireTout(s);
        const bool erreur = s.AnErrorOccurred();
        s.Close();
        EXPECT_EQ(s.AnErrorOccurred(), erreur);
        if (!erreur) EXPECT_EQ(s.GetStreamText(), copie);
        else EXPECT_EQ(s.GetStreamText(), "");
    }

    std::string texte_;
};

} // namespace

TEST_F(CObjectStreamFuzz, WholeStreamReadsBack) {
    CObjectStream s(texte_);
    EXPECT_TRUE(LireTout(s));
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST_F(CObjectStreamFuzz, EveryTruncationEndsInError) {
    for (size_t n = 0; n < texte_.size(); ++n) {
        CObjectStream s(texte_.substr(0, n));
        LireTout(s);
        ASSERT_TRUE(s.AnErrorOccurred()) << "cut at " << n << " of " << texte_.size();
        s.Close();
        EXPECT_EQ(s.GetStreamText(), "");
    }
}

TEST_F(CObjectStreamFuzz, EverySingleBitFlipIsSurvived) {
    for (size_t i = 0; i < texte_.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string copie = texte_;
            copie[i] = static_cast<char>(copie[i] ^ (1 << bit));
            LireCopie(copie);
        }
    }
}

TEST_F(CObjectStreamFuzz, ManyRandomCorruptionsAreSurvived) {
    // Bytes overwritten with values that make counts, sizes and lengths extreme.
    const uint8_t extremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
    testsupport::Hasard h(20240611);
    for (int essai = 0; essai < 3000; ++essai) {
        std::string copie = texte_;
        const int n = 1 + static_cast<int>(h.Suivant() % 4);
        for (int k = 0; k < n; ++k) {
            const size_t ou = h.Suivant() % copie.size();
            const uint32_t r = h.Suivant();
            copie[ou] = static_cast<char>(r % 2 ? extremes[(r >> 1) % 5] : uint8_t(r >> 8));
        }
        if (essai % 3 == 0) copie.resize(h.Suivant() % (copie.size() + 1));
        LireCopie(copie);
    }
}
