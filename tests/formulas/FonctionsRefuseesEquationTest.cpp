// The equation checker takes no function, as its help says: an equation with sin, cos,
// tan, atn, ln, exp or abs, in any letter case, or with a square root in any spelling
// (Alt+R, the sign pasted, sqrt pasted or typed), is not checked, and the answer says
// why, even when the equation holds for this circuit.
#include "PanneauEquationTestSupport.h"

#include "DessinLu.h"
#include "platform/Clipboard.h"

using panneau_equation_test::PanneauEquation;

TEST_F(PanneauEquation, EveryFunctionIsRefusedAndTheAnswerSaysWhy) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    platform::SetClipboardHooks({});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    const std::string fonction = "The equation should not contain  any mathematical function.\n";
    const std::string lettres = std::string(CEditeurFormule2D::kLettresRacine) + "\n" +
                                CEditeurFormule2D::kConseilLettresRacineEquation;
    struct Cas {
        std::string texte;
        bool colle;   // pasted, else typed key by key
        std::string reponse;
    };
    std::vector<Cas> cas;
    for (const char* f : {"sin", "cos", "tan", "atn", "ln", "exp", "abs"})
        for (const std::string& nom : {std::string(f), platform::Uppercase(f)})
            for (bool colle : {false, true}) cas.push_back({"U1=" + nom + "(U1)*U1", colle, fonction});
    const std::vector<Cas> autres = {
        // True of this circuit, were functions taken: still refused.
        {"U1=abs(U1)", true, fonction},
        {"U1*exp(0)=U1", false, fonction},
        {"ln(E)=ln(U1+U2)", true, fonction},
        {"U1=cos U1", true, fonction},
        // A square root in every spelling.
        {"U1=\u00AEU1", false, fonction},
        {"U1=\u221A(U1)", true, fonction},
        {"U1=sqrt(U1)", true, fonction},
        {"U1=SQRT(U1)", true, fonction},
        {"U1=sqrt(U1)", false, lettres},
        {"U1=Sqrt U1", false, lettres},
    };
    cas.insert(cas.end(), autres.begin(), autres.end());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte + (c.colle ? " pasted" : " typed"));
        Effacer();
        if (c.colle) Coller(canvas, c.texte);
        else Touches(canvas, c.texte);
        const std::string dessin = dessin_lu::Lecture(*canvas->Editeur()->formule);
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), c.reponse);
        // Not checked: the equation stays as it was drawn.
        EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), dessin);
    }
    // Without its function the same equation is checked.
    Effacer();
    Touches(canvas, "U1=U1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat().rfind("After simplifying this equation", 0), 0u) << Resultat();
}
