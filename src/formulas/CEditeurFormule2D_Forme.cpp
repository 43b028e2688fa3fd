// The formula editor's check of a formula's form, for the hosts that take a formula only
// when it is well formed: the equation checker (one "=", on the main line and outside
// every bracket) and the formula definition dialog (no "=" at all); for both, each
// bracket closed in its own part by one of its kind, and no decimal point right after a
// power or a name (the reader reads R2. as the name R2, then a point). The keys put
// every item where the caret is, so an "=" typed before leaving a fraction lands in its
// denominator: the cause says where it stands, or which bracket is alone, in reading
// order, and an empty part is handed back with the cause. The rules of brackets and of
// the "=" are written once, for the items of a formula and for the characters of an
// equation's text alike. Last, a number written with an exponent whose letter and
// digits spell a notation (2E1 beside a source E1) is said to be the number that the
// engine reads.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "formulas/CEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

namespace {

using Defaut = CEditeurFormule2D::DefautTexte;
using E = CEditeurFormule2D;

constexpr int32_t kLongueurExtrait = 16;

std::string Lecture(const CFormule2D& f, int32_t premier, int32_t dernier);

// A part on one line: in brackets when it holds more than one name or number and no
// pair of its own around them.
std::string LecturePartie(const CItemFormule2D& x) {
    const auto* p = dynamic_cast<const CFormule2D*>(&x);
    if (!p) return "";
    const std::string t = Lecture(*p, 1, p->NombreItems());
    bool simple = true;
    for (int32_t i = 1; i <= p->NombreItems() && simple; ++i) {
        const PItemFormule2D y = p->GetItem(i);
        simple = !y->EstUneFormule() &&
                 (y->type == kLettre || y->type == kChiffre || y->type == kSeparateurDecimal ||
                  y->caractere == kMarqueurNotationComplexe);
    }
    return simple || p->EstEntreParentheses() ? t : "(" + t + ")";
}

// Items premier .. dernier of f on one line as the student reads them: a fraction as
// a/b, a power as a^n, a root as its sign before its radicand.
std::string Lecture(const CFormule2D& f, int32_t premier, int32_t dernier) {
    std::string t;
    for (int32_t i = premier; i <= dernier; ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (!x->EstUneFormule()) {
            if (x->caractere != kMarqueurNotationComplexe) t += x->caractere;
            continue;
        }
        const auto& s = static_cast<const CFormule2D&>(*x);
        if (s.type == kFraction) t += LecturePartie(*s.GetItem(1)) + "/" + LecturePartie(*s.GetItem(3));
        else if (s.type == kPuissance) t += LecturePartie(*s.GetItem(1)) + "^" + LecturePartie(*s.GetItem(3));
        else if (s.type == kRacine) t += kCaractereRacine + LecturePartie(*s.GetItem(2));
        else t += Lecture(s, 1, s.NombreItems());
    }
    return t;
}

// A group's line for a message, cut after a few characters.
std::string Couper(const std::string& t) {
    if (platform::Len(t) <= kLongueurExtrait) return t;
    return platform::Left(t, kLongueurExtrait) + "\u2026";
}

// The same, keeping its last characters: the fault is at its end.
std::string CouperFin(const std::string& t) {
    if (platform::Len(t) <= kLongueurExtrait) return t;
    return "\u2026" + platform::Right(t, kLongueurExtrait);
}

std::string Extrait(const CFormule2D& f, int32_t premier, int32_t dernier) {
    return Couper(Lecture(f, premier, dernier));
}

std::string ExtraitFin(const CFormule2D& f, int32_t premier, int32_t dernier) {
    return CouperFin(Lecture(f, premier, dernier));
}

// The rules of brackets and of the "=" on one line, the same whether the line is a row
// of formula items or a text: a square bracket is refused (the engine reads round ones
// only), each round bracket is closed after it by its partner, and an "=" stands
// outside every bracket, once. Positions count from 1; the line's reading gives the
// characters of positions premier .. dernier for the messages.
class Parentheses {
public:
    using Lire = std::function<std::string(int32_t premier, int32_t dernier)>;
    Parentheses(Lire lecture, int32_t n) : lecture(std::move(lecture)), n(n) {}

