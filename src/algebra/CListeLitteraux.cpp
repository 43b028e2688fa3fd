/*
 * Keeps a table of literals by notation, while the number of uses is counted in each literal
 * (nbOccurences). A complex literal can take up to three keys, its own and those of its modulus
 * and argument, so adding, removing and renaming handle them together. Renaming runs in two steps:
 * ChangementNotationPossible decides, then ChangementNotationLitteral renames in place, splits off
 * a new literal or joins one already held. Tables with a non-zero IDSchema also stand in a global
 * register under one mutex, through which a rename reaches the tables of a schema.
 */
#include "algebra/CListeLitteraux.h"

#include <algorithm>
#include <mutex>

#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

// Guards the register of tables: tables of a circuit are made and released on the
// resolution thread as well as on the main thread. Never destroyed, like the register,
// so that tables released at the very end of the process still find it.
std::mutex& VerrouRegistre() {
    static std::mutex* verrou = new std::mutex();
    return *verrou;
}

} // namespace

CListeLitteraux::CListeLitteraux(int32_t idSchema) : IDSchema(idSchema) {
    // A table of schema 0 stays out of the register, so a rename by schema never reaches it.
    if (IDSchema == 0) return;
    std::lock_guard<std::mutex> garde(VerrouRegistre());
    auto& registre = ModuleExpAlg::gListesLitterauxCrees;
    // The position is kept so that the table can be erased later without a search; it has to stay
    // valid while other tables enter and leave the register.
    placeAuRegistre_ = registre.insert(registre.end(), this);
    enregistree_ = true;
}

CListeLitteraux::~CListeLitteraux() { RetirerDuRegistre(); }

void CListeLitteraux::RetirerDuRegistre() {
    // Makes a second call harmless: SuppressionListe() may already have taken the table out when
    // the destructor runs.
    if (!enregistree_) return;
    std::lock_guard<std::mutex> garde(VerrouRegistre());
    ModuleExpAlg::gListesLitterauxCrees.erase(placeAuRegistre_);
    enregistree_ = false;
}

// Copies the register under the lock, which is released on return. The pointers own nothing, so
// the caller must be sure that the tables outlive its use of them.
std::vector<CListeLitteraux*> CListeLitteraux::ListesEnregistrees() {
    std::lock_guard<std::mutex> garde(VerrouRegistre());
    const auto& registre = ModuleExpAlg::gListesLitterauxCrees;
    return {registre.begin(), registre.end()};
}

void CListeLitteraux::VerifierNonUtiliseeParCalculFormel() const {
    CAssertion::CodeCorrect(!ModuleExpAlg::gEstLaListeUtiliseeParCalculFormel(this), "modifListeLitts");
}

// Enters the literal under its notation without touching its count of uses, which
// AjouterOccurence() keeps. The literal itself takes its key from any earlier holder, whereas its
// modulus and argument give way to one (ClasserPartenaire).
void CListeLitteraux::Ajouter(const CLitteralPtr& litteral, bool sansModuleEtArgument) {
    VerifierNonUtiliseeParCalculFormel();
    CAssertion::ObjetExistant(litteral, CodeAssertion::kPrecondition);
    SetValue(litteral->Notation(), litteral);
    auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(litteral);
    if (complexe && !sansModuleEtArgument) {
        ClasserPartenaire(CLitteralComplexe::NotationModuleCorrespondante(complexe->Notation(), complexe->grandeur),
                          complexe->leModule);
        ClasserPartenaire(CLitteralComplexe::NotationArgumentCorrespondante(complexe->Notation()),
                          complexe->argument);
    }
}

void CListeLitteraux::ClasserPartenaire(const std::string& cle, const CLitteralPtr& partenaire) {
    if (cle.empty() || !partenaire) return;
    // A partner never puts another literal out of the table (nor its own complex
    // literal, whose modulus of kind 0 bears the same notation).
    CLitteralPtr tenu = GetLitteral(cle);
    if (tenu && tenu != partenaire) return;
    SetValue(cle, partenaire);
}

