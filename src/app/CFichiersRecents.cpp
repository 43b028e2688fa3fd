/*
 * Holds the list in memory as absolute paths. The preferences are rewritten only by the
 * constructor; later additions reach them when the caller stores CheminsAccesValides, as CMarquot
 * does when its window closes. Existence is tested again at each addition and menu build, so a
 * file deleted meanwhile drops out.
 */
#include "app/CFichiersRecents.h"

#include <QFileInfo>
#include <QMenu>

#include "app/CMarquot.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// Entries are compared as this text; links are not resolved, so one file reached by two paths can
// be listed twice.
std::string Absolu(const std::string& chemin) {
    return QFileInfo(QString::fromStdString(chemin)).absoluteFilePath().toStdString();
}

} // namespace

CFichiersRecents::CFichiersRecents(const std::string& ext, int32_t id) : extension(ext), idPilote(id) {
    if (App::preferences == nullptr) return;
    for (const auto& c : App::preferences->GetCheminsAccesFichiersRecents()) {
        // Only kept paths count towards the limit, not the rejected ones.
        if (static_cast<int>(fichiers.size()) >= kNombreMax) break;
        if (platform::FichierExiste(c) && platform::TexteEgal(QFileInfo(QString::fromStdString(c)).suffix().toStdString(), extension))
            fichiers.push_back(Absolu(c));
    }
    App::preferences->SetCheminsAccesFichiersRecents(fichiers);
}

void CFichiersRecents::Actualiser() {
    std::vector<std::string> restants;
    for (const auto& f : fichiers)
        if (platform::FichierExiste(f)) restants.push_back(f);
    fichiers = restants;
}

void CFichiersRecents::AjouterFichier(const std::string& chemin) {
    if (!platform::FichierExiste(chemin)) return;
    if (!platform::TexteEgal(QFileInfo(QString::fromStdString(chemin)).suffix().toStdString(), extension)) return;
    const std::string a = Absolu(chemin);
    std::vector<std::string> nouveaux{a};
    // With ten entries, a new file pushes out the tenth; adding the third again moves it to the
    // head and loses none.
    for (const auto& f : fichiers)
        if (f != a && static_cast<int>(nouveaux.size()) < kNombreMax) nouveaux.push_back(f);
    fichiers = nouveaux;
    Actualiser();
}

std::vector<std::string> CFichiersRecents::CheminsAccesValides() const {
    std::vector<std::string> r;
    for (const auto& f : fichiers)
        if (platform::FichierExiste(f)) r.push_back(f);
    return r;
}

bool CFichiersRecents::ConstruireMenuFichierRecent(QMenu* menu) {
    Actualiser();
    if (menu == nullptr) return !fichiers.empty();
    menu->clear();
    for (const auto& f : fichiers) {
        QAction* a = menu->addAction(QFileInfo(QString::fromStdString(f)).fileName());
        const int32_t id = idPilote;
        const std::string chemin = f;
        // Captures the ID rather than a controller pointer: GetPilote returns null unless the
        // active controller has that ID, and the click then does nothing.
        QObject::connect(a, &QAction::triggered, a, [id, chemin] {
            if (CMarquot* p = CMarquot::GetPilote(id)) p->OuvrirRecentAvecQuestion(chemin);
        });
    }
    return !fichiers.empty();
}
