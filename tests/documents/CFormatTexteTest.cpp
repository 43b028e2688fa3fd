/*
 * Checks a text format as a value: its defaults, copying, font lookup, application to a drawing
 * context and its binary record. A default format takes its font and size from the static App
 * settings, which the tests share and do not restore, so a test that depends on them sets them
 * first. Records are written to an object stream, closed, and compared as bytes or read back
 * through a second stream.
 */
#include "documents/CFormatTexte.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "documents/ModuleDocuments.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Graphics.h"
#include "platform/Texte.h"

namespace {

TEST(CFormatTexte, DefaultFollowsInterfaceFontAndSize) {
    App::policeApplication = "System";
    App::taillePoliceApplication = 12;
    CFormatTexte f;
    // Line spacing is a quarter of the size: 12 / 4 = 3, which gives a line height of 12 + 3 = 15.
    EXPECT_EQ(f.police, "System");
    EXPECT_EQ(f.taillePolice, 12);
    EXPECT_EQ(f.interligne, 3);
    EXPECT_EQ(f.HauteurLigne(), 15);
    EXPECT_EQ(f.marge, 6);
    EXPECT_EQ(f.alignement, kAlignementGauche);
    EXPECT_EQ(f.couleurTexte, platform::Color(0, 0, 0));
    EXPECT_EQ(f.couleurFond, platform::Color(255, 255, 255));
    EXPECT_FALSE(f.transparent || f.gras || f.souligne || f.italique);
    App::taillePoliceApplication = 18;
    // g is built after the setting changes because the size is taken at construction: 18 / 4 = 4.5
    // becomes 4, and 18 + 4 = 22.
    CFormatTexte g;
    EXPECT_EQ(g.interligne, 4);   // a quarter, the fraction dropped
    EXPECT_EQ(g.HauteurLigne(), 22);
}

TEST(CFormatTexte, RecopierAndCloneAreIndependentCopies) {
    CFormatTexte f;
    f.police = "Courier";
    f.taillePolice = 20;
    f.marge = -2;
    f.couleurFond = platform::Color(1, 2, 3);
    f.souligne = true;
    CFormatTexte g;
    g.Recopier(&f);
    EXPECT_TRUE(g == f);
    // A null source leaves the target as it was, with no reset to defaults.
    g.Recopier(nullptr);
    EXPECT_TRUE(g == f);
    auto c = f.Clone();
    ASSERT_TRUE(c);
    EXPECT_TRUE(*c == f);
    c->taillePolice = 9;
    c->police = "Other";
    EXPECT_EQ(f.taillePolice, 20);
    EXPECT_EQ(f.police, "Courier");
}

TEST(CFormatTexte, PoliceDisponible) {
    CFormatTexte f;
    EXPECT_TRUE(f.PoliceDisponible("System"));
    // The lookup ignores case, here and for the names the platform lists.
    EXPECT_TRUE(f.PoliceDisponible("sYSTEM"));
    EXPECT_FALSE(f.PoliceDisponible("No Such Font Zq"));
    auto noms = platform::FontNames();
    ASSERT_FALSE(noms.empty());
    EXPECT_TRUE(f.PoliceDisponible(platform::Uppercase(noms.front())));
    EXPECT_TRUE(f.PoliceDisponible(platform::Lowercase(noms.back())));
}

TEST(CFormatTexte, AppliquerSetsColourFontAndStyleOnly) {
    auto image = platform::Picture::NewPicture(10, 10);
    platform::Graphics& g = *image->Graphics();
    CFormatTexte f;
    f.police = "Serif";
    f.taillePolice = 17;
    f.couleurTexte = platform::Color(9, 8, 7);
    f.gras = true;
    f.italique = true;
    f.souligne = true;
    // The pen width is a marker: Appliquer must leave drawing state that is not about text
    // untouched.
    g.PenWidth = 3;
    f.Appliquer(g);
    EXPECT_EQ(g.ForeColor, platform::Color(9, 8, 7));
    EXPECT_EQ(g.TextFont, "Serif");
    EXPECT_EQ(g.TextSize, 17);
    EXPECT_TRUE(g.Bold && g.Italic && g.Underline);
    EXPECT_EQ(g.PenWidth, 3);
}

// WriteData is called directly, so the text holds the fields without what WriteObject may put
// around them.
std::string Contenu(const CFormatTexte& f) {
    CObjectStream s;
    f.WriteData(s);
    s.Close();
    return s.GetStreamText();
}

TEST(CFormatTexte, RecordBytesOfADefaultVerdanaFormat) {
    // The size is set again since an earlier test leaves it at 18, and both size and spacing would
    // change the bytes. The font name is fixed for the same reason.
    App::taillePoliceApplication = 12;
    CFormatTexte f;
    f.police = "Verdana";
    std::string c = Contenu(f);
    ASSERT_EQ(c.size(), 37u);
    EXPECT_EQ(testsupport::Hex(c),
              "00 00 00 01 FF FF FF 00 00 00 00 00 00 00 03 00 00 00 00 06 00 00 00 07 "
              "56 65 72 64 61 6E 61 00 00 00 00 0C 00");
}

TEST(CFormatTexte, RecordRoundTripsEveryFieldIncludingOutOfRangeOnes) {
    CFormatTexte f;
    // The non-ASCII name, negative size and margin, and unusual alignment must come back as
    // written, neither clamped nor rejected.
    f.police = "Δοκιμή";
    f.taillePolice = -4;
    f.marge = -1;
    f.interligne = 1000000;
    f.alignement = 7;
    f.couleurTexte = platform::Color(10, 20, 30);
    f.couleurFond = platform::Color(200, 100, 0);
    f.transparent = true;
    f.gras = true;
    f.italique = true;
    CObjectStream w;
    w.WriteObject(&f);
    ASSERT_FALSE(w.AnErrorOccurred());
    w.Close();
    // The classes must be registered before the read, which finds the type by its name.
    App::createurObjet = std::make_shared<CObjectCreator>();
    ModuleDocuments::EnregistrerClasses(*App::createurObjet);
    CObjectStream r(w.GetStreamText());
    auto lu = r.ReadObjectAs<CFormatTexte>("CFormatTexte");
    ASSERT_TRUE(lu);
    EXPECT_FALSE(r.AnErrorOccurred());
    EXPECT_TRUE(*lu == f);
    EXPECT_EQ(Contenu(*lu), Contenu(f));
}

TEST(CFormatTexte, RecordCutAfterTheFontNameFails) {
    CFormatTexte f;
    f.police = "Verdana";
    f.souligne = true;
    f.taillePolice = 30;
    f.transparent = true;
    std::string c = Contenu(f);
    // The sum ends just after the seven letters of the name: 31 of the 37 bytes such a record
    // takes. Underline, size and transparency are lost; they were set to true, 30 and true above,
    // so the false and 0 read here cannot be the written values.
    CObjectStream r(c.substr(0, 4 + 3 + 3 + 1 + 4 + 1 + 4 + 4 + 7));
    CFormatTexte lu(&r);
    EXPECT_TRUE(r.AnErrorOccurred());
    EXPECT_EQ(lu.police, "Verdana");
    EXPECT_FALSE(lu.souligne);
    EXPECT_EQ(lu.taillePolice, 0);
    EXPECT_FALSE(lu.transparent);
}

} // namespace
