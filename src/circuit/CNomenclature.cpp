/*
 * Keeps three records in step: the text lines, the line index of each listed element by ID, and
 * the index where the block of each class starts. Ajouter and Retirer first shift the indexes and
 * starts that lie after the changed line, then change the line list itself. Modifier and
 * MiseAJourComplete rewrite texts in place and move nothing. The first two tab-separated fields of
 * a line are read back as the element's ID and class, so the text of a line also serves as its
 * key. TestConformite checks the records against each other and against the group.
 */
#include "circuit/CNomenclature.h"

#include "circuit/CElementSchema.h"
#include "circuit/CGroupe.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

CNomenclature::CNomenclature() {
    nbClassID = 15;
    Initialisation(kOrdreClassesNomenclature);
}

// The order text must hold exactly nbClassID names, so a constructor sets that count before it
// calls this. The lines themselves are not cleared here.
void CNomenclature::Initialisation(const std::string& ordre) {
    ordreClassID.Clear();
    // The added comma puts an empty text at index 0, so ranks run from 1: "A,B" splits into "",
    // "A", "B" and B has rank 2.
    listeClassID = platform::Split("," + ordre, ",");
    CAssertion::CodeCorrect(static_cast<int32_t>(listeClassID.size()) - 1 == nbClassID, CodeAssertion::kPrecondition);
    for (int32_t k = 1; k <= nbClassID; ++k) ordreClassID.SetValue(listeClassID[static_cast<size_t>(k)], k);
    // A name given twice would fill a single key and leave the count short.
    CAssertion::CodeCorrect(ordreClassID.Count() == nbClassID, CodeAssertion::kPrecondition);
    positionClassID.Clear();
    for (int32_t k = 1; k <= nbClassID; ++k) {
        positionClassID.SetValue(listeClassID[static_cast<size_t>(k)], 0);
        platform::Cede();
    }
    CAssertion::CodeCorrect(positionClassID.Count() == nbClassID, CodeAssertion::kPrecondition);
    indexIDElement.Clear();
}

int32_t CNomenclature::IDDeLigne(const std::string& ligne) {
    return static_cast<int32_t>(platform::Val(platform::Split(ligne, ConstantesApp::gTAB)[0]));
}

std::string CNomenclature::ClasseDeLigne(const std::string& ligne) {
    auto champs = platform::Split(ligne, ConstantesApp::gTAB);
    return champs.size() > 1 ? champs[1] : std::string();
}

void CNomenclature::Reset() {
    nomenclatureElement.clear();
    for (int32_t k = 1; k <= nbClassID; ++k) positionClassID.SetValue(listeClassID[static_cast<size_t>(k)], 0);
    indexIDElement.Clear();
}

void CNomenclature::Ajouter(const CElementSchema& e) {
    const std::string c = e.GetClassID();
    if (!ordreClassID.HasKey(c)) return;
    const int32_t id = e.ID();
    // An element already listed keeps its place and only has its text renewed, so adding it twice
    // never makes two lines.
    if (indexIDElement.HasKey(id)) {
        nomenclatureElement[static_cast<size_t>(indexIDElement.Value(id))] = e.Nomenclature();
        return;
    }
    const int32_t r = ordreClassID.Value(c);
    const int32_t u = static_cast<int32_t>(nomenclatureElement.size()) - 1;
    // The last class has no following class whose start would mark the end of its block; its line
    // goes to the very end, and no index or start moves.
    if (r == nbClassID) {
        nomenclatureElement.push_back(e.Nomenclature());
        indexIDElement.SetValue(id, u + 1);
        return;
    }
    CAssertion::CodeCorrect(r + 1 < static_cast<int32_t>(listeClassID.size()), CodeAssertion::kPrecondition);
    // The start of the next class is the end of this one, even when either class is empty. With
    // lines R5, R8, D9 (two resistors, then a diode), a new resistor has rank 1 and CPotentiometre
    // starts at 2, so p = 2: D9 moves from index 2 to 3 and the new line takes index 2.
    const int32_t p = positionClassID.Value(listeClassID[static_cast<size_t>(r + 1)]);
    CAssertion::CodeCorrect(p <= u + 1, "1211053");
    // Must run before the insertion, while the lines from p to u are still exactly those that will
    // move down.
    for (int32_t k = p; k <= u; ++k) {
        const int32_t idLigne = IDDeLigne(nomenclatureElement[static_cast<size_t>(k)]);
        CAssertion::CodeCorrect(indexIDElement.HasKey(idLigne), CodeAssertion::kPrecondition);
        indexIDElement.SetValue(idLigne, indexIDElement.Value(idLigne) + 1);
        platform::Cede();
    }
    // The start of the element's own class stays; those of all later classes move, empty classes
    // included, so that they still mark the right insertion point.
    for (int32_t j = r + 1; j <= nbClassID; ++j) {
        const std::string& nom = listeClassID[static_cast<size_t>(j)];
        positionClassID.SetValue(nom, positionClassID.Value(nom) + 1);
    }
    nomenclatureElement.insert(nomenclatureElement.begin() + p, e.Nomenclature());
    indexIDElement.SetValue(id, p);
}

