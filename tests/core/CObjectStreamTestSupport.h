#pragma once
// Helpers shared by the object stream tests: access to the stream's private record
// operations, small persistent test classes registered under names of the object
// factory's table, and a fixture that installs that factory for one test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "platform/Picture.h"

// Reaches the private record operations of a stream (friend of CObjectStream).
class CObjectStreamAccesTest {
public:
    static void WriteImage(CObjectStream& s, const platform::Picture& p) { s.WriteImage(p); }
    static std::shared_ptr<platform::Picture> ReadImage(CObjectStream& s) { return s.ReadImage(); }
    static void WriteIDclass2D(CObjectStream& s, const std::string& kind) { s.WriteIDclass2D(kind); }
    static std::string ReadIDclass2D(CObjectStream& s) { return s.ReadIDclass2D(); }
    static int64_t Position(const CObjectStream& s) { return s.stream_->Position(); }
    // Every byte of the buffer, whatever the stream's state.
    static std::string Octets(const CObjectStream& s) { return s.memBlock_->StringValue(0, s.memBlock_->Size()); }
};

namespace fluxtest {

// Writes two Longs, as a position does.
class Position : public IStreamObject {
public:
    Position(int32_t px, int32_t py) : x(px), y(py) {}
    explicit Position(CObjectStream* s) { if (s) ReadData(*s); }
    void ReadData(CObjectStream& s) override { x = s.ReadLong(); y = s.ReadLong(); }
    void WriteData(CObjectStream& s) const override { s.WriteLong(x); s.WriteLong(y); }
    std::string GetClassID() const override { return "CPosition"; }
    int32_t x = 0, y = 0;
};

// Writes nothing at all.
class Vide : public IStreamObject {
public:
    Vide() = default;
    explicit Vide(CObjectStream* s) { if (s) ReadData(*s); }
    void ReadData(CObjectStream&) override {}
    void WriteData(CObjectStream&) const override {}
    std::string GetClassID() const override { return "CAngle"; }
};

// A literal with a name and a value; its complex subclass adds an imaginary part and
// is written under its own class ID.
class Litteral : public IStreamObject {
public:
    Litteral() = default;
    explicit Litteral(CObjectStream* s) { if (s) ReadData(*s); }
    void ReadData(CObjectStream& s) override { nom = s.ReadText(); valeur = s.ReadDouble(); }
    void WriteData(CObjectStream& s) const override { s.WriteText(nom); s.WriteDouble(valeur); }
    std::string GetClassID() const override { return "CLitteral"; }
    std::string nom;
    double valeur = 0.0;
};

class LitteralComplexe : public Litteral {
public:
    LitteralComplexe() = default;
    explicit LitteralComplexe(CObjectStream* s) { if (s) ReadData(*s); }
    void ReadData(CObjectStream& s) override { Litteral::ReadData(s); imaginaire = s.ReadDouble(); }
    void WriteData(CObjectStream& s) const override { Litteral::WriteData(s); s.WriteDouble(imaginaire); }
    std::string GetClassID() const override { return "CLitteralComplexe"; }
    double imaginaire = 0.0;
};

// Holds a Long, an array and an optional nested object of any class.
class Conteneur : public IStreamObject {
public:
    Conteneur() = default;
    explicit Conteneur(CObjectStream* s) { if (s) ReadData(*s); }
    void ReadData(CObjectStream& s) override {
        numero = s.ReadLong();
        valeurs = s.ReadDoubleArray(1);
        if (s.ReadBoolean()) enfant = s.ReadObject("");
    }
    void WriteData(CObjectStream& s) const override {
        s.WriteLong(numero);
        s.WriteDoubleArray(valeurs, 1);
        s.WriteBoolean(enfant != nullptr);
        if (enfant) s.WriteObject(enfant);
    }
    std::string GetClassID() const override { return "CRectangle"; }
    int32_t numero = 0;
    std::vector<double> valeurs;
    IStreamObjectPtr enfant;
};

// Installs an object factory that knows the test classes, for the life of the fixture,
// and counts the objects it makes.
class AvecCreateur : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_shared<CObjectCreator>();
        Enregistre<Position>(*c, "CPosition");
        Enregistre<Vide>(*c, "CAngle");
        Enregistre<Litteral>(*c, "CLitteral");
        Enregistre<LitteralComplexe>(*c, "CLitteralComplexe");
        Enregistre<Conteneur>(*c, "CRectangle");
        App::createurObjet = c;
    }

    int objetsCrees_ = 0;