    Defaut Crochet(int32_t i) const { return {E::kCrochet + Couper(lecture(i, n)), E::kConseilCrochet}; }
    void Ouvrir(int32_t i) { ouvertes.push_back(i); }
    // The fault of a closing bracket at i: there is none to close.
    Defaut Fermante(int32_t i) const {
        if (!ouvertes.empty()) return {};
        return {E::kParentheseNonOuverte + CouperFin(lecture(1, i)), E::kConseilParentheseNonOuverte};
    }
    // The bracket that a closing one closes, which is then closed.
    int32_t Fermer() {
        const int32_t o = ouvertes.back();
        ouvertes.pop_back();
        return o;
    }
    int32_t Derniere() const { return ouvertes.back(); }
    // The fault of an "=" on the line.
    Defaut Egal() {
        if (!ouvertes.empty()) return {E::kEgalEntreParentheses, E::kConseilEgalEntreParentheses};
        if (++egalites > 1) return {E::kPlusieursEgal, E::kConseilPlusieursEgal};
        return {};
    }
    // At the end of the line: a bracket left open.
    Defaut Fin() const {
        if (ouvertes.empty()) return {};
        return {E::kParentheseNonFermee + Couper(lecture(ouvertes.front(), n)), E::kConseilParentheseNonFermee};
    }

private:
    Lire lecture;
    int32_t n;
    std::vector<int32_t> ouvertes;
    int32_t egalites = 0;
};

// The cause of a part that holds nothing, by the kind of the part.
const char* PartieVide(int32_t type) {
    switch (type) {
    case kNumerateur: return E::kNumerateurVide;
    case kDenominateur: return E::kDenominateurVide;
    case kBase: return E::kBaseVide;
    case kExposant: return E::kExposantVide;
    default: return E::kRadicandeVide;
    }
}

// The cause of the "=" met in a part, by the kind of the part.
const char* EgalDansPartie(int32_t type) {
    switch (type) {
    case kNumerateur: return E::kEgalNumerateur;
    case kDenominateur: return E::kEgalDenominateur;
    case kBase: return E::kEgalBase;
    default: return E::kEgalRacine;
    }
}

bool EstFeuille(const CFormule2D& f, int32_t k, int32_t type) {
    return k >= 1 && k <= f.NombreItems() && !f.GetItem(k)->EstUneFormule() && f.GetItem(k)->type == type;
}

bool EstChiffreOuPoint(const CFormule2D& f, int32_t k) {
    return EstFeuille(f, k, kChiffre) || EstFeuille(f, k, kSeparateurDecimal);
}

// Whether item k of f is drawn as part of a name: a letter, or a lowered digit (the
// editor draws each item as the reader cuts the row, so a letter that is a number's e
// stands in that number, and a digit after a name's letter is lowered).
bool EstDUnNom(const CFormule2D& f, int32_t k) {
    return EstFeuille(f, k, kLettre) ||
           (EstFeuille(f, k, kChiffre) && f.GetItem(k)->placement == PlacementItemFormule::kIndice);
}

// The first item of the name that a decimal point k of f follows, 0 when it follows
// none. The reader reads a name as a letter and the letters and digits after it, then
// meets the point where no number begins (R2., I12,5 and e10.5 are the names R2, I12
// and e10, then a point); the name is drawn so, its digits lowered.
int32_t DebutDuNomAvantLePoint(const CFormule2D& f, int32_t k, const std::vector<CFormule2D::NombreLu>& nombres) {
    for (const CFormule2D::NombreLu& nombre : nombres)
        if (nombre.dernier == k - 1) return 0;
    if (!EstDUnNom(f, k - 1)) return 0;
    int32_t debut = k - 1;
    while (EstDUnNom(f, debut - 1)) --debut;
    return debut;
}

// The excerpt of a decimal point k of f that stands in no number as the reader cuts
// numbers and follows no name: a point without digits before it, or after a number
// that ended before it (1e-3.5 is the number 1e-3 then a point). It is never written
// as the reader reads numbers; the excerpt runs over what the student wrote as one
// number around it: the number that ends just before it, its exponent's sign and
// digits included, or the digits and points before it; then the number that begins
// just after it, with its exponent, or the digits and points there (1e-3.5 is named
// whole).
void PointHorsNombre(const CFormule2D& f, int32_t k, const std::vector<CFormule2D::NombreLu>& nombres, int32_t& debut,
                     int32_t& fin) {
    const CFormule2D::NombreLu* avant = nullptr;
    const CFormule2D::NombreLu* apres = nullptr;
    for (const CFormule2D::NombreLu& nombre : nombres) {
        if (nombre.dernier == k - 1) avant = &nombre;
        if (nombre.premier == k + 1) apres = &nombre;
    }
    debut = k;
    if (avant) debut = avant->premier;
    else
        while (EstChiffreOuPoint(f, debut - 1)) --debut;
    fin = k;
    if (apres) fin = apres->dernier;
    while (EstChiffreOuPoint(f, fin + 1)) ++fin;
}

// The items that a badly written number's excerpt shows: from its first item to the
// last that the reader took, and the digits and points that follow the one that broke
// it (0.5.2 is quoted whole, 2e+ without the name after it).
int32_t FinExtraitNombre(const CFormule2D& f, const CFormule2D::NombreLu& nombre) {
    int32_t fin = nombre.dernier;
    if (EstChiffreOuPoint(f, nombre.faute)) {
        fin = nombre.faute;
        while (EstChiffreOuPoint(f, fin + 1)) ++fin;
    }
    return fin;
}

// What came last in a run of items.
enum class Avant { Rien, Terme, Operateur };

class Examen {
public:
    explicit Examen(bool equation) : equation(equation) {}

