// Seeded damage of a report holding the elements other windows put into reports: a
// formula, a graph (axes with their graduations, a grid, a curve) and an oscilloscope
// screen with a trace, besides a text. What the report reader accepts holds finite
// frames and drawings and writes, reads and writes again to the same bytes; nothing
// reaches an internal check.
#include <gtest/gtest.h>

#include <cmath>

#include "OscilloscopeTestSupport.h"
#include "common/MutationsFlux.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/ModuleDocuments.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "graphs/CAxeHorizontal.h"
#include "graphs/CAxeVertical.h"
#include "instruments/CEcranOscilloscope.h"
#include "instruments/COscillogramme2D.h"
#include "platform/CurveShape.h"

namespace {

// Writes the object into a new stream and closes it before taking the text. The test uses it for
// the sound report, the witness and each damaged report that was read, so equal strings mean equal
// saved forms.
std::string Enregistrement(const IStreamObject& o) {
    CObjectStream s;
    s.WriteObject(&o);
    s.Close();
    return s.GetStreamText();
}

// Builds one element of each drawn kind on top of the oscilloscope fixture. Each builder returns a
// new element wrapping its own drawing, so a test can place them independently in a document.
class RapportElementsFuzz : public oscillo_test::OscilloscopeTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it registers the document classes and initialises the graph
        // and colour modules that the builders and the reader rely on.
        OscilloscopeTest::SetUp();
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }

    std::shared_ptr<CElement2D> Formule() {
        CCreateurFormule2D c;
        return c.ElementFormule2D("H = a/(b+c)");
    }
    // Two graduated axes, their grid and a curve across them, as a graph draws them.
    std::shared_ptr<CElement2D> Graphe() {
        CAxeHorizontal x(400);
        x.ChangementDefinition("R1", 3, "\xCE\xA9");
        x.ChangementLimites(100, 30000);
        CAxeVertical y(300);
        y.ChangementDefinition("U1", 1, "V");
        // The range runs through zero, so this axis covers negative as well as positive values.
        y.ChangementLimites(-0.2, 1);
        auto g = std::make_shared<platform::Group2D>();
        g->Append(x.TraitsDeQuadrillage(0, 300, platform::Color(200, 200, 200)));
        g->Append(x.axe2D);
        g->Append(y.axe2D);
        auto courbe = std::make_shared<platform::CurveShape>();
        courbe->SetX(0);
        courbe->SetY(0);
        // The curve ends at x = 400, the length given to the horizontal axis, and at y = -250, on
        // the negative side where the frame below has most of its height.
        courbe->X2 = 400;
        courbe->Y2 = -250;
        g->Append(courbe);
        return std::make_shared<CElement2D>(g, CCadre(-40, -320, 480, 360));
    }
    // The oscilloscope screen with one sinusoidal trace.
    std::shared_ptr<CElement2D> Ecran() {
        auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
        std::vector<double> t, y;
        // The 41 samples are 0.5 ms apart: k = 40 gives t = 0.02 s, exactly one period at 50 Hz.
        // The sine stays between -1 and 1, the two values passed after the samples.
        for (int k = 0; k <= 40; ++k) {
            t.push_back(k * 0.0005);
            y.push_back(std::sin(2 * 3.14159265358979 * 50 * k * 0.0005));
        }
        e->AjouterOscillogramme2D(std::make_shared<COscillogramme2D>(4, t, y, -1, 1, 10000, 40, platform::Color(200, 0, 0)));
        return std::make_shared<CElement2D>(e->ecran2D, CCadre(-10, -110, 280, 220));
    }
};

// A fatal assertion here only leaves this function, and the caller goes on.
void Verifier(const CDocument2D& d) {
    const CGroupeElements2D& elements = d.Elements();
    // Elements are numbered from 1, so the loop includes Count().
    for (int n = 1; n <= elements.Count(); ++n) {
        auto e = elements.ElementNumero(n);
        ASSERT_NE(e, nullptr);
        // isfinite rejects NaN as well as both infinities.
        for (double v : {e->Gauche(), e->Haut(), e->Largeur(), e->Hauteur(), e->GetEchelle()})
            EXPECT_TRUE(std::isfinite(v)) << e->GetClassID();
        EXPECT_TRUE(testsupport::FormeFinie(*e->GetRep2D())) << e->GetClassID();
    }
}

} // namespace

TEST_F(RapportElementsFuzz, DamagedReportsWithFormulaGraphAndOscilloscopeElements) {
    CDocument2D d(600, 800);
    d.NouvellePage(2);
    auto formule = Formule();
    ASSERT_NE(formule, nullptr);
    CPoint p1(40, 40), p2(60, 200), p3(80, 100);
    ASSERT_TRUE(d.AjouterElement(formule, p1, 1));
    ASSERT_TRUE(d.AjouterElement(Graphe(), p2, 1));
    ASSERT_TRUE(d.AjouterElement(Ecran(), p3, 2));
    d.AjouterElementTexte(std::make_shared<CElementTexte2D>("Notes", std::vector<CLigneTexte>{}, nullptr,
                                                            CCadre(20, 600, 200, 30)),
                          2);
    // The undamaged report must first read back and give the same bytes. Otherwise a difference
    // found later could not be put down to the damage.
    const std::string sain = Enregistrement(d);
    auto temoin = ModuleDocuments::LireDocument(sain);
    ASSERT_NE(temoin, nullptr);
    ASSERT_EQ(Enregistrement(*temoin), sain);
    Verifier(*temoin);

    // The fixed seed, 51, makes a failing run repeatable.
    testsupport::Mutateur m(51, {"Shape", "Group2D", "CCadre", "CPageDoc2D", "CElement2D", "CElementTexte2D"});
    // The lambdas' own d hides the outer document, so writing and checking work on the report just
    // read, not on the one built above.
    testsupport::EssaisAbimes(
        sain, 10000, m,
        testsupport::LectureEcriture<std::shared_ptr<CDocument2D>>{
            .lire = [](const std::string& t) { return ModuleDocuments::LireDocument(t); },
            .ecrire = [](const std::shared_ptr<CDocument2D>& d) { return Enregistrement(*d); },
            .verifier = [](const std::shared_ptr<CDocument2D>& d) { Verifier(*d); }});
}
