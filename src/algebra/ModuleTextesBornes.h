#pragma once
// Formula texts written only as far as a page can show them. While a Borne lives on a
// thread, every writer of formula text on that thread (polynomial forms, fractions,
// complex fractions, expression trees) looks at the number of terms of each sum before
// it writes it, and gives up the whole text, by throwing SommeTropLongue, when a sum
// has more terms than the bound: each sign between two terms is typeset as wide as a
// sign item, so the formula of a text that holds such a sum, wherever it stands in the
// text (a fraction is as wide as each of its parts, a power as its base, a root as its
// radicand), is wider than the page whose width gave the bound. Outside a Borne the
// writers write every text whole.
#include <functional>
#include <string>

namespace ModuleTextesBornes {

// Thrown by a writer for a sum of more terms than the bound.
struct SommeTropLongue {};

// The terms a sum may have on this thread; 0 while no bound holds.
int TermesAuPlus();

// Throws SommeTropLongue when a bound holds and `termes` passes it.
void VerifierSomme(long long termes);

// The bound of the terms of a sum while the object lives on the calling thread
// (`termes` > 0; bounds nest, the innermost holds).
class Borne {
public:
    explicit Borne(int termes);
    ~Borne();
    Borne(const Borne&) = delete;
    Borne& operator=(const Borne&) = delete;

private:
    int avant_;
};

// The text `ecrire` makes under a bound of `termes` terms a sum, or the empty text when
// one of its sums passes it (no text of a formula is empty).
std::string TexteBorne(int termes, const std::function<std::string()>& ecrire);

// The text `ecrire` makes, or the empty text when a bound holds and one of its sums
// passes it: a writer of several texts at once gives up only the one that passes.
std::string TexteOuRien(const std::function<std::string()>& ecrire);

// The most terms a sum may have and still be shown on a line narrower than `largeur`
// pixels: n terms have n - 1 signs between them, each `largeurSigne` pixels wide at
// least, so a sum of one term more is `largeur` wide or wider.
int TermesAuPlusSurLaLargeur(int largeur, int largeurSigne);

} // namespace ModuleTextesBornes