    // The first fault of f (the top formula when type is kFormule, else a part of that
    // type), in reading order. Each run of items between a bracket and its partner, or
    // between the "=" and an end of the formula, must have a term on each side of every
    // operator (a leading minus excepted).
    Defaut Examiner(const CFormule2D& f, int32_t type) {
        struct Suite {
            Avant avant;
            int32_t debut;
        };
        const int32_t n = f.NombreItems();
        Parentheses parentheses([&f](int32_t premier, int32_t dernier) { return Lecture(f, premier, dernier); }, n);
        // The numbers as the reader cuts them, by their first item.
        std::vector<const CFormule2D::NombreLu*> nombreEn(static_cast<size_t>(n) + 1, nullptr);
        const std::vector<CFormule2D::NombreLu> nombres = f.NombresLus();
        for (const CFormule2D::NombreLu& nombre : nombres) nombreEn[static_cast<size_t>(nombre.premier)] = &nombre;
        std::vector<Suite> suites;
        Avant avant = Avant::Rien;
        int32_t debut = 1;
        for (int32_t i = 1; i <= n; ++i) {
            const PItemFormule2D x = f.GetItem(i);
            if (x->EstUneFormule()) {
                const Defaut d = Noeud(f, i);
                if (d.Existe()) return d;
                avant = Avant::Terme;
                continue;
            }
            if (x->type == kEspace || x->caractere == kMarqueurNotationComplexe) continue;
            if (x->caractere == "=") {
                const Defaut d = Egal(type, parentheses);
                if (d.Existe()) return d;
                if (avant == Avant::Operateur) return {E::kOperateurEnFin + ExtraitFin(f, debut, i - 1), E::kConseilOperateurSeul};
                avant = Avant::Rien;
                debut = i + 1;
            } else if (const CFormule2D::NombreLu* nombre = nombreEn[static_cast<size_t>(i)]) {
                // A number is one term, its exponent's sign included.
                if (!nombre->bienEcrit)
                    return {E::kNombreMalEcrit + Extrait(f, i, FinExtraitNombre(f, *nombre)), E::kConseilNombre};
                i = nombre->dernier;
                avant = Avant::Terme;
            } else if (x->type == kSeparateurDecimal) {
                // After a name, the point is the name's fault, named with the name read.
                if (const int32_t nom = DebutDuNomAvantLePoint(f, i, nombres))
                    return {E::kPointApresNom + Extrait(f, nom, i), E::kConseilPointApresNom};
                int32_t debutNombre = i, finNombre = i;
                PointHorsNombre(f, i, nombres, debutNombre, finNombre);
                return {E::kNombreMalEcrit + Extrait(f, debutNombre, finNombre), E::kConseilNombre};
            } else if (x->caractere == "<" || x->caractere == ">") {
                return {E::kComparaison + x->caractere, E::kConseilComparaison};
            } else if (x->caractere == "[" || x->caractere == "]") {
                return parentheses.Crochet(i);
            } else if (x->type == kParentheseOuvrante) {
                parentheses.Ouvrir(i);
                suites.push_back({avant, debut});
                avant = Avant::Rien;
                debut = i + 1;
            } else if (x->type == kParentheseFermante) {
                if (const Defaut d = parentheses.Fermante(i); d.Existe()) return d;
                const int32_t o = parentheses.Derniere();
                if (avant == Avant::Rien) return {E::kParenthesesVides + Extrait(f, o, i), E::kConseilParenthesesVides};
                if (avant == Avant::Operateur) return {E::kOperateurEnFin + ExtraitFin(f, o, i), E::kConseilOperateurSeul};
                parentheses.Fermer();
                debut = suites.back().debut;
                suites.pop_back();
                avant = Avant::Terme;
            } else if (x->type == kOperateur) {
                if (avant == Avant::Operateur)
                    return {E::kDeuxOperateurs + ExtraitFin(f, debut, i), E::kConseilDeuxOperateurs};
                if (avant == Avant::Rien && x->caractere != "-")
                    return {E::kOperateurEnDebut + Extrait(f, i, n), E::kConseilOperateurSeul};
                avant = Avant::Operateur;
            } else {
                avant = Avant::Terme;
            }
        }
        if (const Defaut d = parentheses.Fin(); d.Existe()) return d;
        if (avant == Avant::Operateur) return {E::kOperateurEnFin + ExtraitFin(f, debut, n), E::kConseilOperateurSeul};
        // An empty side of the equation is the checker's to say; an empty part is shown
        // where it stands.
        if (avant == Avant::Rien && type != kFormule) {
            Defaut d{PartieVide(type), E::kConseilPartieVide};
            d.partieVide = &f;
            return d;
        }
        return {};
    }

private:
    // An "=" in a part of type `type`: only the main line of an equation holds one.
    Defaut Egal(int32_t type, Parentheses& parentheses) const {
        if (!equation) return {E::kEgalDansDefinition, E::kConseilEgalDansDefinition};
        if (type != kFormule) return {EgalDansPartie(type), E::kConseilEgalDansPartie};
        return parentheses.Egal();
    }