// Compares objects, not notations, and walks the whole table: a partner is recognised through the
// complex literal that owns it, even when the partner has no entry of its own.
bool CListeLitteraux::EstUnPartenaire(const CLitteral* litteral) const {
    if (litteral == nullptr) return false;
    for (const auto& l : Values()) {
        auto c = dynamic_cast<const CLitteralComplexe*>(l.get());
        if (c != nullptr && c != litteral && (c->leModule.get() == litteral || c->argument.get() == litteral))
            return true;
    }
    return false;
}

// Tells whether a complex literal could take the notation without its modulus or argument meeting
// a key held by another literal. Any other literal has no partners, so the answer is true.
bool CListeLitteraux::PartenairesLibres(const CLitteral& litteral, const std::string& notation) const {
    auto complexe = dynamic_cast<const CLitteralComplexe*>(&litteral);
    if (complexe == nullptr) return true;
    const std::string cles[] = {CLitteralComplexe::NotationModuleCorrespondante(notation, complexe->grandeur),
                                CLitteralComplexe::NotationArgumentCorrespondante(notation)};
    for (const std::string& cle : cles) {
        // A partner key equal to the notation itself is not looked up here: both callers test the
        // notation on their own.
        if (cle.empty() || platform::TexteEgal(cle, notation)) continue;
        CLitteralPtr tenu = GetLitteral(cle);
        // Keys held by the literal's own partners count as free, since they move along with it.
        if (tenu && tenu != complexe->leModule && tenu != complexe->argument) return false;
    }
    return true;
}

// Presence is tested by notation, while the count raised is that of the object passed. The caller
// should therefore pass the literal that the table holds, as ChangementNotationLitteral() does
// when it joins one.
void CListeLitteraux::AjouterOccurence(const CLitteralPtr& litteral) {
    VerifierNonUtiliseeParCalculFormel();
    if (!litteral) return;
    if (!HasKey(litteral->Notation())) {
        // A first entry starts the count at 1, whatever the literal carried before.
        litteral->nbOccurences = 1;
        Ajouter(litteral, false);
    } else {
        litteral->nbOccurences += 1;
    }
}

void CListeLitteraux::SupprimerOccurenceLitteral(const CLitteralPtr& litteral) {
    VerifierNonUtiliseeParCalculFormel();
    if (!litteral) return;
    litteral->nbOccurences -= 1;
    // With two uses of a literal, the first call takes the count from 2 to 1 and the entry stays;
    // the second brings it to 0 and the entry goes.
    if (litteral->nbOccurences == 0) Retirer(litteral);
}

// The three keys are worked out from the literal's present notation, so a literal must be removed
// before its notation is changed.
void CListeLitteraux::Retirer(const CLitteralPtr& litteral) {
    VerifierNonUtiliseeParCalculFormel();
    CAssertion::ObjetExistant(litteral, CodeAssertion::kPrecondition);
    Remove(litteral->Notation());
    if (auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(litteral)) {
        Remove(CLitteralComplexe::NotationModuleCorrespondante(complexe->Notation(), complexe->grandeur));
        Remove(CLitteralComplexe::NotationArgumentCorrespondante(complexe->Notation()));
    }
}

// Empties the table but leaves the literals as they are, unlike Reset(), which also resets each of
// them first.
void CListeLitteraux::Vider() {
    VerifierNonUtiliseeParCalculFormel();
    Clear();
}

void CListeLitteraux::Reset() {
    for (int i = 0; i < Count(); ++i) {
        if (const auto& l = ValueAt(i)) l->Reset();
        platform::Cede();
    }
    Clear();
}

// Shares the literals of the source instead of copying them, and leaves their counts alone. The
// table is emptied first, so the source must be another table. Partners arrive as entries of their
// own, because they are values of the source too.
void CListeLitteraux::CopieListe(const CListeLitteraux& source) {
    VerifierNonUtiliseeParCalculFormel();
    Clear();
    for (const auto& l : source.Values()) {
        if (l) SetValue(l->Notation(), l);
        platform::Cede();
    }
}

