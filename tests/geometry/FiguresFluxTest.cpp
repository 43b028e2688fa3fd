// Ready-made figures travel through the object stream as their framework kinds.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "core/CObjectStream.h"
#include "geometry/CCroix2D.h"
#include "geometry/CInductance2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRond2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/CurveShape.h"
#include "platform/OvalShape.h"

using namespace platform;

namespace {

// Writes four figures as one group, reads the group back and checks a sample of each. The derived
// classes exist just to build the shapes: after reading, geometry and colours remain but the types
// are the plain framework ones.
TEST(FiguresFlux, FiguresComeBackAsPlainShapesWithTheirGeometry) {
    auto image = std::make_shared<Group2D>();
    image->Append(std::make_shared<CZigZag2D>(0, 0, 24, 12, true, RGB(0, 0, 255)));
    auto coil = std::make_shared<CInductance2D>(24, false, RGB(255, 0, 0));
    coil->SetX(40);
    coil->SetY(50);
    image->Append(coil);
    image->Append(std::make_shared<CCroix2D>(CPosition(30, 40), 9, RGB(0, 0, 0)));
    image->Append(std::make_shared<CRond2D>(10, 10, 3, RGB(0, 128, 0), true));

    CObjectStream out;
    out.WriteGroup2D(image);
    // The stream is closed before its text is taken, and the error flag is checked on both sides
    // so that a failed write is not mistaken for a failed read.
    out.Close();
    ASSERT_FALSE(out.AnErrorOccurred());
    CObjectStream in(out.GetStreamText());
    auto lu = in.ReadGroup2D();
    ASSERT_FALSE(in.AnErrorOccurred());
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->Count(), 4);

    auto zigzag = std::dynamic_pointer_cast<Group2D>(lu->Item(0));
    ASSERT_TRUE(zigzag);
    // The dynamic cast alone would also accept a CZigZag2D; typeid shows that the group is a plain
    // one.
    EXPECT_EQ(typeid(*zigzag), typeid(Group2D));
    ASSERT_EQ(zigzag->Count(), 9);
    auto s = std::dynamic_pointer_cast<CurveShape>(zigzag->Item(1));
    ASSERT_TRUE(s);
    EXPECT_EQ(typeid(*s), typeid(CurveShape));
    // The second segment runs from the first peak (2, 0) to the opposite one (6, 12).
    EXPECT_EQ(s->X(), 2);
    EXPECT_EQ(s->Y(), 0);
    EXPECT_EQ(s->X2, 6);
    EXPECT_EQ(s->Y2, 12);

    auto bobine = std::dynamic_pointer_cast<Group2D>(lu->Item(1));
    ASSERT_TRUE(bobine);
    // The last loop of the vertical coil. Its control point stays relative to the group, so the
    // position (40, 50) given to the coil does not appear in -16 and 8.
    auto boucle = std::dynamic_pointer_cast<CurveShape>(bobine->Item(2));
    ASSERT_TRUE(boucle);
    EXPECT_EQ(boucle->Order, 1);
    EXPECT_EQ(boucle->ControlX(0), -16);
    EXPECT_EQ(boucle->ControlY(0), 8);
    EXPECT_EQ(boucle->BorderColor, RGB(255, 0, 0));

    auto croix = std::dynamic_pointer_cast<Group2D>(lu->Item(2));
    ASSERT_TRUE(croix);
    ASSERT_EQ(croix->Count(), 2);
    auto trait = std::dynamic_pointer_cast<CurveShape>(croix->Item(1));
    ASSERT_TRUE(trait);
    // Half of the size 9, measured from the cross's own centre.
    EXPECT_EQ(trait->Y(), 4.5);
    EXPECT_EQ(trait->Y2, -4.5);

    auto rond = std::dynamic_pointer_cast<OvalShape>(lu->Item(3));
    ASSERT_TRUE(rond);
    EXPECT_EQ(typeid(*rond), typeid(OvalShape));
    // A radius of 3 gives the diameter 2 * 3 + 1 = 7. The filled form has a full fill and no
    // border.
    EXPECT_EQ(rond->Width, 7);
    EXPECT_EQ(rond->Fill, 100);
    EXPECT_EQ(rond->Border, 0);
}

} // namespace