    // The node at item i of f, then its parts.
    Defaut Noeud(const CFormule2D& f, int32_t i) {
        const auto& s = static_cast<const CFormule2D&>(*f.GetItem(i));
        if (s.type == kPuissance && i < f.NombreItems() && !f.GetItem(i + 1)->EstUneFormule() &&
            f.GetItem(i + 1)->type == kSeparateurDecimal)
            return {E::kPointApresPuissance, E::kConseilPoint};
        for (int32_t k = 1; k <= s.NombreItems(); ++k) {
            const auto* p = dynamic_cast<const CFormule2D*>(s.GetItem(k).get());
            if (!p) continue;
            const bool partie = p->type == kNumerateur || p->type == kDenominateur || p->type == kBase ||
                                p->type == kRadicande || p->type == kExposant;
            const Defaut d = Examiner(*p, partie ? p->type : kRadicande);
            if (d.Existe()) return d;
        }
        return {};
    }

    const bool equation;
};

} // namespace

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DiagnosticForme(const CFormule2D& f, bool equation) {
    Examen examen(equation);
    return examen.Examiner(f, kFormule);
}

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DefautFormeFormule(bool equation) const {
    return DiagnosticForme(*formule, equation);
}

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DiagnosticFormeTexte(const std::string& texte) {
    const std::vector<char32_t> t = platform::CodePoints(texte);
    const auto n = static_cast<int32_t>(t.size());
    Parentheses parentheses(
        [&t](int32_t premier, int32_t dernier) {
            return platform::FromCodePoints(std::vector<char32_t>(t.begin() + (premier - 1), t.begin() + dernier));
        },
        n);
    for (int32_t i = 1; i <= n; ++i) {
        const char32_t c = t[static_cast<size_t>(i - 1)];
        if (c == U'[' || c == U']') return parentheses.Crochet(i);
        if (c == U'(') {
            parentheses.Ouvrir(i);
        } else if (c == U')') {
            if (const Defaut d = parentheses.Fermante(i); d.Existe()) return d;
            parentheses.Fermer();
        } else if (c == U'=') {
            if (const Defaut d = parentheses.Egal(); d.Existe()) return d;
        }
    }
    return parentheses.Fin();
}