// Adds to what the table already holds; a numeric literal of the source replaces an entry of the
// same notation.
void CListeLitteraux::AjouterLitterauxNumeriques(const CListeLitteraux& source) {
    VerifierNonUtiliseeParCalculFormel();
    for (const auto& l : source.Values()) {
        if (l && l->EstUnLitteralNumerique()) SetValue(l->Notation(), l);
        platform::Cede();
    }
}

// True as soon as the notation is held, even if by another object.
bool CListeLitteraux::Contient(const CLitteral* litteral) const {
    return litteral != nullptr && HasKey(litteral->Notation());
}

bool CListeLitteraux::Contient(const std::string& notation) const { return HasKey(notation); }

CLitteralPtr CListeLitteraux::GetLitteral(const std::string& notation) const {
    return Lookup(notation, nullptr);
}

int32_t CListeLitteraux::NombreLitteraux() const { return Count(); }

// Positions start at 1: position 1 reads entry 0, and 0 or Count() + 1 gives nullptr.
CLitteralPtr CListeLitteraux::LitteralNumero(int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return ValueAt(position - 1);
}

std::vector<std::string> CListeLitteraux::NotationsDeLaListe() const {
    // Element 0 stays empty so that the notations start at index 1, as in LitteralNumero(): three
    // keys give a vector of four.
    std::vector<std::string> r(1);
    for (const auto& cle : Keys()) {
        r.push_back(cle);
        platform::Cede();
    }
    return r;
}

std::vector<std::string> CListeLitteraux::NotationsDeGrandeursDeCommande() const {
    std::vector<std::string> r(1);
    for (int i = 0; i < Count(); ++i) {
        const auto& l = ValueAt(i);
        // These are the kinds whose proposed notations start with I, U or E; kind 3, with root V,
        // is left out.
        if (l && (l->grandeur == 1 || l->grandeur == 2 || l->grandeur == 4 || l->grandeur == 5))
            r.push_back(l->Notation());
        platform::Cede();
    }
    return r;
}

std::vector<std::shared_ptr<CLitteralCompose>> CListeLitteraux::LitterauxComposes() const {
    // Element 0 is a null pointer, so readers start at index 1.
    std::vector<std::shared_ptr<CLitteralCompose>> r(1);
    for (const auto& l : Values()) {
        if (auto c = std::dynamic_pointer_cast<CLitteralCompose>(l)) r.push_back(c);
        platform::Cede();
    }
    return r;
}

std::string CListeLitteraux::Listing() const {
    std::string s = std::string("--------------- Litteraux :") + platform::EndOfLine;
    for (int i = 0; i < Count(); ++i) {
        if (const auto& l = ValueAt(i)) s += l->Listing();
        platform::Cede();
    }
    return s;
}

