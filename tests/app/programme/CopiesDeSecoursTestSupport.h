#pragma once
// What the tests of the recovery copies share: a file's bytes, the preferences folder
// of the copies for the life of an object, the message boxes answered through a click
// on one of their buttons, and two circuits with their readings.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/DessinCircuit.h"
#include "algebra/CLitteral.h"
#include "app/ModuleCopiesDeSecours.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"

namespace copies_test {

namespace fs = std::filesystem;

inline std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The preferences folder of the last resort, for the life of the object.
class PreferencesDans {
public:
    explicit PreferencesDans(const fs::path& dossier) {
        if (const char* v = std::getenv("XDG_CONFIG_HOME")) avant_ = v;
        fs::create_directories(dossier);
        setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
        ModuleCopiesDeSecours::Installer();
    }
    ~PreferencesDans() {
        setenv("XDG_CONFIG_HOME", avant_.c_str(), 1);
        ModuleCopiesDeSecours::Installer();
    }

private:
    std::string avant_;
};

// Answers the message boxes that `reponse` chooses a button of (nullptr: not this
// one), each once, through a click on the button; the texts of those answered.
class Repondeur : public QObject {
public:
    explicit Repondeur(std::function<QAbstractButton*(QMessageBox&)> reponse) : reponse_(std::move(reponse)) {
        startTimer(10);
    }
    std::vector<std::string> textes;
    std::function<void(QMessageBox&)> avant;

protected:
    void timerEvent(QTimerEvent*) override {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr || !boite->isVisible() || boite->property("repondue").toBool()) return;
        QAbstractButton* bouton = reponse_(*boite);
        if (bouton == nullptr) return;
        boite->setProperty("repondue", true);
        textes.push_back(boite->text().toStdString());
        if (avant) avant(*boite);
        QTest::mouseClick(bouton, Qt::LeftButton);
    }

private:
    std::function<QAbstractButton*(QMessageBox&)> reponse_;
};

inline QAbstractButton* BoutonNomme(QMessageBox& boite, const char* texte) {
    for (QAbstractButton* b : boite.buttons())
        if (b->text() == texte) return b;
    return nullptr;
}

// A circuit drawn into the document: its voltmeter, and what it reads by an
// independent reckoning of its values.
struct Circuit {
    std::shared_ptr<CBloc> voltmetre;
    double lecture = 0;
};

// The divider: 12 V over 1 kOhm and 3 kOhm, read across the 3 kOhm (solved inline).
inline Circuit DessinerDiviseur(CSchema& schema) {
    dessin_test::Dessin d(schema);
    auto e = d.Dipole("CSourceTension", 0, 1);
    auto r1 = d.Dipole("CResistance", 1, 2);
    auto r2 = d.Dipole("CResistance", 2, 0);
    auto u = d.Dipole("CVoltmetre", 2, 0);
    d.Masse(0);
    d.Construire();
    e->GetLitteral()->valeur = 12;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 3000;
    return {u, 12.0 * 3000 / (1000 + 3000)};
}

// A ladder of three rungs, every resistor 1 kOhm, fed by 12 V and read across its last
// rung (solved on the resolution thread: its meshes and resistors are enough).
inline Circuit DessinerEchelle(CSchema& schema) {
    dessin_test::Dessin d(schema);
    auto e = d.Dipole("CSourceTension", 0, 1);
    std::vector<std::shared_ptr<CBloc>> r = {d.Dipole("CResistance", 1, 2), d.Dipole("CResistance", 2, 0),
                                             d.Dipole("CResistance", 2, 3), d.Dipole("CResistance", 3, 0),
                                             d.Dipole("CResistance", 3, 4), d.Dipole("CResistance", 4, 0)};
    auto u = d.Dipole("CVoltmetre", 4, 0);
    d.Masse(0);
    d.Construire();
    e->GetLitteral()->valeur = 12;
    for (auto& b : r) b->GetLitteral()->valeur = 1000;
    // From the far end: the last rung (2 k) across the third resistor, in series with
    // one, across the second, in series with the first; each node then divides.
    const double r1 = 1000;
    const double bout = 2 * r1;
    const double milieu = r1 * bout / (r1 + bout) + r1;
    const double tete = r1 * milieu / (r1 + milieu);
    const double v2 = 12.0 * tete / (tete + r1);
    const double v3 = v2 * (r1 * bout / (r1 + bout)) / milieu;
    return {u, v3 / 2};
}

} // namespace copies_test
