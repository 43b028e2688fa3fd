// The preferences file damaged many ways (lines cut, repeated, dropped, values out of
// range or of the wrong kind, bytes flipped): it is always read, every value in force
// is one the program can use, and the file written back is read and written again to
// the same bytes.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/MutationsFlux.h"
#include "core/CPreferencesZandrup.h"
#include "platform/Texte.h"

namespace {

const char* const kNom = "Zandrup 2.5";

const char* const kSain =
    "normeSchema:normeEU\n"
    "quadrillageSchema:true\n"
    "couleurQuadrillageSchema:12,34,56\n"
    "representationMesure:Fleche\n"
    "nombreChiffresSignificatifs:5\n"
    "quadrillageGraphe:false\n"
    "couleurQuadrillageGraphe:1,2,3\n"
    "dessinerBornesComposants:false\n"
    "anglesAffichesEnDegre:false\n"
    "quadrillageOscillo:false\n"
    "couleurQuadrillageOscillo:200,100,0\n"
    "couleurFondOscillo:255,255,254\n"
    "fichierRecent:/home/u/a.zqn\n"
    "fichierRecent:/home/u/b:c.zqk\n";

// Values put in place of a field: out of range, of the wrong kind, empty, huge.
const char* const kValeursAbimees[] = {"", "-1", "nan", "inf", "1e999", "99999999999999999999", "256,0,0",
                                       "-5,-5,-5", "1,2", "1,2,3,4", ",,", "normeXX", "true:false", "\xFF\xFE",
                                       "2147483648", "7"};

class PreferencesFuzz : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Fichier() const { return dir.path().toStdString() + "/Zandrup 2.5 Prefs"; }
    std::string Lire() const {
        std::ifstream f(Fichier(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    void Ecrire(const std::string& contenu) const {
        std::ofstream f(Fichier(), std::ios::binary | std::ios::trunc);
        f << contenu;
    }
    // Reads the file as the application does at start-up, checks the values in force
    // and gives the lines it would write back. The file is removed before the object
    // goes (a removed file is not recreated), which spares a disk write per case.
    std::vector<std::string> LireEtVerifier(const std::string& contenu) {
        Ecrire(contenu);
        CPreferencesZandrup p(kNom, dir.path().toStdString());
        std::filesystem::remove(Fichier());
        // (Any standard but "normeEU" draws the US symbols: that value is kept as read.)
        EXPECT_TRUE(platform::TexteEgal(p.representationMesure(), "Appareil") ||
                    platform::TexteEgal(p.representationMesure(), "Fleche"))
            << p.representationMesure();
        EXPECT_GE(p.nombreChiffresSignificatifs(), 3);
        EXPECT_LE(p.nombreChiffresSignificatifs(), 6);
        for (const auto& chemin : p.GetCheminsAccesFichiersRecents()) {
            EXPECT_EQ(chemin.find('\n'), std::string::npos);
            EXPECT_EQ(chemin.find('\r'), std::string::npos);
        }
        const auto lignes = p.LignesFichier();
        for (const auto& l : lignes) {
            EXPECT_EQ(l.find('\n'), std::string::npos);
            EXPECT_EQ(l.find('\r'), std::string::npos);
        }
        return lignes;
    }
};

// One damage of the file text: a line's value replaced, a line repeated or dropped, a
// byte flipped or forced to an extreme, the text cut.
std::string Abimer(const std::string& sain, testsupport::Hasard& h) {
    std::vector<std::string> lignes;
    for (size_t d = 0, f; d < sain.size(); d = f + 1) {
        f = sain.find('\n', d);
        if (f == std::string::npos) f = sain.size();
        lignes.push_back(sain.substr(d, f - d));
    }
    const int n = 1 + static_cast<int>(h.Sous(3));
    for (int k = 0; k < n && !lignes.empty(); ++k) {
        const size_t i = h.Sous(lignes.size());
        switch (h.Sous(5)) {
        case 0: {
            const size_t deuxPoints = lignes[i].find(':');
            lignes[i] = lignes[i].substr(0, deuxPoints == std::string::npos ? 0 : deuxPoints + 1) +
                        kValeursAbimees[h.Sous(std::size(kValeursAbimees))];
            break;
        }
        case 1: lignes.insert(lignes.begin() + static_cast<long>(h.Sous(lignes.size() + 1)), lignes[i]); break;
        case 2: lignes.erase(lignes.begin() + static_cast<long>(i)); break;
        case 3:
            if (!lignes[i].empty()) {
                auto& c = lignes[i][h.Sous(lignes[i].size())];
                c = static_cast<char>(h.Sous(2) ? c ^ (1 << h.Sous(8)) : "\0\r\xFF:,"[h.Sous(5)]);
            }
            break;
        default: lignes[i] = lignes[i].substr(0, h.Sous(lignes[i].size() + 1)); break;
        }
    }
    std::string t;
    for (const auto& l : lignes) t += l + "\n";
    if (h.Sous(6) == 0) t.resize(h.Sous(t.size() + 1));
    return t;
}

} // namespace

TEST_F(PreferencesFuzz, DamagedFilesAreReadToUsableValuesAndWrittenBackStably) {
    testsupport::Hasard h(20261218);
    // The lines in force, one text: a line holds no line end (checked as it is read).
    const auto lire = [&](const std::string& contenu) {
        std::string texte;
        for (const auto& l : LireEtVerifier(contenu)) texte += l + "\n";
        return std::optional<std::string>(texte);
    };
    testsupport::EssaisAbimes(kSain, 1500, [&](const std::string& sain) { return Abimer(sain, h); },
                              testsupport::LectureEcriture<std::optional<std::string>>{
                                  .lire = lire,
                                  .ecrire = [](const std::optional<std::string>& texte) { return *texte; },
                                  .tracerCopie = true});
}