private:
    template <typename T>
    void Enregistre(CObjectCreator& c, const std::string& nom) {
        ASSERT_TRUE(c.Enregistrer(nom, [this](CObjectStream* s) {
            ++objetsCrees_;
            return std::make_shared<T>(s);
        }));
    }
};

} // namespace fluxtest

// ---- drawings ----

#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/PixmapShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

namespace fluxtest {

// Gives a shape common properties that differ from the defaults and from shape to shape.
inline void Communes(platform::Object2D& o, int graine) {
    const double g = graine;
    o.Border = 40.0 + g;
    o.BorderColor = platform::Color(uint8_t(graine), uint8_t(graine * 3), uint8_t(255 - graine));
    o.BorderWidth = 1.5 + g;
    o.Fill = 60.0 - g;
    o.FillColor = platform::Color(uint8_t(200 - graine), uint8_t(graine * 7), uint8_t(graine + 1));
    o.Rotation = 0.125 * g;
    o.Scale = 1.0 + g / 64.0;
    o.SetX(10.25 * g);
    o.SetY(-3.5 * g);
}

inline std::shared_ptr<platform::CurveShape> Courbe(int graine, int ordre) {
    auto c = std::make_shared<platform::CurveShape>();
    Communes(*c, graine);
    c->Order = ordre;
    c->SetControlX(0, 1.5 * graine);
    c->SetControlY(0, 2.5 * graine);
    c->SetControlX(1, -0.75 * graine);
    c->SetControlY(1, 100.0 + graine);
    c->Segments = graine % 9;
    c->X2 = 33.0 + graine;
    c->Y2 = -44.0 - graine;
    return c;
}

inline std::shared_ptr<platform::Picture> Image(int w, int h, int transparent) {
    auto p = platform::Picture::NewPicture(w, h, 32);
    p->Transparent = transparent;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) p->SetPixel(x, y, platform::Color(uint8_t(x * 40), uint8_t(y * 50), uint8_t(x + y)));
    return p;
}

// A drawing with every kind of shape, nested groups and a pixmap.
inline std::shared_ptr<platform::Group2D> DessinComplet() {
    using namespace platform;
    auto g = std::make_shared<Group2D>();
    auto rect = std::make_shared<RectShape>();
    Communes(*rect, 1); rect->Width = 30; rect->Height = 20.5;
    g->Append(rect);
    auto oval = std::make_shared<OvalShape>();
    Communes(*oval, 2); oval->Width = 7; oval->Height = 9; oval->Segments = 24;
    g->Append(oval);
    auto arc = std::make_shared<ArcShape>();
    Communes(*arc, 3); arc->Width = 11; arc->Height = 12; arc->Segments = -3; arc->ArcAngle = 1.5; arc->StartAngle = -0.5;
    g->Append(arc);
    auto rr = std::make_shared<RoundRectShape>();
    Communes(*rr, 4); rr->Width = 50; rr->Height = 25; rr->CornerWidth = 4; rr->CornerHeight = 6; rr->Segments = 8;
    g->Append(rr);
    auto str = std::make_shared<StringShape>();
    Communes(*str, 5); str->Bold = true; str->Underline = true; str->Text = "R1 = 5 \xCE\xA9"; str->TextFont = "Arial"; str->TextSize = 14;
    g->Append(str);
    g->Append(Courbe(6, 2));
    auto fig = std::make_shared<FigureShape>();
    Communes(*fig, 7);
    fig->Append(Courbe(8, 0));
    fig->Append(Courbe(9, 1));
    fig->Append(Courbe(10, 2));
    g->Append(fig);
    auto o = std::make_shared<Object2D>();
    Communes(*o, 11);
    g->Append(o);
    auto inner = std::make_shared<Group2D>();
    Communes(*inner, 12);   // not stored: a group keeps nothing of its own properties
    auto r2 = std::make_shared<RectShape>();
    Communes(*r2, 13); r2->Width = 1; r2->Height = 2;
    inner->Append(r2);
    auto inner2 = std::make_shared<Group2D>();
    inner2->Append(Courbe(14, 1));
    inner->Append(inner2);
    inner->Append(std::make_shared<Group2D>());
    g->Append(inner);
    auto pix = std::make_shared<PixmapShape>(Image(3, 2, 1));
    Communes(*pix, 15);
    g->Append(pix);
    g->Append(std::make_shared<Group2D>());
    return g;
}

} // namespace fluxtest
