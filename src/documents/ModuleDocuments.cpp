#include "documents/ModuleDocuments.h"

#include <cmath>

#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CGroupeElements2D.h"
#include "documents/CPageDoc2D.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"

namespace ModuleDocuments {

void EnregistrerClasses(CObjectCreator& createur) {
    createur.Enregistrer("CDocument2D", [](CObjectStream* s) { return std::make_shared<CDocument2D>(s); });
    createur.Enregistrer("CPageDoc2D", [](CObjectStream* s) { return std::make_shared<CPageDoc2D>(s); });
    createur.Enregistrer("CElement2D", [](CObjectStream* s) { return std::make_shared<CElement2D>(s); });
    createur.Enregistrer("CElementTexte2D", [](CObjectStream* s) { return std::make_shared<CElementTexte2D>(s); });
    createur.Enregistrer("CFormatTexte", [](CObjectStream* s) { return std::make_shared<CFormatTexte>(s); });
    createur.Enregistrer("CGroupeElements2D",
                         [](CObjectStream* s) { return std::make_shared<CGroupeElements2D>(s); });
}

// ---- readers ----

std::shared_ptr<CDocument2D> LireDocument(CObjectStream& stream) {
    auto d = stream.ReadObjectAs<CDocument2D>("CDocument2D");
    return stream.AnErrorOccurred() ? nullptr : d;
}

std::shared_ptr<CGroupeElements2D> LireGroupe(CObjectStream& stream) {
    auto g = stream.ReadObjectAs<CGroupeElements2D>("CGroupeElements2D");
    return stream.AnErrorOccurred() ? nullptr : g;
}

std::shared_ptr<CElement2D> LireElement(CObjectStream& stream) {
    auto e = std::dynamic_pointer_cast<CElement2D>(stream.ReadObjectOf({"CElement2D", "CElementTexte2D"}));
    return stream.AnErrorOccurred() ? nullptr : e;
}

namespace {
// One record read from a whole text: anything left after it is damage too.
template <typename T, typename Lire>
std::shared_ptr<T> LireTout(const std::string& texte, Lire lire) {
    CObjectStream stream(texte);
    std::shared_ptr<T> r = lire(stream);
    if (r && stream.BytesLeft() != 0) return nullptr;
    return r;
}
} // namespace

std::shared_ptr<CDocument2D> LireDocument(const std::string& texte) {
    return LireTout<CDocument2D>(texte, [](CObjectStream& s) { return LireDocument(s); });
}

std::shared_ptr<CGroupeElements2D> LireGroupe(const std::string& texte) {
    return LireTout<CGroupeElements2D>(texte, [](CObjectStream& s) { return LireGroupe(s); });
}

std::shared_ptr<CElement2D> LireElement(const std::string& texte) {
    return LireTout<CElement2D>(texte, [](CObjectStream& s) { return LireElement(s); });
}

// ---- flattened pictures ----

namespace {

// A similarity of the plane: p -> (tx, ty) + echelle * rotation(angle) * p, the angle
// turning clockwise on the screen as the shapes' own rotation does.
struct Placement {
    double tx = 0.0, ty = 0.0, echelle = 1.0, angle = 0.0;

    void Appliquer(double x, double y, double& rx, double& ry) const {
        const double c = std::cos(angle), s = std::sin(angle);
        rx = tx + echelle * (c * x - s * y);
        ry = ty + echelle * (s * x + c * y);
    }
    // This placement followed by the frame of a group placed at (x, y), scaled and turned.
    Placement Compose(const platform::Object2D& g) const {
        Placement r;
        Appliquer(g.X(), g.Y(), r.tx, r.ty);
        r.echelle = echelle * g.Scale;
        r.angle = angle + g.Rotation;
        return r;
    }
};

void AplatirDans(const platform::Group2D& source, const Placement& p, platform::Group2D& cible, int profondeur) {
    for (int i = 0; i < source.Count(); ++i) {
        platform::Object2DPtr item = source.Item(i);
        if (!item) continue;
        auto g = std::dynamic_pointer_cast<platform::Group2D>(item);
        // Groups nested deeper than a record may hold are left as they are: writing
        // them fails, as it must.
        if (g && profondeur >= CObjectStream::kProfondeurMax) {
            cible.Append(item);
            continue;
        }
        if (g) {
            auto copie = std::make_shared<platform::Group2D>();
            CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
            AplatirDans(*g, p.Compose(*g), *copie, profondeur + 1);
            cible.Append(copie);
            continue;
        }
        // A shape turns and scales about its own position: its position goes through the
        // placement, and its own scale and rotation take the placement's on top.
        platform::Object2DPtr copie = item->Clone();
        double x = 0.0, y = 0.0;
        p.Appliquer(item->X(), item->Y(), x, y);
        copie->SetX(x);
        copie->SetY(y);
        copie->Scale = item->Scale * p.echelle;
        copie->Rotation = item->Rotation + p.angle;
        cible.Append(copie);
    }
}

} // namespace

std::shared_ptr<platform::Group2D> CopieAplatie(const platform::Group2D& source) {
    auto copie = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    AplatirDans(source, Placement().Compose(source), *copie, 1);
    return copie;
}

} // namespace ModuleDocuments