namespace {

// The first number of f (its parts included, in reading order) written with an
// exponent whose letter and digits spell a notation: 2E1 where E1 is one. The reader
// reads such a number as a number, 20, while the student may have meant 2 times E1.
// The numbers are cut as the reader cuts them: in 2.5e-1E1 the number is 2.5e-1 and
// E1 a name after it; a signed exponent is drawn in its number and spells no notation.
Defaut NombreAvantNotation(const CFormule2D& f, const std::function<bool(const std::string&)>& estNotation) {
    const int32_t n = f.NombreItems();
    const std::vector<CFormule2D::NombreLu> nombres = f.NombresLus();
    size_t suivant = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (x->EstUneFormule()) {
            const auto& s = static_cast<const CFormule2D&>(*x);
            for (int32_t k = 1; k <= s.NombreItems(); ++k) {
                const auto* p = dynamic_cast<const CFormule2D*>(s.GetItem(k).get());
                if (!p) continue;
                const Defaut d = NombreAvantNotation(*p, estNotation);
                if (d.Existe()) return d;
            }
            continue;
        }
        if (suivant >= nombres.size() || nombres[suivant].premier != i) continue;
        const CFormule2D::NombreLu& nombre = nombres[suivant++];
        i = nombre.dernier;
        if (!nombre.bienEcrit || nombre.lettre == 0 || nombre.signe != 0) continue;
        const std::string notation = Lecture(f, nombre.lettre, nombre.dernier);
        if (!estNotation(notation)) continue;
        const std::string texte = Lecture(f, nombre.premier, nombre.dernier);
        const std::string facteur = Lecture(f, nombre.premier, nombre.lettre - 1);
        const std::string valeur = platform::TexteDouble(platform::Val(platform::ReplaceAll(texte, ",", ".")));
        return {std::string(E::kNombreLu) + texte + " is read as " + valeur + ", not as " + facteur + " times " +
                    notation,
                std::string(E::kConseilNombreLu) + facteur + "*" + notation + " or " + facteur + " " + notation + "."};
    }
    return {};
}

} // namespace

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DiagnosticNombreAvantNotation(
    const CFormule2D& f, const std::function<bool(const std::string&)>& estNotation) {
    return NombreAvantNotation(f, estNotation);
}

CEditeurFormule2D::DefautTexte CEditeurFormule2D::DefautNombreAvantNotation(
    const std::function<bool(const std::string&)>& estNotation) const {
    return DiagnosticNombreAvantNotation(*formule, estNotation);
}
