/*
 * Stores the points of one curve piece and turns them into line segments. Points are appended
 * first, then ConstruireRepresentation2D makes the group, and ChangementEchelles may refill it
 * later because it relies on that group existing. The conversions rewrite only the stored numbers,
 * so the drawn segments stay as they were until the next refill.
 */
#include "graphs/CSerie.h"

#include "core/CAssertion.h"
#include "graphs/CPointCourbe.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"

CSerie::CSerie(int32_t ref, int32_t numero) : numeroCourbe(numero), reference(ref) {}

double CSerie::DerniereValeurParametre() const { return p.empty() ? 0.0 : p.back(); }

void CSerie::AjouterPoint(const CPointCourbe& point) {
    p.push_back(point.p);
    x.push_back(point.x);
    y.push_back(point.y);
}

int32_t CSerie::NombreDePoints() const { return static_cast<int32_t>(p.size()); }

int32_t CSerie::GetReference() const { return reference; }

double CSerie::DerniereValeurX() const { return p.empty() ? 0.0 : x[p.size() - 1]; }

void CSerie::ConstruireRepresentation2D(double echelleX, double echelleY, platform::Color couleur) {
    serie2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(serie2D, CodeAssertion::kCreation);
    CAssertion::CodeCorrect(NombreDePoints() - 1 > 0, "0109061");
    Remplir(echelleX, echelleY, couleur);
}

// Refills the same group object, so a holder of serie2D sees the new segments without fetching the
// pointer again.
void CSerie::ChangementEchelles(double echelleX, double echelleY, platform::Color couleur) {
    CAssertion::ObjetExistant(serie2D, CodeAssertion::kCreation);
    while (serie2D->Count() > 0) {
        serie2D->Remove(0);
        platform::Cede();
    }
    Remplir(echelleX, echelleY, couleur);
}

void CSerie::Remplir(double echelleX, double echelleY, platform::Color couleur) {
    if (p.empty()) return;
    // Each later segment starts where the previous one ended, so n points give n - 1 segments.
    // With scales 10 and 5, the points (2, 1) and (3, 4) give one from (20, -5) to (30, -20).
    double sx = x[0] * echelleX, sy = -y[0] * echelleY;
    for (size_t i = 1; i < p.size(); ++i) {
        auto c = std::make_shared<platform::CurveShape>();
        CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
        c->SetX(sx);
        c->SetY(sy);
        c->X2 = x[i] * echelleX;
        c->Y2 = -y[i] * echelleY;
        c->BorderColor = couleur;
        serie2D->Append(c);
        sx = c->X2;
        sy = c->Y2;
        platform::Cede();
    }
}

void CSerie::Convertir(std::vector<double>& v, double facteur) {
    if (facteur == 1.0) return;
    for (auto& e : v) {
        e *= facteur;
        platform::Cede();
    }
}

void CSerie::ConversionX(double facteur) { Convertir(x, facteur); }
void CSerie::ConversionY(double facteur) { Convertir(y, facteur); }
void CSerie::ConversionP(double facteur) { Convertir(p, facteur); }