void CNomenclature::Retirer(const CElementSchema& e) {
    const std::string c = e.GetClassID();
    const int32_t id = e.ID();
    if (!ordreClassID.HasKey(c) || !indexIDElement.HasKey(id)) return;
    const int32_t i = indexIDElement.Value(id);
    const int32_t r = ordreClassID.Value(c);
    CAssertion::CodeCorrect(r < static_cast<int32_t>(listeClassID.size()), CodeAssertion::kPrecondition);
    const int32_t u = static_cast<int32_t>(nomenclatureElement.size()) - 1;
    CAssertion::CodeCorrect(i <= u, "1311051");
    // The mirror of the shift in Ajouter: lines after the removed one move up by one, and their
    // IDs are read before the erase.
    for (int32_t k = i + 1; k <= u; ++k) {
        const int32_t idLigne = IDDeLigne(nomenclatureElement[static_cast<size_t>(k)]);
        CAssertion::CodeCorrect(indexIDElement.HasKey(idLigne), CodeAssertion::kPrecondition);
        indexIDElement.SetValue(idLigne, indexIDElement.Value(idLigne) - 1);
        platform::Cede();
    }
    for (int32_t j = r + 1; j <= nbClassID; ++j) {
        const std::string& nom = listeClassID[static_cast<size_t>(j)];
        positionClassID.SetValue(nom, positionClassID.Value(nom) - 1);
    }
    nomenclatureElement.erase(nomenclatureElement.begin() + i);
    indexIDElement.Remove(id);
}

bool CNomenclature::ContientElement(int32_t id) const { return indexIDElement.HasKey(id); }

int CNomenclature::NombreElementsDansNomenclature() const { return static_cast<int>(nomenclatureElement.size()); }

std::vector<std::string> CNomenclature::ListeNomenclaturesElements() const { return nomenclatureElement; }

int CNomenclature::IndexElement(int32_t id) const { return indexIDElement.HasKey(id) ? indexIDElement.Value(id) : -1; }

std::string CNomenclature::ProprietesElement(int index) const {
    if (index < 0 || index >= NombreElementsDansNomenclature()) return "";
    return nomenclatureElement[static_cast<size_t>(index)];
}

void CNomenclature::Modifier(const CElementSchema& e) {
    if (!ordreClassID.HasKey(e.GetClassID()) || !indexIDElement.HasKey(e.ID())) return;
    nomenclatureElement[static_cast<size_t>(indexIDElement.Value(e.ID()))] = e.Nomenclature();
}

void CNomenclature::MiseAJourComplete(const CGroupe& groupe) {
    for (auto& ligne : nomenclatureElement) {
        // The ID comes from the old text, which is then overwritten; a listed element that the
        // group no longer holds fails the assertion below.
        auto e = groupe.Element(IDDeLigne(ligne));
        CAssertion::ObjetExistant(e, "1911051");
        ligne = e->Nomenclature();
        platform::Cede();
    }
}

std::vector<int32_t> CNomenclature::IDdesElementsDeLaClasse(const std::string& classe) const {
    std::vector<int32_t> ids;
    if (!positionClassID.HasKey(classe)) return ids;
    // For a class without lines the start is the first line of a later class, or the line count,
    // so the loop ends at once with an empty result.
    for (int k = positionClassID.Value(classe); k < NombreElementsDansNomenclature(); ++k) {
        const std::string& ligne = nomenclatureElement[static_cast<size_t>(k)];
        if (!platform::TexteEgal(ClasseDeLigne(ligne), classe)) break;
        ids.push_back(IDDeLigne(ligne));
        platform::Cede();
    }
    return ids;
}

std::string CNomenclature::TestConformite(const CGroupe& groupe) const {
    auto erreur = [](int k) { return "erreur nomenclature " + platform::TexteEntier(k); };
    const int n = NombreElementsDansNomenclature();
    if (ordreClassID.Count() != nbClassID) return erreur(1);
    if (positionClassID.Count() != nbClassID) return erreur(2);
    if (static_cast<int32_t>(listeClassID.size()) - 1 != nbClassID) return erreur(3);
    if (indexIDElement.Count() != n) return erreur(8);
    for (int k = 0; k < positionClassID.Count(); ++k) {
        // A start may equal n: that is where a class stands when neither it nor a later class has
        // lines.
        const int32_t p = positionClassID.ValueAt(k);
        if (n == 0 && p != 0) return erreur(10);
        if (n > 0 && (p < 0 || p > n)) return erreur(7);
    }
    for (int k = 0; k < indexIDElement.Count(); ++k) {
        const int32_t i = indexIDElement.ValueAt(k);
        if (i < 0 || i >= n) return erreur(9);
    }
    for (const auto& ligne : nomenclatureElement) {
        const int32_t id = IDDeLigne(ligne);
        // Membership is tested first because the next test dereferences the element.
        if (!groupe.Contient(id)) return erreur(4);
        if (ligne != groupe.Element(id)->Nomenclature()) return erreur(5);
        platform::Cede();
    }
    // The reverse direction: each element of a listed class must have a line, while elements of
    // other classes are passed over.
    for (int k = 1; k <= groupe.Count(); ++k) {
        auto e = groupe.ElementNumero(k);
        if (ordreClassID.HasKey(e->GetClassID()) && !indexIDElement.HasKey(e->ID())) return erreur(6);
        platform::Cede();
    }
    return "aucune erreur";
}
