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
        ancien_ = App::createurObjet;
        auto c = std::make_shared<CObjectCreator>();
        Enregistre<Position>(*c, "CPosition");
        Enregistre<Vide>(*c, "CAngle");
        Enregistre<Litteral>(*c, "CLitteral");
        Enregistre<LitteralComplexe>(*c, "CLitteralComplexe");
        Enregistre<Conteneur>(*c, "CRectangle");
        App::createurObjet = c;
    }
    void TearDown() override { App::createurObjet = ancien_; }

    int objetsCrees_ = 0;

private:
    template <typename T>
    void Enregistre(CObjectCreator& c, const std::string& nom) {
        ASSERT_TRUE(c.Enregistrer(nom, [this](CObjectStream* s) {
            ++objetsCrees_;
            return std::make_shared<T>(s);
        }));
    }
    std::shared_ptr<CObjectCreator> ancien_;
};

} // namespace fluxtest
