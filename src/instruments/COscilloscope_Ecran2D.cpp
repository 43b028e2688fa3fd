// The oscilloscope's coordinate readouts, its screen as a document element, and its
// preferences.
#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "documents/CElement2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "instruments/COscilloscope.h"
#include "instruments/IConteneurOscilloscope.h"
#include "platform/Picture.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// The value text with its first TAB turned into one blank.
std::string Valeur(double v, int32_t chiffres, int32_t grandeur) {
    std::string t = ModuleExpAlg::gConvertirValeurEnPropriete(v, chiffres, static_cast<CodeGrandeur>(grandeur), "");
    const auto tab = t.find(ConstantesApp::gTAB);
    // The separator is replaced over its whole length, so the value and its unit stay on one line
    // with a single blank between them.
    if (tab != std::string::npos) t.replace(tab, ConstantesApp::gTAB.size(), " ");
    return t;
}

// A copy of the group whose own offsets are carried by its items: a document element's
// record keeps the places of the shapes, not the offsets of the groups.
platform::Group2DPtr SansDecalage(const platform::Group2D& g, double dx, double dy) {
    auto r = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    // Offsets add up on the way down, and the new groups are given none of their own: a shape at x
    // = 2 in a subgroup at 5 inside a group at 10 ends at 17.
    const double x = dx + g.X(), y = dy + g.Y();
    for (int i = 0; i < g.Count(); ++i) {
        auto item = g.Item(i);
        if (!item) continue;
        if (auto sous = std::dynamic_pointer_cast<platform::Group2D>(item)) {
            r->Append(SansDecalage(*sous, x, y));
            continue;
        }
        // The shape is cloned before it is moved, because the original still belongs to the live
        // screen or to the panel's cursors.
        auto c = item->Clone();
        c->SetX(c->X() + x);
        c->SetY(c->Y() + y);
        r->Append(c);
    }
    return r;
}

} // namespace

// With ecart false, x and y are picture pixels and are first taken relative to the origin; with
// ecart true they are already a difference between two points, so the origin must not be
// subtracted.
std::string COscilloscope::TexteCoordonnees(int32_t x, int32_t y, bool ecart) const {
    if (!ecran) return "";
    int32_t dx = x, dy = y;
    if (!ecart) {
        dx = x - ecran->hOrigine;
        dy = y - ecran->vOrigine;
    }
    // Pixels grow downwards while voltages and currents grow upwards.
    dy = -dy;
    bool tension = false, intensite = false;
    for (int32_t k = 1; k <= kNombreVoies; ++k)
        if (auto o = oscillogrammes.Oscillogramme(voie[static_cast<size_t>(k)])) (o->EstUneTension() ? tension : intensite) = true;
    // With no trace on a channel, the vertical reading falls back to a voltage, so the text has at
    // least one vertical value.
    if (!tension && !intensite) tension = true;
    const std::string p = ecart ? "d" : "";
    const int32_t n = App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
    // The scales are in pixels per unit, hence the division: 100 pixels at 50000 pixels per second
    // read as 0.002 s.
    std::string texte = p + "t = " + Valeur(dx / ecran->GetEchelleTemps(), n, 24);
    if (tension) texte += "   " + p + "u = " + Valeur(dy / ecran->GetEchelleTension(), n, 4);
    if (intensite) texte += "   " + p + "i = " + Valeur(dy / ecran->GetEchelleIntensite(), n, 1);
    return texte;
}

std::shared_ptr<CElement2D> COscilloscope::Element2DEcran() {
    if (!ecran) return nullptr;
    const int32_t i = ecran->hOrigine, j = ecran->vOrigine;
    auto cadre = ecran->CadreEcran();
    cadre->Gonfler(5);
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    // The screen's group is already relative to the origin, so only its own offsets are folded in.
    // A cursor at picture x = 150 with the origin at 100 needs the extra shift and ends at 50.
    g->Append(SansDecalage(*ecran->ecran2D, 0, 0));
    if (auto* p = Panneau()) {
        // The cursors, in picture pixels, moved into the screen's origin-relative ones.
        if (auto curseurs = p->Rep2DCurseurs()) g->Append(SansDecalage(*curseurs, -i, -j));
    }
    auto e = std::make_shared<CElement2D>(g, *cadre);
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    return e;
}

std::string COscilloscope::DonneesElement2DEcran() {
    auto e = Element2DEcran();
    if (!e) return "";
    auto s = std::make_shared<CObjectStream>();
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    s->WriteObject(e.get());
    s->Close();
    // The error state is read after Close, so a failure while closing also gives the empty string.
    return s->AnErrorOccurred() ? std::string() : s->GetStreamText();
}

std::shared_ptr<platform::Picture> COscilloscope::ImageEcran() {
    // The element is rebuilt at each call, so this picture includes the panel's cursors as they
    // stand now.
    auto e = Element2DEcran();
    return e ? e->ImageBitMap() : nullptr;
}

void COscilloscope::AppliquerPreference(const std::string& cle) {
    if (!ecran) return;
    ecran->AppliquerPreference(cle);
    // The picture is redrawn before the panel is told, so that the panel finds the new one.
    DessinerImageEcran();
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->EcranModifie(nullptr); });
}