// Numbers the literals from 0, by the rank of their first letter and then in text order. For R2,
// K1, C1 and R1 the order is C1, R1, R2, K1, because K is not among the ranked letters.
void CListeLitteraux::MAJIDLitteraux() {
    std::vector<std::string> notations;
    for (const auto& l : Values())
        if (l) notations.push_back(l->Notation());
    if (notations.empty()) return;

    // Sorted by text first: the second sort is stable and keeps this order among notations of
    // equal rank.
    std::stable_sort(notations.begin(), notations.end(), [](const std::string& a, const std::string& b) {
        return platform::TexteCompare(a, b) < 0;
    });
    const std::string ordre = "jI" + ConstantesApp::gOmega + "CLRPZUVE";
    const int horsOrdre = platform::Len(ordre);
    auto rang = [&](const std::string& n) {
        std::string premier = platform::Left(n, 1);
        int p = premier.empty() ? 0 : platform::InStr(ordre, premier);
        // InStr counts from 1 and gives 0 when nothing is found. Letters outside the list, and
        // empty notations, take the rank just past the last one.
        return p == 0 ? horsOrdre : p - 1;
    };
    std::vector<std::pair<int, std::string>> classes;
    classes.reserve(notations.size());
    for (auto& n : notations) {
        // std::move only casts here; the text leaves n when the pair is built, after rang(n) has
        // read it.
        classes.emplace_back(rang(n), std::move(n));
        platform::Cede();
    }
    std::stable_sort(classes.begin(), classes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int32_t id = 0;
    for (const auto& c : classes) {
        if (auto l = GetLitteral(c.second)) l->ID = id;
        // The number advances even if the lookup finds nothing, so the IDs may have gaps.
        ++id;
        platform::Cede();
    }
}

// Takes the table out of the register only; its literals stay until it is emptied or destroyed.
void CListeLitteraux::SuppressionListe() {
    if (IDSchema == 0) return;
    RetirerDuRegistre();
}

// ------------------------------------------------- notations and renaming

namespace {

// The letters a proposed notation of a kind starts with; empty for a kind without one.
std::string RacineDeNotation(CodeGrandeur g) {
    // Some kinds share a root, such as 1 and 2 or 17 and 19. Their proposals can't clash, as the
    // search for a free notation looks at the keys of the table whatever their kind.
    switch (g) {
    case 1: case 2: return "I";
    case 3: return "V";
    case 4: return "U";
    case 5: return "E";
    case 6: return "Vd";
    case 7: return "Vt";
    case 8: return "VsatH";
    case 9: return "VsatL";
    case 10: return "R";
    case 11: return ConstantesApp::gBeta;
    case 12: return "x";
    case 13: return "K";
    case 14: return "D";
    case 15: return "T";
    case 16: return "A";
    case 17: return "P";
    case 18: return "Vl";
    case 19: return "P";
    case 20: return "k";
    case 26: return "C";
    case 27: return "L";
    case 28: return "Z";
    default: return std::string();
    }
}

const char* const kMessageOrthographe =
    "incorrect notation. A notation or a name should begin with a letter, the following "
    "characters should be letters or digits";
const char* const kMessageReservee = "reserved notation";
const char* const kMessageDejaUtilisee =
    "this notation can't be shared by several elements and it is already in use.";

// Returns false in every case, so that a check can refuse and report in one return statement. The
// message appears only when asked for and when a pilot is active.
bool Refus(bool messages, const std::string& nouvelle, const char* message) {
    if (messages) {
        if (CPilote* pilote = App::GetPiloteActif())
            pilote->AfficherMessage(nouvelle + " : " + message, 2, false);
    }
    return false;
}

} // namespace

std::string CListeLitteraux::NouvelleNotationLitteral(CodeGrandeur grandeur) const {
    return Proposition(grandeur, [this](const std::string& n) { return !HasKey(n); });
}

// Unlike NouvelleNotationLitteral(), also requires room for the modulus and argument of a complex
// literal, so that the proposal is not refused later on their account.
std::string CListeLitteraux::NouvelleNotationPourLitteral(const CLitteral& litteral) const {
    return Proposition(litteral.grandeur, [&](const std::string& n) {
        return !HasKey(n) && PartenairesLibres(litteral, n);
    });
}

std::string CListeLitteraux::Proposition(CodeGrandeur grandeur,
                                         const std::function<bool(const std::string&)>& libre) const {
    const std::string racine = RacineDeNotation(grandeur);
    CAssertion::CodeCorrect(!racine.empty(), "0510072");
    // Kind 17 tries the single letters A to Y before falling back on P1, P2 and so on.
    if (grandeur == 17) {
        for (char c = 'A'; c <= 'Y'; ++c) {
            std::string lettre(1, c);
            if (libre(lettre)) return lettre;
        }
    }
    // Takes the lowest free number: with R1 and R3 held, R2 is proposed. The loop has no limit of
    // its own and ends because the table holds a finite number of keys.
    for (long long n = 1;; ++n) {
        std::string proposition = racine + platform::TexteEntier(n);
        if (libre(proposition)) return proposition;
    }
}

// Changes nothing and answers whether the rename would be accepted. A literal whose notation is
// not in the table is refused without a message.
bool CListeLitteraux::ChangementNotationPossible(const CLitteralPtr& litteral, const std::string& nouvelle,
                                                 bool messages) const {
    VerifierNonUtiliseeParCalculFormel();
    CAssertion::ObjetExistant(litteral, CodeAssertion::kPrecondition);
    if (!HasKey(litteral->Notation())) return false;
    // Keeping the same notation passes before the checks on spelling and reserved names;
    // ChangementNotationLitteral() then leaves the literal alone.
    if (platform::TexteEgal(nouvelle, litteral->Notation())) return true;
    if (!ModuleExpAlg::gOrthographeNotationLitteralCorrecte(nouvelle))
        return Refus(messages, nouvelle, kMessageOrthographe);
    // A formula reads a function's name as the function: a quantity of that name could
    // be named in no formula, and the definitions that named it would no longer read.
    int32_t fonction = 0;
    if (ModuleExpAlg::EstUneFonction(nouvelle, fonction)) return Refus(messages, nouvelle, kMessageReservee);

    CLitteralPtr tenu = GetLitteral(nouvelle);
    if (!tenu) {
        const auto& predefinies = ModuleExpAlg::gNotationsPredefinies;
        // A predefined notation stays open to a literal of the kind it is predefined for.
        if (predefinies && predefinies->HasKey(nouvelle) &&
            predefinies->Value(nouvelle) != litteral->grandeur)
            return Refus(messages, nouvelle, kMessageReservee);

        // A complex literal brings its modulus and argument notations along: when one
        // of them is already held by another literal, entering the renamed literal
        // would silently put that literal out of the table.
        if (!PartenairesLibres(*litteral, nouvelle)) return Refus(messages, nouvelle, kMessageDejaUtilisee);
        return true;
    }
    // The modulus or argument of a complex literal is never shared by an element: it
    // belongs to its complex literal, which alone counts its uses.
    if (tenu->grandeur == litteral->grandeur && tenu->PlusieursOccurencesAutorisees() &&
        !EstUnPartenaire(tenu.get()))
        return true;
    return Refus(messages, nouvelle, kMessageDejaUtilisee);
}

// The pointer is passed by reference because the caller may end up with another literal: a new one
// when the old notation still has other uses, or the one that already holds the new notation.
bool CListeLitteraux::ChangementNotationLitteral(CLitteralPtr& litteral, const std::string& nouvelle,
                                                 bool messages) {
    if (!ChangementNotationPossible(litteral, nouvelle, messages)) return false;
    if (platform::TexteEgal(nouvelle, litteral->Notation())) return true;

    CLitteralPtr tenu = GetLitteral(nouvelle);
    if (!tenu) {
        // The only use of the literal: renamed where it stands in the table.
        if (const std::string ancienne = litteral->Notation();
            litteral->nbOccurences == 1 && GetLitteral(ancienne) == litteral) {
            // Re-keying keeps both the place in the table and the count, which removing and adding
            // again would not.
            ChangementCle(ancienne, nouvelle);
            return true;
        }
        // Gives up one use of the old notation. If others remain, say 3 becoming 2, the literal
        // stays for them and a new one is made below.
        SupprimerOccurenceLitteral(litteral);
        if (litteral->nbOccurences == 0) {
            // The literal has left the table by now, so its notation can change freely; it must
            // change before AjouterOccurence(), which takes the key from it.
            litteral->SetNotation(nouvelle);
            AjouterOccurence(litteral);
        } else {
            CLitteralPtr nouveau;
            if (auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(litteral)) {
                auto c = std::make_shared<CLitteralComplexe>(nouvelle, litteral->valeur,
                                                             litteral->grandeur, litteral->nature);
                // The new literal has a modulus and an argument of its own, which take over the
                // present values so that the split changes no number.
                c->leModule->valeur = complexe->leModule->valeur;
                c->argument->valeur = complexe->argument->valeur;
                nouveau = c;
            } else {
                nouveau = std::make_shared<CLitteral>(nouvelle, litteral->valeur, litteral->grandeur,
                                                      litteral->nature);
            }
            // Enters the new literal with a count of 1, together with its partners if it is
            // complex.
            AjouterOccurence(nouveau);
            litteral = nouveau;
        }
        return true;
    }

    // The check above accepted a literal of the same kind that may be shared.
    SupprimerOccurenceLitteral(litteral);
    // Renaming R1, used once, to an R2 used once removes R1, brings R2 to 2 uses and leaves the
    // caller holding R2.
    AjouterOccurence(tenu);
    litteral = tenu;
    return true;
}

void CListeLitteraux::ChangementCle(const std::string& cle, const std::string& nouvelle) {
    VerifierNonUtiliseeParCalculFormel();
    // A copy: the text given may be the literal's own notation, which changes below.
    const std::string ancienne = cle;
    CLitteralPtr l = GetLitteral(ancienne);
    // A table without the old notation is left as it is, which ChangementNotationDuSchema() relies
    // on when it goes through the tables of a schema.
    if (!l) return;
    // Renamed in place: the order of the table is the order in which its quantities
    // are listed (the readings of a solution), which a rename leaves as it was.
    Rekey(ancienne, nouvelle);
    // The same literal may stand in several tables. Each finds it by its own key and not by the
    // literal's notation, so the later ones can still be re-keyed after this change.
    l->SetNotation(nouvelle);
    if (auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(l)) {
        // Moves a partner's key only if that very partner holds it. When the new key is empty or
        // taken by another literal, the old key is dropped.
        auto partenaire = [this](const std::string& avant, const std::string& apres, const CLitteralPtr& p) {
            if (avant.empty() || GetLitteral(avant) != p) return;
            // A partner never puts another literal out of the table.
            const CLitteralPtr tenu = apres.empty() ? nullptr : GetLitteral(apres);
            if (apres.empty() || (tenu && tenu != p)) Remove(avant);
            else Rekey(avant, apres);
        };
        // The old keys are worked out from the saved text, because l already bears the new
        // notation.
        partenaire(CLitteralComplexe::NotationModuleCorrespondante(ancienne, l->grandeur),
                   CLitteralComplexe::NotationModuleCorrespondante(nouvelle, l->grandeur), complexe->leModule);
        partenaire(CLitteralComplexe::NotationArgumentCorrespondante(ancienne),
                   CLitteralComplexe::NotationArgumentCorrespondante(nouvelle), complexe->argument);
    }
}

void CListeLitteraux::ChangementNotationDuSchema(int32_t idSchema, const std::string& ancienne,
                                                 const std::string& nouvelle) {
    // The register stays locked while the tables are re-keyed, so that none of them
    // can be released meanwhile by another thread.
    std::lock_guard<std::mutex> garde(VerrouRegistre());
    // The mutex is not recursive, so nothing called in this loop may make or release a registered
    // table on this thread; ChangementCle() takes no lock itself.
    for (CListeLitteraux* table : ModuleExpAlg::gListesLitterauxCrees)
        if (table->IDSchema == idSchema) table->ChangementCle(ancienne, nouvelle);
}

// Checks the table against the list of literals in use, one element per use. Error 1 means a null
// or unknown literal, 2 that another object holds its notation, and 3 that a count disagrees with
// the list.
std::string CListeLitteraux::TestConformite(const std::vector<CLitteralPtr>& utilises) const {
    const std::string erreur = "erreur liste litteraux ";
    for (const auto& l : utilises) {
        if (!l || !HasKey(l->Notation())) return erreur + "1";
        if (GetLitteral(l->Notation()) != l) return erreur + "2";
    }
    for (int i = 0; i < Count(); ++i) {
        const auto& l = ValueAt(i);
        if (!l) continue;
        // Counts down one for each use found: a count of 2 with a single use ends at 1 and gives
        // error 3, while a count of 0 passes only if the literal is not used.
        int32_t c = l->nbOccurences;
        for (const auto& u : utilises) {
            if (u != l) continue;
            if (--c == 0) break;
        }
        if (c != 0) return erreur + "3";
    }
    return "aucune erreur";
}
